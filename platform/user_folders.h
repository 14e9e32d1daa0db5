#pragma once
// Where the user's data lives and who the user is.

#include <string>

namespace platform {

// The folder where programs keep the user's data (XDG_DATA_HOME, normally
// "~/.local/share"), without a trailing separator. The program adds its own
// folder below it.
std::string GetUserDataFolder();

// The log-on name of the user running the program; empty when the system
// cannot tell.
std::string GetLogOnUserName();

}  // namespace platform
