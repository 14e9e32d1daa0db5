#pragma once
// What a filter's flag part selects as a whole.

#include "engine/model/filters/filter_criterion_flag.h"

namespace aeolyx_engine_lib {

// Applied with no flag and not "<Unflagged data>" taken in: it selects no
// step of any column, so that no step could have held data.
inline bool TakesInNoStep(const CFilterCriterionFlag& criterion) {
  return criterion.m_bApply && criterion.m_setSelectedFlagIDs.empty();
}

}  // namespace aeolyx_engine_lib
