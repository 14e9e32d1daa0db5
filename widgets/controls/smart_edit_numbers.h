#pragma once
// A number in the program's edit: read as typed, shown without disturbing
// what the user is typing.

class CSmartEdit;

namespace ui {

// Not-a-number for a text that holds none; blank text gives 0.
float ReadEditNumber(const CSmartEdit& edit);
// A text that already reads as the value stays as the user typed it;
// otherwise the value with six significant digits. Writing tells no one.
void ShowEditNumber(CSmartEdit& edit, float fValue);

}  // namespace ui
