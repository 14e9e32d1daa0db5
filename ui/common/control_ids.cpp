#include "ui/common/control_ids.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
constexpr const char* kControlIDProperty = "aeolyteControlID";
}  // namespace

void SetControlID(QWidget& control, int nID) { control.setProperty(kControlIDProperty, nID); }

int GetControlID(const QWidget& control) { return control.property(kControlIDProperty).toInt(); }

QWidget* FindControl(const QWidget& window, int nID) {
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (GetControlID(*pChild) == nID) {
      return pChild;
    }
  }
  return nullptr;
}

}  // namespace ui
