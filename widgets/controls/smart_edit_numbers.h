#pragma once
// A number in the program's edit: read as typed, shown without disturbing
// what the user is typing.

class CSmartEdit;
class QLineEdit;

namespace ui {

// The number the program showed (kept_numbers.h) while the user has not
// changed its text; otherwise the text read: not-a-number for a text that
// holds none, blank text gives 0.
float ReadEditNumber(const QLineEdit& edit);
// The number of an edit declared a number field (number_fields.h) while
// its text keeps the rule; fKept, the number computed with, while not.
float ReadEditNumberOr(const CSmartEdit& edit, float fKept);
// A text that already reads as the value stays as the user typed it;
// otherwise the value with six significant digits, kept whole for reading
// back. Writing tells no one.
void ShowEditNumber(CSmartEdit& edit, float fValue);

}  // namespace ui
