// Every analysis window the factory makes, over the workbook of the real
// mast files and in the program's font: no label, button, combo-box item,
// edit or bevel-line caption shows a text wider than the room it has on the
// screen, first as the refresh leaves it (what the refresh writes must fit
// without a resize), then at its least width and at its first size again.
// The windows whose tables a long record fills, on a generated ten-year
// record: no heading or cell of any of their tables is cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/ten_year_mast_file_test_helpers.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "widgets/combos/combo_box_of_integers.h"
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

TEST(AnalysisTablesOnTenYears, NoTableCutsAHeadingOrACell) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("ten_year_mast.csv"));
  aeolyx_engine_lib::testing::WriteTenYearMastFile(path.toStdString());
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, path.toStdString());
  const testing::CProgramFontGuard font;
  CAnalysisWindowFactory windows;
  RegisterAnalysisWindows(windows);
  for (const int nDialogID :
       {IDD_ANALYZE_WIND_ROSE, IDD_ANALYZE_TURBULENCE, IDD_ANALYZE_WIND_SHEAR, IDD_ANALYZE_DATA_RECOVERY}) {
    SCOPED_TRACE(nDialogID);
    const std::unique_ptr<IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, workbook, nullptr);
    ASSERT_NE(pWindow, nullptr);
    pWindow->resize(1200, 800);
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    QApplication::processEvents();
    auto* pTabular = FindControlAs<QRadioButton>(*pWindow, IDC_FORMAT_TABULAR);
    ASSERT_NE(pTabular, nullptr);
    pTabular->click();
    QApplication::processEvents();
    // Each choice of each of the window's lists of choices in turn, the
    // others as the window offers them.
    for (CComboBoxOfIntegers* pCombo : pWindow->findChildren<CComboBoxOfIntegers*>()) {
      if (!pCombo->isVisibleTo(pWindow.get())) {
        continue;
      }
      const int nKept = pCombo->currentIndex();
      for (int n = 0; n < pCombo->count(); ++n) {
        testing::Choose(*pCombo, n);
        QApplication::processEvents();
        EXPECT_EQ(testing::CutGridTexts(*pWindow), std::vector<std::string>{})
            << "with \"" << pCombo->itemText(n).toStdString() << "\"";
      }
      testing::Choose(*pCombo, nKept);
      QApplication::processEvents();
    }
    pWindow->hide();
  }
}

}  // namespace
}  // namespace ui
