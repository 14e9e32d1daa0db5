#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The id of the first running process whose executable file name equals the
// name exactly (case-sensitive); 0 when none does.
std::uint32_t FindProcessByExecutableName(const std::string& executableName);

}  // namespace platform
