// Data recovery of two datasets of different grids under a condition on the
// other's speed: every unit counts the steps of the grid the filter names,
// the analysed dataset read there (a ten-minute mast as its hourly means on
// the hourly grid, an hourly reference as six steps of each hour on the
// ten-minute grid). The expected figures are pandas' on the same series:
//
//   t10 = pd.date_range('2019-01-01', periods=90*144, freq='10min'); i = arange
//   mast = Series(((i*13+7) % 150) / 10, t10, float32); mast[i % 53 == 0] = nan
//   t60 = pd.date_range('2019-01-01', periods=90*24, freq='h'); k = arange
//   ref = Series(((k*37+11) % 160) / 10, t60, float32); ref[k % 41 == 0] = nan
//   between = lambda s: (s >= 5) & (s < 9)
//   A: read on the mast's grid, cond = between(ref reindexed onto t10, each
//      hour's value for its six steps); possible = cond by month, valid =
//      cond & mast.notna(); read on the hourly grid, see below
//   B: read on the hourly grid, cond = between(mast.resample('h').mean());
//      valid = cond & ref.notna(); read on the mast's grid, see below

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::AddResampledFrame;
using testing::FillValues;
using testing::kTenMinutes;
using testing::SetGrid;

constexpr std::int64_t kMastSteps = 90 * 144;
constexpr std::int64_t kReferenceHours = 90 * 24;

float MastSpeed(std::int64_t i) {
  return i % 53 == 0 ? MissingValue : static_cast<float>((i * 13 + 7) % 150) / 10.0f;
}
float ReferenceSpeed(std::int64_t k) {
  return k % 41 == 0 ? MissingValue : static_cast<float>((k * 37 + 11) % 160) / 10.0f;
}
// The mast's hourly mean of its valid steps, as resampling leaves it.
float MastHourlyMean(std::int64_t k) {
  double sum = 0.0;
  int count = 0;
  for (std::int64_t i = k * 6; i < k * 6 + 6; ++i) {
    if (MastSpeed(i) != MissingValue) {
      sum += MastSpeed(i);
      ++count;
    }
  }
  return count > 0 ? static_cast<float>(sum / count) : MissingValue;
}

struct SMonth {
  std::uint64_t possible;
  std::uint64_t valid;
};
// A: the mast under the reference's 5-9 m/s; B: the reference under the
// mast's.
constexpr SMonth kMastUnderReference[] = {{1080, 1059}, {978, 960}, {1110, 1090}};
constexpr SMonth kMastUnderReferenceTotal = {3168, 3109};
// A read on the hourly grid: the mast's hours, mh = mast.resample('h').mean(),
//   cond = between(ref), valid = cond & mh.notna()
constexpr SMonth kMastHoursUnderReference[] = {{180, 180}, {163, 163}, {185, 185}};
constexpr SMonth kMastHoursUnderReferenceTotal = {528, 528};
constexpr SMonth kMastHoursUnderReferenceHour5 = {22, 22};
constexpr SMonth kReferenceUnderMast[] = {{392, 381}, {351, 344}, {385, 375}};
constexpr SMonth kReferenceUnderMastTotal = {1128, 1100};
// B read on the mast's grid: the reference's hours in ten-minute steps,
//   cond = between(mast), valid = cond & ref10.notna()
constexpr SMonth kReferenceStepsUnderMast[] = {{1169, 1141}, {1054, 1028}, {1168, 1138}};
constexpr SMonth kReferenceStepsUnderMastTotal = {3391, 3307};
// The reference's steps under its own condition (all valid), its hours and
// their ten-minute steps.
constexpr std::uint64_t kReferenceUnderItself = 528;
constexpr std::uint64_t kReferenceStepsUnderItself = 3168;

// The hourly reference comes first, so that the workbook's filter is read
// on its grid; each dataset holds its twin on the other's grid.
class RecoveryOnSelectionGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto speed = ToCode(EMeasurementType::HWS);
    const auto mean = ToCode(EMeasurementSubtype::MEAN);
    CDataset& reference = AddDataset(m_workbook, "Reference", nullptr, 0);
    SetGrid(*reference.m_pDataFrame, "2019-01-01T00:00:00Z", kMicrosecondsPerHour, kReferenceHours);
    FillValues(AddColumn(*reference.m_pDataFrame, "Spd 50m", speed, mean, 50.0f), kReferenceHours, ReferenceSpeed);
    FillValues(AddColumn(AddResampledFrame(reference, "2019-01-01T00:00:00Z", kTenMinutes, kMastSteps), "Spd 50m", speed,
                   mean, 50.0f),
         kMastSteps, [](std::int64_t i) { return ReferenceSpeed(i / 6); });
    CDataset& mast = AddDataset(m_workbook, "Mast", "2019-01-01T00:00:00Z", kMastSteps);
    m_pMast = mast.m_pDataFrame.get();
    m_pReference = reference.m_pDataFrame.get();
    FillValues(AddColumn(*m_pMast, "Spd 80m", speed, mean, 80.0f), kMastSteps, MastSpeed);
    FillValues(AddColumn(AddResampledFrame(mast, "2019-01-01T00:00:00Z", kMicrosecondsPerHour, kReferenceHours), "Spd 80m", speed,
                   mean, 80.0f),
         kReferenceHours, MastHourlyMean);
  }

  // The condition on the other dataset's speed, read on `grid`.
  CFilterCriteria Under(const char* datasetID, const char* columnID, const CDataFrame& grid) const {
    CFilterCriteria filter(m_workbook);
    filter.SetTimeContext(grid);
    filter.m_flagCriterion.m_bApply = false;
    filter.AddDataCriterionBetween(TriKey(datasetID, "", columnID), 5.0f, 9.0f, false);
    return filter;
  }

  CVizadivaSettings Settings(const char* datasetID, const char* columnID, const CFilterCriteria& filter) const {
    CVizadivaSettings settings;
    settings.m_akColumns = {TriKey(datasetID, "", columnID)};
    settings.m_idDataset = datasetID;
    settings.m_kValueColumn = settings.m_akColumns.front();
    settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    settings.m_FilterCriteria = filter;
    return settings;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pMast = nullptr;
  CDataFrame* m_pReference = nullptr;
};

void ExpectBin(const CVizadivaDataRecoveryBin& bin, const SMonth& expected) {
  EXPECT_EQ(bin.m_nPossibleDataPoints, expected.possible);
  EXPECT_EQ(bin.m_nValidDataPoints, expected.valid);
}

TEST_F(RecoveryOnSelectionGrid, RecoveryUnitsCountTheStepsOfTheFiltersGrid) {
  const struct {
    const char* analysed;
    const char* column;
    const char* condition;
    const char* conditionColumn;
    const SMonth* months;  // the condition and the column read on the hourly grid
    SMonth total;
    const SMonth* monthsOnSteps;  // read on the ten-minute grid
    SMonth totalOnSteps;
  } cases[] = {
      {"Mast", "Spd 80m", "Reference", "Spd 50m", kMastHoursUnderReference, kMastHoursUnderReferenceTotal,
       kMastUnderReference, kMastUnderReferenceTotal},
      {"Reference", "Spd 50m", "Mast", "Spd 80m", kReferenceUnderMast, kReferenceUnderMastTotal,
       kReferenceStepsUnderMast, kReferenceStepsUnderMastTotal},
  };
  for (const auto& base : cases) {
    for (const CDataFrame* grid : {m_pReference, m_pMast}) {
      auto c = base;
      if (grid == m_pMast) {
        c.months = base.monthsOnSteps;
        c.total = base.totalOnSteps;
      }
      SCOPED_TRACE(::testing::Message() << c.analysed << " under " << c.condition << ", read every "
                                        << grid->GetTimeStep() / kTenMinutes << " x 10 min");
      const CVizadivaSettings settings = Settings(c.analysed, c.column, Under(c.condition, c.conditionColumn, *grid));
      const CDataFrame& frame = std::string(c.analysed) == "Mast" ? *m_pMast : *m_pReference;

      CVizadivaDataRecoveryByMonthOfDataSet ofDataset;
      ASSERT_TRUE(ofDataset.Generate(frame, settings));
      ASSERT_EQ(ofDataset.m_aMonthBins.size(), 3u);
      CVizadivaDataRecoveryByMonth byMonth;
      ASSERT_TRUE(byMonth.Generate(m_workbook, settings));
      CVizadivaDataRecoveryByYearAndMonth byYearAndMonth;
      ASSERT_TRUE(byYearAndMonth.Generate(m_workbook, settings));
      ASSERT_EQ(byYearAndMonth.m_aYearUnits.size(), 1u);
      for (std::size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m + 1);
        ExpectBin(ofDataset.m_aMonthBins[m], c.months[m]);
        ExpectBin(byMonth.m_aMonthBins[m], c.months[m]);
        ExpectBin(byYearAndMonth.m_aYearUnits.front().m_aMonthBins[m], c.months[m]);
      }
      ExpectBin(ofDataset.m_OverallBin, c.total);
      ExpectBin(byMonth.m_OverallBin, c.total);

      CVizadivaDataRecoveryByHour byHour;
      ASSERT_TRUE(byHour.Generate(m_workbook, settings));
      ExpectBin(byHour.m_OverallBin, c.total);

      // A column's statistics count the same steps.
      for (std::size_t m = 0; m < 3; ++m) {
        CFilterCriteria month(settings.m_FilterCriteria);
        month.GetTimeCriterionForChange().SetYear(2019);
        month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
        const auto stats = GetCachedStatsOfColumn(*frame.FindColumnByID(c.column), month, false);
        EXPECT_EQ(stats->m_nPossibleTimeSteps, c.months[m].possible);
        EXPECT_EQ(stats->m_nCount, c.months[m].valid);
      }
      // And so do the monthly statistics of the key (Tables, the report).
      CVizadivaPeriodStatsMonthly monthly;
      ASSERT_TRUE(monthly.Generate(m_workbook, settings));
      ASSERT_EQ(monthly.m_Periods.size(), 3u);
      for (std::size_t m = 0; m < 3; ++m) {
        EXPECT_EQ(monthly.m_Periods[m].m_Stats.m_nPossibleTimeSteps, c.months[m].possible) << m;
        EXPECT_EQ(monthly.m_Periods[m].m_Stats.m_nCount, c.months[m].valid) << m;
      }
    }
  }
  CVizadivaDataRecoveryByHour byHour;
  ASSERT_TRUE(byHour.Generate(m_workbook, Settings("Mast", "Spd 80m", Under("Reference", "Spd 50m", *m_pReference))));
  ExpectBin(byHour.m_aHourBins[5], kMastHoursUnderReferenceHour5);
}

// The column table, over a frame and over the workbook, and the workbook's
// coverage rows.
TEST_F(RecoveryOnSelectionGrid, ColumnTableAndCoverageRowsCountTheStepsOfTheFiltersGrid) {
  for (const CDataFrame* grid : {m_pReference, m_pMast}) {
    SCOPED_TRACE(grid->GetTimeStep() / kTenMinutes);
    const bool hourly = grid == m_pReference;
    const SMonth& mastTotal = hourly ? kMastHoursUnderReferenceTotal : kMastUnderReferenceTotal;
    const std::uint64_t referenceUnderItself = hourly ? kReferenceUnderItself : kReferenceStepsUnderItself;
    const CFilterCriteria underReference = Under("Reference", "Spd 50m", *grid);
    CVizadivaDataRecoveryStats ofFrame;
    ofFrame.Generate(*m_pMast, {"Spd 80m"}, underReference);
    ASSERT_EQ(ofFrame.m_aCoverage.size(), 1u);
    EXPECT_EQ(ofFrame.m_aCoverage[0].GetPossibleCount(), mastTotal.possible);
    EXPECT_EQ(ofFrame.m_aCoverage[0].m_Chain.GetNumberOfTimeSteps(), static_cast<std::int64_t>(mastTotal.valid));

    CVizadivaDataRecoveryStats overWorkbook;
    overWorkbook.Generate(m_workbook, {TriKey("Mast", "", "Spd 80m"), TriKey("Reference", "", "Spd 50m")},
                          underReference, false);
    ASSERT_EQ(overWorkbook.m_aCoverage.size(), 2u);
    EXPECT_EQ(overWorkbook.m_aCoverage[0].GetPossibleCount(), mastTotal.possible);
    EXPECT_EQ(overWorkbook.m_aCoverage[0].m_Chain.GetNumberOfTimeSteps(),
              static_cast<std::int64_t>(mastTotal.valid));
    EXPECT_EQ(overWorkbook.m_aCoverage[1].GetPossibleCount(), referenceUnderItself);
    EXPECT_EQ(overWorkbook.m_aCoverage[1].m_Chain.GetNumberOfTimeSteps(),
              static_cast<std::int64_t>(referenceUnderItself));

    const CFilterCriteria underMast = Under("Mast", "Spd 80m", *grid);
    CVizadivaDataRecoveryStatsAcrossWorkbook coverage;
    ASSERT_TRUE(coverage.Generate(m_workbook, {"Reference", "Mast"}, underMast, ToCode(EMeasurementType::HWS), true));
    ASSERT_EQ(coverage.m_aCoverage.size(), 2u);
    const SMonth& expected = hourly ? kReferenceUnderMastTotal : kReferenceStepsUnderMastTotal;
    EXPECT_EQ(coverage.m_aCoverage[0].GetPossibleCount(), expected.possible);
    EXPECT_EQ(coverage.m_aCoverage[0].m_Chain.GetNumberOfTimeSteps(), static_cast<std::int64_t>(expected.valid));
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
