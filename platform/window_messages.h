#pragma once
// Window messages carried as Qt events. A message number is the Qt event
// type that carries it: the private messages have fixed numbers above the
// first user message, registered messages get one number per name for the
// whole process. wParam and lParam travel with the event; a handler reads
// them from CWindowMessageEvent (window_message_event.h).

#include <cstdint>
#include <string>

class QObject;

namespace platform {

using WindowMessage = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// The system's drop message: files were dropped on a window that accepts
// them. The window keeps the paths and posts it to itself, so that it
// handles them once the drop has finished.
inline constexpr WindowMessage WM_DROPFILES = 1000 + 0x0233;

// The first private message number, the event type of the operating
// system's first user message (0x0400 above Qt's first user event type).
inline constexpr WindowMessage WM_USER = 1000 + 0x0400;

// The workbook's content changed: every window recomputes what it shows.
inline constexpr WindowMessage WMU_REFRESH = WM_USER + 101;
// The list of datasets changed: lists are refilled, then windows recompute.
inline constexpr WindowMessage WMU_DATASET_LIST_CHANGED = WM_USER + 102;
// A filter sub-window tells its parent that its criteria changed.
inline constexpr WindowMessage WM_FILTER_SETTINGS_CHANGED = WM_USER + 103;

// The number of the message of that name: the same for every caller in the
// process, from any thread; different names get different numbers, none of
// them a private message number.
WindowMessage RegisterWindowMessage(const std::string& name);

// Queues the message for the receiver; it is handled on the receiver's
// thread after the poster returned to the event loop, exactly once. Callable
// from any thread while the receiver exists; a receiver destroyed before
// the message is handled never gets it. False without a receiver or without
// a running application object.
bool PostWindowMessage(QObject* pReceiver, WindowMessage message, WPARAM wParam = 0, LPARAM lParam = 0);

// Has the receiver handle the message before returning its result (0 when
// no handler set one). From another thread than the receiver's, the caller
// waits until the receiver's thread has handled it; the receiver's thread
// must not be waiting for the caller.
LRESULT SendWindowMessage(QObject* pReceiver, WindowMessage message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace platform
