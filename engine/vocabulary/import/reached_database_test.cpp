#include "engine/vocabulary/import/reached_database.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

SReachedDatabase Reached(const char* server, const char* database, const char* user, const char* port = "",
                         const char* account = "") {
  SReachedDatabase reached;
  reached.m_sServer = server;
  reached.m_sDatabase = database;
  reached.m_sUser = user;
  if (*port != '\0') {
    reached.m_sServerHost = "db1";
    reached.m_sServerPort = port;
    reached.m_sServerDatabase = database;
    reached.m_sServerAccount = account;
  }
  return reached;
}

// Only two known and different identities refuse; a side that knows
// nothing leaves it to the connection strings.
TEST(ReachedDatabase, OnlyTwoKnownAndDifferentIdentitiesAreAnotherDatabase) {
  const SReachedDatabase a = Reached("db via TCP/IP", "wind_a", "analyst");
  const struct {
    const char* m_szWhat;
    SReachedDatabase m_reached;
    bool m_bAnother;
  } cases[] = {
      {"the same", a, false},
      {"another database", Reached("db via TCP/IP", "wind_b", "analyst"), true},
      {"another server", Reached("other via TCP/IP", "wind_a", "analyst"), true},
      {"another user", Reached("db via TCP/IP", "wind_a", "reader"), true},
      {"the database in other letters", Reached("db via TCP/IP", "Wind_A", "analyst"), true},
      {"a name not reported", Reached("db via TCP/IP", "", "analyst"), true},
      {"nothing known", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReachedAnotherDatabase(a, c.m_reached), c.m_bAnother) << c.m_szWhat;
    EXPECT_EQ(ReachedAnotherDatabase(c.m_reached, a), c.m_bAnother) << c.m_szWhat << ", the other way";
  }
}

// Two servers on one address report the same names to the driver: a link
// that recorded the server's own answers wants the same port, database
// and account; one recorded before they were asked compares by the names.
TEST(ReachedDatabase, ALinkThatKnowsTheServerWantsTheSameServer) {
  const SReachedDatabase recorded = Reached("127.0.0.1 via TCP/IP", "wind_a", "u_a", "3306", "u_a@%");
  const struct {
    const char* m_szWhat;
    SReachedDatabase m_reached;
    bool m_bAnother;
  } cases[] = {
      {"the same server", recorded, false},
      {"the same names at another port", Reached("127.0.0.1 via TCP/IP", "wind_a", "u_a", "3307", "u_a@%"), true},
      {"another account", Reached("127.0.0.1 via TCP/IP", "wind_a", "u_a", "3306", "u_b@%"), true},
      {"a server that did not answer", Reached("127.0.0.1 via TCP/IP", "wind_a", "u_a"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReachedAnotherDatabase(recorded, c.m_reached), c.m_bAnother) << c.m_szWhat;
  }
  // The server's own ID, where both know it: a copy answering the same
  // names is another; a link recorded before the ID was asked is not told
  // by it.
  const auto identified = [](SReachedDatabase reached, const char* identity) {
    reached.m_sServerIdentity = identity;
    return reached;
  };
  EXPECT_TRUE(ReachedAnotherDatabase(identified(recorded, "uid-a"), identified(recorded, "uid-b")));
  EXPECT_FALSE(ReachedAnotherDatabase(identified(recorded, "uid-a"), identified(recorded, "uid-a")));
  EXPECT_FALSE(ReachedAnotherDatabase(recorded, identified(recorded, "uid-b")));
  EXPECT_FALSE(ReachedAnotherDatabase(identified(recorded, "uid-a"), recorded));
  // A link of the names alone cannot tell the port.
  EXPECT_FALSE(ReachedAnotherDatabase(Reached("127.0.0.1 via TCP/IP", "wind_a", "u_a"), recorded));
  EXPECT_EQ(LoggedInUserName(recorded), "u_a");
  EXPECT_EQ(LoggedInUserName({}), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
