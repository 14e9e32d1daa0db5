// The grammar's reading of a typed string against the driver's: what the
// driver reports it reached once connected, through the platform layer.

#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/import/db_connection_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace aeolyx_engine_lib {
namespace {

// The bytes put about keys, values and braces: the white space the drivers
// pass over, and control bytes they read as characters.
const std::array<std::string, 12> kFillers{"",     " ",    "\t",   "\n",   "\r\n", "  \t",
                                          "\x01", "\x1f", "\x0b", "\x7f", "\x0c", std::string(1, '\0')};

// Strings of the fixture's attributes, spelled with random fillers, braces
// and key cases, with an attribute that hides another database or password
// behind a brace: each the grammar takes reaches, by the driver's report,
// the database the grammar reads in it, and compares as the fixture's
// database only where it is. Enough of both kinds are drawn for the
// comparison to be made.
TEST(MariaDBConnectionStringReading, TheGrammarReadsTheDatabaseTheDriverReaches) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::string server = TestDatabaseStateLine("connection_string");
  const std::string fixture = CTestRunDatabase::Name();
  const std::string otherName = CTestRunDatabase::NewName();
  CTestRunDatabase::MakeDatabase(server, otherName);
  const SDBConnectionProperties base = TestDatabaseProperties();
  std::mt19937 random(20270102);
  const auto filler = [&random] { return kFillers[random() % kFillers.size()]; };
  // Blanks of a line (the first three fillers) and line ends too.
  const auto inLine = [&random] { return kFillers[random() % 3]; };
  const auto blank = [&random] { return kFillers[random() % 6]; };
  const auto attribute = [&](const std::string& key, const std::string& value, bool mayBrace) {
    const bool braced = mayBrace && random() % 3 == 0;
    return blank() + key + inLine() + "=" + inLine() + (braced ? "{" + value + "}" : value) +
           (random() % 6 == 0 ? filler() : inLine()) + ";" + blank();
  };
  const std::string driver = ConnectionStringAttribute(base.m_sDatasource, "DRIVER");
  const std::string socket = ConnectionStringAttribute(base.m_sDatasource, "SOCKET");
  ASSERT_FALSE(driver.empty());
  ASSERT_FALSE(socket.empty());
  int taken = 0;
  int takenToTheOther = 0;
  int refused = 0;
  for (int draw = 0; draw < 400; ++draw) {
    const bool other = random() % 2 == 0;
    // The driver manager's key, mostly as it reads it.
    const auto rarely = [&] { return random() % 8 == 0 ? inLine() : std::string(); };
    std::string typed = blank() + (random() % 2 ? "DRIVER" : "Driver") + rarely() + "=" + rarely() + "{" + driver +
                        "}" + inLine() + ";" + blank();
    typed += attribute("SOCKET", socket, true);
    typed += attribute(random() % 2 ? "DATABASE" : "db", other ? otherName : fixture, true);
    typed += attribute("CHARSET", "utf8mb4", true);
    switch (random() % 3) {
      case 0:
        typed += "DESCRIPTION=" + filler() + "{x;DATABASE=" + (other ? fixture : otherName) + ";}";
        break;
      case 1:
        typed += "DESCRIPTION=" + filler() + "{x;PWD={not the password};}";
        break;
      default:
        typed += "DESCRIPTION=" + filler() + "north mast" + filler();
        break;
    }
    SDBConnectionProperties candidate = base;
    candidate.m_sDatasource = typed;
    SCOPED_TRACE(::testing::PrintToString(typed));
    if (ConnectionPropertiesFault(candidate) != EConnectionStringFault::NONE) {
      ++refused;
      CTestServer through;
      EXPECT_FALSE(through.Connect(candidate)) << "a refused string is never sent";
      continue;
    }
    ++taken;
    if (other) ++takenToTheOther;
    CTestServer through;
    ASSERT_TRUE(through.Connect(candidate)) << through.m_pReceiver->AllText();
    const std::string reached = through.m_connection.GetReachedDatabase().m_sDatabase;
    EXPECT_EQ(reached, ConnectionStringAttribute(typed, "DATABASE") + ConnectionStringAttribute(typed, "DB"));
    EXPECT_EQ(reached, other ? otherName : fixture);
    EXPECT_EQ(IsSameDatabase(base, candidate), reached == fixture);
    EXPECT_EQ(through.m_connection.GetReachedDatabase().m_sUser, "aeolyte");
  }
  EXPECT_GE(takenToTheOther, 10);
  EXPECT_GE(taken - takenToTheOther, 10);
  EXPECT_GE(refused, 30);
  CTestRunDatabase::DropDatabase(server, otherName);
}

}  // namespace
}  // namespace aeolyx_engine_lib
