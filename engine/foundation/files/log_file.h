#pragma once
// The texts of log files: the header line written at every opening and the
// time stamps of timed log lines, both in the computer's local time.

#include <cstdint>
#include <string>

namespace callbacks {

// The computer's local date and time with its offset, to the second (time
// style 5: "2015-03-01 10:20:30+01:00") or to the millisecond (6).
std::string GetLocalNowText(std::int32_t timeStyle);

// "Aeolyte log file created 2015-03-01 10:20:30+01:00 by <program>
// <version>, compiled <build date>" and CR LF.
std::string GetLogHeaderLine();
// "2015-03-01 10:20:30.123+01:00", a tab and the text.
std::string GetTimeStampedLogLine(const std::string& text);

}  // namespace callbacks
