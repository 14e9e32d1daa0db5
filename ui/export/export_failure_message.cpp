#include "ui/export/export_failure_message.h"

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "widgets/application_services.h"

namespace ui {

std::string MakeExportFailureMessage(const std::string& path, const callbacks::general_exception* pFailure) {
  std::string text = "Unable to export data to `" + file_functions::GetFileNameFromPath(path) + "`.";
  if (pFailure != nullptr) {
    text += "\n" + GetExceptionSentence(*pFailure);
    // A failure's detail is the path alone, the path and the system's
    // reason, or a text of its own: the path is said once, below.
    const std::string& detail = pFailure->GetDetail();
    const std::string reasonAfter = path + ": ";
    if (detail.size() > reasonAfter.size() && detail.compare(0, reasonAfter.size(), reasonAfter) == 0) {
      text += "\nReason: " + detail.substr(reasonAfter.size());
    } else if (!detail.empty() && detail != path) {
      text += "\nDetails: " + detail;
    }
  }
  return text + "\nFile: " + path;
}

}  // namespace ui
