// The dataset changer rescaling values (kind 100009).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/values/calculated_columns_test_fixture.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Rescales the speed and removes its flag in one modification, then checks that a single undo
// gives back values, flags and events alike.
TEST(DatasetChangerScaleAndOffset, AppliedRecordedAndUndoneExactly) {
  testing::CScopedPreferences preferences;
  CDataset dataset;
  testing::MakeReviseDataset(dataset);
  const testing::SFrameState before(dataset);
  CModSettingsApplyScaleAndOffset settings;
  settings.m_idDataset = "DS1";
  settings.m_asColumnIDs = {"WS"};
  // Scale 2 and offset 1: the speed at step 3 goes from 3 to 2 * 3 + 1 = 7.
  settings.m_constant = {2, 1};
  settings.m_bRemoveFlags = true;
  // The dataset carries this flag on steps 2 to 4 of the speed, so the removal has something to
  // remove and the undo something to restore.
  settings.m_asFlagIDs = {"F"};
  settings.m_abDatabaseSwitches.fill(true);

  auto receiver = std::make_shared<testing::CStatusReceiver>();
  const std::shared_ptr<IModResults> results = CDatasetChanger(dataset).ApplyModification(settings, receiver);
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(results->HasEffect());
  EXPECT_NE(std::find(receiver->m_asTexts.begin(), receiver->m_asTexts.end(), "Applying scale/offset changes..."),
            receiver->m_asTexts.end());
  const CDataColumn& speed = *dataset.m_pDataFrame->FindColumnByID("WS");
  EXPECT_EQ(speed.GetValues()[3], 7.0f);
  EXPECT_FALSE(speed.GetFlaggedSegments().HasFlaggedSteps("F"));
  const auto& recorded = static_cast<const CModResultsBeforeAndAfter&>(*results);
  // A mean follows the same scale and offset as its values, provided both statistics cover the
  // same steps. Over all twenty values, 0 to 19, it goes from 9.5 to 20.
  EXPECT_FLOAT_EQ(recorded.GetColumnData("WS").m_statsAfter.m_fMean,
                  2.0f * recorded.GetColumnData("WS").m_statsBefore.m_fMean + 1.0f);

  // The stack must be empty again before the foreign settings are tried, or the last check could
  // not tell whether they recorded a revision.
  ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(dataset));

  // Settings of another dataset change nothing and record nothing.
  settings.m_idDataset = "Other";
  EXPECT_FALSE(CDatasetChanger(dataset).ApplyModification(settings, receiver)->HasEffect());
  EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());
}

// A warmer temperature makes the air lighter: the speed's power density,
// calculated from both, is computed anew at every step, not left stale
// without values.
TEST(DatasetChangerScaleAndOffset, CalculatedColumnsFollowTheRescaledValues) {
  testing::CScopedPreferences preferences;
  testing::SDatasetWithPowerDensity fixture;
  const CDataColumn* density = fixture.Frame().FindColumnByID("WS80 WPD");
  ASSERT_NE(density, nullptr);
  // A copy, not a reference, since the modification computes the column's values anew.
  const std::vector<float> before = density->GetValues();
  ASSERT_EQ(before.size(), 6u);
  CModSettingsApplyScaleAndOffset warming;
  warming.m_idDataset = "DS1";
  warming.m_asColumnIDs = {"T10"};
  // Scale 1 and offset 30 make every temperature 30 degrees warmer.
  warming.m_constant = {1, 30};
  warming.m_abDatabaseSwitches.fill(true);
  ASSERT_NE(CDatasetChanger(fixture.m_dataset).ApplyModification(warming, {}), nullptr);

  // The column is looked up again, so the test does not depend on the earlier pointer staying good
  // across the modification.
  density = fixture.Frame().FindColumnByID("WS80 WPD");
  ASSERT_NE(density, nullptr);
  EXPECT_TRUE(density->GetCalculator()->IsUpToDate());
  ASSERT_EQ(density->GetValues().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Checked apart from the comparisons below, so that a column left without values fails as
    // such.
    EXPECT_NE(density->GetValues()[i], MissingValue) << i;
    EXPECT_LT(density->GetValues()[i], before[i]) << i;
    // Air density at a given pressure goes with the inverse of the absolute temperature, and the
    // power density goes with the air density. 303 / 333 is about 0.91, so the new value must lie
    // between 0.85 and 1 times the old one.
    EXPECT_GT(density->GetValues()[i], 0.85f * before[i]) << "about 303 K over 333 K: " << i;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
