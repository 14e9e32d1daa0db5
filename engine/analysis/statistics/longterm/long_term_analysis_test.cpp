// The long-term analysis computes each unit on its first request and keeps
// it until its inputs change; the by-year units cover every calendar year.
#include "engine/analysis/statistics/longterm/long_term_analysis.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kDay = kMicrosecondsPerDay;

// Daily speed and direction from 15 July 2015 to 10 March 2018.
class LongTermAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, "2015-07-15T00:00:00Z", kDay, 969);
    std::vector<float> speeds;
    std::vector<float> directions;
    for (int i = 0; i < 969; ++i) {
      speeds.push_back(5.0f + static_cast<float>(i % 9));
      directions.push_back(static_cast<float>((i * 47) % 360));
    }
    testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = speeds;
    testing::AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = directions;
    m_settings.m_kValueColumn = TriKey("Mast", "", "WS");
    m_settings.m_kBinColumn = m_settings.m_kValueColumn;
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  CVizadivaSettings m_settings;
  const TriKey m_kDirection{"Mast", "", "WD"};
};

TEST_F(LongTermAnalysis, ComputesEachUnitOnceUntilItsInputsChange) {
  CVizadivaLongTermAnalysis analysis(&m_workbook);
  EXPECT_TRUE(analysis.SetInputs(m_settings, m_kDirection, 12));
  EXPECT_FALSE(analysis.SetInputs(m_settings, m_kDirection, 12));

  CVizadivaDiurnalProfileByYear* diurnal = analysis.GetDiurnalProfileByYear();
  EXPECT_EQ(analysis.GetDiurnalProfileByYear(), diurnal);
  // Partial first and last years get their elements.
  EXPECT_EQ(diurnal->m_iFirstYear, 2015);
  EXPECT_EQ(diurnal->m_aYears.size(), 4u);
  CVizadivaFrequencyBySectorAndYear* rose = analysis.GetFrequencyBySectorAndYear();
  EXPECT_EQ(rose->m_aYears.size(), 4u);
  EXPECT_EQ(rose->m_AllYears.GetSectors().size(), 12u);
  CVizadivaFrequencyByBinAndYear* distribution = analysis.GetFrequencyByBinAndYear();
  ASSERT_EQ(distribution->m_aYears.size(), 4u);
  // Every year binned on the edges of all years.
  EXPECT_EQ(distribution->m_aYears[1].m_afEdges, distribution->m_AllYears.m_afEdges);

  // The monthly trend tests bring the monthly statistics along.
  CVizadivaTrendTests* monthlyTrend = analysis.GetTrendTestsMonthly();
  CVizadivaPeriodStatsMonthly* monthly = analysis.GetPeriodStatsMonthly();
  EXPECT_EQ(monthlyTrend->m_afX.size(), monthly->m_Periods.size());
  EXPECT_EQ(monthlyTrend->m_ePeriod, TREND_PERIOD_MONTHLY);
  EXPECT_EQ(monthlyTrend->m_iUnits, 0);  // the test column has no unit

  // Another sector count renews the rose alone.
  EXPECT_TRUE(analysis.SetInputs(m_settings, m_kDirection, 8));
  EXPECT_EQ(analysis.GetDiurnalProfileByYear(), diurnal);
  EXPECT_EQ(analysis.GetPeriodStatsMonthly(), monthly);
  EXPECT_EQ(analysis.GetFrequencyBySectorAndYear()->m_AllYears.GetSectors().size(), 8u);

  // Other settings renew everything.
  CVizadivaSettings later(m_settings);
  later.m_FilterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(testing::T("2016-01-01T00:00:00Z"), testing::T("2018-01-01T00:00:00Z")));
  EXPECT_TRUE(analysis.SetInputs(later, m_kDirection, 8));
  EXPECT_EQ(analysis.GetPeriodStatsMonthly()->m_Periods.size(), 24u);
}

TEST_F(LongTermAnalysis, YearsOfTheRecordAndAMissingColumn) {
  // A record that ends at New Year gets no element for the new year.
  m_workbook.m_apDatasets.front()->m_pDataFrame->GetNumberOfTimeStepsForWriting(TestWriteKey()) = 901;
  for (auto& column : m_workbook.m_apDatasets.front()->m_pDataFrame->GetColumnSlotsForWriting(TestWriteKey())) {
    column->GetValuesForWriting(TestWriteKey()).resize(901);
  }
  CVizadivaLongTermAnalysis analysis(&m_workbook);
  analysis.SetInputs(m_settings, m_kDirection, 12);
  EXPECT_EQ(analysis.GetDiurnalProfileByYear()->m_aYears.size(), 3u);

  CVizadivaSettings missing(m_settings);
  missing.m_kValueColumn = TriKey("Mast", "", "None");
  CVizadivaLongTermAnalysis other(&m_workbook);
  // No inputs yet: empty units, nothing read.
  EXPECT_EQ(other.GetTypicalityTest()->GetMostTypicalYear(), -1);
  EXPECT_TRUE(other.GetPeriodStatsAnnual()->m_Periods.empty());
  EXPECT_TRUE(other.GetTrendTestsMonthly()->m_afX.empty());
  other.SetInputs(missing, m_kDirection, 12);
  EXPECT_EQ(other.GetTrendTestsAnnual()->m_iUnits, 0);
  EXPECT_TRUE(other.GetTrendTestsAnnual()->m_afX.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
