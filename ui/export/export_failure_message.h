#pragma once
// What the user reads when File > Export Data could not write its file: the
// failure's sentence for the file by its name, the system's reason where the
// failure gives one, and the whole path.

#include <string>

namespace callbacks {
class general_exception;
}

namespace ui {

// Without a reported failure, the file alone.
std::string MakeExportFailureMessage(const std::string& path, const callbacks::general_exception* pFailure);

}  // namespace ui
