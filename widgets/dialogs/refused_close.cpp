/*
 * Passes the reason to the application's prompts as an information box with only an OK button;
 * when no prompts are set, nothing is shown.
 */
#include "widgets/dialogs/refused_close.h"

#include <QWidget>

#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace ui {

void SayWhyTheWindowStays(QWidget& window, const std::string& why) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({&window, why, window.windowTitle().toStdString(), platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Information});
  }
}

}  // namespace ui
