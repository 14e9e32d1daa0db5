#include "widgets/dialogs/enter_in_number_fields.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/controls/number_fields.h"

namespace ui {
namespace {

constexpr const char* kEnterFilterName = "aeolyteEnterInNumberFields";

bool TakesEnterAsConfirm(const QWidget* pWidget) {
  for (const QWidget* pAt = pWidget; pAt != nullptr && pAt != pWidget->window(); pAt = pAt->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(pAt) != nullptr) {
      return true;
    }
  }
  const auto* pEdit = qobject_cast<const QLineEdit*>(pWidget);
  return pEdit != nullptr && !pEdit->isReadOnly() && GetNumberFieldRule(*pEdit).has_value();
}

class CEnterInNumberFields final : public QObject {
 public:
  explicit CEnterInNumberFields(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
    setObjectName(QLatin1String(kEnterFilterName));
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    // The field has had the key and let it go on to its dialog. A window
    // shown inside another (a pane's) has no OK to close it: its default
    // button acts and stays.
    if (pWatched != &m_dialog || pEvent->type() != QEvent::KeyPress || !m_dialog.isWindow()) {
      return false;
    }
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pKey->key() != Qt::Key_Return && pKey->key() != Qt::Key_Enter) {
      return false;
    }
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus == nullptr || !m_dialog.isAncestorOf(pFocus)) {
      return false;
    }
    // A button made without auto-default lets Enter go on to the default:
    // the focused button is the one pressed.
    auto* pButton = qobject_cast<QPushButton*>(pFocus);
    if (pButton == nullptr && !TakesEnterAsConfirm(pFocus)) {
      return false;
    }
    pEvent->accept();
    if (pButton != nullptr && pButton->isEnabled()) {
      pButton->click();
    }
    return true;
  }

 private:
  QDialog& m_dialog;
};

}  // namespace

void KeepEnterInNumberFields(QDialog& dialog) {
  if (dialog.findChild<CEnterInNumberFields*>(QLatin1String(kEnterFilterName), Qt::FindDirectChildrenOnly) == nullptr) {
    new CEnterInNumberFields(dialog);
  }
}

}  // namespace ui
