#pragma once
// The settings with which data is appended to a dataset: how conflicts are
// resolved and which appended column goes to which master column. A data
// frame keeps the settings of its last append as defaults.

#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"

namespace aeolyx_engine_lib {

// The link of one appended column to a master column; an empty master
// column ID ignores the appended column.
struct SDataColumnLink final : public cereal::IAeolyxTextArchiveClass {
  SDataColumnLink() = default;
  SDataColumnLink(const SDataColumnLink&) = default;
  SDataColumnLink& operator=(const SDataColumnLink&) = default;
  SDataColumnLink(std::string appendedColumnID, std::string masterColumnID)
      : m_idAppendedColumn(std::move(appendedColumnID)), m_idMasterColumn(std::move(masterColumnID)) {}

  // The four texts; the flag does not count.
  friend bool operator==(const SDataColumnLink& a, const SDataColumnLink& b) {
    return a.m_idAppendedColumn == b.m_idAppendedColumn && a.m_idMasterColumn == b.m_idMasterColumn &&
           a.m_sMasterColumnText == b.m_sMasterColumnText && a.m_sAppendedColumnText == b.m_sAppendedColumnText;
  }

  // "link".
  const char* GetElementName() const override;
  // XML and JSON: "appended_data_column", then "master_data_column".
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::string m_idAppendedColumn;     // "appended_data_column"
  std::string m_idMasterColumn;       // "master_data_column"
  std::string m_sMasterColumnText;    // filled during an append; not stored
  std::string m_sAppendedColumnText;  // filled during an append; not stored
  bool m_bFlag = false;               // not stored, not compared
};

// Different lengths, or two links at one position that differ.
bool DoDataColumnLinksDiffer(const std::vector<SDataColumnLink>& a, const std::vector<SDataColumnLink>& b);

struct SAeolyxAppendSettings final : public cereal::IAeolyxTextArchiveClass {
  SAeolyxAppendSettings() = default;
  SAeolyxAppendSettings(const SAeolyxAppendSettings&) = default;
  SAeolyxAppendSettings& operator=(const SAeolyxAppendSettings&) = default;

  // The conflict-resolution settings, the flag and both link lists are
  // equal: false and the target untouched; otherwise they are copied and
  // the answer is true. The settings file path is never copied.
  bool CopyToIfDifferent(SAeolyxAppendSettings& target) const;
  // The conflict-resolution settings, the flag and both link lists.
  bool operator==(const SAeolyxAppendSettings& other) const;

  // u16 schema 0 ("SAeolyxAppendSettings"), the data-column links (u64
  // count, each appended and master column ID), then the conflict-resolution
  // settings. The flag, the links in use and the file path are not stored.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The record older data frames hold after their valid flag: an unchecked
  // u16, then the links and the conflict-resolution settings as above.
  void LoadFromOlderFrameRecord(cereal::BinaryInputArchive& ar);

  // "append_settings".
  const char* GetElementName() const override;
  // XML and JSON (settings files and ".aas" files): "conflict_resolution_settings",
  // then "data_column_links", a list of "link" (in XML with size="dynamic").
  // Reading replaces both.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  SAppendConflictResolutionSettings m_conflictResolutionSettings;
  bool m_bFlag = false;  // compared and copied with the settings; not stored
  std::vector<SDataColumnLink> m_aDataColumnLinks;
  // The links the merge follows, made during a run; not stored.
  std::vector<SDataColumnLink> m_aLinksInUse;
  // The append-settings file the settings came from; not stored.
  std::string m_sSettingsFilePath;

 private:
  void LoadLinksAndConflictResolution(cereal::BinaryInputArchive& ar);
};

// One file of an append and the settings it is appended with.
struct SFileNameWithAppendSettings {
  // u16 schema 0 ("SFileNameWithAppendSettings"), the path, the settings.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::string m_sFilePath;
  SAeolyxAppendSettings m_appendSettings;
};

}  // namespace aeolyx_engine_lib
