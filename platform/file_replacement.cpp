#include "platform/file_replacement.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <streambuf>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/background_file_sync.h"
#include "platform/file_error_texts.h"
#include "platform/files.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& nativePath) {
  const std::size_t separator = nativePath.find_last_of('/');
  return separator == std::string::npos ? "." : nativePath.substr(0, separator + 1);
}

// Syncs the folder that holds the path, so that a rename in it survives a
// crash. A folder that cannot be opened or synced is not an error: not every
// file system supports it, and the rename itself has succeeded.
void SyncFolderOf(const std::string& nativePath) {
  const int fd = ::open(FolderOf(nativePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The permissions a program's new file gets: read and write for all, less
// the process's file-creation mask. The mask is read from the process's
// status (changing it to learn it would race with other threads); where
// that is not available, the usual mask 022.
std::filesystem::perms NewFilePermissions() {
  unsigned mask = 022;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      mask = static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
      break;
    }
  }
  return static_cast<std::filesystem::perms>(0666 & ~mask);
}

// A file without a name in the folder, which the system removes by itself
// when the process ends before it is linked: a save that is killed leaves
// nothing behind. -1 where the file system does not offer it.
int OpenUnnamedFile(const std::string& folder) {
#ifdef O_TMPFILE
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
  (void)folder;
  return -1;
#endif
}

// Gives the open file a new, unpredictable name beside the target; false
// with errno when it cannot. A link never replaces a name, so the finished
// file gets a name of its own first and is renamed over the target next.
bool LinkBesideTarget(int fd, const std::string& target, std::string& linked) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string handle = "/proc/self/fd/" + std::to_string(fd);
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, sizeof(kLetters) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target + ".part-";
    for (int i = 0; i < 6; ++i) {
      name += kLetters[letter(random)];
    }
    if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      linked = std::move(name);
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

// The file a rename is about to replace, held open so that the rename does
// not give its pages and blocks back on the saving thread (about 10 ms for
// 50 MB); -1 when there is none or it cannot be read. Never blocks on a
// pipe put in the target's place meanwhile.
int HoldReplacedFile(const std::string& target) {
  return ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

// Lets go of a replaced file on a thread of its own: its last close gives
// its space back. Closed at once where no thread can be had.
void ReleaseReplacedFile(int fd) {
  if (fd < 0) {
    return;
  }
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

}  // namespace

// Output through a buffer of its own; every write(2) is checked and retried
// until all bytes are out. The first failure is kept and ends the output.
class CFileReplacement::CFileStreambuf final : public std::streambuf {
 public:
  explicit CFileStreambuf(int fd) : m_iFd(fd), m_abBuffer(kBufferBytes), m_backgroundSync(fd) {
    setp(m_abBuffer.data(), m_abBuffer.data() + m_abBuffer.size());
  }
  CFileStreambuf(const CFileStreambuf&) = delete;
  CFileStreambuf& operator=(const CFileStreambuf&) = delete;
  ~CFileStreambuf() override { Close(); }

  bool Failed() const { return m_iError != 0; }
  int GetError() const { return m_iError; }

  void Fail(int error) {
    if (m_iError == 0) {
      m_iError = error;
    }
  }

  bool WriteAt(std::uint64_t position, const void* bytes, std::size_t count) {
    return Drain() && WriteAll(static_cast<const char*>(bytes), count, static_cast<std::int64_t>(position));
  }

  // What is buffered goes out first, so that every byte written so far is
  // in the file.
  bool ReadAt(std::uint64_t position, char* bytes, std::size_t count) {
    if (!Drain()) {
      return false;
    }
    while (count > 0) {
      const ssize_t read = ::pread(m_iFd, bytes, count, static_cast<off_t>(position));
      if (read < 0 && errno == EINTR) {
        continue;
      }
      if (read <= 0) {
        return false;
      }
      bytes += read;
      count -= static_cast<std::size_t>(read);
      position += static_cast<std::uint64_t>(read);
    }
    return true;
  }

  int GetDescriptor() const { return m_iFd; }

  // Writes what is buffered and syncs; false when anything failed.
  bool Finish() {
    if (m_iFd < 0) {
      return false;
    }
    Drain();
    if (!Failed() && ::fsync(m_iFd) != 0) {
      Fail(errno);
    }
    if (const int error = m_backgroundSync.Stop(); error != 0) {
      Fail(error);
    }
    return !Failed();
  }

  // False when the close failed (or anything before it).
  bool Close() {
    if (m_iFd >= 0) {
      m_backgroundSync.Stop();
      if (::close(m_iFd) != 0) {
        Fail(errno);
      }
      m_iFd = -1;
    }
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
  // A few of the deflater's pieces of 64 KiB per write; more room would
  // save next to no writes and is held beside the save's blocks.
  static constexpr std::size_t kBufferBytes = std::size_t{256} << 10;
  // Written bytes are handed to the disk in stretches of this size while
  // the file is still being written, so that the sync of the commit waits
  // only for the last of them.
  static constexpr std::uint64_t kWriteBackBytes = std::uint64_t{1} << 22;

  // Only hints: where the system does not take them, the sync writes all.
  void StartWriteBack() {
    if (m_nAppended - m_nWriteBackStart < kWriteBackBytes) {
      return;
    }
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(m_iFd, static_cast<off_t>(m_nWriteBackStart),
                      static_cast<off_t>(m_nAppended - m_nWriteBackStart), SYNC_FILE_RANGE_WRITE);
#endif
    m_nWriteBackStart = m_nAppended;
    m_backgroundSync.Request();
  }

  // At the file's position, or at `position` when it is not negative.
  bool WriteAll(const char* bytes, std::size_t count, std::int64_t position = -1) {
    while (count > 0 && !Failed()) {
      const ssize_t written = position < 0 ? ::write(m_iFd, bytes, count)
                                           : ::pwrite(m_iFd, bytes, count, static_cast<off_t>(position));
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        Fail(written < 0 ? errno : ENOSPC);
        break;
      }
      bytes += written;
      count -= static_cast<std::size_t>(written);
      if (position >= 0) {
        position += written;
      } else {
        m_nAppended += static_cast<std::uint64_t>(written);
      }
    }
    if (position < 0 && !Failed()) {
      StartWriteBack();
    }
    return !Failed();
  }

  bool Drain() {
    if (m_iFd < 0) {
      return false;
    }
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(m_abBuffer.data(), m_abBuffer.data() + m_abBuffer.size());
    return WriteAll(m_abBuffer.data(), pending) && !Failed();
  }

  int m_iFd;
  std::vector<char> m_abBuffer;
  // Bytes written at the file's position, and the first of them not yet
  // handed to the disk.
  std::uint64_t m_nAppended = 0;
  std::uint64_t m_nWriteBackStart = 0;
  // Commits the blocks handed to the disk while the file is written.
  CBackgroundFileSync m_backgroundSync;
  int m_iError = 0;
};

CFileReplacement::CFileReplacement(std::string targetPath)
    : m_sTargetPath(NativePath(targetPath).string()), m_stream(nullptr) {
  std::error_code ec;
  if (std::filesystem::is_symlink(m_sTargetPath, ec)) {
    const std::filesystem::path real = std::filesystem::canonical(m_sTargetPath, ec);
    if (!ec) {
      m_sTargetPath = real.string();
    }
  }
  namespace fs = std::filesystem;
  const fs::file_status old = fs::status(m_sTargetPath, ec);
  if (fs::is_directory(old)) {
    m_eRefusal = ERefusal::TARGET_IS_FOLDER;
    m_iError = EISDIR;
    return;
  }
  // A device or a pipe, even one writable by all, is never renamed over.
  if (fs::exists(old) && !fs::is_regular_file(old)) {
    m_eRefusal = ERefusal::TARGET_NOT_A_FILE;
    m_iError = EINVAL;
    return;
  }
  // No write permission for anyone (a read-only file), or none for this
  // user: even where the folder would let the file be renamed over it. A
  // writable file on a read-only disk is refused by its disk, as a new
  // file there is.
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (fs::exists(old) &&
      ((old.permissions() & kWrite) == fs::perms::none || ::access(m_sTargetPath.c_str(), W_OK) != 0)) {
    const bool readOnlyDisk = (old.permissions() & kWrite) != fs::perms::none && errno == EROFS;
    m_eRefusal = readOnlyDisk ? ERefusal::FOLDER_WRITE_PROTECTED : ERefusal::TARGET_WRITE_PROTECTED;
    m_iError = readOnlyDisk ? EROFS : EACCES;
    return;
  }
  const fs::perms perms = fs::exists(old) ? old.permissions() : NewFilePermissions();
  int fd = OpenUnnamedFile(FolderOf(m_sTargetPath));
  if (fd < 0) {
    // A file system without unnamed files: a named one, which a killed
    // process leaves behind.
    std::string path = m_sTargetPath + ".part-XXXXXX";
    fd = ::mkstemp(path.data());
    if (fd < 0) {
      const int error = errno;
      // A folder that takes no new file protects the target as much as the
      // target's own mode does, but the folder is what refuses.
      m_eRefusal = error == EACCES || error == EPERM || error == EROFS ? ERefusal::FOLDER_WRITE_PROTECTED
                   : error == ENOENT || error == ENOTDIR               ? ERefusal::FOLDER_MISSING
                                                                       : ERefusal::CANNOT_CREATE;
      m_iError = error;
      return;
    }
    m_sTemporaryPath = std::move(path);
  }
  m_pBuffer = std::make_unique<CFileStreambuf>(fd);
  m_stream.rdbuf(m_pBuffer.get());
  // The finished file's mode from the start: no step of the replacement
  // changes who may read it.
  if (::fchmod(fd, static_cast<mode_t>(perms)) != 0) {
    m_pBuffer->Fail(errno);
  }
}

CFileReplacement::~CFileReplacement() {
  m_stream.rdbuf(nullptr);
  m_pBuffer.reset();
  if (!m_bCommitted && !m_sTemporaryPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_sTemporaryPath, ec);
  }
}

void CFileReplacement::RestrictToOwner() {
  if (m_pBuffer && ::fchmod(m_pBuffer->GetDescriptor(), S_IRUSR | S_IWUSR) != 0) {
    m_pBuffer->Fail(errno);
  }
}

bool CFileReplacement::WriteAt(std::uint64_t position, const void* bytes, std::size_t count) {
  if (!m_pBuffer || !m_pBuffer->WriteAt(position, bytes, count)) {
    m_stream.setstate(std::ios_base::badbit);
    return false;
  }
  return true;
}

bool CFileReplacement::ReadAt(std::uint64_t position, void* bytes, std::size_t count) {
  if (!m_pBuffer || !m_pBuffer->ReadAt(position, static_cast<char*>(bytes), count)) {
    if (WriteFailed()) {
      m_stream.setstate(std::ios_base::badbit);
    }
    return false;
  }
  return true;
}

bool CFileReplacement::WriteFailed() const { return m_pBuffer && m_pBuffer->Failed(); }

std::string CFileReplacement::GetErrorText() const {
  switch (m_eRefusal) {
    case ERefusal::TARGET_IS_FOLDER: return "it is a folder, not a file";
    case ERefusal::TARGET_WRITE_PROTECTED: return "the file is write-protected";
    case ERefusal::TARGET_NOT_A_FILE: return "it is no regular file (a device or a pipe)";
    default: break;
  }
  const int error = m_iError == 0 && m_pBuffer ? m_pBuffer->GetError() : m_iError;
  return error == 0 ? std::string() : DescribeWriteError(error, m_sTargetPath);
}

bool CFileReplacement::Commit() {
  if (!m_pBuffer || m_bCommitted) {
    return false;
  }
  m_stream.flush();
  const bool written = m_pBuffer->Finish() && m_stream.good();
  if (!written) {
    if (!m_pBuffer->Failed()) {
      m_pBuffer->Fail(EIO);
    }
    m_iError = m_pBuffer->GetError();
    return false;
  }
  // An unnamed file gets a name only now that it is complete and synced.
  if (m_sTemporaryPath.empty() &&
      !LinkBesideTarget(m_pBuffer->GetDescriptor(), m_sTargetPath, m_sTemporaryPath)) {
    m_iError = errno;
    return false;
  }
  if (!m_pBuffer->Close()) {
    m_iError = m_pBuffer->GetError();
    return false;
  }
  const int replaced = HoldReplacedFile(m_sTargetPath);
  std::error_code ec;
  std::filesystem::rename(m_sTemporaryPath, m_sTargetPath, ec);
  if (ec) {
    if (replaced >= 0) {
      ::close(replaced);
    }
    m_iError = ec.value();
    return false;
  }
  m_bCommitted = true;
  SyncFolderOf(m_sTargetPath);
  ReleaseReplacedFile(replaced);
  return true;
}

}  // namespace platform
