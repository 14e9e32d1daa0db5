#include "engine/foundation/files/file_functions.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <sstream>
#include <system_error>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/files.h"

namespace file_functions {
namespace {

constexpr char kSeparator = '\\';
constexpr std::string_view kSeparators = "\\/";
constexpr std::size_t kMaximumPartLength = 255;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A path split as the platform's path splitter does it.
struct SSplitPath {
  std::string root;
  std::string directory;
  std::string name;
  std::string extension;  // with its dot
};

// False, with every part empty, when a part is too long.
bool SplitPath(std::string_view path, SSplitPath& parts) {
  parts = {};
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    parts.root = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  const std::size_t separator = rest.find_last_of(kSeparators);
  const std::string_view directory = separator == std::string_view::npos ? std::string_view() : rest.substr(0, separator + 1);
  rest.remove_prefix(directory.size());
  const std::size_t dot = rest.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
  const std::string_view name = rest.substr(0, rest.size() - extension.size());
  if (directory.size() > kMaximumPartLength || name.size() > kMaximumPartLength ||
      extension.size() > kMaximumPartLength) {
    parts.root.clear();
    return false;
  }
  parts.directory = directory;
  parts.name = name;
  parts.extension = extension;
  return true;
}

// The leading folder names that two lists share, letter case ignored.
std::size_t CountSharedDirectories(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && utilities::AreEqualIgnoringCase(a[k], b[k])) {
    ++k;
  }
  return k;
}

void AppendDirectories(std::string& path, const std::vector<std::string>& names, std::size_t first,
                       std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    path += names[i];
    path += kSeparator;
  }
}

bool ExtensionFileContainsAll(bool hasExtension, const std::string& path, const std::vector<std::string>& patterns) {
  if (patterns.empty() || !hasExtension) {
    return false;
  }
  std::ostringstream content;
  if (!ReadTextFile(path, content)) {
    return false;
  }
  const std::string text = content.str();
  return std::all_of(patterns.begin(), patterns.end(),
                     [&text](const std::string& pattern) { return utilities::RegexSearch(text, pattern, false); });
}

}  // namespace

// ---- CFilePathParser ----------------------------------------------------------

CFilePathParser::CFilePathParser(std::string_view path) { Parse(path); }

bool CFilePathParser::Parse(std::string_view path) {
  m_bRelative = false;
  m_sRoot.clear();
  m_asDirectories.clear();
  m_sFileName.clear();
  m_bLeadingSeparator = false;
  SSplitPath parts;
  if (!SplitPath(path, parts)) {
    return false;
  }
  m_sRoot = parts.root;
  m_sFileName = parts.name + parts.extension;
  m_bLeadingSeparator = !parts.directory.empty() && IsSeparator(parts.directory.front());
  utilities::StringList pieces;
  utilities::SplitString(parts.directory, pieces, kSeparators, false);
  for (std::string& piece : pieces) {
    if (piece.empty()) {
      continue;
    }
    if (piece == "." || piece == "..") {
      m_bRelative = m_bRelative || m_asDirectories.empty();
      if (piece == ".") {
        continue;
      }
    }
    m_asDirectories.push_back(std::move(piece));
  }
  return true;
}

std::string CFilePathParser::GetDirectory(std::size_t index) const {
  return index < m_asDirectories.size() ? m_asDirectories[index] : std::string();
}

std::string CFilePathParser::GetFullPath() const {
  std::string path = m_sRoot;
  path += kSeparator;
  AppendDirectories(path, m_asDirectories, 0, m_asDirectories.size());
  return path + m_sFileName;
}

std::string CFilePathParser::GetRootText() const {
  if (!m_sRoot.empty()) {
    return m_sRoot + kSeparator;
  }
  return m_bLeadingSeparator ? std::string(1, kSeparator) : std::string();
}

std::string CFilePathParser::GetRelativePathTo(const CFilePathParser& target) const {
  if (!utilities::AreEqualIgnoringCase(m_sRoot, target.m_sRoot)) {
    return target.GetFullPath();
  }
  const std::size_t k = CountSharedDirectories(m_asDirectories, target.m_asDirectories);
  std::string path;
  if (m_asDirectories.size() == k) {
    path = ".\\";
  }
  for (std::size_t i = k; i < m_asDirectories.size(); ++i) {
    path += "..\\";
  }
  AppendDirectories(path, target.m_asDirectories, k, target.m_asDirectories.size());
  return path + target.m_sFileName;
}

std::string CFilePathParser::ResolveAgainst(const CFilePathParser& base) const {
  if (!m_bRelative) {
    return GetFullPath();
  }
  std::size_t up = 0;
  while (up < m_asDirectories.size() && m_asDirectories[up] == "..") {
    ++up;
  }
  std::string path = base.GetRootText();
  const std::size_t kept = up < base.m_asDirectories.size() ? base.m_asDirectories.size() - up : 0;
  AppendDirectories(path, base.m_asDirectories, 0, kept);
  AppendDirectories(path, m_asDirectories, up, m_asDirectories.size());
  return path + m_sFileName;
}

// ---- Paths --------------------------------------------------------------------

std::string GetRelativePath(const std::string& targetPath, const std::string& basePath) {
  return CFilePathParser(basePath).GetRelativePathTo(CFilePathParser(targetPath));
}

std::string GetAbsolutePath(const std::string& relativePath, const std::string& basePath) {
  return CFilePathParser(relativePath).ResolveAgainst(CFilePathParser(basePath));
}

std::string GetCommonDirectory(const std::vector<std::string>& paths) {
  if (paths.empty()) {
    return {};
  }
  const CFilePathParser first(paths.front());
  const std::string root = first.GetRoot();
  const std::string rootText = first.GetRootText();
  std::size_t shared = first.GetDirectories().size();
  for (std::size_t i = 1; i < paths.size(); ++i) {
    const CFilePathParser other(paths[i]);
    // A path rooted at a separator and one that is not have no folder in common.
    if (!utilities::AreEqualIgnoringCase(other.GetRoot(), root) ||
        (root.empty() && other.GetRootText() != rootText)) {
      return {};
    }
    shared = std::min(shared, CountSharedDirectories(first.GetDirectories(), other.GetDirectories()));
  }
  std::string path = rootText;
  AppendDirectories(path, first.GetDirectories(), 0, shared);
  return path;
}

bool CreateDirectoryPath(const std::string& path) {
  if (FileExists(path)) {
    return false;
  }
  if (DirectoryExists(path)) {
    return true;
  }
  const std::size_t lastSeparator = path.find_last_of(kSeparators);
  const std::size_t lastDot = path.rfind('.');
  if (lastSeparator != std::string::npos && lastDot != std::string::npos && lastDot > lastSeparator) {
    return false;
  }
  const std::string folder = EnsureTrailingSeparator(path);
  for (std::size_t at = folder.find_first_of(kSeparators); at != std::string::npos;
       at = folder.find_first_of(kSeparators, at + 1)) {
    if (at > 0 && !platform::CreateFolder(folder.substr(0, at))) {
      return false;
    }
  }
  return true;
}

std::string EnsureTrailingSeparator(const std::string& path) {
  if (path.empty() || IsSeparator(path.back())) {
    return path;
  }
  return path + kSeparator;
}

std::string GetFileNameWithExtension(const std::string& path) {
  SSplitPath parts;
  SplitPath(path, parts);
  return parts.name + parts.extension;
}

std::string GetDriveAndDirectory(const std::string& path) {
  SSplitPath parts;
  SplitPath(path, parts);
  return parts.root + parts.directory;
}

std::string GetExtensionWithoutDot(const std::string& path) {
  SSplitPath parts;
  SplitPath(path, parts);
  return parts.extension.empty() ? std::string() : parts.extension.substr(1);
}

std::string AddSuffixToFileName(const std::string& path, const std::string& suffix) {
  if (suffix.empty()) {
    return path;
  }
  SSplitPath parts;
  SplitPath(path, parts);
  return parts.root + parts.directory + parts.name + "_" + MakeValidFileName(suffix) + parts.extension;
}

// ---- File names ---------------------------------------------------------------

std::string MakeValidFileName(const std::string& text) {
  std::string name = utilities::ReplaceAll(text, "m/s", "mps");
  utilities::ReplaceAllInPlace(name, "km/hr", "kph");
  std::string valid;
  valid.reserve(name.size());
  for (const char c : name) {
    switch (c) {
      case '/':
      case '\\':
      case '*':
      case '?':
      case ':':
        valid += '-';
        break;
      case '<':
        valid += '(';
        break;
      case '>':
        valid += ')';
        break;
      case '.':
        // ".." would name the parent folder.
        if (valid.empty() || valid.back() != '.') {
          valid += c;
        }
        break;
      default:
        valid += c;
        break;
    }
  }
  if (valid == ".") {
    valid = "-";  // the folder itself
  }
  return valid;
}

std::string MakeValidFileNameWithExtension(const std::string& name, const std::string& extension) {
  std::string trimmed = extension;
  utilities::TrimLeft(trimmed, '.');
  utilities::TrimRight(trimmed, '.');
  std::string withExtension = name;
  if (!utilities::AreEqualIgnoringCase(trimmed, GetExtensionWithoutDot(name))) {
    withExtension += '.';
    withExtension += trimmed;
  }
  return MakeValidFileName(withExtension);
}

std::string GetUniqueFilePath(const std::string& folder, const std::string& fileName) {
  std::string title = GetFileTitleFromPath(fileName);
  const std::string extension = GetFileExtension(fileName);
  std::string candidate = CombinePath(folder, fileName);
  while (FileExists(candidate)) {
    title = utilities::IncrementCopyCounter(title);
    candidate = CombinePath(folder, title + "." + extension);
  }
  return candidate;
}

// ---- Files and folders --------------------------------------------------------

std::vector<std::string> FindFiles(const std::string& directory, const std::string& pattern) {
  std::string folder = directory;
  if (folder.empty() || !IsSeparator(folder.back())) {
    folder += '/';
  }
  std::vector<std::string> paths;
  for (const std::string& name : platform::ListMatchingFiles(folder, pattern)) {
    if (!name.empty() && name.front() != '.') {
      paths.push_back(folder + name);
    }
  }
  return paths;
}

bool FileExists(const std::string& path) { return platform::IsFile(path); }

bool DirectoryExists(const std::string& path) { return platform::IsDirectory(path); }

bool RemoveFile(const std::string& path) { return platform::DeleteFile(path); }

std::string GetTempFolder() { return platform::TempFolder(); }

std::string CreateTemporaryFile(const std::string& prefix, const std::string& extension) {
  std::string suffix = extension;
  utilities::TrimLeft(suffix, '.');
  return platform::CreateUniqueTempFile(prefix, suffix.empty() ? suffix : "." + suffix);
}

std::string CreateTemporaryFolder(const std::string& prefix) { return platform::CreateUniqueTempFolder(prefix); }

CTemporaryFolder::CTemporaryFolder(const std::string& prefix) : m_sPath(CreateTemporaryFolder(prefix)) {}

CTemporaryFolder::~CTemporaryFolder() {
  if (!m_sPath.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(platform::NativePath(m_sPath), ignored);
  }
}

// ---- Reading ------------------------------------------------------------------

bool IsFileNotEmpty(const std::string& path) {
  if (!FileExists(path)) {
    return false;
  }
  std::ifstream file(platform::NativePath(path), std::ios::binary | std::ios::ate);
  return file.is_open() && file.tellg() > 0;
}

bool ReadTextFile(const std::string& path, std::ostream& output) {
  if (!FileExists(path)) {
    return false;  // folders open on some systems but do not read
  }
  std::ifstream file(platform::NativePath(path));
  if (!file.is_open()) {
    return false;
  }
  if (file.peek() != std::ifstream::traits_type::eof()) {
    output << file.rdbuf();
  }
  return true;
}

bool JsonFileContainsAll(const std::string& path, const std::vector<std::string>& patterns) {
  return ExtensionFileContainsAll(IsJsonExtension(path), path, patterns);
}

bool XmlFileContainsAll(const std::string& path, const std::vector<std::string>& patterns) {
  return ExtensionFileContainsAll(IsXmlExtension(path), path, patterns);
}

bool FindTextInFirstLines(std::istream& input, const std::string& text) {
  const std::istream::pos_type start = input.tellg();
  bool found = false;
  try {
    std::string line;
    for (int i = 0; i < 10 && !found && std::getline(input, line); ++i) {
      found = line.find(text) != std::string::npos;
    }
  } catch (const std::exception&) {
    found = false;
  }
  input.clear();
  input.seekg(start);
  return found;
}

}  // namespace file_functions
