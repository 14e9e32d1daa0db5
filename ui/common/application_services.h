#pragma once
// What the windows of the user interface use of the application object:
// its settings profile (window placements) and the prompts through which
// windows ask the user. The application installs both at start-up on the
// user-interface thread, before its first window, and removes them before
// it ends; tests install their own. Neither is owned here.

#include <string>

class QWidget;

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

// A dialog's placement under its section ("WindowPlacement-" and its
// name). Nothing without a section or without a profile. Restore answers
// whether a placement was stored and applied.
bool RestoreDialogPlacement(QWidget& window, const std::string& section);
void SaveDialogPlacement(const QWidget& window, const std::string& section);

}  // namespace ui
