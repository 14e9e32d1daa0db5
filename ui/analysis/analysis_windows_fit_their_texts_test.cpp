// Every analysis window the factory makes, over the workbook of the real
// mast files and in the program's font: no label, button, combo-box item,
// edit or bevel-line caption shows a text wider than the room it has on the
// screen, first as the refresh leaves it (what the refresh writes must fit
// without a resize), then at its least width and at its first size again.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/cut_texts_test_helper.h"

namespace ui {
namespace {

class AnalysisWindowsFitTheirTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
  }

  const testing::CProgramFontGuard m_font;
  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(AnalysisWindowsFitTheirTexts, NoWindowCutsATextAtItsLeastWidthOrItsFirstSize) {
  CAnalysisWindowFactory windows;
  RegisterAnalysisWindows(windows);
  const std::vector<int> templates = windows.GetWindows();
  ASSERT_FALSE(templates.empty());
  for (const int nDialogID : templates) {
    SCOPED_TRACE(nDialogID);
    const std::unique_ptr<IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, m_workbook, nullptr);
    ASSERT_NE(pWindow, nullptr);
    const QSize made = pWindow->size();
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    QApplication::processEvents();
    // Only widths cut a text across: the least width at the first height.
    const QSize least(pWindow->minimumWidth(), std::max(pWindow->minimumHeight(), made.height()));
    EXPECT_GT(least.width(), 0) << "a window narrower than its controls cuts them";
    for (const QSize& size : {made, least, made}) {
      pWindow->resize(size);
      QApplication::processEvents();
      EXPECT_EQ(testing::CutTexts(*pWindow), std::vector<std::string>{})
          << pWindow->width() << " x " << pWindow->height() << " px";
    }
    pWindow->hide();
  }
}

}  // namespace
}  // namespace ui
