/*
 * Ranks the evidence that a connection reaches the link's database: a contradicting driver report,
 * then the connection strings, then the reported names.
 */
#include "engine/model/workbook/dataset_database_link.h"

namespace aeolyx_engine_lib {

ELinkDatabaseMatch MatchLinkDatabase(const SDatasetDatabaseLink& link, const SDBConnectionProperties& properties,
                                     const SReachedDatabase& reached) {
  if (ReachedAnotherDatabase(link.m_reachedDatabase, reached)) return ELinkDatabaseMatch::NONE;
  if (IsSameDatabase(link.m_connectionProperties, properties)) return ELinkDatabaseMatch::BY_STRINGS;
  const SReachedDatabase& recorded = link.m_reachedDatabase;
  // Without this, a link that recorded nothing could equal a connection not yet open, blank
  // matching blank.
  const bool allNamed = !recorded.m_sServer.empty() && !recorded.m_sDatabase.empty() && !recorded.m_sUser.empty();
  return allNamed && recorded == reached ? ELinkDatabaseMatch::BY_REACHED_NAMES : ELinkDatabaseMatch::NONE;
}

}  // namespace aeolyx_engine_lib
