#include "ui/flags/flag_window_escape.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace ui {

namespace {

// Why a close of the title bar or Alt+F4 leaves the window open.
constexpr const char* kHeldFlaggingText =
    "Click OK to keep the flagging you applied in this window, or Cancel to take it back: closing the window "
    "would do neither.";

// Watches the window itself: Escape reaches it from a control that left
// the key unhandled (an embedded panel passes it on), before the dialog
// base takes it as a cancel; the close of the title bar or Alt+F4 reaches
// it as a close request, which the dialog base takes as a cancel too. The
// window's own OK and Cancel close it without a request it sees.
class CAppliedFlaggingKeeper final : public QObject {
 public:
  CAppliedFlaggingKeeper(QDialog& window, const QPushButton& cancel, std::function<bool()> holdsApplied)
      : QObject(&window), m_window(window), m_pCancel(&cancel), m_holdsApplied(std::move(holdsApplied)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pWatched != &m_window) {
      return false;
    }
    if (pEvent->type() == QEvent::Close) {
      if (!m_holdsApplied()) {
        return false;
      }
      // An ignored close leaves the window open, saying why: a close that
      // seems to do nothing reads as a window that hangs.
      pEvent->ignore();
      if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
        pPrompts->ShowMessageBox({&m_window, kHeldFlaggingText, m_window.windowTitle().toStdString(),
                                  platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Information});
      }
      return true;
    }
    if (pEvent->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Cancel)) {
      return false;
    }
    if (QApplication::focusWidget() == m_pCancel || !m_holdsApplied()) {
      return false;
    }
    pEvent->accept();
    return true;
  }

 private:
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
