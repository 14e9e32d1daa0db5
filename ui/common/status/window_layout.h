#pragma once
// Placing the status windows: positions given in dialog units of the
// program's 8-point dialog font, whose average character is 6 by 13
// pixels (x × 6 / 4, y × 13 / 8), and centring over an owner.

class QRect;
class QWidget;

namespace ui {

QRect DialogUnitsToPixels(int x, int y, int cx, int cy);

// Centres the window over the owner, or on the primary screen without one.
void CentreWindow(QWidget& window, const QWidget* pOwner);

}  // namespace ui
