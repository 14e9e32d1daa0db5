/*
 * Makes the controls of the options pages, giving each its parent at creation so that Qt deletes
 * it with the page. Captions are read as UTF-8, which lets signs such as the degree sign through.
 */
#include "ui/tools/options_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"

namespace ui::options {
namespace {

// Hands back the pointer it was given, so that a maker can create, number and return a control in
// one expression. 0 still counts as a number.
template <class T>
T* WithID(T* pControl, int nID) {
  if (nID >= 0) {
    SetControlID(*pControl, nID);
  }
  return pControl;
}

}  // namespace

cdxCRotBevelLine* MakeHeading(QWidget* pParent, int nID, const char* szCaption) {
  auto* pHeading = WithID(new cdxCRotBevelLine(pParent), nID);
  pHeading->setText(QString::fromUtf8(szCaption));
  return pHeading;
}

QLabel* MakeLabel(QWidget* pParent, int nID, const char* szText) {
  return WithID(new QLabel(QString::fromUtf8(szText), pParent), nID);
}

QCheckBox* MakeCheck(QWidget* pParent, int nID, const char* szText) {
  return WithID(new QCheckBox(QString::fromUtf8(szText), pParent), nID);
}

QRadioButton* MakeRadio(QWidget* pParent, int nID, const char* szText) {
  return WithID(new QRadioButton(QString::fromUtf8(szText), pParent), nID);
}

QLineEdit* MakeNumberEdit(QWidget* pParent, int nID, const char* szName, double least, double most, bool digitsOnly) {
  QLineEdit* pEdit = MakeTextEdit(pParent, nID);
  pEdit->setAlignment(Qt::AlignRight);
  SetNumberField(*pEdit, QString::fromUtf8(szName), least, most);
  if (digitsOnly) {
    // The pattern bars a minus sign but knows nothing of the range: 400 passes in a field of 0 to
    // 360 and is refused only by TakeWholeNumber().
    pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pEdit));
  }
  return pEdit;
}

QLineEdit* MakeTextEdit(QWidget* pParent, int nID) { return WithID(new QLineEdit(pParent), nID); }

CComboBoxOfIntegers* MakeIntegerList(QWidget* pParent, int nID) {
  return WithID(new CComboBoxOfIntegers(pParent), nID);
}

}  // namespace ui::options
