#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The id of the first running process whose executable file name equals the
// name exactly (case-sensitive); 0 when none does.
std::uint32_t FindProcessByExecutableName(const std::string& executableName);

// The processors the calling process may run on (fewer than the machine's
// when it is bound to some); the machine's hardware threads when the
// system cannot tell, and at least 1.
std::uint32_t GetUsableProcessorCount();

}  // namespace platform
