/*
 * Turns a filter into a set of time steps by intersecting chains on the frame's grid. A filter the
 * frame cannot evaluate is turned away first with an empty chain. Otherwise the date range gives
 * the starting chain, which is then narrowed by months, hours and the like, by the filter's own
 * chain, by flags and by the data requirement. Each stage can only remove steps, so an empty chain
 * may be returned early. Flag and value chains come from the columns' caches.
 */
#include "engine/workbook/filtered_segment_chain.h"

#include <algorithm>

#include "engine/modifications/data_frame.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/filter_criteria.h"
#include "engine/timeseries/time_criterion_chain.h"
#include "engine/timeseries/time_grid.h"
#include "engine/workbook/dataset.h"
#include "engine/workbook/workbook.h"
#include "engine/workbook/workbook_spy.h"

namespace aeolyx_engine_lib {
namespace {

const CWorkbook* GetWorkbookOf(const CDataFrame& frame) {
  return frame.m_pDataset != nullptr ? frame.m_pDataset->m_pWorkbook : nullptr;
}

bool HasTimeOfYearSelection(const CFilterCriterionTime& time) {
  // Negative means not selected, so the tests use >= 0: zero is a real choice, such as hour 0.
  return time.HasYearMonthSelection() || time.m_iFirstDayOfYear >= 0 || time.m_iLastDayOfYear >= 0 ||
         time.m_iWeekday >= 0 || time.m_iHour >= 0 || time.m_iTimeOfDayStart >= 0 || time.m_iTimeOfDayEnd >= 0 ||
         time.m_iFirstMonth >= 0 || time.m_iLastMonth >= 0;
}

bool HasOwnGrid(const CFilterCriteria& filter) {
  const CTimeContext& grid = filter.GetTimeContext();
  return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0;
}

// A copy of the column's cached chain of the kind, taken under the cache's
// lock (a chain's look-up cursor must not be shared between threads).
CSegmentChain CopyCachedChain(const CDataColumn& column, std::int32_t kind) {
  const CDataColumnCache& cache = column.m_spy.GetCache();
  // Held until the function ends, and the returned copy is made before that.
  const auto lock = cache.LockSegmentChains();
  return *cache.GetSegmentChain(kind);
}

}  // namespace

bool CanEvaluateFilterOnFrame(const CDataFrame& frame, const CFilterCriteria& filter) {
  // The mere presence of a value or sector condition rejects the filter, without looking at what
  // it asks.
  if (!filter.m_aDataCriteria.empty() || !filter.m_sectorCriteria.m_aSectors.empty()) {
    return false;
  }
  if (HasOwnGrid(filter) && !date_time_functions::AreTimeContextsCompatible(filter.GetTimeContext(), frame)) {
    return false;
  }
  // An equal step is required on top of compatibility: an hourly filter is refused on a ten-minute
  // frame.
  if (HasOwnGrid(filter) && filter.GetTimeContext().GetTimeStep() != frame.GetTimeStep()) {
    return false;
  }
  const CSegmentChain* own = filter.GetSegmentChain();
  if (own != nullptr && own->HasTimeGrid() && !date_time_functions::AreTimeContextsCompatible(*own, frame)) {
    return false;
  }
  // One referenced column that this frame lacks is enough to refuse the filter.
  for (const TriKey& key : filter.GetReferencedColumnKeys()) {
    if (frame.FindColumnByTriKey(key) == nullptr) {
      return false;
    }
  }
  return true;
}

namespace {

// The filter's date range resolved for the frame: narrowed to the period of
// the workbook's active datasets when the frame belongs to a workbook.
CDateRange GetFilterDateRange(const CDataFrame& frame, const CFilterCriteria& filter) {
  const CFilterCriterionTime& time = filter.GetTimeCriterion();
  const CWorkbook* workbook = GetWorkbookOf(frame);
  if (workbook == nullptr) {
    return time.GetEffectiveDateRange(frame);
  }
  std::vector<std::string> ids = workbook->GetDatasetIDs(true);
  const std::string own = frame.GetDatasetID();
  // The frame's own dataset may be inactive and so absent from the list; it is added so that its
  // period still counts.
  if (std::find(ids.begin(), ids.end(), own) == ids.end()) {
    ids.push_back(own);
  }
  return time.NarrowDateRange(workbook, workbook->m_spy.GetOverallDateRange(ids));
}

}  // namespace

CSegmentChain GetFilterPeriodSegmentChain(const CDataFrame& frame, const CFilterCriteria& filter) {
  const CDateRange range = GetFilterDateRange(frame, filter);
  // Without a valid range no step passes; falling through to the whole frame would ignore the
  // filter.
  if (!range.IsValid()) {
    return CSegmentChain(frame);
  }
  // Segment ends are inclusive, so ten steps make the segment 0 to 9.
  const CSegmentChain all(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  CSegmentChain chain = all.GetStepsWithinTimeSpan(range);
  // Months, days, hours and weekdays narrow the period further.
  if (!chain.IsEmpty() && HasTimeOfYearSelection(filter.GetTimeCriterion())) {
    chain.And(GetSegmentChainForTimeCriterion(frame, filter.GetTimeCriterion(), range));
  }
  return chain;
}

CSegmentChain GetFilteredSegmentChain(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                      const CFilterCriteria& filter) {
  if (!CanEvaluateFilterOnFrame(frame, filter)) {
    return CSegmentChain(frame);
  }
  CSegmentChain chain = GetFilterPeriodSegmentChain(frame, filter);
  const CSegmentChain* own = filter.GetSegmentChain();
  // A chain without a grid cannot be matched to the frame's steps and does not narrow the result.
  if (own != nullptr && own->HasTimeGrid()) {
    chain.And(*own);
  }
  const std::vector<CDataColumn*> columns = frame.FindColumnsByIDs(columnIDs);
  // With no known column there is nothing to test flags or values on, so the period and the
  // filter's own chain decide alone.
  if (chain.IsEmpty() || columns.empty()) {
    return chain;
  }
  const CFilterCriterionFlag& flags = filter.m_flagCriterion;
  if (flags.m_bApply) {
    CSegmentChain passing(frame);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const CSegmentChain columnChain = *columns[i]->m_spy.GetCache().GetFlagSelectionChain(flags);
      // The first column replaces the empty start value, since intersecting with an empty chain
      // would stay empty. If one column passes steps 0 to 3 and 6 to 9 and another passes 0 to 9,
      // requiring all columns gives the former and requiring any gives the latter.
      if (i == 0) {
        passing = columnChain;
      } else if (flags.m_bAllColumns) {
        passing.And(columnChain);
      } else {
        passing.Or(columnChain);
      }
    }
    chain.And(passing);
  }
  if (filter.m_iDataRequirement == CFilterCriteria::VALID_VALUES ||
      filter.m_iDataRequirement == CFilterCriteria::MISSING_VALUES) {
    const std::int32_t kind = filter.m_iDataRequirement == CFilterCriteria::VALID_VALUES ? CDataColumnCache::VALID
                                                                                         : CDataColumnCache::MISSING;
    // The requirement must hold in every column, even when the flag criterion needs just one. With
    // MISSING_VALUES, one column missing at step 2 and another at step 7 leave no step.
    for (const CDataColumn* column : columns) {
      chain.And(CopyCachedChain(*column, kind));
    }
  }
  return chain;
}

CSegmentChain GetFilteredSegmentChainForColumn(const CDataColumn& column, const CFilterCriteria& filter) {
  if (column.m_pDataFrame == nullptr) {
    // There is no frame to take a grid from, so this empty chain is a default one, unlike the
    // other empty results.
    return CSegmentChain();
  }
  return GetFilteredSegmentChain(*column.m_pDataFrame, {column.m_idColumn}, filter);
}

}  // namespace aeolyx_engine_lib
