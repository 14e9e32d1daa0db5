/*
 * Runs converter programs as child processes and keeps the import settings in step with their
 * results. Both ways of running share one wrapper that turns a failed start or run into the
 * import's own exception; one reports an error key, the other a flag and the captured output. The
 * remaining helpers look up a program's record, note the converted file, mask a secret in a text
 * and pause.
 */
#include "engine/io/import/converter_programs.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/child_process.h"

namespace aeolyx_engine_lib {
namespace {

platform::SChildProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                                  const platform::SChildProcessOptions& options) {
  // Only runtime errors are translated, with their text kept as detail; other exceptions pass
  // through.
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
  // Negative arguments are raised to the lowest value allowed, 1 ms for the slice and 0 s for the
  // timeout.
  options.m_waitSlice = std::chrono::milliseconds(std::max<std::int64_t>(1, waitSliceMs));
  options.m_timeout = std::chrono::seconds(std::max<std::int64_t>(0, timeoutSeconds));
  const platform::SChildProcessResult result = Run(program, arguments, options);
  // Tested before success, so that a program that did not finish gets its own key. An empty text
  // means success.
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
  // Keeps complete lines only: "ok\n12" becomes "ok\n", and output without a line break becomes
  // empty. It is set even when the result is false.
  const std::size_t lastBreak = result.m_sOutput.find_last_of("\r\n");
  output = lastBreak == std::string::npos ? std::string() : result.m_sOutput.substr(0, lastBreak + 1);
  return result.Succeeded() && result.m_bHadOutput;
}

SExternalExecutableParameters GetConverterRecord(const CTextFileReadSettings& settings, EFileTypes type,
                                                 const char* missingKey) {
  // The caller chooses the error key, so the message can name the converter that has no record.
  const auto found = settings.m_mapExternalExecutables.find(static_cast<std::int32_t>(type));
  if (found == settings.m_mapExternalExecutables.end()) {
    throw callbacks::general_exception(missingKey);
  }
  return found->second;
}

void RecordConvertedFile(CTextFileReadSettings& settings, const std::string& textPath, EFileTypes original,
                         EFileTypes text) {
  settings.SetConvertedFile(textPath, static_cast<std::int32_t>(original));
  // The converted path is recorded in any case, but a type set by the user or by FILETYPE is not
  // replaced with the detected one.
  const EHowValueZidSet how = settings.m_eFileType.how_value_zid_set;
  if (how != EHowValueZidSet::FILETYPE && how != EHowValueZidSet::BY_USER) {
    settings.m_eFileType.Set(static_cast<std::int32_t>(text), EHowValueZidSet::DETECTED);
  }
}

std::string HideSecret(std::string text, const std::string& secret) {
  // An empty secret gives nothing to look for, so the text is returned unchanged.
  if (!secret.empty()) {
    utilities::ReplaceAllInPlace(text, secret, "****");
  }
  return text;
}

void PauseMilliseconds(std::int64_t milliseconds) {
  if (milliseconds > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

}  // namespace aeolyx_engine_lib
