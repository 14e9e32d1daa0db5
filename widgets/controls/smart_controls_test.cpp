/*
 * Tests the delayed edit, the numbers kept behind rounded texts, the shortened label and the list
 * with its tall header and wheel steps. The edit's tests count calls of its change handler; where
 * the delay itself matters they replace its clock by one that moves only when told to, while the
 * edit's QTimer still runs in real time. Posted work is let through with Drain, so a test can look
 * at the state before and after it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/held_clock.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/controls/smart_list_ctrl.h"
#include "widgets/controls/smart_static.h"

namespace {

// Handles what is already queued and waits for nothing. It goes round three times because handling
// one event may post the next, as the edit's timer handler posts its notification.
void Drain() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Two edits in one shown window: the first has the focus and counts its notifications, the second
// is there to take the focus away.
class SmartEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_edit.SetChangeHandler([this] { ++m_nChanges; });
    m_window.resize(200, 60);
    m_edit.setGeometry(5, 5, 150, 25);
    m_other.setGeometry(5, 30, 150, 25);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    m_edit.setFocus();
  }

  // The order matters: members are destroyed last to first, so the edits go before the window,
  // which would otherwise delete them as its children, and the clock outlives the edit that points
  // to it.
  platform::CHeldClock m_clock;
  QWidget m_window;
  CSmartEdit m_edit{&m_window};
  CSmartEdit m_other{&m_window};
  int m_nChanges = 0;
};

// The keystrokes come 200 ms apart on the test's clock, far within the
// delay however late the test's thread runs. The edit's timer runs out
// with the clock a moment short of the delay after the last keystroke, and
// the change stays held; once the clock has passed the delay it is told.
TEST_F(SmartEditTest, TypingIsToldOnceTheDelayAfterTheLastKeystroke) {
  m_edit.SetClock(m_clock);
  auto* pTimer = m_edit.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(pTimer, nullptr);
  int nRunOut = 0;
  // Only counts that the timer ran out; the edit's own handler was connected first and has run by
  // then.
  QObject::connect(pTimer, &QTimer::timeout, &m_window, [&nRunOut] { ++nRunOut; });
  platform::IWaitClock::TimePoint lastKey;
  for (const char* key : {"a", "b", "c"}) {
    // The clock stands still for the first key, so the keys fall at 0, 200 and 400 ms.
    if (*key != 'a') m_clock.Advance(std::chrono::milliseconds(200));
    lastKey = m_clock.Now();
    QTest::keyClicks(&m_edit, key);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(m_nChanges, 0);
  // At 1499 ms after the last key the edit still finds 1 ms left, so it starts its timer again
  // instead of telling.
  m_clock.AdvanceTo(lastKey + std::chrono::milliseconds(CSmartEdit::kDelayMs - 1));
  QTRY_VERIFY_WITH_TIMEOUT(nRunOut > 0, 10000);
  Drain();
  EXPECT_EQ(m_nChanges, 0);
  EXPECT_TRUE(m_edit.IsChangePending());
  // Now nothing is left of the delay, and the next run of the timer posts the notification.
  m_clock.Advance(std::chrono::milliseconds(1));
  QTRY_COMPARE_WITH_TIMEOUT(m_nChanges, 1, 10000);
  EXPECT_FALSE(m_edit.IsChangePending());
  // The timer may have run out more than once before the posted call came; a second call must find
  // nothing pending.
  Drain();
  EXPECT_EQ(m_nChanges, 1);
}

// Once the delay is over the change is told from the event loop, and held
// until then: an owner that commits its held changes by taking the focus
// away, as a page does before it applies, finds it still to tell, and it
// is told once, then or later.
TEST_F(SmartEditTest, AChangeIsHeldUntilItIsTold) {
  for (const bool bFocusMoved : {false, true}) {
    SCOPED_TRACE(bFocusMoved ? "the focus moved at the delay's end" : "left alone");
    m_edit.setFocus();
    m_nChanges = 0;
    m_edit.SetClock(m_clock);
    auto* pTimer = m_edit.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pTimer, nullptr);
    // Connected after the edit's own handler, so run after it.
    bool bRunOut = false;
    const QMetaObject::Connection runOut = QObject::connect(pTimer, &QTimer::timeout, &m_window, [&] {
      bRunOut = true;
      EXPECT_TRUE(m_edit.IsChangePending()) << "not yet told";
      EXPECT_EQ(m_nChanges, 0);
      if (bFocusMoved) {
        // The edit's handler has already posted its notification here. Losing the focus tells the
        // change directly and clears the pending flag, so the posted call does nothing and the
        // count stays at 1.
        m_other.setFocus();
        EXPECT_EQ(m_nChanges, 1) << "told when the focus left";
      }
    });
    QTest::keyClicks(&m_edit, "x");
    // The whole delay passes at once on the test's clock, so the timer's first run already finds
    // it over.
    m_clock.Advance(std::chrono::milliseconds(CSmartEdit::kDelayMs));
    QTRY_VERIFY_WITH_TIMEOUT(bRunOut, 10000);
    // The handler refers to this round's bRunOut and must not outlive it, as the timer serves the
    // next round too.
    QObject::disconnect(runOut);
    Drain();
    EXPECT_EQ(m_nChanges, 1);
    EXPECT_FALSE(m_edit.IsChangePending());
  }
}

TEST_F(SmartEditTest, LeavingTheEditOrSettingTheTextTellsAtOnce) {
  QTest::keyClicks(&m_edit, "x");
  // No clock is set here, so the 1.5 s are real; the count can reach 1 at once only through the
  // focus.
  m_other.setFocus();
  EXPECT_EQ(m_nChanges, 1) << "told when the focus left";
  EXPECT_FALSE(m_edit.IsChangePending()) << "and not again later";

  // A text set this way skips the delay: the handler is called before the function returns.
  m_edit.SetTextImmediately("set by the program");
  EXPECT_EQ(m_nChanges, 2);
  EXPECT_FALSE(m_edit.IsChangePending());
}

// Any edit keeps a number it shows rounded while its text is the one
// written, and every reader of a number takes it: a program's write of
// another text or the user's first keystroke (even one that types the
// same text) ends it.
TEST(KeptNumbersTest, EveryReaderTakesTheKeptNumberUntilTheTextChanges) {
  using FRead = std::function<double(const QLineEdit&)>;
  const std::vector<std::pair<const char*, FRead>> readers = {
      {"ReadEditNumber", [](const QLineEdit& edit) { return static_cast<double>(ui::ReadEditNumber(edit)); }},
      {"ReadNumberFieldOr",
       [](const QLineEdit& edit) { return static_cast<double>(ui::ReadNumberFieldOr(edit, -1.0f)); }},
      {"ReadNumberOrNaN", [](const QLineEdit& edit) { return static_cast<double>(ui::ReadNumberOrNaN(edit)); }},
  };
  for (const bool bDeclared : {false, true}) {
    for (const auto& [szReader, read] : readers) {
      SCOPED_TRACE(std::string(szReader) + (bDeclared ? " of a number field" : ""));
      QLineEdit edit;
      if (bDeclared) {
        // The range holds every number used below, so the rule never turns a reading away.
        ui::SetNumberField(edit, QStringLiteral("Limit"), -1e6, 1e6);
      }
      edit.show();
      ui::ShowKeptNumber(edit, 1007.50274f);
      EXPECT_EQ(edit.text(), "1007.5");
      // The text alone would read as 1007.5, so this number can only be the kept one.
      EXPECT_EQ(static_cast<float>(read(edit)), 1007.50274f) << "untouched";
      edit.setText(QStringLiteral("12.5"));
      EXPECT_EQ(read(edit), 12.5) << "another text the program wrote";
      ui::ShowKeptNumber(edit, QStringLiteral("3.08402"), 3.084021f);
      EXPECT_EQ(static_cast<float>(read(edit)), 3.084021f) << "kept again";
      edit.selectAll();
      // The first key replaces the selection by "3", which ends the keep, although the finished
      // text equals the one shown before.
      QTest::keyClicks(&edit, QStringLiteral("3.08402"));
      EXPECT_EQ(static_cast<float>(read(edit)), 3.08402f) << "the shown text typed is the user's";
      // The same text as the first kept number's, yet it reads as plain 1007.5: matching an old
      // text does not bring its number back.
      edit.setText(QStringLiteral("1007.5"));
      EXPECT_EQ(static_cast<float>(read(edit)), 1007.5f) << "a keep the user ended stays ended";
    }
  }
}

TEST(SmartStaticTest, CutsPlainTextAtItsEndAndPathsInTheirMiddle) {
  CSmartStatic label;
  label.show();
  // The 5 pixels are the margin the label leaves free, which makes this the narrowest width at
  // which the text still fits.
  const auto widthOf = [&label](const QString& text) { return label.fontMetrics().horizontalAdvance(text) + 5; };
  const auto showAt = [&label](int nWidth, const std::string& text) {
    label.resize(nWidth, 20);
    label.SetFittedText(text);
    return label.text().toStdString();
  };

  EXPECT_EQ(showAt(widthOf("North mast"), "North mast"), "North mast");
  // One pixel to spare is too little for the next longer cut, "North" with its space and the dots.
  EXPECT_EQ(showAt(widthOf("North...") + 1, "North mast"), "North...");
  EXPECT_EQ(showAt(2, "North mast"), "...") << "not even one character fits";
  EXPECT_EQ(label.GetFullText(), "North mast");
  // Only the size changes; the label has to fit again from the full text, not from the cut one.
  label.resize(widthOf("North mast"), 20);
  EXPECT_EQ(label.text(), "North mast") << "a wider control shows more";

  label.m_bPathText = true;
  const std::string path = "D:\\sites\\north\\2021\\mast.csv";
  const std::vector<std::string> candidates{"D:/sites/north/2021/mast.csv", "D:/sites/north/.../mast.csv",
                                            "D:/sites/.../mast.csv", "D:/.../mast.csv"};
  // Each form gets exactly its own width, so the longer forms before it do not fit and it must be
  // the one chosen.
  for (const std::string& candidate : candidates) {
    EXPECT_EQ(showAt(widthOf(QString::fromStdString(candidate)), path), candidate);
  }
  EXPECT_EQ(showAt(3, path), "D:/.../mast.csv") << "nothing fits: the shortest";
  EXPECT_EQ(showAt(3, "D:\\mast.csv"), "D:/mast.csv") << "two pieces are never shortened";
  EXPECT_EQ(showAt(3, "mast.csv"), "mast.csv");
}

TEST(SmartListCtrlTest, HeaderHeightFollowsTheHeadingLines) {
  ui::CSmartListCtrl empty;
  empty.SetupHeaderAndStyles(2, false);
  EXPECT_EQ(empty.GetHeaderCtrl().sizeHint().height(), 24) << "no column";

  ui::CSmartListCtrl list;
  list.InsertColumn(0, "Month", platform::EColumnAlignment::Left, 80);
  list.SetupHeaderAndStyles(1, false);
  const int nOneLine = list.GetHeaderCtrl().sizeHint().height();
  list.SetupHeaderAndStyles(2, true);
  const int nTwoLines = list.GetHeaderCtrl().sizeHint().height();
  // Half a text line is a loose bound, so the test does not hang on the style's exact margins.
  EXPECT_GT(nTwoLines, nOneLine + list.fontMetrics().height() / 2);
  EXPECT_TRUE(list.HasCheckBoxes());
}

TEST(SmartListCtrlTest, OneWheelNotchPostsThreeLinesBesidesTheListsOwnScrolling) {
  ui::CSmartListCtrl list;
  list.InsertColumn(0, "Row", platform::EColumnAlignment::Left, 80);
  for (int n = 0; n < 200; ++n) {
    list.AddRow(QString::number(n));
  }
  list.resize(200, 150);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QScrollBar& bar = *list.verticalScrollBar();
  // Starts away from the end, so that the list's own scrolling and the three posted steps both
  // have room.
  bar.setValue(100);
  const QPoint centre = list.viewport()->rect().center();
  // A delta of 120 is one notch away from the user, which lowers the bar's value.
  QWheelEvent notch(centre, list.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list.viewport(), &notch);
  // The extra steps are still queued when sendEvent returns, so this is the list's own scrolling
  // alone.
  const int nOwnScroll = 100 - bar.value();
  EXPECT_GT(nOwnScroll, 0);
  Drain();
  EXPECT_EQ(100 - bar.value(), nOwnScroll + 3);
}

}  // namespace
