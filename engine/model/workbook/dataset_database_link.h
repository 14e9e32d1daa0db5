#pragma once
// The record a dataset keeps while it is linked to a database: where it is
// stored there, what the database can store, and how to reach it.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/linked_record_facts.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "engine/vocabulary/import/reached_database.h"

namespace aeolyx_engine_lib {

struct SDatasetDatabaseLink {
  SDatasetDatabaseLink() { m_abDatabasePermissions.fill(true); }

  std::string m_sDatabaseKey;  // the dataset's key in the database
  // What the database can store, by EDatabaseSwitch position.
  std::array<bool, DATABASE_SWITCH_COUNT> m_abDatabasePermissions;
  SDBConnectionProperties m_connectionProperties;
  // What the driver reported it reached when the link was made; nothing
  // for a link an older release made, which the strings alone decide.
  SReachedDatabase m_reachedDatabase;
  // The record's own facts at the link's last read or write; nothing known
  // for a link made before they were recorded.
  SLinkedRecordFacts m_recordFacts;
  // The facts' text as the workbook file held it where this release could
  // not read it (a damaged file, a newer release's form): written back as
  // it came, and the update asks as for a link without facts.
  std::string m_sUnreadRecordFacts;
  // A hash of each column's values and time steps as the last exchange
  // read or wrote them, by its database ID: an update leaves out a column
  // whose values are still those. Empty for a link made before.
  std::map<std::string, std::uint64_t> m_mapExchangedValues;
  // The GUIDs of the revisions the database holds, oldest first: kept apart
  // from those the workbook file holds, as a save and an export each mark
  // their own.
  std::vector<std::string> m_asRevisionsInDatabase;
  // Interfaces below 8 cannot store deleted columns or some configuration
  // changes.
  std::int64_t m_iDatabaseInterfaceRevision = 0;
  bool m_bEnabled = true;
  // The import read the database's whole period, not a part of it.
  bool m_bWholePeriod = true;
  bool m_bChanged = false;  // properties the database holds were edited
};

// How a connection of `properties` is known to reach the database the link
// was made in: the strings name the same database (IsSameDatabase) and,
// where both the link and the connection (`reached`, nothing known while
// none is open) know what the driver reached, it reached the same; or,
// where the strings differ (the saved string gained an attribute, or the
// link's is one the grammar now refuses), the driver reports every name
// the link recorded. Two servers may report the same names: a match by
// them alone lets the export write only into a record recognisably the
// dataset's.
enum class ELinkDatabaseMatch { NONE, BY_STRINGS, BY_REACHED_NAMES };
ELinkDatabaseMatch MatchLinkDatabase(const SDatasetDatabaseLink& link, const SDBConnectionProperties& properties,
                                     const SReachedDatabase& reached);

inline bool IsSameDatabaseAsLink(const SDatasetDatabaseLink& link, const SDBConnectionProperties& properties,
                                 const SReachedDatabase& reached) {
  return MatchLinkDatabase(link, properties, reached) != ELinkDatabaseMatch::NONE;
}

}  // namespace aeolyx_engine_lib
