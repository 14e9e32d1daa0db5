/*
 * One flag for the whole process decides whether text reaches standard error.
 */
#include "platform/debug_output.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::atomic<bool>& Enabled() {
  // The environment is read once, at the first use of the flag; only the exact value "1" turns
  // output on.
  static std::atomic<bool> enabled = [] {
    const char* value = std::getenv("AEOLYTE_DEBUG_OUTPUT");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return enabled;
}

}  // namespace

void WriteDebugOutput(std::string_view utf8Text) {
  if (!Enabled().load(std::memory_order_relaxed)) {
    return;
  }
  std::fwrite(utf8Text.data(), 1, utf8Text.size(), stderr);
}

void SetDebugOutputEnabled(bool enabled) { Enabled().store(enabled); }

bool IsDebugOutputEnabled() { return Enabled().load(); }

}  // namespace platform
