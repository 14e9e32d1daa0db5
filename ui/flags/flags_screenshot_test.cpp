// The Define Flags dialog and Flag With Rules over the two demo masts,
// shown on a real X server and grabbed through it: the colour column shows
// each flag's colour, also on a selected row; the Execute page after a run
// shows its results under the grid's heading. The pictures stay in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/draw_context.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_test_helpers.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/flags/dlg_define_flags.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/flag_rule_test_helpers.h"
#include "ui/flags/page_flag_rules_execute.h"
#include "grids/grid_flag_rule_results.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using testing::Control;
using testing::Grab;
using testing::Pixel;

TEST(FlagsScreenshot, DefineFlagsShowsEveryFlagInItsColour) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  testing::AddFlagToEveryDataset(workbook, CFlag("Rime", platform::MakeColorRef(0, 128, 255), true, false, ""));
  const auto& flags = workbook.m_apDatasets.front()->m_pDataFrame->GetFlagManager();
  CDlgDefineFlags dialog(&workbook, flags.GetFlagList(), flags.GetSpecialPurposeFlagIDs(), {});
  dialog.resize(900, 560);
  dialog.show();
  auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  const int nSelected = 0;
  list.SetItemSelected(nSelected, true);
  const QImage image = Grab(dialog, "define_flags.png");
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(flags.GetFlagList().size()));
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    SCOPED_TRACE(nRow);
    const QRect cell = list.visualRect(list.model()->index(nRow, 1));
    const QPoint at = list.viewport()->mapTo(&dialog, cell.center());
    EXPECT_EQ(Pixel(image, at), flags.GetFlagList()[static_cast<std::size_t>(nRow)].m_iColor);
  }
}

TEST(FlagsScreenshot, FlagWithRulesShowsTheResultsOfARun) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  testing::AddFlagToEveryDataset(workbook, CFlag("Calm", platform::MakeColorRef(0, 160, 0), true, false, ""));
  for (const auto& pDataset : workbook.m_apDatasets) {
    pDataset->m_flagRuleManager.AddRule(testing::MakeRuleBelow("Calm", "Calm", 5.0f));
  }
  CDlgFlagWithRules dialog(workbook, {});
  dialog.resize(1000, 560);
  dialog.show();
  dialog.GetSheet().SetActivePage(1);
  CPageFlagRulesExecute& page = dialog.GetExecutePage();
  QTest::mouseClick(&Control<QPushButton>(page, IDC_EXECUTE_RUN), Qt::LeftButton);
  ASSERT_EQ(page.GetResults().size(), 2u);
  const auto& grid = Control<CGridFlagRuleResults>(page, IDC_EXECUTE_RESULTS);
  ASSERT_EQ(grid.GetNumberOfRows(), 2);
  const QImage image = Grab(dialog, "flag_with_rules.png");
  // The heading band, from the grid's top over its four columns, is mostly
  // in the heading colour; the first row's rule name is written in black
  // on white.
  const QWidget& cells = *grid.viewport();
  const QRect name = grid.GetCellRect(0, 0);
  const QPoint top = grid.mapTo(&dialog, QPoint(0, 0));
  const int width = cells.mapTo(&grid, grid.GetCellRect(2, 0).topRight()).x();
  const platform::ColorRef button = platform::ToColorRef(grid.palette().color(QPalette::Button));
  int headingPixels = 0;
  for (int y = 2; y < grid.GetHeadingBandHeight() - 2; ++y) {
    for (int x = 2; x < width; ++x) {
      headingPixels += Pixel(image, top + QPoint(x, y)) == button ? 1 : 0;
    }
  }
  EXPECT_GT(headingPixels, width * (grid.GetHeadingBandHeight() - 4) / 2);
  int dark = 0;
  for (int x = name.left(); x < name.right(); ++x) {
    dark += qGray(image.pixel(cells.mapTo(&dialog, QPoint(x, name.center().y())))) < 96 ? 1 : 0;
  }
  EXPECT_GT(dark, 3) << "the rule's name is drawn";
}

}  // namespace
}  // namespace ui
