#pragma once

#include <cstdint>
#include <string>

namespace utilities {

// A new GUID in the 36-character lower-case form.
std::string CreateGUIDText();
// The process id of the first running program with exactly this executable
// file name (case-sensitive); 0 when none runs.
std::uint32_t FindProcessId(const std::string& executableName);

}  // namespace utilities
