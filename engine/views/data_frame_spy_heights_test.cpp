/*
 * Tests how the view groups, measures and pairs columns by sensor height. Most tests add a few
 * columns at chosen heights to the fixture's empty 20-step frame, whose colocation threshold is 1
 * m, and compare the answer with one worked out from those heights. Data recovery matters for the
 * nearest-column search alone, so that test blanks some steps. The wide-group test without speeds
 * builds its own frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/views/data_frame_spy.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

class SpyHeights : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 20);
    m_frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  }
  // Missing values at the first `count` steps.
  static void Blank(CDataColumn& column, std::size_t count) {
    // `count` must not exceed the number of steps, as the end of the range is not checked. The
    // values are changed in place, so the column's cache is cleared afterwards.
    std::fill(column.GetValuesForWriting(TestWriteKey()).begin(), column.GetValuesForWriting(TestWriteKey()).begin() + static_cast<std::ptrdiff_t>(count), MissingValue);
    column.ClearCache(1);
  }
  CDataFrame m_frame;
};

TEST_F(SpyHeights, LevelsJoinTheRunningMean) {
  AddColumn(m_frame, "A", 3, 1, 10.0f);
  AddColumn(m_frame, "B", 3, 1, 10.5f);
  AddColumn(m_frame, "C", 3, 1, 11.2f);
  AddColumn(m_frame, "P", 9, 1, 10.0f);  // turbine output: no height level
  // A and B first make a level at 10.25 m. C is 1.2 m from A but 0.95 m from that mean, so it
  // still joins, and the level ends at about 10.57 m.
  const std::vector<float> levels = m_frame.GetSpy().GetHeightLevels(m_frame.GetColumns());
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_NEAR(levels[0], (10.0f + 10.5f + 11.2f) / 3.0f, 1e-4);
  EXPECT_EQ(m_frame.GetSpy().GetDistinctHeights({"A", "P"}, 1.0f, false).size(), 1u);
  EXPECT_EQ(m_frame.GetSpy().CountDistinctHeights({m_frame.FindColumnByID("P")}), 0u);
}

TEST_F(SpyHeights, NearestColumnPrefersRecoveryWithinTheThreshold) {
  CDataColumn& low = AddColumn(m_frame, "WS79", 3, 1, 79.5f);
  CDataColumn& high = AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  AddColumn(m_frame, "P80", 9, 1, 80.0f);
  const std::vector<CDataColumn*> all = m_frame.GetColumns();
  // Equal recovery: the one listed first among the candidates (the nearer).
  EXPECT_EQ(m_frame.GetSpy().FindColumnNearestHeight(all, 80.0f), &high);
  // Five of 20 steps go missing, so WS80 falls to 75 % recovery. WS79 is complete and only 0.5 m
  // off the target, within the threshold, and takes over.
  Blank(high, 5);
  EXPECT_EQ(m_frame.GetSpy().FindColumnNearestHeight(all, 80.0f), &low);
  EXPECT_EQ(m_frame.GetSpy().FindColumnNearestHeight({m_frame.FindColumnByID("P80")}, 80.0f), nullptr);
  // From 79 m the distances are 0.5 and 1.0 m, nearest first; P80 gets no entry although it stands
  // at 80 m.
  const auto distances = m_frame.GetSpy().GetColumnsByHeightDistance(all, 79.0f);
  ASSERT_EQ(distances.size(), 2u);
  EXPECT_EQ(distances[0].first, &low);
  EXPECT_FLOAT_EQ(distances[1].second, 1.0f);
}

TEST_F(SpyHeights, HeightsOfFrameAndColumns) {
  AddColumn(m_frame, "N", 3, 1, -5.0f);
  // The one sensor is at -5 m, yet the maximum is 0: negative heights do not lower it. An unknown
  // ID also reads as height 0.
  EXPECT_EQ(m_frame.GetSpy().GetMaximumHeightInMetres(), 0.0f);
  EXPECT_EQ(m_frame.GetSpy().GetColumnHeight("missing"), 0.0f);
  AddColumn(m_frame, "A", 3, 1, 40.0f);
  EXPECT_EQ(m_frame.GetSpy().GetMaximumHeightInMetres(), 40.0f);
  // 40 m lies 0.5 m from the height asked for, inside the 1 m threshold.
  EXPECT_EQ(m_frame.GetSpy().GetColumnIDsAtHeight({"N", "A"}, 40.5f), std::vector<std::string>{"A"});
  // The two sensors stand exactly on the limits of the range, and one of them is returned.
  EXPECT_EQ(GetColumnsInHeightRange(m_frame.GetColumns(), -5.0f, 40.0f).size(), 1u);
}

TEST_F(SpyHeights, PairsAndWideGroups) {
  AddColumn(m_frame, "A1", 3, 1, 80.0f);
  AddColumn(m_frame, "A2", 3, 1, 80.3f);
  AddColumn(m_frame, "B1", 3, 1, 40.0f);
  AddColumn(m_frame, "V", 4, 1, 40.2f);
  // A1 and A2 are 0.3 m apart, within the 0.5 m passed in. V stands 0.2 m from B1 but has another
  // type, so it makes no pair here and appears in the vertical pairs below.
  const auto pairs = m_frame.GetSpy().GetSpeedColumnPairsAtSameHeight(0.5f);
  ASSERT_EQ(pairs.size(), 1u);
  // In the standard column order (the higher sensor first).
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"A2", "A1"}));
  const auto vertical = m_frame.GetSpy().GetVerticalAndHorizontalSpeedPairs();
  ASSERT_EQ(vertical.size(), 1u);
  EXPECT_EQ(vertical[0].second, "B1");
  // Span 40.3: groups must span more than 20.15 m.
  const auto wide = m_frame.GetSpy().SelectWideHeightGroups({{"A1", "B1"}, {"A1", "A2"}, {"B1"}});
  // A1 with B1 spans 40 m and stays. A1 with A2 spans 0.3 m and a single column spans nothing, so
  // both groups go.
  EXPECT_EQ(wide, (std::vector<std::vector<std::string>>{{"A1", "B1"}}));
}

TEST(SpyHeightsAlone, WideGroupsWithoutSpeedsKeepEveryPairOfHeights) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 2);
  AddColumn(frame, "T1", 6, 1, 2.0f);
  AddColumn(frame, "T2", 6, 1, 2.0f);
  // With no speed column there is no span to measure against: the pair stays even though both
  // sensors are at 2 m, while the group of one is dropped.
  EXPECT_EQ(frame.GetSpy().SelectWideHeightGroups({{"T1", "T2"}, {"T1"}}).size(), 1u);
}

TEST_F(SpyHeights, HeightPairCombinations) {
  AddColumn(m_frame, "A1", 3, 1, 10.0f);
  AddColumn(m_frame, "A2", 3, 1, 10.0f);
  AddColumn(m_frame, "B1", 3, 1, 50.0f);
  const auto combinations = m_frame.GetSpy().GetTwoHeightColumnCombinations({"A1", "A2", "B1", "nope"});
  ASSERT_NE(combinations, nullptr);
  // Each non-empty choice from the lower level is joined with one from the upper: three choices
  // from A1 and A2 times one from B1. The unknown ID is passed over.
  EXPECT_EQ(*combinations, (std::vector<std::vector<std::string>>{{"A1", "A2", "B1"}, {"A1", "B1"}, {"A2", "B1"}}));
  EXPECT_TRUE(m_frame.GetSpy().GetTwoHeightColumnCombinations({"A1", "A2"})->empty());  // one level
}

TEST_F(SpyHeights, HeightPairCombinationsAreCapped) {
  // Twenty sensors on one level allow 2^20 - 1 = 1,048,575 choices, each to be joined with H. The
  // call then reports too many and returns an empty list, not a shortened one.
  std::vector<std::string> ids;
  for (int i = 0; i < 20; ++i) {
    ids.push_back("L" + std::to_string(i));
    AddColumn(m_frame, ids.back(), 3, 1, 10.0f);
  }
  ids.push_back("H");
  AddColumn(m_frame, "H", 3, 1, 60.0f);
  bool tooMany = false;
  const auto combinations = m_frame.GetSpy().GetTwoHeightColumnCombinations(ids, &tooMany);
  EXPECT_TRUE(tooMany);
  EXPECT_TRUE(combinations->empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
