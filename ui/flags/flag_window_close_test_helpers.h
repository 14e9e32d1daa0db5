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

#include <cstddef>
#include <iterator>

#include "platform/scripted_user_prompts_test_helper.h"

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

// Each close of `kWindowCloses` asked of a window that holds flagging the
// user applied: refused, the window left open, and a box over it, under the
// window's title, saying why. The boxes shown, one per close.
inline std::size_t ExpectClosesRefusedSayingWhy(QWidget& window, platform::CScriptedUserPrompts& prompts) {
  for (const SWindowClose& close : kWindowCloses) {
    prompts.AnswerMessageBoxSaying("Click OK to keep the flagging you applied", platform::EPromptAnswer::Ok);
    const std::size_t before = prompts.GetQuestions().size();
    EXPECT_FALSE(RequestClose(window, close.m_eHow)) << close.m_sWhat << " was taken";
    EXPECT_TRUE(window.isVisible()) << close.m_sWhat << " closed the window";
    const auto& questions = prompts.GetQuestions();
    EXPECT_EQ(questions.size(), before + 1) << close.m_sWhat << " was refused without a word";
    if (questions.size() == before + 1) {
      EXPECT_EQ(questions.back().eKind, platform::CScriptedUserPrompts::EKind::MessageBox);
      EXPECT_EQ(questions.back().strTitle, window.windowTitle().toStdString()) << close.m_sWhat;
      EXPECT_EQ(questions.back().eButtons, platform::EMessageBoxButtons::Ok) << close.m_sWhat;
    }
  }
  return std::size(kWindowCloses);
}

}  // namespace ui::testing
