#pragma once
// The pictures of the data column icons (program_icons.h), drawn for
// LoadProgramIcon.

class QPainter;

namespace ui {

bool IsColumnIcon(int nIconID);
// Draws on a 16 x 16 transparent picture; nothing for another number.
void DrawColumnIcon(int nIconID, QPainter& painter);

}  // namespace ui
