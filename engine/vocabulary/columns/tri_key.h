#pragma once
// The key that names one data column of the workbook: its dataset, the
// state of that dataset (empty: the current data frame, otherwise a
// revision ID) and the column's ID. Settings hold keys instead of pointers,
// so that they stay valid while data frames are rebuilt.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"

namespace aeolyx_engine_lib {


class TriKey final : public cereal::IAeolyxXMLclass {
 public:
  TriKey() = default;
  TriKey(std::string datasetID, std::string revisionID, std::string columnID)
      : m_sDatasetID(std::move(datasetID)), m_sRevisionID(std::move(revisionID)), m_sColumnID(std::move(columnID)) {}
  TriKey(const TriKey&) = default;
  TriKey& operator=(const TriKey&) = default;
  // The source is left with three empty texts.
  TriKey(TriKey&& other) noexcept;
  TriKey& operator=(TriKey&& other) noexcept;
  ~TriKey() override = default;

  friend void swap(TriKey& a, TriKey& b) noexcept;

  // Field by field in the order dataset, revision, column; texts compare
  // byte-wise as unsigned characters, a proper prefix first.
  friend bool operator==(const TriKey& a, const TriKey& b) {
    return a.m_sDatasetID == b.m_sDatasetID && a.m_sRevisionID == b.m_sRevisionID && a.m_sColumnID == b.m_sColumnID;
  }
  friend std::strong_ordering operator<=>(const TriKey& a, const TriKey& b);

  // "D7~S80", "D7~R12~S80": the dataset ID always, the revision ID only
  // when there is one. The label of a key when no workbook resolves it.
  std::string ToString() const;

  // "column_key".
  const char* GetElementName() const override;
  // XML and JSON: nothing for a key without column ID; otherwise
  // "dataset_id", "revision_id" only when not empty, then "column_id".
  // Reading leaves the key alone when there is no "column_id", and each
  // absent member keeps its text.
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);
  // Binary: u16 schema 0, then the dataset ID, the revision ID and the column
  // ID, always all three.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::string m_sDatasetID;
  std::string m_sRevisionID;
  std::string m_sColumnID;
};

// "D7:S80", "D7:R12:S80", "<empty>:S80" for diagnostic descriptions.
std::ostream& operator<<(std::ostream& stream, const TriKey& key);

// A list of keys in XML: the element `name` with size="dynamic" holding one
// "column_key" per key in list order. Reading replaces the list.
void SaveTriKeys(cereal::XMLOutputArchive& ar, const char* name, const std::vector<TriKey>& keys);
void LoadTriKeys(cereal::XMLInputArchive& ar, const char* name, std::vector<TriKey>& keys);

// "{ D7:S80 ,D7:D78 }" on one line; otherwise one key per line, indented.
std::string TriKeysToString(const std::vector<TriKey>& keys, bool singleLine);

// The text form that names every part, as column expressions describe
// their keys: "D7:<current>:S80", "D7:R12:S80", "<empty>:<current>:S80".
std::string TriKeyToText(const TriKey& key);
// That form, or the older one that left out the current revision
// ("D7:S80"); false, with the key unchanged, for a text without ":". A
// column ID may hold ":"; in the older form a text of three parts is read
// as naming a revision.
bool TriKeyFromText(std::string_view text, TriKey& key);
// "{ D7:<current>:S80 ,D7:<current>:D78 }".
std::string TriKeysToText(const std::vector<TriKey>& keys);
// A list in either form; false, with the list unchanged, when the text is
// not one.
bool TriKeysFromText(std::string_view text, std::vector<TriKey>& keys);
// The column IDs of the dataset's keys in list order, repeats kept.
std::vector<std::string> GetColumnIDsOfDataset(const std::vector<TriKey>& keys, const std::string& datasetID);
// The distinct dataset IDs, ascending.
std::vector<std::string> GetDatasetIDsOfKeys(const std::vector<TriKey>& keys);
// Replaces the dataset's keys by the new ones (appended at the end). False,
// and the list untouched, when a new key belongs to another dataset.
bool ReplaceKeysOfDataset(std::vector<TriKey>& keys, const std::string& datasetID, const std::vector<TriKey>& newKeys);

// The unit of the time integral of a rate unit (W gives Wh, mm/hr gives
// mm); every other unit unchanged.
std::int32_t GetIntegratedUnit(std::int32_t unit);

}  // namespace aeolyx_engine_lib
