#pragma once
// Integers as display text, with optional thousands grouping.

#include <cstdint>
#include <string>

namespace utilities {

// With `userLocale` the separators are the user's regional ones, otherwise
// "." and ",".
std::string IntToString(std::int32_t value, bool grouping = false, bool userLocale = false);
std::string UInt64ToString(std::uint64_t value, bool grouping = false);
// Inserts the thousands separator into the integer part of a number text;
// a leading "-" is kept apart and the decimal part is never changed.
void InsertDigitGrouping(std::string& text, bool userLocale = false);

}  // namespace utilities
