#pragma once
// For tests: the dialog of a registered command opened as the program
// opens it, over a workbook, looked at while it is open and then
// cancelled, so that it changes nothing.

#include <QDialog>

#include <functional>

#include "widgets/application_services_test_helper.h"
#include "widgets/panes/window_factory.h"

namespace ui::testing {

// Runs the command that opens the window of the template; false when the
// factory holds none, or when its dialog never opened.
inline bool InspectCommandDialog(const CAnalysisWindowFactory& windows, int nTemplateID,
                                 aeolyx_engine_lib::CWorkbook& workbook, CTestApplicationServices& services,
                                 const std::function<void(QDialog&)>& inspect) {
  const int nCommandID = windows.FindCommandOfTemplate(nTemplateID);
  if (nCommandID == 0) {
    return false;
  }
  bool bOpened = false;
  services.Prompts().AnswerDialog([&bOpened, &inspect](QDialog& dialog) {
    bOpened = true;
    inspect(dialog);
    return false;
  });
  windows.RunCommandDialog(nCommandID, SCommandContext{workbook, nullptr});
  return bOpened;
}

}  // namespace ui::testing
