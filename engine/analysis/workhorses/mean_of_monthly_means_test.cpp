// The mean of monthly means of a column, a frame's column and a keyed
// column, and the same figures in the column statistics. The frame: all of
// January 2020 at 5 and 338 hours of February at 8 on an hourly grid
// (closed form: 5.937153 with fractional completeness factors, 6.430115
// without).
#include "engine/analysis/workhorses/mean_of_monthly_means.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/tri_key.h"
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
