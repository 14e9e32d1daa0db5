/*
 * Keeps one delete-data setting per dataset and lets a caller treat the list as one modification
 * that spans several datasets. Column keys are split by dataset on the way in and joined again on
 * the way out. Questions about the whole, such as its kind or date range, are answered by the
 * first element, which also supplies the shared part of a saved file. Loading goes the other way:
 * it rebuilds the list from the column keys and then copies the shared part into each element.
 */
#include "engine/editing/modifications/values/workbook_settings_delete_data.h"

#include <algorithm>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include <optional>
#include <sstream>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kNode = "delete_data_settings";
constexpr const char* kColumns = "columns";

// What a settings file holds: the shared settings and every column key.
struct SReadFile {
  CModSettingsDeleteData m_settings;
  std::vector<TriKey> m_akColumns;
};

// This pair of overloads, like ReadColumns below, hides the difference between the two archive
// types, so that a single template can read both formats.
bool HasMember(cereal::XMLInputArchive& ar, const char* name) { return utilities::HasXmlChild(ar, name); }
bool HasMember(cereal::JSONInputArchive& ar, const char* name) { return utilities::TrySearch(ar, name); }

void ReadColumns(cereal::XMLInputArchive& ar, std::vector<TriKey>& keys) { utilities::LoadXmlList(ar, kColumns, keys); }
void ReadColumns(cereal::JSONInputArchive& ar, std::vector<TriKey>& keys) { ar(cereal::make_nvp(kColumns, keys)); }

// Nothing when the root lacks the node.
template <typename TArchive>
std::optional<SReadFile> ReadFile(TArchive& ar) {
  // Asked first because cereal throws when a named node is not found; here a file without it is a
  // normal case.
  if (!HasMember(ar, kNode)) {
    return std::nullopt;
  }
  SReadFile read;
  ar.setNextName(kNode);
  ar.startNode();
  // Called directly instead of through the archive, so the settings are read from this node
  // itself, side by side with the columns, and not from a nested one.
  read.m_settings.load(ar);
  // The column list is optional; without it the keys stay empty.
  if (HasMember(ar, kColumns)) {
    ReadColumns(ar, read.m_akColumns);
  }
  ar.finishNode();
  return read;
}

// The format is decided by the caller. Each branch builds its archive on the stream and hands it
// to the template above, chosen by its single argument.
std::optional<SReadFile> ReadFile(std::istream& stream, bool json) {
  if (json) {
    utilities::CJSONInputArchive ar(stream, false);
    return ReadFile(ar);
  }
  utilities::CXMLInputArchive ar(stream);
  return ReadFile(ar);
}

// The flag selects which of the two counters is looked at. A dataset that loses 3 steps at its
// start and none at its end is listed for the start only.
std::vector<std::pair<std::string, std::string>> GetShortened(
    const std::vector<CModSettingsDeleteData::CPreviewOfEffect>& previews, bool atStart) {
  std::vector<std::pair<std::string, std::string>> datasets;
  for (const CModSettingsDeleteData::CPreviewOfEffect& preview : previews) {
    if ((atStart ? preview.m_nStepsRemovedAtStart : preview.m_nStepsRemovedAtEnd) != 0) {
      datasets.emplace_back(preview.m_idDataset, preview.m_sNickname);
    }
  }
  return datasets;
}

}  // namespace

std::vector<std::pair<std::string, std::string>>
CWorkbookSettingsDeleteData::CPreviewOfEffects::GetDatasetsShortenedAtStart() const {
  return GetShortened(m_aPreviews, true);
}

std::vector<std::pair<std::string, std::string>>
CWorkbookSettingsDeleteData::CPreviewOfEffects::GetDatasetsShortenedAtEnd() const {
  return GetShortened(m_aPreviews, false);
}

// An empty list has the kind 0.
std::int32_t CWorkbookSettingsDeleteData::GetModificationKind() const {
  return m_aSettings.empty() ? 0 : m_aSettings.front().GetKind();
}

// The pointers lead into m_aSettings itself, so they hold only until the list is rebuilt, as
// SetDatasets, SetColumns and LoadFromFile do.
std::vector<IModSettings*> CWorkbookSettingsDeleteData::GetModSettings() {
  std::vector<IModSettings*> settings;
  for (CModSettingsDeleteData& element : m_aSettings) {
    settings.push_back(&element);
  }
  return settings;
}

void CWorkbookSettingsDeleteData::SetSessionStep(std::int32_t step) {
  for (CModSettingsDeleteData& element : m_aSettings) {
    element.m_iSessionStep = step;
  }
}

// A default range stands for an empty list. Otherwise the first element answers, even if the
// others have different ranges.
CDateRange CWorkbookSettingsDeleteData::GetDateRange() const {
  return m_aSettings.empty() ? CDateRange() : m_aSettings.front().m_dateRange;
}

bool CWorkbookSettingsDeleteData::SetDatasets(const std::vector<std::string>& datasetIDs) {
  // The same ids in the same order keep the elements with all their settings. Any difference, even
  // just in order, starts over with default settings that hold nothing but the dataset id.
  if (GetDatasetIDs() == datasetIDs) {
    return false;
  }
  m_aSettings.clear();
  for (const std::string& id : datasetIDs) {
    m_aSettings.emplace_back().m_idDataset = id;
  }
  return true;
}

void CWorkbookSettingsDeleteData::SetColumns(const CWorkbook* workbook, const std::vector<TriKey>& columnKeys) {
  // Clearing first forces a rebuild. With the old elements still there, SetDatasets could find the
  // ids unchanged and return early, and the columns below would be added to the old ones.
  m_aSettings.clear();
  if (workbook == nullptr) {
    return;
  }
  std::vector<std::string> datasetIDs;
  // The workbook sets the order of the datasets, not the keys: with datasets A and B, keys for B
  // and then A still give A first. Keys of datasets that are not in this list are dropped.
  for (const std::string& id : workbook->GetDatasetIDs(false)) {
    const bool named = std::any_of(columnKeys.begin(), columnKeys.end(),
                                   [&id](const TriKey& key) { return key.m_sDatasetID == id; });
    if (named) {
      datasetIDs.push_back(id);
    }
  }
  SetDatasets(datasetIDs);
  for (CModSettingsDeleteData& element : m_aSettings) {
    for (const TriKey& key : columnKeys) {
      if (key.m_sDatasetID == element.m_idDataset) {
        // Within a dataset the columns keep the order of the keys.
        element.m_asColumnIDs.push_back(key.m_sColumnID);
      }
    }
  }
}

// Ids and mode are reset together, so that no element is left with a flag mode but no flags to go
// with it.
void CWorkbookSettingsDeleteData::ClearFlagSelection() {
  for (CModSettingsDeleteData& element : m_aSettings) {
    element.m_asFlagIDs.clear();
    element.m_eDeleteMode = EDeleteMode::IGNORE_FLAGS;
  }
}

std::vector<std::string> CWorkbookSettingsDeleteData::GetDatasetIDs() const {
  std::vector<std::string> ids;
  for (const CModSettingsDeleteData& element : m_aSettings) {
    ids.push_back(element.m_idDataset);
  }
  return ids;
}

std::vector<TriKey> CWorkbookSettingsDeleteData::GetColumnKeys() const {
  std::vector<TriKey> keys;
  for (const CModSettingsDeleteData& element : m_aSettings) {
    for (const std::string& columnID : element.m_asColumnIDs) {
      // The middle part of the key stays empty. SetColumns looks only at the dataset and the
      // column, so these keys can be fed back to it.
      keys.emplace_back(element.m_idDataset, std::string(), columnID);
    }
  }
  return keys;
}

CWorkbookSettingsDeleteData::CPreviewOfEffects CWorkbookSettingsDeleteData::GetPreviewOfEffects(
    const CWorkbook* workbook) const {
  CPreviewOfEffects previews;
  if (workbook == nullptr) {
    return previews;
  }
  for (const CModSettingsDeleteData& element : m_aSettings) {
    const CDataset* dataset = workbook->GetDataset(element.m_idDataset);
    // Datasets that are not found or have no frame are passed over, so there can be fewer previews
    // than settings.
    if (dataset != nullptr && dataset->m_pDataFrame != nullptr) {
      previews.m_aPreviews.emplace_back(element, *dataset->m_pDataFrame);
    }
  }
  return previews;
}

bool CWorkbookSettingsDeleteData::SaveToFile(const std::string& path) const {
  // With no element there are no shared settings to write, so no file is made.
  if (m_aSettings.empty()) {
    return false;
  }
  // Only the first element's settings go into the file; from the others just the column keys
  // survive, and loading gives them all the first one's values.
  const CModSettingsDeleteData& shared = m_aSettings.front();
  const std::vector<TriKey> keys = GetColumnKeys();
  return SaveTextArchiveFile(
      path, kNode,
      [&](cereal::XMLOutputArchive& ar) {
        shared.save(ar);
        utilities::SaveXmlList(ar, kColumns, keys);
      },
      [&](cereal::JSONOutputArchive& ar) {
        shared.save(ar);
        ar(cereal::make_nvp(kColumns, keys));
      },
      {});
}

// Returns false only when the file's text cannot be read; the list is then left as it was. With a
// null workbook the list ends up empty and the result is still true.
bool CWorkbookSettingsDeleteData::LoadFromFile(const CWorkbook* workbook, const std::string& path) {
  std::stringstream file;
  if (!file_functions::ReadTextFile(path, file)) {
    return false;
  }
  const std::optional<SReadFile> read = ReadFile(file, IsJsonSettingsPath(path));
  // A readable file without the settings node counts as loaded and empties the list.
  if (!read) {
    m_aSettings.clear();
    return true;
  }
  // This has to come before the loops below, because it replaces the elements with new ones that
  // have default settings.
  SetColumns(workbook, read->m_akColumns);
  const CModSettingsDeleteData& shared = read->m_settings;
  for (CModSettingsDeleteData& element : m_aSettings) {
    // An invalid range in the file is not passed on, so the elements keep their default range.
    if (shared.m_dateRange.IsValid()) {
      element.m_dateRange = shared.m_dateRange;
    }
    element.m_eDeleteMechanism = shared.m_eDeleteMechanism;
  }
  // Flag ids are taken over only with one of the two modes that use them. For any other mode in
  // the file, both ids and mode are reset, even if the file lists flags.
  if (shared.m_eDeleteMode == EDeleteMode::DELETE_FLAGGED_SEGMENTS ||
      shared.m_eDeleteMode == EDeleteMode::DELETE_UNFLAGGED_SEGMENTS) {
    for (CModSettingsDeleteData& element : m_aSettings) {
      element.m_asFlagIDs = shared.m_asFlagIDs;
      element.m_eDeleteMode = shared.m_eDeleteMode;
    }
  } else {
    ClearFlagSelection();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
