#pragma once
// Escape, the window's close button and Alt+F4 in a flag window that holds
// flagging the user applied throw nothing away: only the Cancel button
// cancels such a window (a click on it, or Escape while it holds the
// keyboard focus), with the window's own question where it asks one; a
// refused Escape or close says why in a box over the window, and Escape in
// a cell's editor gives up that edit alone. A window that holds none
// cancels on Escape or its close as every dialog does.

#include <functional>

class QDialog;
class QPushButton;

namespace ui {

// For as long as the window lives; `holdsApplied` is asked at each Escape
// and each close.
void KeepAppliedFlaggingFromEscapeAndClose(QDialog& window, const QPushButton& cancel,
                                           std::function<bool()> holdsApplied);

}  // namespace ui
