#include "engine/vocabulary/import/reached_database.h"

namespace aeolyx_engine_lib {

namespace {

bool Differ(const std::string& recorded, const std::string& reached) {
  return !recorded.empty() && !reached.empty() && recorded != reached;
}

}  // namespace

bool ReachedAnotherDatabase(const SReachedDatabase& recorded, const SReachedDatabase& reached) {
  if (!recorded.IsKnown() || !reached.IsKnown()) return false;
  // A link recorded before the server was asked compares by the driver's
  // names alone; one that knows the server wants the same server.
  return Differ(recorded.m_sServer, reached.m_sServer) || Differ(recorded.m_sDatabase, reached.m_sDatabase) ||
         Differ(recorded.m_sUser, reached.m_sUser) || recorded.m_sServer.empty() != reached.m_sServer.empty() ||
         recorded.m_sDatabase.empty() != reached.m_sDatabase.empty() ||
         recorded.m_sUser.empty() != reached.m_sUser.empty() ||
         (recorded.IsServerKnown() &&
          (recorded.m_sServerHost != reached.m_sServerHost || recorded.m_sServerPort != reached.m_sServerPort ||
           recorded.m_sServerDatabase != reached.m_sServerDatabase ||
           recorded.m_sServerAccount != reached.m_sServerAccount)) ||
         // Compared only where both know it: a link recorded before has none.
         Differ(recorded.m_sServerIdentity, reached.m_sServerIdentity);
}

void TakeServerAnswers(SReachedDatabase& to, const SReachedDatabase& from) {
  to.m_sServerHost = from.m_sServerHost;
  to.m_sServerPort = from.m_sServerPort;
  to.m_sServerDatabase = from.m_sServerDatabase;
  to.m_sServerAccount = from.m_sServerAccount;
  to.m_sServerIdentity = from.m_sServerIdentity;
}

std::string LoggedInUserName(const SReachedDatabase& reached) {
  return reached.m_sServerAccount.substr(0, reached.m_sServerAccount.rfind('@'));
}

}  // namespace aeolyx_engine_lib
