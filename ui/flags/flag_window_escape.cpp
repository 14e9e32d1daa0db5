#include "ui/flags/flag_window_escape.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

#include "widgets/dialogs/refused_close.h"

namespace ui {

namespace {

// Why Escape, the title bar's close or Alt+F4 leaves the window open.
constexpr const char* kHeldFlaggingText =
    "Click OK to keep the flagging you applied in this window, or Cancel to take it back: closing the window "
    "would do neither.";

// Watches the window itself: Escape reaches it from a control that left
// the key unhandled (an embedded panel passes it on; a cell's editor keeps
// it, giving up that edit), before the dialog base takes it as a cancel;
// the close of the title bar or Alt+F4 reaches it as a close request,
// which the dialog base takes as a cancel too. The window's own OK and
// Cancel close it without a request it sees.
class CAppliedFlaggingKeeper final : public QObject {
 public:
  CAppliedFlaggingKeeper(QDialog& window, const QPushButton& cancel, std::function<bool()> holdsApplied)
      : QObject(&window), m_window(window), m_pCancel(&cancel), m_holdsApplied(std::move(holdsApplied)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pWatched != &m_window || !AsksToClose(*pEvent) || !m_holdsApplied()) {
      return false;
    }
    // An ignored close leaves the window open; an accepted Escape goes no
    // further.
    pEvent->setAccepted(pEvent->type() != QEvent::Close);
    SayWhyTheWindowStays(m_window, kHeldFlaggingText);
    return true;
  }

 private:
  // A close request, or Escape anywhere but on Cancel, which takes it as
  // its own click.
  bool AsksToClose(const QEvent& event) const {
    if (event.type() == QEvent::Close) {
      return true;
    }
    return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).matches(QKeySequence::Cancel) &&
           QApplication::focusWidget() != m_pCancel;
  }

  QDialog& m_window;
  const QPushButton* m_pCancel;
  std::function<bool()> m_holdsApplied;
};

}  // namespace

void KeepAppliedFlaggingFromEscapeAndClose(QDialog& window, const QPushButton& cancel,
                                           std::function<bool()> holdsApplied) {
  new CAppliedFlaggingKeeper(window, cancel, std::move(holdsApplied));
}

}  // namespace ui
