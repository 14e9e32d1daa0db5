// The in-situ test of two anemometers on a made mast whose primary speed is
// a known line of the control speed: verdicts, warnings, the bins at their
// edges and the shortening of the periods.
#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using CInSitu = CVizadivaInSituComparisonOfAnemometers;
using testing_support::T;

constexpr std::int64_t kStepsPerDay = 144;
constexpr std::int64_t kRecordDays = 140;  // 20 weeks: the default periods do not overlap
constexpr std::int64_t kDayTicks = 864000000000LL;
const char* const kStart = "2021-01-01T00:00:00Z";

float Line(float control) { return 1.02f * control + 0.1f; }

// Control speeds cycle through the bins 3.5 to 11.5 m/s every 80 steps;
// once a day, at noon, the control reads 12 m/s, the only visit to the top
// bin, so each day adds exactly one point there. The primary is the line
// of the control; in the verification period each bin's primary may be
// lowered by a deviation, which becomes that bin's systematic deviation.
class InSituComparison : public ::testing::Test {
 protected:
  void SetUp() override { Build({}); }

  // `deviation` (bin index) applies to the last 56 days.
  void Build(const std::function<float(std::size_t)>& deviation) {
    m_pSettings.reset();
    m_pWorkbook = std::make_unique<CWorkbook>();
    CDataFrame& frame = *testing::AddDataset(*m_pWorkbook, "Mast", kStart, kSteps).m_pDataFrame;
    m_pPrimary = &testing::AddColumn(frame, "P", 3, 1, 80.0f);
    m_pControl = &testing::AddColumn(frame, "C", 3, 1, 78.0f);
    m_pDirection = &testing::AddColumn(frame, "D", 5, 1, 76.0f);
    testing::AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()).assign(kSteps, 10.0f);
    std::vector<float>& primary = m_pPrimary->GetValuesForWriting(TestWriteKey());
    std::vector<float>& control = m_pControl->GetValuesForWriting(TestWriteKey());
    m_pDirection->GetValuesForWriting(TestWriteKey()).assign(kSteps, 0.0f);
    for (std::int64_t i = 0; i < kSteps; ++i) {
      const bool noon = i % kStepsPerDay == kStepsPerDay / 2;
      control[i] = noon ? 12.0f : 3.5f + static_cast<float>(i % 80 / 10) + 0.05f * static_cast<float>(i % 10);
      const auto bin = static_cast<std::size_t>(control[i] - 3.5f);
      const bool verification = i >= kSteps - 56 * kStepsPerDay;
      primary[i] = Line(control[i]) - (verification && deviation ? deviation(bin) : 0.0f);
    }
    m_pSettings = std::make_unique<CVizadivaSettingsInSituComparisonOfAnemometers>(*m_pWorkbook);
    m_pSettings->m_idDataset = "Mast";
    m_pSettings->m_kPrimary = m_pPrimary->GetTriKey();
    m_pSettings->m_kControl = m_pControl->GetTriKey();
    m_pSettings->m_kDirection = m_pDirection->GetTriKey();
  }

  bool Compute() { return m_data.Compute(*m_pWorkbook, *m_pSettings, {}); }

  static constexpr std::int64_t kSteps = kRecordDays * kStepsPerDay;
  std::unique_ptr<CWorkbook> m_pWorkbook;
  CDataColumn* m_pPrimary = nullptr;
  CDataColumn* m_pControl = nullptr;
  CDataColumn* m_pDirection = nullptr;
  std::unique_ptr<CVizadivaSettingsInSituComparisonOfAnemometers> m_pSettings;
  CInSitu::CInSituData m_data;
};

TEST_F(InSituComparison, DefaultPeriodsAndAKnownLinePass) {
  EXPECT_EQ(m_pSettings->m_TrainingPeriod, CDateRange(T(kStart), T("2021-02-26T00:00:00Z")));
  EXPECT_EQ(m_pSettings->m_VerificationPeriod, CDateRange(T("2021-03-26T00:00:00Z"), T("2021-05-21T00:00:00Z")));
  ASSERT_TRUE(Compute());
  EXPECT_EQ(m_data.m_iStatus, CInSitu::PASSED);
  EXPECT_EQ(m_data.GetResultText(), "Pass");
  EXPECT_TRUE(m_data.m_aiWarnings.empty());
  EXPECT_TRUE(m_data.m_Regression.m_bValid);
  EXPECT_NEAR(m_data.m_Regression.m_fSlope, 1.02f, 1e-4f);
  EXPECT_NEAR(m_data.m_Regression.m_fIntercept, 0.1f, 1e-3f);
  // 56 days, 56 noons in the top bin; the other bins share the rest.
  ASSERT_EQ(m_data.m_aBins.size(), 9u);
  EXPECT_EQ(m_data.m_aBins[8].m_afTrainingPrimary.size(), 56u);
  EXPECT_EQ(m_data.m_aBins[8].m_afVerificationPrimary.size(), 56u);
  EXPECT_EQ(m_data.m_afTrainingPrimary.size(), static_cast<std::size_t>(56 * kStepsPerDay));
  for (const CInSitu::CSpeedBin& bin : m_data.m_aBins) {
    EXPECT_NEAR(bin.m_fRootSumSquare, 0.0f, 1e-4f) << bin.m_fCentre;
  }
}

TEST_F(InSituComparison, VerdictFollowsTheBinsRootSumSquares) {
  const struct {
    const char* m_sCase;
    std::function<float(std::size_t)> m_deviation;
    std::int32_t m_iStatus;
    const char* m_sText;
    bool m_bWarning6;
  } cases[] = {
      {"all within 0.1", [](std::size_t) { return 0.05f; }, CInSitu::PASSED, "Pass", false},
      {"one bin above 0.1", [](std::size_t b) { return b == 3 ? 0.15f : 0.0f; }, CInSitu::PASSED, "Pass with warning",
       true},
      {"one above 0.2, one above 0.1", [](std::size_t b) { return b == 2   ? 0.25f
                                                                  : b == 6 ? -0.15f
                                                                           : 0.0f; },
       CInSitu::FAILED, "Fail", false},
  };
  for (const auto& c : cases) {
    Build(c.m_deviation);
    ASSERT_TRUE(Compute()) << c.m_sCase;
    EXPECT_EQ(m_data.m_iStatus, c.m_iStatus) << c.m_sCase;
    EXPECT_EQ(m_data.GetResultText(), c.m_sText) << c.m_sCase;
    const bool warned =
        !m_data.m_aiWarnings.empty() && m_data.m_aiWarnings.back() == CInSitu::ROOT_SUM_SQUARE_ABOVE_LIMIT;
    EXPECT_EQ(warned, c.m_bWarning6) << c.m_sCase;
  }
  // A constant deviation in a bin is all systematic: estimate - measured.
  EXPECT_NEAR(m_data.m_aBins[2].m_fSystematicDeviation, 0.25f, 1e-3f);
  EXPECT_NEAR(m_data.m_aBins[6].m_fSystematicDeviation, -0.15f, 1e-3f);
  EXPECT_NEAR(m_data.m_aBins[2].m_fStatisticalDeviation, 0.0f, 1e-4f);
  EXPECT_NEAR(m_data.m_aBins[2].m_fRootSumSquare, 0.25f, 1e-3f);
}

TEST_F(InSituComparison, TooFewPointsInABinFailForInsufficientData) {
  // More points than the top bin has in 56 days.
  m_pSettings->m_nMinimumPointsPerBin = 57;
  ASSERT_TRUE(Compute());
  EXPECT_EQ(m_data.m_iStatus, CInSitu::INSUFFICIENT_DATA);
  EXPECT_EQ(m_data.GetResultText(), "Fail due to insufficient data");
  // A bin without verification pairs: zero deviations, insufficient data.
  std::vector<float>& control = m_pControl->GetValuesForWriting(TestWriteKey());
  for (std::int64_t i = kSteps - 56 * kStepsPerDay; i < kSteps; ++i) {
    if (control[i] == 12.0f) {
      control[i] = 12.5f;  // the last edge is excluded
    }
  }
  m_pSettings->m_nMinimumPointsPerBin = 1;
  ASSERT_TRUE(Compute());
  EXPECT_EQ(m_data.m_iStatus, CInSitu::INSUFFICIENT_DATA);
  EXPECT_TRUE(m_data.m_aBins[8].m_afVerificationPrimary.empty());
  EXPECT_EQ(m_data.m_aBins[8].m_fSystematicDeviation, 0.0f);
  EXPECT_EQ(m_data.m_aBins[8].m_fRootSumSquare, 0.0f);
}

// A training period of no valid primary speed makes no line: no
// verification pair has an estimate and no bin a deviation, though the bins
// keep their verification pairs.
TEST_F(InSituComparison, NoLineOfTheTrainingPairsGivesNoDeviations) {
  std::vector<float>& primary = m_pPrimary->GetValuesForWriting(TestWriteKey());
  std::fill(primary.begin(), primary.begin() + 56 * kStepsPerDay, MissingValue);
  m_pPrimary->ClearCache(0);
  ASSERT_TRUE(Compute());
  EXPECT_FALSE(m_data.m_Regression.m_bValid);
  EXPECT_TRUE(m_data.m_afVerificationEstimate.empty());
  EXPECT_EQ(m_data.m_iStatus, CInSitu::INSUFFICIENT_DATA);
  for (const CInSitu::CSpeedBin& bin : m_data.m_aBins) {
    EXPECT_FALSE(bin.m_afVerificationPrimary.empty());
    EXPECT_FALSE(bin.HasDeviations());
    EXPECT_EQ(bin.m_fSystematicDeviation, 0.0f);
  }
}

TEST_F(InSituComparison, BinEdgesTakeTheLowerBinAndDropTheTop) {
  std::vector<float>& control = m_pControl->GetValuesForWriting(TestWriteKey());
  std::vector<float>& primary = m_pPrimary->GetValuesForWriting(TestWriteKey());
  const struct {
    float m_fControl;
    int m_iBin;  // -1 not kept
  } cases[] = {{3.5f, 0}, {4.5f, 1}, {11.5f, 8}, {12.49f, 8}, {12.5f, -1}, {3.49f, -1}};
  std::vector<std::size_t> counts(9, 0);
  ASSERT_TRUE(Compute());
  for (std::size_t b = 0; b < 9; ++b) {
    counts[b] = m_data.m_aBins[b].m_afTrainingPrimary.size();
  }
  // The first training step takes each edge value in turn.
  for (const auto& c : cases) {
    control[0] = c.m_fControl;
    primary[0] = Line(c.m_fControl);
    ASSERT_TRUE(Compute());
    for (std::size_t b = 0; b < 9; ++b) {
      // Step 0 was in bin 0 (3.5 m/s) in the base data.
      const std::size_t expected = counts[b] - (b == 0 ? 1 : 0) + (static_cast<int>(b) == c.m_iBin ? 1 : 0);
      EXPECT_EQ(m_data.m_aBins[b].m_afTrainingPrimary.size(), expected) << c.m_fControl << " bin " << b;
    }
  }
}

TEST_F(InSituComparison, EveryWarningInTheOrderRaised) {
  CCalibrationEvent changed;
  changed.m_fScale = 1.01f;
  for (CDataColumn* column : {m_pPrimary, m_pControl}) {
    auto& events = column->GetOwnCalibrationEventsForWriting(TestWriteKey());
    events.AddEvent(CCalibrationEvent(), T(kStart));
    events.AddEvent(changed, T("2021-03-15T00:00:00Z"));
  }
  m_pSettings->m_fSectorStart = 10.0f;
  m_pSettings->m_fSectorEnd = 50.0f;
  m_pSettings->m_VerificationPeriod = m_pSettings->m_TrainingPeriod;
  // 27 days of filter around the calibration change.
  m_pSettings->m_Filter.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(T("2021-03-01T00:00:00Z"), T("2021-03-28T00:00:00Z")));
  Compute();
  EXPECT_EQ(m_data.m_aiWarnings,
            (std::vector<std::int32_t>{CInSitu::PERIOD_SHORTER_THAN_4_WEEKS, CInSitu::PERIODS_OVERLAP,
                                       CInSitu::PRIMARY_CALIBRATION_CHANGES, CInSitu::CONTROL_CALIBRATION_CHANGES,
                                       CInSitu::SECTOR_EXCEEDS_30_DEGREES}));
  EXPECT_EQ(m_data.GetWarningsText(),
            "Measurement period shorter than 4 weeks. Training and verification periods overlap. Primary anemometer "
            "calibration changes within measurement period. Control anemometer calibration changes within "
            "measurement period. Valid sector exceeds 30\xC2\xB0. ");

  // Exactly 28 days, separate periods, the default sector and a change
  // outside the filter's range: no warning.
  Build({});
  for (CDataColumn* column : {m_pPrimary, m_pControl}) {
    auto& events = column->GetOwnCalibrationEventsForWriting(TestWriteKey());
    events.AddEvent(CCalibrationEvent(), T(kStart));
    events.AddEvent(changed, T("2021-05-01T00:00:00Z"));
  }
  m_pSettings->m_Filter.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(T("2021-03-01T00:00:00Z"), T("2021-03-29T00:00:00Z")));
  Compute();
  EXPECT_TRUE(m_data.m_aiWarnings.empty());
  EXPECT_EQ(m_data.GetWarningsText(), "");
}

TEST_F(InSituComparison, ValidationCodes) {
  CDataFrame& frame = *m_pWorkbook->GetDataset("Mast")->m_pDataFrame;
  const TriKey temperature = frame.FindColumnByID("T")->GetTriKey();
  const TriKey speedSD = testing::AddColumn(frame, "PSD", 3, 2, 80.0f).GetTriKey();
  const TriKey directionSD = testing::AddColumn(frame, "DSD", 5, 2, 76.0f).GetTriKey();
  const TriKey nothing("Mast", "", "none");
  const struct {
    const char* m_sCase;
    std::function<void(CVizadivaSettingsInSituComparisonOfAnemometers&)> m_change;
    std::int32_t m_iStatus;
    const char* m_sText;
  } cases[] = {
      {"dataset", [](auto& s) { s.m_idDataset = "Elsewhere"; }, 2, "Failed due to invalid dataset"},
      {"primary missing", [&](auto& s) { s.m_kPrimary = nothing; }, 3,
       "Failed due to invalid primary anemometer column"},
      {"primary a temperature", [&](auto& s) { s.m_kPrimary = temperature; }, 4,
       "Failed because primary anemometer column is of wrong type"},
      {"control missing", [&](auto& s) { s.m_kControl = nothing; }, 5,
       "Failed due to invalid control anemometer column"},
      {"control an SD", [&](auto& s) { s.m_kControl = speedSD; }, 6,
       "Failed because control anemometer column is of wrong type"},
      {"direction missing", [&](auto& s) { s.m_kDirection = nothing; }, 7, "Failed due to invalid direction column"},
      {"direction an SD", [&](auto& s) { s.m_kDirection = directionSD; }, 8,
       "Failed because direction column is of wrong type"},
      {"no training period", [](auto& s) { s.m_TrainingPeriod = CDateRange(); }, 9, "Fail due to insufficient data"},
  };
  for (const auto& c : cases) {
    CVizadivaSettingsInSituComparisonOfAnemometers settings(*m_pSettings);
    c.m_change(settings);
    EXPECT_EQ(CInSitu::ValidateSettings(*m_pWorkbook, settings), c.m_iStatus) << c.m_sCase;
    EXPECT_FALSE(m_data.Compute(*m_pWorkbook, settings, {})) << c.m_sCase;
    EXPECT_EQ(m_data.GetResultText(), c.m_sText) << c.m_sCase;
    EXPECT_TRUE(m_data.m_afTrainingPrimary.empty()) << c.m_sCase;
    // Adjusting refuses with the same code and leaves the periods.
    const CDateRange training = settings.m_TrainingPeriod;
    CInSitu unit;
    EXPECT_EQ(unit.AdjustPeriods(*m_pWorkbook, settings), c.m_iStatus) << c.m_sCase;
    EXPECT_EQ(settings.m_TrainingPeriod, training) << c.m_sCase;
    EXPECT_EQ(unit.GetNumberOfAdjustmentTests(), 0u) << c.m_sCase;
  }
}

TEST_F(InSituComparison, AdjustPeriodsShortensToTheLeastDaysThatHoldTheMinimum) {
  // One top-bin point a day: a minimum of N points needs N days, the
  // training period from its start, the verification period up to its end.
  for (const std::uint64_t minimum : {1u, 3u, 5u}) {
    Build({});
    m_pSettings->m_nMinimumPointsPerBin = minimum;
    const SDateTime end = m_pSettings->m_VerificationPeriod.GetEnd();
    CInSitu unit;
    EXPECT_EQ(unit.AdjustPeriods(*m_pWorkbook, *m_pSettings), CInSitu::PASSED) << minimum;
    const auto days = static_cast<std::int64_t>(minimum);
    EXPECT_EQ(m_pSettings->m_TrainingPeriod,
              CDateRange(T(kStart), date_time_functions::AddTicks(T(kStart), days * kDayTicks)))
        << minimum;
    EXPECT_EQ(m_pSettings->m_VerificationPeriod, CDateRange(date_time_functions::AddTicks(end, -days * kDayTicks), end))
        << minimum;
    // 56 down to N days met it, N - 1 did not, in each loop.
    EXPECT_EQ(unit.GetNumberOfAdjustmentTests(), 2 * (56 - minimum + 2)) << minimum;
    ASSERT_TRUE(Compute()) << minimum;
    EXPECT_EQ(m_data.m_iStatus, CInSitu::PASSED) << minimum;
    EXPECT_EQ(m_data.GetFewestTrainingPoints(), minimum);
    EXPECT_EQ(m_data.GetFewestVerificationPoints(), minimum);
  }
}

TEST_F(InSituComparison, AdjustPeriodsEndsAtNoLengthAndWhenNeverMet) {
  // A minimum of 0 is met down to no length; each loop then stops instead
  // of running 10,000 tests.
  m_pSettings->m_nMinimumPointsPerBin = 0;
  CInSitu unit;
  EXPECT_EQ(unit.AdjustPeriods(*m_pWorkbook, *m_pSettings), CInSitu::PASSED);
  EXPECT_EQ(m_pSettings->m_TrainingPeriod.GetLengthInTicks(), 0);
  EXPECT_EQ(m_pSettings->m_VerificationPeriod.GetLengthInTicks(), 0);
  EXPECT_EQ(unit.GetNumberOfAdjustmentTests(), 2u * 57u);

  // Never met: the periods stay as they were, status 9.
  Build({});
  m_pSettings->m_nMinimumPointsPerBin = 57;
  const CVizadivaSettingsInSituComparisonOfAnemometers before(*m_pSettings);
  EXPECT_EQ(unit.AdjustPeriods(*m_pWorkbook, *m_pSettings), CInSitu::INSUFFICIENT_DATA);
  EXPECT_EQ(m_pSettings->m_TrainingPeriod, before.m_TrainingPeriod);
  EXPECT_EQ(m_pSettings->m_VerificationPeriod, before.m_VerificationPeriod);
  EXPECT_EQ(unit.GetNumberOfAdjustmentTests(), 2u);
}

TEST_F(InSituComparison, AdjustPeriodsStopsWhenCancelled) {
  auto receiver = std::make_shared<testing::CStatusReceiver>();
  CInSitu unit;
  unit.SetCallbackReceiver(receiver);
  receiver->RequestCancel();
  const CVizadivaSettingsInSituComparisonOfAnemometers before(*m_pSettings);
  EXPECT_EQ(unit.AdjustPeriods(*m_pWorkbook, *m_pSettings), CInSitu::NOT_RUN);
  EXPECT_EQ(unit.GetNumberOfAdjustmentTests(), 0u);
  EXPECT_EQ(m_pSettings->m_TrainingPeriod, before.m_TrainingPeriod);
}

TEST(InSituData, TextsOfStatusesAndWarningsNoStepSets) {
  CInSitu::CInSituData data;
  EXPECT_EQ(data.GetResultText(), "N/A");
  EXPECT_EQ(data.m_aBins.size(), 9u);
  EXPECT_EQ(data.m_aBins.front().m_fCentre, 4.0f);
  EXPECT_EQ(data.m_aBins.back().m_fCentre, 12.0f);
  EXPECT_EQ(data.m_aBins.front().m_fRootSumSquare, -1.0f);
  const struct {
    std::int32_t m_iStatus;
    std::vector<std::int32_t> m_aiWarnings;
    const char* m_sResult;
    const char* m_sWarnings;
  } cases[] = {
      {CInSitu::PASSED,
       {CInSitu::PERIOD_EXCEEDS_16_WEEKS, CInSitu::UNKNOWN_WARNING},
       "Pass with warnings",
       "Measurement period exceeds 16 weeks. Unknown. "},
      {CInSitu::UNKNOWN_ERROR, {42}, "Failed due to unknown error", "<error>. "},
      {12, {}, "<error>", ""},
      {-1, {-1}, "<error>", "<error>. "},
  };
  for (const auto& c : cases) {
    data.m_iStatus = c.m_iStatus;
    data.m_aiWarnings = c.m_aiWarnings;
    EXPECT_EQ(data.GetResultText(), c.m_sResult) << c.m_iStatus;
    EXPECT_EQ(data.GetWarningsText(), c.m_sWarnings) << c.m_iStatus;
  }
}

TEST(InSituSpeedBin, DeviationsOfTheVerificationPairs) {
  CInSitu::CSpeedBin bin(5.0f);
  bin.m_afVerificationPrimary = {5.0f, 5.2f, 4.9f, 5.1f};
  bin.m_afVerificationEstimate = {5.1f, 5.1f, 5.1f, 5.1f};
  bin.ComputeDeviations();
  // d = 0.1, -0.1, 0.2, 0: mean 0.05, spread over n 0.0125, / sqrt 4.
  EXPECT_NEAR(bin.m_fSystematicDeviation, 0.05f, 1e-6f);
  EXPECT_NEAR(bin.m_fStatisticalDeviation, std::sqrt(0.0125f) / 2.0f, 1e-6f);
  EXPECT_NEAR(bin.m_fRootSumSquare, std::sqrt(0.05f * 0.05f + 0.0125f / 4.0f), 1e-6f);
  // One pair: no spread, the root sum square is the absolute deviation.
  bin.m_afVerificationPrimary = {5.3f};
  bin.m_afVerificationEstimate = {5.1f};
  bin.ComputeDeviations();
  EXPECT_EQ(bin.m_fStatisticalDeviation, 0.0f);
  EXPECT_NEAR(bin.m_fRootSumSquare, 0.2f, 1e-6f);
  // Unequal lengths: zeros.
  bin.m_afVerificationEstimate = {5.1f, 5.2f};
  bin.ComputeDeviations();
  EXPECT_EQ(bin.m_fSystematicDeviation, 0.0f);
  EXPECT_EQ(bin.m_fRootSumSquare, 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
