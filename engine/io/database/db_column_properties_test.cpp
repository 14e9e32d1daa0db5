#include "engine/io/database/db_column_properties.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// The codes that later interface revisions introduced read as their
// fallback from older databases.
TEST(DBColumnProperties, TypeCodesDependOnTheRevisionThatIntroducedThem) {
  struct SCase {
    std::int32_t m_iDatabase;
    std::uint64_t m_nRevision;
    std::int32_t m_iExpected;
  };
  const std::vector<SCase> cases{{1, 1, 3},   {3, 8, 5},   {6, 1, 1},  {6, 2, 8},   {7, 5, 2},  {7, 6, 10},
                                 {10, 1, 2},  {10, 2, 9},  {14, 5, 2}, {14, 6, 17}, {100, 1, 2}, {100, 2, 1},
                                 {0, 8, 2},   {15, 8, 2},  {-1, 8, 2}};
  for (const SCase& c : cases) {
    EXPECT_EQ(TranslateDatabaseColumnType(c.m_iDatabase, c.m_nRevision), c.m_iExpected)
        << c.m_iDatabase << " at revision " << c.m_nRevision;
  }
}

TEST(DBColumnProperties, SubtypeFiveMakesATurbulenceIntensityMean) {
  struct SCase {
    std::int32_t m_iDatabase;
    std::int32_t m_iType;
    std::int32_t m_iSubtype;
  };
  const std::vector<SCase> cases{{1, 3, 1}, {2, 3, 2}, {4, 3, 4}, {5, 10, 1}, {0, 3, 1}, {6, 3, 1}};
  for (const SCase& c : cases) {
    std::int32_t type = 3;
    std::int32_t subtype = 0;
    ApplyDatabaseColumnSubtype(c.m_iDatabase, type, subtype);
    EXPECT_EQ(type, c.m_iType) << c.m_iDatabase;
    EXPECT_EQ(subtype, c.m_iSubtype) << c.m_iDatabase;
  }
}

// What the import reads back is what the export wrote, at every revision
// that knows the type.
TEST(DBColumnProperties, ExportedTypeCodesReadBackAsTheirTypes) {
  for (const std::uint64_t revision : {2u, 5u, 6u, 8u}) {
    for (std::int32_t type = 1; type <= 17; ++type) {
      const std::int32_t code = DatabaseColumnTypeCode(type, revision);
      if (code == 1000) continue;
      EXPECT_EQ(TranslateDatabaseColumnType(code, revision), type) << type << " at revision " << revision;
    }
  }
  EXPECT_EQ(DatabaseColumnTypeCode(10, 5), 1000);
  EXPECT_EQ(DatabaseColumnTypeCode(1, 1), 6);
  EXPECT_EQ(DatabaseColumnTypeCode(2, 8), 1000);
  EXPECT_EQ(DatabaseColumnSubtypeCode(4), 4);
  EXPECT_EQ(DatabaseColumnSubtypeCode(5), 1);
}

TEST(DBColumnProperties, TrimRemovesControlCharactersAndBlanksAtBothEnds) {
  EXPECT_EQ(TrimDatabaseText(" \t\x7f" "C 1\r\n "), "C 1");
  EXPECT_EQ(TrimDatabaseText("\x01\x1f"), "");
  EXPECT_EQ(TrimDatabaseText("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");  // bytes above 127 stay
}

// A vane's family names the speed picked for it before the vane's own
// column ID, or nothing there for a vane without a speed; any other family
// (the vane's database ID, a speed's that another program grouped it with,
// another vane's) says nothing of its speed.
TEST(DBColumnProperties, AVanesFamilyNamesThePickedSpeedOrNoneBeforeItsOwnID) {
  EXPECT_EQ(VaneFamilyText("K1", "Dir78mS"), "K1,Dir78mS");
  EXPECT_EQ(VaneFamilyText("", "Dir78mS"), ",Dir78mS");
  const struct {
    const char* m_szFamily;
    const char* m_szSpeed;  // "" for no speed, null for nothing said
  } cases[] = {
      {"K1,Dir78mS", "K1"},  {" K1 ,Dir78mS", "K1"}, {"K,1,Dir78mS", "K,1"}, {",Dir78mS", ""},
      {" ,Dir78mS", ""},     {"K5", nullptr},        {"K1", nullptr},        {"Dir78mS", nullptr},
      {"K1,Dir58mS", nullptr}, {"K1,XDir78mS", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> speed = SpeedOfVaneFamily(c.m_szFamily, "Dir78mS");
    ASSERT_EQ(speed.has_value(), c.m_szSpeed != nullptr) << c.m_szFamily;
    if (speed) {
      EXPECT_EQ(*speed, c.m_szSpeed) << c.m_szFamily;
    }
  }
  EXPECT_FALSE(SpeedOfVaneFamily("K1,", "").has_value());
  EXPECT_FALSE(SpeedOfVaneFamily(",", "").has_value());
  EXPECT_EQ(SplitFamilyText(" A ,,B"), (std::vector<std::string>{"A", "", "B"}));
  EXPECT_FALSE(VaneFamiliesNameSpeeds(2));
  EXPECT_TRUE(VaneFamiliesNameSpeeds(3));
}

}  // namespace
}  // namespace aeolyx_engine_lib
