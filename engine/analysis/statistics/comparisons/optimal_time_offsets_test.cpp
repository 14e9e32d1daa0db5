// The time offset of a dataset against a reference, found from the lag of
// the highest r^2 of their primary columns.
#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
constexpr std::size_t kOffsetSteps = 2000;

// Weather without a regular pattern, a running mean of 20 pseudo-random
// values: the correlation with a copy falls steadily over 20 steps of
// shift, so the search stops soon after the peak.
Floats Gusty() {
  Floats noise;
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < kOffsetSteps + 20; ++i) {
    state = state * 1103515245u + 12345u;
    noise.push_back(static_cast<float>((state >> 16) % 1000) / 100.0f);
  }
  Floats values;
  for (std::size_t i = 0; i < kOffsetSteps; ++i) {
    float sum = 0.0f;
    for (std::size_t k = 0; k < 20; ++k) {
      sum += noise[i + k];
    }
    values.push_back(sum / 20.0f);
  }
  return values;
}

// The same weather `delay` steps later: the value of step t is the
// reference's at t - delay.
Floats Delayed(const Floats& values, std::size_t delay) {
  Floats delayed(values.size(), MissingValue);
  for (std::size_t t = delay; t < values.size(); ++t) {
    delayed[t] = values[t - delay];
  }
  return delayed;
}

CDataFrame& AddSite(CWorkbook& workbook, const std::string& id, std::int64_t step = testing::kTenMinutes) {
  CDataFrame& frame = *testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", step, kOffsetSteps);
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id + " nickname";
  return frame;
}

TEST(OptimalTimeOffsets, FindsTheDelayOfACopy) {
  CWorkbook workbook;
  const Floats reference = Gusty();
  CDataFrame& ref = AddSite(workbook, "Ref");
  testing::AddColumn(ref, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = reference;
  testing::AddColumn(ref, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = reference;
  CDataFrame& late = AddSite(workbook, "Late");
  testing::AddColumn(late, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = Delayed(reference, 3);

  CVizadivaOptimalTimeOffsets unit;
  unit.Generate(workbook, "Ref", {"Late", "Ref", "Gone"});
  ASSERT_EQ(unit.m_aDatasets.size(), 2u);  // the reference is left out
  EXPECT_EQ(unit.m_Reference.m_sNickname, "Ref nickname");
  EXPECT_EQ(unit.m_aDatasets[0].m_sNickname, "Late nickname");

  // Three steps late: the best pairing takes the compared value three
  // steps later, a lag of -30 minutes.
  EXPECT_EQ(unit.GetBestLag(0, 3), -3 * testing::kTenMinutes);
  EXPECT_NEAR(unit.GetMaxRSquared(0, 3), 1.0f, 1e-5f);
  EXPECT_LT(unit.GetRSquaredAtZeroLag(0, 3), 0.9f);
  EXPECT_GT(unit.GetRSquaredIncrease(0, 3), 0.1f);
  EXPECT_EQ(unit.GetOptimalOffset(0), -3 * testing::kTenMinutes);
  EXPECT_FLOAT_EQ(unit.GetOptimalOffsetMinutes(0), -30.0f);
  EXPECT_FLOAT_EQ(unit.GetOptimalOffsetHours(0), -0.5f);
  // No direction column in the compared dataset: no direction results.
  EXPECT_EQ(unit.m_aDatasets[0].m_pDirection, nullptr);
  EXPECT_EQ(unit.GetBestLag(0, 5), 0);
  EXPECT_EQ(unit.GetMaxRSquared(0, 7), 0.0f);
  EXPECT_EQ(unit.GetOptimalOffset(5), 0);

  // A missing dataset keeps its entry without results.
  EXPECT_EQ(unit.m_aDatasets[1].m_sDatasetID, "Gone");
  EXPECT_TRUE(unit.m_aDatasets[1].m_sNickname.empty());
  EXPECT_EQ(unit.m_aDatasets[1].m_pSpeed, nullptr);
  EXPECT_EQ(unit.GetOptimalOffset(1), 0);
}

TEST(OptimalTimeOffsets, ASmallGainIsNoOffset) {
  // A slow swell shifted by one step: the best lag gains far less than
  // 0.1 % of r^2 over no shift.
  CWorkbook workbook;
  Floats swell;
  for (std::size_t i = 0; i < kOffsetSteps; ++i) {
    swell.push_back(10.0f + 3.0f * static_cast<float>(std::sin(static_cast<double>(i) / 400.0)));
  }
  testing::AddColumn(AddSite(workbook, "Ref"), "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = swell;
  testing::AddColumn(AddSite(workbook, "Late"), "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = Delayed(swell, 1);
  CVizadivaOptimalTimeOffsets unit;
  unit.Generate(workbook, "Ref", {"Late"});
  EXPECT_EQ(unit.GetBestLag(0, 3), -testing::kTenMinutes);
  EXPECT_GT(unit.GetRSquaredIncrease(0, 3), 0.0f);
  EXPECT_LT(unit.GetRSquaredIncrease(0, 3), 0.1f);
  EXPECT_EQ(unit.GetOptimalOffset(0), 0);

  // Without the reference every entry stays empty.
  unit.Generate(workbook, "Gone", {"Late", "Ref"});
  ASSERT_EQ(unit.m_aDatasets.size(), 2u);
  EXPECT_EQ(unit.m_aDatasets[0].m_pSpeed, nullptr);
  EXPECT_TRUE(unit.m_Reference.m_sNickname.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
