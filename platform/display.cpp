/*
 * Judges from environment variables alone, without connecting to a display, whether at least one
 * platform in Qt's list could show a window.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Options are cut off first, so xcb:nomitshm is judged as xcb; an empty list item counts as unable
// to run.
bool CanRun(std::string_view platform) {
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") {
    return IsSet("DISPLAY");
  }
  if (platform.starts_with("wayland")) {
    return IsSet("WAYLAND_DISPLAY");
  }
  return !platform.empty();
}

}  // namespace

bool IsDisplayAvailable() {
  if (!IsSet("QT_QPA_PLATFORM")) {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  }
  const std::string platforms = std::getenv("QT_QPA_PLATFORM");
  for (std::size_t begin = 0; begin <= platforms.size();) {
    // Without a further semicolon find returns npos, which min turns into the text's end; begin
    // then passes the size and the loop stops.
    const std::size_t end = std::min(platforms.find(';', begin), platforms.size());
    if (CanRun(std::string_view(platforms).substr(begin, end - begin))) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

}  // namespace platform
