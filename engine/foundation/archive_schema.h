#pragma once
// Every saved class writes an unsigned 16-bit schema version first and
// refuses data written by a newer program.

#include <cstdint>
#include <string>

#include "engine/foundation/archive_fwd.h"

namespace utilities {

// Throws callbacks::general_exception "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"
// (code 3) when the stored version is greater than the supported one.
void ThrowIfArchiveSchemaTooRecent(std::uint16_t storedSchema, std::uint16_t supportedSchema,
                                   const std::string& className);
// Reads a class's schema from a binary archive and checks it as above.
std::uint16_t LoadArchiveSchema(cereal::BinaryInputArchive& ar, std::uint16_t supportedSchema,
                                const std::string& className);

}  // namespace utilities
