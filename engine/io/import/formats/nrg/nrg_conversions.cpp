// The vendor programs that turn NRG logger files into text: SDR for RWD
// files of Symphonie loggers, SymPRO Desktop for RLD files of SymphoniePRO
// loggers. Both get their arguments as a list, and neither the command line
// nor a password is ever written to a log.
#include <fstream>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/formats/nrg/nrg_sdr_formats.h"
#include "engine/io/import/formats/nrg/nrg_symphoniepro_formats.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

// Replaces the record's poll interval on retries, so it also sets the pause after an old text file
// is deleted.
constexpr std::int64_t kRetryWaitMs = 1000;
// Counted on top of the first attempt, so SDR is started at most three times for one import.
constexpr int kRetries = 2;
// ReadSdrLog compares this by address and ConvertFile by text, so the log table has to use the
// constant itself and not a second literal.
constexpr const char* kEncrypted = "ERROR_SDR_ENCRYPTED_FILE";

// The password field doubles as a switch: the word "ignore", in any case, is not passed on as a
// password but makes ReadSdrLog skip the CRC warning.
bool IsIgnoreCode(const std::string& code) { return utilities::AreEqualIgnoringCase(code, "ignore"); }

// The folder SDR writes to when the settings name none: "ScaledData" of
// the NRG folder on the program's drive (the file-system root when the
// path names no drive), or beside the working folder for a relative path.
std::string DefaultSdrOutputFolder(const std::string& executable) {
  // A bare name such as "SDR.exe" counts as relative, just like a path that begins with a dot.
  if (executable.find_first_of("/\\") == std::string::npos || executable.starts_with('.')) {
    return "../ScaledData";
  }
  // "C:\NRG\SDR.exe" gives "C:\NRG\ScaledData"; "/opt/SDR.exe" has no colon in second place and
  // gives "\NRG\ScaledData".
  const bool drive = executable.size() >= 2 && executable[1] == ':';
  return (drive ? executable.substr(0, 2) : std::string()) + "\\NRG\\ScaledData";
}

// The key of the first line of SDR's log that reports a failure; empty
// when none does.
std::string ReadSdrLog(const std::string& logPath, const std::string& code) {
  struct SLogLine {
    const char* m_sText;
    const char* m_sKey;
  };
  static constexpr SLogLine kLines[] = {
      {"Skipped: Bad data format (incorrect filesize)", "ERROR_SDR_BAD_DATA_FORMAT"},
      {"Skipped: Corrupt site number", "ERROR_SDR_CORRUPT_SITE_NUMBER"},
      {"Skipped: No matching site file", "ERROR_SDR_MISSING_SITE_FILE"},
      {"The timestamps in this file are incorrect", "ERROR_SDR_TIMESTAMPS_INCORRECT"},
      {"Skipped: Bad model number", "ERROR_SDR_BAD_MODEL_NUMBER"},
      {"Skipped: No data", "ERROR_SDR_NO_DATA"},
      {"Warning: Possible bad data (mismatched CRCs)", kEncrypted},
  };
  // A log that can't be opened ends the loop at once and reads as one without failures; the caller
  // then judges by the text file.
  std::ifstream log(platform::NativePath(logPath), std::ios::binary);
  std::string line;
  while (std::getline(log, line)) {
    // The file is read as binary, so the CR of a CR LF line end is still there and would spoil the
    // whole-line comparison below.
    utilities::RemoveCharacter(line, '\r');
    for (const SLogLine& entry : kLines) {
      if (!utilities::AreEqualIgnoringCase(line, entry.m_sText)) {
        continue;
      }
      // This compares pointers, which works because the table row holds kEncrypted itself. The
      // break leaves just the table, so later log lines can still report another failure.
      if (entry.m_sKey == kEncrypted && IsIgnoreCode(code)) {
        break;
      }
      return entry.m_sKey;
    }
  }
  return {};
}

// One run of SDR on the input; an error key, or empty when the text file
// was written.
std::string AttemptSdr(const std::string& input, const SExternalExecutableParameters& converter,
                       const std::string& output) {
  if (platform::FindProcessByExecutableName("SDR.exe") != 0) {
    return "ERROR_SDR_RUNNING";
  }
  // Both files are checked before anything is deleted, so a missing input or program leaves the
  // text file of an earlier run in place.
  if (!platform::IsFile(input)) {
    return "ERROR_SDR_DID_NOT_FIND_FILE";
  }
  if (!platform::IsFile(converter.m_sExecutablePath)) {
    return "ERROR_SDR_NOT_FOUND";
  }
  // The log is expected beside the text file under the same name: "site.txt" goes with "site.log".
  const std::string log = file_functions::ChangeFileExtension(output, ".log");
  std::vector<std::string> arguments;
  const std::string& code = converter.m_sPassword;
  // Mode 0 is the first attempt and runs with "/s". Mode 1 runs with "/q" when there is no real
  // password and with "/z" and the password otherwise. The input path follows as the last
  // argument.
  if (converter.m_iPasswordMode != 1) {
    arguments = {"/s"};
  } else if (code.empty() || IsIgnoreCode(code)) {
    arguments = {"/q"};
  } else {
    arguments = {"/z", code};
  }
  arguments.push_back(input);
  // Success is judged at the end by whether this file exists, so one left by an earlier run has to
  // go first or it would pass for the new result.
  if (platform::IsFile(output)) {
    platform::DeleteFile(output);
    platform::DeleteFile(log);
    PauseMilliseconds(converter.m_iPollIntervalMilliseconds);
  }
  std::string result = RunProgramAndWait(converter.m_sExecutablePath, arguments, converter.m_iPollIntervalMilliseconds,
                                         converter.m_iTimeoutSeconds);
  if (!result.empty()) {
    return result;
  }
  // The log is read before the text file is looked for, so a failure it reports counts even when a
  // text file was written.
  if (platform::IsFile(log)) {
    result = ReadSdrLog(log, code);
    if (!result.empty()) {
      return result;
    }
  }
  return platform::IsFile(output) ? std::string() : std::string("ERROR_SDR_UNKNOWN");
}

// The SDR text file of the input in the output folder: the extension of
// an ".aNN" file stays in its name.
std::string SdrOutputPath(const std::string& input, const std::string& folder) {
  std::string name = file_functions::GetFileTitleFromPath(input);
  std::string extension = file_functions::GetFileExtension(input);
  // Drops a leading dot so that the pattern below, which begins with the letter, can match.
  if (!extension.empty() && extension.front() == '.') {
    extension.erase(0, 1);
  }
  // "site.rwd" becomes "site.txt" but "site.a01" becomes "sitea01.txt", so "site.a01" and
  // "site.a02" don't share one output file. The extension keeps its case.
  if (utilities::RegexMatch(extension, "^a[0-9]{2}$", false)) {
    name += extension;
  }
  return folder + "\\" + name + ".txt";
}

// The message of the converter's output from `at` to its line end, but not
// past "Convert output".
std::string MessageFrom(const std::string& output, std::size_t at) {
  std::size_t end = output.find("\r\n", at);
  const std::size_t next = output.find("Convert output", at);
  // npos is the largest value of its type, so the minimum picks whichever end was found, or the
  // nearer of two. If neither was found the message runs to the end of the output.
  end = std::min(end, next);
  return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// Checks the name, settles which program to run and where it writes, runs it through AttemptSdr
// and then points the settings at the text file. Failures of the run are thrown as keys; the
// return value covers the cases where nothing was run.
EConversionResult CFileTypeTextRWD::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  // Used for the two name checks; the program receives the path as the settings hold it.
  const std::string path = utilities::ReplaceAll(settings.m_sFilePath, "/", "\\");
  if (!utilities::RegexMatch(path, R"(^.*\.rwd$)", false) &&
      !utilities::RegexMatch(path, R"(^.*\.a[0-9]{2}$)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  // Answered from the name alone, before a converter is looked up, so neither the file nor the
  // program needs to exist.
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  // A local copy: the mode, path, folder and interval set below don't reach the settings. A
  // missing record throws the given key, whereas a record without a path falls back to the
  // preferences.
  SExternalExecutableParameters converter =
      GetConverterRecord(settings, EFileTypes::NRG_RWD, "ERROR_SDR_NO_EXECUTABLE_TO_CONVERT_FILE");
  converter.m_iPasswordMode = 0;
  if (converter.m_sExecutablePath.empty()) {
    converter.m_sExecutablePath = GetUserPreferences().GetSDRLocation();
    if (converter.m_sExecutablePath.empty()) {
      return EConversionResult::CONVERTER_NOT_FOUND;
    }
  }
  if (!utilities::RegexMatch(converter.m_sExecutablePath, "^.*SDR.exe$", false)) {
    throw callbacks::general_exception("ERROR_SDR_WRONG_EXECUTABLE");
  }
  // Has to follow the choice of the program, because the default folder is derived from its path.
  if (converter.m_sOutputFolder.empty()) {
    converter.m_sOutputFolder = DefaultSdrOutputFolder(converter.m_sExecutablePath);
  }
  const std::string output = SdrOutputPath(settings.m_sFilePath, converter.m_sOutputFolder);

  std::string result;
  // The "/s" run needs an empty password, no veto and the first-attempt flag. An encrypted file
  // then gets a key of its own, different from the one for a run with "/q" or "/z". Either way the
  // exception is thrown before the retries.
  if (converter.m_sPassword.empty() && !converter.m_bFirstAttemptVeto && converter.m_bFirstAttempt) {
    result = AttemptSdr(settings.m_sFilePath, converter, output);
    if (result == kEncrypted) {
      throw callbacks::general_exception("ERROR_SDR_ENCRYPTED_WITH_SITE_FILE");
    }
  } else {
    converter.m_bFirstAttempt = false;
    converter.m_iPasswordMode = 1;
    result = AttemptSdr(settings.m_sFilePath, converter, output);
    if (result == kEncrypted) {
      throw callbacks::general_exception(kEncrypted);
    }
  }
  // Any other error key is retried, including those from the checks made before the program
  // starts. The key of the last attempt is the one thrown.
  for (int retry = 0; !result.empty() && retry < kRetries; ++retry) {
    converter.m_iPollIntervalMilliseconds = kRetryWaitMs;
    result = AttemptSdr(settings.m_sFilePath, converter, output);
  }
  if (!result.empty()) {
    throw callbacks::general_exception(result);
  }
  // Reached on success alone, so a failed conversion leaves the file path in the settings as it
  // was.
  RecordConvertedFile(settings, output, EFileTypes::NRG_RWD, EFileTypes::NRG_SDR);
  return EConversionResult::CONVERTED;
}

// Unlike the RWD conversion this runs the program once and reads the outcome from its captured
// output, which also names the text file.
EConversionResult CFileTypeTextRLD::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  if (!utilities::RegexMatch(settings.m_sFilePath, R"(^.*\.rld$)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  SExternalExecutableParameters converter =
      GetConverterRecord(settings, EFileTypes::NRG_RLD, "ERROR_SYMPHONIE_PRO_NO_EXECUTABLE_TO_CONVERT_FILE");
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  if (converter.m_sExecutablePath.empty()) {
    converter.m_sExecutablePath = preferences.GetSymPROLocation();
    if (converter.m_sExecutablePath.empty()) {
      return EConversionResult::CONVERTER_NOT_FOUND;
    }
  }
  if (!utilities::RegexMatch(converter.m_sExecutablePath, "^.*SymPRODesktop.exe$", false)) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_WRONG_EXECUTABLE");
  }
  std::vector<std::string> arguments = {"/cmd", "convert", "/file", settings.m_sFilePath};
  if (!settings.m_sRLDSiteFile.empty()) {
    arguments.insert(arguments.end(), {"/site", settings.m_sRLDSiteFile});
  }
  if (const std::string nec = preferences.GetNECLocation(); !nec.empty()) {
    arguments.insert(arguments.end(), {"/config", nec});
  }
  const std::string& code = converter.m_sPassword;
  if (!code.empty()) {
    arguments.insert(arguments.end(), {"/pass", code});
  }
  if (!platform::IsFile(settings.m_sFilePath)) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_DID_NOT_FIND_FILE");
  }
  if (!platform::IsFile(converter.m_sExecutablePath)) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_NOT_FOUND");
  }

  std::string output;
  if (!RunProgramAndCaptureOutput(converter.m_sExecutablePath, arguments, output) || output.empty()) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_COMMAND_LINE_ERROR");
  }
  // Has to come before any part of the output goes into an exception, since the converter may
  // repeat the password in its messages.
  output = HideSecret(std::move(output), code);
  // The lower-case copy serves the searches, while `output` keeps its case for the messages and
  // the file path.
  std::string lower = output;
  utilities::ToLowerCase(lower);
  if (lower.find("decryption failed") != std::string::npos) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE");
  }
  // Stands before the test for "convert output": "Error: site file not found" lacks that phrase
  // and would otherwise end as an unknown error.
  if (lower.find("error") != std::string::npos && lower.find("not found") != std::string::npos) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_DID_NOT_FIND_FILE");
  }
  if (lower.find("convert output") == std::string::npos) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_UNKNOWN");
  }
  // The message starts at the phrase, so the file name in front of it is dropped and "File " takes
  // its place.
  if (const std::size_t at = output.find("is not a valid SymphoniePRO data file"); at != std::string::npos) {
    if (const std::string message = MessageFrom(output, at); !message.empty()) {
      throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_WITH_MESSAGE", "File " + message);
    }
  }
  if (const std::size_t at = output.find("Error:"); at != std::string::npos) {
    if (const std::string message = MessageFrom(output, at); !message.empty()) {
      throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_WITH_MESSAGE", message);
    }
  }
  // An offset found in the lower-case copy is used on `output`, which needs both to have the same
  // length. "Convert output: C:\d\site.txt" is cut after ".txt" and then after its first colon,
  // the one of the label, so the drive's colon survives and "C:\d\site.txt" remains after
  // trimming.
  const std::size_t txt = lower.find(".txt");
  const std::string named = txt == std::string::npos ? output : output.substr(0, txt + 4);
  const std::size_t colon = named.find(':');
  const std::string textFile = utilities::Trim(colon == std::string::npos ? named : named.substr(colon + 1));
  // The file is looked for once, after this pause; if it isn't there by then the conversion fails.
  PauseMilliseconds(converter.m_iPollIntervalMilliseconds);
  if (textFile.empty() || !platform::IsFile(textFile)) {
    throw callbacks::general_exception("ERROR_SYMPHONIE_PRO_UNKNOWN");
  }
  RecordConvertedFile(settings, textFile, EFileTypes::NRG_RLD, EFileTypes::NRG_SYMPRO);
  return EConversionResult::CONVERTED;
}

}  // namespace aeolyx_engine_lib
