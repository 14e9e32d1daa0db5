/*
 * Finds the grid on which a filter's steps lie and brings columns, frames or the filter itself
 * onto it. The lookups pick the grid first, hand back the object they were given when it already
 * lies there, and otherwise ask its dataset for a resampled frame and find the column in it by ID.
 * The functions that return a filter work on a copy, so the caller's filter stays as it was.
 * Values are read last: the steps are worked out first, and the column is then looked up on the
 * grid of those steps.
 */
#include "engine/model/filters/values_at_steps.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

const ITimeContext* GetFilterGrid(const CFilterCriteria& filter) {
  const ITimeContext& own = filter.GetTimeContext();
  // The result is borrowed, so do not keep it longer than the filter. The chain is handed back
  // without a test of its grid, which is why FindFrameOnGrid and FindColumnOnGrid check again.
  return IsUsableGrid(own) ? &own : filter.GetSegmentChain();
}

const CDataFrame* FindFrameOnGrid(const CDataFrame& frame, const ITimeContext& grid,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (!IsUsableGrid(grid) || date_time_functions::AreTimeContextsCompatible(frame, grid)) {
    return &frame;
  }
  CDataset* dataset = frame.GetDataset();
  // A frame without a dataset has nothing to resample it, so another grid gives null.
  return dataset != nullptr ? dataset->GetResampledDataFrame(grid, receiver) : nullptr;
}

const CDataFrame* GetFrameOnFilterGrid(const CDataFrame& frame, const CFilterCriteria& filter,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const ITimeContext* grid = GetFilterGrid(filter);
  return grid != nullptr ? FindFrameOnGrid(frame, *grid, receiver) : &frame;
}

const CDataColumn* FindColumnOnGrid(const CDataColumn& column, const ITimeContext& grid,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  // A column without a frame is returned as it is for an unset grid, but gives null for a usable
  // one. FindColumnOnFilterGrid differs: it gives null for such a column in both cases.
  if (!IsUsableGrid(grid) || (frame != nullptr && date_time_functions::AreTimeContextsCompatible(*frame, grid))) {
    return &column;
  }
  const CDataFrame* onGrid = frame != nullptr ? FindFrameOnGrid(*frame, grid, receiver) : nullptr;
  return onGrid != nullptr ? onGrid->FindColumnByID(column.GetID()) : nullptr;
}

const CDataColumn* FindColumnOnFilterGrid(const CDataColumn& column, const CFilterCriteria& filter,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  const CDataFrame* onGrid = frame != nullptr ? GetFrameOnFilterGrid(*frame, filter, receiver) : nullptr;
  return onGrid != nullptr ? onGrid->FindColumnByID(column.GetID()) : nullptr;
}

namespace {

// The steps of the filter's grid at which its value and sector conditions
// pass, read there, within its period and its own chain; the analysed
// columns' flags and values play no part. Empty without a grid when a
// column they read is not there.
CSegmentChain GetConditionSteps(const CWorkbook& workbook, const CFilterCriteria& filter) {
  CFilterCriteria conditions(filter);
  conditions.m_flagCriterion.m_bApply = false;
  conditions.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  conditions.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
  return GetFilteredSegmentChainForKeys(workbook, {}, conditions);
}

}  // namespace

CFilterCriteria GetFilterOnGrid(const CWorkbook* workbook, const CFilterCriteria& filter, const ITimeContext& target) {
  CFilterCriteria onItsGrid(filter);
  const ITimeContext& grid = filter.GetTimeContext();
  // A filter of no grid of its own is evaluated on the target's already.
  if (!IsUsableGrid(grid)) {
    return onItsGrid;
  }
  const bool readElsewhere = !filter.m_aDataCriteria.empty() || !filter.m_sectorCriteria.m_aSectors.empty();
  // Without a workbook the conditions cannot be read on the filter's grid; they stay in the copy
  // and apply on the target grid instead.
  if (workbook == nullptr || !readElsewhere || date_time_functions::AreTimeContextsCompatible(grid, target)) {
    onItsGrid.SetTimeContext(target);
    return onItsGrid;
  }
  // The conditions are read on the grid the filter names, and their steps
  // taken onto the target's (a finer step passes where the coarse step over
  // its centre passes, a coarser one where the passing steps cover enough
  // of it); the target counts its own steps among them.
  CSegmentChain steps = GetConditionSteps(*workbook, filter);
  // When the steps have no grid or cannot be converted, a chain on the target with no segments
  // given to it takes their place, so that the filter does not fall back to its unconverted steps.
  if (!steps.HasTimeGrid() || !steps.ConvertToTimeContext(target)) {
    steps = CSegmentChain(target);
  } else if (!(steps.GetReferenceDate() == target.GetReferenceDate())) {
    steps.SetReferenceDate(target.GetReferenceDate());
  }
  // The conditions are already contained in the steps. Left in the filter they would be tested a
  // second time on the target grid, where a resampled value may pass differently. The flag
  // criterion, data requirement and concurrency stay, because GetConditionSteps left them out.
  onItsGrid.ClearDataCriteria();
  onItsGrid.m_sectorCriteria.m_aSectors.clear();
  onItsGrid.ClearSegmentChain();
  onItsGrid.SetTimeContext(target);
  onItsGrid.SetSegmentChain(steps);
  return onItsGrid;
}

const CDataColumn* FindColumnOfFigure(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  const ITimeContext* grid = GetFilterGrid(filter);
  return column != nullptr && grid != nullptr ? FindColumnOnGrid(*column, *grid, receiver) : column;
}

CFilterCriteria GetFilterReadOnGridOf(const CFilterCriteria& filter, const ITimeContext& grid) {
  CFilterCriteria onGrid(filter);
  if (IsUsableGrid(grid) && !IsUsableGrid(filter.GetTimeContext())) {
    onGrid.SetTimeContext(grid);
  }
  return onGrid;
}

CFilterCriteria GetFilterOnChain(const CFilterCriteria& filter, const CSegmentChain& chain) {
  CFilterCriteria onChain(filter);
  onChain.SetSegmentChain(chain);
  // The chain serves both as the steps and as the grid. A filter with a usable grid of its own
  // keeps that grid, even when the chain lies on another.
  return GetFilterReadOnGridOf(onChain, chain);
}

CFilterCriteria GetConcurrentFilter(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                    const CFilterCriteria& filter,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetFilterOnChain(filter, GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver));
}

std::vector<float> GetValuesAtSteps(const CDataColumn& column, const CSegmentChain& steps, bool keepMissing,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // A chain without a usable grid reads the given column directly. An empty result can also mean
  // that no column was found on the grid.
  const CDataColumn* onGrid = FindColumnOnGrid(column, steps, receiver);
  return onGrid != nullptr ? onGrid->GetValues(steps, keepMissing) : std::vector<float>();
}

std::vector<float> GetFilteredValuesOfColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetValuesAtSteps(column, GetFilteredSegmentChainForColumn(column, filter, receiver), false, receiver);
}

}  // namespace aeolyx_engine_lib
