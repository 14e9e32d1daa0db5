#pragma once
// What the plot dialogs' tests share: controls found by number, typing as
// the user types, and the scripted prompts over a profile in memory.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/ui_test_helpers.h"

namespace plotting::testing {

template <class T>
T& Control(QWidget& window, int nID) {
  T* pControl = ui::FindControlAs<T>(window, nID);
  EXPECT_NE(pControl, nullptr) << nID;
  return *pControl;
}

// Through the edit's user-change signal, so that a text pair sees it.
inline void Type(QWidget& window, int nID, const char* text) {
  QLineEdit& edit = Control<QLineEdit>(window, nID);
  edit.setText(QString::fromUtf8(text));
  emit edit.textEdited(edit.text());
}

class PromptedTest : public ::testing::Test {
 protected:
  PromptedTest() : m_profile("") { ui::SetApplicationPrompts(&m_prompts); }
  ~PromptedTest() override { ui::SetApplicationPrompts(nullptr); }

  ui::testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
};

}  // namespace plotting::testing
