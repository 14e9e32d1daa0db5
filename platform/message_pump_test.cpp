/*
 * Tests the pump with widgets that record what reaches them. Messages carry running numbers as
 * lParam, so one comparison of vectors shows which arrived and in what order. The cases cover the
 * limit, a message posted by a handler during a pump, and a restriction with two windows, where
 * input is dropped but window messages come back later.
 */
#include "platform/message_pump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/window_message_event.h"
#include "platform/window_messages.h"

namespace {

// Records the lParam of every window message and every press it receives;
// handling a message with wParam 1 posts one more message to itself.
class CRecordingWidget : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<platform::LPARAM> messages;
  int nPresses = 0;

 protected:
  // Consumes window messages here; other events go on to QWidget, which calls the press handlers
  // below.
  bool event(QEvent* pEvent) override {
    if (auto* pMessage = platform::AsWindowMessage(pEvent)) {
      messages.push_back(pMessage->GetLParam());
      if (pMessage->GetWParam() == 1) {
        // The follow-up has wParam 0, so it posts nothing itself and the chain ends after one.
        platform::PostWindowMessage(this, platform::WMU_REFRESH, 0, -1);
      }
      return true;
    }
    return QWidget::event(pEvent);
  }
  void mousePressEvent(QMouseEvent*) override { ++nPresses; }
  void keyPressEvent(QKeyEvent*) override { ++nPresses; }
};

// Half-open: Range(0, 100) ends with 99.
std::vector<platform::LPARAM> Range(platform::LPARAM nFrom, platform::LPARAM nTo) {
  std::vector<platform::LPARAM> values;
  for (platform::LPARAM i = nFrom; i < nTo; ++i) {
    values.push_back(i);
  }
  return values;
}

// A click as the window system delivers it, to the widget's window at the
// widget's place, and a key straight to the widget.
void PostClickAndKey(QWidget& widget) {
  // For a button placed at (10, 10) this gives (12, 12) in its window. The window must have been
  // shown before, as windowHandle() is null until the native window exists.
  const QPointF at = widget.mapTo(widget.window(), QPointF(2, 2));
  QCoreApplication::postEvent(widget.window()->windowHandle(),
                              new QMouseEvent(QEvent::MouseButtonPress, at, widget.mapToGlobal(QPointF(2, 2)),
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

TEST(MessagePumpTest, DispatchesAtMostTheGivenNumberOfMessagesAndKeepsTheRestInOrder) {
  CRecordingWidget window;
  for (platform::LPARAM i = 0; i < 150; ++i) {
    platform::PostWindowMessage(&window, platform::WMU_REFRESH, 0, i);
  }
  platform::PumpMessages(100);
  EXPECT_EQ(window.messages, Range(0, 100));

  // Posted after 100 to 149 were put back, so the unbroken order below shows that they stayed
  // ahead of it.
  platform::PostWindowMessage(&window, platform::WMU_REFRESH, 0, 150);
  platform::PumpMessages(100);
  EXPECT_EQ(window.messages, Range(0, 151));
}

TEST(MessagePumpTest, AMessagePostedWhileItPumpsWaitsForTheNextPump) {
  CRecordingWidget window;
  // One message is far below the default limit, so the follow-up waits because of when it was
  // posted, not because of the count.
  platform::PostWindowMessage(&window, platform::WMU_REFRESH, 1, 0);
  platform::PumpMessages();
  EXPECT_EQ(window.messages, (std::vector<platform::LPARAM>{0}));
  platform::PumpMessages();
  EXPECT_EQ(window.messages, (std::vector<platform::LPARAM>{0, -1}));
}

TEST(MessagePumpTest, ARestrictionLetsOnlyItsWindowsWorkAndHoldsTheOthersMessages) {
  CRecordingWidget mainWindow;
  CRecordingWidget statusWindow;
  CRecordingWidget cancelButton(&statusWindow);
  mainWindow.resize(40, 40);
  statusWindow.resize(40, 40);
  cancelButton.setGeometry(10, 10, 20, 20);
  mainWindow.show();
  statusWindow.show();
  // Works off the events raised by showing the windows before the restriction starts.
  QCoreApplication::processEvents();
  {
    platform::CPumpRestriction restriction({&statusWindow});
    platform::PostWindowMessage(&mainWindow, platform::WMU_REFRESH, 0, 1);
    platform::PostWindowMessage(&statusWindow, platform::WMU_REFRESH, 0, 2);
    platform::PostWindowMessage(&mainWindow, platform::WMU_DATASET_LIST_CHANGED, 0, 3);
    PostClickAndKey(mainWindow);
    PostClickAndKey(cancelButton);
    // The window system's close request.
    QCoreApplication::postEvent(mainWindow.windowHandle(), new QCloseEvent);
    platform::PumpMessages();
    // A second pump shows that messages held in the first do not return while the restriction
    // lives.
    platform::PumpMessages();
    EXPECT_EQ(statusWindow.messages, (std::vector<platform::LPARAM>{2}));
    // One click and one key. The button is not in the allowed list itself; its parent is.
    EXPECT_EQ(cancelButton.nPresses, 2);
    // Input for the other windows is gone, as under a modal window; their
    // messages wait.
    EXPECT_EQ(mainWindow.nPresses, 0);
    // A close request that reached the widget would have hidden it.
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(mainWindow.messages.empty());
  }
  platform::PumpMessages();
  EXPECT_EQ(mainWindow.messages, (std::vector<platform::LPARAM>{1, 3}));
  // Only window messages are kept for later, so the end of the restriction brings no input back.
  EXPECT_EQ(mainWindow.nPresses, 0);
}

}  // namespace
