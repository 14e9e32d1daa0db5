#pragma once
// The names of the modification kinds that older versions recorded in a
// dataset's history (their document-history event codes, below 100000).
// Revisions read from older workbooks keep these codes, so the history
// names them from this table.

#include <cstdint>
#include <string>

namespace LegacyFileOpen {

// "File import" for 100, "Configuration change" for the property codes, ...;
// "Unknown legacy mod type (1,234)" for a code the table lacks.
std::string GetLegacyModificationName(std::int32_t kind);

}  // namespace LegacyFileOpen
