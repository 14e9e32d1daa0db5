/*
 * Compares the display check with a table of environment settings, each applied by a guard object
 * for one pass of the loop and undone before the next.
 */
#include "platform/display.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The saved values and the constructor's three Set calls rely on this order.
constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// The three variables as the case sets them (null: unset), put back after.
class CDisplayEnvironment {
 public:
  CDisplayEnvironment(const char* platform, const char* x, const char* wayland) {
    for (std::size_t n = 0; n < 3; ++n) {
      const char* value = std::getenv(kNames[n]);
      // Copied into a string, since setting the variable may invalidate the pointer that getenv
      // returned.
      m_saved[n] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    Set(kNames[0], platform);
    Set(kNames[1], x);
    Set(kNames[2], wayland);
  }
  ~CDisplayEnvironment() {
    for (std::size_t n = 0; n < 3; ++n) {
      // An empty optional means the variable was unset, which differs from set but empty, so it is
      // unset again.
      Set(kNames[n], m_saved[n] ? m_saved[n]->c_str() : nullptr);
    }
  }

 private:
  std::optional<std::string> m_saved[3];

  static void Set(const char* name, const char* value) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
};

TEST(Display, AWindowNeedsTheDisplayOfItsPlatform) {
  // An empty QT_QPA_PLATFORM counts as none named, so either display will do. In wayland;xcb with
  // only DISPLAY set, the first platform fails and the second makes the answer true.
  const struct {
    const char* platform;
    const char* x;
    const char* wayland;
    bool expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, "", "", false},
      {nullptr, ":0", nullptr, true},
      {nullptr, nullptr, "wayland-0", true},
      {"offscreen", nullptr, nullptr, true},
      {"xcb", nullptr, "wayland-0", false},
      {"xcb:nomitshm", ":0", nullptr, true},
      {"wayland", ":0", nullptr, false},
      {"wayland;xcb", ":0", nullptr, true},
      {"", ":0", nullptr, true},
  };
  for (const auto& c : cases) {
    const CDisplayEnvironment environment(c.platform, c.x, c.wayland);
    EXPECT_EQ(platform::IsDisplayAvailable(), c.expected)
        << (c.platform ? c.platform : "(unset)") << " " << (c.x ? c.x : "(unset)") << " "
        << (c.wayland ? c.wayland : "(unset)");
  }
}

}  // namespace
