/*
 * Chooses between a frame and its dataset's resampled counterpart, so that a filter's steps can be
 * used on the frame that is returned.
 */
#include "engine/analysis/statistics/frame_on_filter_grid.h"

#include "engine/model/data_frame.h"
#include "engine/model/dataset.h"
#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/segment_chain.h"
#include "engine/vocabulary/time_context.h"
#include "engine/vocabulary/time_grid.h"

namespace aeolyx_engine_lib {

const CDataFrame* GetFrameOnFilterGrid(const CDataFrame& frame, const CFilterCriteria& filter,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const ITimeContext* grid = &filter.GetTimeContext();
  // The time context takes precedence; the chain, which may be null, is consulted only when the
  // context gives no usable grid.
  if (!IsUsableGrid(*grid)) {
    grid = filter.GetSegmentChain();
  }
  if (grid == nullptr || !IsUsableGrid(*grid) || date_time_functions::AreTimeContextsCompatible(frame, *grid)) {
    return &frame;
  }
  CDataset* dataset = frame.GetDataset();
  // Callers must handle null, which a frame without a dataset also gives.
  return dataset != nullptr ? dataset->GetResampledDataFrame(*grid, receiver) : nullptr;
}

}  // namespace aeolyx_engine_lib
