#pragma once
// For tests: the edit's held-back change told to its owner, waited for as
// long as a loaded machine may take to get to the edit's delay; a wait that
// runs out fails saying so instead of letting the test read a window that
// was never told.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QtTest/QTest>
#include <chrono>
#include <thread>

#include "widgets/controls/smart_edit.h"

namespace ui::testing {

// The edit's delay is 1.5 s; this bounds a run that never tells.
inline constexpr std::chrono::seconds kSmartEditNoticeWait{120};

// The held-back change told to the owner; a failure naming the edit's text
// when the wait ran out first.
inline ::testing::AssertionResult WaitForSmartEditNotice(CSmartEdit& edit) {
  const auto end = std::chrono::steady_clock::now() + kSmartEditNoticeWait;
  while (edit.IsChangePending() && std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  QCoreApplication::processEvents();
  if (edit.IsChangePending()) {
    return ::testing::AssertionFailure() << "the edit never told its owner of \"" << edit.text().toStdString()
                                         << "\" within " << kSmartEditNoticeWait.count() << " s";
  }
  return ::testing::AssertionSuccess();
}

// Typed as the user does over the whole text, then told once the delay
// has passed.
inline void TypeIntoSmartEdit(CSmartEdit& edit, const QString& text) {
  edit.selectAll();
  QTest::keyClicks(&edit, text);
  EXPECT_TRUE(WaitForSmartEditNotice(edit));
}

}  // namespace ui::testing
