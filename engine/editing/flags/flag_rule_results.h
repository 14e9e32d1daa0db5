#pragma once
// What flagging one column over a chain of time steps did: the chain that
// was asked for and the steps that carried the flag only afterwards (steps
// without a value are never flagged).

#include <string>

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CFlagRuleResults {
 public:
  std::string m_idColumn;
  CSegmentChain m_requestedChain;
  CSegmentChain m_flaggedChain;
};

}  // namespace aeolyx_engine_lib
