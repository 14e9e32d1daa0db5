/*
 * Builds wind shear units side by side, either one per dataset of a workbook or one per set of
 * columns in a single frame, and gives each a name, a colour and a paler colour.
 * GenerateForDatasets settles one time grid and filter, resamples each dataset on that grid and
 * hands the outcome to a callback; GenerateForCombinations stays on one frame and hands over the
 * column pairs of each set. Both give each entry its own copy of the settings, so what is narrowed
 * for one does not reach the next. The month lookups at the end read the entries stored by an
 * earlier generation.
 */
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"

#include <algorithm>
#include <type_traits>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kLightness = 250;
constexpr int kSmallestPalette = 10;
const std::string kTaskName = "Analyzing shear";

std::string MakeEntryStatus(const std::string& name) { return "Analyzing shear: '" + name + "'"; }

// The grid the datasets are analysed on: the filter's, else its own chain's.
CTimeContext GetCommonGrid(const CFilterCriteria& filter) {
  // A usable grid on the filter wins even when the filter also carries a segment chain; the chain
  // is consulted only as a fallback.
  if (IsUsableGrid(filter.GetTimeContext())) {
    return filter.GetTimeContext();
  }
  if (const CSegmentChain* own = filter.GetSegmentChain()) {
    // The chain is itself a time context, so the cast picks out that part and the return copies
    // it; the result does not depend on the chain living on.
    return static_cast<const CTimeContext&>(*own);
  }
  // With neither source usable the filter's grid is returned as it is. The caller gets no signal
  // here and has to rely on the null test on the resampled frame.
  return filter.GetTimeContext();
}

// The sector family's settings for a dataset: its own profile columns, the
// filter for its frame and its direction column when the workbook finds it.
void KeepDatasetColumns(const CWorkbook& workbook, const CDataFrame& frame, const TriKey& direction,
                        CVizadivaSettingsWindShear& settings) {
  // Changes the caller's settings in place, so it must be given a copy made for this dataset. The
  // column list is replaced by the keys of the columns the query finds in this frame.
  settings.m_akColumnsFromWhichToCalculate =
      GetTriKeys(CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate));
  // Runs after the column list has been replaced, so the criteria are built from settings that
  // already name this frame's columns.
  settings.m_FilterCriteria = settings.BuildFilterCriteria(frame);
  CDataset* dataset = workbook.GetDataset(direction.m_sDatasetID);
  // The settings keep the direction column they came with when the dataset or the revision is not
  // there, just as they do below when the column is not found.
  if (dataset == nullptr || !dataset->HasRevision(direction.m_sRevisionID)) {
    return;
  }
  // Only general_exception is absorbed; any other exception type leaves the function and ends the
  // whole run over the datasets.
  try {
    const CDataFrame* owner = dataset->GetDataFrame(direction.m_sRevisionID);
    if (const CDataColumn* column = owner != nullptr ? owner->FindColumnByTriKey(direction) : nullptr) {
      settings.m_kWDColumn = column->GetTriKey();
    }
  } catch (const callbacks::general_exception&) {
    // A revision that cannot be rebuilt keeps the settings' direction.
  }
}

}  // namespace

// Keeps the low 16 bits of the packed HSL value and puts kLightness in the byte above them, so
// entries with different hues stay distinguishable while sharing one lightness. The mask has to
// clear the old lightness first, because the OR would otherwise mix the two values.
std::uint32_t GetCaboodleLightColor(std::uint32_t color) {
  const std::uint32_t hsl = utilities::RGBToHSL(color);
  return utilities::HSLToRGB((hsl & 0x00FFFFu) | (kLightness << 16));
}

// ---- The family ----

CVizadivaWindShearProfileBySomethingCaboodle::~CVizadivaWindShearProfileBySomethingCaboodle() = default;

std::vector<std::string> CVizadivaWindShearProfileBySomethingCaboodle::GetDatasetsWithSeveralHeights(
    const CWorkbook& workbook) {
  return CWorkbookQuery(&workbook).GetDatasetIDsWithSeveralHeights(ToCode(EMeasurementType::HWS));
}

// Returns one pair per id in the given order, duplicates included. An id with no dataset or no
// frame is still listed, with a default key, so that it gets an entry later instead of vanishing
// from the result.
std::vector<DatasetDirection> CVizadivaWindShearProfileBySomethingCaboodle::GetDatasetDirections(
    const CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CVizadivaSettingsWindShear& settings) {
  std::vector<DatasetDirection> datasets;
  for (const std::string& id : datasetIDs) {
    TriKey direction;
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset != nullptr && dataset->m_pDataFrame != nullptr) {
      direction = CDataFrameQuery(dataset->m_pDataFrame.get()).GetPrimaryColumnKey(ToCode(EMeasurementType::WD));
      // The dataset's own primary direction column comes first. The settings' column steps in only
      // when there is none and the workbook can find the settings' column, which may belong to
      // another dataset.
      if (direction.m_sColumnID.empty() && workbook.GetDataColumn(settings.m_kWDColumn) != nullptr) {
        direction = settings.m_kWDColumn;
      }
    }
    datasets.emplace_back(id, direction);
  }
  return datasets;
}

bool CVizadivaWindShearProfileBySomethingCaboodle::GenerateForDatasets(const CWorkbook& workbook,
                                                                       const std::vector<DatasetDirection>& datasets,
                                                                       bool withDirections,
                                                                       const CVizadivaSettingsWindShear& settings,
                                                                       const DatasetEntryMaker& makeEntry,
                                                                       std::string& description) {
  CTimeContext grid = GetCommonGrid(settings.m_FilterCriteria);
  CVizadivaSettingsWindShear common(settings);
  // Across datasets, one chain is computed for all ids together before the loop, and every dataset
  // is then limited to it. In the other modes each dataset is filtered without regard to the rest.
  if (settings.m_FilterCriteria.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    std::vector<std::string> ids;
    for (const DatasetDirection& dataset : datasets) {
      ids.push_back(dataset.first);
    }
    // The filter's own conditions are in the common steps already.
    const CSegmentChain together = GetFilteredSegmentChainForKeys(
        workbook, settings.GetAllColumnKeys(), common.BuildFilterCriteria(workbook, ids), GetReceiver());
    // The grid is taken from the joint chain as well, so the frames are resampled on the same time
    // context that the chain's segments are expressed in.
    grid = static_cast<const CTimeContext&>(together);
    CFilterCriteria restricted(together);
    // Criteria built from a chain do not take over the requested mode by themselves here, so it is
    // copied before they replace the common filter.
    restricted.m_concurrency = settings.m_FilterCriteria.m_concurrency;
    common.m_FilterCriteria = restricted;
  }

  // The total has to match the calls to Step: three datasets with directions give 4, one taken
  // before the loop and three inside it.
  callbacks::CProgressTask progress(GetReceiver(), kTaskName, datasets.size() + (withDirections ? 1 : 0),
                                    callbacks::kDefaultProgressIntervalMs);
  if (withDirections) {
    progress.Step();
  }
  bool result = false;
  for (const auto& [id, direction] : datasets) {
    CDataset* dataset = workbook.GetDataset(id);
    const CDataFrame* current = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
    SDatasetStep step;
    step.m_sDatasetID = id;
    step.m_sName = current != nullptr ? current->GetMetadata().m_sNickname : std::string();
    step.m_crColor = current != nullptr ? current->GetMetadata().m_crColor : 0;
    step.m_crLightColor = GetCaboodleLightColor(step.m_crColor);
    ReportStatus(MakeEntryStatus(step.m_sName), false);
    // A fresh copy per dataset, because KeepDatasetColumns and the filter assignment below
    // overwrite it. The step points at this local, so makeEntry may use the settings during the
    // call but must not keep the pointer.
    CVizadivaSettingsWindShear own(common);
    // Without a frame on the common grid the entry keeps a default unit.
    if (current != nullptr) {
      step.m_pFrame = dataset->GetResampledDataFrame(grid);
    }
    if (step.m_pFrame != nullptr) {
      if (withDirections) {
        KeepDatasetColumns(workbook, *step.m_pFrame, direction, own);
      } else {
        // Without directions only the filter is rebuilt for the frame; the column list stays as
        // the settings name it.
        own.m_FilterCriteria = common.BuildFilterCriteria(*step.m_pFrame);
      }
      step.m_pSettings = &own;
    }
    // The call stands left of the || on purpose: with the operands swapped, the first success
    // would short-circuit the rest and later datasets would get no entry. The result is true when
    // at least one entry succeeded.
    result = makeEntry(step) || result;
    progress.Step();
  }
  // Describes the filter as the caller gave it, not the joint chain that may have replaced it in
  // the common settings.
  description = DescribeFilterCriteriaForWorkbook(settings.m_FilterCriteria, workbook, false);
  return result;
}

// Makes one entry per column set through makeEntry and returns false on every path, so the return
// value says nothing about whether entries were made. Without combinations it leaves at once and
// the description keeps its old text.
bool CVizadivaWindShearProfileBySomethingCaboodle::GenerateForCombinations(const CDataFrame& frame,
                                                                           const CVizadivaSettingsWindShear& settings,
                                                                           bool concurrentWithinFrame,
                                                                           const CombinationEntryMaker& makeEntry,
                                                                           std::string& description) {
  if (settings.m_paaTwoHeightColumnCombinations == nullptr) {
    return false;
  }
  const std::vector<std::vector<std::string>>& combinations = *settings.m_paaTwoHeightColumnCombinations;
  CVizadivaSettingsWindShear common(settings);
  common.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  // Taken before the segment chain is set below, so the description is built from the requested
  // filter and not from the computed segments.
  const CFilterCriteria described = common.BuildFilterCriteria(frame);
  if (concurrentWithinFrame &&
      settings.m_FilterCriteria.m_concurrency.m_iMode == CConcurrencyRequirement::WITHIN_DATASETS) {
    const CDataFrameQuery query(&frame);
    // The chain is computed over all columns the settings name, not per set, so every combination
    // is read over the same segments.
    common.m_FilterCriteria.SetSegmentChain(GetFilteredSegmentChainDefault(
        frame, query.GetColumnIDsOfKeys(settings.m_akColumnsFromWhichToCalculate), GetReceiver()));
  }
  const int count = static_cast<int>(combinations.size());
  // The palette size passed is never below kSmallestPalette: 3 sets ask for 3 colours from a
  // palette of 10, while 14 sets ask for 14 from 14. Should fewer colours come back, the loop
  // falls back to 0.
  const std::vector<std::uint32_t> colors =
      utilities::GetDefaultColorPalette(count, std::max(count, kSmallestPalette));
  callbacks::CProgressTask progress(GetReceiver(), kTaskName, combinations.size() + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  const CDataFrameQuery spy(&frame);
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    const std::string name = spy.JoinColumnNames(combinations[i]);
    const std::uint32_t color = i < colors.size() ? colors[i] : 0;
    ReportStatus(MakeEntryStatus(name), false);
    // Each set is a profile of its own columns: a time-series shear is fitted
    // over them alone, not over every column the settings name.
    CVizadivaSettingsWindShear own(common);
    own.m_akColumnsFromWhichToCalculate = GetTriKeys(frame.FindColumnsByIDs(combinations[i]));
    // The pairs are asked of the narrowed copy, so its column list must be replaced before this
    // call.
    makeEntry(name, color, GetCaboodleLightColor(color), own.GetColumnsWithSelection(frame, combinations[i]), own);
    progress.Step();
  }
  description = DescribeFilterCriteria(described, frame, false);
  return false;
}

// ---- By sector ----

CVizadivaWindShearProfileBySectorCaboodle::~CVizadivaWindShearProfileBySectorCaboodle() = default;

bool CVizadivaWindShearProfileBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                                  const CVizadivaSettingsWindShear& settings) {
  return GenerateVizadivas(workbook, GetDatasetsWithSeveralHeights(workbook), settings);
}

bool CVizadivaWindShearProfileBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                                  const std::vector<std::string>& datasetIDs,
                                                                  const CVizadivaSettingsWindShear& settings) {
  return GenerateVizadivas(workbook, GetDatasetDirections(workbook, datasetIDs, settings), settings);
}

// The two shorter overloads end here, having filled in the dataset ids and then the directions.
// The sector unit generates straight from the settings, whereas GenerateUnit below picks the
// column pairs first.
bool CVizadivaWindShearProfileBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                                  const std::vector<DatasetDirection>& datasets,
                                                                  const CVizadivaSettingsWindShear& settings) {
  return GenerateEntries(workbook, datasets, true, settings,
                         [](CVizadivaWindShearProfileBySector& unit, const CDataFrame& frame,
                            const CVizadivaSettingsWindShear& own) { return unit.GenerateFromSettings(frame, own); });
}

// ---- The units with a combination form ----

namespace {

// The unit generated from the frame and settings; its success (false for
// a unit that reports none).
template <class TUnit>
bool GenerateUnit(TUnit& unit, const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
  const ShearColumnPairs pairs = settings.GetColumnsWithSelection(frame);
  // The choice is made at compile time, since returning a void call from a bool function would not
  // compile. The call inside decltype is not evaluated, so Generate runs just once.
  if constexpr (std::is_void_v<decltype(unit.Generate(frame, pairs, settings))>) {
    unit.Generate(frame, pairs, settings);
    return false;
  } else {
    return unit.Generate(frame, pairs, settings);
  }
}

// Pairs each id with a default key so that plain id lists fit the same interface;
// GenerateForDatasets does not read the key when directions are off.
std::vector<DatasetDirection> WithoutDirections(const std::vector<std::string>& datasetIDs) {
  std::vector<DatasetDirection> datasets;
  for (const std::string& id : datasetIDs) {
    datasets.emplace_back(id, TriKey());
  }
  return datasets;
}

}  // namespace

template <class TUnit>
bool CVizadivaWindShearProfileCombinationCaboodle<TUnit>::GenerateVizadivas(
    const CWorkbook& workbook, const CVizadivaSettingsWindShear& settings) {
  return GenerateVizadivas(workbook, this->GetDatasetsWithSeveralHeights(workbook), settings);
}

template <class TUnit>
bool CVizadivaWindShearProfileCombinationCaboodle<TUnit>::GenerateVizadivas(
    const CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CVizadivaSettingsWindShear& settings) {
  return this->GenerateEntries(workbook, WithoutDirections(datasetIDs), false, settings, GenerateUnit<TUnit>);
}

// Replaces the stored entries with one per column set. The null test matches the one in
// GenerateForCombinations, so without combinations both the old entries and their description
// stay.
template <class TUnit>
bool CVizadivaWindShearProfileCombinationCaboodle<TUnit>::GenerateVizadivasForCombinations(
    const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
  if (settings.m_paaTwoHeightColumnCombinations != nullptr) {
    this->m_lstVizadivas.clear();
  }
  // Only whole profiles are read together within the frame.
  return this->GenerateForCombinations(
      frame, settings, std::is_same_v<TUnit, CVizadivaWindShearProfile>,
      [this, &frame](const std::string& name, std::uint32_t color, std::uint32_t lightColor,
                     const ShearColumnPairs& pairs, const CVizadivaSettingsWindShear& common) {
        SCaboodleEntry<TUnit>& entry = this->m_lstVizadivas.emplace_back();
        entry.m_sName = name;
        entry.m_crColor = color;
        entry.m_crLightColor = lightColor;
        // The settings arriving here are the copy narrowed to this column set, despite the
        // parameter's name. Whatever Generate returns is dropped.
        entry.m_Vizadiva.Generate(frame, pairs, common);
      },
      this->m_sFilterDescription);
}

// The template's members are defined in this source file, so other sources can link only against
// the unit types instantiated here. A new unit type needs its own line.
template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfile>;
template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByHour>;
template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByMonthOfYear>;
template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByMonthOfDataset>;

CVizadivaWindShearProfileCaboodle::~CVizadivaWindShearProfileCaboodle() = default;
CVizadivaWindShearProfileByHourCaboodle::~CVizadivaWindShearProfileByHourCaboodle() = default;
CVizadivaWindShearProfileByMonthOfYearCaboodle::~CVizadivaWindShearProfileByMonthOfYearCaboodle() = default;
CVizadivaWindShearProfileByMonthOfDatasetCaboodle::~CVizadivaWindShearProfileByMonthOfDatasetCaboodle() = default;

// ---- The month axis of the by-month-of-dataset caboodle ----

CDateRange CVizadivaWindShearProfileByMonthOfDatasetCaboodle::GetOverallDateRange() const {
  std::vector<CDateRange> ranges;
  for (const auto& entry : m_lstVizadivas) {
    ranges.push_back(entry.m_Vizadiva.m_DateRange);
  }
  return ranges.empty() ? CDateRange() : CDateRange::Bounding(ranges);
}

// Turns a position on the shared month axis into a calendar month. With a start in March 2019,
// tm_mon is 2 and position 11 gives 13, hence 2019 + 1 and 1 + 1: February 2020. The position must
// not be negative, because division and remainder truncate toward zero.
CYearMonth CVizadivaWindShearProfileByMonthOfDatasetCaboodle::GetYearMonth(std::int64_t month) const {
  const SDateTimeFields start = date_time_functions::BreakDownDateTime(GetOverallDateRange().GetStart());
  const std::int64_t months = month + start.tm_mon;
  return CYearMonth(start.tm_year + 1900 + months / 12, months % 12 + 1);
}

// Looks up one entry's profile by its position on the axis shared by all entries. The pointer
// refers into the stored entries, so it must not be used after they are generated again; null
// means no such entry or no profile for that month.
const CVizadivaWindShearProfile* CVizadivaWindShearProfileByMonthOfDatasetCaboodle::GetProfile(
    std::size_t entry, std::int64_t month) const {
  if (entry >= m_lstVizadivas.size()) {
    return nullptr;
  }
  const CVizadivaWindShearProfileByMonthOfDataset& unit = m_lstVizadivas[entry].m_Vizadiva;
  const CDateRange overall = GetOverallDateRange();
  // Positions past the last axis month stand for the entry's whole profile: on a 12-month axis, 0
  // to 11 are months and 12 or more gives m_Profile.
  if (month >= date_time_functions::GetNumberOfCalendarMonths(overall)) {
    return &unit.m_Profile;
  }
  std::int64_t before = 0;
  std::int64_t after = 0;
  std::int64_t offset = 0;
  unit.GetMonthOffset(overall, before, after, offset);
  // Shifts from the shared axis to the entry's own months. If the axis starts in January and the
  // entry in March, before is 2: June at position 5 becomes index 3, and February at position 1
  // becomes -1 and yields null.
  const std::int64_t index = month - before;
  if (index < 0 || index >= static_cast<std::int64_t>(unit.m_aMonthProfiles.size())) {
    return nullptr;
  }
  return &unit.m_aMonthProfiles[static_cast<std::size_t>(index)];
}

}  // namespace aeolyx_engine_lib
