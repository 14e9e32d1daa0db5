#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

// A wait cursor over the wait cursor changes nothing the user sees, and
// each change of the cursor visits every window.
bool IsWaitCursorShown() {
  const QCursor* pCursor = QGuiApplication::overrideCursor();
  return pCursor != nullptr && pCursor->shape() == Qt::WaitCursor;
}

}  // namespace

CWaitCursor::CWaitCursor()
    : m_bShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr && !IsWaitCursorShown()) {
  if (m_bShown) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

CWaitCursor::~CWaitCursor() {
  if (m_bShown) {
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace platform
