#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

CWaitCursor::CWaitCursor() : m_bShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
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
