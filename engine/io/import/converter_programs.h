#pragma once
// Running a vendor's converter program for an import format. The program
// is named by its path from the user's preferences and gets its arguments
// as a list: nothing in a file name or a setting passes through a shell.
// Command lines are never written to a log, since a logger password may be
// among the arguments.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/kinds/file_types.h"

namespace aeolyx_engine_lib {

class CTextFileReadSettings;
struct SExternalExecutableParameters;

// Runs the program and waits for it, looking every wait slice: an empty
// text when it ended with exit code 0; "ERROR_SDR_EXE_DID_NOT_FINISH" when
// it ran longer than the time-out and was ended; "ERROR_CONVERT_UNKNOWN"
// when it failed (another exit code, a signal). Throws
// callbacks::general_exception "ERROR_CONVERT_UNKNOWN", its detail the
// system's reason, when the program cannot be started.
std::string RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                              std::int64_t waitSliceMs, std::int64_t timeoutSeconds);

// Runs the program with empty standard input and reads its standard output
// and error while it runs. `output` gets the first 4095 bytes up to and
// including their last line break (empty without one). True when the
// program ended by itself with exit code 0 and wrote at least one byte.
// A program still running after the time-out is ended (false). Throws as
// RunProgramAndWait.
bool RunProgramAndCaptureOutput(const std::string& program, const std::vector<std::string>& arguments,
                                std::string& output, std::int64_t timeoutSeconds = 60);

// A copy of the settings' converter record of the file type; throws
// callbacks::general_exception `missingKey` when the settings hold none.
SExternalExecutableParameters GetConverterRecord(const CTextFileReadSettings& settings, EFileTypes type,
                                                 const char* missingKey);

// After a converter wrote the text file: the settings read it, keep the
// file the user chose with its type, and take the text format's type
// unless the file type was prescribed.
void RecordConvertedFile(CTextFileReadSettings& settings, const std::string& textPath, EFileTypes original,
                         EFileTypes text);

// The text with every occurrence of the secret replaced, so that a message
// of a converter never shows a password the user typed.
std::string HideSecret(std::string text, const std::string& secret);

// Waits the milliseconds (none for 0 or less).
void PauseMilliseconds(std::int64_t milliseconds);

}  // namespace aeolyx_engine_lib
