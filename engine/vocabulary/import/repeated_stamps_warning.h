#pragma once
// The import's words for stamps a file gives more than once: how many,
// the first of them and what the repeated-stamp setting made of them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/import/import_enums.h"

namespace aeolyx_engine_lib {

// What a reader made of stamps the file gives more than once: how many such
// stamps, the first of them as the file wrote it (its ticks), the rows or
// records merged away and what decided the value kept. Stamps that a
// missing step beside them lets fall onto a regular series are re-spaced
// instead: no row is merged, and the rows that took another stamp are
// counted.
struct SRepeatedStamps {
  std::size_t m_nStamps = 0;
  std::int64_t m_iFirstTicks = 0;
  std::size_t m_nRowsMerged = 0;
  ERepeatedTimestamps m_eDone = ERepeatedTimestamps::UNSPECIFIED;
  bool m_bRespaced = false;
  std::size_t m_nRowsMoved = 0;
};

// `mergedNoun` names what was merged into the stamps: the rows of a text
// file, the records of a binary one or a database.
callbacks::general_exception MakeRepeatedStampsWarning(const SRepeatedStamps& repeated,
                                                       std::string_view mergedNoun = "row");

}  // namespace aeolyx_engine_lib
