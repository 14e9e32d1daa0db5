#pragma once
// Writing a file under a temporary name beside its target and putting it in
// place only when it is complete, so that a failed write never leaves a
// half-written file under the target's name nor destroys the old one. The
// bytes go either through the stream here, whose every write is checked, or
// to the temporary path by a library of their own. The commit syncs the
// file before it renames it over the target (and the folder after), so a
// crash leaves the old file or the new one, whole. A target that is a
// symbolic link stays one: the file it leads to is replaced. A target that
// is a folder, or a file that is write-protected, is refused before
// anything is written, as desktop programs do. The temporary file has the
// mode the finished file will have, and it never outlives a failure.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace platform {

class CFileReplacement {
 public:
  // Why no temporary file was made.
  enum class ERefusal { NONE, CANNOT_CREATE, TARGET_IS_FOLDER, TARGET_WRITE_PROTECTED };

  // Makes a new, unpredictably named, empty file in the target's folder
  // ("<target>.part-XXXXXX"), with the target's permissions (those of a
  // new file under the process's file-creation mask when there is no
  // target yet).
  explicit CFileReplacement(std::string targetPath);
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;
  // Deletes the temporary file unless it was committed or is to be kept.
  ~CFileReplacement();

  // Empty when no temporary file could be made; GetRefusal tells why.
  const std::string& GetTemporaryPath() const { return m_sTemporaryPath; }
  ERefusal GetRefusal() const { return m_eRefusal; }
  // A binary stream over the temporary file. A failed write makes the
  // stream bad and is remembered; writes after it do nothing.
  std::ostream& GetStream() { return m_stream; }
  // Writes at an absolute position of the temporary file (a length filled
  // in once known); false on failure, which is remembered.
  bool WriteAt(std::uint64_t position, const void* bytes, std::size_t count);

  // Writes what the stream holds, syncs and closes the temporary file, and
  // renames it over the target. False when a write so far failed or the
  // rename failed; the temporary file is then deleted by the destructor.
  bool Commit();
  // Whether a write through the stream, the sync or the close failed.
  bool WriteFailed() const;
  // The system's text for the first failure; empty when none.
  const std::string& GetErrorText() const { return m_sError; }

 private:
  class CFileStreambuf;

  std::string m_sTargetPath;
  std::string m_sTemporaryPath;
  std::unique_ptr<CFileStreambuf> m_pBuffer;
  std::ostream m_stream;
  std::string m_sError;
  ERefusal m_eRefusal = ERefusal::NONE;
  bool m_bCommitted = false;
};

}  // namespace platform
