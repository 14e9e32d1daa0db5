/*
 * Tests which column the view takes as primary for a measurement type, and the queries that build
 * on that choice: statistic columns, keys, value ranges, common gaps, the guessed dataset type and
 * the sector-weighted displacement height. The fixture holds speeds at 40, 60 and 80 m with
 * different recovery, so that the highest, the lowest and the most complete column are three
 * different ones. Tests that depend on the default rule clear the stored primary-column settings
 * first.
 */
#include <gtest/gtest.h>

#include "engine/views/data_frame_spy.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

class SpyPrimary : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 20);
    m_frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
    CDataColumn& low = AddColumn(m_frame, "WS40", 3, 1, 40.0f);
    AddColumn(m_frame, "WS60", 3, 1, 60.0f);
    CDataColumn& top = AddColumn(m_frame, "WS80", 3, 1, 80.0f);
    // With 2 and 4 of 20 steps missing, WS40 has 90 % and WS80 80 %, while WS60 is complete.
    std::fill(low.GetValuesForWriting(TestWriteKey()).begin(), low.GetValuesForWriting(TestWriteKey()).begin() + 2, MissingValue);  // 90 %
    std::fill(top.GetValuesForWriting(TestWriteKey()).begin(), top.GetValuesForWriting(TestWriteKey()).begin() + 4, MissingValue);  // 80 %
  }
  CDataFrame m_frame;
};

TEST_F(SpyPrimary, PrimaryColumnByOption) {
  auto& settings = m_frame.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings;
  // The reference stays tied to the frame's metadata, so each assignment below takes effect at the
  // next query. With the list empty, recovery decides.
  settings.clear();
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(3), "WS60");  // highest recovery
  settings.emplace_back(3, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "");
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(3), "WS80");
  settings[0] = CPrimaryColumnSetting(3, EPrimaryColumnOption::LOWEST_VISIBLE_COLUMN, "");
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(3), "WS40");
  settings[0] = CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS40");
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(3), "WS40");
  // A named column that is not in the frame gives WS80 here, not the most complete column, WS60.
  settings[0] = CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "deleted");
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(3), "WS80");
  // Without a column of the type the ID is empty and the key is a default one; neither call fails.
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(6), "");
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnKey(6), TriKey());
}

TEST_F(SpyPrimary, StatisticColumnsAndKeysOfThePrimaryColumn) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings.clear();
  CDataColumn& sd40 = AddColumn(m_frame, "SD40", 3, 2, 40.0f);
  CDataColumn& sd60 = AddColumn(m_frame, "SD60", 3, 2, 60.0f);
  // No statistic child: the SD column nearest the primary column's height.
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnOfTypeKey({3, 2}), &sd60);
  // The link outranks distance: SD40 is 20 m away from WS60 and SD60 level with it, yet the linked
  // column is now the answer.
  testing::Link(*m_frame.FindColumnByID("WS60"), sd40, LINK_TO_STATISTIC);
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnOfTypeKey({3, 2}), &sd40);
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnOfTypeKey({6, 2}), nullptr);
  const std::vector<TriKey> keys = m_frame.GetSpy().GetColumnKeysFromIDs({"WS40", "WS80"});
  // The primary speed is at 60 m, so both candidates are 20 m away and recovery decides, 90 %
  // against 80 %.
  EXPECT_EQ(m_frame.GetSpy().PickPrimaryColumnKey(3, keys).m_sColumnID, "WS40");  // equally near: the higher recovery
  EXPECT_EQ(m_frame.GetSpy().PickPrimaryColumnKey(3, m_frame.GetSpy().GetColumnKeysFromIDs({"WS60"})).m_sColumnID, "WS60");
  EXPECT_EQ(m_frame.GetSpy().PickPrimaryColumnKey(6, keys), TriKey());
  // The first member of the selection chooses the rule: 1 gives the primary column, 2 the one
  // nearest the given height, here 1 m from WS80. The value 7 matches no rule and gives an empty
  // list.
  EXPECT_EQ(m_frame.GetSpy().SelectColumns({1, 0.0f}, {3, 1}).front(), m_frame.FindColumnByID("WS60"));
  EXPECT_EQ(m_frame.GetSpy().SelectColumns({2, 79.0f}, {3, 1}).front(), m_frame.FindColumnByID("WS80"));
  EXPECT_TRUE(m_frame.GetSpy().SelectColumns({7, 0.0f}, {3, 1}).empty());
}

TEST_F(SpyPrimary, AirDensityFollowsTheTemperature) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings.clear();
  AddColumn(m_frame, "T2", 6, 1, 2.0f);
  AddColumn(m_frame, "RHO2", 11, 1, 2.0f);
  AddColumn(m_frame, "RHO78", 11, 1, 78.0f);
  // RHO2 stands level with the temperature column. The primary speed at 60 m is nearer to 78 m, so
  // following the speed would have picked RHO78.
  EXPECT_EQ(m_frame.GetSpy().GetPrimaryColumnIDOfType(11), "RHO2");
}

TEST_F(SpyPrimary, RangeOfValuesAndGaps) {
  float minimum = -1.0f;
  float maximum = -1.0f;
  // Both outputs start at -1 to show that they are written even when no column matches: the call
  // returns false and leaves 0 and 25 in them.
  EXPECT_FALSE(m_frame.GetSpy().GetRangeOfValues({6, 1}, CFilterCriteria(m_frame), minimum, maximum));
  EXPECT_EQ(minimum, 0.0f);
  EXPECT_EQ(maximum, 25.0f);
  // One raised value in one of the three columns is enough to move the maximum, so the range is
  // taken over all columns of the type.
  m_frame.FindColumnByID("WS60")->GetValuesForWriting(TestWriteKey())[3] = 7.0f;
  EXPECT_TRUE(m_frame.GetSpy().GetRangeOfValues({3, 1}, CFilterCriteria(m_frame), minimum, maximum));
  EXPECT_EQ(minimum, 1.0f);
  EXPECT_EQ(maximum, 7.0f);
  // With an empty list of IDs the chain covers all 20 steps.
  const CSegmentChain all = m_frame.GetSpy().GetCommonGapSegmentChain(CFilterCriteria(m_frame), {}, false);
  EXPECT_EQ(all.GetNumberOfTimeSteps(), 20);
  // WS40 lacks steps 0 to 1 and WS80 steps 0 to 3. Only a step missing in both is a common gap,
  // which leaves 0 to 1.
  const CSegmentChain gaps = m_frame.GetSpy().GetCommonGapSegmentChain(CFilterCriteria(m_frame), {"WS40", "WS80"}, false);
  EXPECT_EQ(gaps.GetSegments(), (std::vector<CSegment>{{0, 1}}));
}

TEST(SpyDatasetType, GuessedFromFormatAndContents) {
  struct SCase {
    std::int32_t m_iFileType;
    std::vector<float> m_afSpeedHeights;
    std::int32_t m_iExpected;
  };
  // Format 4 is told apart by sensor height, while 33 and 40 settle the type with no columns at
  // all. Format 0 leaves it to the contents, where eight heights give another answer than two.
  for (const SCase& c : {SCase{4, {100.0f}, 1}, SCase{4, {60.0f}, 0}, SCase{33, {}, 4}, SCase{40, {}, 3},
                         SCase{0, {40, 50, 60, 70, 80, 90, 100, 110}, 3}, SCase{0, {40.0f, 60.0f}, 0}}) {
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
    for (std::size_t i = 0; i < c.m_afSpeedHeights.size(); ++i) {
      AddColumn(frame, "WS" + std::to_string(i), 3, 1, c.m_afSpeedHeights[i]);
    }
    EXPECT_EQ(frame.GetSpy().GuessDatasetType(c.m_iFileType), c.m_iExpected) << c.m_iFileType;
  }
}

TEST(SpyDatasetType, StationAndModelledRecords) {
  CDataFrame station;
  testing::SetGrid(station, "2020-01-01T00:00", testing::kTenMinutes, 10);
  AddColumn(station, "WS10", 3, 1, 10.0f);
  AddColumn(station, "T2", 6, 1, 2.0f);
  EXPECT_EQ(station.GetSpy().GuessDatasetType(0), 2);
  CDataFrame model;
  // 24 times 3653 hourly steps make 87,672, just over ten years.
  testing::SetGrid(model, "2010-01-01T00:00", 3'600'000'000, 24 * 3653);
  CDataColumn& speed = AddColumn(model, "WS100", 6, 1, 100.0f);
  EXPECT_EQ(model.GetSpy().GuessDatasetType(0), 6);
  // A single gap in the long record is enough to change the answer from 6 to 2. The value is
  // written in place, so the column's cache is cleared before asking again.
  speed.GetValuesForWriting(TestWriteKey())[7] = MissingValue;
  speed.ClearCache(1);
  EXPECT_EQ(model.GetSpy().GuessDatasetType(0), 2);
}

TEST_F(SpyPrimary, DisplacementHeightWeightedBySector) {
  CDisplacementHeightSettings& settings = m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings;
  // Four entries make sectors 90 degrees wide: a direction of 0 falls in the first and 90 in the
  // second.
  settings.m_afSectorHeights = {10.0f, 20.0f, 30.0f, 40.0f};
  EXPECT_EQ(m_frame.GetSpy().GetSectorWeightedDisplacementHeight(), 0.0f);  // no direction column
  CDataColumn& direction = AddColumn(m_frame, "WD", 5, 1, 78.0f);
  direction.GetValuesForWriting(TestWriteKey()).assign(20, 90.0f);
  std::fill(direction.GetValuesForWriting(TestWriteKey()).begin(), direction.GetValuesForWriting(TestWriteKey()).begin() + 5, 0.0f);
  // Without a named column the primary direction column counts: 5 steps
  // from the north, 15 from the east.
  EXPECT_FLOAT_EQ(m_frame.GetSpy().GetSectorWeightedDisplacementHeight(), (5 * 10.0f + 15 * 20.0f) / 20.0f);
  direction.GetValuesForWriting(TestWriteKey()).assign(20, MissingValue);
  // With no usable direction at any step there is nothing to weight by, and the result is 0.
  EXPECT_EQ(m_frame.GetSpy().GetSectorWeightedDisplacementHeight(), 0.0f);
  settings.m_sDirectionColumnId = "WS40";  // not a direction
  EXPECT_EQ(m_frame.GetSpy().GetSectorWeightedDisplacementHeight(), 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
