#pragma once
// Placing windows: positions given in dialog units of the program's
// 8-point dialog font, whose average character is 6 by 13 pixels
// (x × 6 / 4, y × 13 / 8), and centring over an owner, the one way every
// dialog and status window opens where the user looks.

class QFont;
class QRect;
class QWidget;

namespace ui {

// The program's dialog font, so that texts measure the same on every
// machine; the application sets it for all its windows.
QFont GetProgramFont();

QRect DialogUnitsToPixels(int x, int y, int cx, int cy);

// Centres the window over its owner (the active window when the owner is
// missing or hidden, the primary screen without either), wholly on the
// owner's screen, title bar included.
void CentreWindow(QWidget& window, const QWidget* pOwner);

// Where a new floating window opens on the screen's available area: at
// the first place, or, with the window opened last, one step down and
// right of it (back at the first place once that would leave the area);
// no larger than the area and wholly inside it.
QRect CascadeRect(const QRect& first, const QRect* pLast, int nStep, const QRect& area);

}  // namespace ui
