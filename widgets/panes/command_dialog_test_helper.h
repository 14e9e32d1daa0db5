#pragma once
// A dialog of the factory's commands opened by its template, for a test
// that compares what the dialog shows with another figure (a report's
// table): the command registered with the template runs over the workbook,
// `look` works the dialog while it shows, and the dialog is then
// cancelled, as the user's Cancel would.

#include <QDialog>

#include <functional>

#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/panes/window_factory.h"

namespace ui::testing {

// False, running nothing, when no command of the factory shows a dialog of
// the template; false too when the command showed none.
inline bool LookAtCommandDialog(const CAnalysisWindowFactory& windows, int nTemplateID,
                                aeolyx_engine_lib::CWorkbook& workbook, platform::CScriptedUserPrompts& prompts,
                                const std::function<void(QDialog&)>& look) {
  const int nCommandID = windows.GetCommandOfTemplate(nTemplateID);
  if (nCommandID == 0) {
    return false;
  }
  bool bLooked = false;
  prompts.AnswerDialog([&](QDialog& dialog) {
    look(dialog);
    bLooked = true;
    return false;
  });
  windows.RunCommandDialog(nCommandID, {workbook, nullptr});
  return bLooked;
}

}  // namespace ui::testing
