#include "engine/model/append/append_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kAppendedColumn = "appended_data_column";
constexpr const char* kMasterColumn = "master_data_column";
constexpr const char* kConflictResolution = "conflict_resolution_settings";
constexpr const char* kLinks = "data_column_links";

template <typename TArchive>
void SaveLink(TArchive& ar, const SDataColumnLink& link) {
  ar(cereal::make_nvp(kAppendedColumn, link.m_idAppendedColumn), cereal::make_nvp(kMasterColumn, link.m_idMasterColumn));
}

template <typename TArchive>
void LoadLink(TArchive& ar, SDataColumnLink& link) {
  ar(cereal::make_nvp(kAppendedColumn, link.m_idAppendedColumn), cereal::make_nvp(kMasterColumn, link.m_idMasterColumn));
}

template <typename TArchive>
void SaveConflictResolution(TArchive& ar, const SAppendConflictResolutionSettings& settings) {
  ar.setNextName(kConflictResolution);
  ar.startNode();
  settings.save(ar);
  ar.finishNode();
}

template <typename TArchive>
void LoadConflictResolution(TArchive& ar, SAppendConflictResolutionSettings& settings) {
  ar.setNextName(kConflictResolution);
  ar.startNode();
  settings.load(ar);
  ar.finishNode();
}

}  // namespace

const char* SDataColumnLink::GetElementName() const { return "link"; }
void SDataColumnLink::save(cereal::XMLOutputArchive& ar) const { SaveLink(ar, *this); }
void SDataColumnLink::load(cereal::XMLInputArchive& ar) { LoadLink(ar, *this); }
void SDataColumnLink::save(cereal::JSONOutputArchive& ar) const { SaveLink(ar, *this); }
void SDataColumnLink::load(cereal::JSONInputArchive& ar) { LoadLink(ar, *this); }

const char* SAeolyxAppendSettings::GetElementName() const { return "append_settings"; }

// Each link is an element "link"; the list carries size="dynamic" as every
// list of variable length does.
void SAeolyxAppendSettings::save(cereal::XMLOutputArchive& ar) const {
  SaveConflictResolution(ar, m_conflictResolutionSettings);
  utilities::SaveXmlList(ar, kLinks, m_aDataColumnLinks);
}

void SAeolyxAppendSettings::load(cereal::XMLInputArchive& ar) {
  SAppendConflictResolutionSettings conflictResolution;
  LoadConflictResolution(ar, conflictResolution);
  std::vector<SDataColumnLink> links;
  utilities::LoadXmlList(ar, kLinks, links);
  m_conflictResolutionSettings = conflictResolution;
  m_aDataColumnLinks.swap(links);
}

void SAeolyxAppendSettings::save(cereal::JSONOutputArchive& ar) const {
  SaveConflictResolution(ar, m_conflictResolutionSettings);
  ar(cereal::make_nvp(kLinks, m_aDataColumnLinks));
}

void SAeolyxAppendSettings::load(cereal::JSONInputArchive& ar) {
  SAppendConflictResolutionSettings conflictResolution;
  LoadConflictResolution(ar, conflictResolution);
  std::vector<SDataColumnLink> links;
  ar(cereal::make_nvp(kLinks, links));
  m_conflictResolutionSettings = conflictResolution;
  m_aDataColumnLinks.swap(links);
}

void SFileNameWithAppendSettings::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_sFilePath);
  m_appendSettings.save(ar);
}

void SFileNameWithAppendSettings::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SFileNameWithAppendSettings");
  std::string path;
  utilities::LoadArchiveText(ar, path);
  m_appendSettings.load(ar);
  m_sFilePath.swap(path);
}

bool DoDataColumnLinksDiffer(const std::vector<SDataColumnLink>& a, const std::vector<SDataColumnLink>& b) {
  return !(a == b);
}

bool SAeolyxAppendSettings::operator==(const SAeolyxAppendSettings& other) const {
  return m_conflictResolutionSettings == other.m_conflictResolutionSettings && m_bFlag == other.m_bFlag &&
         !DoDataColumnLinksDiffer(m_aDataColumnLinks, other.m_aDataColumnLinks) &&
         !DoDataColumnLinksDiffer(m_aLinksInUse, other.m_aLinksInUse);
}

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
  std::uint16_t ignored = 0;
  ar(ignored);
  LoadLinksAndConflictResolution(ar);
}

void SAeolyxAppendSettings::LoadLinksAndConflictResolution(cereal::BinaryInputArchive& ar) {
  std::uint64_t count = 0;
  ar(count);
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
