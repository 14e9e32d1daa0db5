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

// Values that records store in another width than they are held: an
// enumeration as a 32-bit integer, a switch as one byte (any non-zero byte
// reads as true).
void LoadBool(cereal::BinaryInputArchive& ar, bool& value);
std::int32_t LoadInt32(cereal::BinaryInputArchive& ar);
template <typename TEnum>
void LoadEnum(cereal::BinaryInputArchive& ar, TEnum& value) {
  value = static_cast<TEnum>(LoadInt32(ar));
}

}  // namespace utilities
