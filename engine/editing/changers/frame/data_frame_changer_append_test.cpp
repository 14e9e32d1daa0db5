/*
 * Builds small frames of ten-minute steps in memory, appends one to another and checks the
 * master's values, flags, time axis and messages. Most settings come from one helper that links
 * the column "WS" of both frames, and a test then changes the option it is about. The tests that
 * append close the changer's scope before they look at the master, because the changer still does
 * work when it is destroyed. Start times are chosen so that the frames either overlap or meet
 * exactly, which makes the expected step numbers easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/append/append_result.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;
using testing::T;

// A frame of one mean speed column "WS" whose values count up from `first`.
void MakeFrame(CDataFrame& frame, const char* start, std::uint64_t steps, float first) {
  SetGrid(frame, start, kTenMinutes, steps);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1, 80.0f);
  // The values show where they came from: a start of 1 with 4 steps gives 1, 2, 3, 4, and the
  // appended frames start at 50 or 100 so that the two sources cannot be confused.
  for (std::uint64_t i = 0; i < steps; ++i) {
    column.GetValuesForWriting(TestWriteKey())[i] = first + static_cast<float>(i);
  }
}

// A calculation that sets every value to 7.
class CFillingDefinition final : public CCalculatedColumnDefinition {
 public:
  CFillingDefinition() : CCalculatedColumnDefinition(2) {}
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>&) override {
    // Sized by the column's present values, so the result also shows whether the column had grown
    // before it was calculated.
    column.GetValuesForWriting(TestWriteKey()).assign(column.GetValues().size(), 7.0f);
    return true;
  }
  void InitialiseForDataFrame(const CDataFrame&) override {}
};

// The argument decides what happens where both frames have data; all other options keep their
// defaults.
SAeolyxAppendSettings Settings(ETimeSeriesDataConflictOption overlap) {
  SAeolyxAppendSettings settings;
  settings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption = overlap;
  settings.m_aLinksInUse = {{"WS", "WS"}};
  return settings;
}

DatabasePermissions AllPermissions() {
  DatabasePermissions permissions;
  permissions.fill(true);
  return permissions;
}

// The master covers 00:00 to 01:40 and the appended frame 23:30 to 02:00, so the master gains 3
// steps in front and 2 at the end. The 10 shared steps keep the master's values.
TEST(DataFrameChangerAppend, GrowsTheMasterAtBothEndsAndKeepsFlagsInPlace) {
  CDataFrame master;
  MakeFrame(master, "2020-01-01T00:00:00Z", 10, 1.0f);
  // Set on the master's first two steps, which become steps 3 and 4 once 3 steps are inserted
  // before them.
  master.GetColumnSlots()[0]->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(master, CSegment(0, 1)));
  CDataFrame appended;
  MakeFrame(appended, "2019-12-31T23:30:00Z", 15, 100.0f);
  SAeolyxAppendSettings settings = Settings(ETimeSeriesDataConflictOption::USE_MASTER);
  CAppendResult result;
  {
    CDataFrameChangerComplete changer(master);
    changer.AppendDataFrame(appended, settings, AllPermissions(), result);
  }
  EXPECT_NE(result.m_eStatus, RESULT_STATUS_FAILED) << result.m_sErrorKey << " " << result.m_sErrorDetail;
  ASSERT_EQ(master.GetNumberOfTimeSteps(), 15);
  EXPECT_TRUE(date_time_functions::AreEqual(master.GetReferenceDate(), T("2019-12-31T23:30:00Z")));
  std::vector<float> expected;
  for (int i = 0; i < 15; ++i) {
    // Steps 0 to 2 are 100 to 102 from the appended frame, steps 3 to 12 are the master's 1 to 10,
    // and steps 13 and 14 are 113 and 114.
    expected.push_back(i < 3 || i >= 13 ? 100.0f + static_cast<float>(i) : 1.0f + static_cast<float>(i - 3));
  }
  EXPECT_EQ(master.GetColumnSlots()[0]->GetValues(), expected);
  const CSegmentChain& icing = master.GetColumnSlots()[0]->GetFlaggedSegments().GetSegmentChainForFlag("Icing");
  EXPECT_TRUE(icing.ContainsTimeStep(3) && icing.ContainsTimeStep(4) && !icing.ContainsTimeStep(0));
  ASSERT_FALSE(result.m_aWarnings.empty());
  EXPECT_EQ(result.m_aWarnings.front().m_sKey, "WARNING_TIME_SERIES_DATA_CONFLICT_APPENDED_IGNORED");
}

// The appended frame starts at 00:40, exactly where the master ends, so no step is shared and
// STOP_AND_REPORT_ERROR has nothing to stop.
TEST(DataFrameChangerAppend, FlagsOfTheAppendedDataComeAlongOnTheMastersSteps) {
  CDataFrame master;
  MakeFrame(master, "2020-01-01T00:00:00Z", 4, 1.0f);
  CDataFrame appended;
  MakeFrame(appended, "2020-01-01T00:40:00Z", 4, 50.0f);
  // Only the appended frame defines the flag, so the master has to take over the definition as
  // well as the flagged steps.
  appended.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, true, "ice on the cups"));
  appended.GetColumnSlots()[0]->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(appended, CSegment(1, 2)));
  SAeolyxAppendSettings settings = Settings(ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR);
  CAppendResult result;
  {
    CDataFrameChangerComplete changer(master);
    changer.AppendDataFrame(appended, settings, AllPermissions(), result);
  }
  EXPECT_EQ(result.m_eStatus, RESULT_STATUS_SUCCESS) << result.m_sErrorKey << " " << result.m_sErrorDetail;
  EXPECT_TRUE(master.GetFlagManager().HasFlag("Icing"));
  const CSegmentChain& icing = master.GetColumnSlots()[0]->GetFlaggedSegments().GetSegmentChainForFlag("Icing");
  // The offset is 4 steps, so the appended steps 1 and 2 become the master's steps 5 and 6.
  EXPECT_EQ(icing.GetSegments(), std::vector<CSegment>{CSegment(5, 6)});
  EXPECT_TRUE(date_time_functions::AreEqual(icing.GetReferenceDate(), master.GetReferenceDate()));
}

TEST(DataFrameChangerAppend, CalculatedColumnsAreLeftStaleThenCalculatedOverTheGrownPeriod) {
  CDataFrame master;
  MakeFrame(master, "2020-01-01T00:00:00Z", 4, 1.0f);
  CDataColumn& calculated = AddColumn(master, "Calc", 3, 2, 80.0f);
  calculated.GetCalculatorForWriting(TestWriteKey()) =
      std::make_unique<CColumnCalculator>(std::make_unique<CFillingDefinition>(), &calculated);
  // Marked up to date by hand, so that the stale state found after the append must come from the
  // append.
  calculated.GetCalculatorForWriting(TestWriteKey())->SetUpToDate(true);
  CDataFrame appended;
  MakeFrame(appended, "2020-01-01T00:40:00Z", 2, 50.0f);
  SAeolyxAppendSettings settings = Settings(ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR);
  CAppendResult result;
  {
    CDataFrameChangerComplete changer(master);
    changer.AppendDataFrame(appended, settings, AllPermissions(), result);
  }
  EXPECT_NE(result.m_eStatus, RESULT_STATUS_FAILED) << result.m_sErrorKey;
  EXPECT_FALSE(calculated.GetCalculator()->IsUpToDate());
  // What the append's callers do once the changer ended.
  CDataFrameChangerDoNothingOnDestruction recalculation(master);
  EXPECT_TRUE(recalculation.RecalculateStaleCalculatedColumns());
  // Four steps of the master and two appended ones, each set to 7; a column that had not grown
  // would give four values.
  EXPECT_EQ(calculated.GetValues(), std::vector<float>(6, 7.0f));
  EXPECT_TRUE(calculated.GetCalculator()->IsUpToDate());
}

TEST(DataFrameChangerAppend, ExtendsByWholeStepsOnly) {
  CDataFrame master;
  MakeFrame(master, "2020-01-01T00:00:00Z", 4, 1.0f);
  CDataFrameChangerComplete changer(master);
  EXPECT_EQ(changer.ExtendToStartDate(T("2019-12-31T23:35:00Z")), 2);  // 2.5 steps before
  // The start is now 23:40, so 00:00 lies after it and nothing is added.
  EXPECT_EQ(changer.ExtendToStartDate(T("2020-01-01T00:00:00Z")), 0);
  // The end is 00:40 UTC; 02:00 at +01:00 is 01:00 UTC.
  EXPECT_EQ(changer.ExtendToEndDate(T("2020-01-01T02:00:00+01:00")), 2);
  EXPECT_EQ(changer.ExtendToEndDate(master.GetEnd()), 0);
  // Four steps at first, two more in front and two more at the end.
  EXPECT_EQ(master.GetNumberOfTimeSteps(), 8);
  EXPECT_EQ(master.GetColumnSlots()[0]->GetValues().size(), 8u);
}

// Runs one append with each dataset option. 01:30 at +01:00 is 00:30 UTC, the end of the
// three-step master, so the appended values belong directly after the master's whichever zone
// wins.
TEST(DataFrameChangerAppend, TimeZonesFollowTheDatasetOption) {
  const struct {
    EConflictResolutionOption option;
    const char* error;
    const char* warning;
  } cases[] = {
      {EConflictResolutionOption::STOP_AND_REPORT_ERROR, "ERROR_APPEND_DATASET_PROPERTY_CONFLICT", nullptr},
      {EConflictResolutionOption::USE_MASTER, "", "WARNING_TIMEZONE_CONFLICT_APPENDED_CHANGED"},
      {EConflictResolutionOption::USE_APPENDED, "", "WARNING_TIMEZONE_CONFLICT_MASTER_OVERWRITTEN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning != nullptr ? c.warning : c.error);
    CDataFrame master;
    MakeFrame(master, "2020-01-01T00:00:00Z", 3, 1.0f);
    CDataFrame appended;
    MakeFrame(appended, "2020-01-01T01:30:00+01:00", 2, 50.0f);  // right after the master
    SAeolyxAppendSettings settings = Settings(ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR);
    settings.m_conflictResolutionSettings.m_datasetProperties.m_eOption = c.option;
    CAppendResult result;
    {
      CDataFrameChangerComplete changer(master);
      changer.AppendDataFrame(appended, settings, AllPermissions(), result);
    }
    EXPECT_EQ(result.m_sErrorKey, c.error);
    if (c.warning == nullptr) {
      // The conflict blocks before the master is changed, so it still has its three steps.
      EXPECT_EQ(master.GetNumberOfTimeSteps(), 3);
      continue;
    }
    // Shows that the zone was converted: 01:30 taken as UTC would start at step 9 instead of step
    // 3 and leave a gap of missing values.
    EXPECT_EQ(master.GetColumnSlots()[0]->GetValues(), (std::vector<float>{1.0f, 2.0f, 3.0f, 50.0f, 51.0f}));
    EXPECT_TRUE(std::any_of(result.m_aWarnings.begin(), result.m_aWarnings.end(),
                            [&c](const SErrorOrWarningMessage& w) { return w.m_sKey == c.warning; }));
    const bool masterZone = c.option == EConflictResolutionOption::USE_MASTER;
    // USE_MASTER keeps the offset 0 of the UTC master, while USE_APPENDED moves the master to 60
    // minutes.
    EXPECT_EQ(master.GetReferenceDate().m_oiUTCOffsetMinutes, masterZone ? std::optional<std::int32_t>(0) : 60);
    // The source is never changed.
    EXPECT_EQ(appended.GetReferenceDate().m_oiUTCOffsetMinutes, 60);
  }
}

// The appended frame has a second column, "T2", that no link names. Requiring perfect links turns
// this into an error; otherwise it is a warning and the column is left out.
TEST(DataFrameChangerAppend, PerfectLinksRequiredRefuseAColumnWithoutALink) {
  CDataFrame master;
  MakeFrame(master, "2020-01-01T00:00:00Z", 3, 1.0f);
  CDataFrame appended;
  MakeFrame(appended, "2020-01-01T00:30:00Z", 2, 50.0f);
  AddColumn(appended, "T2", 6, 1, 2.0f);
  // Both rounds use the same master, so the refused append has to come first: it must leave the
  // three steps that the second round extends to five.
  for (const bool required : {true, false}) {
    SCOPED_TRACE(required);
    SAeolyxAppendSettings settings = Settings(ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR);
    settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks = required;
    CAppendResult result;
    {
      CDataFrameChangerComplete changer(master);
      changer.AppendDataFrame(appended, settings, AllPermissions(), result);
    }
    if (required) {
      EXPECT_EQ(result.m_sErrorKey, "ERROR_APPEND_COLUMN_ROSTER_CONFLICT_MISSING_LINKS");
      EXPECT_EQ(result.m_sErrorDetail, "T2");
      EXPECT_EQ(master.GetNumberOfTimeSteps(), 3);
      continue;
    }
    EXPECT_EQ(result.m_eStatus, RESULT_STATUS_SUCCESS_WITH_WARNINGS) << result.m_sErrorKey;
    ASSERT_FALSE(result.m_aWarnings.empty());
    EXPECT_EQ(result.m_aWarnings.front().m_sKey, "WARNING_APPEND_COLUMN_ROSTER_CONFLICT_MISSING_LINKS");
    EXPECT_EQ(master.GetNumberOfTimeSteps(), 5);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
