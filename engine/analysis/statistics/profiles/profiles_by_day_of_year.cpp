// The day-of-year by hour tables of temperature and veer profiles.
#include "engine/analysis/statistics/profiles/profiles_by_day_of_year.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/time/day_hour_cells.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Significant digits, not decimals: with three of them, heights of 2 and 80 m are shown with one
// decimal.
constexpr int kTemperatureHeightDigits = 3;
constexpr int kVeerHeightDigits = 4;

// The chains of the steps to analyse: one over all the IDs, or one per
// list of IDs.
std::vector<CSegmentChain> GetAnalysedChains(const CDataFrame& frame, const std::vector<std::vector<std::string>>& ids,
                                             const CFilterCriteria& filter, const FilterReceiver& receiver) {
  std::vector<CSegmentChain> chains;
  chains.reserve(ids.size());
  for (const std::vector<std::string>& list : ids) {
    // Chain i belongs to list i. The cell functions below rely on this order when they pair window
    // i with column i.
    chains.push_back(GetFilteredSegmentChain(frame, list, filter, receiver));
  }
  return chains;
}

// The wind vector of each step of the frame, pointing where the wind blows
// to and as long as the weighting speed (1 without one); NaN components
// where the direction or the speed is missing.
struct SVectorComponents {
  std::vector<float> m_afNorth;
  std::vector<float> m_afEast;
  // Stays 0 where the vector is missing, so a step's validity must be tested on the north
  // component, not on this length.
  std::vector<float> m_afLength;
};

// Runs once per vane, before the cells are computed; the cells then only read the result, so
// overlapping windows do not repeat the trigonometry.
SVectorComponents GetVectorComponents(const CDataColumn& direction, const CDataColumn* speed) {
  const std::vector<float>& directions = direction.GetValues();
  const std::vector<float>* speeds = speed != nullptr ? &speed->GetValues() : nullptr;
  SVectorComponents components;
  components.m_afNorth.assign(directions.size(), std::nanf(""));
  components.m_afEast.assign(directions.size(), std::nanf(""));
  components.m_afLength.assign(directions.size(), 0.0f);
  for (std::size_t i = 0; i < directions.size(); ++i) {
    // A speed series shorter than the directions counts as missing beyond its end: with 10
    // directions and 8 speeds, steps 8 and 9 keep their NaN components.
    const float w = speeds == nullptr ? 1.0f : (i < speeds->size() ? (*speeds)[i] : MissingValue);
    if (directions[i] == MissingValue || w == MissingValue) {
      continue;
    }
    utilities::GetSpeedVectorComponents(w, directions[i], components.m_afNorth[i], components.m_afEast[i]);
    components.m_afLength[i] = w;
  }
  return components;
}

// The direction of the mean vector over the window's steps; -999999 when
// none of them has a vector, or the mean vector has no length (calm steps).
float GetWindowVectorMean(const SVectorComponents& components, const CSegmentChain& window) {
  // Components are averaged instead of angles because directions wrap at north: 350 and 10 degrees
  // with equal weights give 0, where an average of the numbers would give 180. The sums are
  // doubles to keep rounding small over long windows.
  double north = 0.0;
  double east = 0.0;
  double length = 0.0;
  std::int64_t count = 0;
  const auto size = static_cast<std::int64_t>(components.m_afNorth.size());
  for (const CSegment& segment : window.GetSegments()) {
    // Both ends of a segment are inclusive and are cut to the steps that have components: a
    // segment from -2 to 5 over 4 steps reads steps 0 to 3.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= std::min(segment.m_iLast, size - 1); ++i) {
      const auto index = static_cast<std::size_t>(i);
      if (!std::isnan(components.m_afNorth[index])) {
        north += components.m_afNorth[index];
        east += components.m_afEast[index];
        length += components.m_afLength[index];
        ++count;
      }
    }
  }
  float direction = MissingValue;
  if (count != 0) {
    const auto n = static_cast<double>(count);
    utilities::GetDirectionOfMeanVector(north / n, east / n, length / n, direction);
  }
  return direction;
}

}  // namespace

// ---- Temperature ----

CVizadivaTemperatureProfileByHourByDayOfYear::CVizadivaTemperatureProfileByHourByDayOfYear()
    : m_aCells(kDayHourCells) {}

CVizadivaTemperatureProfileByHourByDayOfYear::~CVizadivaTemperatureProfileByHourByDayOfYear() = default;

// Every cell of a generated table is a copy of one prototype with the same columns, so the first
// can answer for all.
std::string CVizadivaTemperatureProfileByHourByDayOfYear::GetMeasurementLabel(std::size_t index) const {
  return m_aCells.empty() ? std::string() : m_aCells.front().GetMeasurementLabel(index);
}

// Reads the columns on the filter's grid, builds one day-and-hour index per chain, copies a
// prototype cell 8760 times, then fills each copy with the statistics of its window and a line
// fitted through the means by height.
bool CVizadivaTemperatureProfileByHourByDayOfYear::Generate(const CDataFrame& original,
                                                            const CVizadivaSettingsTemperatureGradient& settings) {
  // These tests come before any member is written. Looking the columns up on the original frame
  // first separates columns that do not exist, which leave the table as it was, from a grid that
  // cannot be read, which empties it.
  if (IsCancelled() || settings.m_asTemperatureColumnIDs.empty() ||
      original.FindColumnsByIDs(settings.m_asTemperatureColumnIDs).empty()) {
    return false;
  }
  // Under a filter whose steps lie on another grid every cell counts that
  // grid's steps: the columns are read on the dataset's frame there. No
  // cell at all when that frame cannot be made.
  const CDataFrame* onGrid = GetFrameOnFilterGrid(original, settings.m_FilterCriteria, GetReceiver());
  const std::vector<CDataColumn*> columns =
      onGrid != nullptr ? onGrid->FindColumnsByIDs(settings.m_asTemperatureColumnIDs) : std::vector<CDataColumn*>();
  if (columns.empty()) {
    m_aCells.clear();
    return false;
  }
  const CDataFrame& frame = *onGrid;
  SetSettings(settings);
  std::vector<std::vector<std::string>> ids;
  for (const CDataColumn* column : columns) {
    // With concurrency the first column opens the list and the others join it: T2 and T80 give
    // {{T2, T80}}, one chain of common steps. Otherwise they give {{T2}, {T80}}, a chain each.
    if (settings.m_bConcurrent && !ids.empty()) {
      ids.front().push_back(column->GetID());
    } else {
      ids.push_back({column->GetID()});
    }
  }
  std::vector<CDayHourIndex> indices;
  std::vector<CSegmentChain> windows;
  MakeDayHourIndices(GetAnalysedChains(frame, ids, settings.m_FilterCriteria, GetReceiver()), frame, indices,
                     windows);

  m_aCells.clear();
  // The prototype carries what is the same in every cell: IDs, labels, heights and decimals. Its
  // measurements follow the order of the columns, which the cell function needs to find the column
  // of measurement i.
  CVizadivaTemperatureProfile cell;
  std::vector<float> heights;
  for (const CDataColumn* column : columns) {
    STemperatureMeasurement& measurement = cell.m_aMeasurements.emplace_back();
    measurement.m_sColumnID = column->GetID();
    measurement.m_sLabel = column->GetLabel(false);
    measurement.m_fHeight = column->GetHeightInMetres();
    heights.push_back(measurement.m_fHeight);
  }
  cell.m_iHeightDecimals = utilities::GetDecimalPlacesForSignificantDigits(heights, kTemperatureHeightDigits);
  cell.m_bConcurrent = settings.m_bConcurrent;
  // The table gets its full size before the cells are computed, because the function below holds
  // references into it and must not see it reallocated.
  m_aCells.assign(static_cast<std::size_t>(m_iCellCount), cell);

  const auto receiver = GetReceiver();
  const bool completed = ForEachDayHourCell(
      *this, "Building 365x24 temperature gradient lookup table", indices, windows,
      [&](std::size_t index, const std::vector<CSegmentChain>& cellWindows) {
        CVizadivaTemperatureProfile& target = m_aCells[index];
        std::vector<float> cellHeights;
        std::vector<float> means;
        for (std::size_t i = 0; i < target.m_aMeasurements.size(); ++i) {
          // A concurrent table has a single window per cell, at index 0, which serves all columns.
          const CFilterCriteria window(cellWindows[settings.m_bConcurrent ? 0 : i]);
          // A copy is taken from the cache, so that the unit conversion below changes the cell's
          // numbers and leaves the cached statistics in the column's own units.
          const CStatsDataColumn stats = *GetCachedStats(columns[i]->GetCache(), window, false, receiver);
          CStatsBasic& basic = target.m_aMeasurements[i].m_Stats;
          basic = stats;
          // Gradients in degrees Celsius per 100 m whatever the columns' units.
          basic.ConvertUnits(columns[i]->GetUnits().m_iUnits, ToCode(EUnit::DEGREES_CELSIUS));
          // A column without steps in the window has no mean to offer and would pull the line
          // towards a meaningless point; the fit sees only the heights that hold data.
          if (basic.m_nCount != 0) {
            cellHeights.push_back(target.m_aMeasurements[i].m_fHeight);
            means.push_back(basic.m_fMean);
          }
        }
        // A cell whose fit fails is marked and kept. It does not make Generate fail, so a reader
        // of a cell has to test m_bFitValid first.
        target.m_bFitValid = FitTemperatureGradient(cellHeights, means, target.m_fIntercept, target.m_fGradient);
      });
  if (!completed) {
    // A table filled in part could not be told from a complete one, so all cells go.
    m_aCells.clear();
    return false;
  }
  return true;
}

// ---- Veer ----

CVizadivaWindVeerProfileByHourByDayOfYear::CVizadivaWindVeerProfileByHourByDayOfYear() : m_aCells(kDayHourCells) {}

CVizadivaWindVeerProfileByHourByDayOfYear::~CVizadivaWindVeerProfileByHourByDayOfYear() = default;

// Follows the same path as the temperature table, but averages precomputed wind vectors instead of
// taking cached statistics. The direction and speed lists run in parallel: entry i of the speeds
// weights vane i, and null means no weighting.
bool CVizadivaWindVeerProfileByHourByDayOfYear::Generate(const CDataFrame& original,
                                                         const CVizadivaSettingsWindVeer& settings) {
  SVeerColumns columns = GetVeerColumns(original, settings);
  if (IsCancelled() || columns.m_apDirections.empty()) {
    return false;
  }
  // Under a filter whose steps lie on another grid every cell counts that
  // grid's steps: the vanes and their speeds are read on the dataset's
  // frame there. No cell at all when that frame cannot be made.
  const CDataFrame* onGrid = GetFrameOnFilterGrid(original, settings.m_FilterCriteria, GetReceiver());
  const auto onGridByID = [onGrid](const CDataColumn* column) {
    return column != nullptr && onGrid != nullptr ? onGrid->FindColumnByID(column->GetID()) : nullptr;
  };
  bool readable = onGrid != nullptr;
  for (std::size_t i = 0; i < columns.m_apDirections.size(); ++i) {
    // Noted before the pointers are replaced. A speed column that is absent on the filter's grid
    // also becomes null, and without this flag its vane would silently be averaged with equal
    // weights instead of making the table unreadable.
    const bool weighted = columns.m_apSpeeds[i] != nullptr;
    columns.m_apDirections[i] = onGridByID(columns.m_apDirections[i]);
    columns.m_apSpeeds[i] = onGridByID(columns.m_apSpeeds[i]);
    readable = readable && columns.m_apDirections[i] != nullptr && (!weighted || columns.m_apSpeeds[i] != nullptr);
  }
  if (!readable) {
    m_aCells.clear();
    return false;
  }
  const CDataFrame& frame = *onGrid;
  SetSettings(settings);
  // The concurrency comes from the filter's own requirement here, whereas the temperature settings
  // hold a flag for it.
  const bool concurrent = settings.m_FilterCriteria.m_concurrency.m_iMode != CConcurrencyRequirement::NONE;
  std::vector<std::vector<std::string>> ids;
  if (concurrent) {
    std::vector<std::string>& all = ids.emplace_back();
    for (std::size_t i = 0; i < columns.m_apDirections.size(); ++i) {
      all.push_back(columns.m_apDirections[i]->GetID());
      if (columns.m_apSpeeds[i] != nullptr) {
        all.push_back(columns.m_apSpeeds[i]->GetID());
      }
    }
    // One speed column may weight several vanes and would then be listed more than once: WD40,
    // WS80, WD80, WS80 becomes WD40, WD80, WS80. Sorting brings the duplicates together, as
    // std::unique removes only neighbours.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
  } else {
    for (std::size_t i = 0; i < columns.m_apDirections.size(); ++i) {
      // The list starts with the vane's ID; its speed column joins it, so that the steps are
      // chosen with the weights in view too.
      std::vector<std::string>& own = ids.emplace_back(1, columns.m_apDirections[i]->GetID());
      if (columns.m_apSpeeds[i] != nullptr) {
        own.push_back(columns.m_apSpeeds[i]->GetID());
      }
    }
  }
  std::vector<CDayHourIndex> indices;
  std::vector<CSegmentChain> windows;
  MakeDayHourIndices(GetAnalysedChains(frame, ids, settings.m_FilterCriteria, GetReceiver()), frame, indices,
                     windows);

  m_aCells.clear();
  std::vector<SVeerMeasurement> measurements;
  std::vector<SVectorComponents> components;
  for (std::size_t i = 0; i < columns.m_apDirections.size(); ++i) {
    SVeerMeasurement& measurement = measurements.emplace_back();
    measurement.m_pColumn = columns.m_apDirections[i];
    measurement.m_fHeight = measurement.m_pColumn->GetHeightInMetres();
    // Pushed in the order of the measurements, so that components i, measurement i and, without
    // concurrency, window i all belong to the same vane.
    components.push_back(GetVectorComponents(*columns.m_apDirections[i], columns.m_apSpeeds[i]));
  }
  CVizadivaWindVeerProfile cell;
  cell.SetSettings(settings);
  cell.SetConcurrent(concurrent);
  cell.SetMeasurements(measurements);
  m_aCells.assign(static_cast<std::size_t>(m_iCellCount), cell);

  const bool completed = ForEachDayHourCell(
      *this, "Veer365x24", indices, windows, [&](std::size_t index, const std::vector<CSegmentChain>& cellWindows) {
        // Cells are computed side by side: each fills a copy of its own.
        std::vector<SVeerMeasurement> cellMeasurements = measurements;
        for (std::size_t i = 0; i < cellMeasurements.size(); ++i) {
          const CSegmentChain& window = cellWindows[concurrent ? 0 : i];
          cellMeasurements[i].m_iTimeSteps = window.GetNumberOfTimeSteps();
          // An empty window gives direction 0, which looks like north; the time step count of 0
          // tells the two apart. A window that has steps but no usable mean vector gives the
          // missing value instead.
          cellMeasurements[i].m_fDirection =
              cellMeasurements[i].m_iTimeSteps != 0 ? GetWindowVectorMean(components[i], window) : 0.0f;
        }
        // The cell receives its measurements in one call, once they are complete; no separate fit
        // is called here as it is for temperatures.
        m_aCells[index].SetMeasurements(cellMeasurements);
      });
  if (!completed) {
    m_aCells.clear();
    return false;
  }
  return true;
}

}  // namespace aeolyx_engine_lib
