// The Revise dialogs on a real X server, each over a real mast file and
// grabbed through the server; the pictures stay in AEOLYTE_SCREENSHOT_DIR.
// A grab that is empty or of one colour fails. Run inside scripts/xsession;
// on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <memory>
#include <set>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/foundation/files/file_functions.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_test_helpers.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/dlg_revise_apply_scale_and_offset.h"
#include "ui/revise/dlg_revise_apply_time_shift.h"
#include "ui/revise/dlg_revise_apply_time_shift_segment.h"
#include "ui/revise/dlg_revise_calibration.h"
#include "ui/revise/dlg_revise_dataset_history.h"
#include "ui/revise/dlg_revise_delete_data.h"
#include "ui/revise/dlg_revise_optimal_time_offset.h"
#include "ui/revise/dlg_revise_vertical_extrapolation.h"
#include "ui/revise/dlg_revision_properties.h"
#include "ui/revise/non_select_edit.h"
#include "ui/revise/older_history_test_helpers.h"
#include "ui/revise/page_history_notes.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

// Works through a table of cases. A case holds a factory, so its dialog is built when its turn
// comes and destroyed before the next one is made. SCOPED_TRACE adds the picture's name to a
// failure message, which is how a failed check in the loop is traced back to its dialog.
TEST(ReviseScreenshots, EveryDialogShowsOnTheServer) {
  // GTEST_SKIP returns from the test body at this point, so on another platform no services,
  // imports or dialogs are set up.
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  // These three stand before the workbooks and dialogs. Locals are destroyed in reverse order, so
  // they are still there while the dialogs and workbooks go away.
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  testing::CTestPreferences preferences{false};
  CWorkbook generic;
  testing::ImportAsDataset(generic, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  testing::ImportAsDataset(generic, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  // Kept apart from the generic workbook; the calibration case is the one that opens on it.
  CWorkbook nrg;
  testing::ImportAsDataset(nrg, aeolyx_engine_lib::testing::TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt"));
  // The history shows a scaling beside the import, with its table.
  aeolyx_engine_lib::CDataset& scaled = *generic.m_apDatasets.front();
  {
    aeolyx_engine_lib::CModSettingsApplyScaleAndOffset scale;
    scale.m_idDataset = scaled.m_sDatasetID;
    scale.m_asColumnIDs = {scaled.m_pDataFrame->GetColumnIDs().front()};
    scale.m_constant.m_fScale = 1.5f;
    // The changer lives in this inner block, so it is gone before a dialog reads the dataset it
    // worked on.
    aeolyx_engine_lib::CDatasetChanger changer(scaled);
    changer.ApplyModification(scale, {});
    changer.AddHistoryNote("Boom of the 60 m anemometer turned by 5 degrees");
  }
  // A workbook of an older version: a scaling and an append it recorded.
  const file_functions::CTemporaryFolder folder{"older_screenshots_"};
  // Declared after the temporary folder, so the workbook read from that folder is destroyed first.
  CWorkbook older;
  const aeolyx_engine_lib::CDataset& olderDataset =
      testing::ImportAsDataset(older, testing::WriteOlderWorkbook(folder.GetPath() + "older.aeolyx"));
  const auto& olderRevisions = olderDataset.m_revisionStack.m_aRevisions;
  // Two cases below pick revisions by position, [2] and [3]. The count is compared with the
  // written history first, and ASSERT ends the test on a mismatch before those positions are used.
  ASSERT_EQ(olderRevisions.size(), testing::OlderHistory().size());
  struct SCase {
    const char* szFile;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  // The lambdas capture the workbooks and revisions by reference. That holds because they run in
  // the loop below, while those locals are alive; a case must not be kept beyond this test.
  const SCase cases[] = {
      {"apply_time_shift.png", [&] { return std::make_unique<CDlgReviseApplyTimeShift>(&generic); }},
      {"apply_time_shift_segment.png",
       [&] {
         // Every column three steps later: the dataset grows at its end.
         auto pDialog = std::make_unique<CDlgReviseApplyTimeShift>(&generic);
         pDialog->show();
         testing::Control<QRadioButton>(*pDialog, IDC_TIME_SHIFT_SEGMENT).click();
         testing::Control<QCheckBox>(*pDialog, IDC_TIME_SHIFT_SELECT_ALL).click();
         testing::Control<QSpinBox>(*pDialog, IDC_TIME_SHIFT_STEPS).setValue(3);
         return std::unique_ptr<QDialog>(std::move(pDialog));
       }},
      {"apply_scale_and_offset.png",
       [&] {
         auto pDialog = std::make_unique<CDlgReviseApplyScaleAndOffset>(&generic);
         pDialog->show();
         // Counted from zero, so this is the sixth mode button.
         testing::Control<QRadioButton>(*pDialog, kScaleOffsetModeButtons[5]).click();
         return std::unique_ptr<QDialog>(std::move(pDialog));
       }},
      {"delete_data.png", [&] { return std::make_unique<CDlgReviseDeleteData>(&generic); }},
      {"calibration.png", [&] { return std::make_unique<CDlgReviseCalibration>(&nrg); }},
      {"optimal_time_offset.png", [&] { return std::make_unique<CDlgReviseOptimalTimeOffset>(&generic); }},
      {"dataset_history_revisions.png", [&] { return std::make_unique<CDlgReviseDatasetHistory>(generic, nullptr); }},
      {"dataset_history_notes.png",
       [&] {
         auto pDialog = std::make_unique<CDlgReviseDatasetHistory>(generic, nullptr);
         pDialog->show();
         // Page 1, counted from zero, is brought to the front before the note is typed, so that
         // the picture shows the typed text.
         pDialog->GetSheet().SetActivePage(1);
         pDialog->GetNotesPage().GetNewNoteEdit().setPlainText("Checked against the logger's own file");
         return std::unique_ptr<QDialog>(std::move(pDialog));
       }},
      {"revision_properties.png",
       [&] { return std::make_unique<CDlgRevisionProperties>(scaled.m_revisionStack.m_aRevisions.back(), nullptr); }},
      {"older_scale_and_offset_properties.png",
       [&] { return std::make_unique<CDlgRevisionProperties>(olderRevisions[3], nullptr); }},
      {"older_append_properties.png", [&] { return std::make_unique<CDlgRevisionProperties>(olderRevisions[2], nullptr); }},
      {"vertical_extrapolation.png", [&] { return std::make_unique<CDlgReviseVerticalExtrapolation>(generic, nullptr); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szFile);
    std::unique_ptr<QDialog> pDialog = c.make();
    // One size for the whole table, which keeps the pictures comparable. Showing a dialog that its
    // factory has already shown changes nothing.
    pDialog->resize(1050, 640);
    pDialog->show();
    const QImage image = testing::Grab(*pDialog, c.szFile);
    // A null image ends the test, since the size and colour checks below would say nothing more
    // about it.
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    // Nine different colours pass and eight fail, so a bare background with a frame in a few
    // shades does not count as a drawn dialog.
    EXPECT_GT(testing::CountColours(image), 8u) << "a grab of one colour shows nothing";
  }
}

}  // namespace
}  // namespace ui
