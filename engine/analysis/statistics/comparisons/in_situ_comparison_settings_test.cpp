// The settings of the in-situ anemometer test: placing and shortening the
// periods, the sector from the booms and the criteria they make.
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using CSettings = CVizadivaSettingsInSituComparisonOfAnemometers;
using testing_support::T;

constexpr std::int64_t kSettingsDayTicks = 864000000000LL;
const char* const kFirst = "2021-01-01T00:00:00Z";

// Multiplying in double allows part days, such as 0.5 for 432,000,000,000 ticks; the cast drops
// any fraction of a tick.
CDateRange DaysFrom(const char* start, double days) {
  return CDateRange(T(start), date_time_functions::AddTicks(
                                  T(start), static_cast<std::int64_t>(days * static_cast<double>(kSettingsDayTicks))));
}

double LengthInDays(const CDateRange& range) {
  return static_cast<double>(range.GetLengthInTicks()) / static_cast<double>(kSettingsDayTicks);
}

TEST(InSituComparisonSettings, PeriodsFromARange) {
  CWorkbook workbook;
  CSettings settings(workbook);
  // Half a year: the first and the last eight weeks.
  settings.SetPeriodsFromRange(CDateRange(T(kFirst), T("2021-07-01T00:00:00Z")));
  // 56 days from 1 January use up the 31 days of January and 25 of February, which ends the period
  // at the start of 26 February.
  EXPECT_EQ(settings.m_TrainingPeriod, CDateRange(T(kFirst), T("2021-02-26T00:00:00Z")));
  // Counting back from 1 July, 30 days of June and 26 of May reach 6 May.
  EXPECT_EQ(settings.m_VerificationPeriod, CDateRange(T("2021-05-06T00:00:00Z"), T("2021-07-01T00:00:00Z")));
  // Five weeks: both the whole range.
  settings.SetPeriodsFromRange(DaysFrom(kFirst, 35));
  EXPECT_EQ(settings.m_TrainingPeriod, DaysFrom(kFirst, 35));
  EXPECT_EQ(settings.m_VerificationPeriod, DaysFrom(kFirst, 35));
  // No range: no periods.
  settings.SetPeriodsFromRange(CDateRange());
  // A default range has no valid ends, and placing periods in it must not invent any.
  EXPECT_FALSE(settings.m_TrainingPeriod.GetStart().IsValid());
  EXPECT_FALSE(settings.m_VerificationPeriod.GetStart().IsValid());
}

TEST(InSituComparisonSettings, ShorteningStepsKeepTheOuterEnds) {
  const struct {
    double m_dDays;
    double m_dAfter;
  } cases[] = {
      {56.0, 55.0},
      {1.0, 0.0},
      // A part day is dropped: the period never grows past its ends.
      {55.6, 55.0},
      {55.4, 55.0},
      {0.5, 0.0},
      // No length: nothing to shorten.
      {0.0, 0.0},
  };
  CWorkbook workbook;
  for (const auto& c : cases) {
    // Fresh settings for each case, so no period shortened by an earlier one carries over.
    CSettings settings(workbook);
    settings.m_TrainingPeriod = DaysFrom(kFirst, c.m_dDays);
    settings.m_VerificationPeriod = DaysFrom(kFirst, c.m_dDays);
    // Taken before shortening, as the verification period must keep this end while its start
    // moves.
    const SDateTime end = settings.m_VerificationPeriod.GetEnd();
    EXPECT_TRUE(settings.ShortenTrainingPeriod());
    EXPECT_TRUE(settings.ShortenVerificationPeriod());
    // The length is a quotient in double, hence the tolerance; the fixed ends are compared
    // exactly.
    EXPECT_NEAR(LengthInDays(settings.m_TrainingPeriod), c.m_dAfter, 1e-9) << c.m_dDays;
    EXPECT_EQ(settings.m_TrainingPeriod.GetStart(), T(kFirst)) << c.m_dDays;
    EXPECT_NEAR(LengthInDays(settings.m_VerificationPeriod), c.m_dAfter, 1e-9) << c.m_dDays;
    EXPECT_EQ(settings.m_VerificationPeriod.GetEnd(), end) << c.m_dDays;
  }
}

// A mast with two anemometers, a vane that sweeps the compass and a
// temperature.
class InSituComparisonSettingsOnFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Eight steps of ten minutes, so the record ends at 01:20.
    m_pFrame = testing::AddDataset(m_workbook, "Mast", kFirst, 8).m_pDataFrame.get();
    m_pPrimary = &testing::AddColumn(*m_pFrame, "A", 3, 1, 80.0f);
    m_pControl = &testing::AddColumn(*m_pFrame, "B", 3, 1, 80.0f);
    m_pDirection = &testing::AddColumn(*m_pFrame, "D", 5, 1, 78.0f);
    // The values sit on and beside the limits of the default sector, 345 to 15: steps 0 (15) and 5
    // (344.99) fall just outside, step 6 lies opposite, and step 7 checks that 360 counts as
    // north.
    m_pDirection->GetValuesForWriting(TestWriteKey()) = {15.0f, 345.0f, 359.99f, 0.0f, 14.99f, 344.99f, 180.0f, 360.0f};
    m_pTemperature = &testing::AddColumn(*m_pFrame, "T", 6, 1, 2.0f);
    // Step 2 lies below the default limit of 2, and step 3 lies exactly on it, which must still
    // pass.
    m_pTemperature->GetValuesForWriting(TestWriteKey()) = {5.0f, 5.0f, 1.0f, 2.0f, 5.0f, 5.0f, 5.0f, 5.0f};
    // Built after the dataset exists, because the constructor reads the workbook's date range to
    // place the periods.
    m_pSettings = std::make_unique<CSettings>(m_workbook);
    m_pSettings->m_idDataset = "Mast";
    m_pSettings->m_kPrimary = m_pPrimary->GetTriKey();
    m_pSettings->m_kControl = m_pControl->GetTriKey();
    m_pSettings->m_kDirection = m_pDirection->GetTriKey();
  }

  // Adds the event at the same start time on each call; the cases that call it repeatedly rely on
  // the newest orientation being the one read back.
  void SetBoom(CDataColumn& column, float orientation) {
    CCalibrationEvent event;
    event.m_fBoomOrientation = orientation;
    column.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, T(kFirst));
  }

  // Asks for the direction column alone, so the indices returned depend on the criteria and the
  // vane's values, not on gaps in the speeds.
  std::vector<std::int64_t> Steps(const CFilterCriteria& criteria) {
    return GetFilteredSegmentChainForKeys(m_workbook, {m_pDirection->GetTriKey()}, criteria).GetTimeStepIndices();
  }

  CWorkbook m_workbook;
  // The frame and column pointers do not own anything; they point into the workbook above and hold
  // only while it keeps the dataset.
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pPrimary = nullptr;
  CDataColumn* m_pControl = nullptr;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pTemperature = nullptr;
  std::unique_ptr<CSettings> m_pSettings;
};

TEST_F(InSituComparisonSettingsOnFrame, SectorFromTheBooms) {
  const struct {
    float m_fA, m_fB, m_fStart, m_fEnd;
  } cases[] = {{350.0f, 10.0f, 345.0f, 15.0f}, {90.0f, 90.0f, 75.0f, 105.0f}, {0.0f, 30.0f, 0.0f, 30.0f}};
  for (const auto& c : cases) {
    SetBoom(*m_pPrimary, c.m_fA);
    SetBoom(*m_pControl, c.m_fB);
    m_pSettings->SetSectorFromBooms(*m_pFrame);
    EXPECT_NEAR(m_pSettings->m_fSectorStart, c.m_fStart, 1e-3f) << c.m_fA << " " << c.m_fB;
    EXPECT_NEAR(m_pSettings->m_fSectorEnd, c.m_fEnd, 1e-3f) << c.m_fA << " " << c.m_fB;
  }
  // A control key of another frame: the sector stays.
  m_pSettings->m_kControl = TriKey("Other", "", "B");
  SetBoom(*m_pPrimary, 200.0f);
  m_pSettings->SetSectorFromBooms(*m_pFrame);
  // The start is still that of the last case, 0 to 30 degrees. The primary's new boom at 200 would
  // have moved it, had one valid key been enough.
  EXPECT_NEAR(m_pSettings->m_fSectorStart, 0.0f, 1e-3f);
}

TEST_F(InSituComparisonSettingsOnFrame, CriteriaOfSectorAndTemperature) {
  // 345 included, 15 excluded, through north.
  EXPECT_EQ(Steps(m_pSettings->GetDirectionCriteria()), (std::vector<std::int64_t>{1, 2, 3, 4, 7}));
  // The temperature requirement (2 by default) drops step 2.
  EXPECT_EQ(Steps(m_pSettings->GetTrainingCriteria(*m_pFrame)), (std::vector<std::int64_t>{1, 3, 4, 7}));
  // Without a temperature column the requirement is not applied, and
  // configuring for such a frame switches it off.
  m_pTemperature->GetTypeForWriting(TestWriteKey()) = 7;
  // Step 2, dropped above for its temperature of 1, comes back once the frame has no temperature
  // column.
  EXPECT_EQ(Steps(m_pSettings->GetVerificationCriteria(*m_pFrame)), (std::vector<std::int64_t>{1, 2, 3, 4, 7}));
  // Building criteria leaves the flag as it was; it is configuring that clears it.
  EXPECT_TRUE(m_pSettings->m_ofMinimumTemperature.m_bIsSet);
  m_pSettings->ConfigureForDataFrame(*m_pFrame);
  EXPECT_FALSE(m_pSettings->m_ofMinimumTemperature.m_bIsSet);
  EXPECT_EQ(m_pSettings->m_ofMinimumTemperature.m_fValue, 2.0f);
  // The period restricts the steps.
  m_pSettings->m_TrainingPeriod = CDateRange(T(kFirst), T("2021-01-01T00:30:00Z"));
  // Steps 0, 1 and 2 start before 00:30. Step 0 fails on its direction of 15, step 2 now passes
  // because the temperature requirement is off, and step 3, in the sector at 0 degrees, shows that
  // the period's end is excluded.
  EXPECT_EQ(Steps(m_pSettings->GetTrainingCriteria(*m_pFrame)), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(InSituComparisonSettingsOnFrame, ConfigureKeepsKeysOfTheFrameAndReplacesOthers) {
  // Empty keys belong to no frame, so configuring has to replace all three.
  m_pSettings->m_kPrimary = TriKey();
  m_pSettings->m_kControl = TriKey();
  m_pSettings->m_kDirection = TriKey();
  m_pSettings->ConfigureForDataFrame(*m_pFrame);
  EXPECT_EQ(m_pSettings->m_idDataset, "Mast");
  EXPECT_EQ(m_pSettings->m_kPrimary.m_sColumnID, "A");
  EXPECT_EQ(m_pSettings->m_kControl.m_sColumnID, "B");
  EXPECT_EQ(m_pSettings->m_kDirection.m_sColumnID, "D");
  // The 80 minutes of data are shorter than eight weeks, so the period is the whole record.
  EXPECT_EQ(m_pSettings->m_TrainingPeriod, CDateRange(T(kFirst), T("2021-01-01T01:20:00Z")));
  // Keys of the frame stay; one speed column serves as both.
  m_pSettings->m_kPrimary = m_pControl->GetTriKey();
  m_pSettings->ConfigureForDataFrame(*m_pFrame);
  EXPECT_EQ(m_pSettings->m_kPrimary.m_sColumnID, "B");
  // Changing the type of B leaves A as the frame's one speed column.
  m_pControl->GetTypeForWriting(TestWriteKey()) = 4;
  m_pSettings->m_kPrimary = TriKey();
  m_pSettings->m_kControl = TriKey();
  m_pSettings->ConfigureForDataFrame(*m_pFrame);
  EXPECT_EQ(m_pSettings->m_kPrimary.m_sColumnID, "A");
  EXPECT_EQ(m_pSettings->m_kControl.m_sColumnID, "A");
}

TEST_F(InSituComparisonSettingsOnFrame, MovedPeriodsLieInTheValidDataOfTheThreeColumns) {
  std::vector<float>& speeds = m_pPrimary->GetValuesForWriting(TestWriteKey());
  // Gaps at the first and last step of one column are enough to narrow the span shared by the
  // three: it runs from step 1 at 00:10 to the end of step 6 at 01:10.
  speeds[0] = MissingValue;
  speeds[7] = MissingValue;
  m_pSettings->m_bMovePeriods = true;
  m_pSettings->ResetPeriods(*m_pFrame, m_pSettings->m_Filter);
  EXPECT_EQ(m_pSettings->m_TrainingPeriod, CDateRange(T("2021-01-01T00:10:00Z"), T("2021-01-01T01:10:00Z")));
  // With the flag off the same gaps are ignored, and the period goes back to the filter's full
  // range on the frame.
  m_pSettings->m_bMovePeriods = false;
  m_pSettings->ResetPeriods(*m_pFrame, m_pSettings->m_Filter);
  EXPECT_EQ(m_pSettings->m_TrainingPeriod, CDateRange(T(kFirst), T("2021-01-01T01:20:00Z")));
}

}  // namespace
}  // namespace aeolyx_engine_lib
