#pragma once
// Units that read a frame's columns at the steps a filter selects need the
// frame on the grid those steps lie on. A filter on another grid is read on
// the dataset's frame resampled onto it, made on the first request.

#include <memory>

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

// The frame itself when the filter has no grid of its own (neither a time
// context nor a chain) or its grid is the frame's; else the frame of the
// frame's dataset resampled onto the filter's grid (made on the first
// request, with progress through the receiver); null when it cannot be.
const CDataFrame* GetFrameOnFilterGrid(const CDataFrame& frame, const CFilterCriteria& filter,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

}  // namespace aeolyx_engine_lib
