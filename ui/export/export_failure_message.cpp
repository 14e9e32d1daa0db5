#include "ui/export/export_failure_message.h"

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "widgets/application_services.h"

namespace ui {

std::string MakeExportFailureMessage(const std::string& path, const callbacks::general_exception* pFailure) {
  // Each piece is appended to a named text: GCC 12 warns falsely on a
  // literal put before a temporary string in optimized code.
  std::string text = "Unable to export data to `";
  text += file_functions::GetFileNameFromPath(path);
  text += "`.";
  if (pFailure != nullptr) {
    text += '\n';
    text += GetExceptionSentence(*pFailure);
    // A failure's detail is the path alone, the path and the system's
    // reason, or a text of its own: the path is said once, below.
    const std::string& detail = pFailure->GetDetail();
    const std::string reasonAfter = path + ": ";
    if (detail.size() > reasonAfter.size() && detail.compare(0, reasonAfter.size(), reasonAfter) == 0) {
      text += "\nReason: ";
      text += detail.substr(reasonAfter.size());
    } else if (!detail.empty() && detail != path) {
      text += "\nDetails: ";
      text += detail;
    }
  }
  text += "\nFile: ";
  text += path;
  return text;
}

}  // namespace ui
