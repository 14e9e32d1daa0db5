// The in situ comparison window over the repository's mast file on a real
// X server, in the program's font and at the size of the program's pane,
// grabbed through the server: no label, caption, table heading or plot
// title is cut. The picture stays in AEOLYTE_SCREENSHOT_DIR. Run inside
// scripts/xsession; on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_in_situ_comparison.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"

namespace ui {
namespace {

TEST(InSituComparisonScreenshot, NoHeadingTitleOrCaptionIsCut) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  const testing::CProgramFontGuard font;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  const std::unique_ptr<CDlgAnalyzeInSituComparison> pWindow =
      testing::MakeRefreshedWindow<CDlgAnalyzeInSituComparison>(IDD_ANALYZE_IN_SITU_COMPARISON, workbook);
  ASSERT_NE(pWindow, nullptr);
  // One bin's worth of points is enough for a test that runs.
  QLineEdit& minimum = *pWindow->GetEdit(IDC_IN_SITU_MINIMUM_POINTS);
  minimum.clear();
  QTest::keyClicks(&minimum, "1");
  pWindow->resize(1400, 825);
  QApplication::processEvents();
  testing::Grab(*pWindow, "in_situ_comparison_headings.png");

  ASSERT_TRUE(pWindow->GetResultsGrid()->isVisible());
  EXPECT_EQ(testing::CutHeadings(*pWindow->GetResultsGrid()), std::vector<std::string>{});
  EXPECT_EQ(testing::CutTexts(*pWindow), std::vector<std::string>{});
  for (plotting::MPlotCurvilinear* pPlot : {pWindow->GetTrainingPlot(), pWindow->GetVerificationPlot()}) {
    platform::CRecordingDC dc;
    pPlot->Draw(dc);
    EXPECT_NE(plotting::testing::FindText(dc, pPlot->GetTitle()), nullptr)
        << pPlot->GetTitle() << " at " << pPlot->width() << " px";
  }
}

}  // namespace
}  // namespace ui
