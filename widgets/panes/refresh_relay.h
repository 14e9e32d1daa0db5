#pragma once
// How the main frame keeps its windows in step with the workbook. Code that
// changed the workbook posts one of the two refresh messages to the frame,
// never sends it, so that the change has finished before any window
// recomputes; the frame passes it on with RelayRefreshMessage.

#include <vector>

#include "platform/window_messages.h"

class QObject;

namespace ui {

class CAeolytePane;

// WMU_REFRESH or WMU_DATASET_LIST_CHANGED.
bool IsRefreshProtocolMessage(platform::WindowMessage message);

// Posts the same message to the view, when there is one, and WMU_REFRESH to
// the window of every pane the docking holds (docked, floating or in a
// floating group; not one already taken out to be closed). Each window thus
// recomputes once per message, in the order the messages came, after the
// frame's handler returned; a window destroyed before its turn gets
// nothing.
void RelayRefreshMessage(QObject* pView, const std::vector<CAeolytePane*>& dockedPanes,
                         platform::WindowMessage message);

}  // namespace ui
