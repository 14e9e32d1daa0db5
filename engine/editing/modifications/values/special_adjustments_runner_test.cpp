/*
 * Checks the special adjustments at three levels: the two formulas alone, the change to a bare
 * frame, and the change made through a dataset changer with calculated columns attached. The frame
 * tests link a turbulence intensity column to a speed, describe the work as sections of column and
 * date range, and compare the speeds afterwards. Expected speeds come from the adjustment
 * functions themselves, so the formulas are pinned down with plain numbers only in the first test.
 * The last test looks at progress instead of values, through a receiver that notes each finished
 * task.
 */
#include "engine/model/modifications/special_adjustments_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/calculated_columns_test_fixture.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;
using Section = CModSettingsSpecialAdjustments::CColumnSection;

TEST(SpecialAdjustments, Factors) {
  // The divisor is 1.0015, so 10 becomes about 9.985.
  EXPECT_FLOAT_EQ(AdjustSpeedForTurbulenceIntensity(10.0f, 0.1f), 10.0f / (0.0095f + 0.992f));
  const float thirty = AdjustSpeedForDirectionSpread(10.0f, 30.0f);
  // The direction spread is capped: 45 gives the same speed as 30.
  EXPECT_FLOAT_EQ(AdjustSpeedForDirectionSpread(10.0f, 45.0f), thirty);
  // A negative spread leaves the speed as it is.
  EXPECT_FLOAT_EQ(AdjustSpeedForDirectionSpread(10.0f, -3.0f), 10.0f);
  // 30° is pi / 6, with a cosine of about 0.866, so 10 becomes about 11.547.
  EXPECT_NEAR(thirty, 10.0f / std::cos(3.14159265f / 6.0f), 1e-4);
}

TEST(SpecialAdjustments, SpeedsArePairedWithTheReadingOfTheSameStep) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  CDataColumn& ti = AddColumn(frame, "TI", 10, 1, 80.0f);
  testing::Link(speed, ti, LINK_TO_TI);
  // The two columns have their gaps at different steps. If the readings present were paired by
  // position, the second speed, at step 2, would meet the second intensity, 0.2 from step 1;
  // paired by step, it has no partner.
  speed.GetValuesForWriting(TestWriteKey()) = {10.0f, MissingValue, 10.0f, 10.0f, 10.0f, 10.0f};
  ti.GetValuesForWriting(TestWriteKey()) = {0.1f, 0.2f, MissingValue, 0.3f, 0.4f, 0.5f};
  CModSettingsSpecialAdjustments settings;
  // The end of the range is exclusive: step 5 at 00:50 has both readings and still keeps its
  // speed.
  settings.m_aSections = {Section("WS", CDateRange(T("2020-01-01T00:00"), T("2020-01-01T00:50")))};
  ASSERT_TRUE(settings.ApplyToDataFrame(frame));
  EXPECT_FLOAT_EQ(speed.GetValues()[0], AdjustSpeedForTurbulenceIntensity(10.0f, 0.1f));
  EXPECT_EQ(speed.GetValues()[1], MissingValue);
  EXPECT_EQ(speed.GetValues()[2], 10.0f);  // no partner reading at this step
  EXPECT_FLOAT_EQ(speed.GetValues()[3], AdjustSpeedForTurbulenceIntensity(10.0f, 0.3f));
  EXPECT_FLOAT_EQ(speed.GetValues()[4], AdjustSpeedForTurbulenceIntensity(10.0f, 0.4f));
  EXPECT_EQ(speed.GetValues()[5], 10.0f);  // outside the section
  // The first run worked with the default dataset id, which matches that of a new frame. With
  // another id the same settings are refused.
  settings.m_idDataset = "other";
  EXPECT_FALSE(settings.ApplyToDataFrame(frame));
}

// The calculated columns of an adjusted speed follow it: right after the
// revision its power density holds what a full recalculation gives.
TEST(SpecialAdjustments, TheCalculatedColumnsOfTheSpeedFollow) {
  testing::CScopedPreferences preferences;
  testing::SDatasetWithPowerDensity fixture;
  CDataFrame& frame = fixture.Frame();
  CDataColumn& ti = fixture.Measured("WS80 TI", 10, 0, 80.0f);
  ti.GetValuesForWriting(TestWriteKey()).assign(6, 0.2f);
  testing::Link(*frame.FindColumnByID("WS80"), ti, LINK_TO_TI);
  const CDataColumn* density = frame.FindColumnByID("WS80 WPD");
  ASSERT_NE(density, nullptr);
  // A copy, not a reference, because the column is about to be recalculated.
  const std::vector<float> before = density->GetValues();
  CModSettingsSpecialAdjustments settings;
  settings.m_idDataset = "DS1";
  settings.m_aSections = {Section("WS80", frame.GetDateRange())};
  ASSERT_TRUE(CDatasetChanger(fixture.m_dataset).ApplyModification(settings, {})->HasEffect());
  // Looked up again, so that the checks do not depend on the column object outliving the
  // modification.
  density = frame.FindColumnByID("WS80 WPD");
  ASSERT_NE(density, nullptr);
  // Checked before the test recalculates anything itself, so the modification must have brought
  // the column up to date.
  EXPECT_TRUE(density->GetCalculator()->IsUpToDate());
  const std::vector<float> after = density->GetValues();
  EXPECT_NE(after, before);
  { CDataFrameChangerBasic makesEveryColumnStale(frame); }
  // The changer in the block above has already been destroyed, so this recalculation starts from
  // stale columns and gives an independent result to compare with.
  CDataFrameChangerDoNothingOnDestruction recalculation(frame);
  recalculation.RecalculateStaleCalculatedColumns();
  // Compared exactly: both ways have to run the same calculation on the same adjusted speeds.
  EXPECT_EQ(after, frame.FindColumnByID("WS80 WPD")->GetValues());
}

// Remembers the progress tasks that ended and how far each came.
class CTaskReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskFinished(const callbacks::CProgressTask& task) override {
    // The step count is read from the top of the receiver's task stack, so the finished task must
    // still be there when this is called.
    m_finished.emplace_back(task.GetTaskName(), GetTaskStack().back().m_nStep);
  }

  std::thread::id m_owner = std::this_thread::get_id();
  std::vector<std::pair<std::string, std::uint64_t>> m_finished;
};

TEST(SpecialAdjustments, ProgressTaskStepsThroughTheSections) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  testing::Link(speed, AddColumn(frame, "TI", 10, 1, 80.0f), LINK_TO_TI);
  CModSettingsSpecialAdjustments settings;
  const CDateRange whole = frame.GetDateRange();
  // The middle section names no column and is skipped, yet all three must be counted.
  settings.m_aSections = {Section("WS", whole), Section("Missing", whole), Section("WS", whole)};
  // The settings take only a weak pointer, so the test has to keep the receiver alive.
  auto receiver = std::make_shared<CTaskReceiver>();
  settings.ApplyToDataFrame(frame, receiver);
  settings.m_iAdjustmentKind = CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD;
  // The frame has no direction column, so this kind finds no partner and adjusts nothing; the task
  // still has to reach 3.
  settings.ApplyToDataFrame(frame, receiver);
  using SFinished = std::pair<std::string, std::uint64_t>;
  EXPECT_EQ(receiver->m_finished, (std::vector<SFinished>{{"PerformSpecialAdjustmentsNRG40", 3},
                                                          {"PerformSpecialAdjustmentsRMYoung", 3}}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
