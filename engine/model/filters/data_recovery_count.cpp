#include "engine/model/filters/data_recovery_count.h"

#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

std::uint64_t CountSteps(const CSegmentChain& chain) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(chain.GetNumberOfTimeSteps(), 0));
}

// The steps of the chain also in the other; none when the grids do not
// match (a plain And would keep the chain as it was).
void Intersect(CSegmentChain& chain, const CSegmentChain& other) {
  if (date_time_functions::AreTimeContextsCompatible(chain, other)) {
    chain.And(other);
  } else {
    chain.Clear();
  }
}

}  // namespace

void CountDataRecovery(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                       const std::set<std::string>& flagIDs, const CFilterCriteria& filter,
                       std::uint64_t& possibleCount, std::uint64_t& validCount,
                       std::vector<std::uint64_t>& validCountsByColumn, const FilterReceiver& receiver) {
  possibleCount = columnIDs.size() * CountSteps(GetPossibleStepsChain(frame, filter, receiver));
  validCount = 0;
  validCountsByColumn.assign(columnIDs.size(), 0);
  CFilterCriteria together(filter);
  together.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  const CSegmentChain common = GetFilteredSegmentChain(frame, columnIDs, together, receiver);
  if (common.IsEmpty()) {
    return;
  }
  // The flag set alone decides for each column, read on the steps' grid;
  // the steps already lie in the frame's period, so its chain of passing flags is intersected
  // directly, and so is its chain of steps with a value.
  const CFilterCriterionFlag flags(flagIDs);
  for (std::size_t c = 0; c < columnIDs.size(); ++c) {
    const CDataColumn* own = frame.FindColumnByID(columnIDs[c]);
    const CDataColumn* column = own != nullptr ? FindColumnOnGrid(*own, common, receiver) : nullptr;
    if (column == nullptr) {
      continue;
    }
    CSegmentChain steps(common);
    Intersect(steps, *column->GetCache().GetFlagSelectionChain(flags));
    Intersect(steps, *column->GetCache().GetSegmentChain(CDataColumnCache::VALID));
    validCountsByColumn[c] = CountSteps(steps);
    validCount += validCountsByColumn[c];
  }
}

void CDataFrame::CountValidValues(const std::vector<std::string>& columnIDs, const CFilterCriteria& filter,
                                  std::uint64_t& possibleCount, std::uint64_t& totalCount,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  std::vector<std::uint64_t> byColumn;
  CountDataRecovery(*this, columnIDs, GetFlagManager().GetFlagIDsIncludedInCalculations(true, true), filter,
                    possibleCount, totalCount, byColumn, receiver);
}

}  // namespace aeolyx_engine_lib
