#include "app/document_paths.h"

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"

namespace {

constexpr const char* kDocTemplateString =
    "Aeolyte\n\nAeolyte\nAeolyte Files (*.aeolyx)\n.aeolyx\nAeolyte.Document\nAeolyte.Document";

bool HasWorkbookExtension(const std::string& path) {
  return utilities::AreEqualIgnoringCase(file_functions::GetFileExtension(path), GetWorkbookExtension());
}

}  // namespace

std::string GetDocString(EDocString index) {
  const std::string_view all = kDocTemplateString;
  std::size_t begin = 0;
  for (int n = 0; n < static_cast<int>(index); ++n) {
    begin = all.find('\n', begin) + 1;
  }
  return std::string(all.substr(begin, all.find('\n', begin) - begin));
}

std::string GetWorkbookExtension() {
  std::string extension = GetDocString(EDocString::FilterExt);
  std::erase(extension, '.');
  return extension;
}

std::string GetSaveFileFilter() {
  return GetDocString(EDocString::FilterName) + "|*" + GetDocString(EDocString::FilterExt) + "|All Files (*.*)|*.*||";
}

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
