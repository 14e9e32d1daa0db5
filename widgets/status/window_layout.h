#pragma once
// Placing windows: positions given in dialog units of the program's
// 8-point dialog font, whose average character is 6 by 13 pixels
// (x × 6 / 4, y × 13 / 8), and centring over an owner, the one way every
// dialog and status window opens where the user looks.

class QFont;
class QRect;
class QScrollArea;
class QSize;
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

// Gives the window the least size of its design, unless the screen's
// available area is smaller: then the least its layout needs, so that a
// dialog designed for a larger screen still fits a 1024 x 768 one.
void SetDesignMinimumSize(QWidget& window, const QSize& design);
// A scroll area in the window, holding the body: the body takes the
// area's room, or its own least size (which follows its contents) and
// scrolls where the area is smaller.
QScrollArea& MakeBodyScroller(QWidget& window, QWidget& body);
// The least size the window's layout needs with the scroll area's widget
// shown whole, without scrolling: what the window asks where the screen
// has room for it.
QSize GetLeastSizeUnscrolled(const QWidget& window, const QScrollArea& scroller);

// Where a new floating window opens on the screen's available area: at
// the first place, or, with the window opened last, one step down and
// right of it, made smaller where the area ends (back at the area's corner
// once it would lose half its size); no larger than the area and wholly
// inside it.
QRect CascadeRect(const QRect& first, const QRect* pLast, int nStep, const QRect& area);

}  // namespace ui
