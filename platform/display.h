#pragma once
// Whether a window can be shown at all, asked before Qt's window
// application is made: Qt ends the process when it finds no display.

namespace platform {

// True when a platform is named (QT_QPA_PLATFORM, such as "offscreen"), or
// an X or Wayland display is (DISPLAY, WAYLAND_DISPLAY).
bool IsDisplayAvailable();

}  // namespace platform
