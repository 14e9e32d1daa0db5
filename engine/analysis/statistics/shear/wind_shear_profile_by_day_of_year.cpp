// The day-of-year by hour table of wind-shear profiles and its report.
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/base/column_statistics.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/profiles/profiles_by_day_of_year.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/time/day_hour_cells.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Significant digits from which Generate works out the number of decimals for the measurement
// heights.
constexpr int kHeightDigits = 4;

// These two methods take their parameters from generated time-series columns, so Generate does an
// extra step per cell for them.
bool IsTimeSeriesMethod(std::int32_t method) {
  return method == ToCode(EShearAggregationMethod::TIME_SERIES_MEAN) ||
         method == ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN);
}

// A cell's parameter right-aligned in its field with "," grouping; empty
// when its fit is not valid.
std::string FormatParameter(const CVizadivaWindShearProfile& cell, std::int32_t kind) {
  // Any kind other than the power law exponent is treated as the roughness length, here and in the
  // title of the table.
  const bool power = kind == CVizadivaWindShearProfileByHourByDayOfYear::POWER_LAW_EXPONENT;
  if (power ? !cell.HasValidShearParameters() : !cell.AreShearParametersValid()) {
    return {};
  }
  const float value = power ? cell.GetShearParameters().m_fParameter : cell.LookUpShearParameters().m_fParameter;
  char buffer[64];
  // The buffer is ample: the largest float with sign, 39 digits, point and six decimals takes 47
  // characters.
  std::snprintf(buffer, sizeof buffer, power ? "%.3f" : "%.6f", static_cast<double>(value));
  std::string text(buffer);
  utilities::InsertDigitGrouping(text);
  // Padding follows the grouping, so that the separators count towards the width. An exponent such
  // as 0.143 fills its 5 characters and a roughness such as 0.030000 its 8; a longer text is left
  // as it is. The size test also keeps the unsigned subtraction from wrapping.
  const std::size_t width = power ? 5 : 8;
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Each day puts its tab in front, which leaves the first field empty above the time-of-day labels
// of the lines that follow.
void AddDayHeader(callbacks::CTextReport& report) {
  std::string line;
  for (std::int32_t day = 1; day <= kDaysOfYear; ++day) {
    line += '\t' + date_time_functions::GetDayOfYearText(day, "");
  }
  report.AddLine(line);
}

// The header, then one line per hour with a field per day.
template <typename Field>
void AddDayHourLines(callbacks::CTextReport& report, Field field) {
  // The cells are stored day by day with the hour running fastest, while the table prints one line
  // per hour, so each line strides through the list. With 24 hours, day 2 at hour 5 is cell 1 * 24
  // + 5 = 29.
  AddDayHeader(report);
  for (std::int32_t hour = 0; hour < kHoursOfDay; ++hour) {
    std::string line = date_time_functions::GetTimeOfDayBinText(hour, kHoursOfDay, true);
    for (std::int32_t day = 1; day <= kDaysOfYear; ++day) {
      line += '\t' + field(static_cast<std::size_t>((day - 1) * kHoursOfDay + hour));
    }
    report.AddLine(line);
  }
}

}  // namespace

// Starts with a full table of default cells, so an index is valid before the first Generate; a
// failed run can leave the list empty instead.
CVizadivaWindShearProfileByHourByDayOfYear::CVizadivaWindShearProfileByHourByDayOfYear() : m_aCells(kDayHourCells) {}

CVizadivaWindShearProfileByHourByDayOfYear::~CVizadivaWindShearProfileByHourByDayOfYear() = default;

// Prepares everything the cells have in common first: the columns, their steps, a cell to copy and
// any time-series columns. Then it fills the cells one window at a time. Failures after the first
// check leave no cells.
bool CVizadivaWindShearProfileByHourByDayOfYear::Generate(const CDataFrame& original,
                                                          const CVizadivaSettingsWindShear& settings) {
  ShearColumnPairs ownPairs;
  // The keys are looked up on the original frame, and each column found counts as selected.
  for (CDataColumn* column : CDataFrameQuery(&original).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate)) {
    ownPairs.emplace_back(column, true);
  }
  // Returns before any member is changed, so an earlier table stays in place.
  if (IsCancelled() || ownPairs.empty()) {
    return false;
  }
  // Under a filter whose steps lie on another grid every cell counts that
  // grid's steps: the columns are read on the dataset's frame there. No
  // cell at all when that frame cannot be made.
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, ownPairs, settings, GetReceiver());
  std::vector<CDataColumn*> columns;
  for (const auto& [column, selected] : onGrid.m_aPairs) {
    if (column != nullptr) {
      columns.push_back(column);
    }
  }
  // One column lost on the way to the other grid fails the whole table, so that no profile is
  // fitted to fewer heights than the settings ask for.
  if (onGrid.m_pFrame == nullptr || columns.size() != ownPairs.size()) {
    m_aCells.clear();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  SetSettings(settings);
  m_sFilterText = DescribeFilterCriteria(settings.m_FilterCriteria, original, false);
  m_asColumnLabels.clear();
  // Kept as text, so that the report can name the columns without needing them again.
  for (const CDataColumn* column : columns) {
    m_asColumnLabels.push_back(column->GetLabel(false));
  }

  // The steps to analyse: common to all columns with concurrency, else
  // each column's own.
  const CFilterCriteria filter = settings.BuildFilterCriteria(frame);
  const bool concurrent = filter.m_concurrency.m_iMode != CConcurrencyRequirement::NONE;
  std::vector<CSegmentChain> chains;
  // With concurrency there is a single chain, shared by the columns; otherwise chain i belongs to
  // column i. The cells repeat this choice when they pick their window.
  if (concurrent) {
    chains.push_back(GetFilteredSegmentChain(frame, GetColumnIDsOfType(columns, {}), filter, GetReceiver()));
  } else {
    // Each column's steps on a core of their own.
    chains.resize(columns.size());
    // The list already has its final size and each piece writes only its own element, so the
    // pieces do not disturb one another.
    utilities::RunPieces(columns.size(), true, [&](std::size_t i) {
      chains[i] = GetFilteredSegmentChain(frame, {columns[i]->GetID()}, filter, GetReceiver());
    });
  }
  std::vector<CDayHourIndex> indices;
  std::vector<CSegmentChain> windows;
  MakeDayHourIndices(chains, frame, indices, windows);

  m_aCells.clear();
  // Built in the order of the columns. The cells depend on it: measurement i is paired with window
  // i and with the narrowed statistics of column i.
  std::vector<CVizadivaWindShearProfile::CMeasurement> measurements;
  std::vector<float> heights;
  for (CDataColumn* column : columns) {
    CVizadivaWindShearProfile::CMeasurement& measurement = measurements.emplace_back();
    measurement.m_pColumn = column;
    measurement.m_sLabel = column->GetLabel(false);
    measurement.m_fHeight = column->GetHeightInMetres();
    measurement.m_bSelected = true;
    heights.push_back(measurement.m_fHeight);
  }
  // Serves as the pattern for the table: heights, labels and tolerance are worked out once and
  // copied into each cell, where only the statistics and the fits differ.
  CVizadivaWindShearProfile cell(settings, frame.GetMetadata().m_fColocationThreshold,
                                 utilities::GetDecimalPlacesForSignificantDigits(heights, kHeightDigits));
  cell.SetMeasurements(frame, std::move(measurements));
  m_aCells.assign(static_cast<std::size_t>(m_iCellCount), cell);

  // One displacement height holds for the whole table. An override in the settings wins; otherwise
  // it is derived from the frame under the full filter, not per cell.
  const float displacement = settings.m_ofDisplacementHeightOverride.m_bIsSet
                                 ? settings.m_ofDisplacementHeightOverride.m_fValue
                                 : CDataFrameQuery(&frame).GetDisplacementHeight(filter);
  const std::int32_t method = settings.m_eShearAggregationMethod;
  // A time-series value is meant for the mean subtype only; for another subtype just the aggregate
  // fit is made, whatever the method.
  const bool timeSeries = settings.m_eColumnSubtype == ToCode(EMeasurementSubtype::MEAN) && IsTimeSeriesMethod(method);
  // The generated exponent and roughness columns of the time-series entry:
  // those of the settings' height pair when it names one.
  const CDataColumn* exponents = nullptr;
  const CDataColumn* roughnesses = nullptr;
  if (timeSeries && concurrent) {
    // The columns are fetched or created once, ahead of the cells. The two pointers refer to
    // columns inside the container's entry and are not owned here.
    CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer(frame);
    const CGingerbreadColumnContainer::SShearColumnEntry& entry =
        container.GetShearEntry(container.GetOrCreateShearColumn(settings));
    const SShearParameterColumns& columns = entry.GetPairForHeightPair(settings.m_iSpecificHeightPair);
    exponents = &columns.m_columnPowerLawExponent;
    roughnesses = &columns.m_columnSurfaceRoughness;
  }

  const auto receiver = GetReceiver();
  const auto frameSteps = static_cast<std::int64_t>(frame.GetNumberOfTimeSteps());
  // A cell's window, as its own filter, selects the window's steps that the
  // column holds: each column's steps are found once and every window cut
  // from them. Each window is asked for once, so no cell is kept in a
  // column's cache.
  const CFilterCriteria whole;
  // Each piece puts the object for its own column into its own slot, as with the chains above.
  std::vector<std::unique_ptr<CNarrowedColumnStats>> narrowed(columns.size());
  utilities::RunPieces(columns.size(), true, [&](std::size_t i) {
    narrowed[i] = std::make_unique<CNarrowedColumnStats>(*columns[i], whole, receiver);
  });
  // Calls the function below with a cell's index and its windows, one window when concurrent and
  // one per column otherwise.
  const bool completed = ForEachDayHourCell(
      *this, "Building 365x24 shear lookup table", indices, windows,
      [&](std::size_t index, const std::vector<CSegmentChain>& cellWindows) {
        CVizadivaWindShearProfile& target = m_aCells[index];
        std::vector<CVizadivaWindShearProfile::CMeasurement>& cellMeasurements = target.GetMeasurementsForChange();
        // Both chains are refilled for each column and belong to this call, so cells do not share
        // them.
        CSegmentChain selected;
        CSegmentChain columnSteps;
        for (std::size_t i = 0; i < cellMeasurements.size(); ++i) {
          const CSegmentChain& chain = cellWindows[concurrent ? 0 : i];
          CVizadivaWindShearProfile::CMeasurement& measurement = cellMeasurements[i];
          // Cleared first, since the cell was copied from the pattern and the computation below
          // fills this object in place.
          measurement.m_Stats = CStatsDataColumn();
          // The order of the tests matters: the index is checked before the slot is read, and
          // CutToBase fills the two chains that the statistics then use. If a test fails, the
          // statistics come from the column's cache with the window as the filter.
          if (i >= narrowed.size() || !narrowed[i]->CutToBase(chain, selected, columnSteps) ||
              !ComputeStatsOnSelectedSteps(*measurement.m_pColumn, selected, columnSteps, false, nullptr,
                                           measurement.m_Stats)) {
            measurement.m_Stats =
                *GetCachedStats(measurement.m_pColumn->GetCache(), CFilterCriteria(chain), false, receiver);
          }
        }
        // Has to follow the loop, because the fit needs the new statistics of each height.
        target.FitAggregateProfileEntries(settings.m_eColumnSubtype, displacement);
        // The two column pointers are set together and only with concurrency, so testing one is
        // enough and window 0 is then the steps common to the columns.
        if (timeSeries) {
          // Separate windows share no step from which a time-series value
          // could be taken: the entry stays invalid.
          target.SetShearParameters(
              method, exponents != nullptr
                          ? ComputeTimeSeriesShearParameters(settings, *exponents, *roughnesses, displacement,
                                                             target.GetHeightTolerance(), cellMeasurements,
                                                             cellWindows[0], 0, frameSteps)
                          : CVizadivaWindShearProfile::SShearParameterPair{});
        }
      });
  // A run that stopped early would leave a mix of filled and unfilled cells, so the table is
  // emptied.
  if (!completed) {
    m_aCells.clear();
    return false;
  }
  return true;
}

// Writes the parameter table and, with concurrency, a second table of step counts. Without
// settings the introduction is left out and concurrency counts as not required, so the second
// table is missing too.
void CVizadivaWindShearProfileByHourByDayOfYear::WriteParameterTable(callbacks::CTextReport& report,
                                                                     std::int32_t kind) const {
  const bool concurrent =
      m_pSettings != nullptr && m_pSettings->m_FilterCriteria.m_concurrency.m_iMode != CConcurrencyRequirement::NONE;
  if (m_pSettings != nullptr) {
    if (!m_asColumnLabels.empty()) {
      report.AddLine("Data columns used to calculate parameters:");
      report.IncreaseIndent();
      for (const std::string& label : m_asColumnLabels) {
        report.AddLine(label);
      }
      report.DecreaseIndent();
    }
    report.AddLine(std::string("Concurrency required: ") + (concurrent ? "yes" : "no"));
    report.AddBlankLine();
  }
  report.AddLine(kind == POWER_LAW_EXPONENT ? "Power law exponent by day of year and hour of day:"
                                            : "Surface roughness (m) by day of year and hour of day:");
  report.IncreaseIndent();
  // An index beyond the list gives an empty field, so after a failed run the table still prints
  // with its headers and no values.
  AddDayHourLines(report, [this, kind](std::size_t index) {
    return index < m_aCells.size() ? FormatParameter(m_aCells[index], kind) : std::string();
  });
  // Without concurrency each column has its own steps and no single count would describe a cell.
  // With it the steps are common, so the first measurement's count stands for the others.
  if (concurrent) {
    report.AddBlankLine();
    report.AddLine("Time steps from which parameter was calculated:");
    AddDayHourLines(report, [this](std::size_t index) {
      return utilities::UInt64ToString(index < m_aCells.size() ? m_aCells[index].GetFirstMeasurementTimeSteps() : 0,
                                       true);
    });
  }
  report.DecreaseIndent();
}

}  // namespace aeolyx_engine_lib
