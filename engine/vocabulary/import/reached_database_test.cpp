#include "engine/vocabulary/import/reached_database.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

// Only two known and different identities refuse; a side that knows
// nothing leaves it to the connection strings.
TEST(ReachedDatabase, OnlyTwoKnownAndDifferentIdentitiesAreAnotherDatabase) {
  const SReachedDatabase a{"db via TCP/IP", "wind_a", "analyst"};
  const struct {
    const char* m_szWhat;
    SReachedDatabase m_reached;
    bool m_bAnother;
  } cases[] = {
      {"the same", a, false},
      {"another database", {"db via TCP/IP", "wind_b", "analyst"}, true},
      {"another server", {"other via TCP/IP", "wind_a", "analyst"}, true},
      {"another user", {"db via TCP/IP", "wind_a", "reader"}, true},
      {"the database in other letters", {"db via TCP/IP", "Wind_A", "analyst"}, true},
      {"a name not reported", {"db via TCP/IP", "", "analyst"}, true},
      {"nothing known", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReachedAnotherDatabase(a, c.m_reached), c.m_bAnother) << c.m_szWhat;
    EXPECT_EQ(ReachedAnotherDatabase(c.m_reached, a), c.m_bAnother) << c.m_szWhat << ", the other way";
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
