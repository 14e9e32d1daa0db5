#pragma once
// Paths and small files: a path parser that turns absolute paths into
// relative ones and back (workbooks store their data files' paths relative
// to themselves), common folders, folder creation, valid and unique file
// names, temporary files, and readers that copy or peek at text files.
// Paths are UTF-8 Windows-style paths: a drive root, '\' written as the
// separator and '/' accepted. Failures show only in the results: nothing
// here throws for a missing or unreadable file.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace file_functions {

// A path split into its drive root, its folder names and its file name.
class CFilePathParser {
 public:
  explicit CFilePathParser(std::string_view path);
  virtual ~CFilePathParser() = default;

  // False when a part of the path is too long to split; the parser is then
  // empty. "." pieces are left out, ".." pieces are kept; a path whose
  // folders begin with "." or ".." is relative.
  bool Parse(std::string_view path);

  bool IsRelative() const { return m_bRelative; }
  const std::string& GetRoot() const { return m_sRoot; }
  const std::vector<std::string>& GetDirectories() const { return m_asDirectories; }
  // Empty when the index is out of range.
  std::string GetDirectory(std::size_t index) const;
  const std::string& GetFileName() const { return m_sFileName; }

  // The path of `target` relative to this path's folder (".\a.txt",
  // "..\met\mast.txt"); the target's full path on another drive.
  std::string GetRelativePathTo(const CFilePathParser& target) const;
  // This relative path made absolute against the folder of `base`; a path
  // that is not relative is only rebuilt.
  std::string ResolveAgainst(const CFilePathParser& base) const;
  // The root written in front of a path built on this one's folders: the
  // drive and '\', or '\' alone for a path that begins with a separator.
  std::string GetRootText() const;

 private:
  // Root, '\', each folder and '\', file name.
  std::string GetFullPath() const;

  bool m_bRelative = false;
  std::string m_sRoot;
  std::vector<std::string> m_asDirectories;
  std::string m_sFileName;
  // "\data\x.txt" or "/home/x.txt": rooted, though without a drive.
  bool m_bLeadingSeparator = false;
};

// The target's path relative to the base, which counts as a file path
// unless it ends in a separator.
std::string GetRelativePath(const std::string& targetPath, const std::string& basePath);
std::string GetAbsolutePath(const std::string& relativePath, const std::string& basePath);
// The root and the leading folders that all paths share (letter case
// ignored), ending in '\'; empty for an empty list or different roots.
std::string GetCommonDirectory(const std::vector<std::string>& paths);
// Creates a folder and all its parents. False when a file is in the way or
// the path looks like a file name (its last '.' after the last separator);
// folders made before a failure stay.
bool CreateDirectoryPath(const std::string& path);
// Appends '\' unless the path ends in a separator; an empty path stays empty.
std::string EnsureTrailingSeparator(const std::string& path);

// By the path splitter: name and extension; root and folders (ending in
// the separator); the extension without its dot. Empty when a part is
// longer than 255 bytes.
std::string GetFileNameWithExtension(const std::string& path);
std::string GetDriveAndDirectory(const std::string& path);
std::string GetExtensionWithoutDot(const std::string& path);
// "C:\out\r.txt" and "x" give "C:\out\r_x.txt"; the suffix is made a valid
// file name first.
std::string AddSuffixToFileName(const std::string& path, const std::string& suffix);

// A file name from any text (dataset and column names, labels): "m/s"
// becomes "mps", "km/hr" "kph", '/', '*', '?' and ':' become '-', '<' and
// '>' become '(' and ')'. '\' becomes '-', a run of dots one dot and a lone
// "." '-', so the name never leads out of the folder it is put in.
std::string MakeValidFileName(const std::string& text);
// The name with the extension appended unless it has it already (letter
// case ignored), made valid.
std::string MakeValidFileNameWithExtension(const std::string& name, const std::string& extension);
// The folder joined with the name, or with the name's title raised by a
// copy counter ("r (1).txt", "r (2).txt") until no file of that name exists.
std::string GetUniqueFilePath(const std::string& folder, const std::string& fileName);

// Full paths of the files in a folder whose names match a wildcard pattern;
// folders and names beginning with "." are left out.
std::vector<std::string> FindFiles(const std::string& directory, const std::string& pattern);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool RemoveFile(const std::string& path);
// The temporary folder, with its trailing separator.
std::string GetTempFolder();
// A new empty file (or folder) in the temporary folder with a unique,
// unpredictable name made of the prefix and random characters, for this
// user only. Empty on failure.
std::string CreateTemporaryFile(const std::string& prefix, const std::string& extension);
std::string CreateTemporaryFolder(const std::string& prefix);

// A temporary folder that is removed with everything in it when the owner
// goes away.
class CTemporaryFolder {
 public:
  explicit CTemporaryFolder(const std::string& prefix);
  CTemporaryFolder(const CTemporaryFolder&) = delete;
  CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;
  ~CTemporaryFolder();

  // Ends in a separator; empty when the folder could not be made.
  const std::string& GetPath() const { return m_sPath; }

 private:
  std::string m_sPath;
};

// True when the file opens for reading and is not empty.
bool IsFileNotEmpty(const std::string& path);
// Copies the whole file into the stream; false when it does not open.
bool ReadTextFile(const std::string& path, std::ostream& output);
// True when the path has the extension, the file reads, and every pattern
// (a regular expression, letter case ignored) is found in it; false for no
// patterns.
bool JsonFileContainsAll(const std::string& path, const std::vector<std::string>& patterns);
bool XmlFileContainsAll(const std::string& path, const std::vector<std::string>& patterns);
// Whether one of the first 10 lines holds the text; the stream is left
// where it was.
bool FindTextInFirstLines(std::istream& input, const std::string& text);

}  // namespace file_functions
