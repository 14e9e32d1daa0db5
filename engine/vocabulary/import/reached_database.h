#pragma once
// What a connection reached once open: the server, database and user names
// its driver reports, which every ODBC driver answers, and where the
// database system can say so, what the server itself answers (its host
// name and port, its database and the account it let the user in as). A
// data source (DSN) whose entry was edited to another database or server
// keeps its name, so its string alone cannot tell; and two servers on one
// address may report the same names to the driver, but not the same port.

#include <string>

namespace aeolyx_engine_lib {

struct SReachedDatabase {
  std::string m_sServer;
  std::string m_sDatabase;
  std::string m_sUser;
  // The server's own answers; empty where it was not asked (a system that
  // is not known to answer, or a link made before they were recorded).
  std::string m_sServerHost{};
  std::string m_sServerPort{};
  std::string m_sServerDatabase{};
  std::string m_sServerAccount{};  // "user@host", the account that logged in
  // The server's own unique ID where it has one (MariaDB's @@server_uid,
  // from its machine's network address and its port; MySQL's
  // @@server_uuid): a copy on another machine behind a forward answers the
  // original's host name, port, database and user, but not this.
  std::string m_sServerIdentity{};

  // Nothing reported (no connection open, or a link made by an older
  // release).
  bool IsKnown() const { return !m_sServer.empty() || !m_sDatabase.empty() || !m_sUser.empty(); }
  // The server told who it is.
  bool IsServerKnown() const { return !m_sServerHost.empty() && !m_sServerPort.empty(); }
  bool operator==(const SReachedDatabase&) const = default;
};

// Where both a link and an open connection know what they reached: whether
// they reached other databases (any name both know differs, letter case
// included). Where either knows nothing, the connection strings decide
// (IsSameDatabase); this only ever refuses more, for two servers can report
// the same host, database and user to the driver.
bool ReachedAnotherDatabase(const SReachedDatabase& recorded, const SReachedDatabase& reached);

// The server's own answers of `from` in `to`; its driver's names stay.
void TakeServerAnswers(SReachedDatabase& to, const SReachedDatabase& from);

// The user part of the server's account ("u_a" of "u_a@localhost"); empty
// where the server was not asked.
std::string LoggedInUserName(const SReachedDatabase& reached);

}  // namespace aeolyx_engine_lib
