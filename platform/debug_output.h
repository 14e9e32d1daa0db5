#pragma once
// The debugger-output channel: trace lines go to standard error when the
// sink is switched on (by SetDebugOutputEnabled or the environment variable
// AEOLYTE_DEBUG_OUTPUT=1), and nowhere otherwise.

#include <string_view>

namespace platform {

void WriteDebugOutput(std::string_view utf8Text);
void SetDebugOutputEnabled(bool enabled);
bool IsDebugOutputEnabled();

}  // namespace platform
