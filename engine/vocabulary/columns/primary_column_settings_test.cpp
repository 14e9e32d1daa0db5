/*
 * Checks the defaults, the comparison, the difference list, the binary form and the replacing of
 * settings. Each test begins with a default-built object, changes single entries by index and
 * compares the outcome, so the tests lean on the order of the eleven default types: 3, 5, 6, 7, 8,
 * 4, 12, 15, 14, 16, 9. Adding or moving a default shifts the indices used here, and also changes
 * which type a stored setting without one receives.
 */
#include "engine/vocabulary/columns/primary_column_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace {

using namespace aeolyx_engine_lib;

// The second parameter is the state to load into. It matters because loading keeps the leading
// settings already there, which is where a schema-0 setting finds its type.
CPrimaryColumnSettings Load(const std::string& bytes, CPrimaryColumnSettings settings = {}) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  settings.load(ar);
  return settings;
}

TEST(PrimaryColumnSettings, DefaultsAndEquality) {
  const CPrimaryColumnSettings settings;
  ASSERT_EQ(settings.m_aSettings.size(), 11u);
  EXPECT_EQ(settings.m_aSettings[0], CPrimaryColumnSetting(3, EPrimaryColumnOption::VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT));
  EXPECT_EQ(settings.m_aSettings[5].m_iType, 4);
  EXPECT_EQ(settings.m_aSettings[10], CPrimaryColumnSetting(9, EPrimaryColumnOption::VISIBLE_COLUMN_WITH_HIGHEST_DRR));
  EXPECT_EQ(settings.m_fTargetHeight, 100.0f);
  CPrimaryColumnSettings other;
  // Off by 0.005 in 100, a relative 5e-5 and so half the tolerance of 1e-4.
  other.m_fTargetHeight = 100.005f;
  EXPECT_TRUE(other == settings);
  other.m_aSettings[2].m_idColumn = "T2";
  EXPECT_FALSE(other == settings);
}

TEST(PrimaryColumnSettings, Differences) {
  const CPrimaryColumnSettings settings;
  CDiscrepancyList list;
  settings.ListDifferences(settings, list);
  EXPECT_TRUE(list.IsEmpty());

  CPrimaryColumnSettings other;
  other.m_fTargetHeight = 80.0f;
  // Two changes, the first setting and the height, must give two entries with the setting ahead of
  // the height.
  other.m_aSettings[0] = CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS80");
  settings.ListDifferences(other, list);
  ASSERT_EQ(list.GetCount(), 2u);
  const CDiscrepancy& setting = list.GetDiscrepancies()[0];
  EXPECT_EQ(setting.m_eKind, 1);
  EXPECT_EQ(setting.m_sObject, "Dataset");
  EXPECT_EQ(setting.m_sProperty, "Primary  column");  // the type's name comes from the application
  EXPECT_EQ(setting.m_eState, 100);
  const CDiscrepancy& height = list.GetDiscrepancies()[1];
  EXPECT_EQ(height.m_sProperty, "Primary column target height (m)");
  EXPECT_EQ(height.m_sLHS, "100");
  EXPECT_EQ(height.m_sRHS, "80");

  // The first setting still differs, yet only the length is reported for the lists; the second
  // entry is the height, still 80 against 100.
  other.m_aSettings.pop_back();
  CDiscrepancyList lengths;
  settings.ListDifferences(other, lengths);
  ASSERT_EQ(lengths.GetCount(), 2u);  // the lists, not the settings one by one, and the height
  EXPECT_EQ(lengths.GetDiscrepancies()[0].m_sProperty, "Primary column settings");
  EXPECT_EQ(lengths.GetDiscrepancies()[0].m_sLHS, "");
}

TEST(PrimaryColumnSettings, BinaryForm) {
  CPrimaryColumnSettings settings;
  settings.m_aSettings[1] = CPrimaryColumnSetting(5, EPrimaryColumnOption::SPECIFIC_COLUMN, "WD78");
  // A twelfth setting, one more than the defaults have, makes the load create an entry instead of
  // filling an existing one.
  settings.m_aSettings.emplace_back(23, EPrimaryColumnOption::LOWEST_VISIBLE_COLUMN);
  settings.m_fTargetHeight = 80.0f;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    settings.save(ar);
  }
  EXPECT_TRUE(Load(out.str()) == settings);

  // Settings of schema 0 carry no type: the defaults' order gives them.
  std::ostringstream old;
  {
    cereal::BinaryOutputArchive ar(old);
    ar(std::uint16_t{0}, std::uint64_t{11});
    for (int i = 0; i < 11; ++i) {
      // Only the third entry has a column ID, so a shift in reading would show up at index 2.
      ar(std::uint16_t{0}, std::int32_t{4}, std::string(i == 2 ? "T2" : ""));
    }
    ar(60.0f);
  }
  const CPrimaryColumnSettings loaded = Load(old.str());
  EXPECT_EQ(loaded.m_aSettings[2], CPrimaryColumnSetting(6, EPrimaryColumnOption::SPECIFIC_COLUMN, "T2"));
  EXPECT_EQ(loaded.m_aSettings[10].m_iType, 9);
  EXPECT_EQ(loaded.m_fTargetHeight, 60.0f);

  std::string newer = out.str();
  // Two bytes of outer schema and eight of count put the low byte of this schema at offset 10; 2
  // is one above the newest known.
  newer[10] = 2;  // the first setting's schema
  EXPECT_THROW(Load(newer), callbacks::general_exception);
}

}  // namespace

namespace {

TEST(PrimaryColumnSettings, SetSettingReplacesTheFirstOfItsTypeInPlace) {
  CPrimaryColumnSettings settings;
  const CPrimaryColumnSettings before = settings;
  // Setting what is already there is no change, so the result is false.
  EXPECT_FALSE(settings.SetSetting(settings.m_aSettings[2]));
  EXPECT_TRUE(settings == before);
  EXPECT_TRUE(settings.SetSetting(CPrimaryColumnSetting(6, EPrimaryColumnOption::LOWEST_VISIBLE_COLUMN)));
  EXPECT_EQ(settings.m_aSettings[2], CPrimaryColumnSetting(6, EPrimaryColumnOption::LOWEST_VISIBLE_COLUMN));
  EXPECT_EQ(settings.m_aSettings.size(), 11u);
  EXPECT_TRUE(settings.SetSpecificColumn(3, "WS80"));
  EXPECT_EQ(settings.m_aSettings[0], CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS80"));
  EXPECT_FALSE(settings.SetSpecificColumn(3, "WS80"));
  // A type the list lacks is appended.
  EXPECT_TRUE(settings.SetSpecificColumn(23, "Other"));
  // The two replaced types keep their places and 23 comes last.
  EXPECT_EQ(settings.GetTypes(), (std::vector<std::int32_t>{3, 5, 6, 7, 8, 4, 12, 15, 14, 16, 9, 23}));
}

}  // namespace
