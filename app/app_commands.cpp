// The application's routines on files that do not depend on a window.

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"

bool CAeolyteApp::OpenWorkbookFile(CAeolyteDoc& document, const std::string& path) {
  return document.OpenDocumentFile(path, false);
}

namespace {

// After files brought data into an empty workbook: the first file names
// the document.
void NameDocumentAfterFirstFile(CAeolyteDoc& document, const std::vector<std::string>& paths) {
  document.SetPathName(paths.front(), true);
  document.UpdatePathForConvertedFile(paths.front());
}

}  // namespace

bool CAeolyteApp::OpenChosenFiles(CAeolyteDoc& document, const std::vector<std::string>& paths) {
  if (paths.empty()) {
    return false;
  }
  const bool opened = document.AddFiles(EAddFilesRequest::Open, paths, {});
  if (!document.GetWorkbook().GetDatasetIDs(false).empty()) {
    NameDocumentAfterFirstFile(document, paths);
  }
  return opened;
}

bool CAeolyteApp::AddChosenDatasets(CAeolyteDoc& document, const std::vector<std::string>& paths) {
  if (paths.empty()) {
    return false;
  }
  const bool wasEmpty = document.GetWorkbook().GetDatasetIDs(false).empty();
  const bool added = document.AddFiles(EAddFilesRequest::Add, paths, {});
  if (wasEmpty && !document.GetWorkbook().GetDatasetIDs(false).empty()) {
    NameDocumentAfterFirstFile(document, paths);
  }
  return added;
}

void CAeolyteApp::AddToRecentFileList(const std::string& path) {
  if (GetRecentFileList() == nullptr || IsCommandLineMode()) {
    return;
  }
  GetRecentFileList()->Add(path);
  // Every change reaches the profile at once, as every other setting does.
  SaveStdProfileSettings();
}
