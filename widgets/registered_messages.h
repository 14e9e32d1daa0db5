#pragma once
// The messages registered by name with which worker threads, callback
// receivers and the main frame reach windows. Each number is registered once
// at program start and kept here for senders and handlers alike; any other
// part of the process that registers the same name gets the same number.
// A message carries at most a small integer in lParam: the sender stores
// texts and results in the receiving object under its lock, and the handler
// reads them on the window's own thread.

#include "platform/window_messages.h"

namespace ui {

// The status pop-up: a status text, a log text and progress were stored.
extern const platform::WindowMessage UWM_POPUP_STATUS_MSG;
extern const platform::WindowMessage UWM_POPUP_STATUS_DEBUG;
extern const platform::WindowMessage UWM_POPUP_INCREMENT_MSG;
// A delayed task: its status text, progress in percent (lParam), a custom
// event of the task (lParam, its number) and its end without cancel.
extern const platform::WindowMessage UWM_SLUGGISH_STATUS_UPDATE;
extern const platform::WindowMessage UWM_SLUGGISH_PROCESS_UPDATE;
extern const platform::WindowMessage UWM_SLUGGISH_CUSTOM_EVENT;
extern const platform::WindowMessage UWM_SLUGGISH_PROCESS_COMPLETE;
// The column page's workers: one column's statistics (lParam, its index)
// and the graphs are ready.
extern const platform::WindowMessage UWM_UPDATE_STATS_IN_LIST;
extern const platform::WindowMessage UWM_UPDATE_STATS_GRAPHS;
// The import wizard's workers: more line starts (lParam 1 while scanning, 0
// at the end) and the period of record (lParam, percent done).
extern const platform::WindowMessage UWM_UPDATE_TO_LINES_STARTS_ARRAY;
extern const platform::WindowMessage UWM_UPDATE_TO_POR_CALACULATION;
// The database tasks: a status text.
extern const platform::WindowMessage UWM_DATABASE_IO_STATUS_MSG;
// The MCP performance test ended: lParam 4 when cancelled, 2 when complete.
extern const platform::WindowMessage UWM_MCP_ALGORITHM_TEST_FINISHED;
// Registered only; nothing sends or handles it.
extern const platform::WindowMessage UWM_UPDATE_STATUS_BAR;
// The main frame to itself after a pane's close button: delete the pane
// record (wParam the window's template, lParam the pane's ID) once the
// closing has finished.
extern const platform::WindowMessage WM_REMOVE_DOCKED_PANE;

}  // namespace ui
