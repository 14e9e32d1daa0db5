#include "platform/available_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

std::uint64_t GetAvailablePhysicalMemory() {
  // On Linux an exhausted memory ends the process instead of failing an
  // allocation, so callers ask first; the kernel's own estimate counts
  // reclaimable caches too.
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    if (line.rfind("MemAvailable:", 0) == 0) {
      std::istringstream fields(line.substr(13));
      std::uint64_t kilobytes = 0;
      if (fields >> kilobytes) {
        return kilobytes * 1024;
      }
      return 0;
    }
  }
  return 0;
}

}  // namespace platform
