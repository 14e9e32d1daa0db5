#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The id of the first running process whose executable file name equals the
// name exactly (case-sensitive); 0 when none does.
std::uint32_t FindProcessByExecutableName(const std::string& executableName);

// Gives the calling thread the lowest priority of ordinary threads, so that
// it runs on processors nothing else wants; false when the system refuses.
// A thread cannot take its priority back.
bool LowerCurrentThreadPriority();

}  // namespace platform
