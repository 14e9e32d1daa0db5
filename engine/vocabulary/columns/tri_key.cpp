/*
 * Implements the column key: its order, its stored forms, its texts, and helpers for lists of
 * keys. XML and JSON share SaveKey and LoadText and treat a key without a column ID as absent,
 * while the binary form writes all three texts unconditionally. An empty dataset or revision ID is
 * a meaningful value, so the texts either leave it out or write a marker that the parser turns
 * back into an empty string. The parsers and ReplaceKeysOfDataset check their input before they
 * touch the caller's object, so a false result leaves it unchanged.
 */
#include "engine/vocabulary/columns/tri_key.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cstdint>
#include <ostream>
#include <sstream>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"

namespace aeolyx_engine_lib {
namespace {

// These names are used for both writing and reading, in XML and JSON alike; changing one makes
// stored keys unreadable under the old name.
constexpr const char* kDatasetID = "dataset_id";
constexpr const char* kRevisionID = "revision_id";
constexpr const char* kColumnID = "column_id";
constexpr std::string_view kEmptyDataset = "<empty>";
constexpr std::string_view kCurrentRevision = "<current>";
constexpr std::string_view kListStart = "{ ";
// The blank that ends a key plus the comma that starts the next. TriKeysToText writes these two
// characters separately, so both places must change together.
constexpr std::string_view kListSeparator = " ,";

// Stored texts end at their first zero character.
void CutAtZero(std::string& text) {
  // "S9", a zero character and "tail" become "S9"; a text without a zero stays as it is.
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    text.resize(zero);
  }
}

template <typename TArchive>
void SaveText(TArchive& ar, const char* name, const std::string& text) {
  ar(cereal::make_nvp(name, text));
}

template <typename TArchive>
void LoadText(TArchive& ar, const char* name, std::string& text) {
  ar(cereal::make_nvp(name, text));
  CutAtZero(text);
}

template <typename TArchive>
void SaveKey(TArchive& ar, const TriKey& key) {
  // Reading ignores an element without a column ID, so nothing of such a key is written, not even
  // its dataset.
  if (key.m_sColumnID.empty()) {
    return;
  }
  SaveText(ar, kDatasetID, key.m_sDatasetID);
  // Leaving out an empty revision means that reading cannot reset one: D7 / empty / S80 read into
  // A / B / C gives D7 / B / S80. Load into a fresh key to get back exactly what was saved.
  if (!key.m_sRevisionID.empty()) {
    SaveText(ar, kRevisionID, key.m_sRevisionID);
  }
  SaveText(ar, kColumnID, key.m_sColumnID);
}

}  // namespace

// A moved-from std::string has an unspecified value, so exchanging with an empty one is what
// guarantees an empty source. Being noexcept lets std::vector move keys when it grows.
TriKey::TriKey(TriKey&& other) noexcept
    : m_sDatasetID(std::exchange(other.m_sDatasetID, {})),
      m_sRevisionID(std::exchange(other.m_sRevisionID, {})),
      m_sColumnID(std::exchange(other.m_sColumnID, {})) {}

TriKey& TriKey::operator=(TriKey&& other) noexcept {
  // A key moved onto itself keeps its texts.
  if (this != &other) {
    m_sDatasetID = std::exchange(other.m_sDatasetID, {});
    m_sRevisionID = std::exchange(other.m_sRevisionID, {});
    m_sColumnID = std::exchange(other.m_sColumnID, {});
  }
  return *this;
}

void swap(TriKey& a, TriKey& b) noexcept {
  a.m_sDatasetID.swap(b.m_sDatasetID);
  a.m_sRevisionID.swap(b.m_sRevisionID);
  a.m_sColumnID.swap(b.m_sColumnID);
}

// std::string compares its char_traits<char>, which orders as unsigned
// characters.
std::strong_ordering operator<=>(const TriKey& a, const TriKey& b) {
  // Only the sign of compare carries meaning, and comparing it with 0 turns it into an ordering. A
  // later field counts only when the earlier ones tie, so within a dataset the keys of the current
  // frame, with an empty revision, sort ahead of those of its revisions.
  if (const int order = a.m_sDatasetID.compare(b.m_sDatasetID); order != 0) {
    return order <=> 0;
  }
  if (const int order = a.m_sRevisionID.compare(b.m_sRevisionID); order != 0) {
    return order <=> 0;
  }
  return a.m_sColumnID.compare(b.m_sColumnID) <=> 0;
}

std::string TriKey::ToString() const {
  // An empty dataset ID gets no marker here: the result is "~S80".
  std::string text = m_sDatasetID + "~";
  if (!m_sRevisionID.empty()) {
    text += m_sRevisionID + "~";
  }
  return text + m_sColumnID;
}

const char* TriKey::GetElementName() const { return "column_key"; }

void TriKey::save(cereal::XMLOutputArchive& ar) const { SaveKey(ar, *this); }

void TriKey::load(cereal::XMLInputArchive& ar) {
  // Tested before anything is read, so that a key without a column ID does not end up with a new
  // dataset beside its old column.
  if (!utilities::HasXmlChild(ar, kColumnID)) {
    return;
  }
  for (const auto& [name, text] : {std::pair{kDatasetID, &m_sDatasetID}, std::pair{kRevisionID, &m_sRevisionID}}) {
    if (utilities::HasXmlChild(ar, name)) {
      LoadText(ar, name, *text);
    }
  }
  LoadText(ar, kColumnID, m_sColumnID);
}

void TriKey::save(cereal::JSONOutputArchive& ar) const { SaveKey(ar, *this); }

void TriKey::load(cereal::JSONInputArchive& ar) {
  if (!utilities::TrySearch(ar, kColumnID)) {
    return;
  }
  for (const auto& [name, text] : {std::pair{kDatasetID, &m_sDatasetID}, std::pair{kRevisionID, &m_sRevisionID}}) {
    if (utilities::TrySearch(ar, name)) {
      LoadText(ar, name, *text);
    }
  }
  // Looked up again because the loop has searched for other names since the first lookup.
  utilities::TrySearch(ar, kColumnID);
  LoadText(ar, kColumnID, m_sColumnID);
}

void TriKey::save(cereal::BinaryOutputArchive& ar) const {
  // The texts have no names here, so their order is the format; load must read them in the same
  // order.
  ar(std::uint16_t{0}, m_sDatasetID, m_sRevisionID, m_sColumnID);
}

void TriKey::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "trikey");
  utilities::LoadArchiveText(ar, m_sDatasetID);
  utilities::LoadArchiveText(ar, m_sRevisionID);
  utilities::LoadArchiveText(ar, m_sColumnID);
}

std::ostream& operator<<(std::ostream& stream, const TriKey& key) {
  stream << (key.m_sDatasetID.empty() ? std::string("<empty>") : key.m_sDatasetID);
  if (!key.m_sRevisionID.empty()) {
    stream << ':' << key.m_sRevisionID;
  }
  return stream << ':' << key.m_sColumnID;
}

void SaveTriKeys(cereal::XMLOutputArchive& ar, const char* name, const std::vector<TriKey>& keys) {
  utilities::SaveXmlList(ar, name, keys);
}

void LoadTriKeys(cereal::XMLInputArchive& ar, const char* name, std::vector<TriKey>& keys) {
  utilities::LoadXmlList(ar, name, keys);
}

std::string TriKeysToString(const std::vector<TriKey>& keys, bool singleLine) {
  std::ostringstream text;
  text << "{ ";
  if (!singleLine) {
    text << '\n';
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (singleLine) {
      // The comma goes in front of every key but the first and a blank follows each key, which
      // gives the " ," that TriKeysFromText splits at. The multi-line form is for display: its
      // last key ends in a line break, not a blank, so the parser refuses it.
      text << (i == 0 ? "" : ",") << keys[i] << ' ';
    } else {
      text << "    " << keys[i] << '\n';
    }
  }
  text << '}';
  return text.str();
}

std::string TriKeyToText(const TriKey& key) {
  std::string text = key.m_sDatasetID.empty() ? std::string(kEmptyDataset) : key.m_sDatasetID;
  text += ':';
  // With the marker in place the column ID starts after the second colon, so colons within it
  // survive reading.
  text += key.m_sRevisionID.empty() ? std::string(kCurrentRevision) : key.m_sRevisionID;
  return text + ':' + key.m_sColumnID;
}

bool TriKeyFromText(std::string_view text, TriKey& key) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) {
    return false;
  }
  const std::string_view dataset = text.substr(0, first);
  std::string_view rest = text.substr(first + 1);
  std::string_view revision;
  // The marker of the current revision settles where the column ID starts,
  // whatever the column ID holds.
  if (rest.starts_with(kCurrentRevision) && rest.substr(kCurrentRevision.size()).starts_with(':')) {
    rest.remove_prefix(kCurrentRevision.size() + 1);
  } else if (const std::size_t second = rest.find(':'); second != std::string_view::npos) {
    revision = rest.substr(0, second);
    rest.remove_prefix(second + 1);
  }
  // The views are turned into strings only now, after the one check that can fail.
  key.m_sDatasetID = dataset == kEmptyDataset ? std::string() : std::string(dataset);
  key.m_sRevisionID = std::string(revision);
  key.m_sColumnID = std::string(rest);
  return true;
}

std::string TriKeysToText(const std::vector<TriKey>& keys) {
  std::string text(kListStart);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    text += (i == 0 ? "" : ",") + TriKeyToText(keys[i]) + ' ';
  }
  return text + '}';
}

bool TriKeysFromText(std::string_view text, std::vector<TriKey>& keys) {
  if (!text.starts_with(kListStart) || !text.ends_with('}')) {
    return false;
  }
  // What lies between the braces: each key followed by one blank, the keys
  // after the first behind a comma.
  std::string_view inner = text.substr(kListStart.size(), text.size() - kListStart.size() - 1);
  std::vector<TriKey> read;
  // For "{ D7:S80 ,D7:D78 }" the inner text is "D7:S80 ,D7:D78 ". The first round takes "D7:S80"
  // and leaves "D7:D78 "; the second finds no separator, drops the closing blank and ends the
  // loop. "{ }" leaves nothing between the braces and gives an empty list.
  while (!inner.empty()) {
    const std::size_t separator = inner.find(kListSeparator);
    const std::string_view item = inner.substr(0, separator == std::string_view::npos ? inner.size() - 1 : separator);
    if (separator == std::string_view::npos && inner.back() != ' ') {
      return false;
    }
    TriKey key;
    if (!TriKeyFromText(item, key)) {
      return false;
    }
    read.push_back(std::move(key));
    inner = separator == std::string_view::npos ? std::string_view() : inner.substr(separator + kListSeparator.size());
  }
  // Collected aside until here, so a bad key late in the text cannot leave a half-filled list.
  keys = std::move(read);
  return true;
}

std::vector<std::string> GetColumnIDsOfDataset(const std::vector<TriKey>& keys, const std::string& datasetID) {
  std::vector<std::string> columnIDs;
  for (const TriKey& key : keys) {
    // The revision is not looked at: columns of the current frame and of revisions come back
    // together.
    if (key.m_sDatasetID == datasetID) {
      columnIDs.push_back(key.m_sColumnID);
    }
  }
  return columnIDs;
}

std::vector<std::string> GetDatasetIDsOfKeys(const std::vector<TriKey>& keys) {
  std::vector<std::string> datasetIDs;
  for (const TriKey& key : keys) {
    datasetIDs.push_back(key.m_sDatasetID);
  }
  // std::unique drops only neighbouring repeats, hence the sort first. An empty dataset ID is kept
  // and comes first.
  std::sort(datasetIDs.begin(), datasetIDs.end());
  datasetIDs.erase(std::unique(datasetIDs.begin(), datasetIDs.end()), datasetIDs.end());
  return datasetIDs;
}

bool ReplaceKeysOfDataset(std::vector<TriKey>& keys, const std::string& datasetID, const std::vector<TriKey>& newKeys) {
  // Checked before the erase, so a refusal costs nothing. With no new keys the check passes and
  // the dataset's keys are simply removed.
  if (std::any_of(newKeys.begin(), newKeys.end(), [&](const TriKey& key) { return key.m_sDatasetID != datasetID; })) {
    return false;
  }
  // Neither newKeys nor datasetID may refer into keys, since this erase moves and destroys its
  // elements.
  std::erase_if(keys, [&](const TriKey& key) { return key.m_sDatasetID == datasetID; });
  keys.insert(keys.end(), newKeys.begin(), newKeys.end());
  return true;
}

// The integral is taken over hours and needs no factor: 6 mm/hr for 10 minutes is 1 mm. None of
// the results is itself a case, so applying the function twice changes nothing more.
std::int32_t GetIntegratedUnit(std::int32_t unit) {
  switch (unit) {
    case 29:  // W
      return 44;  // Wh
    case 30:  // kW
      return 32;  // kWh
    case 31:  // MW
      return 33;  // MWh
    case 34:  // W/m²
      return 45;  // Wh/m²
    case 35:  // kW/m²
      return 46;  // kWh/m²
    case 37:  // mm/hr
      return 25;  // mm
    default:
      return unit;
  }
}

}  // namespace aeolyx_engine_lib
