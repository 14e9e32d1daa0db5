#pragma once
// Optional keys of the JSON archive reader, which otherwise throws for a
// named value that is not there.

#include "engine/foundation/archive_fwd.h"

namespace utilities {

// Looks for a member of exactly that name (same length, same bytes) in the
// JSON object being read. Found: it becomes the next value to be read and
// the result is true. Absent: false, and the reading position stays.
bool TrySearch(cereal::JSONInputArchive& ar, const char* name);

}  // namespace utilities
