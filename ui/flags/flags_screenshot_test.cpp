// The Define Flags dialog and Flag With Rules over the two demo masts,
// shown on a real X server and grabbed through it: the colour column shows
// each flag's colour, also on a selected row; the Execute page after a run
// shows its results under the grid's heading. Beside them the flag's own
// properties, the favourite flags and flag rules and Inspect and Remove
// Flags over a flagged mast. The pictures stay in AEOLYTE_SCREENSHOT_DIR.
// Run inside scripts/xsession; on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/draw_context.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/color_controls.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/lists/list_ctrl_flagged_segments.h"
#include "ui/flags/dlg_define_favorite_flag_rules.h"
#include "ui/flags/dlg_define_favorite_flags.h"
#include "ui/flags/dlg_define_flags.h"
#include "ui/flags/dlg_flag_inspect_and_remove.h"
#include "ui/flags/dlg_flag_properties.h"
#include "ui/flags/dlg_flag_rule_properties.h"
#include "ui/flags/dlg_import_favorite_flag_rules.h"
#include "ui/flags/dlg_import_favorite_flags.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/flag_favorites_test_helpers.h"
#include "ui/flags/flag_rule_test_helpers.h"
#include "ui/flags/page_flag_rules_execute.h"
#include "grids/grid_flag_rule_results.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using testing::Control;
using testing::Grab;
using testing::Pixel;

// The two demo masts with a flag of their own, shown in graphs.
void AddDemoMastsWithFlag(aeolyx_engine_lib::CWorkbook& workbook, const char* flagID, platform::ColorRef colour) {
  // The masts go in first: the flag reaches the datasets that the workbook holds at the time of
  // the call.
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  testing::AddFlagToEveryDataset(workbook, CFlag(flagID, colour, true, false, ""));
}

constexpr platform::ColorRef kRime = platform::MakeColorRef(0, 128, 255);
constexpr platform::ColorRef kCalm = platform::MakeColorRef(0, 160, 0);

// Samples the grabbed picture at the centre of each row's colour cell and compares it with the
// flag's own colour, row n of the list standing for entry n of the flag list.
TEST(FlagsScreenshot, DefineFlagsShowsEveryFlagInItsColour) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  // Declared before the workbook and the dialog, so it is destroyed after both.
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  AddDemoMastsWithFlag(workbook, "Rime", kRime);
  const auto& flags = workbook.m_apDatasets.front()->m_pDataFrame->GetFlagManager();
  CDlgDefineFlags dialog(&workbook, flags.GetFlagList(), flags.GetSpecialPurposeFlagIDs(), {});
  dialog.resize(900, 560);
  dialog.show();
  auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  const int nSelected = 0;
  // One row is selected before the grab, so the loop also fails if the selection highlight paints
  // over the colour.
  list.SetItemSelected(nSelected, true);
  const QImage image = Grab(dialog, "define_flags.png");
  // Fatal on a mismatch, because the loop uses the row number as an index into the flag list.
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(flags.GetFlagList().size()));
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    SCOPED_TRACE(nRow);
    // Column 1 holds the colour. The cell's rectangle is in viewport coordinates while the picture
    // is of the whole dialog, so the point is mapped before it is sampled.
    const QRect cell = list.visualRect(list.model()->index(nRow, 1));
    const QPoint at = list.viewport()->mapTo(&dialog, cell.center());
    EXPECT_EQ(Pixel(image, at), flags.GetFlagList()[static_cast<std::size_t>(nRow)].m_iColor);
  }
}

// Runs the rules through the page's own button, then judges the picture by counting pixels, since
// the exact shape of drawn text depends on the fonts at hand.
TEST(FlagsScreenshot, FlagWithRulesShowsTheResultsOfARun) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  AddDemoMastsWithFlag(workbook, "Calm", kCalm);
  for (const auto& pDataset : workbook.m_apDatasets) {
    // One rule on each of the two masts, which is why the run is expected to give two results and
    // the grid two rows.
    pDataset->m_flagRuleManager.AddRule(testing::MakeRuleBelow("Calm", "Calm", 5.0f));
  }
  CDlgFlagWithRules dialog(workbook, {});
  dialog.resize(1000, 560);
  dialog.show();
  // Pages count from 0, so this brings the second page to the front before its Run button is
  // clicked.
  dialog.GetSheet().SetActivePage(1);
  CPageFlagRulesExecute& page = dialog.GetExecutePage();
  QTest::mouseClick(&Control<QPushButton>(page, IDC_EXECUTE_RUN), Qt::LeftButton);
  // Checked straight after the click with no wait in between, so the run has to be complete when
  // the click returns.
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
  // The cell's edge is in viewport coordinates, but the heading band is measured from the grid's
  // own corner, so the edge is mapped to the grid before it bounds the scan.
  const int width = cells.mapTo(&grid, grid.GetCellRect(2, 0).topRight()).x();
  // Read from the grid's palette and not written as a constant, so the expected colour follows the
  // style in use.
  const platform::ColorRef button = platform::ToColorRef(grid.palette().color(QPalette::Button));
  int headingPixels = 0;
  // Two pixels at the top, the bottom and the left are left out, where a frame line could fall.
  for (int y = 2; y < grid.GetHeadingBandHeight() - 2; ++y) {
    for (int x = 2; x < width; ++x) {
      headingPixels += Pixel(image, top + QPoint(x, y)) == button ? 1 : 0;
    }
  }
  // The scan covers the band's height less 4 rows, and more than half of those pixels must match,
  // which leaves room for the heading text. With a width of 400 and a band 24 high, that is more
  // than 400 * 20 / 2 = 4000 pixels.
  EXPECT_GT(headingPixels, width * (grid.GetHeadingBandHeight() - 4) / 2);
  int dark = 0;
  // Walks a single line of pixels through the middle of the name. On qGray's scale from 0 (black)
  // to 255 (white), a value under 96 counts as ink, so the pale edges of smoothed letters do not.
  for (int x = name.left(); x < name.right(); ++x) {
    dark += qGray(image.pixel(cells.mapTo(&dialog, QPoint(x, name.center().y())))) < 96 ? 1 : 0;
  }
  EXPECT_GT(dark, 3) << "the rule's name is drawn";
}

// The order matters to the tests: they expect Rime at index 0, Icing at 1 and Stuck vane at 2. The
// three colours differ, so a sampled pixel tells which flag was drawn.
std::vector<CFlag> FavoriteFlags() {
  return {CFlag("Rime", platform::MakeColorRef(0, 128, 255), true, false, "Rime on the cups"),
          CFlag("Icing", platform::MakeColorRef(255, 160, 32), true, false, ""),
          CFlag("Stuck vane", platform::MakeColorRef(200, 40, 40), true, false, "")};
}

TEST(FlagsScreenshot, FlagRulePropertiesShowsTheRulesCriterionAndColumns) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  AddDemoMastsWithFlag(workbook, "Calm", kCalm);
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition> rules = {testing::MakeRuleBelow("Calm", "Calm", 0.5f)};
  // The rule being edited is also in the list passed beside it, so the empty message below shows
  // that its own entry there raises no complaint.
  CDlgFlagRuleProperties dialog(workbook, rules.front(), rules, nullptr);
  dialog.resize(900, 600);
  dialog.show();
  Grab(dialog, "flag_rule_properties.png");
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_FLAG_RULE_NAME).text(), QStringLiteral("Calm"));
  EXPECT_EQ(dialog.GetMessageText(), "") << "the rule as it came is valid";
}

TEST(FlagsScreenshot, FlagPropertiesShowsTheFlagsColourAndHandling) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  const std::vector<CFlag> flags = FavoriteFlags();
  // As with the rule's dialog, the edited flag is itself a member of the list passed along.
  CDlgFlagProperties dialog(false, flags.front(), flags, nullptr);
  dialog.show();
  const QImage image = Grab(dialog, "flag_properties.png");
  const QWidget& colour = Control<QWidget>(dialog, IDC_FLAG_COLOR);
  // The centre of the control is sampled, away from any frame around it.
  EXPECT_EQ(Pixel(image, colour.mapTo(&dialog, colour.rect().center())), flags.front().m_iColor);
  // The two states expected are the true and the false that FavoriteFlags() gives this flag.
  EXPECT_TRUE(Control<QCheckBox>(dialog, IDC_FLAG_SHOW_IN_GRAPHS).isChecked());
  EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_FLAG_INCLUDE_IN_CALCULATIONS).isChecked());
}

// Opens the four dialogs one after another, each in a block of its own, so that one is destroyed
// before the next is built and two of them are not on screen at once.
TEST(FlagsScreenshot, TheFavouriteDialogsListTheFavourites) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  // The folders shown are where the program keeps the favourites of a user.
  const CFavoritesHome home("/home/analyst/.local/share/Aeolyte/");
  const std::vector<CFlag> favorites = FavoriteFlags();
  aeolyx_engine_lib::SSpecialPurposeFlagIDs ids;
  // One favourite serves all three purposes, so each ID the dialog receives is found in its list.
  ids.m_idTowerShading = ids.m_idInvalidData = ids.m_idSynthesizedData = favorites.front().m_sFlagID;
  {
    CDlgDefineFavoriteFlags dialog(favorites, ids, home.m_sFlags, home.m_sRules, nullptr);
    dialog.resize(760, 480);
    dialog.show();
    const QImage image = Grab(dialog, "define_favorite_flags.png");
    const auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
    ASSERT_EQ(list.GetItemCount(), 3);
    // The last row is sampled: its colour differs from the other two, so a list in another order
    // would fail here.
    const QRect cell = list.visualRect(list.model()->index(2, 1));
    EXPECT_EQ(Pixel(image, list.viewport()->mapTo(&dialog, cell.center())), favorites[2].m_iColor);
  }
  {
    // The workbook holds Icing already: it is offered disabled.
    CDlgImportFavoriteFlags dialog(favorites, {CFlag("Icing", 0, true, true, "")}, nullptr);
    dialog.resize(480, 320);
    dialog.show();
    Grab(dialog, "import_favorite_flags.png");
    const auto& list = Control<CCheckboxListOfFlags>(dialog, IDC_IMPORT_FLAG_LIST);
    // The workbook's Icing has another colour and another calculation setting than the favourite,
    // and still counts as the same flag. That leaves indices 0 and 2 checked.
    EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(list.IsItemEnabled(1));
  }
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition> rules = {
      testing::MakeRuleBelow("Calm", "Rime", 0.5f), testing::MakeRuleBelow("Frozen cups", "Icing", 0.3f)};
  {
    CDlgDefineFavoriteFlagRules dialog(rules, nullptr);
    dialog.resize(900, 420);
    dialog.show();
    Grab(dialog, "view_favorite_flag_rules.png");
    EXPECT_EQ(Control<CListCtrlFlagRuleProperties>(dialog, IDC_FAVORITE_RULE_LIST).GetItemCount(), 2);
  }
  {
    // The dialog reads both lists while it is open.
    const std::vector<aeolyx_engine_lib::CFlagRuleDefinition> workbookRules = {rules.front()};
    CDlgImportFavoriteFlagRules dialog(rules, workbookRules, nullptr);
    dialog.resize(480, 320);
    dialog.show();
    Grab(dialog, "import_favorite_flag_rules.png");
    const auto& list = Control<CCommonCheckListBox>(dialog, IDC_IMPORT_RULE_LIST);
    // Rule 0 is in the workbook's list as well, so it comes unchecked and the note is shown; rule
    // 1 is left to import.
    EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{1}));
    EXPECT_TRUE(Control<QWidget>(dialog, IDC_IMPORT_NOTE).isVisible()) << "the note on the disabled rule";
  }
}

TEST(FlagsScreenshot, InspectAndRemoveFlagsListsTheFlaggedSegments) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  AddDemoMastsWithFlag(workbook, "Rime", kRime);
  {
    // Flags are set in the first dataset alone, and before the dialog is built, so that the dialog
    // finds them when it opens.
    aeolyx_engine_lib::CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
    aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction flagging(frame);
    for (std::size_t n = 0; n < 4; ++n) {
      // For n = 0 to 3 the first segment runs from step 30, 36, 42 or 48 to step 60, and the
      // second from step 90 to 100, 101, 102 or 103. Each of the four columns thus gets two
      // segments, with bounds unlike those of the other columns.
      CSegmentChain rime(frame, CSegment(30 + 6 * static_cast<std::int64_t>(n), 60));
      rime.AppendSegment(CSegment(90, 100 + static_cast<std::int64_t>(n)));
      flagging.FlagColumn(frame.GetColumns()[n]->GetID(), "Rime", rime, false);
    }
  }
  CDlgFlagInspectAndRemove dialog(workbook, nullptr);
  dialog.resize(1200, 760);
  dialog.show();
  // The clicks below go to positions inside the window, so it has to be on screen and laid out
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto& showList = Control<QCheckBox>(dialog, IDC_INSPECT_SHOW_LIST);
  // Clicked only when unchecked: a click on a checked box would switch the list off.
  if (!showList.isChecked()) {
    QTest::mouseClick(&showList, Qt::LeftButton);
  }
  // The first speed drawn in the lower pane, then a click on the first
  // segment of the list, which the graph marks and zooms to.
  auto& plot = Control<plotting::CTripleTimeSeriesPlot>(dialog, IDC_INSPECT_PLOT);
  CColorButton* pBox = plot.GetPanel().GetLegend().GetRowBox(0, plotting::CTripleTSPlotWithLegend::PANE_LOWER);
  ASSERT_NE(pBox, nullptr);
  QTest::mouseClick(pBox, Qt::LeftButton);
  auto& list = Control<CListCtrlFlaggedSegments>(dialog, IDC_INSPECT_SEGMENTS);
  // Fatal on an empty list, because the rectangle of row 0 would then be empty and the click would
  // hit no segment.
  ASSERT_GT(list.GetItemCount(), 0);
  const QRect first = list.visualRect(list.model()->index(0, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
  // Grabbed after both clicks, so the picture holds the drawn speed and the marked segment
  // together.
  const QImage image = Grab(dialog, "inspect_and_remove_flags.png");
  // The four flagged speeds' eight segments, and those of the columns
  // calculated from them.
  EXPECT_GE(list.GetItemCount(), 8);
  EXPECT_EQ(list.GetItemCount(), static_cast<int>(dialog.GetFlaggedSegments().m_aFlaggedSegments.size()));
  // The mark is looked up in the pane's own data and not in the pixels, so the check does not
  // depend on the colour or the zoom.
  EXPECT_FALSE(plot.GetPanel().GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER).m_aHighlightedRanges.empty())
      << "the clicked segment is marked in the graph";
}

}  // namespace
}  // namespace ui
