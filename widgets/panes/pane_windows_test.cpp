/*
 * Tests the windows that live in panes and the panes that hold them. Small window classes record
 * what the base class calls, in which order and in which state, and the tests compare these
 * records exactly. Refresh messages go to a workbook window and are followed into its dataset
 * combo, its selection state and its list of datasets to analyse. Simulated key clicks show what
 * Enter does in a field, and the geometry of the children shows how a pane places its window and
 * bar. A pane takes its window over by unique_ptr.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "platform/window_messages.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/controls/number_fields.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_workbook_base.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

// A workbook window that records its steps.
class CRecordingWindow final : public CDlgWorkbookBase {
 public:
  // The flag is set before the combo is made, so it holds from the first fill on.
  CRecordingWindow(CWorkbook* pWorkbook, bool bAllEntry) : CDlgWorkbookBase(pWorkbook, 700, nullptr) {
    m_bOfferAllDatasetsEntry = bAllEntry;
    CreateDatasetCombo();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pDatasetCaption);
    pLayout->addWidget(m_pcmbDatasets);
  }
  std::string GetPaneTitle() const override { return "Recorder"; }
  // Writes down the combo's state at the moment of the call, so the step text itself shows which
  // part of the base's work came before the refresh and which comes after.
  void RefreshFromWorkbook() override {
    m_asSteps.push_back("refresh with " + std::to_string(GetDatasetCombo()->count()) + " entries, " +
                        (GetDatasetCombo()->isEnabled() ? "enabled" : "disabled"));
  }
  // The base runs first, so the recorded ID is the one that holds after the change.
  void OnDatasetSelectionChanged() override {
    CDlgWorkbookBase::OnDatasetSelectionChanged();
    m_asSteps.push_back("selection " + GetFilterDatasetID());
  }
  std::vector<std::string> m_asSteps;
};

class CPlainWindow final : public IDlgForDockablePaneBase {
 public:
  CPlainWindow() : IDlgForDockablePaneBase(701, nullptr) {}
  std::string GetPaneTitle() const override { return "Summary Graphs"; }
  void RefreshFromWorkbook() override {}
};

// Follows one window from an empty workbook through one dataset, two datasets, the all-datasets
// choice and back to a single active dataset. Each stage starts from the selection the one before
// it left.
TEST(WorkbookWindow, BothRefreshMessagesRefillTheComboRefreshAndEnableTheCombo) {
  CWorkbook workbook;
  CRecordingWindow window(&workbook, true);
  window.show();
  EXPECT_FALSE(window.GetDatasetCombo()->isEnabled()) << "an empty workbook leaves the combo disabled";
  // The combo exists here, yet the state is NO_COMBO: with no dataset to choose, the window counts
  // as one without a combo.
  EXPECT_EQ(window.GetDatasetSelectionState(), CDlgWorkbookBase::NO_COMBO);

  aeolyx_engine_lib::testing::AddDataset(workbook, "a", nullptr, 0);
  ASSERT_TRUE(platform::PostWindowMessage(&window, platform::WMU_DATASET_LIST_CHANGED));
  EXPECT_TRUE(window.m_asSteps.empty()) << "a posted message runs after the poster returned";
  // Delivers only what is posted to this window. It must run before "b" is added, or the first
  // refresh would not see a single entry.
  QCoreApplication::sendPostedEvents(&window);
  aeolyx_engine_lib::testing::AddDataset(workbook, "b", nullptr, 0);
  // Sent, not posted, so the refresh has run when the call returns. The combo now holds three
  // entries: "a", "b" and the all-datasets entry, which was not offered while "a" stood alone. The
  // exact comparison of the steps also shows that refilling the combo records no selection step.
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  // The combo is refilled before the refresh and enabled after it.
  EXPECT_EQ(window.m_asSteps,
            (std::vector<std::string>{"refresh with 1 entries, disabled", "refresh with 3 entries, enabled"}));
  EXPECT_TRUE(window.GetDatasetCombo()->isEnabled());
  EXPECT_EQ(window.GetDatasetSelectionState(), CDlgWorkbookBase::ONE_DATASET) << "the previous choice stays";
  EXPECT_EQ(window.GetDatasetIDsToAnalyze(), (std::vector<std::string>{"a"}));

  // The user picks the all-datasets entry.
  window.m_asSteps.clear();
  CComboBoxOfDatasets& combo = *window.GetDatasetCombo();
  combo.setFocus();
  // Home moves from "a" to the first entry, the all-datasets one. Its filter ID is empty, so the
  // recorded step is "selection " with nothing after it.
  QTest::keyClick(&combo, Qt::Key_Home);
  EXPECT_EQ(window.m_asSteps, (std::vector<std::string>{"selection "}));
  EXPECT_EQ(window.GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
  EXPECT_EQ(window.GetDatasetIDsToAnalyze(), (std::vector<std::string>{"a", "b"}));

  // An inactive dataset is not offered and not analysed.
  workbook.GetDataset("b")->m_bActive = false;
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  // The count falls from 3 to 1: "b" goes, and with one dataset left the all-datasets entry goes
  // too. The selection that stood on it falls back to "a".
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(window.GetDatasetIDsToAnalyze(), (std::vector<std::string>{"a"}));
}

TEST(WorkbookWindow, AWindowWithoutComboAnalysesTheEmptyID) {
  CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDataset(workbook, "a", nullptr, 0);
  // Never calls CreateDatasetCombo, so the base has to handle the refresh message without a combo.
  class CNoCombo final : public CDlgWorkbookBase {
   public:
    explicit CNoCombo(CWorkbook* pWorkbook) : CDlgWorkbookBase(pWorkbook, 702, nullptr) {}
    std::string GetPaneTitle() const override { return {}; }
    void RefreshFromWorkbook() override { ++m_nRefreshes; }
    int m_nRefreshes = 0;
  } window(&workbook);
  platform::SendWindowMessage(&window, platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_EQ(window.m_nRefreshes, 1);
  EXPECT_EQ(window.GetDatasetSelectionState(), CDlgWorkbookBase::NO_COMBO);
  // The list holds one empty string and is not an empty list, so a loop over it still runs once.
  // Dataset "a" is in the workbook but is not named.
  EXPECT_EQ(window.GetDatasetIDsToAnalyze(), (std::vector<std::string>{""}));
}

// A pane with a number field between buttons made as plain push buttons;
// the last one the default when asked.
class CFieldWindow final : public IDlgForDockablePaneBase {
 public:
  explicit CFieldWindow(bool bDefault) : IDlgForDockablePaneBase(702, nullptr) {
    auto* pLayout = new QVBoxLayout(this);
    auto* pAdd = new QPushButton(QStringLiteral("Add..."), this);
    m_pField = new QLineEdit(QStringLiteral("16"), this);
    // The value typed in the test, 12, lies inside this range of 0 to 100.
    SetNumberField(*m_pField, QStringLiteral("Loss"), 0.0, 100.0);
    auto* pCalculate = new QPushButton(QStringLiteral("Calculate"), this);
    pCalculate->setDefault(bDefault);
    for (QWidget* pControl : std::initializer_list<QWidget*>{pAdd, m_pField, pCalculate}) {
      pLayout->addWidget(pControl);
    }
    // Both buttons record their clicks, so a press by Enter shows up whichever button takes it. Qt
    // makes push buttons in a dialog auto-default unless told otherwise, which is how Enter in a
    // field can reach a button nobody chose.
    connect(pAdd, &QPushButton::clicked, this, [this] { m_asPressed.push_back("Add..."); });
    connect(pCalculate, &QPushButton::clicked, this, [this] { m_asPressed.push_back("Calculate"); });
    // Qt emits this signal on Enter and also when the field loses the focus, so the list can grow
    // without a key press.
    connect(m_pField, &QLineEdit::editingFinished, this, [this] { m_asConfirmed.push_back(m_pField->text()); });
  }
  std::string GetPaneTitle() const override { return "Fields"; }
  void RefreshFromWorkbook() override {}
  QLineEdit* m_pField;
  std::vector<std::string> m_asPressed;
  QStringList m_asConfirmed;
};

// Enter in a pane's field confirms the field and presses no button that
// the window did not make its default; as a window of its own, a dialog,
// it presses none. Shown again too.
TEST(PaneWindow, EnterInAFieldConfirmsItAndPressesOnlyTheDefaultButton) {
  const struct {
    const char* name;
    bool bInPane;
    bool bDefault;
    std::vector<std::string> pressed;
  } cases[] = {
      {"alone", false, false, {}},
      // A window of its own is a dialog: Enter stays in the field.
      {"alone, with a default", false, true, {}},
      {"in its pane", true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QMainWindow frame;
    auto pOwned = std::make_unique<CFieldWindow>(c.bDefault);
    // The reference stays good after the moves below, since only the ownership changes hands: to
    // the pane, which the frame owns, or to pAlone.
    CFieldWindow& window = *pOwned;
    std::unique_ptr<CFieldWindow> pAlone;
    if (c.bInPane) {
      frame.addDockWidget(Qt::LeftDockWidgetArea, new CAeolytePane(702, 0xE902, std::move(pOwned), &frame));
      frame.show();
    } else {
      pAlone = std::move(pOwned);
      window.show();
    }
    // The second round hides and shows the top window, so that whatever showing does to the
    // buttons is done twice.
    for (const int showing : {1, 2}) {
      SCOPED_TRACE(showing);
      // The frame when the window sits in a pane, otherwise the window itself.
      QWidget* pTop = window.window();
      if (showing == 2) {
        pTop->hide();
        pTop->show();
      }
      QApplication::setActiveWindow(pTop);
      // Activation can come late, and a widget has the keyboard focus only in the active window,
      // so both are waited for before a key is sent.
      QTRY_VERIFY(pTop->isActiveWindow());
      // Cleared after the hiding and showing, which can move the focus and so confirm the field,
      // and before the keys, so that only this round's Enter counts.
      window.m_asPressed.clear();
      window.m_asConfirmed.clear();
      window.m_pField->setFocus();
      QTRY_VERIFY(window.m_pField->hasFocus());
      // Without the selection the typed text would join the old one, as in "1612" in place of
      // "12".
      window.m_pField->selectAll();
      QTest::keyClicks(window.m_pField, QStringLiteral("12"));
      QTest::keyClick(window.m_pField, Qt::Key_Return);
      // Exactly one entry: Enter confirms the field once, with the new text.
      EXPECT_EQ(window.m_asConfirmed, QStringList{QStringLiteral("12")});
      EXPECT_EQ(window.m_asPressed, c.pressed);
    }
  }
}

TEST(AeolytePane, TheEmptyWindowFillsThePaneOthersKeepAOnePixelMarginAndGiveTheCaption) {
  QMainWindow frame;
  auto* pEmptyPane = new CAeolytePane(IDD_EMPTY, 0xE900, std::make_unique<CDlgEmpty>(), &frame);
  auto* pPane = new CAeolytePane(701, 0xE901, std::make_unique<CPlainWindow>(), &frame);
  frame.addDockWidget(Qt::LeftDockWidgetArea, pEmptyPane);
  frame.addDockWidget(Qt::RightDockWidgetArea, pPane);
  frame.resize(800, 600);
  frame.show();
  // Lets the frame lay out its docks before the geometry is read.
  QCoreApplication::processEvents();

  EXPECT_EQ(pEmptyPane->windowTitle(), QString());
  const QWidget* pEmptyClient = pEmptyPane->GetClient();
  EXPECT_EQ(pEmptyPane->GetDialog()->geometry(), pEmptyClient->rect());
  EXPECT_TRUE(pEmptyPane->GetDialog()->isVisible());

  EXPECT_EQ(pPane->windowTitle(), QStringLiteral("Summary Graphs"));
  const QRect client = pPane->GetClient()->rect();
  // One pixel is left free on each side: a client of 300 by 200 gives a window at (1, 1) of 298 by
  // 198.
  EXPECT_EQ(pPane->GetDialog()->geometry(), client.adjusted(1, 1, -1, -1));
  EXPECT_EQ(pPane->GetPaneID(), 0xE901);
  // The name carries the pane ID in decimal: 0xE901 is 59649. Qt finds dock widgets by object name
  // when it saves and restores a main window's layout, so the names must differ from pane to pane.
  EXPECT_EQ(pPane->objectName(), QStringLiteral("Pane59649"));

  pPane->hide();
  EXPECT_FALSE(pPane->GetDialog()->isVisible());
  pPane->show();
  EXPECT_TRUE(pPane->GetDialog()->isVisible());

  // A window with a bar: the bar across the top at its own height, the
  // window one pixel below it.
  class CBarWindow final : public IDlgForDockablePaneBase {
   public:
    CBarWindow() : IDlgForDockablePaneBase(703, nullptr), m_pBar(new QLabel(QStringLiteral("bar"))) {
      m_pBar->setFixedHeight(20);
    }
    std::string GetPaneTitle() const override { return "Barred"; }
    QWidget* GetPaneToolBar() const override { return m_pBar; }
    void RefreshFromWorkbook() override {}
    QLabel* m_pBar;
  };
  auto* pBarPane = new CAeolytePane(703, 0xE903, std::make_unique<CBarWindow>(), &frame);
  frame.addDockWidget(Qt::BottomDockWidgetArea, pBarPane);
  QCoreApplication::processEvents();
  const QRect barClient = pBarPane->GetClient()->rect();
  // The bar takes 20 pixels and the margins above and below the window one each, so the window has
  // a height only when the client has more than 22.
  ASSERT_GT(barClient.height(), 22);
  EXPECT_EQ(pBarPane->GetDialog()->GetPaneToolBar()->geometry(), QRect(0, 0, barClient.width(), 20));
  // The top is 20 + 1 = 21. In a client 200 high the window is 178 high, covers rows 21 to 198 and
  // leaves row 199 free.
  EXPECT_EQ(pBarPane->GetDialog()->geometry(), QRect(1, 21, barClient.width() - 2, barClient.height() - 22));

  // A new window in its place: the old one and its bar go, the new one and
  // its bar lie where they lay, shown.
  const QPointer<QWidget> pOldWindow = pBarPane->GetDialog();
  const QPointer<QWidget> pOldBar = pBarPane->GetDialog()->GetPaneToolBar();
  pBarPane->ReplaceWindow(std::make_unique<CBarWindow>());
  // A QPointer turns null when its object is destroyed, so the old window and bar are gone by the
  // time the call returns, not at some later event.
  EXPECT_TRUE(pOldWindow.isNull());
  EXPECT_TRUE(pOldBar.isNull());
  ASSERT_NE(pBarPane->GetDialog(), nullptr);
  EXPECT_EQ(pBarPane->GetDialog()->parentWidget(), pBarPane->GetClient());
  // No events are processed in between, so the replacement itself has to place the new window and
  // bar.
  EXPECT_EQ(pBarPane->GetDialog()->GetPaneToolBar()->geometry(), QRect(0, 0, barClient.width(), 20));
  EXPECT_EQ(pBarPane->GetDialog()->geometry(), QRect(1, 21, barClient.width() - 2, barClient.height() - 22));
  EXPECT_TRUE(pBarPane->GetDialog()->isVisible());
  EXPECT_TRUE(pBarPane->GetDialog()->GetPaneToolBar()->isVisible());
  // Null is allowed and empties the pane.
  pBarPane->ReplaceWindow(nullptr);
  EXPECT_EQ(pBarPane->GetDialog(), nullptr);

  // A template the factory does not know leaves an empty pane.
  CAeolytePane unknown(999, 0xE902, nullptr, &frame);
  // This pane is on the stack with the frame as its parent. Declared after the frame, it is
  // destroyed first and leaves the frame's children; in the other order the frame would delete it.
  EXPECT_EQ(unknown.GetDialog(), nullptr);
  unknown.resize(100, 100);
}

}  // namespace
}  // namespace ui
