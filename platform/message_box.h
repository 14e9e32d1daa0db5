#pragma once
// A message box with one OK button, for receivers that have no window of
// their own. Without a running window application (the command-line mode,
// tests) the text goes to the debugger-output channel instead.

#include <string>

namespace platform {

// Returns once the user closed the box (or at once without windows).
void ShowMessageBoxOK(const std::string& utf8Text);

}  // namespace platform
