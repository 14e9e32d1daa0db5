// The dataset changer shifting data in time (kind 100012).

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/calculated_columns_test_fixture.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::T;

// Runs time shifts on the dataset of MakeReviseDataset. The expected numbers rest on its 20
// ten-minute steps from 2020-01-01T00:00, on WS holding the step's index as its value, and on a
// single reviewer event at 01:00.
class DatasetChangerTimeShift : public ::testing::Test {
 protected:
  DatasetChangerTimeShift() {
    testing::MakeReviseDataset(m_dataset);
    // Must equal the dataset's ID, or ApplyTimeShift returns before it touches the frame.
    m_settings.m_idDataset = "DS1";
  }

  std::shared_ptr<IModResults> Apply() { return CDatasetChanger(m_dataset).ApplyModification(m_settings, {}); }
  // The end is exclusive: 00:00 to 01:40 covers steps 0 to 9, not step 10. The type stays set to a
  // segment afterwards, so a later shift of the whole dataset has to set it back.
  void Segment(const char* start, const char* end, std::int64_t steps) {
    m_settings.m_eTimeShiftType = ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
    m_settings.m_asColumnIDs = {"WS"};
    m_settings.m_dateRange = CDateRange(T(start), T(end));
    m_settings.m_iTimeStepsToShift = steps;
  }
  CDataFrame& Frame() { return *m_dataset.m_pDataFrame; }
  // A reference into the live column, not a copy; tests take it after the shift.
  const std::vector<float>& Speeds() { return Frame().FindColumnByID("WS")->GetValues(); }
  // The event times of the reviewer events.
  std::vector<std::int64_t> ReviewerTicks() const {
    std::vector<std::int64_t> ticks;
    for (const auto& [time, text] : m_dataset.m_esReviewerEvents.GetEvents()) {
      ticks.push_back(time);
    }
    return ticks;
  }
  // Takes back one revision, so `before` must be the state just ahead of the last Apply. A failed
  // ASSERT_TRUE leaves this helper but not the test that called it.
  void ExpectUndoneExactly(const testing::SFrameState& before) {
    ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
    before.ExpectEqual(testing::SFrameState(m_dataset));
  }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  CModSettingsTimeShift m_settings;
};

TEST_F(DatasetChangerTimeShift, WholeDatasetBySteps) {
  const testing::SFrameState before(m_dataset);
  // No new start is set, so GetNewStart works from the steps: 6 steps of ten minutes move 00:00 to
  // 01:00.
  m_settings.m_iTimeStepsToShift = 6;
  const std::shared_ptr<IModResults> results = Apply();
  ASSERT_TRUE(results && results->HasEffect());
  EXPECT_EQ(Frame().GetReferenceDate(), T("2020-01-01T01:00"));
  EXPECT_EQ(Speeds()[0], 0.0f);  // every value keeps its index
  EXPECT_EQ(ReviewerTicks(), std::vector<std::int64_t>{T("2020-01-01T02:00").GetTicks()});
  // The runner itself moves just the reviewer events; the calibration events have to follow
  // through the changer's SetReferenceDate.
  EXPECT_EQ(Frame().FindColumnByID("WS")->GetOwnCalibrationEvents().GetEvents().begin()->first,
            T("2020-01-01T01:30").GetTicks());
  ExpectUndoneExactly(before);
}

TEST_F(DatasetChangerTimeShift, WholeDatasetToANewStart) {
  const testing::SFrameState before(m_dataset);
  // A start with an offset for a frame without one: kept as UTC.
  m_settings.m_newStartDate = T("2020-01-01T00:00+01:00");
  ASSERT_TRUE(Apply()->HasEffect());
  // Midnight at +01:00 is 23:00 UTC of the day before. The data moves back one hour, and the
  // reviewer event goes with it from 01:00 to 00:00.
  EXPECT_EQ(Frame().GetReferenceDate(), T("2019-12-31T23:00+00:00"));
  EXPECT_EQ(ReviewerTicks(), std::vector<std::int64_t>{T("2020-01-01T00:00").GetTicks()});
  // This also puts back the start without an offset, which the second half of the test begins
  // from.
  ExpectUndoneExactly(before);

  // The start it has: nothing changes and nothing is recorded.
  m_settings.m_newStartDate = Frame().GetReferenceDate();
  const std::shared_ptr<IModResults> same = Apply();
  EXPECT_FALSE(same->HasEffect());
  // Empty only if the undo above took its revision off the stack and the second Apply added none.
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.empty());
}

TEST_F(DatasetChangerTimeShift, SegmentPastTheStartGrowsTheFrameThere) {
  const testing::SFrameState before(m_dataset);
  // Step 0 would land on -3, so three steps are put in front: 20 + 3 = 23, and the start moves
  // back 30 minutes to 23:30.
  Segment("2020-01-01T00:00", "2020-01-01T01:40", -3);  // steps 0 to 9
  const std::shared_ptr<IModResults> results = Apply();
  ASSERT_TRUE(results->HasEffect());
  EXPECT_EQ(Frame().GetNumberOfTimeSteps(), 23);
  EXPECT_EQ(Frame().GetReferenceDate(), T("2019-12-31T23:30"));
  const std::vector<float>& speeds = Speeds();
  // The insertion carries old step 0 to index 3 and the shift brings it back to 0, so the moved
  // values sit at their old indices.
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(speeds[i], static_cast<float>(i)) << i;
  }
  // Indices 10 to 12 are the steps the segment left; old step 10 is now at 13.
  EXPECT_EQ(std::vector<float>(speeds.begin() + 10, speeds.begin() + 14), (std::vector<float>{M, M, M, 10}));
  // The other columns only gained missing values in front.
  EXPECT_EQ(Frame().FindColumnByID("WD")->GetValues()[2], M);
  EXPECT_EQ(Frame().FindColumnByID("WD")->GetValues()[3], 90.0f);
  ExpectUndoneExactly(before);
}

TEST_F(DatasetChangerTimeShift, SegmentPastTheEndGrowsTheFrameThere) {
  const testing::SFrameState before(m_dataset);
  // Step 19 would land on 21, so the growth is 21 + 1 - 20 = 2 steps at the end and the start
  // stays.
  Segment("2020-01-01T02:30", "2020-01-01T03:20", 2);  // steps 15 to 19
  ASSERT_TRUE(Apply()->HasEffect());
  EXPECT_EQ(Frame().GetNumberOfTimeSteps(), 22);
  EXPECT_EQ(Frame().GetReferenceDate(), T("2020-01-01T00:00"));
  // Counted from index 14, the last value before the segment: 15 and 16 are vacated, and 17 to 21
  // hold the moved values.
  EXPECT_EQ(std::vector<float>(Speeds().begin() + 14, Speeds().end()),
            (std::vector<float>{14, M, M, 15, 16, 17, 18, 19}));
  ExpectUndoneExactly(before);
}

TEST_F(DatasetChangerTimeShift, SegmentInsideTheFrame) {
  const testing::SFrameState before(m_dataset);
  Segment("2020-01-01T00:50", "2020-01-01T01:40", 2);  // steps 5 to 9
  ASSERT_TRUE(Apply()->HasEffect());
  EXPECT_EQ(Frame().GetNumberOfTimeSteps(), 20);
  // Steps 5 to 9 land on 7 to 11, so the old values 10 and 11 are overwritten, 5 and 6 become
  // missing, and 12 is the first value left alone.
  EXPECT_EQ(std::vector<float>(Speeds().begin() + 4, Speeds().begin() + 13),
            (std::vector<float>{4, M, M, 5, 6, 7, 8, 9, 12}));
  // The reviewer events stay where they were.
  EXPECT_EQ(ReviewerTicks(), std::vector<std::int64_t>{T("2020-01-01T01:00").GetTicks()});
  ExpectUndoneExactly(before);
}

TEST_F(DatasetChangerTimeShift, ShiftsThatOverflowAreRefusedBeforeAnythingChanges) {
  const testing::SFrameState before(m_dataset);
  // For the segment each count trips a different check: the maximum overflows when added to last
  // step 9, the minimum when negated, and 2^50 when the steps are turned into ticks. For the whole
  // dataset all three fail in StepsInTicks.
  for (const std::int64_t steps : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                   std::int64_t{1} << 50}) {
    Segment("2020-01-01T00:00", "2020-01-01T01:40", steps);
    CDatasetChanger changer(m_dataset);
    // Called directly because ApplyModification does not let the exception through, as the end of
    // this test shows.
    EXPECT_THROW(changer.ApplyTimeShift(m_settings, m_dataset), callbacks::general_exception) << steps;
    before.ExpectEqual(testing::SFrameState(m_dataset));
    m_settings.m_eTimeShiftType = ETimeShiftType::SHIFT_ENTIRE_DATASET;
    EXPECT_THROW(changer.ApplyTimeShift(m_settings, m_dataset), callbacks::general_exception) << steps;
    before.ExpectEqual(testing::SFrameState(m_dataset));
  }
  // Through the dataset changer the failure is reported and nothing is recorded.
  const std::shared_ptr<IModResults> results = Apply();
  EXPECT_TRUE(results == nullptr || !results->HasEffect());
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.empty());
}

// The values of every calculated column of the frame.
std::map<std::string, std::vector<float>> CalculatedValues(const CDataFrame& frame) {
  // Copies keyed by ID, so they outlast later changes to the frame, and a column missing on one
  // side also fails a comparison.
  std::map<std::string, std::vector<float>> values;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (column->IsCalculated()) {
      values[column->GetID()] = column->GetValues();
    }
  }
  return values;
}

// Every calculated column computed anew from its inputs, as after opening
// the workbook.
std::map<std::string, std::vector<float>> FreshlyCalculatedValues(CDataFrame& frame) {
  { CDataFrameChangerBasic makesEveryColumnStale(frame); }
  // The changer in the braces is already destroyed here, so the columns it made stale are ready to
  // be recomputed.
  CDataFrameChangerDoNothingOnDestruction recalculation(frame);
  recalculation.RecalculateStaleCalculatedColumns();
  return CalculatedValues(frame);
}

// Each shift leaves no calculated column stale: a reader of the frame
// right after it (an export) meets the values a fresh computation gives;
// the whole dataset's shift moves only the stamps, so those are the values
// before it.
TEST(DatasetChangerTimeShiftCalculated, NoCalculatedColumnIsLeftStale) {
  struct SCase {
    const char* name;
    ETimeShiftType type;
    std::int64_t steps;
    const char* newStart;  // or none
    const char* column;    // of a segment's shift
  };
  // GetNewStart prefers a valid new start to a step count, so the cases with a date leave the
  // steps at 0.
  const SCase cases[] = {
      {"whole dataset by an hour", ETimeShiftType::SHIFT_ENTIRE_DATASET, 6, nullptr, nullptr},
      {"whole dataset to a new start ten days on", ETimeShiftType::SHIFT_ENTIRE_DATASET, 0, "2020-01-11T00:00",
       nullptr},
      {"whole dataset ten months back", ETimeShiftType::SHIFT_ENTIRE_DATASET, 0, "2019-03-01T00:00", nullptr},
      {"the speed's segment", ETimeShiftType::SHIFT_SPECIFIC_SEGMENT, 2, nullptr, "WS80"},
      {"the temperature's segment", ETimeShiftType::SHIFT_SPECIFIC_SEGMENT, -1, nullptr, "T10"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::CScopedPreferences preferences;
    testing::SDatasetWithPowerDensity fixture;
    const auto before = CalculatedValues(fixture.Frame());
    // With no calculated column, the staleness loop and the comparison with fresh values would
    // pass without testing anything.
    ASSERT_FALSE(before.empty());
    CModSettingsTimeShift settings;
    settings.m_idDataset = "DS1";
    settings.m_eTimeShiftType = c.type;
    settings.m_iTimeStepsToShift = c.steps;
    if (c.newStart != nullptr) {
      settings.m_newStartDate = T(c.newStart);
    }
    if (c.column != nullptr) {
      settings.m_asColumnIDs = {c.column};
      settings.m_dateRange = CDateRange(T("2020-01-01T00:10"), T("2020-01-01T00:30"));
    }
    ASSERT_TRUE(CDatasetChanger(fixture.m_dataset).ApplyModification(settings, {})->HasEffect());
    for (const CDataColumn* column : fixture.Frame().GetColumns()) {
      // The calculator is asked for only on calculated columns; the others pass on the first half
      // of the condition.
      EXPECT_TRUE(!column->IsCalculated() || column->GetCalculator()->IsUpToDate()) << column->GetID();
    }
    const auto after = CalculatedValues(fixture.Frame());
    if (c.type == ETimeShiftType::SHIFT_ENTIRE_DATASET) {
      EXPECT_EQ(after, before);
    } else {
      // Shows that the shifted column really feeds a calculated one; otherwise the check below
      // would prove little.
      EXPECT_NE(after, before);
    }
    // Must come last: the fresh computation writes to the frame and would hide stale values from
    // the checks above.
    EXPECT_EQ(after, FreshlyCalculatedValues(fixture.Frame()));
  }
}

TEST_F(DatasetChangerTimeShift, OtherDatasetOrNothingToMove) {
  m_settings.m_idDataset = "Other";
  // A shift that would otherwise take effect, so the foreign ID alone stops it.
  m_settings.m_iTimeStepsToShift = 6;
  EXPECT_FALSE(Apply()->HasEffect());
  m_settings.m_idDataset = "DS1";
  // The window holds no steps of the frame, so the runner skips the shift and clears its results.
  Segment("2021-01-01T00:00", "2021-01-02T00:00", 2);  // outside the frame
  EXPECT_FALSE(Apply()->HasEffect());
  Segment("2020-01-01T00:00", "2020-01-01T01:00", 0);
  EXPECT_FALSE(Apply()->HasEffect());
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
