// The turbine dialogs of the Tools menu on a real X server in the program's
// font, grabbed through it, one picture each (the editor and the estimator
// once per page): no caption is cut off. The pictures stay in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>

#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/dlg_popup_input.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/turbines/dlg_tool_extreme_winds.h"
#include "ui/turbines/dlg_tool_turbine_library.h"
#include "ui/turbines/dlg_tool_turbine_output_estimator.h"
#include "ui/turbines/dlg_turbine_compare.h"
#include "ui/turbines/dlg_turbine_loss_calculator.h"
#include "ui/turbines/dlg_turbine_properties_edit.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/shipped_turbines.h"
#include "ui/turbines/turbine_library_test_helper.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear.h"
#include "ui/plots/dlg_popup_mplot.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "ui/turbines/dlg_turbine_output_detailed.h"
#include "ui/turbines/dlg_turbine_shortlist_add.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

// Each test starts with three turbine files in the user folder and a library loaded from them. A
// test builds its dialogs on the stack, shows them, brings them into a state worth a picture and
// hands them to Check, so the windows are gone before the next test begins.
class TurbineScreenshot : public testing::CTurbineFolders {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, and the macro returns at once, so
    // no turbine files are written on another platform.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
    for (const char* szName : {"Model A 2.0", "Model B 3.3", "Model C 4.5"}) {
      WriteTurbine(User(), std::string(szName) + ".wtp", szName);
    }
    // Load has to follow the writing, because the tests take GetTurbines().front() without asking
    // whether the library is empty.
    m_library.Load();
  }
  // The picture, and every caption whole.
  static void Check(QWidget& window, const std::string& name) {
    // Handling one event can post others, such as a layout that asks for a repaint, so a single
    // round could leave the window half arranged when it is grabbed and measured.
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
    }
    const QImage image = ui::testing::Grab(window, name + ".png");
    EXPECT_FALSE(image.isNull()) << name;
    // Comparing with an empty list, rather than testing for emptiness, prints the cut captions
    // themselves on failure. EXPECT lets the remaining windows of the test be checked too.
    EXPECT_EQ(ui::testing::CutTexts(window), std::vector<std::string>{}) << name;
    EXPECT_EQ(ui::testing::CutGridTexts(window), std::vector<std::string>{}) << name;
  }

  // As a member the guard lives from before SetUp until after the test body, so every window of a
  // test is made, measured and destroyed while it is in place.
  const ui::testing::CProgramFontGuard m_font;
  CTurbineLibrary m_library;
};

TEST_F(TurbineScreenshot, TheLibraryItsInputAndTheComparison) {
  // With the shipped reference turbines, whose names are the longest.
  ASSERT_EQ(InstallShippedTurbines(), 10u);
  // Built after the installation so that it can list the shipped models. m_library was loaded in
  // SetUp, before them, and is not loaded again here.
  CDlgToolTurbineLibrary library(nullptr);
  library.show();
  Check(library, "turbine_library");
  CDlgPopupInput input("Name Turbine Group", "New turbine group name", "New Group", {}, nullptr);
  input.show();
  Check(input, "turbine_group_name");
  std::vector<aeolyx_engine_lib::CTurbineProperties> models;
  for (const auto& entry : m_library.GetTurbines()) {
    models.push_back(entry.m_properties);
  }
  CDlgTurbineCompare compare(models, nullptr);
  compare.show();
  Check(compare, "turbine_comparison");
}

TEST_F(TurbineScreenshot, TheEditorOnEachPageAndTheViewer) {
  CDlgTurbinePropertiesEdit editor(m_library.GetTurbines().front().m_properties, m_library, nullptr);
  editor.show();
  // The count comes from the tab widget, so a page added to the editor gets its picture without a
  // change here. The names count from zero: turbine_editor_0 is the first page.
  for (int nPage = 0; nPage < editor.GetTabs().count(); ++nPage) {
    editor.GetTabs().setCurrentIndex(nPage);
    Check(editor, "turbine_editor_" + std::to_string(nPage));
  }
  // A value the library's reader would refuse: the reason whole beside the
  // disabled OK.
  editor.GetTabs().setCurrentIndex(0);
  FindControlAs<QLineEdit>(editor, CDlgTurbinePropertiesEdit::kRatedPowerID)->setText(QStringLiteral("0"));
  // The text alone must bring up the warning, as OK is never pressed. Without a warning the next
  // picture would prove nothing, so the test stops here.
  ASSERT_FALSE(editor.GetWarning().empty());
  Check(editor, "turbine_editor_refused_value");
  CDlgTurbinePropertiesView viewer(m_library.GetTurbines().front().m_properties, nullptr);
  viewer.show();
  Check(viewer, "turbine_viewer");
}

TEST_F(TurbineScreenshot, TheEstimatorOnEachInputPageTheLossCalculatorAndTheExtremeWindTool) {
  CDlgToolTurbineOutputEstimator estimator(nullptr);
  estimator.show();
  // The output is calculated anew after each switch, so that the results in the picture belong to
  // the input kind shown. The bound is fixed: a fourth kind would need it raised to get a picture.
  for (int nKind = 0; nKind < 3; ++nKind) {
    estimator.SetInputKind(nKind);
    estimator.OnCalculateOutput();
    Check(estimator, "turbine_output_estimator_" + std::to_string(nKind));
  }
  CDlgTurbineLossCalculator losses({6, 5, 4, 0, 0, 0, 4}, nullptr);
  losses.show();
  Check(losses, "turbine_loss_calculator");
  CDlgToolExtremeWinds extremes(nullptr);
  extremes.show();
  extremes.SetValues({28.1f, 31.4f, 25.9f, 33.2f, 29.7f, 27.5f, 35.0f, 30.2f, 26.8f, 32.1f});
  Check(extremes, "extreme_wind_tool");
}

TEST_F(TurbineScreenshot, TheTurbineOutputPaneItsDialogsAndTheDetailedResults) {
  // Declared before the pane and the detailed window, which are given its address or a reference
  // to it, so that it is destroyed after both of them.
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
  // The window's own settings as it first opens (the help's picture shows
  // them): the air density adjusted, the results on request.
  CDlgTurbineOutput pane(&workbook, nullptr);
  pane.resize(1200, 760);
  pane.show();
  // No main window is here to send the refresh, so the test sends it itself, after the dataset is
  // imported and before turbines are added.
  platform::SendWindowMessage(&pane, platform::WMU_REFRESH);
  for (std::size_t n = 0; n < m_library.GetTurbines().size(); ++n) {
    // The first turbine stands at 60 and the others at 80, so the shortlist shows two different
    // heights. The colour is asked for on each round, after the previous entry has gone in, so
    // that the entries can be told apart.
    pane.AddTurbineToShortlist(n, n == 0 ? 60.0f : 80.0f, pane.GetUnusedColour());
  }
  // The results come only on request, so without this click the pane and the detailed window below
  // would be pictured without them.
  pane.GetCalculateButton().click();
  Check(pane, "turbine_output_pane");
  CDlgTurbineShortlistAdd add(pane.GetLibrary(), pane.GetUnusedColour(), pane.GetDatasetName(),
                              pane.GetDatasetSpeedHeights(), nullptr);
  add.show();
  Check(add, "turbine_output_add_turbine");
  {
    // The popup is given the pane's own plot. The block destroys it before the detailed window is
    // opened on the same pane.
    CDlgPopupMPlot curves(pane.GetPlot(), "Power Curves", "WindowPlacement-TurbineOutputPowerCurves", nullptr);
    curves.resize(700, 450);
    curves.show();
    Check(curves, "turbine_output_power_curves");
  }
  CDlgTurbineOutputDetailed detailed(workbook, pane, nullptr);
  detailed.show();
  // One window serves all the pictures from here on, and each selection stays until it is
  // replaced. The order of the calls therefore decides what a picture shows, and a step moved or
  // removed changes the ones after it.
  detailed.SelectDisplay(
      CDlgTurbineOutputDetailed::DisplayOfStatistic(aeolyx_engine_lib::STurbineOutputResults::NET_MEAN_POWER));
  detailed.SelectVersus(CDlgTurbineOutputDetailed::BY_HOUR_OF_DAY);
  Check(detailed, "turbine_output_detailed_graph");
  detailed.SelectFormat(true);
  Check(detailed, "turbine_output_detailed_table");
  // The table format is still on from the step before, so this picture shows the hours of the year
  // as rows of text, where CutGridTexts has the most to check.
  detailed.SelectVersus(CDlgTurbineOutputDetailed::BY_HOUR_OF_YEAR);
  Check(detailed, "turbine_output_detailed_hour_of_year");
  // Back to the graph first, or the directions would be pictured as a table and not as the rose
  // the file name promises.
  detailed.SelectFormat(false);
  detailed.SelectVersus(CDlgTurbineOutputDetailed::BY_DIRECTION);
  Check(detailed, "turbine_output_detailed_rose");
  detailed.SelectDisplay(CDlgTurbineOutputDetailed::TIME_SERIES);
  Check(detailed, "turbine_output_detailed_time_series");
  detailed.SelectDisplay(CDlgTurbineOutputDetailed::HISTOGRAM);
  Check(detailed, "turbine_output_detailed_histogram");
  detailed.SelectDisplay(CDlgTurbineOutputDetailed::SCATTER);
  detailed.SelectScatter(0, "Spd60mN", "T2m");
  Check(detailed, "turbine_output_detailed_scatter_coloured");
}

}  // namespace
}  // namespace ui
