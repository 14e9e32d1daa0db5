/*
 * Holds the constant table of month names and replaces a month name in a time-stamp text by its
 * number. Lookups and the replacement share that one table, whose entries view string literals and
 * so stay valid for the whole run.
 */
#include "engine/foundation/dates/month_names.h"

#include "engine/foundation/texts/string_utilities.h"

namespace date_time_functions {

const std::array<SMonthNames, 12>& GetMonthTable() {
  static constexpr std::array<SMonthNames, 12> kMonths = {{
      {"Jan", "jan", 1, "01", "January", "january"},
      {"Feb", "feb", 2, "02", "February", "february"},
      {"Mar", "mar", 3, "03", "March", "march"},
      {"Apr", "apr", 4, "04", "April", "april"},
      {"May", "may", 5, "05", "May", "may"},
      {"Jun", "jun", 6, "06", "June", "june"},
      {"Jul", "jul", 7, "07", "July", "july"},
      {"Aug", "aug", 8, "08", "August", "august"},
      {"Sep", "sep", 9, "09", "September", "september"},
      {"Oct", "oct", 10, "10", "October", "october"},
      {"Nov", "nov", 11, "11", "November", "november"},
      {"Dec", "dec", 12, "12", "December", "december"},
  }};
  return kMonths;
}

const SMonthNames& GetMonthNames(std::int64_t monthIndex) {
  return GetMonthTable()[static_cast<std::uint32_t>(monthIndex) % 12];
}

std::int32_t ReplaceMonthName(std::string& text) {
  // Must come before the search, which compares with the lower-case names only.
  utilities::ToLowerCase(text);
  utilities::TrimControlCharacters(text);
  // Long names first, so that a long name never leaves the tail of its
  // short form behind ("june" must not become "06e").
  for (const bool longNames : {true, false}) {
    for (const SMonthNames& month : GetMonthTable()) {
      const std::string_view name = longNames ? month.m_sLowerLongName : month.m_sLowerShortName;
      // Table order decides, not the position in the text: in "mar 1 - jan 2" January is found
      // first, "mar" stays, and the result is 1.
      if (text.find(name) != std::string::npos) {
        utilities::ReplaceAllInPlace(text, name, month.m_sTwoDigitNumber);
        return static_cast<std::int32_t>(month.m_iNumber);
      }
    }
  }
  return 0;
}

}  // namespace date_time_functions
