/*
 * Fills, stores, copies and compares the settings of the two append revisions, one with a list of
 * files and one that points at a frame in memory. A save writes a schema number, the common part
 * and then the fields of the class, and load must take them back in just that order. Some fields
 * are left out of the record, so a loaded object can differ from the one that was saved.
 */
#include "engine/editing/modifications/append/mod_settings_append.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// The schema numbers that save writes. Load refuses a record with a higher one, so a change of
// layout needs a higher number here and a branch in load for the old layout.
constexpr std::uint16_t kAppendSchema = 0;
constexpr std::uint16_t kAppendExistingDataframeSchema = 1;
// The least a file entry takes: its version and path length, then the
// append settings (version, link count and the conflict-resolution record
// of five blocks: 2 + 7 + 5 + 7 + 11 + 7 bytes).
constexpr std::uint64_t kLeastFileEntryBytes = 2 + 8 + 2 + 8 + 39;

}  // namespace

CModSettingsAppend::CModSettingsAppend() : IModSettings(MOD_KIND_APPEND) {}

CModSettingsAppend::CModSettingsAppend(const std::vector<std::string>& filePaths,
                                       const CTextFileReadSettings& textImportSettings,
                                       const SAeolyxAppendSettings& appendSettings)
    : IModSettings(MOD_KIND_APPEND), m_textImportSettings(textImportSettings) {
  m_aFiles.reserve(filePaths.size());
  for (const std::string& path : filePaths) {
    SFileNameWithAppendSettings& entry = m_aFiles.emplace_back();
    entry.m_sFilePath = path;
    // Copied field by field, as a copy of the whole would bring the links in use and the settings
    // file path along. The flag set below is the entry's own; the object's m_bFlag stays false
    // whatever `appendSettings` holds.
    entry.m_appendSettings.m_conflictResolutionSettings = appendSettings.m_conflictResolutionSettings;
    entry.m_appendSettings.m_bFlag = appendSettings.m_bFlag;
    entry.m_appendSettings.m_aDataColumnLinks = appendSettings.m_aDataColumnLinks;
  }
}

void CModSettingsAppend::save(cereal::BinaryOutputArchive& ar) const {
  ar(kAppendSchema);
  SaveCommon(ar);
  ar(static_cast<std::uint64_t>(m_aFiles.size()));
  for (const SFileNameWithAppendSettings& file : m_aFiles) {
    file.save(ar);
  }
  ar(static_cast<std::uint8_t>(m_bFlag));
}

void CModSettingsAppend::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kAppendSchema, "CModSettingsAppend");
  serialize(ar);
  // The count is weighed against the bytes left, at 59 bytes an entry, before the list is sized by
  // it: 1000 files need at least 59000 bytes.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kLeastFileEntryBytes);
  std::vector<SFileNameWithAppendSettings> files(static_cast<std::size_t>(count));
  for (SFileNameWithAppendSettings& file : files) {
    file.load(ar);
  }
  bool flag = false;
  utilities::LoadBool(ar, flag);
  // The object takes the list and the flag only once both are read in full, so a throw above
  // leaves the old ones in place. The common part has been set by then.
  m_aFiles.swap(files);
  m_bFlag = flag;
}

std::unique_ptr<IModSettings> CModSettingsAppend::Clone() const { return std::make_unique<CModSettingsAppend>(*this); }

bool CModSettingsAppend::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsAppend&>(other);
  // With both ends given, std::equal finds lists of different lengths unequal, and the order of
  // the files counts.
  return m_bFlag == settings.m_bFlag &&
         std::equal(m_aFiles.begin(), m_aFiles.end(), settings.m_aFiles.begin(), settings.m_aFiles.end(),
                    [](const SFileNameWithAppendSettings& a, const SFileNameWithAppendSettings& b) {
                      return a.m_sFilePath == b.m_sFilePath && a.m_appendSettings == b.m_appendSettings;
                    });
}

std::vector<std::string> CModSettingsAppend::GetFileNames() const {
  std::vector<std::string> names;
  names.reserve(m_aFiles.size());
  for (const SFileNameWithAppendSettings& file : m_aFiles) {
    names.push_back(file.m_sFilePath);
  }
  return names;
}

CModSettingsAppendExistingDataframe::CModSettingsAppendExistingDataframe()
    : IModSettings(MOD_KIND_APPEND_EXISTING_DATAFRAME) {}

void CModSettingsAppendExistingDataframe::save(cereal::BinaryOutputArchive& ar) const {
  ar(kAppendExistingDataframeSchema);
  SaveCommon(ar);
  m_appendSettings.save(ar);
}

void CModSettingsAppendExistingDataframe::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, kAppendExistingDataframeSchema, "CModSettingsAppendExistingDataframe");
  // Schema 0 goes straight on to the append settings; reading a common part there would eat their
  // first bytes. The dataset and the other common fields then keep the values they had.
  if (schema != 0) {
    serialize(ar);
  }
  m_appendSettings.load(ar);
}

// The copy points at the same source frame, so it is bound to that frame's lifetime as the
// original is.
std::unique_ptr<IModSettings> CModSettingsAppendExistingDataframe::Clone() const {
  return std::make_unique<CModSettingsAppendExistingDataframe>(*this);
}

bool CModSettingsAppendExistingDataframe::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsAppendExistingDataframe&>(other);
  // The source frame is compared by address: two frames with equal contents count as different.
  return m_nLinkOption == settings.m_nLinkOption && m_pSourceDataFrame == settings.m_pSourceDataFrame &&
         m_sSourceName == settings.m_sSourceName && m_appendSettings == settings.m_appendSettings;
}

}  // namespace aeolyx_engine_lib
