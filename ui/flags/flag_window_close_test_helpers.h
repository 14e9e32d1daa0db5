#pragma once
// For the flag windows' tests: the closes of a window that come from no
// button of it, and Escape. The window system's close (the title bar's
// close button, Alt+F4) reaches the widget's own window as a close
// request, as the system sends it; a close asked of the widget takes the
// widget's path.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

#include "grids/ultimate_grid.h"
#include "platform/gridkit/ug_edit.h"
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

// Why a window that holds flagging the user applied stays open, in the
// user's words.
inline constexpr const char* kHeldFlaggingText =
    "Click OK to keep the flagging you applied in this window, or Cancel to take it back: closing the window "
    "would do neither.";

// `request` (true where the window took it) asked of a window that holds
// flagging the user applied: refused, the window left open, and one box
// over it, under the window's title, saying why.
template <typename FRequest>
void ExpectRefusedSayingWhy(QWidget& window, platform::CScriptedUserPrompts& prompts, const std::string& what,
                            FRequest request) {
  prompts.AnswerMessageBoxSaying(kHeldFlaggingText, platform::EPromptAnswer::Ok);
  const std::size_t before = prompts.GetQuestions().size();
  EXPECT_FALSE(request()) << what << " was taken";
  EXPECT_TRUE(window.isVisible()) << what << " closed the window";
  const auto& questions = prompts.GetQuestions();
  EXPECT_EQ(questions.size(), before + 1) << what << " was refused without a word";
  if (questions.size() == before + 1) {
    EXPECT_EQ(questions.back().eKind, platform::CScriptedUserPrompts::EKind::MessageBox) << what;
    EXPECT_EQ(questions.back().strText, kHeldFlaggingText) << what;
    EXPECT_EQ(questions.back().strTitle, window.windowTitle().toStdString()) << what;
    EXPECT_EQ(questions.back().eButtons, platform::EMessageBoxButtons::Ok) << what;
  }
}

// Each close of `kWindowCloses` asked of a window that holds flagging the
// user applied, refused saying why. The boxes shown, one per close.
inline std::size_t ExpectClosesRefusedSayingWhy(QWidget& window, platform::CScriptedUserPrompts& prompts) {
  for (const SWindowClose& close : kWindowCloses) {
    ExpectRefusedSayingWhy(window, prompts, close.m_sWhat, [&] { return RequestClose(window, close.m_eHow); });
  }
  return std::size(kWindowCloses);
}

// Escape pressed in each control of a window that holds flagging the user
// applied, refused saying why. The boxes shown, one per control.
inline std::size_t ExpectEscapesRefusedSayingWhy(QWidget& window, std::initializer_list<QWidget*> controls,
                                                 platform::CScriptedUserPrompts& prompts) {
  for (QWidget* pControl : controls) {
    ExpectRefusedSayingWhy(window, prompts, std::string("Escape in ") + pControl->metaObject()->className(), [&] {
      QTest::keyClick(pControl, Qt::Key_Escape);
      return !window.isVisible();
    });
  }
  return controls.size();
}

// Escape in a cell's editor of the first grid the window shows, in a
// window that holds flagging the user applied: the editor keeps the key,
// giving up that edit alone, with no box; the window stays. The grids of
// the flag windows show their cells read-only: one cell is offered for
// editing as a grid that edits offers it.
inline void ExpectEscapeInACellEditorGivesUpThatEditAlone(QWidget& window, platform::CScriptedUserPrompts& prompts) {
  CUltimateGrid* pGrid = nullptr;
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    auto* pShown = dynamic_cast<CUltimateGrid*>(pChild);
    if (pShown != nullptr && pShown->isVisible() && pShown->GetNumberOfRows() > 0 && pShown->GetNumberOfColumns() > 0) {
      pGrid = pShown;
      break;
    }
  }
  ASSERT_NE(pGrid, nullptr) << "no grid with cells on screen";
  pGrid->SetCellEditable(0, 0, true);
  const QString shown = pGrid->GetText(0, 0);
  const std::size_t before = prompts.GetQuestions().size();
  ASSERT_TRUE(pGrid->StartEdit(0, 0));
  ASSERT_NE(pGrid->GetActiveEditor(), nullptr);
  pGrid->GetActiveEditor()->selectAll();
  QTest::keyClicks(pGrid->GetActiveEditor(), QStringLiteral("8"));
  ASSERT_NE(pGrid->GetActiveEditor()->text(), shown) << "the edit took no key";
  QTest::keyClick(pGrid->GetActiveEditor(), Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible()) << "Escape in a cell closed the window";
  EXPECT_FALSE(pGrid->IsEditing()) << "Escape left the cell's edit open";
  EXPECT_EQ(pGrid->GetText(0, 0), shown) << "the edit was kept";
  EXPECT_EQ(prompts.GetQuestions().size(), before) << "Escape in a cell showed a box";
}

}  // namespace ui::testing
