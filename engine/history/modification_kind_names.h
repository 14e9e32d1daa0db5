#pragma once
// The plain names of modification kinds and of the history's coarser
// modification types: the fallback text of every revision and the entries
// of the history's type filter.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib::modification_texts {

// "Open text file" for 100001, ...; the older versions' names for kinds up
// to 99999; "Unknown modification (type 100021)" for any other number.
std::string GetModificationKindName(std::int32_t kind);
// The history category's name: "File import" for 1, ..., "<unknown>" for 0
// and any number outside 1 to 24.
std::string GetModificationTypeName(std::int32_t type);

}  // namespace aeolyx_engine_lib::modification_texts
