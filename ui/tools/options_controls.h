#pragma once
// The controls the options pages are built of, each made with its
// control number: section headings (bevel lines with a caption), labels,
// check boxes, radio buttons and edits.

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ui {

class CComboBoxOfIntegers;
class cdxCRotBevelLine;

namespace options {

// A negative number makes a control without one.
cdxCRotBevelLine* MakeHeading(QWidget* pParent, int nID, const char* szCaption);
QLabel* MakeLabel(QWidget* pParent, int nID, const char* szText);
QCheckBox* MakeCheck(QWidget* pParent, int nID, const char* szText);
QRadioButton* MakeRadio(QWidget* pParent, int nID, const char* szText);
// Right-aligned, a number field named as its label names it, holding a
// number from `least` to `most` (widgets/controls/number_fields.h);
// `digitsOnly` takes nothing but digits from the keyboard.
QLineEdit* MakeNumberEdit(QWidget* pParent, int nID, const char* szName, double least, double most, bool digitsOnly);
QLineEdit* MakeTextEdit(QWidget* pParent, int nID);
CComboBoxOfIntegers* MakeIntegerList(QWidget* pParent, int nID);

}  // namespace options
}  // namespace ui
