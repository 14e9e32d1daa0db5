#pragma once
// A dialog shown inside another window as one of its parts (a page's
// settings panel, a tab): the dialog base would take Escape and hide the
// part alone. Escape goes on to the window around it instead, which then
// cancels as it does from any other control.

class QDialog;

namespace ui {

// For as long as the dialog lives (once is enough; a second call does
// nothing).
void PassEscapeToHost(QDialog& embedded);

}  // namespace ui
