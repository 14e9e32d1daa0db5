#pragma once
// Positions given in dialog units of the program's 8-point dialog font,
// whose average character is 6 by 13 pixels: x × 6 / 4, y × 13 / 8.

#include <QRect>

namespace ui {

inline QRect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  return {x * 6 / 4, y * 13 / 8, cx * 6 / 4, cy * 13 / 8};
}

}  // namespace ui
