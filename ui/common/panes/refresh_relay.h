#pragma once
// How the main frame keeps its windows in step with the workbook. Code that
// changed the workbook posts one of the two refresh messages to the frame,
// never sends it, so that the change has finished before any window
// recomputes; the frame passes it on with RelayRefreshMessage.

#include "platform/window_messages.h"

class QMainWindow;
class QObject;

namespace ui {

// WMU_REFRESH or WMU_DATASET_LIST_CHANGED.
bool IsRefreshProtocolMessage(platform::WindowMessage message);

// Posts the same message to the view, when there is one, and WMU_REFRESH to
// the window of every pane the frame's docking holds (docked or floating;
// not one already taken out to be closed). Each window thus recomputes once
// per message, in the order the messages came, after the frame's handler
// returned; a window destroyed before its turn gets nothing.
void RelayRefreshMessage(QMainWindow& frame, QObject* pView, platform::WindowMessage message);

}  // namespace ui
