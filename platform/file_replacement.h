#pragma once
// Writing a file under a temporary name beside its target and putting it in
// place only when it is complete, so that a failed write never leaves a
// half-written file under the target's name nor destroys the old one.

#include <string>

namespace platform {

class CFileReplacement {
 public:
  // Makes a new, unpredictably named, empty file in the target's folder.
  explicit CFileReplacement(std::string targetPath);
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;
  // Deletes the temporary file unless it was committed.
  ~CFileReplacement();

  // Empty when no temporary file could be made.
  const std::string& GetTemporaryPath() const { return m_sTemporaryPath; }
  // Renames the temporary file over the target, with the target's former
  // permissions (read and write for the user, read for others, when there
  // was none); false when that fails (the temporary file is then deleted by
  // the destructor).
  bool Commit();

 private:
  std::string m_sTargetPath;
  std::string m_sTemporaryPath;
  bool m_bCommitted = false;
};

}  // namespace platform
