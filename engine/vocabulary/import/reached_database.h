#pragma once
// What a driver reports it reached once connected: its server, database and
// user names, which every ODBC driver answers. A data source (DSN) whose
// entry was edited to another database keeps its name, so its string alone
// cannot tell; what the driver reached can.

#include <string>

namespace aeolyx_engine_lib {

struct SReachedDatabase {
  std::string m_sServer;
  std::string m_sDatabase;
  std::string m_sUser;

  // Nothing reported (no connection open, or a link made by an older
  // release).
  bool IsKnown() const { return !m_sServer.empty() || !m_sDatabase.empty() || !m_sUser.empty(); }
  bool operator==(const SReachedDatabase&) const = default;
};

// Where both a link and an open connection know what they reached: whether
// they reached other databases (any of the three names differs, letter
// case included). Where either knows nothing, the connection strings decide
// (IsSameDatabase); this only ever refuses more, for two servers can report
// the same host, database and user.
bool ReachedAnotherDatabase(const SReachedDatabase& recorded, const SReachedDatabase& reached);

}  // namespace aeolyx_engine_lib
