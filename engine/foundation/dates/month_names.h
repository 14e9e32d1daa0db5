#pragma once
// The month-name table: every name and number form of the twelve months, and
// the replacement of month names in time-stamp texts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace date_time_functions {

struct SMonthNames {
  std::string_view m_sShortName;       // "Jan"
  std::string_view m_sLowerShortName;  // "jan"
  std::int64_t m_iNumber;              // 1..12
  std::string_view m_sTwoDigitNumber;  // "01"
  std::string_view m_sLongName;        // "January"
  std::string_view m_sLowerLongName;   // "january"
};

// Index 0 is January.
const std::array<SMonthNames, 12>& GetMonthTable();
// The month of a 0-based index taken modulo 12 as an unsigned number (so -1
// gives the month of 4,294,967,295 mod 12, April).
const SMonthNames& GetMonthNames(std::int64_t monthIndex);

// Lower-cases and trims the text, then replaces every occurrence of the first
// month whose long name (else short name) occurs anywhere in it by the
// month's two-digit number. Returns the month number 1..12, or 0 when no
// name occurs (the text stays lower-cased and trimmed).
std::int32_t ReplaceMonthName(std::string& text);

}  // namespace date_time_functions
