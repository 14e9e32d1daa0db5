#include "app/document_paths.h"

#include "app/app_identity.h"
#include "engine/foundation/path_texts.h"
#include "engine/foundation/string_utilities.h"

namespace {

bool HasWorkbookExtension(const std::string& path) {
  return utilities::AreEqualIgnoringCase(file_functions::GetFileExtension(path), GetWorkbookExtension());
}

}  // namespace

std::string GetWorkbookExtension() { return g_strProductShortName; }

std::string GetConvertedWorkbookPath(const std::string& path) {
  if (file_functions::GetFileExtension(path) != GetWorkbookExtension()) {
    return {};
  }
  return file_functions::GetDirectoryFromPath(path) + file_functions::GetFileTitleFromPath(path) + "_v5." +
         GetWorkbookExtension();
}

SSavePathChoice ChooseSavePath(const std::string& newPath, const std::string& currentPath, const std::string& title,
                               bool replace) {
  if (newPath.empty() && currentPath.empty()) {
    const std::string name = title.substr(0, title.find_first_of(":/\\"));
    return {true, name + "." + GetWorkbookExtension()};
  }
  if (HasWorkbookExtension(newPath)) {
    return {false, newPath};
  }
  const std::string& candidate = currentPath;
  if (replace && !candidate.empty() && HasWorkbookExtension(candidate)) {
    return {true, candidate};
  }
  return {true, file_functions::GetDirectoryFromPath(candidate) + file_functions::GetFileTitleFromPath(candidate) +
                    "." + GetWorkbookExtension()};
}
