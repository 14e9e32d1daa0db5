// The dataset changer replacing a dataset's shear model (kind 100020).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/mod_results_dull.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// One dataset goes through four steps: apply, apply again, undo, and settings for another dataset.
// The order matters, because each step relies on the frame and revision stack the previous one
// left.
TEST(DatasetChangerShearModel, RunTwiceThenUndo) {
  testing::CScopedPreferences preferences;
  CDataset dataset;
  testing::MakeReviseDataset(dataset);
  // GetExistingShearModel is used because GetShearModel would make a model for the frame, and the
  // run should start from a frame without one.
  ASSERT_EQ(dataset.m_pDataFrame->GetExistingShearModel(), nullptr);
  CModSettingsShearModel settings;
  settings.m_idDataset = "DS1";
  settings.m_shearModel.InitialiseForDataFrame(*dataset.m_pDataFrame);
  // The extra layer and the notes set this model apart from the one made for the frame. If the two
  // were equal, the runner would return before writing anything.
  settings.m_shearModel.AddHeightLayer(60.0f);
  settings.m_shearModel.m_sNotes = "two layers";

  auto receiver = std::make_shared<testing::CStatusReceiver>();
  const auto first = CDatasetChanger(dataset).ApplyModification(settings, receiver);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetResultsType(), MOD_RESULTS_DULL);
  EXPECT_TRUE(first->HasEffect());
  // The runner reports this text after its equality check, so finding it shows that the check let
  // the model through.
  EXPECT_NE(std::find(receiver->m_asTexts.begin(), receiver->m_asTexts.end(), "Updating shear model..."),
            receiver->m_asTexts.end());
  EXPECT_TRUE(dataset.m_pDataFrame->GetShearModel() == settings.m_shearModel);
  ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u);

  // The same model again: unchanged, without a status text.
  receiver->m_asTexts.clear();
  // The models now compare equal, so the result comes back with m_bChanged unset and no second
  // revision is pushed.
  const auto second = CDatasetChanger(dataset).ApplyModification(settings, receiver);
  EXPECT_FALSE(second->HasEffect());
  EXPECT_EQ(std::find(receiver->m_asTexts.begin(), receiver->m_asTexts.end(), "Updating shear model..."),
            receiver->m_asTexts.end());
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u);

  // The revision keeps the frame as it was: the model made for the frame.
  ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
  EXPECT_FALSE(dataset.m_pDataFrame->GetShearModel() == settings.m_shearModel);
  EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());

  // Settings of another dataset change nothing.
  settings.m_idDataset = "Other";
  // The undo made the models differ again, so the dataset ID is what holds the change back here.
  // The result is still an object, not null, and can be asked for its effect.
  EXPECT_FALSE(CDatasetChanger(dataset).ApplyModification(settings, receiver)->HasEffect());
}

TEST(DatasetChangerShearModel, RecordsAndTheWorkbookList) {
  CModSettingsShearModel settings;
  settings.m_idDataset = "DS1";
  settings.m_shearModel.m_sNotes = "notes";
  CModSettingsShearModel read;
  testing::LoadBinary(read, testing::SaveBinary(settings));
  EXPECT_TRUE(read.IsEqualTo(settings));
  std::string newer = testing::SaveBinary(settings);
  // The record starts with its schema number, so a changed first byte makes it newer than the
  // reader accepts.
  newer[0] = 1;
  testing::ExpectTooRecent([&] { testing::LoadBinary(read, newer); },
                           "The 'CModSettingsShearModel' class had an archive schema too recent for this version of "
                           "Aeolyte");

  CModResultsDull results;
  results.m_bChanged = true;
  const std::string bytes = testing::SaveBinary(results);
  // Schema, the results header (u16 0, type 11, duration), the switch.
  ASSERT_EQ(bytes.size(), 2u + 2u + 4u + 8u + 1u);
  // The switch is the last of the 17 bytes and holds m_bChanged.
  EXPECT_EQ(bytes.back(), 1);
  CModResultsDull readResults;
  testing::LoadBinary(readResults, bytes);
  EXPECT_TRUE(readResults.HasEffect());
  std::string newerResults = bytes;
  newerResults[0] = 1;
  testing::ExpectTooRecent([&] { testing::LoadBinary(readResults, newerResults); },
                           "The 'CModResultsDull' class had an archive schema too recent for this version of Aeolyte");
  EXPECT_NE(CreateModResults(MOD_RESULTS_DULL), nullptr);
  EXPECT_NE(CreateModSettings(MOD_KIND_SHEAR_MODEL), nullptr);

  CWorkbookSettingsShearModel workbook;
  // An empty list has no kind of its own; it takes the shear-model kind once it holds settings.
  EXPECT_EQ(workbook.GetModificationKind(), 0);
  workbook.AddDatasetShearModel("A", settings.m_shearModel);
  workbook.AddDatasetShearModel("B", CShearModel());
  EXPECT_EQ(workbook.GetModificationKind(), MOD_KIND_SHEAR_MODEL);
  const std::vector<IModSettings*> elements = workbook.GetModSettings();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]->m_idDataset, "A");
  // The last of the two entries carries the closing step of the session.
  EXPECT_EQ(elements[1]->m_iSessionStep, kSessionStepClose);
  EXPECT_TRUE(workbook.m_aSettings[0].m_shearModel == settings.m_shearModel);
  // The pointers were taken before this call and still see the new step, so GetModSettings hands
  // out the list's own elements, not copies.
  workbook.SetSessionStep(0);
  EXPECT_EQ(elements[0]->m_iSessionStep, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
