/*
 * Runs the generator on a workbook built in memory and compares its counts, means and Weibull
 * parameters with reference figures. One test covers the numbers and which columns are picked; the
 * other reuses a single generator object to show what a failed run keeps and what an empty but
 * successful run clears.
 */
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

// One daily mean speed from January to March 2020, each month drawn from
// its own Weibull distribution, with R's fitdistrplus maximum-likelihood
// fits of each month and of all three (testdata/crosscheck/weibull_by_month.R);
// the system's fit stops at a relative change of k below 1e-3.
const std::vector<float> kDays{14.25f, 10.36f, 11.15f, 12.46f, 6.47f, 4.39f,  9.03f,  4.21f,  6.17f,  8.20f, 9.22f,
                               5.00f,  4.40f,  8.72f,  5.45f,  3.48f, 4.24f,  8.42f,  7.19f,  5.34f,  7.95f, 9.55f,
                               3.43f,  8.44f,  8.47f,  7.00f,  7.52f, 4.92f,  13.86f, 8.37f,  3.68f,  // January
                               10.56f, 2.73f,  13.58f, 6.51f,  1.99f, 2.35f,  5.12f,  6.03f,  1.48f,  3.74f, 4.30f,
                               1.85f,  2.47f,  4.27f,  8.35f,  2.91f, 9.51f,  5.63f,  3.41f,  7.02f,  5.95f, 4.04f,
                               2.04f,  8.03f,  6.91f,  11.84f, 6.32f, 10.22f,
                               3.37f,  // February
                               4.62f,  7.02f,  10.03f, 8.83f,  6.25f, 10.19f, 4.12f,  9.35f,  10.50f, 9.04f, 3.50f,
                               9.31f,  6.13f,  4.67f,  7.24f,  6.94f, 13.54f, 7.87f,  14.65f, 5.50f,  2.97f, 5.21f,
                               6.95f,  13.95f, 10.37f, 1.25f,  8.41f, 5.48f,  8.97f,  8.52f,  3.35f};  // March

// Googletest builds a new fixture for each test, so columns added or settings changed in one do
// not reach the other.
class WeibullParametersBySensorAndMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pFrame, "2020-01-01T00:00:00Z", kMicrosecondsPerDay, kDays.size());
    // Selects maximum likelihood, the method of the reference fits; the test below expects the
    // same 1 back in each fit.
    m_pFrame->GetMetadataForWriting(TestWriteKey()).m_eWeibullFitAlgorithm = 1;
    CDataColumn& speed = AddColumn(*m_pFrame, "WS80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
    speed.GetValuesForWriting(TestWriteKey()) = kDays;
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }

  CWorkbook m_workbook;
  // Borrowed from the dataset in the workbook, which owns the frame.
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(WeibullParametersBySensorAndMonth, MonthlyFitsAgreeWithR) {
  // A speed SD and a direction are not analysed.
  AddColumn(*m_pFrame, "SD80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::SD));
  // Each extra column differs from the wanted pair in one code only: the first in subtype, this
  // one in type. A search that ignored either code would give two entries.
  AddColumn(*m_pFrame, "WD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
  CVizadivaWeibullParametersBySensorAndMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aColumnStats.size(), 1u);
  const auto& entry = unit.m_aColumnStats[0];
  EXPECT_EQ(entry.m_sLabel, "WS80");
  const struct {
    // Index into the monthly array, so 0 is January.
    std::size_t month;
    std::uint64_t count;
    double mean, k, a;
  } cases[] = {{0, 31, 7.4625806, 2.7731452, 8.4035497},
               {1, 29, 5.6044828, 1.8748747, 6.3473946},
               {2, 31, 7.5719355, 2.5522763, 8.5260796}};
  for (const auto& c : cases) {
    const CStatsDataColumn& stats = entry.m_aMonthlyStats[c.month];
    EXPECT_EQ(stats.m_nCount, c.count) << c.month;
    EXPECT_NEAR(stats.m_fMean, c.mean, 1e-5) << c.month;
    EXPECT_EQ(stats.m_Weibull.m_eMethod, 1) << c.month;
    // The bound is relative: for January's k of 2.7731452 it allows about 0.0028 either way.
    EXPECT_NEAR(stats.m_Weibull.m_fK, c.k, 1e-3 * c.k) << c.month;
    EXPECT_NEAR(stats.m_Weibull.m_fA, c.a, 1e-3 * c.a) << c.month;
  }
  // April has no rows, yet its place in the array exists and holds a count of zero.
  EXPECT_EQ(entry.m_aMonthlyStats[3].m_nCount, 0u);
  // The whole filter, not a combination of the months.
  EXPECT_EQ(entry.m_AllStats.m_nCount, kDays.size());
  // Averaging the three monthly k would give about 2.400, some 0.10 from this value, while the
  // bound is about 0.0023; so the check tells a fit of all the days from a mean of the months.
  EXPECT_NEAR(entry.m_AllStats.m_Weibull.m_fK, 2.2982413, 1e-3 * 2.2982413);
  EXPECT_NEAR(entry.m_AllStats.m_Weibull.m_fA, 7.8124500, 1e-3 * 7.81245);
  EXPECT_EQ(entry.m_nDecimals, m_pFrame->FindColumnByID("WS80")->GetPreferredUnits());
  EXPECT_FALSE(unit.AllowsMonthFilter());
}

TEST_F(WeibullParametersBySensorAndMonth, MissingDatasetAndEmptyFrame) {
  CVizadivaWeibullParametersBySensorAndMonth unit;
  // This first run leaves one entry behind, which the failing run must preserve and the empty run
  // must remove.
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  m_settings.m_idDataset = "None";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_aColumnStats.size(), 1u);  // unchanged
  CWorkbook empty;
  testing::AddDataset(empty, "Other", "2020-01-01T00:00:00Z", 10);
  // The filter still comes from the first frame. That does no harm here, as Generate applies it
  // only inside its loop over speed columns and this frame has none.
  m_settings.m_idDataset = "Other";
  ASSERT_TRUE(unit.Generate(empty, m_settings));
  EXPECT_TRUE(unit.m_aColumnStats.empty());
  EXPECT_EQ(unit.m_iSpeedUnit, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
