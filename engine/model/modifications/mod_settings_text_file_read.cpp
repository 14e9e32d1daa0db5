/*
 * Stores a text import's settings as the value 10, the common part and the import settings; load
 * must take them in the order save writes them, because a binary archive carries no names to match
 * fields by.
 */
#include "engine/model/modifications/mod_settings_text_file_read.h"

#include <cereal/archives/binary.hpp>

#include <cstdint>

#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {

CModSettingsTextFileRead::CModSettingsTextFileRead(const CTextFileReadSettings& settings)
    : IModSettings(MOD_KIND_TEXT_FILE_READ), m_textFileReadSettings(settings) {}

void CModSettingsTextFileRead::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{10});
  SaveCommon(ar);
  m_textFileReadSettings.save(ar);
}

void CModSettingsTextFileRead::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  ar(version);
  serialize(ar);
  m_textFileReadSettings.load(ar);
}

std::unique_ptr<IModSettings> CModSettingsTextFileRead::Clone() const {
  return std::make_unique<CModSettingsTextFileRead>(*this);
}

}  // namespace aeolyx_engine_lib
