// The shear-model editor's two dialogs, and vertical extrapolation with
// each of its quantity tabs, on a real X server over the real
// mast files, with layers added so that every section shows, grabbed
// through the server; no caption is cut. Run inside scripts/xsession; on
// any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "grids/grid_formatted_data.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/lists/list_ctrl_datasets_with_shear_model.h"
#include "ui/revise/dlg_revise_configure_workbook.h"
#include "ui/revise/dlg_revise_shear_model.h"
#include "ui/revise/dlg_revise_vertical_extrapolation.h"
#include "ui/revise/revise_test_helpers.h"
#include "ui/revise/shear_model_test_helpers.h"

namespace ui {
namespace {

// Both mast files of the test data in a workbook, under the program's
// font, on the X server only.
class ShearModelScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
    testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  }

  testing::CTestApplicationServices services;
  testing::CShearPreferences preferences;
  const testing::CProgramFontGuard font;
  aeolyx_engine_lib::CWorkbook workbook;
};

TEST_F(ShearModelScreenshots, BothDialogsShowOnTheServerWithNoCaptionCut) {
  struct SCase {
    const char* szFile;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  const SCase cases[] = {
      {"shear_model.png", [&] { return std::make_unique<CDlgReviseShearModel>(workbook, nullptr); }},
      {"configure_workbook.png", [&] { return std::make_unique<CDlgReviseConfigureWorkbook>(workbook, nullptr); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szFile);
    std::unique_ptr<QDialog> pDialog = c.make();
    pDialog->resize(1280, 760);
    pDialog->show();
    // Two layers, so that the layer ends show.
    FindControlAs<QPushButton>(*pDialog, IDC_SHEAR_ADD_LAYER)->click();
    QApplication::processEvents();
    const QImage image = testing::Grab(*pDialog, c.szFile);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    EXPECT_EQ(testing::CutTexts(*pDialog), std::vector<std::string>{});
  }
}

// Shear Model as the program opens it, at the size it takes on the screen
// of the session (the CTest entries run it at 1600 x 1000 and at
// 1366 x 768): its display's format buttons, graph and table, show whole
// without scrolling, and the dialog lies within the screen.
TEST_F(ShearModelScreenshots, ShearModelOpensWithItsFormatButtonsInView) {
  CDlgReviseShearModel dialog(workbook, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  QApplication::processEvents();
  const QSize screen = dialog.screen()->availableGeometry().size();
  const std::string name = "shear_model_opened_" + std::to_string(screen.width()) + "x" +
                           std::to_string(screen.height()) + ".png";
  EXPECT_FALSE(testing::Grab(dialog, name).isNull());
  EXPECT_LE(dialog.frameGeometry().width(), screen.width());
  EXPECT_LE(dialog.frameGeometry().height(), screen.height());
  for (const int nID : {IDC_FORMAT_GRAPHICAL, IDC_FORMAT_TABULAR}) {
    const QWidget* pButton = FindControl(dialog, nID);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->visibleRegion().boundingRect(), pButton->rect()) << nID << " is cut off";
  }
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
  // Its tables, every figure whole (the modelled exponent among them).
  FindControlAs<QRadioButton>(dialog, IDC_FORMAT_TABULAR)->click();
  QApplication::processEvents();
  EXPECT_FALSE(testing::Grab(dialog, "shear_model_table_" + std::to_string(screen.width()) + "x" +
                                         std::to_string(screen.height()) + ".png")
                   .isNull());
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
  // The modelled exponent stands whole beside the observed one, without
  // scrolling, where the screen gives the dialog its width (on a laptop's
  // the table scrolls).
  const CGridFormattedData* pTable = dialog.GetEditor().GetTable(4664);
  ASSERT_NE(pTable, nullptr);
  ASSERT_TRUE(pTable->isVisible());
  const QRect modelled = pTable->GetCellRect(8, 0);
  EXPECT_FALSE(modelled.isEmpty());
  if (screen.width() >= 1600) {
    EXPECT_LE(modelled.right(), pTable->GetRowHeadingBandWidth() + pTable->GetCellAreaWidth())
        << "the modelled column reaches past the table's view";
  }
}

// Vertical extrapolation beside them: one picture per quantity tab.
TEST_F(ShearModelScreenshots, VerticalExtrapolationShowsEachQuantityTabWithNoCaptionCut) {
  CDlgReviseVerticalExtrapolation dialog(workbook, nullptr);
  dialog.resize(1280, 800);
  dialog.show();
  const char* const files[] = {"vertical_extrapolation_speed.png", "vertical_extrapolation_speed_sd.png",
                               "vertical_extrapolation_direction.png", "vertical_extrapolation_temperature.png"};
  auto* pTabs = FindControlAs<QTabWidget>(dialog, IDC_VE_TABS);
  ASSERT_NE(pTabs, nullptr);
  for (int nTab = 0; nTab < 4; ++nTab) {
    SCOPED_TRACE(files[nTab]);
    pTabs->setCurrentIndex(nTab);
    QApplication::processEvents();
    const QImage image = testing::Grab(dialog, files[nTab]);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ui
