/*
 * Filters an embedded dialog's events so that Escape is caught before QDialog's own key handling
 * would reject the dialog.
 */
#include "widgets/dialogs/embedded_dialog.h"

#include <QDialog>
#include <QKeyEvent>

namespace ui {
namespace {

constexpr const char* kFilterName = "aeolyteEscapeToHost";

class CEscapeToHost final : public QObject {
 public:
  // The dialog is the filter's parent and deletes it, so m_dialog stays valid.
  explicit CEscapeToHost(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
    setObjectName(QLatin1String(kFilterName));
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    // Stopped here unhandled, the key goes on to the parent widgets.
    if (pWatched == &m_dialog && pEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Cancel)) {
      pEvent->ignore();
      return true;
    }
    return false;
  }

 private:
  QDialog& m_dialog;
};

}  // namespace

void PassEscapeToHost(QDialog& embedded) {
  // CEscapeToHost declares no Q_OBJECT, so the type does not narrow the search; the name tells the
  // filter apart.
  if (embedded.findChild<CEscapeToHost*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly) == nullptr) {
    new CEscapeToHost(embedded);
  }
}

}  // namespace ui
