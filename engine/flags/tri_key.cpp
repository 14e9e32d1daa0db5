/*
 * Writes and reads a TriKey as a schema number followed by its three texts; load must take them in
 * the order in which save writes them.
 */
#include "engine/flags/tri_key.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"
#include <cstdint>

#include "engine/foundation/archive_schema.h"

namespace aeolyx_engine_lib {

void TriKey::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_sDatasetID, m_sRevisionID, m_sColumnID);
}

void TriKey::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "trikey");
  ar(m_sDatasetID, m_sRevisionID, m_sColumnID);
}

}  // namespace aeolyx_engine_lib
