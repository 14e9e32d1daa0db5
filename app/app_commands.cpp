// The application's routines on files that do not depend on a window.

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"

bool CAeolyteApp::OpenWorkbookFile(CAeolyteDoc& document, const std::string& path) {
  return document.OpenDocumentFile(path, false);
}

void CAeolyteApp::AddToRecentFileList(const std::string& path) {
  if (GetRecentFileList() == nullptr || IsCommandLineMode()) {
    return;
  }
  GetRecentFileList()->Add(path);
  // Every change reaches the profile at once, as every other setting does.
  SaveStdProfileSettings();
}
