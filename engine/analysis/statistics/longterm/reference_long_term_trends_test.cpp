// Trend tests of reference datasets over every interval of whole years.
#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kTrendDay = kMicrosecondsPerDay;
const float kNoise[12] = {0.03f, -0.02f, 0.04f, -0.05f, 0.01f, -0.03f, 0.02f, 0.05f, -0.04f, 0.0f, 0.03f, -0.01f};

int DaysOfYear(int year) { return year % 4 == 0 ? 366 : 365; }

// Daily speeds from 2000 on: "Rising" gains 0.1 a year, "Flat" repeats
// its noise; in "Flat" the year 2000 holds half its days.
void AddReference(CWorkbook& workbook, const std::string& id, int years, bool rising) {
  std::vector<float> values;
  for (int j = 0; j < years; ++j) {
    const int days = DaysOfYear(2000 + j);
    for (int d = 0; d < days; ++d) {
      const bool thin = !rising && j == 0 && d >= days / 2;
      values.push_back(thin ? MissingValue : 6.0f + (rising ? 0.1f * static_cast<float>(j) : 0.0f) + kNoise[j % 12]);
    }
  }
  CDataFrame& frame = *testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2000-01-01T00:00:00Z", kTrendDay, values.size());
  testing::AddColumn(frame, "WS", 3, 1, 10.0f).GetValuesForWriting(TestWriteKey()) = values;
}

TEST(ReferenceLongTermTrends, EveryIntervalFromTheLongest) {
  CWorkbook workbook;
  AddReference(workbook, "Rising", 16, true);
  AddReference(workbook, "Flat", 16, false);
  testing::AddDataset(workbook, "Empty", "2000-01-01T00:00:00Z", 10);  // no speed column
  CVizadivaReferenceLongTermTrends unit;
  unit.m_fMinDataCoverage = 90.0f;
  ASSERT_TRUE(unit.Generate(workbook, {"Rising", "Flat", "Empty"}, CFilterCriteria(workbook), 3));
  ASSERT_EQ(unit.m_aDatasets.size(), 2u);
  EXPECT_EQ(unit.m_aDatasets[1].m_sDatasetID, "Flat");
  // 16 years: one interval of 16, then two of 15.
  ASSERT_EQ(unit.m_aIntervals.size(), 3u);
  const std::pair<std::uint64_t, std::int64_t> shapes[] = {{16, 2000}, {15, 2000}, {15, 2001}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(unit.m_aIntervals[i].m_iLength, shapes[i].first) << i;
    EXPECT_EQ(unit.m_aIntervals[i].m_iStartYear, shapes[i].second) << i;
    ASSERT_EQ(unit.m_aIntervals[i].m_aPerDataset.size(), 2u);
  }
  const auto& longest = unit.m_aIntervals[0].m_aPerDataset;
  EXPECT_TRUE(longest[0].HasCompleteYears());
  EXPECT_TRUE(longest[0].HasSignificantTrend(95.0f));
  // The thin year enters the tests as missing and spoils completeness.
  EXPECT_FALSE(longest[1].HasCompleteYears());
  EXPECT_EQ(longest[1].m_TrendTests.m_afY[0], MissingValue);
  EXPECT_FALSE(longest[1].HasSignificantTrend(95.0f));
  // The second 15-year interval starts after the thin year.
  EXPECT_TRUE(unit.m_aIntervals[2].m_aPerDataset[1].HasCompleteYears());
  EXPECT_EQ(unit.m_aIntervals[2].m_aPerDataset[0].m_pAnnualStatistics->m_Periods.size(), 15u);
  // Equal statistics are not taken twice.
  CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset copy(longest[0]);
  EXPECT_FALSE(copy.SetAnnualStatistics(*longest[0].m_pAnnualStatistics));
  // Before any statistics there are no years to miss, and no trend.
  const CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset unset(80.0f);
  EXPECT_TRUE(unset.HasCompleteYears());
  EXPECT_FALSE(unset.HasSignificantTrend(95.0f));
}

TEST(ReferenceLongTermTrends, TooShortOrNothingToTest) {
  CWorkbook workbook;
  AddReference(workbook, "Short", 14, true);
  CVizadivaReferenceLongTermTrends unit;
  EXPECT_FALSE(unit.Generate(workbook, {"Short"}, CFilterCriteria(workbook), 3));
  EXPECT_TRUE(unit.m_aIntervals.empty());
  EXPECT_EQ(unit.m_aDatasets.size(), 1u);
  EXPECT_FALSE(unit.Generate(workbook, {}, CFilterCriteria(workbook), 3));
  EXPECT_TRUE(unit.m_aDatasets.empty());
  // Too few years for either test: no trend.
  CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset record(90.0f);
  EXPECT_FALSE(record.HasSignificantTrend(0.0f));
}

}  // namespace
}  // namespace aeolyx_engine_lib
