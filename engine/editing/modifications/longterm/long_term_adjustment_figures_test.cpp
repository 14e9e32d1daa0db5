#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Two days of ten-minute target data in km/h from 1 May (1, 2, 3 or 4 m/s
// by the hour), against four hourly reference days from 30 April at twice
// those speeds, its first twelve hours of 1 May missing. Both vanes turn
// 30 degrees an hour, so that each of twelve sectors sees one speed.
class AdjustmentComparison : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& target = *testing::AddDataset(m_workbook, "A", "2020-05-01T00:00:00Z", 2 * 144).m_pDataFrame;
    CDataFrame& reference = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    testing::SetGrid(reference, "2020-04-30T00:00:00Z", kMicrosecondsPerHour, 4 * 24);
    Fill(target, 6, 3.6f, ToCode(EUnit::KILOMETRES_PER_HOUR), 0);
    Fill(reference, 1, 2.0f, ToCode(EUnit::METRES_PER_SECOND), 24);
    std::vector<float>& missing = reference.GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey());
    std::fill(missing.begin() + 24, missing.begin() + 36, MissingValue);
    auto adjustment = std::make_unique<CLongTermAdjustment>(&m_workbook);
    m_pAdjustment = adjustment.get();
    m_workbook.m_apAdjustments.push_back(std::move(adjustment));
    m_pAdjustment->SetOnsiteDatasetID("A");
    m_pAdjustment->SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID));
  }
  // Speed (1 + hour mod 4) times the scale, direction 30 degrees times the
  // hour, temperature 10 + hour mod 3 degrees Celsius; `stepsPerHour` steps
  // an hour, hours counted from `firstHour` before 1 May.
  static void Fill(CDataFrame& frame, std::size_t stepsPerHour, float scale, std::int32_t units,
                   std::size_t firstHour) {
    CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    CDataColumn& direction = AddColumn(frame, "WD", 5, 1, 78.0f);
    CDataColumn& temperature = AddColumn(frame, "T2", 6, 1, 2.0f);
    temperature.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
    for (std::size_t i = 0; std::cmp_less(i, frame.GetNumberOfTimeSteps()); ++i) {
      const std::size_t hour = i / stepsPerHour + 24 - firstHour;
      speed.GetValuesForWriting(TestWriteKey())[i] = scale * static_cast<float>(1 + hour % 4);
      direction.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>(hour * 30 % 360);
      temperature.GetValuesForWriting(TestWriteKey())[i] = 10.0f + static_cast<float>(hour % 3);
    }
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

std::uint64_t Total(const CVizadivaFrequencyByBin& unit) {
  return std::accumulate(unit.m_anCounts.begin(), unit.m_anCounts.end(), std::uint64_t{0}) + unit.m_nOutside;
}

// Speeds in m/s in half-metre bins from 0 whatever the column's units;
// direction asks for the speed's distribution; the concurrent period
// leaves out the hours the reference lacks.
TEST_F(AdjustmentComparison, FrequencyDistributionsOfTheSelections) {
  const struct {
    std::int32_t m_iSide;
    std::int32_t m_iPeriod;
    std::int32_t m_iType;
    std::int32_t m_iUnits;
    std::uint64_t m_nValues;
  } cases[] = {{0, 0, 3, ToCode(EUnit::METRES_PER_SECOND), 48},
               {0, 1, 3, ToCode(EUnit::METRES_PER_SECOND), 36},
               {1, 0, 3, ToCode(EUnit::METRES_PER_SECOND), 84},
               {0, 0, 6, ToCode(EUnit::DEGREES_CELSIUS), 48},
               {1, 1, 6, ToCode(EUnit::DEGREES_CELSIUS), 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_iSide) + " " + std::to_string(c.m_iPeriod) + " " + std::to_string(c.m_iType));
    const CVizadivaFrequencyByBin& unit = m_pAdjustment->GetFrequencyByBin(c.m_iSide, c.m_iPeriod, c.m_iType, false);
    EXPECT_EQ(unit.m_iUnits, c.m_iUnits);
    EXPECT_EQ(Total(unit), c.m_nValues);
    if (c.m_iType == 3) {
      ASSERT_GE(unit.m_afEdges.size(), 4u);
      EXPECT_FLOAT_EQ(unit.m_afEdges[0], 0.0f);
      EXPECT_FLOAT_EQ(unit.m_afEdges[1], 0.5f);
      // 1 m/s on the target, 2 m/s on the reference.
      EXPECT_EQ(unit.m_anCounts[c.m_iSide == 0 ? 2 : 4], c.m_nValues / 4);
    }
  }
  EXPECT_EQ(&m_pAdjustment->GetFrequencyByBin(0, 0, 5, false), &m_pAdjustment->GetFrequencyByBin(0, 0, 3, false));
  // The concurrent period of the own frame has no steps.
  CVizadivaFrequencyByBin own;
  EXPECT_TRUE(m_pAdjustment->CalculateFrequencyByBin(0, 0, 1, 3, own, false));
  EXPECT_EQ(Total(own), 0u);
}

TEST_F(AdjustmentComparison, ProfilesOfTheSelections) {
  CFascinatingData& speed = m_pAdjustment->GetResultsBlock(0, 1, 0, false).m_speed;
  const std::vector<float> hours = speed.GetDiurnalProfile(*m_pAdjustment).GetHourlyMeans();
  ASSERT_EQ(hours.size(), 24u);
  for (std::size_t hour = 0; hour < 24; ++hour) {
    EXPECT_NEAR(hours[hour], static_cast<float>(1 + hour % 4), 1e-4f) << hour;
  }
  EXPECT_EQ(&speed.GetDiurnalProfile(*m_pAdjustment), &speed.GetDiurnalProfile(*m_pAdjustment));
  const CVizadivaSingleMonthlyProfile& monthly = m_pAdjustment->GetMonthlyProfile(0, 0, 3, false);
  EXPECT_EQ(monthly.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  EXPECT_EQ(monthly.m_aMonths[4].m_nCount, 48u);
  EXPECT_NEAR(monthly.m_aMonths[4].m_fMean, 2.5f, 1e-4f);
  // Concurrent reference temperatures: April is not concurrent.
  const CVizadivaSingleMonthlyProfile& reference = m_pAdjustment->GetMonthlyProfile(1, 1, 6, false);
  EXPECT_EQ(reference.m_aMonths[3].m_nCount, 0u);
  EXPECT_EQ(reference.m_aMonths[4].m_nCount, 48u);
  // The concurrent period of the own frame has no steps.
  CVizadivaDiurnalProfile own;
  EXPECT_TRUE(m_pAdjustment->CalculateDiurnalProfile(0, 0, 1, 3, own, false));
  for (const float mean : own.GetHourlyMeans()) {
    EXPECT_EQ(mean, CVizadivaDiurnalProfile::kNoMean);
  }
  m_pAdjustment->ResetResults();
  EXPECT_EQ(speed.m_pDiurnalProfile, nullptr);
}

// Each sector sees one speed on both sides, the reference's twice the
// target's. Another sector count makes the statistics again.
TEST_F(AdjustmentComparison, SpeedsBySector) {
  const CVizadivaStatisticsBySector* twelve = &m_pAdjustment->GetStatisticsBySector(0, 0, 12, false);
  ASSERT_EQ(twelve->m_aSectors.size(), 12u);
  EXPECT_NEAR(twelve->m_aSectors[1].m_fMean, 2.0f, 1e-4f);  // 30 degrees: the second hour
  EXPECT_EQ(m_pAdjustment->GetStatisticsBySector(0, 0, 16, false).m_aSectors.size(), 16u);
  const CVizadivaStatisticsBySector* sixteen = &m_pAdjustment->GetStatisticsBySector(0, 0, 16, false);
  EXPECT_EQ(&m_pAdjustment->GetStatisticsBySector(0, 0, 16, false), sixteen);

  CVizadivaSpeedRatioBySector table;
  ASSERT_TRUE(m_pAdjustment->FillSectorComparison(table, 12, 1, false));
  ASSERT_EQ(table.m_afRatios.size(), 12u);
  for (const float ratio : table.m_afRatios) {
    EXPECT_NEAR(ratio, 0.5f, 1e-4f);
  }
  EXPECT_EQ(table.m_SectorStatsFirst.m_AllSectors.m_nCount, 36u);
  // Without a reference vane the two sides cannot be compared.
  m_pAdjustment->SetReferenceDirectionColumnID("T2");
  CVizadivaSpeedRatioBySector untouched;
  untouched.m_sLabelFirst = "kept";
  EXPECT_FALSE(m_pAdjustment->FillSectorComparison(untouched, 12, 0, false));
  EXPECT_EQ(untouched.m_sLabelFirst, "kept");
}

// The target's km/h on the reference's m/s over the concurrent hours of
// the range.
TEST_F(AdjustmentComparison, SpeedRegression) {
  const struct {
    CDateRange m_range;
    std::uint64_t m_nCount;
    float m_fSlope;
  } cases[] = {{CDateRange(T("2020-04-01T00:00:00Z"), T("2020-06-01T00:00:00Z")), 36, 1.8f},
               {CDateRange(T("2020-05-02T00:00:00Z"), T("2020-05-02T12:00:00Z")), 12, 1.8f},
               {CDateRange(T("2021-01-01T00:00:00Z"), T("2021-02-01T00:00:00Z")), 0, 0.0f}};
  for (const auto& c : cases) {
    const CRegressionResultsLLS regression = m_pAdjustment->GetSpeedRegression(c.m_range);
    EXPECT_EQ(regression.m_iCount, c.m_nCount);
    EXPECT_NEAR(regression.m_fSlope, c.m_fSlope, 1e-5f);
    EXPECT_NEAR(regression.m_fIntercept, 0.0f, 1e-5f);
  }
  CLongTermAdjustment unowned(nullptr);
  EXPECT_EQ(unowned.GetSpeedRegression(CDateRange(T("2020-04-01T00:00:00Z"), T("2020-06-01T00:00:00Z"))).m_iCount, 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
