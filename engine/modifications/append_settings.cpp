/*
 * Compares, copies and stores the settings of an append. The binary record holds the column links
 * and the conflict settings; both load paths differ just in how they treat the leading schema
 * number and then share one reader.
 */
#include "engine/modifications/append_settings.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"

#include "engine/foundation/archive_schema.h"

namespace aeolyx_engine_lib {

bool DoDataColumnLinksDiffer(const std::vector<SDataColumnLink>& a, const std::vector<SDataColumnLink>& b) {
  return !(a == b);
}

bool SAeolyxAppendSettings::operator==(const SAeolyxAppendSettings& other) const {
  return m_conflictResolutionSettings == other.m_conflictResolutionSettings && m_bFlag == other.m_bFlag &&
         !DoDataColumnLinksDiffer(m_aDataColumnLinks, other.m_aDataColumnLinks) &&
         !DoDataColumnLinksDiffer(m_aLinksInUse, other.m_aLinksInUse);
}

// The result tells the caller whether the target was changed. The fields copied are exactly those
// that operator== compares, so the two are equal afterwards; a field added to one list belongs in
// the other.
bool SAeolyxAppendSettings::CopyToIfDifferent(SAeolyxAppendSettings& target) const {
  if (*this == target) {
    return false;
  }
  target.m_conflictResolutionSettings = m_conflictResolutionSettings;
  target.m_bFlag = m_bFlag;
  target.m_aDataColumnLinks = m_aDataColumnLinks;
  target.m_aLinksInUse = m_aLinksInUse;
  return true;
}

void SAeolyxAppendSettings::save(cereal::BinaryOutputArchive& ar) const {
  // The count is widened to 64 bits so that the record does not depend on the platform's size_t.
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_aDataColumnLinks.size()));
  for (const SDataColumnLink& link : m_aDataColumnLinks) {
    ar(link.m_idAppendedColumn, link.m_idMasterColumn);
  }
  m_conflictResolutionSettings.save(ar);
}

void SAeolyxAppendSettings::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SAeolyxAppendSettings");
  LoadLinksAndConflictResolution(ar);
}

void SAeolyxAppendSettings::LoadFromOlderFrameRecord(cereal::BinaryInputArchive& ar) {
  // The number is read to move past it and any value is accepted, unlike in load.
  std::uint16_t ignored = 0;
  ar(ignored);
  LoadLinksAndConflictResolution(ar);
}

void SAeolyxAppendSettings::LoadLinksAndConflictResolution(cereal::BinaryInputArchive& ar) {
  std::uint64_t count = 0;
  ar(count);
  // Links and conflict settings are read into locals and assigned at the end, so an exception
  // midway leaves this object as it was.
  std::vector<SDataColumnLink> links;
  for (std::uint64_t i = 0; i < count; ++i) {
    SDataColumnLink& link = links.emplace_back();
    utilities::LoadArchiveText(ar, link.m_idAppendedColumn);
    utilities::LoadArchiveText(ar, link.m_idMasterColumn);
  }
  SAppendConflictResolutionSettings conflictResolution;
  conflictResolution.load(ar);
  m_aDataColumnLinks.swap(links);
  m_conflictResolutionSettings = conflictResolution;
}

}  // namespace aeolyx_engine_lib
