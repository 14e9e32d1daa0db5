#include "engine/foundation/system/system_helpers.h"

#include "platform/guid.h"
#include "platform/processes.h"

namespace utilities {

std::string CreateGUIDText() { return platform::NewGuidText(); }

std::uint32_t FindProcessId(const std::string& executableName) {
  return platform::FindProcessByExecutableName(executableName);
}

}  // namespace utilities
