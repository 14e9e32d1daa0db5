#pragma once
// A file written so that its target is only ever replaced by a complete
// copy: the bytes go to a new file beside the target (same folder, so the
// final rename never crosses file systems), every write is checked, the file
// is flushed and synced, and only then renamed over the target, whose folder
// is synced too. A full disk, a failed write or a crash leaves the previous
// target as it was. A target that is a symbolic link stays one: the file it
// leads to is replaced.

#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace platform {

class CReplacingFile {
 public:
  // Creates the working file: the target's folder, the target's title, a
  // dot, six random characters and the extension (".~aeolyx" gives
  // "site.k3J9aQ.~aeolyx"). It takes the target's permissions when the
  // target exists. IsOpen() tells whether that worked.
  CReplacingFile(const std::string& targetPath, const std::string& extension);
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;
  // Removes the working file unless it was committed or kept.
  ~CReplacingFile();

  bool IsOpen() const;
  const std::string& GetWorkingPath() const { return m_sWorkingPath; }
  // A binary stream over the working file. A failed write makes the stream
  // bad and is remembered; writes after it do nothing.
  std::ostream& GetStream() { return m_stream; }
  // Writes at an absolute position of the working file (a length field
  // filled in once known); false on failure, which is remembered.
  bool WriteAt(std::uint64_t position, const void* bytes, std::size_t count);

  // Flushes, syncs and closes the working file; false when any write so far
  // failed. Then renames it over the target; false when that failed, and
  // the working file, complete, is kept (KeepsWorkingFile()).
  bool Commit();
  bool WriteFailed() const;
  bool KeepsWorkingFile() const { return m_bKeep; }
  // The system's text for the first failure; empty when none.
  const std::string& GetErrorText() const;

 private:
  class CFileStreambuf;

  std::string m_sTargetPath;
  std::string m_sWorkingPath;
  std::string m_sOpenError;
  std::unique_ptr<CFileStreambuf> m_pBuffer;
  std::ostream m_stream;
  bool m_bCommitted = false;
  bool m_bKeep = false;
};

}  // namespace platform
