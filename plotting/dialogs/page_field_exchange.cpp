#include "plotting/dialogs/page_field_exchange.h"

#include <QLineEdit>

#include "platform/user_prompts.h"
#include "ui/common/application_services.h"

namespace plotting {

std::optional<int> ReadIntField(QLineEdit& edit) {
  bool bParsed = false;
  const int nValue = edit.text().trimmed().toInt(&bParsed);
  if (bParsed) {
    return nValue;
  }
  if (platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts()) {
    platform::SMessageBoxRequest request;
    request.pParent = edit.window();
    request.strText = "Enter an integer.";
    request.eButtons = platform::EMessageBoxButtons::Ok;
    pPrompts->ShowMessageBox(request);
  }
  edit.setFocus();
  edit.selectAll();
  return std::nullopt;
}

}  // namespace plotting
