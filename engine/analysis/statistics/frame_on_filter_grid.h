#pragma once
// Units that read a frame's columns at the steps a filter selects need the
// frame on the grid those steps lie on. A filter on another grid is read on
// the dataset's frame resampled onto it, once that frame has been made.

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

// The frame itself when the filter has no grid of its own (neither a time
// context nor a chain) or its grid is the frame's; else the frame of the
// frame's dataset resampled onto the filter's grid; null when there is none.
const CDataFrame* GetFrameOnFilterGrid(const CDataFrame& frame, const CFilterCriteria& filter);

}  // namespace aeolyx_engine_lib
