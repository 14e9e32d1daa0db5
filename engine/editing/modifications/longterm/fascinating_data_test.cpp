#include "engine/editing/modifications/longterm/fascinating_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// A day of ten-minute target data and two days of hourly reference data
// from the same midnight; the adjustment compares them hourly.
class AdjustmentFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& target = *testing::AddDataset(m_workbook, "A", "2020-01-01T00:00:00Z", 144).m_pDataFrame;
    CDataFrame& reference = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    testing::SetGrid(reference, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 48);
    std::vector<float>& speed = AddColumn(target, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& direction = AddColumn(target, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    AddColumn(target, "T2", 6, 1, 2.0f);
    std::vector<float>& referenceSpeed = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    AddColumn(reference, "WD", 5, 1, 50.0f);
    for (std::size_t i = 0; i < speed.size(); ++i) {
      speed[i] = 4.0f + static_cast<float>(i / 6 % 7);  // steady within each hour
      direction[i] = static_cast<float>(i / 6 * 15 % 360);
    }
    speed[6 * 5] = MissingValue;  // hour 5 keeps five of its six steps
    for (std::size_t i = 0; i < referenceSpeed.size(); ++i) {
      referenceSpeed[i] = 3.0f + 0.8f * static_cast<float>(i % 7);
    }
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    adjustment->m_sTargetDatasetID = "A";
    adjustment->m_referenceOption = CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID);
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// Made once and then answered from the holder; made again when the
// comparison step changes.
TEST_F(AdjustmentFigures, ConcurrentDataAreKeptUntilTheStepChanges) {
  CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
  const CConcurrentData& speed = figures.GetConcurrentData(*m_pAdjustment, 3);
  ASSERT_NE(speed.m_pChain, nullptr);
  EXPECT_EQ(speed.m_pChain->GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_EQ(speed.m_afTarget.size(), 24u);  // the day both hold
  // The target's hours are the reference's exactly: 4 + h mod 7 against
  // 3 + 0.8 (h mod 7).
  EXPECT_NEAR(speed.m_fR2, 1.0f, 1e-5);
  EXPECT_EQ(&figures.GetConcurrentData(*m_pAdjustment, 3), &speed);
  EXPECT_EQ(&figures.GetConcurrentData(*m_pAdjustment, 99), &speed);  // other types take the speed's
  const CConcurrentData& temperature = figures.GetConcurrentData(*m_pAdjustment, 6);
  EXPECT_NE(&temperature, &speed);
  EXPECT_EQ(temperature.m_pChain, nullptr);  // the reference has no thermometer
  EXPECT_TRUE(temperature.m_afTarget.empty());

  m_pAdjustment->m_nTimeStepOfComparisonMinutes = 120;
  const CConcurrentData& coarser = figures.GetConcurrentData(*m_pAdjustment, 3);
  ASSERT_NE(coarser.m_pChain, nullptr);
  EXPECT_EQ(coarser.m_pChain->GetTimeStep(), 2 * kMicrosecondsPerHour);
  EXPECT_EQ(coarser.m_afTarget.size(), 12u);
}

TEST_F(AdjustmentFigures, AnInvalidAdjustmentHasNoConcurrentData) {
  m_pAdjustment->m_referenceOption = CReferenceOption(EReferenceOption::DATASET, "Gone", kNoReferenceAdjustmentID);
  const CConcurrentData& data = m_pAdjustment->GetFigures(false).GetConcurrentData(*m_pAdjustment, 3);
  EXPECT_EQ(data.m_pChain, nullptr);
  EXPECT_TRUE(data.m_afTarget.empty());
  EXPECT_EQ(data.m_fR2, 0.0f);
}

// The restricted tree limits its concurrent data to its own range when the
// adjustment sets no restriction of its own, and to the overlap of both
// when it does.
TEST_F(AdjustmentFigures, RestrictedConcurrentData) {
  CFascinatingDataAS& restricted = m_pAdjustment->GetFigures(true);
  restricted.m_range = CDateRange(testing::T("2020-01-01T06:00:00Z"), testing::T("2020-01-01T18:00:00Z"));
  EXPECT_EQ(restricted.GetConcurrentData(*m_pAdjustment, 3).m_afTarget.size(), 12u);
  m_pAdjustment->m_concurrentDataRestriction =
      COptionalDateRange(CDateRange(testing::T("2020-01-01T12:00:00Z"), testing::T("2020-01-02T00:00:00Z")), true);
  restricted.ResetData();
  EXPECT_EQ(restricted.GetConcurrentData(*m_pAdjustment, 3).m_afTarget.size(), 6u);
  EXPECT_EQ(m_pAdjustment->GetFigures(false).GetConcurrentData(*m_pAdjustment, 3).m_afTarget.size(), 12u);
}

// Period 0: each quantity's valid data in its frame; period 1: the
// concurrent data on the comparison frame, an empty chain elsewhere.
TEST_F(AdjustmentFigures, ChainsOfTheSelections) {
  CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
  const struct {
    std::int32_t m_iSide;
    std::int32_t m_iFrame;
    std::int32_t m_iPeriod;
    std::int32_t m_iType;
    std::int64_t m_nSteps;
  } cases[] = {{0, 0, 0, 3, 143}, {0, 0, 0, 5, 144}, {1, 0, 0, 3, 48}, {1, 0, 0, 6, 0},
               {0, 1, 0, 3, 24},  {0, 1, 1, 3, 24},  {1, 1, 1, 3, 24}, {0, 0, 1, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_iSide) + std::to_string(c.m_iFrame) + std::to_string(c.m_iPeriod) +
                 std::to_string(c.m_iType));
    const CSegmentChain* chain = figures.GetChain(*m_pAdjustment, c.m_iSide, c.m_iFrame, c.m_iPeriod, c.m_iType);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetNumberOfTimeSteps(), c.m_nSteps);
  }
  EXPECT_EQ(figures.GetChain(*m_pAdjustment, 0, 0, 0, 3), figures.GetChain(*m_pAdjustment, 0, 0, 0, 3));
}

TEST_F(AdjustmentFigures, FrameSummariesAreMadeOnceUntilReset) {
  CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
  CFascinatingDataByType& all = figures.GetByType(0, 0, 0);
  const CDataFrameStats& stats = all.GetDataFrameStats(*m_pAdjustment);
  EXPECT_EQ(stats.m_speedStats.m_nCount, 143u);
  EXPECT_EQ(stats.m_nDirectionCount, 144);
  EXPECT_EQ(&all.GetDataFrameStats(*m_pAdjustment), &stats);
  const CDataFrameStats& concurrent = figures.GetByType(1, 1, 1).GetDataFrameStats(*m_pAdjustment);
  EXPECT_EQ(concurrent.m_speedStats.m_nCount, 24u);
  figures.ResetData();
  EXPECT_EQ(all.GetDataFrameStats(*m_pAdjustment).m_speedStats.m_nCount, 143u);
}

TEST_F(AdjustmentFigures, FrequencyBySectorFollowsTheSectorCount) {
  CFascinatingDataByType& block = m_pAdjustment->GetFigures(false).GetByType(0, 1, 0);
  const CVizadivaFrequencyBySector* twelve = &block.GetFrequencyBySector(*m_pAdjustment, 12);
  ASSERT_EQ(twelve->GetSectors().size(), 12u);
  const std::vector<std::uint64_t> counts = twelve->GetSectorTimeStepCounts();
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}), 24u);  // the target's hours
  const CVizadivaFrequencyBySector* sixteen = &block.GetFrequencyBySector(*m_pAdjustment, 16);
  EXPECT_EQ(sixteen->GetSectors().size(), 16u);
  EXPECT_EQ(&block.GetFrequencyBySector(*m_pAdjustment, 16), sixteen);
}

// A copy of the tree holds its own copies of what was made: it answers
// from them after the original is reset and the adjustment can no longer
// make them.
TEST_F(AdjustmentFigures, ACopyHoldsCopiesOfTheResults) {
  CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
  const float r2 = figures.GetConcurrentData(*m_pAdjustment, 3).m_fR2;
  figures.GetByType(0, 0, 0).GetDataFrameStats(*m_pAdjustment);
  const std::vector<std::uint64_t> bins = m_pAdjustment->GetFrequencyByBin(0, 0, 3, false).m_anCounts;
  const std::vector<float> hours = figures.GetByType(0, 1, 0).m_speed.GetDiurnalProfile(*m_pAdjustment).GetHourlyMeans();

  CFascinatingDataAS copy(figures);
  figures.ResetData();
  m_pAdjustment->m_referenceOption = CReferenceOption(EReferenceOption::DATASET, "Gone", kNoReferenceAdjustmentID);
  m_pAdjustment->m_sTargetDatasetID = "Gone";
  EXPECT_TRUE(copy.m_bRestricted == figures.m_bRestricted);
  const CConcurrentData& speed = copy.GetConcurrentData(*m_pAdjustment, 3);
  EXPECT_EQ(speed.m_afTarget.size(), 24u);
  EXPECT_EQ(speed.m_fR2, r2);
  EXPECT_NE(&speed, &figures.GetConcurrentData(*m_pAdjustment, 3));
  const CSegmentChain* chain = copy.GetChain(*m_pAdjustment, 0, 0, 0, 3);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->GetNumberOfTimeSteps(), 143);
  EXPECT_EQ(copy.GetByType(0, 0, 0).GetDataFrameStats(*m_pAdjustment).m_speedStats.m_nCount, 143u);
  CFascinatingData& held = copy.GetByType(0, 1, 0).m_speed;
  ASSERT_NE(held.m_pFrequency, nullptr);
  EXPECT_EQ(held.m_pFrequency->m_anCounts, bins);
  EXPECT_EQ(held.GetDiurnalProfile(*m_pAdjustment).GetHourlyMeans(), hours);
  EXPECT_EQ(figures.GetByType(0, 1, 0).m_speed.m_pFrequency, nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
