// The export dialog on a real X server over the demo masts: one picture of
// each page with its preview, grabbed through the server into
// AEOLYTE_SCREENSHOT_DIR, and no caption of any page cut off in the
// program's font. Run inside scripts/xsession; on any other platform the
// test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "engine/io/export/export_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/export/dlg_file_export.h"
#include "ui/export/page_export_base.h"
#include "ui/export/page_export_combined_data.h"

namespace ui {
namespace {

TEST(ExportScreenshot, EveryPageWithItsPreviewAndNoCaptionCut) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  const testing::CProgramFontGuard font;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  ASSERT_FALSE(workbook.m_apDatasets.empty());
  // The pages of the wind-flow tools' files need the site's place.
  for (const auto& pDataset : workbook.m_apDatasets) {
    aeolyx_engine_lib::testing::PlaceSite(*pDataset->m_pDataFrame, 55.5, -8.25);
  }
  CDlgFileExport dialog(workbook, workbook.m_apDatasets.front()->m_sDatasetID, nullptr);
  dialog.show();
  for (int nPage = 0; nPage < dialog.GetSheet().GetPageCount(); ++nPage) {
    ASSERT_TRUE(dialog.GetSheet().SetActivePage(nPage));
    const CPageExportBase& page = *dialog.GetPages().at(static_cast<std::size_t>(nPage));
    const std::string title = page.windowTitle().toLower().replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    SCOPED_TRACE(title);
    if (page.GetSettings().m_eFormat == aeolyx_engine_lib::EExportKind::COMBINED_DATA) {
      // The speed means of both masts.
      FindControlAs<QPushButton>(page, CPageExportCombinedData::kAddID)->click();
    }
    QApplication::processEvents();
    testing::Grab(dialog, "export_dialog_" + title + ".png");
    EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
    // NetCDF and the workbook file are binary: their pages show no preview.
    if (FindControl(page, CPageExportBase::kPreviewID)->isVisible()) {
      EXPECT_FALSE(page.GetPreviewText().empty()) << "each page with a preview shows it";
    }
  }
}

}  // namespace
}  // namespace ui
