#include "engine/model/filters/filtered_segment_chain.h"

#include <algorithm>
#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_conditions.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

const CWorkbook* GetWorkbookOf(const CDataFrame& frame) {
  return frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
}

bool HasTimeOfYearSelection(const CFilterCriterionTime& time) {
  return time.HasYearMonthSelection() || time.m_iFirstDayOfYear >= 0 || time.m_iLastDayOfYear >= 0 ||
         time.HasWeekdaySelection() || time.m_iHour >= 0 || time.m_iTimeOfDayStart >= 0 || time.m_iTimeOfDayEnd >= 0 ||
         time.m_iFirstMonth >= 0 || time.m_iLastMonth >= 0;
}

bool HasOwnGrid(const CFilterCriteria& filter) { return IsUsableGrid(filter.GetTimeContext()); }


bool HasDatasetLevelCriterion(const CFilterCriteria& filter) {
  return std::any_of(filter.m_aDataCriteria.begin(), filter.m_aDataCriteria.end(),
                     [](const CFilterCriterionData& criterion) { return criterion.m_bDatasetLevel; });
}

bool HasValueConditions(const CFilterCriteria& filter) {
  return !filter.m_aDataCriteria.empty() || !filter.m_sectorCriteria.m_aSectors.empty();
}

// The chain narrowed to the other's steps. A grid the chain's is not
// compatible with names none of its steps, so nothing is left (a plain And
// would leave the chain as it was).
void Intersect(CSegmentChain& chain, const CSegmentChain& other) {
  if (!date_time_functions::AreTimeContextsCompatible(chain, other)) {
    chain.Clear();
    return;
  }
  chain.And(other);
}

// The chain narrowed to the column's cached chain of the kind.
void IntersectCachedChain(CSegmentChain& chain, const CDataColumn& column, std::int32_t kind) {
  Intersect(chain, *column.GetCache().GetSegmentChain(kind));
}

// The flag chains of the columns combined by the criterion's all-columns
// switch, the first column's chain starting the result.
CSegmentChain CombineFlagChains(const std::vector<CDataColumn*>& columns, const CFilterCriterionFlag& criterion) {
  CSegmentChain result;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::shared_ptr<const CSegmentChain> chain = columns[i]->GetCache().GetFlagSelectionChain(criterion);
    if (i == 0) {
      result = *chain;
    } else if (criterion.m_bAllColumns) {
      Intersect(result, *chain);
    } else {
      result.Or(*chain);
    }
  }
  return result;
}

// The data requirement: every analysed column with a value (1) or without
// one (0) at each step; other values ask nothing.
void ApplyDataRequirement(CSegmentChain& chain, const std::vector<CDataColumn*>& columns, std::int32_t requirement) {
  if (requirement != CFilterCriteria::VALID_VALUES && requirement != CFilterCriteria::MISSING_VALUES) {
    return;
  }
  const std::int32_t kind =
      requirement == CFilterCriteria::VALID_VALUES ? CDataColumnCache::VALID : CDataColumnCache::MISSING;
  for (const CDataColumn* column : columns) {
    IntersectCachedChain(chain, *column, kind);
  }
}

// The value and sector conditions on the chain. A condition whose column
// cannot be found keeps no step; a veer limit of a dataset without a veer
// is not applied.
CSegmentChain ApplyConditions(const CSegmentChain& chain, const std::vector<CDataColumn*>& conditionColumns,
                              const CFilterCriteria& filter) {
  SBoundConditions bound;
  if (!BindConditionColumns(conditionColumns, filter, bound)) {
    return CSegmentChain(static_cast<const ITimeContext&>(chain));
  }
  return ApplyValueConditions(chain, filter, bound);
}

// Steps 2 on of the frame form, shared with the columns form: `analysed`
// are the columns the flag criterion and data requirement look at.
CSegmentChain EvaluateOnFrame(const CDataFrame& frame, const std::vector<CDataColumn*>& analysed,
                              const CFilterCriteria& filter, bool flagsOfAnalysedOnly,
                              const std::vector<CDataColumn*>* conditionColumns) {
  CSegmentChain chain = GetFilterPeriodSegmentChain(frame, filter);
  if (const CSegmentChain* own = filter.GetSegmentChain()) {
    Intersect(chain, *own);
  }
  if (chain.IsEmpty()) {
    return chain;
  }
  if (!analysed.empty()) {
    if (filter.m_flagCriterion.m_bApply) {
      Intersect(chain, flagsOfAnalysedOnly ? CombineFlagChains(analysed, filter.m_flagCriterion)
                                           : GetFlagCriterionChain(analysed, filter, frame));
    }
    ApplyDataRequirement(chain, analysed, filter.m_iDataRequirement);
  }
  if (!HasValueConditions(filter) || chain.IsEmpty()) {
    return chain;
  }
  return ApplyConditions(chain, conditionColumns != nullptr ? *conditionColumns : GetConditionColumns(frame, filter),
                         filter);
}

// The keys of the workbook form: the given ones, then the filter's own that
// are not among them.
std::vector<TriKey> MergeKeys(const std::vector<TriKey>& keys, const std::vector<TriKey>& referenced) {
  std::vector<TriKey> merged = keys;
  for (const TriKey& key : referenced) {
    if (std::find(merged.begin(), merged.end(), key) == merged.end()) {
      merged.push_back(key);
    }
  }
  return merged;
}

CTimeContext GetWorkbookFormGrid(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                 const CFilterCriteria& filter) {
  if (HasOwnGrid(filter)) {
    return filter.GetTimeContext();
  }
  if (keys.empty()) {
    if (const CSegmentChain* own = filter.GetSegmentChain()) {
      return static_cast<const CTimeContext&>(*own);
    }
    return CWorkbookQuery(&workbook).GetFirstDatasetTimeContext();
  }
  return CWorkbookQuery(&workbook).GetTimeContextOfDatasets(GetDatasetIDsOfKeys(keys));
}

// The workbook form on the given grid.
CSegmentChain EvaluateOverWorkbook(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                   const CFilterCriteria& filter, const CTimeContext& grid);

// A filter that reads columns of other datasets, for a frame's columns:
// evaluated over the workbook on the frame's own grid, anchored on the
// frame's first step and within its steps, so that every figure of the
// frame is made of its own steps (not of another dataset's grid, nor of
// indices counted from another start). Null when the filter's own grid or
// chain lies on a grid the frame's is not, which the workbook form answers
// on that grid.
std::optional<CSegmentChain> EvaluateOnFrameGridOverWorkbook(const CWorkbook& workbook, const CDataFrame& frame,
                                                             const std::vector<TriKey>& keys,
                                                             const CFilterCriteria& filter) {
  const CSegmentChain* own = filter.GetSegmentChain();
  if (!IsUsableGrid(frame) ||
      (HasOwnGrid(filter) && !date_time_functions::AreTimeContextsCompatible(filter.GetTimeContext(), frame)) ||
      (own != nullptr && !date_time_functions::AreTimeContextsCompatible(*own, frame))) {
    return std::nullopt;
  }
  CSegmentChain chain = EvaluateOverWorkbook(workbook, keys, filter, CTimeContext(frame));
  if (!chain.HasTimeGrid()) {
    return CSegmentChain(frame);
  }
  chain.SetReferenceDate(frame.GetReferenceDate());
  chain.RemoveNegativeIndices();
  chain.RemoveIndicesAbove(static_cast<std::int64_t>(frame.GetNumberOfTimeSteps()) - 1);
  return chain;
}

}  // namespace

bool IsOnAnotherGrid(const CDataFrame& frame, const CFilterCriteria& filter) {
  const CTimeContext& grid = filter.GetTimeContext();
  return HasOwnGrid(filter) && (grid.GetTimeStep() != frame.GetTimeStep() ||
                                !date_time_functions::IsOnTimeGrid(grid, frame.GetReferenceDate()));
}

EFilterRoute GetFilterRouteForFrame(const CDataFrame& frame, const CFilterCriteria& filter) {
  for (const TriKey& key : filter.GetReferencedColumnKeys()) {
    if (frame.FindColumnByTriKey(key) == nullptr) {
      return EFilterRoute::COLUMNS_ELSEWHERE;
    }
  }
  if (IsOnAnotherGrid(frame, filter)) {
    return EFilterRoute::OTHER_GRID;
  }
  const CSegmentChain* own = filter.GetSegmentChain();
  if (own != nullptr && !date_time_functions::AreTimeContextsCompatible(*own, frame)) {
    return EFilterRoute::OWN_CHAIN_GRID;
  }
  return EFilterRoute::NONE;
}

EFilterRoute GetFilterRouteForColumns(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter) {
  if (columns.empty()) {
    return EFilterRoute::NO_COLUMNS;
  }
  const CDataFrame* frame = columns.front() != nullptr ? columns.front()->GetDataFrame() : nullptr;
  if (frame == nullptr) {
    return EFilterRoute::SEVERAL_FRAMES;
  }
  for (const CDataColumn* column : columns) {
    if (column == nullptr || column->GetDataFrame() == nullptr ||
        column->GetDataFrame()->GetFrameNumber() != frame->GetFrameNumber()) {
      return EFilterRoute::SEVERAL_FRAMES;
    }
  }
  if (HasDatasetLevelCriterion(filter)) {
    return EFilterRoute::COLUMNS_ELSEWHERE;
  }
  const std::vector<TriKey> keys = filter.GetReferencedColumnKeys();
  const CSegmentChain* own = filter.GetSegmentChain();
  if (keys.empty() && !HasOwnGrid(filter) && own == nullptr) {
    return EFilterRoute::NONE;
  }
  if (HasOwnGrid(filter) && !date_time_functions::AreTimeContextsEqual(filter.GetTimeContext(), *frame)) {
    return EFilterRoute::OTHER_GRID;
  }
  if (own != nullptr && !date_time_functions::AreTimeContextsCompatible(*own, *frame)) {
    return EFilterRoute::OWN_CHAIN_GRID;
  }
  for (const TriKey& key : keys) {
    if (std::none_of(columns.begin(), columns.end(),
                     [&key](const CDataColumn* column) { return column->GetTriKey() == key; })) {
      return EFilterRoute::COLUMNS_ELSEWHERE;
    }
  }
  return EFilterRoute::NONE;
}

CDateRange GetCriterionDateRangeInWorkbook(const CWorkbook& workbook, const CFilterCriterionTime& criterion,
                                           const CDataFrame& frame) {
  std::vector<std::string> ids = workbook.GetDatasetIDs(true);
  const std::string own = frame.GetDatasetID();
  if (std::find(ids.begin(), ids.end(), own) == ids.end()) {
    ids.push_back(own);
  }
  const CDateRange overall = CWorkbookQuery(&workbook).GetOverallDateRange(ids);
  // On a resampled frame the first (last) step can start before (end after)
  // the data it holds; it is part of the data all the same.
  const CDateRange onGrid = overall.IsValid() && frame.GetReferenceDate().IsValid() && frame.GetTimeStep() > 0
                                ? CSmartSegment(frame, overall).GetDateRange()
                                : overall;
  return criterion.NarrowDateRange(&workbook, onGrid);
}

CSegmentChain GetFilterPeriodSegmentChain(const CDataFrame& frame, const CFilterCriteria& filter) {
  const CFilterCriterionTime& time = filter.GetTimeCriterion();
  const CWorkbook* workbook = GetWorkbookOf(frame);
  const CDateRange range = workbook != nullptr ? GetCriterionDateRangeInWorkbook(*workbook, time, frame)
                                               : time.GetEffectiveDateRange(frame);
  if (!range.IsValid()) {
    return CSegmentChain(frame);
  }
  // The steps the period touches: one that starts or ends inside a step
  // takes that step in, whichever dataset a condition reads.
  CSegmentChain chain(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  const CSmartSegment touched = frame.GetSmartSegment(range);
  if (!touched.IsValid() || touched.GetTimeStep() <= 0) {
    return CSegmentChain(frame);
  }
  chain.And(CSegmentChain(touched));
  // Months, days, hours and weekdays narrow the period further.
  if (!chain.IsEmpty() && HasTimeOfYearSelection(time)) {
    chain.And(GetSegmentChainForTimeCriterion(frame, time, range));
  }
  return chain;
}

CSegmentChain GetFilteredSegmentChain(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                      const CFilterCriteria& filter, const FilterReceiver& receiver) {
  const EFilterRoute route = GetFilterRouteForFrame(frame, filter);
  const CWorkbook* workbook = GetWorkbookOf(frame);
  // On another grid the filter names, the dataset's frame there, whatever
  // else the filter reads: its steps are those of the dataset's record on
  // that grid, not of the whole workbook's.
  if (route == EFilterRoute::COLUMNS_ELSEWHERE && IsOnAnotherGrid(frame, filter) && frame.GetDataset() != nullptr) {
    if (CDataFrame* onGrid = frame.GetDataset()->GetResampledDataFrame(filter.GetTimeContext());
        onGrid != nullptr && onGrid != &frame) {
      return GetFilteredSegmentChain(*onGrid, columnIDs, filter, receiver);
    }
  }
  if (route == EFilterRoute::OTHER_GRID) {
    CDataFrame* onGrid = frame.GetDataset() != nullptr ? frame.GetDataset()->GetResampledDataFrame(filter.GetTimeContext())
                                                     : nullptr;
    if (onGrid == nullptr || onGrid == &frame) {
      return CSegmentChain(frame);
    }
    return GetFilteredSegmentChain(*onGrid, columnIDs, filter, receiver);
  }
  if (route == EFilterRoute::OWN_CHAIN_GRID || route == EFilterRoute::COLUMNS_ELSEWHERE) {
    if (workbook == nullptr) {
      return CSegmentChain(frame);
    }
    const std::vector<TriKey> keys = CDataFrameQuery(&frame).GetColumnKeysFromIDs(columnIDs);
    if (std::optional<CSegmentChain> onFrame = EvaluateOnFrameGridOverWorkbook(*workbook, frame, keys, filter)) {
      return std::move(*onFrame);
    }
    return GetFilteredSegmentChainForKeys(*workbook, keys, filter, receiver);
  }
  std::vector<CDataColumn*> analysed = frame.FindColumnsByIDs(columnIDs);
  if (!analysed.empty()) {
    for (CDataColumn* column : CDataFrameQuery(&frame).GetColumnsByKeys(filter.GetRequiredValidDataColumns())) {
      analysed.push_back(column);
    }
  }
  return EvaluateOnFrame(frame, analysed, filter, false, nullptr);
}

CSegmentChain GetFilteredSegmentChainDefault(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                             const FilterReceiver& receiver) {
  return GetFilteredSegmentChain(frame, columnIDs, CFilterCriteria(frame), receiver);
}

CSegmentChain GetFilteredSegmentChainForColumns(const std::vector<CDataColumn*>& columns,
                                                const CFilterCriteria& filter, const FilterReceiver& /*receiver*/) {
  if (GetFilterRouteForColumns(columns, filter) != EFilterRoute::NONE) {
    return CSegmentChain();
  }
  return EvaluateOnFrame(*columns.front()->GetDataFrame(), columns, filter, true, &columns);
}

CSegmentChain GetFilteredSegmentChainForColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                               const FilterReceiver& receiver) {
  const std::vector<CDataColumn*> list{const_cast<CDataColumn*>(&column)};
  if (GetFilterRouteForColumns(list, filter) == EFilterRoute::NONE) {
    return GetFilteredSegmentChainForColumns(list, filter, receiver);
  }
  const CDataFrame* frame = column.GetDataFrame();
  if (frame != nullptr && GetFilterRouteForFrame(*frame, filter) == EFilterRoute::NONE) {
    return GetFilteredSegmentChain(*frame, {column.GetID()}, filter, receiver);
  }
  if (const CWorkbook* workbook = frame != nullptr ? GetWorkbookOf(*frame) : nullptr) {
    if (std::optional<CSegmentChain> onFrame =
            EvaluateOnFrameGridOverWorkbook(*workbook, *frame, {column.GetTriKey()}, filter)) {
      return std::move(*onFrame);
    }
    return GetFilteredSegmentChainForKeys(*workbook, {column.GetTriKey()}, filter, receiver);
  }
  return CSegmentChain();
}

CSegmentChain GetPossibleStepsChain(const CDataFrame& frame, const CFilterCriteria& filter,
                                    const FilterReceiver& receiver) {
  // The flags decide which of these steps are valid, never which are
  // possible: a selection of no flag leaves every step possible, none valid.
  return GetFilteredSegmentChain(frame, {}, filter, receiver);
}

void GetFilteredSegmentChainsForFrameAndColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                               CSegmentChain& frameSteps, CSegmentChain& columnSteps,
                                               const FilterReceiver& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  frameSteps = frame != nullptr ? GetPossibleStepsChain(*frame, filter, receiver) : CSegmentChain();
  const std::vector<CDataColumn*> list{const_cast<CDataColumn*>(&column)};
  // Value conditions bind their columns differently in the two forms.
  if (frame == nullptr || GetFilterRouteForFrame(*frame, filter) != EFilterRoute::NONE ||
      GetFilterRouteForColumns(list, filter) != EFilterRoute::NONE || HasValueConditions(filter)) {
    columnSteps = GetFilteredSegmentChainForColumn(column, filter, receiver);
    return;
  }
  columnSteps = frameSteps;
  if (columnSteps.IsEmpty()) {
    return;
  }
  if (filter.m_flagCriterion.m_bApply) {
    Intersect(columnSteps, *column.GetCache().GetFlagSelectionChain(filter.m_flagCriterion));
  }
  ApplyDataRequirement(columnSteps, list, filter.m_iDataRequirement);
}

CSegmentChain GetFilteredSegmentChainForKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                             const CFilterCriteria& filter, const FilterReceiver& /*receiver*/) {
  return EvaluateOverWorkbook(workbook, keys, filter, GetWorkbookFormGrid(workbook, keys, filter));
}

namespace {

CSegmentChain EvaluateOverWorkbook(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                   const CFilterCriteria& filter, const CTimeContext& grid) {
  const std::vector<TriKey> allKeys = MergeKeys(keys, filter.GetReferencedColumnKeys());
  const std::vector<CDataColumn*> columns = workbook.GetResampledDataColumns(allKeys, grid);
  if (columns.size() != allKeys.size() || !IsUsableGrid(grid)) {
    return CSegmentChain();
  }
  const CFilterCriterionTime& time = filter.GetTimeCriterion();
  const CDateRange range =
      time.NarrowDateRange(&workbook, CWorkbookQuery(&workbook).GetOverallDateRange(workbook.GetDatasetIDs(true)));
  const CSmartSegment window(grid, range);
  CSegmentChain chain(window);
  if (const CSegmentChain* own = filter.GetSegmentChain()) {
    Intersect(chain, *own);
  }
  if (chain.IsEmpty()) {
    return chain;
  }
  Intersect(chain, columns.empty() ? GetSegmentChainForTimeCriterion(window, time, range)
                                   : GetTimeCriterionChainForColumns(columns, time, range));
  if (!columns.empty() && !chain.IsEmpty()) {
    // The flags of the columns the conditions read count as those of the
    // analysed ones: a flagged reading selects no step. Without analysed
    // columns the steps are those any column could hold: no flag decides.
    if (filter.m_flagCriterion.m_bApply && !keys.empty()) {
      Intersect(chain, GetFlagCriterionChain(columns, filter, grid));
    }
    ApplyDataRequirement(chain, columns, filter.m_iDataRequirement);
  }
  if (!HasValueConditions(filter) || chain.IsEmpty()) {
    return chain;
  }
  return ApplyConditions(chain, GetConditionColumnsFromWorkbook(workbook, filter, grid), filter);
}

}  // namespace

CSegmentChain GetTimeCriterionChainForColumns(const std::vector<CDataColumn*>& columns,
                                              const CFilterCriterionTime& criterion, const CDateRange& range) {
  CSegmentChain result;
  bool started = false;
  std::vector<std::string> datasetsSeen;
  for (const CDataColumn* column : columns) {
    const CDataFrame* frame = column != nullptr ? column->GetDataFrame() : nullptr;
    if (frame == nullptr) {
      continue;
    }
    if (frame->GetDataset() != nullptr) {
      const std::string& id = frame->GetDataset()->m_sDatasetID;
      if (std::find(datasetsSeen.begin(), datasetsSeen.end(), id) != datasetsSeen.end()) {
        continue;
      }
      datasetsSeen.push_back(id);
    }
    CSegmentChain chain = GetSegmentChainForTimeCriterion(*frame, criterion, range);
    if (!started) {
      result = std::move(chain);
      started = true;
    } else {
      Intersect(result, chain);
    }
  }
  return result;
}

CSegmentChain GetFlagCriterionChain(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter,
                                    const ITimeContext& grid) {
  if (!filter.m_flagCriterion.m_bApply || columns.empty()) {
    return CSegmentChain();
  }
  std::vector<CDataColumn*> all = columns;
  const CDataFrame* frame = columns.front()->GetDataFrame();
  const CWorkbook* workbook = frame != nullptr ? GetWorkbookOf(*frame) : nullptr;
  // The columns that must hold values and those the value and sector
  // conditions read take part: a flagged reading selects no step.
  const std::vector<TriKey> keys = filter.GetReferencedColumnKeys();
  std::vector<CDataColumn*> referenced;
  if (workbook != nullptr) {
    referenced = workbook->GetResampledDataColumns(keys, grid);
  } else if (frame != nullptr) {
    for (const TriKey& key : keys) {
      if (CDataColumn* column = frame->FindColumnByTriKey(key)) {
        referenced.push_back(column);
      }
    }
  }
  for (CDataColumn* column : referenced) {
    if (std::find(all.begin(), all.end(), column) == all.end()) {
      all.push_back(column);
    }
  }
  return CombineFlagChains(all, filter.m_flagCriterion);
}

}  // namespace aeolyx_engine_lib
