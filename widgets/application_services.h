#pragma once
// What the windows of the user interface use of the application object:
// its settings profile (window placements) and the prompts through which
// windows ask the user. The application installs both at start-up on the
// user-interface thread, before its first window, and removes them before
// it ends; tests install their own. Neither is owned here.

#include <functional>
#include <string>

class QWidget;

namespace callbacks {
class general_exception;
}

namespace platform {
class CProfileStore;
class IUserPrompts;
}  // namespace platform

namespace ui {

void SetApplicationProfile(platform::CProfileStore* pProfile);
// Null while none is installed: windows then keep no placement.
platform::CProfileStore* GetApplicationProfile();

void SetApplicationPrompts(platform::IUserPrompts* pPrompts);
// Null while none is installed: nothing is asked.
platform::IUserPrompts* GetApplicationPrompts();

// The sentence users read for an engine exception: the application
// installs its message catalogue's; without it the exception's key.
using FExceptionSentence = std::function<std::string(const callbacks::general_exception&)>;
void SetExceptionSentences(FExceptionSentence sentence);
std::string GetExceptionSentence(const callbacks::general_exception& exception);

// A dialog's placement under its section ("WindowPlacement-" and its
// name). Nothing without a section or without a profile. Restore answers
// whether a placement was stored and applied.
bool RestoreDialogPlacement(QWidget& window, const std::string& section);
void SaveDialogPlacement(const QWidget& window, const std::string& section);

}  // namespace ui
