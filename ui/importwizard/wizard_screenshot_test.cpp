// The text import wizard over the repository's mast file, shown on a real X
// server: one picture of each of its five steps in AEOLYTE_SCREENSHOT_DIR,
// grabbed from the dialog's own window, and no caption of any step cut off
// in the program's font. Run inside scripts/xsession; on any other platform
// the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>
#include <memory>
#include <string>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/wizard_property_sheet.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/importwizard/dlg_file_import_wizard.h"
#include "ui/importwizard/import_wizard_test_files.h"

namespace ui {
namespace {

TEST(WizardScreenshot, EveryStepOfTheMastFileShowsItsCaptionsWhole) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  const testing::CProgramFontGuard font;
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CImportFileFormatHandler formats;
  aeolyx_engine_lib::CTextFileReadSettings settings;
  settings.m_sFilePath = aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv");
  std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile> file =
      std::make_unique<aeolyx_engine_lib::CMemoryMappedImportFile>(
          settings.m_sFilePath, true, std::make_shared<testing_support::SQuietReceiver>());
  std::unique_ptr<aeolyx_engine_lib::CTimedScanResults> scan;
  CDlgFileImportWizard dialog(formats, settings, file, scan);
  dialog.resize(1000, 760);
  dialog.show();
  for (int step = 0; step < dialog.GetSheet().GetPageCount(); ++step) {
    SCOPED_TRACE(step + 1);
    dialog.GetSheet().SetActivePage(step);
    dialog.GetSheet().LayOutWizard();
    const QImage image = testing::Grab(dialog, "import_wizard_step_" + std::to_string(step + 1) + ".png");
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ui
