#include "widgets/status/popup_status.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <sstream>
#include <thread>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"
#include "platform/message_pump.h"
#include "platform/window_message_event.h"
#include "widgets/status/text_progress_ctrl.h"
#include "widgets/ui_test_helpers.h"

namespace {

std::string LabelText(CDlgPopUpStatus& popup) { return popup.GetStatusLabel()->text().toStdString(); }

// Counts the registered messages of one name that reach a window.
class CMessageCounter : public QObject {
 public:
  CMessageCounter(QObject* pWindow, const char* name)
      : m_message(platform::RegisterWindowMessage(name)) {
    pWindow->installEventFilter(this);
  }
  int m_nCount = 0;

 protected:
  bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
    if (const auto* pMessage = platform::AsWindowMessage(pEvent); pMessage && pMessage->GetMessage() == m_message) {
      ++m_nCount;
    }
    return false;
  }

 private:
  platform::WindowMessage m_message;
};

// Counts the status windows that come on screen, wherever they are made.
class CShowCounter : public QObject {
 public:
  CShowCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~CShowCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int m_nCount = 0;

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Show && dynamic_cast<CDlgPopUpStatus*>(pWatched) != nullptr) {
      ++m_nCount;
    }
    return false;
  }
};

// A window made to wait for its interval never comes on screen until it
// has something to show: a show and hide at once would flash it.
TEST(PopUpStatus, AWindowMadeHiddenComesOnScreenOnlyWithItsFirstTask) {
  QWidget owner;
  owner.show();
  const CShowCounter shows;
  auto popup = CDlgPopUpStatus::Create(&owner, "", false, 50);
  platform::PumpMessages();
  EXPECT_EQ(shows.m_nCount, 0);
  EXPECT_FALSE(popup->isVisible());
  {
    callbacks::CProgressTask task(popup, "Saving", std::uint64_t{2}, 0);
    platform::PumpMessages();
    EXPECT_TRUE(popup->isVisible());
  }
  EXPECT_EQ(shows.m_nCount, 1);
  const auto shown = CDlgPopUpStatus::Create(&owner, "", true, 50);
  EXPECT_TRUE(shown->isVisible()) << "one made to show is on screen at once";
}

// Most windows wait for their interval and are given back unseen: they
// make no native window and no controls until they show, and then show
// what was reported meanwhile, above their owner.
TEST(PopUpStatus, AWindowMadeHiddenMakesItsWindowAndControlsWhenItFirstShows) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QPointer<CDlgPopUpStatus> first;
  {
    auto popup = CDlgPopUpStatus::Create(&owner, "", false, 50);
    first = popup.get();
    popup->SetStatusText("Saving workbook...", false);
    EXPECT_EQ(popup->windowHandle(), nullptr);
    EXPECT_TRUE(popup->findChildren<QWidget*>().empty());
  }
  // Given back unseen and taken again: still nothing made, the text as new.
  auto popup = CDlgPopUpStatus::Create(&owner, "", false, 50);
  ASSERT_EQ(popup.get(), first.data());
  EXPECT_TRUE(popup->findChildren<QWidget*>().empty());
  popup->SetStatusText("Reading rules", false);
  popup->show();
  ASSERT_NE(popup->windowHandle(), nullptr);
  EXPECT_EQ(popup->windowHandle()->transientParent(), owner.windowHandle());
  EXPECT_EQ(LabelText(*popup), "Reading rules");
  EXPECT_TRUE(popup->GetStatusLabel()->isVisible());
  EXPECT_TRUE(popup->GetProgressCtrl()->isHidden());
  EXPECT_EQ(popup->GetProgressCtrl()->GetPos(), 0);
  const auto shown = popup->findChildren<QWidget*>();
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const QWidget* p) { return p->isVisible(); }), 1)
      << "only the text shows";
  popup.reset();
  EXPECT_EQ(LabelText(*CDlgPopUpStatus::Create(&owner, "", false, 50)), "Please wait...");
}

TEST(PopUpStatus, TextsFromAWorkerArriveInOrderOnePerMessageAndMoveNoProgress) {
  auto popup = CDlgPopUpStatus::Create(nullptr, "", false, 50);
  std::thread worker([receiver = std::weak_ptr<callbacks::ICallbackReceiver>(popup)] {
    callbacks::CCallbackTransmitter transmitter;
    transmitter.SetCallbackReceiver(receiver.lock());
    callbacks::CProgressTask task(receiver, "Worker", std::uint64_t{4}, 0);
    for (const char* text : {"first", "second", "third"}) {
      transmitter.ReportStatus(text);
      task.Step();
    }
  });
  worker.join();
  EXPECT_EQ(LabelText(*popup), "Please wait...");  // nothing before the window's thread handles it
  EXPECT_FALSE(popup->isVisible());
  for (const char* expected : {"first", "second", "third"}) {
    platform::PumpMessages(1);
    EXPECT_EQ(LabelText(*popup), expected);
    EXPECT_TRUE(popup->isVisible());
  }
  EXPECT_TRUE(popup->GetProgressCtrl()->isHidden());
}

TEST(PopUpStatus, ATextOnTheOwnerThreadShowsAtOnceAndPostsNothing) {
  auto popup = CDlgPopUpStatus::Create(nullptr, "", false, 50);
  const CMessageCounter statusMessages(popup.get(), "UWM_POPUP_STATUS_MSG");
  popup->SetStatusText("Saving workbook...", false);
  EXPECT_EQ(LabelText(*popup), "Saving workbook...");
  platform::PumpMessages();
  EXPECT_EQ(statusMessages.m_nCount, 0);
  EXPECT_FALSE(popup->isVisible());
}

TEST(PopUpStatus, TheFirstTaskShowsTheWindowAndProgressIsThrottled) {
  auto popup = CDlgPopUpStatus::Create(nullptr, "", false, 50);
  const CMessageCounter increments(popup.get(), "UWM_POPUP_INCREMENT_MSG");
  {
    callbacks::CProgressTask task(popup, "Saving", std::uint64_t{4}, 0);
    platform::PumpMessages();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->GetProgressCtrl()->isHidden());
    task.Step();
    task.Step();  // within the interval: no second message
    platform::PumpMessages();
    EXPECT_EQ(increments.m_nCount, 1);
    EXPECT_TRUE(popup->GetProgressCtrl()->isVisible());
    // A report on the window's own thread is shown at once.
    EXPECT_EQ(popup->GetProgressCtrl()->GetPos(), 25);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    task.Step();
    platform::PumpMessages();
    EXPECT_EQ(increments.m_nCount, 2);
    EXPECT_EQ(popup->GetProgressCtrl()->GetPos(), 75);
  }
}

// A window of the program that counts its paintings.
class CPaintCounter final : public QWidget {
 public:
  int m_nPaints = 0;

 protected:
  void paintEvent(QPaintEvent* /*pEvent*/) override { ++m_nPaints; }
};

// An operation on the window's thread (a save) runs no event loop: its
// progress reports show the window, move its bar and paint what waits to
// be painted elsewhere.
TEST(PopUpStatus, ProgressOnTheOwnerThreadShowsTheWindowAndKeepsTheProgramPainted) {
  CPaintCounter frame;
  frame.resize(200, 100);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  platform::PumpMessages();
  auto popup = CDlgPopUpStatus::Create(&frame, "SaveWorkbook", false, 50);
  callbacks::CProgressTask task(popup, "SaveWorkbook", std::uint64_t{4}, 0);
  const int nPainted = frame.m_nPaints;
  frame.update();
  task.Step();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_TRUE(popup->GetProgressCtrl()->isVisible());
  EXPECT_EQ(popup->GetProgressCtrl()->GetPos(), 25);
  EXPECT_GT(frame.m_nPaints, nPainted);
}

// Counts the paintings of each child of a window.
class CPaintsOf final : public QObject {
 public:
  explicit CPaintsOf(QWidget& window) {
    for (QWidget* pChild : window.findChildren<QWidget*>()) {
      pChild->installEventFilter(this);
    }
  }
  int Of(const QObject* pWidget) const {
    const auto found = m_counts.find(pWidget);
    return found != m_counts.end() ? found->second : 0;
  }
  int All() const {
    int n = 0;
    for (const auto& [pWidget, count] : m_counts) {
      n += count;
    }
    return n;
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) {
      ++m_counts[pWatched];
    }
    return false;
  }

 private:
  std::map<const QObject*, int> m_counts;
};

// Reports that bring nothing new paint nothing; a new position paints the
// bar alone and a new text the label alone, while the window stays up.
TEST(PopUpStatus, ReportsPaintOnlyWhatTheyChange) {
  auto popup = CDlgPopUpStatus::Create(nullptr, "", false, 0);
  callbacks::CProgressTask task(popup, "Long", std::uint64_t{1000}, 0);
  platform::PumpMessages();
  ASSERT_TRUE(popup->isVisible());
  task.Step();
  platform::PumpMessages();
  ASSERT_TRUE(popup->GetProgressCtrl()->isVisible());
  // What the window's coming up left to paint.
  QTest::qWait(20);
  const CPaintsOf paints(*popup);
  struct SCase {
    const char* szWhat;
    std::function<void()> report;
    int nBar, nLabel, nAll;
  };
  const std::vector<SCase> cases{
      {"steps within one per cent", [&] { task.Step(); task.Step(); task.Step(); }, 0, 0, 0},
      {"the text shown again", [&] { popup->SetStatusText("Please wait...", false); }, 0, 0, 0},
      {"a new per cent", [&] { task.SetProgress(500); }, 1, 0, 1},
      {"a new text from a worker", [&] {
         std::thread([&] { popup->SetStatusText("Reading rules", false); }).join();
       }, 0, 1, 1},
      {"the same text from a worker", [&] {
         std::thread([&] { popup->SetStatusText("Reading rules", false); }).join();
       }, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    const int nBar = paints.Of(popup->GetProgressCtrl());
    const int nLabel = paints.Of(popup->GetStatusLabel());
    const int nAll = paints.All();
    c.report();
    platform::PumpMessages();
    EXPECT_EQ(paints.Of(popup->GetProgressCtrl()) - nBar, c.nBar) << c.szWhat;
    EXPECT_EQ(paints.Of(popup->GetStatusLabel()) - nLabel, c.nLabel) << c.szWhat;
    EXPECT_EQ(paints.All() - nAll, c.nAll) << c.szWhat;
  }
  EXPECT_EQ(popup->GetProgressCtrl()->GetPos(), 50);
  EXPECT_EQ(LabelText(*popup), "Reading rules");
  EXPECT_TRUE(popup->isVisible());
}

TEST(PopUpStatus, EscapeCancelsEveryTaskAndKeepsTheWindow) {
  auto popup = CDlgPopUpStatus::Create(nullptr, "", true, 50);
  callbacks::CProgressTask outer(popup, "Outer", std::uint64_t{2}, 0);
  callbacks::CProgressTask inner(popup, "Inner", std::uint64_t{2}, 0);
  QTest::keyClick(popup.get(), Qt::Key_Escape);
  EXPECT_TRUE(popup->IsCancelRequested());
  ASSERT_EQ(popup->GetTaskStack().size(), 2u);
  for (const callbacks::STaskEntry& entry : popup->GetTaskStack()) {
    EXPECT_TRUE(entry.IsCancelled()) << entry.m_sTaskName;
  }
  EXPECT_TRUE(popup->isVisible());
}

// Shown over a window, the operation's window leaves the keyboard where it
// was and takes the keys meant for the window below while it shows:
// Escape there cancels, other keys go nowhere (a window of the operation's
// own questions has its keys); once it hides, the window below has its
// keys again.
TEST(PopUpStatus, TakesTheKeysOfTheWindowItCoversWhileItShows) {
  QWidget parent;
  auto* pEdit = new QLineEdit(&parent);
  parent.show();
  pEdit->setFocus();
  {
    auto popup = CDlgPopUpStatus::Create(&parent, "", true, 50);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    callbacks::CProgressTask task(popup, "Busy", std::uint64_t{2}, 0);
    QTest::keyClicks(pEdit, "ab");
    EXPECT_EQ(pEdit->text(), "");
    EXPECT_FALSE(popup->IsCancelRequested());
    // A question of the operation in a window of its own takes its keys.
    QWidget question;
    auto* pAnswer = new QLineEdit(&question);
    question.show();
    QTest::keyClicks(pAnswer, "cd");
    EXPECT_EQ(pAnswer->text(), "cd");
    QTest::keyClick(pEdit, Qt::Key_Escape);
    EXPECT_TRUE(popup->IsCancelRequested());
  }
  QTest::keyClicks(pEdit, "ab");
  EXPECT_EQ(pEdit->text(), "ab");
}

TEST(PopUpStatus, WithLoggingOnTheOperationLogIsContinuedInTheLogsFolder) {
  const file_functions::CTemporaryFolder folder("aeolyte_popup_");
  const ui::testing::CMemoryProfileApplication application(folder.GetPath() + "Aeolyte");
  const std::string path = folder.GetPath() + "Aeolyte/Logs/Aeolyx_SaveWorkbook.log";
  EXPECT_EQ(CDlgPopUpStatus::GetOperationLogPath("SaveWorkbook"), path);
  {
    const ui::testing::CTestPreferences loggingOff(false);
    auto popup = CDlgPopUpStatus::Create(nullptr, "SaveWorkbook", false, 50);
    EXPECT_FALSE(popup->HasLogFile());
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  const ui::testing::CTestPreferences loggingOn(true);
  EXPECT_FALSE(CDlgPopUpStatus::Create(nullptr, "", false, 50)->HasLogFile());
  for (const char* text : {"Saving workbook...", "Saving again..."}) {
    auto popup = CDlgPopUpStatus::Create(nullptr, "SaveWorkbook", false, 50);
    ASSERT_TRUE(popup->HasLogFile());
    popup->SetStatusText(text, false);
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  const std::string log = content.str();
  const std::size_t first = log.find("\r\nSaving workbook...");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("\r\nSaving again...", first), std::string::npos) << log;  // appended, not replaced
  // As the other logs: it names the workbook's files.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PopUpStatus, ALastPointerDroppedOnAnotherThreadLeavesTheWindowToItsThread) {
  auto popup = CDlgPopUpStatus::Create(nullptr, "", false, 50);
  QPointer<CDlgPopUpStatus> watched(popup.get());
  std::thread([p = std::move(popup)]() mutable { p.reset(); }).join();
  EXPECT_FALSE(watched.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

// Commands run one after another over one parent get one window, each
// time as new: nothing the last run left shows, is posted or is reported.
TEST(PopUpStatus, AWindowGivenBackToItsParentComesBackAsNew) {
  QWidget parent;
  parent.resize(300, 200);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  QPointer<CDlgPopUpStatus> first;
  {
    auto popup = CDlgPopUpStatus::Create(&parent, "", false, 50);
    first = popup.get();
    // A task on the window's thread posts its showing; a worker posts a text.
    { callbacks::CProgressTask task(popup, "First", std::uint64_t{4}, 0); }
    std::thread([receiver = std::weak_ptr<callbacks::ICallbackReceiver>(popup)] {
      callbacks::CCallbackTransmitter transmitter;
      transmitter.SetCallbackReceiver(receiver.lock());
      transmitter.ReportStatus("first run");
    }).join();
    popup->SetStatusText("Saving workbook...", false);
    popup->GetProgressCtrl()->show();
    popup->GetProgressCtrl()->SetPos(60);
    popup->AddException(callbacks::general_exception("ERROR_IMPORT_CANCELLED"));
  }
  ASSERT_FALSE(first.isNull()) << "the parent keeps the window";
  EXPECT_FALSE(first->isVisible());

  auto second = CDlgPopUpStatus::Create(&parent, "", false, 50);
  ASSERT_EQ(second.get(), first.data());
  const CMessageCounter statusMessages(second.get(), "UWM_POPUP_STATUS_MSG");
  platform::PumpMessages();
  EXPECT_EQ(statusMessages.m_nCount, 0);
  EXPECT_FALSE(second->isVisible()) << "the first run's posted showing stays with it";
  EXPECT_EQ(LabelText(*second), "Please wait...");
  EXPECT_TRUE(second->GetProgressCtrl()->isHidden());
  EXPECT_EQ(second->GetProgressCtrl()->GetPos(), 0);
  EXPECT_FALSE(second->HasExceptions());
  EXPECT_FALSE(second->IsCancelRequested());

  // It still works as a new one: the second run's own task shows it.
  {
    callbacks::CProgressTask task(second, "Second", std::uint64_t{4}, 0);
    platform::PumpMessages();
    EXPECT_TRUE(second->isVisible());
  }
  second.reset();
  // Asked to show at once, the kept window shows.
  auto shown = CDlgPopUpStatus::Create(&parent, "", true, 50);
  EXPECT_EQ(shown.get(), first.data());
  EXPECT_TRUE(shown->isVisible());
}

TEST(PopUpStatus, ACancelInOneRunNeverCancelsTheNext) {
  QWidget parent;
  parent.show();
  {
    auto popup = CDlgPopUpStatus::Create(&parent, "", true, 50);
    callbacks::CProgressTask task(popup, "First", std::uint64_t{2}, 0);
    QTest::keyClick(popup.get(), Qt::Key_Escape);
    ASSERT_TRUE(popup->IsCancelRequested());
  }
  auto next = CDlgPopUpStatus::Create(&parent, "", false, 50);
  EXPECT_FALSE(next->IsCancelRequested());
  callbacks::CProgressTask task(next, "Second", std::uint64_t{2}, 0);
  ASSERT_EQ(next->GetTaskStack().size(), 1u);
  EXPECT_FALSE(next->GetTaskStack().front().IsCancelled());
}

// Windows still in use, a task outliving its window's pointer, and a
// window without a parent are never kept; the kept one ends with its
// parent.
TEST(PopUpStatus, OnlyACleanWindowIsKeptAndItEndsWithItsParent) {
  auto pParent = std::make_unique<QWidget>();
  pParent->show();
  QPointer<CDlgPopUpStatus> kept;
  QPointer<CDlgPopUpStatus> other;
  {
    auto a = CDlgPopUpStatus::Create(pParent.get(), "", false, 50);
    auto b = CDlgPopUpStatus::Create(pParent.get(), "", false, 50);
    ASSERT_NE(a.get(), b.get()) << "two at once are two windows";
    kept = a.get();
    other = b.get();
    a.reset();
  }
  EXPECT_FALSE(kept.isNull());
  EXPECT_TRUE(other.isNull()) << "the parent keeps one";

  std::optional<callbacks::CProgressTask> outliving;
  {
    auto busy = CDlgPopUpStatus::Create(pParent.get(), "", false, 50);
    ASSERT_EQ(busy.get(), kept.data());
    outliving.emplace(busy, "Still running", std::uint64_t{2}, 0);
  }
  EXPECT_TRUE(kept.isNull()) << "a window with a task left is not given out again";
  outliving.reset();

  {
    auto orphan = CDlgPopUpStatus::Create(nullptr, "", false, 50);
    other = orphan.get();
  }
  EXPECT_TRUE(other.isNull());

  kept = CDlgPopUpStatus::Create(pParent.get(), "", false, 50).get();
  ASSERT_FALSE(kept.isNull());
  pParent.reset();
  EXPECT_TRUE(kept.isNull());
}

}  // namespace
