// Data recovery, missing and flagged stretches of two masts imported from
// real logger files: ten-minute data of three heights with paired booms,
// each channel missing the same seven steps of an hour's gap in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "engine/analysis/statistics/recovery/missing_data.h"
#include "engine/editing/flags/flagged_segments.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace aeolyx_engine_lib {
namespace {


// The first day holds 51 ten-minute steps and the second 144, together 195. The counts expected in
// the tests are derived from this figure and the gap.
constexpr std::uint64_t kSteps = 195;  // 9 January 2016 15:30 to 10 January 23:50
constexpr std::uint64_t kValues = 188;
// Both ends belong to a segment, so 2 to 8 is seven steps, and 195 - 7 leaves the 188 values. Step
// 0 is 15:30, which puts step 2 at 15:50.
const CSegment kGap(2, 8);  // 15:50 to 16:50 of the first day

// The first entry matters: the test of flagged stretches cuts the columns down to one and relies
// on that being Spd80mN, the column it flags.
const std::vector<std::string> kSpeeds = {"Spd80mN", "Spd80mS", "Spd60mN", "Spd60mS", "Spd40mN", "Spd40mS"};

// Each test gets a fresh workbook with both demo masts loaded, so a flag set in one test doesn't
// reach the next. SpeedSettings builds the request for the six speed columns that the recovery
// analyses take.
class ImportedMastRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::AddDemoMasts(m_workbook));
    m_pFrame = m_workbook.FindDataset("mast_10min_demo")->m_pDataFrame.get();
    // The expected counts hold only for a grid of this length, so a different one ends the test
    // here instead of in a series of wrong figures.
    ASSERT_EQ(m_pFrame->GetNumberOfTimeSteps(), static_cast<std::int64_t>(kSteps));
  }

  CVizadivaSettings SpeedSettings() const {
    CVizadivaSettings settings;
    for (const std::string& id : kSpeeds) {
      settings.m_akColumns.push_back(m_pFrame->FindColumnByID(id)->GetTriKey());
    }
    // Only unflagged steps are selected as valid. This is what lets a flag lower the valid count
    // while the possible count stays as it is.
    settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    settings.m_FilterCriteria = CFilterCriteria(m_workbook);
    return settings;
  }

  CWorkbook m_workbook;
  // Points into a dataset that m_workbook owns, so it is valid only as long as the workbook keeps
  // that dataset.
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(ImportedMastRecovery, RecoveryByHeightHourAndMonth) {
  const CVizadivaSettings settings = SpeedSettings();
  CVizadivaDataRecoveryByHeight byHeight;
  ASSERT_TRUE(byHeight.Generate(m_workbook, settings));
  ASSERT_EQ(byHeight.m_aHeightBins.size(), 3u);
  // The bins come by rising height, although kSpeeds lists 80 m first.
  const float heights[] = {40.0f, 60.0f, 80.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(heights[i]);
    const CVizadivaDataRecoveryBin& level = byHeight.m_aHeightBins[i].second;
    EXPECT_FLOAT_EQ(byHeight.m_aHeightBins[i].first, heights[i]);
    EXPECT_EQ(level.m_aColumns.size(), 2u);  // both booms
    EXPECT_EQ(level.m_nPossibleDataPoints, 2 * kSteps);
    EXPECT_EQ(level.m_nValidDataPoints, 2 * kValues);
    EXPECT_FLOAT_EQ(level.GetValue(0), 188.0f * 100.0f / 195.0f);
  }
  // The gap takes the first day's 16:00 to 16:50 away, the second day's
  // stay.
  CVizadivaDataRecoveryByHour byHour;
  ASSERT_TRUE(byHour.Generate(m_workbook, settings));
  // Six columns with six steps in this hour on each of two days make 72 possible points. Steps 3
  // to 8 of the gap are the first day's, so 36 remain, which is 50 % for a single column.
  EXPECT_EQ(byHour.m_aHourBins[16].m_nPossibleDataPoints, 6 * 12u);
  EXPECT_EQ(byHour.m_aHourBins[16].m_nValidDataPoints, 6 * 6u);
  EXPECT_FLOAT_EQ(byHour.m_aHourBins[16].GetColumnRecoveryRate(3), 50.0f);
  EXPECT_EQ(byHour.m_OverallBin.m_nValidDataPoints, 6 * kValues);
  // The maker's table: one month, each level's fraction.
  CVizadivaKESTRANDRRByHeightAndMonth byMonth;
  ASSERT_TRUE(byMonth.Generate(*m_pFrame, settings));
  EXPECT_EQ(byMonth.m_nFirstYear, 2016);
  // Months count from 0, so this is January.
  EXPECT_EQ(byMonth.m_nFirstMonth, 0);
  ASSERT_EQ(byMonth.m_aHeightStats.size(), 3u);
  // Comparing vectors of float is exact. The expected fraction is therefore taken through the
  // percentage and back, since 188 / 195 computed directly could round differently in the last
  // bit.
  EXPECT_EQ(byMonth.m_aHeightStats[2].m_afMonthlyRecovery, (std::vector<float>{(188.0f * 100.0f / 195.0f) / 100.0f}));
}

TEST_F(ImportedMastRecovery, MissingStretchesAndCoverageOfBothMasts) {
  const CDataFrame& other = *m_workbook.FindDataset("toa5_mast_demo")->m_pDataFrame;
  const std::vector<TriKey> keys = {other.FindColumnByID("Dir78mS")->GetTriKey(),
                                    m_pFrame->FindColumnByID("Spd80mN")->GetTriKey()};
  CVizadivaMissingData missing;
  ASSERT_TRUE(missing.Generate(m_workbook, keys, CFilterCriteria(m_workbook)));
  ASSERT_EQ(missing.m_aMissingDataSegments.size(), 2u);
  // The same stretch in both: in the order of the keys.
  EXPECT_EQ(missing.m_aMissingDataSegments[0].m_kColumn, keys[0]);
  EXPECT_EQ(missing.m_aMissingDataSegments[1].m_Segment, kGap);

  CVizadivaDataRecoveryStatsAcrossWorkbook coverage;
  ASSERT_TRUE(coverage.Generate(m_workbook, m_workbook.GetDatasetIDs(true), CFilterCriteria(m_workbook),
                                ToCode(EMeasurementType::HWS), false));
  ASSERT_EQ(coverage.m_aCoverage.size(), 2u);
  for (const CDataCoverageInfo& row : coverage.m_aCoverage) {
    SCOPED_TRACE(row.m_sLabel);
    EXPECT_TRUE(row.m_bValid);
    // The steps with data and the gap chain divide the period between them: 188 + 7 = 195.
    EXPECT_EQ(row.m_Chain.GetNumberOfTimeSteps(), static_cast<std::int64_t>(kValues));
    EXPECT_EQ(row.m_GapChain.GetSegments(), std::vector<CSegment>{kGap});
  }
}

TEST_F(ImportedMastRecovery, FlaggedStretchesBecomeOneRemovalPerColumnAndFlag) {
  CDataColumn& speed = *m_pFrame->FindColumnByID("Spd80mN");
  // Ten steps here and five in the next segment, both clear of the gap at 2 to 8, so all 15
  // flagged steps hold values that the flag takes away.
  CSegmentChain icing(*m_pFrame, CSegment(20, 29));
  icing.Or(CSegmentChain(*m_pFrame, CSegment(100, 104)));
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);
  CVizadivaFlaggedSegments flagged;
  ASSERT_TRUE(flagged.Generate(*m_pFrame, {"Spd80mN", "Spd80mS"}, {"Icing"}));
  // Spd80mS is given no flag, so both rows belong to Spd80mN, one for each segment of the chain.
  ASSERT_EQ(flagged.m_aFlaggedSegments.size(), 2u);
  const auto instructions = flagged.MakeFlagInstructions();
  // The two rows share their column and flag and so merge into one instruction, whose segments are
  // the whole chain again.
  ASSERT_EQ(instructions->size(), 1u);
  EXPECT_TRUE((*instructions)[0].m_segments == icing);
  const auto ranges = flagged.GetDateRangesForRows({0});
  ASSERT_NE(ranges, nullptr);
  EXPECT_TRUE((*ranges)[0] == icing.GetDateRangeOfSegment(CSegment(20, 29)));
  // The flagged steps count as possible, not as valid, for that column.
  CVizadivaSettings settings = SpeedSettings();
  // Keeps Spd80mN alone; the other five columns would add unflagged points to the overall bin.
  settings.m_akColumns.resize(1);
  CVizadivaDataRecoveryByHour byHour;
  ASSERT_TRUE(byHour.Generate(m_workbook, settings));
  EXPECT_EQ(byHour.m_OverallBin.m_nPossibleDataPoints, kSteps);
  EXPECT_EQ(byHour.m_OverallBin.m_nValidDataPoints, kValues - 15);
}

}  // namespace
}  // namespace aeolyx_engine_lib
