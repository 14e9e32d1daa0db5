#include "engine/model/workbook/dataset_database_link_archive.h"

#include <cereal/archives/binary.hpp>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision_stack.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/model_write_key.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kLinkSchema = 2;
// The layout an older release reads: enough while the database's revisions
// are the history's first ones.
constexpr std::uint16_t kLinkSchemaOfLeadingRevisions = 1;

using IDPairs = std::vector<std::pair<std::string, std::string>>;

void SaveIDPairs(cereal::BinaryOutputArchive& ar, const IDPairs& pairs) {
  ar(static_cast<std::uint64_t>(pairs.size()));
  for (const auto& [id, databaseID] : pairs) {
    ar(id, databaseID);
  }
}

IDPairs LoadIDPairs(cereal::BinaryInputArchive& ar) {
  // Two texts of at least their eight-byte lengths each.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, 16);
  IDPairs pairs(count);
  for (auto& [id, databaseID] : pairs) {
    utilities::LoadArchiveText(ar, id);
    utilities::LoadArchiveText(ar, databaseID);
  }
  return pairs;
}

// What the driver reached travels as pairs of the column list under IDs
// that begin with a control character, which no valid column ID does
// (where a damaged file's column has one, they are not written): a release that knows them not
// looks for such a column, finds none and passes over the pair, so the
// file opens there as before (and a save there drops them, leaving the
// strings to decide). Only the names reported are written.
const std::string kReachedPrefix = "\x01reached ";

struct SReachedName {
  const char* m_szKey;
  std::string SReachedDatabase::*m_pName;
};
constexpr SReachedName kReachedNames[] = {{"server", &SReachedDatabase::m_sServer},
                                          {"database", &SReachedDatabase::m_sDatabase},
                                          {"user", &SReachedDatabase::m_sUser},
                                          {"server host", &SReachedDatabase::m_sServerHost},
                                          {"server port", &SReachedDatabase::m_sServerPort},
                                          {"server database", &SReachedDatabase::m_sServerDatabase},
                                          {"server account", &SReachedDatabase::m_sServerAccount},
                                          {"server identity", &SReachedDatabase::m_sServerIdentity}};
// The record's facts at the link's last exchange, one pair of the same kind.
const std::string kRecordFactsKey = kReachedPrefix + "record";
const std::string kRecordPointsKey = kReachedPrefix + "record points";
// One pair a column: the prefix and the column's database ID, the hash in
// hexadecimal.
const std::string kExchangedValuesKey = kReachedPrefix + "values ";

void AddReachedPairs(const SDatasetDatabaseLink& link, const CDataFrame& frame, IDPairs& pairs) {
  for (const CDataColumn* column : frame.GetColumns()) {
    if (column->GetID().starts_with(kReachedPrefix)) return;
  }
  const SReachedDatabase& reached = link.m_reachedDatabase;
  for (const SReachedName& name : kReachedNames) {
    if (!(reached.*name.m_pName).empty()) pairs.emplace_back(kReachedPrefix + name.m_szKey, reached.*name.m_pName);
  }
  for (const auto& [databaseID, hash] : link.m_mapExchangedValues) {
    char text[17];
    const auto written = std::to_chars(text, text + sizeof text - 1, hash, 16);
    pairs.emplace_back(kExchangedValuesKey + databaseID, std::string(text, written.ptr));
  }
  if (link.m_recordFacts.m_bKnown) {
    pairs.emplace_back(kRecordFactsKey, LinkedRecordFactsText(link.m_recordFacts));
  } else if (!link.m_sUnreadRecordFacts.empty()) {
    pairs.emplace_back(kRecordFactsKey, link.m_sUnreadRecordFacts);
  }
  if (link.m_recordFacts.m_nPoints) pairs.emplace_back(kRecordPointsKey, std::to_string(*link.m_recordFacts.m_nPoints));
}

// Takes the pair into the link where it is one of those; facts of a form
// this release does not read stay unknown.
void TakeReachedPair(const std::pair<std::string, std::string>& pair, SDatasetDatabaseLink& link) {
  for (const SReachedName& name : kReachedNames) {
    if (pair.first == kReachedPrefix + name.m_szKey) link.m_reachedDatabase.*name.m_pName = pair.second;
  }
  if (pair.first.starts_with(kExchangedValuesKey)) {
    // A hash not wholly one is none: the column's values go at the next
    // update.
    std::uint64_t hash = 0;
    const char* end = pair.second.data() + pair.second.size();
    const auto read = std::from_chars(pair.second.data(), end, hash, 16);
    if (read.ec == std::errc() && read.ptr == end && !pair.second.empty()) {
      link.m_mapExchangedValues[pair.first.substr(kExchangedValuesKey.size())] = hash;
    }
    return;
  }
  std::optional<std::int64_t>& points = link.m_recordFacts.m_nPoints;
  if (pair.first == kRecordFactsKey) {
    const std::optional<std::int64_t> counted = points;
    link.m_sUnreadRecordFacts.clear();
    if (!ReadLinkedRecordFactsText(pair.second, link.m_recordFacts)) link.m_sUnreadRecordFacts = pair.second;
    points = counted;
  }
  if (pair.first == kRecordPointsKey) {
    // A count not wholly a number of points is no count.
    std::int64_t count = 0;
    const char* end = pair.second.data() + pair.second.size();
    const auto read = std::from_chars(pair.second.data(), end, count);
    points = read.ec == std::errc() && read.ptr == end && count >= 0 ? std::optional<std::int64_t>(count) : std::nullopt;
  }
}

}  // namespace

void SaveDatasetDatabaseLink(cereal::BinaryOutputArchive& ar, const SDatasetDatabaseLink& link,
                             const CDataFrame& frame, const CRevisionStack& history) {
  const std::vector<std::string>& inDatabase = link.m_asRevisionsInDatabase;
  const bool leading = history.CountLeadingRevisions(inDatabase) == inDatabase.size();
  ar(leading ? kLinkSchemaOfLeadingRevisions : kLinkSchema, link.m_sDatabaseKey);
  for (const bool permitted : link.m_abDatabasePermissions) {
    ar(permitted);
  }
  // The password stays with the user's saved connection: a workbook given
  // to someone carries none, typed into the connection string either.
  const SDBConnectionProperties connection = WithoutPassword(link.m_connectionProperties);
  ar(static_cast<std::int32_t>(connection.m_eConnectionType), connection.m_sName, connection.m_sDescription,
     connection.m_sDatasource, connection.m_sUserName);
  ar(static_cast<std::int64_t>(inDatabase.size()), link.m_iDatabaseInterfaceRevision, link.m_bEnabled,
     link.m_bWholePeriod, link.m_bChanged);
  if (!leading) {
    ar(static_cast<std::uint64_t>(inDatabase.size()));
    for (const std::string& guid : inDatabase) {
      ar(guid);
    }
  }
  IDPairs columns;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (!column->GetDatabaseID().empty()) columns.emplace_back(column->GetID(), column->GetDatabaseID());
  }
  AddReachedPairs(link, frame, columns);
  SaveIDPairs(ar, columns);
  IDPairs flags;
  for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
    if (!flag.m_sDatabaseID.empty()) flags.emplace_back(flag.m_sFlagID, flag.m_sDatabaseID);
  }
  SaveIDPairs(ar, flags);
}

void LoadDatasetDatabaseLink(cereal::BinaryInputArchive& ar, SDatasetDatabaseLink& link, CDataFrame& frame,
                             const CRevisionStack& history, const CModelWriteKey& key) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kLinkSchema, "dataset database link");
  utilities::LoadArchiveText(ar, link.m_sDatabaseKey);
  for (bool& permitted : link.m_abDatabasePermissions) {
    utilities::LoadBool(ar, permitted);
  }
  SDBConnectionProperties& connection = link.m_connectionProperties;
  const std::int32_t type = utilities::LoadInt32(ar);
  connection.m_eConnectionType = type == static_cast<std::int32_t>(EConnectionStringType::USER_DEFINED)
                                     ? EConnectionStringType::USER_DEFINED
                                     : EConnectionStringType::ODBC;
  utilities::LoadArchiveText(ar, connection.m_sName);
  utilities::LoadArchiveText(ar, connection.m_sDescription);
  utilities::LoadArchiveText(ar, connection.m_sDatasource);
  utilities::LoadArchiveText(ar, connection.m_sUserName);
  // An older save kept a password typed into the connection string.
  connection = WithoutPassword(connection);
  std::int64_t revisionsInDatabase = 0;
  ar(revisionsInDatabase, link.m_iDatabaseInterfaceRevision);
  utilities::LoadBool(ar, link.m_bEnabled);
  utilities::LoadBool(ar, link.m_bWholePeriod);
  utilities::LoadBool(ar, link.m_bChanged);
  if (schema >= 2) {
    link.m_asRevisionsInDatabase = utilities::LoadArchiveTextList(ar);
  } else {
    // One count served the file and the database: the file's first
    // revisions are those the database holds.
    std::vector<std::string> guids = history.GetRevisionGUIDs();
    guids.resize(std::min(guids.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, revisionsInDatabase))));
    link.m_asRevisionsInDatabase = std::move(guids);
  }
  for (const auto& pair : LoadIDPairs(ar)) {
    bool bColumn = false;
    for (const auto& column : frame.GetColumnSlotsForWriting(key)) {
      if (column->GetID() == pair.first) {
        column->GetDatabaseIDForWriting(key) = pair.second;
        bColumn = true;
      }
    }
    if (!bColumn) TakeReachedPair(pair, link);
  }
  CFlagManager& flags = frame.GetFlagManagerForWriting(key);
  for (const auto& [flagID, databaseID] : LoadIDPairs(ar)) {
    if (const CFlag* known = flags.FindFlag(flagID)) {
      CFlag flag = *known;
      flag.m_sDatabaseID = databaseID;
      flags.UpdateFlag(flag);
    }
  }
}

}  // namespace aeolyx_engine_lib
