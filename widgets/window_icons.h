#pragma once
// The drawings of the analysis windows' small pictures, for LoadProgramIcon.

class QPainter;

namespace ui {

// Null for a number without a drawing here. The painter covers 16 x 16
// pixels.
void (*FindWindowIconDrawing(int nIconID))(QPainter&);

}  // namespace ui
