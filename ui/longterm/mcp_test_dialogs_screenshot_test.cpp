// The MCP performance test and the bootstrap uncertainty test on a real X
// server, over the Campbell mast with its long reference, each after a
// run: the performance test's scorecard (at a large and at its least
// size) and one error graph, the
// uncertainty test's distributions. No caption is cut. Run inside
// scripts/xsession; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/mcp_test_dialogs_test_helpers.h"
#include "ui/turbines/turbine_library_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"

namespace ui {
namespace {

class MCPTestDialogScreenshots : public testing::CTurbineFolders {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
    WriteTurbine(User(), "alpha.wtp", "Alpha 2MW");
    testing::MakeMastWithLongReference(m_workbook);
    m_pAdjustment = &aeolyx_engine_lib::testing::AddAdjustment(
        m_workbook, m_workbook.m_apDatasets.front()->m_sDatasetID, testing::kLongReferenceID);
  }
  static void ExpectDialogPicture(QWidget& window, const char* szFile) {
    SCOPED_TRACE(szFile);
    QCoreApplication::processEvents();
    const QImage image = testing::Grab(window, szFile);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(testing::CountColours(image), 8u) << "a grab of one colour shows nothing";
    EXPECT_EQ(testing::CutTexts(window), std::vector<std::string>{});
  }

  // A key or a click through the X server, as the user's keyboard and
  // mouse give them (scripts/xsession provides the tool).
  static int XTool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()); }

  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CLongTermAdjustment* m_pAdjustment = nullptr;
};

// The keyboard as the X server hands it out: after a run (whose status
// window showed and hid again over the dialog), and after a click into
// the dialog, Escape pressed on the keyboard closes it.
TEST_F(MCPTestDialogScreenshots, EscapeClosesThePerformanceTestAfterARun) {
  for (const bool bClick : {false, true}) {
    SCOPED_TRACE(bClick ? "after a click into it" : "as the run left it");
    CDlgMCPAlgorithmPerformanceTest dialog(m_workbook, m_pAdjustment->GetID(), nullptr);
    dialog.resize(1200, 800);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.OnRunTest();
    ASSERT_TRUE(testing::HandleEventsUntil([&dialog] { return !dialog.IsTestRunning(); }));
    ASSERT_TRUE(dialog.HasResults());
    QTest::qWait(500);
    if (bClick) {
      const QPoint centre = dialog.mapToGlobal(dialog.rect().center());
      ASSERT_EQ(XTool("mousemove " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + " click 1"), 0);
      QTest::qWait(300);
    }
    ASSERT_EQ(XTool("key Escape"), 0);
    EXPECT_TRUE(testing::HandleEventsUntil([&dialog] { return !dialog.isVisible(); })) << "Escape left it open";
  }
}

TEST_F(MCPTestDialogScreenshots, PerformanceTestScorecardAndErrorGraph) {
  CDlgMCPAlgorithmPerformanceTest dialog(m_workbook, m_pAdjustment->GetID(), nullptr);
  dialog.resize(1440, 860);
  dialog.show();
  QCoreApplication::processEvents();
  dialog.OnRunTest();
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog.HasResults());
  ExpectDialogPicture(dialog, "mcp_performance_test_scorecard.png");
  // At its least size the settings, Run Test and the scorecard share the
  // width, each whole inside the dialog.
  dialog.resize(dialog.minimumSize());
  ExpectDialogPicture(dialog, "mcp_performance_test_least_size.png");
  for (const QWidget* pChild : dialog.findChildren<QWidget*>()) {
    if (pChild->isVisible() && pChild->parentWidget() == &dialog) {
      EXPECT_TRUE(dialog.rect().contains(pChild->geometry())) << pChild->metaObject()->className() << " "
                                                               << GetControlID(*pChild) << " leaves the dialog";
    }
  }
  dialog.resize(1440, 860);
  auto* pDisplay = FindControlAs<CComboBoxOfIntegers>(dialog, CDlgMCPAlgorithmPerformanceTest::kDisplayID);
  ASSERT_TRUE(pDisplay->SelectItemData(CDlgMCPAlgorithmPerformanceTest::DISPLAY_MBE));
  emit pDisplay->activated(pDisplay->currentIndex());
  ExpectDialogPicture(dialog, "mcp_performance_test_error_graph.png");
}

TEST_F(MCPTestDialogScreenshots, UncertaintyTestDistributions) {
  CDlgLTAMCPUncertaintyTest dialog(m_workbook, m_pAdjustment->GetID(), nullptr);
  dialog.resize(1200, 760);
  dialog.show();
  QCoreApplication::processEvents();
  auto* pEdit = FindControlAs<QLineEdit>(dialog, CDlgLTAMCPUncertaintyTest::kIterationsID);
  pEdit->setText("40");
  emit pEdit->textEdited(pEdit->text());
  dialog.OnStartTest();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (dialog.IsRunning() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(dialog.IsRunning());
  ExpectDialogPicture(dialog, "mcp_uncertainty_test.png");
}

}  // namespace
}  // namespace ui
