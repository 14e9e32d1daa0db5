#pragma once
// Running another program (a vendor's converter) as a child process. The
// program and its arguments go to the system as an argument vector, never
// through a shell, so no text of a file name or a setting can change what
// runs. The parent's pipe ends are close-on-exec; the child's output is
// drained while the parent waits, so a child that writes much cannot
// stall on a full pipe. Every wait is bounded by a steady-clock time-out
// after which the child is killed.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SChildProcessOptions {
  // How long one wait for the child lasts before the time-out is checked.
  std::chrono::milliseconds m_waitSlice{200};
  // The child is killed when it runs longer.
  std::chrono::milliseconds m_timeout{std::chrono::seconds(60)};
  // Standard output and standard error go to a pipe that is read;
  // otherwise both go to /dev/null. Standard input is /dev/null always.
  bool m_bCaptureOutput = false;
  // At most this many bytes of the output are kept; the rest is read and
  // dropped.
  std::size_t m_nMaxOutputBytes = 4095;
};

struct SChildProcessResult {
  // The child ended by itself within the time-out.
  bool m_bFinished = false;
  // Its exit status when it exited; empty when a signal ended it.
  std::optional<int> m_oiExitCode;
  // The first bytes of its standard output and error, when captured.
  std::string m_sOutput;
  // The output held at least one byte.
  bool m_bHadOutput = false;

  bool Succeeded() const { return m_bFinished && m_oiExitCode == 0; }
};

// Runs the program (a path; PATH is not searched) with the arguments and
// waits for it. Throws std::runtime_error with the text "<step> failed with
// error <number>: <system message>" when a pipe cannot be made or the
// program cannot be started; the calling process goes on either way.
SChildProcessResult RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                    const SChildProcessOptions& options);

}  // namespace platform
