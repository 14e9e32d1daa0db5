#pragma once
// Writing a file beside its target and putting it in place only when it is
// complete, so that a failed write never leaves a half-written file under
// the target's name nor destroys the old one. The bytes go through the
// stream here, whose every write is checked. The working file has no name
// until the commit (where the file system offers unnamed files; elsewhere
// it is "<target>.part-XXXXXX" from the start), so a process killed while
// writing leaves nothing behind. The commit syncs the file, names it and
// renames it over the target in one step (and syncs the folder after), so a
// crash leaves the old file or the new one, whole; the old file's space is
// given back on a thread of its own, so that the commit does not wait for
// it. A target that is a symbolic link stays one: the file it leads to is
// replaced. A target that is a folder, a file that is write-protected or
// one in a folder that takes no new file is refused before anything is
// written, as desktop programs do; so is one that is no regular file (a
// device or a pipe), which a rename would replace by a plain file. The
// working file has the mode the finished file will have, and it never
// outlives a failure.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace platform {

class CFileReplacement {
 public:
  // Why no working file was made.
  enum class ERefusal {
    NONE,
    CANNOT_CREATE,
    TARGET_IS_FOLDER,
    TARGET_WRITE_PROTECTED,
    TARGET_NOT_A_FILE,
    // The folder takes no new file (no permission, a read-only disk).
    FOLDER_WRITE_PROTECTED,
    FOLDER_MISSING
  };

  // Makes a new, empty working file in the target's folder, with the
  // target's permissions (those of a new file under the process's
  // file-creation mask when there is no target yet).
  explicit CFileReplacement(std::string targetPath);
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;
  // Deletes the working file unless it was committed.
  ~CFileReplacement();

  // False when no working file could be made; GetRefusal tells why.
  bool IsOpen() const { return m_pBuffer != nullptr; }
  ERefusal GetRefusal() const { return m_eRefusal; }
  // A binary stream over the temporary file. A failed write makes the
  // stream bad and is remembered; writes after it do nothing.
  std::ostream& GetStream() { return m_stream; }
  // The finished file readable and writable by its owner alone, whatever
  // the target's mode was (for files that hold secrets); made before the
  // first write. A failure counts as a failed write.
  void RestrictToOwner();
  // Writes at an absolute position of the temporary file (a length filled
  // in once known); false on failure, which is remembered.
  bool WriteAt(std::uint64_t position, const void* bytes, std::size_t count);
  // Reads `count` bytes written so far back from an absolute position of
  // the working file (through the stream or WriteAt), so that a writer can
  // give out again what it wrote instead of holding it. False when they
  // are not all there or cannot be read; a read that fails leaves the
  // file as it was.
  bool ReadAt(std::uint64_t position, void* bytes, std::size_t count);

  // Writes what the stream holds, syncs and closes the working file, and
  // renames it over the target. False when a write so far failed or the
  // rename failed; the working file is then deleted by the destructor.
  bool Commit();
  // Whether a write through the stream, the sync or the close failed.
  bool WriteFailed() const;
  // Why the first failure happened, in the program's words
  // (DescribeWriteError: "the disk is full", "the folder /data does not
  // exist"), a write's as soon as it failed; empty when none.
  std::string GetErrorText() const;

 private:
  class CFileStreambuf;

  std::string m_sTargetPath;
  // Empty while the working file has no name.
  std::string m_sTemporaryPath;
  std::unique_ptr<CFileStreambuf> m_pBuffer;
  std::ostream m_stream;
  // The system's error number of the first failure; 0 when none.
  int m_iError = 0;
  ERefusal m_eRefusal = ERefusal::NONE;
  bool m_bCommitted = false;
};

}  // namespace platform
