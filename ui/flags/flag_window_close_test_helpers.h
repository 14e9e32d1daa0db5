#pragma once
// For the flag windows' tests: the closes of a window that come from no
// button of it. The window system's close (the title bar's close button,
// Alt+F4) reaches the widget's own window as a close request, as the
// system sends it; a close asked of the widget takes the widget's path.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace ui::testing {

enum class EWindowClose { WINDOW_SYSTEM, WIDGET };

struct SWindowClose {
  const char* m_sWhat;
  EWindowClose m_eHow;
};

inline constexpr SWindowClose kWindowCloses[] = {
    {"the title bar's close or Alt+F4", EWindowClose::WINDOW_SYSTEM},
    {"a close of the widget", EWindowClose::WIDGET},
};

// Whether the window took the close.
inline bool RequestClose(QWidget& window, EWindowClose eHow) {
  if (eHow == EWindowClose::WIDGET) {
    return window.close();
  }
  QWindow* pWindow = window.windowHandle();
  EXPECT_NE(pWindow, nullptr) << "the window is not on screen";
  if (pWindow == nullptr) {
    return false;
  }
  QCloseEvent request;
  QCoreApplication::sendEvent(pWindow, &request);
  return request.isAccepted();
}

}  // namespace ui::testing
