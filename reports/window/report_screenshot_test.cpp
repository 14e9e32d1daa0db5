// The report pane with a definition chosen and the site suitability
// section choice on a real X server in the program's font, grabbed through
// it: no caption is cut off. The pictures stay in AEOLYTE_SCREENSHOT_DIR.
// Run inside scripts/xsession; on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "platform/window_messages.h"
#include "reports/window/dlg_view_reports.h"
#include "reports/window/report_definitions.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/dlg_alert_checkbox_menu.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

// Skipping in SetUp keeps the test bodies from running, but the font guard and the services are
// members and so are constructed even for a skipped test.
class ReportScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
  }

  const testing::CProgramFontGuard m_font;
  testing::CTestApplicationServices m_services;
};

TEST_F(ReportScreenshot, ReportPaneWithADefinitionShowsEveryCaptionWhole) {
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
  // With no folders given, the list holds just the program's own definitions, so a user's
  // templates cannot change the picture.
  CDlgViewReports window(&workbook, {}, nullptr);
  window.show();
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  auto& reports = *FindControlAs<CComboBoxOfIntegers>(window, IDC_REPORTS_REPORT);
  // The title has to match an entry exactly as listed: findText gives -1 for an unknown one, and
  // that index would clear the selection.
  reports.setCurrentIndex(reports.findText(QStringLiteral("Basic Site Suitability")));
  // Qt emits activated for a user's choice, not for setCurrentIndex, so the test emits it to make
  // the pane react as to a click.
  emit reports.activated(reports.currentIndex());
  const QImage image = testing::Grab(window, "reports_pane.png");
  // The grab is measured in device pixels and the window in logical ones: a 400 by 300 window at
  // ratio 2 must give 800 by 600.
  EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // captions that were cut.
  EXPECT_EQ(testing::CutTexts(window), std::vector<std::string>{});
}

TEST_F(ReportScreenshot, SiteSuitabilitySectionChoiceShowsEveryCaptionWhole) {
  const auto pDefinition = LoadBuiltInReportDefinition(kSiteSuitabilityReportFileName);
  ASSERT_NE(pDefinition, nullptr);
  CDlgAlertCheckboxMenu dialog("Create Basic Site Suitability Report", "Choose the sections to include in the report",
                               pDefinition->GetSectionChoices(), nullptr);
  // Shown without exec(), which would block the test in the dialog's own event loop until someone
  // answered.
  dialog.show();
  const QImage image = testing::Grab(dialog, "site_suitability_sections.png");
  EXPECT_EQ(image.size(), dialog.size() * dialog.devicePixelRatio());
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
  dialog.reject();
}

}  // namespace
}  // namespace ui
