/*
 * Checks the counts of missing and excluded steps over the whole frame, over part of it, and when
 * there is nothing to count. The fixture places gaps and flagged segments at known steps of a
 * twelve-step dataset, so each expected number can be found by listing steps.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"

#include <gtest/gtest.h>

#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

class GapFillStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    // The workbook owns the frame, so this pointer is good only as long as the workbook keeps the
    // dataset.
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", 12).m_pDataFrame.get();
    CFlag icing("Icing", 1, true, false, "");
    m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
    // Differs from Icing in its last true, and its steps are not counted as excluded: it covers
    // all twelve steps, yet S80 has 7.
    CFlag note("Note", 2, true, true, "");
    m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(note);
    CDataColumn& speed = testing::AddColumn(*m_pFrame, "S80", 3, 1, 80.0f);
    for (const int i : {0, 1, 6, 10}) {
      speed.GetValuesForWriting(TestWriteKey())[i] = MissingValue;
    }
    // Steps 1 and 6 are missing and flagged to be excluded too.
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*m_pFrame, CSegment(1, 7)));
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Note", CSegmentChain(*m_pFrame, CSegment(0, 11)));
    CDataColumn& direction = testing::AddColumn(*m_pFrame, "D78", 5, 1, 78.0f);
    direction.GetValuesForWriting(TestWriteKey())[11] = MissingValue;
    m_settings.m_idDataset = "Mast";
    // An unknown name and a repeated one are put in on purpose; only two entries may result.
    m_settings.m_asColumnsToReconstruct = {"S80", "Deleted", "D78", "S80"};
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CModSettingsReconstruction m_settings;
};

TEST_F(GapFillStatistics, CountsMissingAndExcludedStepsOfEachColumnOnce) {
  CVizadivaGapFillStatistics unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings));
  ASSERT_EQ(unit.m_mapColumns.size(), 2u);
  EXPECT_EQ(unit.GetMissingSteps("S80"), 4);
  // Steps 1 to 7 under Icing, both ends included.
  EXPECT_EQ(unit.GetExcludedSteps("S80"), 7);
  EXPECT_EQ(unit.GetMissingSteps("D78"), 1);
  EXPECT_EQ(unit.GetExcludedSteps("D78"), 0);
  EXPECT_EQ(unit.GetMissingSteps("Deleted"), 0);
  EXPECT_EQ(unit.GetExcludedSteps("Deleted"), 0);
  // The column named twice counts once, as the table shows it once.
  EXPECT_EQ(unit.m_nTotalMissing, 5);
  EXPECT_EQ(unit.m_nTotalExcluded, 7);
  EXPECT_EQ(unit.m_mapColumns.at("S80").m_sLabel, m_pFrame->FindColumnByID("S80")->GetLabel(false));
}

TEST_F(GapFillStatistics, APartialPeriodNarrowsTheCounts) {
  // Steps 5 to 8 (the end is exclusive).
  m_settings.m_dateRange = COptionalDateRange(
      CDateRange(testing::T("2020-01-01T00:50Z"), testing::T("2020-01-01T01:30Z")), true);
  CVizadivaGapFillStatistics unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings));
  // Of the missing steps 0, 1, 6 and 10 only 6 lies in the period.
  EXPECT_EQ(unit.GetMissingSteps("S80"), 1);
  // Icing covers 5, 6 and 7 of the four steps; step 8 is past its end.
  EXPECT_EQ(unit.GetExcludedSteps("S80"), 3);
  EXPECT_EQ(unit.GetMissingSteps("D78"), 0);
  EXPECT_EQ(unit.m_nTotalMissing + unit.m_nTotalExcluded, 4);
}

TEST_F(GapFillStatistics, NothingWithoutDatasetOrColumns) {
  CVizadivaGapFillStatistics unit;
  // Fills the unit first, so that the empty results below show that old entries were dropped.
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings));
  CDataFrame orphan;
  testing::SetGrid(orphan, "2020-01-01T00:00Z", testing::kTenMinutes, 3);
  // The orphan has a grid and a column of a requested name, which leaves the lack of a dataset as
  // the reason for the refusal.
  testing::AddColumn(orphan, "S80", 3, 1, 80.0f);
  EXPECT_FALSE(unit.Generate(orphan, m_settings));
  EXPECT_TRUE(unit.m_mapColumns.empty());
  EXPECT_EQ(unit.m_nTotalMissing, 0);
  m_settings.m_asColumnsToReconstruct.clear();
  // This frame does belong to a dataset, so here the empty column list alone causes the refusal.
  EXPECT_FALSE(unit.Generate(*m_pFrame, m_settings));
}

}  // namespace
}  // namespace aeolyx_engine_lib
