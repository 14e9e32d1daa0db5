// The dataset changer rescaling values (kind 100009).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

TEST(DatasetChangerScaleAndOffset, AppliedRecordedAndUndoneExactly) {
  testing::CScopedPreferences preferences;
  CDataset dataset;
  testing::MakeReviseDataset(dataset);
  const testing::SFrameState before(dataset);
  CModSettingsApplyScaleAndOffset settings;
  settings.m_idDataset = "DS1";
  settings.m_asColumnIDs = {"WS"};
  settings.m_constant = {2, 1};
  settings.m_bRemoveFlags = true;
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
  EXPECT_FLOAT_EQ(recorded.GetColumnData("WS").m_statsAfter.m_fMean,
                  2.0f * recorded.GetColumnData("WS").m_statsBefore.m_fMean + 1.0f);

  ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(dataset));

  // Settings of another dataset change nothing and record nothing.
  settings.m_idDataset = "Other";
  EXPECT_FALSE(CDatasetChanger(dataset).ApplyModification(settings, receiver)->HasEffect());
  EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
