/*
 * Checks the list of primary-column choices for one measurement type and the index of the current
 * one. A single frame with two mean speed columns and one of another subtype serves a stored
 * specific column, a stored rule and a type without a setting.
 */
#include <gtest/gtest.h>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/primary_column_settings.h"

namespace aeolyx_engine_lib {
namespace {

using Option = EPrimaryColumnOption;

TEST(PrimaryColumnChoices, RulesThenMeanColumnsThenTheStoredColumn) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
  testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  testing::AddColumn(frame, "WS60", 3, 1, 60.0f);
  testing::AddColumn(frame, "WS80_SD", 3, 2, 80.0f);
  CPrimaryColumnSettings settings;
  // WS80_SD has subtype 2 while the search asks for subtype 1, so it can enter the list only as
  // the stored column.
  settings.SetSpecificColumn(3, "WS80_SD");
  const CPrimaryColumnSettings::SChoices choices = settings.GetChoices(frame, 3);
  // Four rules, two mean columns and the stored column make 7.
  ASSERT_EQ(choices.m_aChoices.size(), 7u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(choices.m_aChoices[i].second, CPrimaryColumnSetting(3, static_cast<Option>(i))) << i;
  }
  std::vector<std::string> specific;
  for (std::size_t i = 4; i < choices.m_aChoices.size(); ++i) {
    EXPECT_EQ(choices.m_aChoices[i].second.m_eOption, Option::SPECIFIC_COLUMN);
    specific.push_back(choices.m_aChoices[i].second.m_idColumn);
  }
  ASSERT_EQ(specific.back(), "WS80_SD");
  // The stored column is appended last, at index 6 of 7.
  EXPECT_EQ(choices.m_iCurrent, 6u);
  // The two means are counted rather than located, so their order in the list is left open.
  EXPECT_EQ(std::count(specific.begin(), specific.end(), "WS80"), 1);
  EXPECT_EQ(std::count(specific.begin(), specific.end(), "WS60"), 1);

  // A rule is found among the four; a type without a setting offers nothing.
  settings.SetSetting(CPrimaryColumnSetting(3, Option::LOWEST_VISIBLE_COLUMN));
  // The lowest-column rule is the second of the four, hence index 1.
  EXPECT_EQ(settings.GetChoices(frame, 3).m_iCurrent, 1u);
  EXPECT_TRUE(settings.GetChoices(frame, 23).m_aChoices.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
