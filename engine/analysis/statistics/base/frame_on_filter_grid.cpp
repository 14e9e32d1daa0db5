/*
 * Picks the grid a filter's steps lie on and returns a frame on it, resampling through the dataset
 * only when the grids differ.
 */
#include "engine/analysis/statistics/base/frame_on_filter_grid.h"

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

const CDataFrame* GetFrameOnFilterGrid(const CDataFrame& frame, const CFilterCriteria& filter,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const ITimeContext* grid = &filter.GetTimeContext();
  // The filter's time context goes first; its chain, which may be null, is asked only when that
  // context has no usable grid.
  if (!IsUsableGrid(*grid)) {
    grid = filter.GetSegmentChain();
  }
  if (grid == nullptr || !IsUsableGrid(*grid) || date_time_functions::AreTimeContextsCompatible(frame, *grid)) {
    return &frame;
  }
  CDataset* dataset = frame.GetDataset();
  return dataset != nullptr ? dataset->GetResampledDataFrame(*grid, receiver) : nullptr;
}

}  // namespace aeolyx_engine_lib
