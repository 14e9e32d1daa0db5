#include "widgets/controls/web_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace ui {
namespace {

std::string& ModuleFolder() {
  static std::string folder;
  return folder;
}

// The module stays loaded for the rest of the run: Qt WebEngine cannot be
// unloaded once it started. A failed load is tried again on the next page.
FMakeWebBrowser LoadModule(std::string& reason) {
  static FMakeWebBrowser make = nullptr;
  if (make != nullptr) {
    return make;
  }
  const QString folder = ModuleFolder().empty() ? QCoreApplication::applicationDirPath()
                                                : QString::fromStdString(ModuleFolder());
  // An absolute path: the module is never searched for elsewhere. The
  // object's end leaves the module loaded.
  static QLibrary library;
  library.setFileName(QDir(folder).absoluteFilePath(QString::fromLatin1(kWebBrowserModuleName)));
  if (!library.load()) {
    reason = library.errorString().toStdString();
    return nullptr;
  }
  make = reinterpret_cast<FMakeWebBrowser>(library.resolve(kMakeWebBrowserSymbol));
  if (make == nullptr) {
    reason = library.errorString().toStdString();
  }
  return make;
}

}  // namespace

CWeb_browser* MakeWebBrowser(QWidget* pParent, std::string& reason) {
  const FMakeWebBrowser make = LoadModule(reason);
  if (make == nullptr) {
    return nullptr;
  }
  CWeb_browser* pBrowser = make(pParent);
  if (pBrowser == nullptr) {
    reason = "the web browser did not start";
  }
  return pBrowser;
}

void SetWebBrowserModuleFolder(std::string folder) { ModuleFolder() = std::move(folder); }

}  // namespace ui
