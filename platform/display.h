#pragma once
// Whether a window can be shown at all, asked before Qt's window
// application is made: Qt ends the process when it finds no display.

namespace platform {

// True when the platform Qt is told to use (QT_QPA_PLATFORM, a list
// separated by ";", each with optional ":" options) has what it needs: an
// X display for "xcb" (DISPLAY), a Wayland display for "wayland..."
// (WAYLAND_DISPLAY), nothing for the others ("offscreen", "vnc", ...).
// Without a named platform, either display will do.
bool IsDisplayAvailable();

}  // namespace platform
