/*
 * Follows a refresh message from its poster through the frame to the explorer view and the pane
 * windows. The frame handles the message by calling the relay, which posts new messages, so two
 * trips through the event queue lie between the poster and a recomputation. The view and each
 * window write what they receive into lists, and the tests drain the queue and compare these
 * lists.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/model/workbook/workbook.h"
#include "platform/window_message_event.h"
#include "widgets/frame/smart_sdi_frame.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_workbook_base.h"
#include "widgets/panes/refresh_relay.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using platform::WindowMessage;
using Messages = std::vector<WindowMessage>;

// Only looks at the event and does not consume it; events that are not window messages are passed
// over.
void Record(QEvent* pEvent, Messages& messages) {
  if (const auto* pMessage = platform::AsWindowMessage(pEvent)) {
    messages.push_back(pMessage->GetMessage());
  }
}

// Stands in for the explorer view.
class CRecordingView final : public QObject {
 public:
  Messages m_messages;

 protected:
  bool event(QEvent* pEvent) override {
    Record(pEvent, m_messages);
    return QObject::event(pEvent);
  }
};

// An analysis window whose record outlives it, and which counts the
// recomputations of its base's refresh handling.
class CRefreshRecordingWindow final : public CDlgWorkbookBase {
 public:
  CRefreshRecordingWindow(CWorkbook* pWorkbook, Messages* pMessages)
      : CDlgWorkbookBase(pWorkbook, 700, nullptr), m_pMessages(pMessages) {}
  std::string GetPaneTitle() const override { return "Recorder"; }
  // The same value as kRecomputed below, which the expected lists use; the two must stay equal.
  void RefreshFromWorkbook() override { m_pMessages->push_back(-1); }

 protected:
  bool event(QEvent* pEvent) override {
    // Recorded before the base handles the message, so the message stands ahead of the
    // recomputation it causes.
    Record(pEvent, *m_pMessages);
    return CDlgWorkbookBase::event(pEvent);
  }

 private:
  Messages* m_pMessages;
};

// Each recomputation follows its message.
constexpr WindowMessage kRecomputed = -1;

// Stands in for the main frame: it relays the refresh messages.
class CRefreshTestFrame final : public CSmartSDIFrame {
 public:
  CRefreshTestFrame() { m_bSaveOnDestroy = false; }

  CAeolytePane* AddPane(CWorkbook& workbook, int nPaneID, Messages& messages, bool bFloating) {
    auto* pPane = new CAeolytePane(700, nPaneID, std::make_unique<CRefreshRecordingWindow>(&workbook, &messages), this);
    addDockWidget(Qt::RightDockWidgetArea, pPane);
    // A floating pane stays in m_apDocked, so the relay reaches it like a docked one.
    pPane->setFloating(bFloating);
    m_apDocked.push_back(pPane);
    return pPane;
  }
  void DestroyPane(CAeolytePane* pPane) {
    // Taken out of the list before it is deleted, or the next relay would follow a dangling
    // pointer. The pane must be in the list, since erasing the end iterator is undefined.
    m_apDocked.erase(std::find(m_apDocked.begin(), m_apDocked.end(), pPane));
    delete pPane;
  }

  CRecordingView m_view;
  std::vector<CAeolytePane*> m_apDocked;
  // What the pane windows had handled when the relay returned.
  std::vector<std::size_t> m_anHandledAtRelay;
  std::vector<const Messages*> m_apPaneMessages;

 protected:
  bool event(QEvent* pEvent) override {
    if (auto* pMessage = platform::AsWindowMessage(pEvent)) {
      if (IsRefreshProtocolMessage(pMessage->GetMessage())) {
        RelayRefreshMessage(&m_view, m_apDocked, pMessage->GetMessage());
        // The sizes are taken right after the relay: a window refreshed inside the call would
        // already have entries here.
        for (const Messages* pMessages : m_apPaneMessages) {
          m_anHandledAtRelay.push_back(pMessages->size());
        }
        return true;
      }
    }
    return CSmartSDIFrame::event(pEvent);
  }
};

void Drain() {
  // One round trip is frame, then view and windows; four passes leave room for messages posted
  // while others are handled.
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
  }
}

class RefreshProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame.show();
    m_pDocked = m_frame.AddPane(m_workbook, 1001, m_docked, false);
    m_pFloating = m_frame.AddPane(m_workbook, 1002, m_floating, true);
    m_frame.m_apPaneMessages = {&m_docked, &m_floating};
  }

  // Declared before the frame, so it is destroyed after it and outlives the windows that point to
  // it.
  CWorkbook m_workbook;
  CRefreshTestFrame m_frame;
  Messages m_docked;
  Messages m_floating;
  CAeolytePane* m_pDocked = nullptr;
  CAeolytePane* m_pFloating = nullptr;
};

TEST_F(RefreshProtocol, EachMessageReachesTheViewAsItselfAndEveryPaneAsOneRefreshAfterThePosterReturned) {
  ASSERT_TRUE(platform::PostWindowMessage(&m_frame, platform::WMU_DATASET_LIST_CHANGED));
  ASSERT_TRUE(platform::PostWindowMessage(&m_frame, platform::WMU_REFRESH));
  EXPECT_TRUE(m_frame.m_view.m_messages.empty() && m_docked.empty() && m_floating.empty())
      << "nothing runs inside the poster";
  Drain();

  EXPECT_EQ(m_frame.m_view.m_messages, (Messages{platform::WMU_DATASET_LIST_CHANGED, platform::WMU_REFRESH}));
  // A dataset list change reaches the windows as WMU_REFRESH too, so both messages look alike
  // here, and each is recomputed before the next arrives.
  const Messages twoRefreshes{platform::WMU_REFRESH, kRecomputed, platform::WMU_REFRESH, kRecomputed};
  EXPECT_EQ(m_docked, twoRefreshes);
  EXPECT_EQ(m_floating, twoRefreshes);
  // Two messages times two panes give four sizes. All are 0, even at the second relay, because
  // both frame messages were queued before the first relay posted anything.
  EXPECT_EQ(m_frame.m_anHandledAtRelay, (std::vector<std::size_t>{0, 0, 0, 0}))
      << "the panes recompute only after the frame's handler returned";
}

TEST_F(RefreshProtocol, APaneClosedInBetweenReceivesNothing) {
  // Destroyed after the frame relayed, before its window's turn.
  Messages closedMessages;
  QPointer<CAeolytePane> pClosed = m_frame.AddPane(m_workbook, 1003, closedMessages, false);
  platform::PostWindowMessage(&m_frame, platform::WMU_DATASET_LIST_CHANGED);
  // Delivers the frame's messages only, so the relay has run while its posts to the windows still
  // wait.
  QCoreApplication::sendPostedEvents(&m_frame);
  // Qt drops the events still posted to an object when it is destroyed, so the waiting refresh
  // goes with the window.
  m_frame.DestroyPane(pClosed.data());
  Drain();
  EXPECT_TRUE(closedMessages.empty());
  EXPECT_EQ(m_docked, (Messages{platform::WMU_REFRESH, kRecomputed}));
}

}  // namespace
}  // namespace ui
