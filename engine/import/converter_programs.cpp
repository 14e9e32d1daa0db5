/*
 * Runs an external converter program and turns the outcome into what import code can act on: an
 * error key, or a success flag with the captured output. Both entry points force their times into
 * a valid range, fill the options and go through one shared helper. A run that ends badly is
 * reported by the return value, while a std::runtime_error from the process layer leaves as a
 * general_exception, so callers have to handle both.
 */
#include "engine/import/converter_programs.h"

#include <algorithm>
#include <stdexcept>

#include "engine/foundation/general_exception.h"
#include "platform/child_process.h"

namespace aeolyx_engine_lib {
namespace {

// Translates std::runtime_error and types derived from it, keeping the message as the exception's
// detail. Other exceptions, such as std::bad_alloc, pass through unchanged.
platform::SChildProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                                  const platform::SChildProcessOptions& options) {
  try {
    return platform::RunChildProcess(program, arguments, options);
  } catch (const std::runtime_error& error) {
    throw callbacks::general_exception("ERROR_CONVERT_UNKNOWN", error.what());
  }
}

}  // namespace

std::string RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                              std::int64_t waitSliceMs, std::int64_t timeoutSeconds) {
  platform::SChildProcessOptions options;
  // A slice of 0 or less becomes 1 ms, and a negative timeout becomes 0.
  options.m_waitSlice = std::chrono::milliseconds(std::max<std::int64_t>(1, waitSliceMs));
  options.m_timeout = std::chrono::seconds(std::max<std::int64_t>(0, timeoutSeconds));
  const platform::SChildProcessResult result = Run(program, arguments, options);
  // Tested before success, so that a program which ran out of time gets its own key. An empty
  // string means success.
  if (!result.m_bFinished) {
    return "ERROR_SDR_EXE_DID_NOT_FINISH";
  }
  return result.Succeeded() ? std::string() : std::string("ERROR_CONVERT_UNKNOWN");
}

bool RunProgramAndCaptureOutput(const std::string& program, const std::vector<std::string>& arguments,
                                std::string& output, std::int64_t timeoutSeconds) {
  platform::SChildProcessOptions options;
  options.m_bCaptureOutput = true;
  options.m_waitSlice = std::chrono::milliseconds(500);
  options.m_timeout = std::chrono::seconds(std::max<std::int64_t>(0, timeoutSeconds));
  platform::SChildProcessResult result = Run(program, arguments, options);
  // Keeps the text up to and including the last line break and drops an unfinished last line:
  // "a\r\nb" becomes "a\r\n". Without a line break the output is empty.
  const std::size_t lastBreak = result.m_sOutput.find_last_of("\r\n");
  output = lastBreak == std::string::npos ? std::string() : result.m_sOutput.substr(0, lastBreak + 1);
  // The output is already assigned here, so it can hold text even when the result is false. If Run
  // throws, the caller's string keeps its old content.
  return result.Succeeded() && result.m_bHadOutput;
}

}  // namespace aeolyx_engine_lib
