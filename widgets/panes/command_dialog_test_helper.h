#pragma once
// A dialog of the factory's commands opened by its command, or by its
// template for a test that compares what the dialog shows with another
// figure (a report's table): the command runs over the workbook,
// `look` works the dialog while it shows, and the dialog is then
// cancelled, as the user's Cancel would.

#include <QDialog>

#include <functional>

#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/panes/window_factory.h"

namespace ui::testing {

// The dialog of the command, run over the workbook as the program runs
// it; false when the command showed none.
inline bool LookAtTheDialogOfCommand(const CAnalysisWindowFactory& windows, int nCommandID,
                                     aeolyx_engine_lib::CWorkbook& workbook, platform::CScriptedUserPrompts& prompts,
                                     const std::function<void(QDialog&)>& look) {
  bool bLooked = false;
  prompts.AnswerDialog([&](QDialog& dialog) {
    look(dialog);
    bLooked = true;
    return false;
  });
  windows.RunCommandDialog(nCommandID, {workbook, nullptr});
  return bLooked;
}

// False, running nothing, when no command of the factory shows a dialog of
// the template; false too when the command showed none.
inline bool LookAtCommandDialog(const CAnalysisWindowFactory& windows, int nTemplateID,
                                aeolyx_engine_lib::CWorkbook& workbook, platform::CScriptedUserPrompts& prompts,
                                const std::function<void(QDialog&)>& look) {
  const int nCommandID = windows.GetCommandOfTemplate(nTemplateID);
  return nCommandID != 0 && LookAtTheDialogOfCommand(windows, nCommandID, workbook, prompts, look);
}

}  // namespace ui::testing
