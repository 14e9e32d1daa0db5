/*
 * Sets up the child's descriptors and argument vector, starts it with posix_spawn, then alternates
 * between draining the pipe and a waitpid that does not block, until the child ends or the
 * deadline passes. Draining and reaping fill the same result, so a child killed at the deadline
 * still returns the output read before. A set-up step that fails is thrown with its name and error
 * number, and the wrappers around descriptors and spawn actions release what they hold on that
 * path too.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ThrowStepFailure(const char* step, int error) {
  throw std::runtime_error(std::string(step) + " failed with error " + std::to_string(error) + ": " +
                           std::strerror(error));
}

class CFileDescriptor {
 public:
  CFileDescriptor() = default;
  explicit CFileDescriptor(int fd) : m_iFd(fd) {}
  // Not copyable, since two owners would close the same number twice, the second time perhaps on a
  // file opened since.
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;
  ~CFileDescriptor() { Close(); }

  int Get() const { return m_iFd; }
  void Reset(int fd) {
    Close();
    m_iFd = fd;
  }
  void Close() {
    if (m_iFd >= 0) {
      ::close(m_iFd);
      m_iFd = -1;
    }
  }

 private:
  int m_iFd = -1;
};

class CSpawnActions {
 public:
  CSpawnActions() {
    // The posix_spawn family returns its error number instead of setting errno, so the returned
    // value is what gets reported.
    if (const int error = ::posix_spawn_file_actions_init(&m_actions); error != 0) {
      ThrowStepFailure("posix_spawn_file_actions_init", error);
    }
  }
  CSpawnActions(const CSpawnActions&) = delete;
  CSpawnActions& operator=(const CSpawnActions&) = delete;
  ~CSpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }

  void Open(int fd, const char* path, int flags) {
    if (const int error = ::posix_spawn_file_actions_addopen(&m_actions, fd, path, flags, 0); error != 0) {
      ThrowStepFailure("posix_spawn_file_actions_addopen", error);
    }
  }
  void Duplicate(int from, int to) {
    if (const int error = ::posix_spawn_file_actions_adddup2(&m_actions, from, to); error != 0) {
      ThrowStepFailure("posix_spawn_file_actions_adddup2", error);
    }
  }
  const posix_spawn_file_actions_t* Get() const { return &m_actions; }

 private:
  posix_spawn_file_actions_t m_actions;
};

// Reads what the pipe holds now; false once the writer has closed it.
bool DrainPipe(int fd, SChildProcessResult& result, std::size_t maxBytes) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      result.m_bHadOutput = true;
      // With a limit of 4095 and 4000 bytes held, room is 95, so a read of 4096 bytes adds only
      // 95. At the limit room is 0 and the reading goes on, which keeps the child from blocking.
      const std::size_t room = maxBytes - std::min(maxBytes, result.m_sOutput.size());
      result.m_sOutput.append(buffer, std::min(room, static_cast<std::size_t>(n)));
      continue;
    }
    if (n == 0) {
      return false;
    }
    // An empty pipe whose writer is still there gives EAGAIN: the pipe stays open and the caller
    // polls again. Other errors count as its end.
    return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// Whether the child has ended; its status goes into the result.
bool Reap(pid_t pid, SChildProcessResult& result) {
  int status = 0;
  pid_t reaped = 0;
  do {
    reaped = ::waitpid(pid, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  // waitpid gives 0 while the child still runs, so this returns false; a negative result counts as
  // ended, with no exit code set.
  if (reaped != pid) {
    return reaped < 0;  // no such child any more
  }
  if (WIFEXITED(status)) {
    result.m_oiExitCode = WEXITSTATUS(status);
  }
  return true;
}

}  // namespace

SChildProcessResult RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                    const SChildProcessOptions& options) {
  CFileDescriptor readEnd;
  CFileDescriptor writeEnd;
  CSpawnActions actions;
  actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
  if (options.m_bCaptureOutput) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      ThrowStepFailure("StdoutRd CreatePipe", errno);
    }
    readEnd.Reset(fds[0]);
    writeEnd.Reset(fds[1]);
    // DrainPipe reads until nothing is left, and on a blocking descriptor that last read would
    // hold up the time-out check.
    if (::fcntl(readEnd.Get(), F_SETFL, O_NONBLOCK) != 0) {
      ThrowStepFailure("Stdout SetHandleInformation", errno);
    }
    // dup2 in the child clears close-on-exec on the copies it makes.
    actions.Duplicate(writeEnd.Get(), STDOUT_FILENO);
    actions.Duplicate(writeEnd.Get(), STDERR_FILENO);
  } else {
    actions.Open(STDOUT_FILENO, "/dev/null", O_WRONLY);
    actions.Open(STDERR_FILENO, "/dev/null", O_WRONLY);
  }

  std::vector<char*> argv;
  // Two places more than the arguments: the program's path in front and the null pointer that
  // marks the end. The entries point into the caller's strings, which outlive the spawn.
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (const int error = ::posix_spawn(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
      error != 0) {
    ThrowStepFailure("CreateProcess", error);
  }
  // Only the child may hold the write end now, so the pipe reports its end
  // when the child (and anything it started) has closed it.
  writeEnd.Close();

  SChildProcessResult result;
  const Clock::time_point deadline = Clock::now() + options.m_timeout;
  // Without capture readEnd still holds -1, so the loop skips the poll and paces itself with the
  // sleep at its end.
  bool pipeOpen = readEnd.Get() >= 0;
  for (;;) {
    if (pipeOpen) {
      pollfd entry{readEnd.Get(), POLLIN, 0};
      // At least 1 ms, as poll would return at once for 0 and wait without limit for a negative
      // number.
      const auto slice = static_cast<int>(std::max<std::int64_t>(1, options.m_waitSlice.count()));
      if (::poll(&entry, 1, slice) > 0) {
        pipeOpen = DrainPipe(readEnd.Get(), result, options.m_nMaxOutputBytes);
      }
    }
    if (Reap(pid, result)) {
      // The child may have written between the last drain and its end; those bytes are still in
      // the pipe and are collected here.
      if (pipeOpen) {
        DrainPipe(readEnd.Get(), result, options.m_nMaxOutputBytes);
      }
      result.m_bFinished = true;
      return result;
    }
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      // SIGKILL cannot be ignored, so this wait may block; it collects the child, which would
      // otherwise stay as a zombie. m_bFinished is left false.
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return result;
    }
    if (!pipeOpen) {
      ::usleep(static_cast<useconds_t>(std::min<std::int64_t>(options.m_waitSlice.count(), 50) * 1000));
    }
  }
}

}  // namespace platform
