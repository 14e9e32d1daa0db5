#pragma once
// The result of dividing a chain into folds of random blocks
// (CSegmentChain::SplitIntoFolds).

#include <cstdint>
#include <memory>
#include <vector>

namespace aeolyx_engine_lib {

class CSegmentChain;

struct SFoldSplit {
  // One chain per fold, each on the source chain's grid.
  std::vector<std::shared_ptr<CSegmentChain>> m_apFolds;
  // Steps of the largest fold minus steps of the smallest; -1 until an
  // attempt has set it.
  std::int64_t m_nImbalance = -1;
};

}  // namespace aeolyx_engine_lib
