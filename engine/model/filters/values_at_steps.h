#pragma once
// Reading a column's values at steps that may lie on another grid than its
// own, the one home of a column's or a frame's twin on a grid. A filter
// with a grid of its own (the grid the datasets of a comparison pair on), a
// chain of another dataset's steps or concurrency across datasets gives the
// steps of that grid; the column's own values hold none of them, so they
// are read from the column resampled onto it.

#include <memory>
#include <vector>

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
class CWorkbook;
class ITimeContext;
class TriKey;

// The grid a filter's steps lie on: its own time context, else its
// chain's; null when it has neither.
const ITimeContext* GetFilterGrid(const CFilterCriteria& filter);
// The frame itself when the grid is unset or the frame lies on it;
// otherwise its dataset's frame on the grid (resampled on the first
// request, with progress through the receiver); null when that frame
// cannot be made.
const CDataFrame* FindFrameOnGrid(const CDataFrame& frame, const ITimeContext& grid,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same on the grid the filter's steps lie on (GetFilterGrid): the frame
// itself for a filter of no grid.
const CDataFrame* GetFrameOnFilterGrid(const CDataFrame& frame, const CFilterCriteria& filter,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The column itself when the grid is unset or its frame lies on it;
// otherwise the column of the same ID in its dataset's frame on the grid
// (FindFrameOnGrid); null when that frame cannot be made.
const CDataColumn* FindColumnOnGrid(const CDataColumn& column, const ITimeContext& grid,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same on the grid the filter's steps lie on; null for a column
// without a frame.
const CDataColumn* FindColumnOnFilterGrid(const CDataColumn& column, const CFilterCriteria& filter,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The filter on the column's own grid, so that a figure of the column
// counts its dataset's steps the filter lets through, never the steps of
// another dataset's grid: a filter whose conditions are read on another
// grid owns their steps there taken onto the column's grid (a finer step
// passes where the coarse one over its centre passes, a coarser one where
// the passing steps cover the least coverage of a step). A filter of
// concurrency across datasets whose grid is the pairs' (one that owns a
// chain, or has no condition of its own) stays on its grid; the filter
// itself for a column without a frame.
CFilterCriteria GetFilterOnGridOf(const CFilterCriteria& filter, const CDataColumn& column);
// The same for a count of the frame's steps, concurrency across datasets
// too: that is the units' to apply at the frame's steps
// (GetConcurrentFilterOnGridOf), and a count of its steps is of its grid.
CFilterCriteria GetFilterOnGridOf(const CFilterCriteria& filter, const CDataFrame& frame);
// The same onto any grid (the one a comparison pairs its datasets on): the
// conditions read on the filter's grid over the workbook, their steps
// taken onto the target grid.
CFilterCriteria GetFilterOnGrid(const CWorkbook* workbook, const CFilterCriteria& filter, const ITimeContext& target);
// The keyed column a figure under the filter reads: the column itself, its
// figures counted on its own grid (GetFilterOnGridOf), but under
// concurrency across datasets of the pairs' grid (as above) the column on
// the filter's grid; null when the key names no column or that one cannot
// be made.
const CDataColumn* FindColumnOfFigure(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same for a figure of the column alone: concurrency taken on the
// column's grid, an owned chain of another resampled onto it (kept where it
// cannot be).
CFilterCriteria GetFilterResampledOntoGridOf(const CFilterCriteria& filter, const CDataColumn& column);
// The filter of a figure of the frame's dataset under concurrency across
// datasets: taken onto the frame's own grid as above and narrowed to the
// steps there at which every keyed column, read on that grid, passes it
// (GetFilteredSegmentChainForKeysOnFrame), so that each dataset counts its
// own steps of those the datasets share, never the steps of another
// dataset's grid.
CFilterCriteria GetConcurrentFilterOnGridOf(const CWorkbook& workbook, const CDataFrame& frame,
                                            const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The column's values at the chain's steps, in chain order (the missing ones
// only when `keepMissing`), read from the column on the chain's grid; none
// when that column cannot be made.
std::vector<float> GetValuesAtSteps(const CDataColumn& column, const CSegmentChain& steps, bool keepMissing,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The column's valid values at the steps the filter passes for it
// (GetFilteredSegmentChainForColumn), read where those steps lie.
std::vector<float> GetFilteredValuesOfColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

}  // namespace aeolyx_engine_lib
