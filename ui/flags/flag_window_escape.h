#pragma once
// Escape in a flag window that holds flagging the user applied throws
// nothing away: only the Cancel button cancels such a window (a click on
// it, or a key while it holds the keyboard focus), with the window's own
// question where it asks one. A window that holds none cancels on Escape
// as every dialog does.

#include <functional>

class QDialog;
class QPushButton;

namespace ui {

// For as long as the window lives; `holdsApplied` is asked at each Escape.
void KeepAppliedFlaggingFromEscape(QDialog& window, const QPushButton& cancel, std::function<bool()> holdsApplied);

}  // namespace ui
