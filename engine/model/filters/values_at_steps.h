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
// The filter onto another grid (the one a comparison pairs its datasets on,
// a dataset's own for its flag counts): the conditions read on the
// filter's grid over the workbook, their steps taken onto the target grid
// (a finer step passes where the coarse step over its centre passes, a
// coarser one where the passing steps cover the least coverage of a step).
CFilterCriteria GetFilterOnGrid(const CWorkbook* workbook, const CFilterCriteria& filter, const ITimeContext& target);
// The keyed column a figure under the filter reads: on the grid the
// filter's steps lie on (GetFilterGrid), its dataset's frame resampled
// there when that is not its own; null when the key names no column or
// that one cannot be made.
const CDataColumn* FindColumnOfFigure(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The filter, where it names no grid, read on the given one (its steps and
// its columns taken there, resampled where their own grid is another).
CFilterCriteria GetFilterReadOnGridOf(const CFilterCriteria& filter, const ITimeContext& grid);
// The filter narrowed to the chain's steps and, where it names no grid,
// read on the chain's grid, so that every column under it is taken there,
// resampled where its own grid is another.
CFilterCriteria GetFilterOnChain(const CFilterCriteria& filter, const CSegmentChain& chain);
// The filter of every figure under concurrency across datasets: one chain
// for all keys, the steps at which every keyed column passes the filter
// (GetFilteredSegmentChainForKeys: on the filter's grid, else the grid of
// the keys' first dataset), every column read on that grid.
CFilterCriteria GetConcurrentFilter(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                    const CFilterCriteria& filter,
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
