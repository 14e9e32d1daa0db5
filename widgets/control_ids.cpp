/*
 * Stores a control's number as a dynamic property on the widget and searches a window's
 * descendants for it.
 */
#include "widgets/control_ids.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
constexpr const char* kControlIDProperty = "aeolyteControlID";
}  // namespace

void SetControlID(QWidget& control, int nID) { control.setProperty(kControlIDProperty, nID); }

// An unset property gives an invalid QVariant, whose toInt() is 0; searching for 0 therefore finds
// the first unnumbered descendant.
int GetControlID(const QWidget& control) { return control.property(kControlIDProperty).toInt(); }

QWidget* FindControl(const QWidget& window, int nID) {
  // The search is recursive and leaves out the window itself.
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (GetControlID(*pChild) == nID) {
      return pChild;
    }
  }
  return nullptr;
}

QPushButton* MakeButton(QWidget* pParent, int nID, const char* text) {
  auto* pButton = new QPushButton(QString::fromUtf8(text), pParent);
  SetControlID(*pButton, nID);
  // Inside a QDialog push buttons are auto-default unless told otherwise.
  pButton->setAutoDefault(false);
  return pButton;
}

QLabel* MakeLabelWithID(QWidget* pParent, int nID, const char* text) {
  auto* pLabel = new QLabel(QString::fromUtf8(text), pParent);
  SetControlID(*pLabel, nID);
  return pLabel;
}

}  // namespace ui
