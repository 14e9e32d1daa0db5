/*
 * Checks the per-column flag counts under a filter on a frame of two columns and ten ten-minute
 * steps. The fixture gives the speed column overlapping flags and a missing last value, and the
 * direction column one flag at its end. The tests cover the plain counts, a filter narrowed in
 * time, columns without flags, and calls that fail after a successful one.
 */
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;

class FlaggedData : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = AddDataset(m_workbook, "Mast", "2020-01-01T00:00", 10).m_pDataFrame.get();
    for (const char* id : {"Icing", "Tower", "Unused"}) {
      CFlag flag;
      flag.m_sFlagID = id;
      m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(flag);
    }
    CDataColumn& speed = AddColumn(*m_pFrame, "WS", 3, 1);
    speed.GetValuesForWriting(TestWriteKey())[9] = MissingValue;
    CDataColumn& direction = AddColumn(*m_pFrame, "WD", 5, 1);
    // Steps 2 and 3 end up under both flags, so the speed row adds up to 4 + 4 + 3 = 11 although
    // only nine steps have a value.
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*m_pFrame, CSegment(0, 3)));
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Tower", CSegmentChain(*m_pFrame, CSegment(2, 4)));
    direction.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Tower", CSegmentChain(*m_pFrame, CSegment(8, 9)));
    m_settings.m_idDataset = "Mast";
    // The filter starts without a restriction, so the first counts cover the whole record.
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(FlaggedData, CountsEachFlagOfTheColumnsUnderTheFilter) {
  CVizadivaFlaggedData unit;
  EXPECT_TRUE(unit.IsDirty());
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_FALSE(unit.IsDirty());
  // The unused flag does not appear.
  EXPECT_EQ(unit.m_asFlagIDs, (std::vector<std::string>{"<Unflagged data>", "Icing", "Tower"}));
  ASSERT_EQ(unit.m_asColumnLabels.size(), 2u);
  ASSERT_EQ(unit.m_Counts.GetRowCount(), 2u);
  // Speed: steps 5 to 8 unflagged (9 has no value), 0-3 icing, 2-4 tower.
  EXPECT_EQ(unit.m_Counts(0, 0), 4);
  EXPECT_EQ(unit.m_Counts(0, 1), 4);
  EXPECT_EQ(unit.m_Counts(0, 2), 3);
  // Steps 0 to 7; "Tower" takes the last two.
  EXPECT_EQ(unit.m_Counts(1, 0), 8);
  // The speed column brings "Icing" into the list, and the direction column, which lacks it, shows
  // 0.
  EXPECT_EQ(unit.m_Counts(1, 1), 0);
  EXPECT_EQ(unit.m_Counts(1, 2), 2);
  // The rest of the filter still counts: only the first half of the record.
  m_settings.m_FilterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(aeolyx_engine_lib::testing::T("2020-01-01T00:00"), aeolyx_engine_lib::testing::T("2020-01-01T00:50")));
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  // The range keeps steps 0 to 4, and the speed column carries a flag on each of them.
  EXPECT_EQ(unit.m_Counts(0, 0), 0);
  // The direction column has no flag before step 8, so all five steps count. A sixth would mean
  // that the step at 00:50, the end of the range, had been let in.
  EXPECT_EQ(unit.m_Counts(1, 0), 5);
}

TEST_F(FlaggedData, ColumnsWithoutFlagsGiveOnlyTheUnflaggedCount) {
  // Only the chains are removed. The three flags stay registered in the frame's manager and must
  // still not be listed.
  for (CDataColumn* column : m_pFrame->GetColumns()) {
    column->GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  }
  CVizadivaFlaggedData unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_asFlagIDs, (std::vector<std::string>{"<Unflagged data>"}));
  // Nine against ten: the speed column has no value at step 9, and such a step is not unflagged
  // data.
  EXPECT_EQ(unit.m_Counts(0, 0), 9);
  EXPECT_EQ(unit.m_Counts(1, 0), 10);
}

// Results must survive both ways of failing, an unknown dataset and an empty column list. This
// differs from the flagged-records matrix, which empties itself.
TEST_F(FlaggedData, MissingInputsLeaveEarlierResults) {
  CVizadivaFlaggedData unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  m_settings.m_idDataset = "Unknown";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  EXPECT_FALSE(unit.CountFlaggedTimeSteps(*m_pFrame, m_settings.m_FilterCriteria, {}));
  // Still the two columns and three flags of the first call.
  EXPECT_EQ(unit.m_asColumnLabels.size(), 2u);
  EXPECT_EQ(unit.m_Counts.GetColumnCount(), 3u);
}

}  // namespace
