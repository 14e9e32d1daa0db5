#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/debug_output.h"

namespace platform {

void ShowMessageBoxOK(const std::string& utf8Text) {
  // Widgets exist only under a QApplication; a core or GUI application is a
  // run without windows.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    WriteDebugOutput(utf8Text);
    return;
  }
  QMessageBox::information(nullptr, QApplication::applicationName(), QString::fromStdString(utf8Text),
                           QMessageBox::Ok);
}

}  // namespace platform
