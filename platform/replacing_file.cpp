/*
 * Writes new content to a temporary file beside the target and renames it into place on commit.
 * The constructor picks the working name and hands the descriptor to a stream buffer, through
 * which both GetStream's output and WriteAt pass. That buffer keeps the first error, and later
 * writes then do nothing. Commit drains, syncs and closes, in that order, before the rename; the
 * destructor unlinks a working file that was neither committed nor kept.
 */
#include "platform/replacing_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

std::string NativeText(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string ErrorText(int error) { return std::string(::strerror(error)); }

// The mode a new file gets from the process's file-creation mask (read
// without changing it, which would race with other threads).
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      // strtoul skips the blank after the six characters of "Umask:" and reads octal: a mask of
      // 0022 gives 0666 & ~022 = 0644.
      return static_cast<mode_t>(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
    }
  }
  return 0644;
}

// Syncs the folder that holds the path, so that a rename in it survives a
// crash. A folder that cannot be opened or synced is not an error: not every
// file system supports it, and the rename itself has succeeded.
void SyncFolderOf(const std::string& nativePath) {
  const std::size_t separator = nativePath.find_last_of('/');
  // The slash stays in the folder's name, so "/site" gives "/" and not an empty path; a bare name
  // means the current folder.
  const std::string folder = separator == std::string::npos ? "." : nativePath.substr(0, separator + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

// Output through a buffer of its own; every write(2) is checked and retried
// until all bytes are out. The first failure is kept and ends the output.
class CReplacingFile::CFileStreambuf final : public std::streambuf {
 public:
  explicit CFileStreambuf(int fd) : m_iFd(fd), m_abBuffer(kBufferBytes) {
    setp(m_abBuffer.data(), m_abBuffer.data() + m_abBuffer.size());
  }
  CFileStreambuf(const CFileStreambuf&) = delete;
  CFileStreambuf& operator=(const CFileStreambuf&) = delete;
  // Closes without draining, so bytes still buffered are dropped. Finish must run first for output
  // that is to be kept.
  ~CFileStreambuf() override { Close(); }

  bool Failed() const { return m_iError != 0; }
  const std::string& GetErrorText() const { return m_sError; }

  void Fail(int error) {
    if (m_iError == 0) {
      m_iError = error;
      m_sError = ErrorText(error);
    }
  }

  bool WriteAt(std::uint64_t position, const void* bytes, std::size_t count) {
    // Buffered bytes go out first, or a later drain could overwrite what is placed here. pwrite
    // leaves the descriptor's own offset alone, so sequential output afterwards continues where it
    // was.
    if (!Drain()) {
      return false;
    }
    const char* next = static_cast<const char*>(bytes);
    while (count > 0 && !Failed()) {
      const ssize_t written = ::pwrite(m_iFd, next, count, static_cast<off_t>(position));
      if (written < 0 && errno == EINTR) {
        continue;
      }
      // A return of zero sets no errno and would repeat endlessly if taken as progress, so it is
      // recorded as a full disk.
      if (written <= 0) {
        Fail(written < 0 ? errno : ENOSPC);
        break;
      }
      next += written;
      position += static_cast<std::uint64_t>(written);
      count -= static_cast<std::size_t>(written);
    }
    return !Failed();
  }

  // Writes what is buffered, syncs and closes; false when anything failed.
  bool Finish() {
    if (m_iFd < 0) {
      return !Failed();
    }
    Drain();
    // The content must be on disk before the rename makes it visible under the target's name;
    // otherwise a crash could leave the new name with incomplete data.
    if (!Failed() && ::fsync(m_iFd) != 0) {
      Fail(errno);
    }
    Close();
    return !Failed();
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!Drain()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }

  // Large blocks (column values) go straight to the file.
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    // With 100 bytes of room, a block of 99 is copied, while one of 100 drains the buffer and is
    // then written directly, which keeps the bytes in order. Copied counts stay below 1 MiB, so
    // the cast for pbump cannot overflow.
    if (count < static_cast<std::streamsize>(epptr() - pptr())) {
      std::copy(bytes, bytes + count, pptr());
      pbump(static_cast<int>(count));
      return count;
    }
    if (!Drain() || !WriteAll(bytes, static_cast<std::size_t>(count))) {
      return 0;
    }
    return count;
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

  bool WriteAll(const char* bytes, std::size_t count) {
    while (count > 0 && !Failed()) {
      const ssize_t written = ::write(m_iFd, bytes, count);
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        Fail(written < 0 ? errno : ENOSPC);
        break;
      }
      bytes += written;
      count -= static_cast<std::size_t>(written);
    }
    return !Failed();
  }

  bool Drain() {
    if (m_iFd < 0) {
      return false;
    }
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    // Resets pptr, so the pending count has to be taken before. The buffer counts as empty even if
    // the write then fails: nothing is sent twice.
    setp(m_abBuffer.data(), m_abBuffer.data() + m_abBuffer.size());
    return WriteAll(m_abBuffer.data(), pending) && !Failed();
  }

  void Close() {
    if (m_iFd >= 0) {
      if (::close(m_iFd) != 0) {
        Fail(errno);
      }
      // Cleared even when close reports an error: Linux has released the descriptor by then, and
      // closing it again could hit one opened elsewhere meanwhile.
      m_iFd = -1;
    }
  }

  int m_iFd;
  std::vector<char> m_abBuffer;
  int m_iError = 0;
  std::string m_sError;
};

CReplacingFile::CReplacingFile(const std::string& targetPath, const std::string& extension)
    : m_sTargetPath(NativeText(targetPath)), m_stream(nullptr) {
  // A link stays a link: the file it leads to is the one replaced.
  std::error_code error;
  if (std::filesystem::is_symlink(m_sTargetPath, error)) {
    const std::filesystem::path real = std::filesystem::canonical(m_sTargetPath, error);
    if (!error) {
      m_sTargetPath = real.string();
    }
  }
  const std::size_t separator = m_sTargetPath.find_last_of('/');
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  std::string title = m_sTargetPath.substr(nameStart);
  const std::size_t dot = title.find_last_of('.');
  // "site.aeolyx" becomes "site" and "a.tar.gz" becomes "a.tar"; a name whose only dot comes
  // first, such as ".profile", stays whole.
  if (dot != std::string::npos && dot > 0) {
    title.erase(dot);
  }
  const std::string suffix = extension.empty() || extension[0] == '.' ? extension : "." + extension;
  std::string path = m_sTargetPath.substr(0, nameStart) + title + ".XXXXXX" + suffix;
  // The six X's must stand directly before the suffix, whose length is passed (8 for ".~aeolyx").
  // The chosen name is written back into path.
  const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    m_sOpenError = ErrorText(errno);
    return;
  }
  struct stat target {};
  // mkstemps creates the file with mode 0600, and fchmod does not apply the mask, so a new
  // target's mode has to be worked out here.
  const mode_t mode = ::stat(m_sTargetPath.c_str(), &target) == 0 ? (target.st_mode & 07777) : NewFileMode();
  ::fchmod(fd, mode);
  m_sWorkingPath = std::move(path);
  m_pBuffer = std::make_unique<CFileStreambuf>(fd);
  // Setting a buffer also clears the bad state the stream has had since it was built on nullptr.
  // After a failed open it stays bad, and output to it does nothing.
  m_stream.rdbuf(m_pBuffer.get());
}

CReplacingFile::~CReplacingFile() {
  if (m_pBuffer) {
    // Detached first, so that the stream never points to a destroyed buffer.
    m_stream.rdbuf(nullptr);
    m_pBuffer.reset();
  }
  if (!m_sWorkingPath.empty() && !m_bCommitted && !m_bKeep) {
    ::unlink(m_sWorkingPath.c_str());
  }
}

bool CReplacingFile::IsOpen() const { return m_pBuffer != nullptr; }

bool CReplacingFile::WriteAt(std::uint64_t position, const void* bytes, std::size_t count) {
  if (!m_pBuffer || !m_pBuffer->WriteAt(position, bytes, count)) {
    m_stream.setstate(std::ios_base::badbit);
    return false;
  }
  return true;
}

bool CReplacingFile::Commit() {
  if (!m_pBuffer || m_bCommitted) {
    return m_bCommitted;
  }
  m_stream.flush();
  if (!m_pBuffer->Finish() || !m_stream.good()) {
    // The stream can be bad with no error in the buffer, for instance when a caller set its state.
    // EIO gives GetErrorText something to report and makes a repeated Commit fail too.
    if (!m_pBuffer->Failed()) {
      m_pBuffer->Fail(EIO);
    }
    return false;
  }
  if (::rename(m_sWorkingPath.c_str(), m_sTargetPath.c_str()) != 0) {
    m_pBuffer->Fail(errno);
    // The content is complete and synced at this point, so the destructor must leave it.
    // WriteFailed excludes this case, although the buffer holds the rename's error.
    m_bKeep = true;
    return false;
  }
  m_bCommitted = true;
  SyncFolderOf(m_sTargetPath);
  return true;
}

bool CReplacingFile::WriteFailed() const { return m_pBuffer && m_pBuffer->Failed() && !m_bKeep; }

const std::string& CReplacingFile::GetErrorText() const {
  return m_pBuffer ? m_pBuffer->GetErrorText() : m_sOpenError;
}

}  // namespace platform
