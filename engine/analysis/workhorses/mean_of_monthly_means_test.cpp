// The mean of monthly means of a column, a frame's column and a keyed
// column, and the same figures in the column statistics. The frame: all of
// January 2020 at 5 and 338 hours of February at 8 on an hourly grid
// (closed form: 5.937153 with fractional completeness factors, 6.430115
// without).
#include "engine/analysis/workhorses/mean_of_monthly_means.h"

#include <gtest/gtest.h>


#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/mean_of_monthly_means_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

class MeanOfMonthlyMeansOfColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "M1", nullptr, 0);
    m_pFrame = dataset.m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 744 + 338);
    m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    m_pColumn = &testing::AddColumn(*m_pFrame, "Spd", ToCode(EMeasurementType::HWS), 1);
    std::vector<float>& values = m_pColumn->GetValuesForWriting(TestWriteKey());
    std::fill(values.begin(), values.begin() + 744, 5.0f);
    std::fill(values.begin() + 744, values.end(), 8.0f);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pColumn = nullptr;
};

TEST_F(MeanOfMonthlyMeansOfColumns, EveryFormGivesTheSameFigures) {
  const CFilterCriteria filter(*m_pFrame);
  EXPECT_NEAR(GetColumnMeanOfMonthlyMeans(*m_pColumn, filter, true), 5.937153f, 1e-5f);
  EXPECT_NEAR(GetColumnMeanOfMonthlyMeans(*m_pColumn, filter, false), 6.430115f, 1e-5f);
  float fractional = 0.0f;
  float allOrNothing = 0.0f;
  GetMeanOfMonthlyMeans(*m_pFrame, "Spd", filter, fractional, allOrNothing);
  EXPECT_NEAR(fractional, 5.937153f, 1e-5f);
  EXPECT_NEAR(allOrNothing, 6.430115f, 1e-5f);
  EXPECT_NEAR(GetMeanOfMonthlyMeansForKey(m_workbook, TriKey("M1", "", "Spd"), filter, false), 6.430115f, 1e-5f);
  // The column statistics hold the same two figures.
  const std::shared_ptr<CStatsDataColumn> stats = CDataColumn::ComputeStats(*m_pColumn, filter, false, {});
  EXPECT_NEAR(stats->GetMoMM(true), 5.937153f, 1e-5f);
  EXPECT_NEAR(stats->GetMoMM(false), 6.430115f, 1e-5f);
}

// January's weight is 31 days, February's 28.24 days times its
// completeness (338 of 677.76 steps) in the fractional form, each times the
// length of its vectors.
float ExpectedDirection(float january, float february, float januaryLength, float februaryLength, bool fractional) {
  return testing::ExpectedDirectionOfTwoMonths(january, february, 31.0 * januaryLength,
                                               28.24 * (fractional ? 338.0 / 677.76 : 1.0) * februaryLength);
}

// A mean direction column is never averaged as numbers: the months' wind
// vectors (lengths from the associated speed, 5 m/s in January and 8 in
// February, or unit vectors without it) are combined. The arithmetic mean
// of monthly means would give about 243 degrees for 350 and 10.
TEST_F(MeanOfMonthlyMeansOfColumns, DirectionsCombineTheMonthsVectors) {
  int index = 0;
  for (const testing::STwoMonthDirections& c : testing::kTwoMonthDirections) {
    SCOPED_TRACE(::testing::Message() << c.m_fJanuary << " then " << c.m_fFebruary << ", speed " << c.m_bWithSpeed);
    const std::string id = "Dir" + std::to_string(index++);
    CDataColumn& direction = testing::AddColumn(*m_pFrame, id, ToCode(EMeasurementType::WD), 1);
    std::vector<float>& values = direction.GetValuesForWriting(TestWriteKey());
    std::fill(values.begin(), values.begin() + 744, c.m_fJanuary);
    std::fill(values.begin() + 744, values.end(), c.m_fFebruary);
    if (c.m_bWithSpeed) {
      direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN,
                                                                       testing::ExpressionNaming("Spd"));
    }
    ASSERT_EQ(direction.GetAssociatedColumn(), c.m_bWithSpeed ? m_pColumn : nullptr);
    const float januaryLength = c.m_bWithSpeed ? 5.0f : 1.0f;
    const float februaryLength = c.m_bWithSpeed ? 8.0f : 1.0f;
    const float fractional = ExpectedDirection(c.m_fJanuary, c.m_fFebruary, januaryLength, februaryLength, true);
    const float allOrNothing = ExpectedDirection(c.m_fJanuary, c.m_fFebruary, januaryLength, februaryLength, false);

    const CFilterCriteria filter(*m_pFrame);
    EXPECT_NEAR(GetColumnMeanOfMonthlyMeans(direction, filter, true), fractional, 1e-3f);
    EXPECT_NEAR(GetColumnMeanOfMonthlyMeans(direction, filter, false), allOrNothing, 1e-3f);
    float frameFractional = 0.0f;
    float frameAllOrNothing = 0.0f;
    GetMeanOfMonthlyMeans(*m_pFrame, id, filter, frameFractional, frameAllOrNothing);
    EXPECT_NEAR(frameFractional, fractional, 1e-3f);
    EXPECT_NEAR(frameAllOrNothing, allOrNothing, 1e-3f);
    EXPECT_NEAR(GetMeanOfMonthlyMeansForKey(m_workbook, TriKey("M1", "", id), filter, true), fractional, 1e-3f);
    const std::shared_ptr<CStatsDataColumn> stats = CDataColumn::ComputeStats(direction, filter, false, {});
    EXPECT_NEAR(stats->GetMoMM(true), fractional, 1e-3f);
    EXPECT_NEAR(stats->GetMoMM(false), allOrNothing, 1e-3f);
  }
}

TEST_F(MeanOfMonthlyMeansOfColumns, TheFilterChoosesTheSteps) {
  // February flagged with a flag that keeps data out: January alone.
  m_pColumn->GetFlaggedSegmentsForWriting(TestWriteKey())
      .MergeChain("Icing", CSegmentChain(*m_pFrame, CSegment(744, 744 + 337)));
  m_pColumn->ClearCache(1);
  EXPECT_FLOAT_EQ(GetColumnMeanOfMonthlyMeans(*m_pColumn, CFilterCriteria(*m_pFrame), true), 5.0f);
}

TEST_F(MeanOfMonthlyMeansOfColumns, WhatFindsNothingGivesZero) {
  const CFilterCriteria filter(*m_pFrame);
  float fractional = -1.0f;
  float allOrNothing = -1.0f;
  GetMeanOfMonthlyMeans(*m_pFrame, "Nope", filter, fractional, allOrNothing);
  EXPECT_EQ(fractional, 0.0f);
  EXPECT_EQ(allOrNothing, 0.0f);
  EXPECT_EQ(GetMeanOfMonthlyMeansForKey(m_workbook, TriKey("M2", "", "Spd"), filter, true), 0.0f);
  EXPECT_EQ(GetMeanOfMonthlyMeansForKey(m_workbook, TriKey("M1", "rev9", "Spd"), filter, true), 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
