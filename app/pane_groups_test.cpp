// Floating groups of panes, made as the user makes them by dragging one
// floating pane onto another, from a pane of every kind the program
// registers, on the program's own windows over the repository's mast: every
// command and drag that closes or empties a group takes the group with its
// last pane, so that no empty window stays over the workbook; a group's
// close (its close button, the window system's close key) closes the group
// and its panes alone; and the summary graphs show again afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_doc.h"
#include "app/analysis_windows.h"
#include "app/app_test_helpers.h"
#include "app/main_frame.h"
#include "app/pane_drags_test_helpers.h"
#include "app/window_families.h"
#include "app/window_mode.h"
#include "engine/model/workbook/workbook.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/command_ids.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/window_factory.h"

namespace {

using app_testing::CampbellFile;
using app_testing::DragPaneByTheFrameTo;
using app_testing::Drain;
using platform::CScriptedUserPrompts;

// Where a group is made: its first pane, and each pane dropped on it
// before the drop. Each group made is moved on to a place of its own,
// below, clear of the drags of the next.
const QRect kFirstPane(20, 100, 460, 340);
const QRect kDroppedPane(560, 100, 300, 200);
QPoint PlaceOfGroup(std::size_t nGroup) { return {20 + 40 * static_cast<int>(nGroup), 700}; }

// What a close or a drop leaves to be done is done within this on a loaded
// machine.
constexpr int kLongestWaitMs = 30000;

// On the screen: shown, and not kept off it.
bool OnTheScreen(const QWidget& window) { return window.isVisible() && !window.testAttribute(Qt::WA_DontShowOnScreen); }

bool IsPaneGroup(const QWidget* pWidget) {
  return pWidget != nullptr && pWidget->inherits("QDockWidgetGroupWindow");
}

// A group as the user made it: its window and its panes in the order they
// joined it.
struct SGroup {
  QPointer<QWidget> m_pWindow;
  std::vector<QPointer<ui::CAeolytePane>> m_panes;
};

// The program started as main starts it on the repository's mast file,
// with a window, on a new user's profile.
class PaneGroupsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterWindowFamilies(ui::GetProgramWindowFactory()); }

  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
      // Elsewhere the floating panes draw their own title bars, where a
      // user drags them (aeolyte_pane_groups_on_a_real_screen does).
      GTEST_SKIP() << "the panes are dragged by the window system's frame, offscreen";
    }
    m_pApp = std::make_unique<CAeolyteApp>();
    m_pSession = StartMainWindow(*m_pApp, m_pApp->InitInstance({CampbellFile()}), m_prompts);
    ASSERT_NE(m_pSession, nullptr);
    Frame().resize(1000, 700);
    Drain();
    ASSERT_FALSE(Workbook().GetDatasetIDs(false).empty()) << "the mast opened";
  }
  void TearDown() override { m_pSession.reset(); }

  CMainFrame& Frame() { return m_pSession->GetFrame(); }
  aeolyx_engine_lib::CWorkbook& Workbook() { return m_pSession->GetDocument().GetWorkbook(); }
  void Trigger(int nCommandID) {
    Frame().GetCommandAction(nCommandID)->trigger();
    Drain();
  }

  // A pane of each kind the program registers, floating, grouped by
  // dragging as the user grouped them: the second kind dropped on the
  // first; the fourth on the third, then the fifth and the sixth on the
  // group of those two; and so on, in the factory's order.
  std::vector<SGroup> GroupEveryKind() {
    const std::vector<int> kinds = Frame().GetWindowFactory().GetWindows();
    EXPECT_GT(kinds.size(), 20u) << "the registered windows";
    std::vector<SGroup> groups;
    for (std::size_t nFirst = 0; nFirst < kinds.size();) {
      // Two, then four; one or two kinds left over join the last group.
      std::size_t nSize = groups.size() % 2 == 0 ? 2 : 4;
      if (kinds.size() - nFirst < nSize + 2) {
        nSize = kinds.size() - nFirst;
      }
      groups.push_back(GroupByDragging({kinds.begin() + static_cast<std::ptrdiff_t>(nFirst),
                                        kinds.begin() + static_cast<std::ptrdiff_t>(nFirst + nSize)}));
      if (groups.back().m_pWindow.isNull()) {
        ADD_FAILURE() << "the panes of windows " << kinds[nFirst] << " on made no group";
        return {};
      }
      groups.back().m_pWindow->move(PlaceOfGroup(groups.size() - 1));
      Drain();
      nFirst += nSize;
    }
    return groups;
  }

  // The panes of these windows opened from the frame as its commands open
  // them, and each after the first dragged by the window system's frame
  // onto the group it makes with those before.
  SGroup GroupByDragging(const std::vector<int>& kinds) {
    SGroup group;
    for (const int nKind : kinds) {
      Frame().OpenAnalysisPane(nKind);
      Drain();
      ui::CAeolytePane* pPane = Frame().GetPaneList().back();
      EXPECT_EQ(pPane->GetDialogID(), nKind) << "no pane of window " << nKind;
      // The summary graphs dock in a wide frame.
      pPane->setFloating(true);
      pPane->setGeometry(group.m_panes.empty() ? kFirstPane : kDroppedPane);
      Drain();
      if (!group.m_panes.empty()) {
        DragPaneByTheFrameTo(Frame(), *pPane, group.m_panes.front()->window()->geometry().center());
        if (!IsPaneGroup(pPane->parentWidget()) || pPane->parentWidget() != group.m_panes.front()->parentWidget()) {
          ADD_FAILURE() << "window " << nKind << " dropped on window " << kinds.front() << " made no group with it";
          return {};
        }
        group.m_pWindow = pPane->parentWidget();
      }
      group.m_panes.emplace_back(pPane);
    }
    return group;
  }

  // The window in each pane.
  std::map<const ui::CAeolytePane*, const ui::IDlgForDockablePaneBase*> PaneWindows() {
    std::map<const ui::CAeolytePane*, const ui::IDlgForDockablePaneBase*> windows;
    for (const ui::CAeolytePane* pPane : Frame().GetPaneList()) {
      windows[pPane] = pPane->GetDialog();
    }
    return windows;
  }
  // The program's floating groups, shown or not.
  std::vector<QWidget*> Groups() {
    std::vector<QWidget*> groups;
    for (QWidget* pChild : Frame().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (IsPaneGroup(pChild)) {
        groups.push_back(pChild);
      }
    }
    return groups;
  }
  static bool HoldsAPane(const QWidget& group) {
    return !group.findChildren<ui::CAeolytePane*>(Qt::FindDirectChildrenOnly).empty();
  }
  // Once what a close or a drop leaves to be done is done, every group
  // that shows holds a pane.
  bool EveryShownGroupHoldsAPane() {
    return QTest::qWaitFor(
        [this] {
          const std::vector<QWidget*> groups = Groups();
          return std::all_of(groups.begin(), groups.end(),
                             [](const QWidget* pGroup) { return !OnTheScreen(*pGroup) || HoldsAPane(*pGroup); });
        },
        kLongestWaitMs);
  }
  // The program's windows that show beside the frame, each with a pane
  // in it or a pane itself; "" for one that shows none.
  std::vector<std::string> ShownWindows() {
    std::vector<std::string> shown;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
      if (pWindow == &Frame() || !OnTheScreen(*pWindow)) {
        continue;
      }
      const bool bPane = dynamic_cast<ui::CAeolytePane*>(pWindow) != nullptr;
      shown.push_back(bPane || (IsPaneGroup(pWindow) && HoldsAPane(*pWindow)) ? pWindow->windowTitle().toStdString()
                                                                               : std::string());
    }
    return shown;
  }
  // Nothing is left of the groups but the panes given, shown where they
  // are; no empty window shows, not even once the docking shows the groups
  // it emptied again, as it does on X when it next sets their frames.
  void ExpectLeftShowing(std::size_t nPanes) {
    EXPECT_TRUE(EveryShownGroupHoldsAPane()) << "an empty group shows";
    for (QWidget* pGroup : Groups()) {
      if (!HoldsAPane(*pGroup)) {
        pGroup->show();
      }
    }
    EXPECT_TRUE(EveryShownGroupHoldsAPane()) << "an empty group shown again stayed on the screen";
    EXPECT_EQ(Frame().GetPaneList().size(), nPanes);
    for (const std::string& title : ShownWindows()) {
      EXPECT_FALSE(title.empty()) << "an empty window shows beside the frame";
    }
  }

  // Summary Graphs, the only pane, docked in the frame and shown, with
  // nothing over it.
  void ExpectTheSummaryGraphsAlone() {
    ASSERT_EQ(Frame().GetPaneList().size(), 1u);
    const ui::CAeolytePane& graphs = *Frame().GetPaneList().front();
    EXPECT_EQ(graphs.GetDialogID(), IDD_WORKBOOK_GRAPHS);
    EXPECT_FALSE(graphs.isFloating());
    EXPECT_TRUE(graphs.isVisible() && graphs.GetDialog() != nullptr && graphs.GetDialog()->isVisible());
    ExpectLeftShowing(1);
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{}) << "windows over the frame";
  }

  platform::testing::CScratchUserHome m_home{"aeolyte_groups_"};
  CScriptedUserPrompts m_prompts;
  std::unique_ptr<CAeolyteApp> m_pApp;
  std::unique_ptr<CWindowSession> m_pSession;
};

// The frame's commands that close every pane, on groups of every kind made
// as the user made them.
TEST_F(PaneGroupsTest, TheCommandsThatCloseEveryPaneLeaveNoGroupAndTheSummaryGraphsShow) {
  const struct {
    const char* m_szCommand;
    int m_nCommandID;
  } commands[] = {{"Window > Close All Windows", command_ids::ID_WINDOW_CLOSE_ALL},
                  {"View > View Summary Graphs", command_ids::ID_VIEW_SUMMARY_GRAPHS}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.m_szCommand);
    const std::vector<SGroup> groups = GroupEveryKind();
    ASSERT_FALSE(groups.empty());
    Trigger(c.m_nCommandID);
    if (c.m_nCommandID == command_ids::ID_WINDOW_CLOSE_ALL) {
      ExpectLeftShowing(0);
      Trigger(command_ids::ID_VIEW_SUMMARY_GRAPHS);
    }
    ExpectTheSummaryGraphsAlone();
  }
}

// A group's close, as its close button and the window system's close key
// ask it, closes the group and its panes; the other groups keep their panes
// and the windows in them, the workbook stays as it was and the program
// runs on. So also once another workbook is opened, which gives every pane
// a new window.
TEST_F(PaneGroupsTest, AGroupsCloseClosesTheGroupAndItsPanesAlone) {
  for (const bool bReopened : {false, true}) {
    SCOPED_TRACE(bReopened ? "after File > Open" : "as made");
    Trigger(command_ids::ID_WINDOW_CLOSE_ALL);
    std::vector<SGroup> groups = GroupEveryKind();
    ASSERT_FALSE(groups.empty());
    if (bReopened) {
      if (Workbook().IsModified()) {
        // The repository's file stays as it is.
        m_prompts.AnswerMessageBoxSaying("Save changes", platform::EPromptAnswer::No);
      }
      m_prompts.AnswerOpenFiles({CampbellFile()});
      Trigger(command_ids::ID_FILE_OPEN);
    }
    const bool bModified = Workbook().IsModified();
    const std::vector<std::string> datasets = Workbook().GetDatasetIDs(false);
    const std::map<const ui::CAeolytePane*, const ui::IDlgForDockablePaneBase*> windows = PaneWindows();
    std::size_t nLeft = Frame().GetPaneList().size();
    for (std::size_t nGroup = 0; nGroup < groups.size(); ++nGroup) {
      SGroup& group = groups[nGroup];
      SCOPED_TRACE(group.m_pWindow->windowTitle().toStdString());
      ASSERT_TRUE(OnTheScreen(*group.m_pWindow));
      QWindow* pWindow = group.m_pWindow->windowHandle();
      ASSERT_NE(pWindow, nullptr);
      QCloseEvent request;
      QCoreApplication::sendEvent(pWindow, &request);
      EXPECT_TRUE(request.isAccepted()) << "the group refused its close";
      Drain();
      nLeft -= group.m_panes.size();
      for (const QPointer<ui::CAeolytePane>& pPane : group.m_panes) {
        EXPECT_TRUE(pPane.isNull()) << "a pane of the group closed stayed";
      }
      EXPECT_TRUE(QTest::qWaitFor([&group] { return group.m_pWindow.isNull() || !OnTheScreen(*group.m_pWindow); },
                                  kLongestWaitMs))
          << "the group closed stayed";
      ExpectLeftShowing(nLeft);
      for (std::size_t nOther = nGroup + 1; nOther < groups.size(); ++nOther) {
        for (const QPointer<ui::CAeolytePane>& pPane : groups[nOther].m_panes) {
          ASSERT_FALSE(pPane.isNull()) << "a pane of another group closed";
          EXPECT_EQ(pPane->parentWidget(), groups[nOther].m_pWindow.data()) << "a pane left its group";
          EXPECT_EQ(pPane->GetDialog(), windows.at(pPane)) << "a pane of another group got a new window";
        }
      }
      EXPECT_TRUE(Frame().isVisible()) << "the program's window closed";
    }
    EXPECT_EQ(Workbook().IsModified(), bModified);
    EXPECT_EQ(Workbook().GetDatasetIDs(false), datasets);
  }
}

// A group goes with its last pane, however its panes leave it: closed one
// by one by their close buttons; or, once one of them was closed, with the
// group dragged by its frame onto another group, which takes the others
// with the windows in them.
TEST_F(PaneGroupsTest, AGroupGoesWithItsLastPaneHoweverItsPanesLeave) {
  enum class EWay { ClosedOneByOne, DroppedOnAnotherGroup };
  const struct {
    const char* m_szWay;
    EWay m_eWay;
  } ways[] = {{"closed one by one", EWay::ClosedOneByOne},
              {"one closed, the group dropped on another", EWay::DroppedOnAnotherGroup}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.m_szWay);
    Trigger(command_ids::ID_WINDOW_CLOSE_ALL);
    std::vector<SGroup> groups = GroupEveryKind();
    ASSERT_FALSE(groups.empty());
    const std::map<const ui::CAeolytePane*, const ui::IDlgForDockablePaneBase*> windows = PaneWindows();
    std::size_t nLeft = Frame().GetPaneList().size();
    // Each group in turn; dropped, each on the one after it.
    const std::size_t nStep = w.m_eWay == EWay::DroppedOnAnotherGroup ? 2 : 1;
    for (std::size_t nGroup = 0; nGroup + nStep <= groups.size(); nGroup += nStep) {
      SGroup& group = groups[nGroup];
      SCOPED_TRACE("group " + std::to_string(nGroup));
      ASSERT_FALSE(group.m_pWindow.isNull());
      std::vector<QPointer<ui::CAeolytePane>> kept;
      if (w.m_eWay == EWay::DroppedOnAnotherGroup) {
        group.m_panes.front()->close();
        Drain();
        --nLeft;
        SGroup& other = groups[nGroup + 1];
        other.m_pWindow->move(kFirstPane.topLeft());
        group.m_pWindow->move(kDroppedPane.topLeft());
        Drain();
        DragPaneByTheFrameTo(Frame(), *group.m_pWindow, other.m_pWindow->geometry().center());
        for (std::size_t n = 1; n < group.m_panes.size(); ++n) {
          ASSERT_FALSE(group.m_panes[n].isNull());
          EXPECT_EQ(group.m_panes[n]->parentWidget(), other.m_pWindow.data()) << "a pane stayed out of the group";
          kept.push_back(group.m_panes[n]);
        }
        other.m_pWindow->move(PlaceOfGroup(nGroup + 1));
      } else {
        for (const QPointer<ui::CAeolytePane>& pPane : group.m_panes) {
          pPane->close();
          Drain();
          --nLeft;
        }
      }
      EXPECT_TRUE(QTest::qWaitFor([&group] { return group.m_pWindow.isNull() || !OnTheScreen(*group.m_pWindow); },
                                  kLongestWaitMs))
          << "the group left empty stayed";
      ExpectLeftShowing(nLeft);
      for (const QPointer<ui::CAeolytePane>& pPane : kept) {
        EXPECT_EQ(pPane->GetDialog(), windows.at(pPane)) << "a pane got a new window on its way";
      }
    }
    Trigger(command_ids::ID_WINDOW_CLOSE_ALL);
    ExpectLeftShowing(0);
  }
}

// The frame keeps its layout, its groups among it, for the next start,
// which opens the summary graphs in a frame of its own: no group comes back
// empty over it.
TEST_F(PaneGroupsTest, TheNextStartAfterGroupsShowsNoEmptyGroup) {
  ASSERT_FALSE(GroupEveryKind().empty());
  m_pSession.reset();
  m_pApp = std::make_unique<CAeolyteApp>();
  m_pSession = StartMainWindow(*m_pApp, m_pApp->InitInstance({CampbellFile()}), m_prompts);
  ASSERT_NE(m_pSession, nullptr);
  Drain();
  ExpectTheSummaryGraphsAlone();
}

}  // namespace
