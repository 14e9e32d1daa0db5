#pragma once
// The values of several columns read together at a chain's steps, kept only
// where every column holds one: element i of each list belongs to the same
// time step, so that comparisons never pair values of different steps.

#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CSegmentChain;

// One list per column (replacing `values`), in chain order. False, with
// empty lists, when the chain has no grid (a filter that could not be
// evaluated), or a column is null or lies on a grid the chain's steps are
// not steps of.
bool ReadConcurrentValues(const std::vector<const CDataColumn*>& columns, const CSegmentChain& chain,
                          std::vector<std::vector<float>>& values);

}  // namespace aeolyx_engine_lib
