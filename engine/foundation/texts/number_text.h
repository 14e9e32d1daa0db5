#pragma once
// Numbers in text. Measurement files and dialog fields write numbers either
// with a decimal point and optional comma thousands separators ("western")
// or with a decimal comma and optional point thousands separators
// ("European"). This holds the table of accepted number shapes, the lenient
// text-to-double conversion used throughout the system, the shape tests of
// the text importer and small conversions between numbers and text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace shared_constants {

enum class ENumberStyle : std::int32_t { UNKNOWN = 0, WESTERN = 1, EUROPEAN = 2 };

}  // namespace shared_constants

namespace utilities {

struct SNumberStyle {
  std::string_view pattern;  // ECMAScript, matched against the whole trimmed text, ignoring case
  int kind;                  // 1 whole number, 2 number with a fractional part
  shared_constants::ENumberStyle style;
  bool hasThousandsSeparators;  // "," for western, "." for European shapes
};

// The accepted number shapes, in the order they are tried.
inline constexpr std::array<SNumberStyle, 8> NumberStyles = {{
    {"[+-]?(?:[0-9]+)(?:[Ee][+-]?[0-9]+)?", 1, shared_constants::ENumberStyle::WESTERN, false},
    {"[+-]?[1-9][0-9]{0,2}(?:,[0-9]{3})*(?:[Ee][+-]?[0-9]+)?", 1, shared_constants::ENumberStyle::WESTERN, true},
    {"[+-]?[0-9]+[\\.][0-9]*(?:[Ee][+-]?[0-9]+)?", 2, shared_constants::ENumberStyle::WESTERN, false},
    {"[+-]?[\\.][0-9]+(?:[Ee][+-]?[0-9]+)?", 2, shared_constants::ENumberStyle::WESTERN, false},
    {"([+-]?(?:[0-9]{1,3}(?:,[0-9]{3})*)[\\.][0-9]*(?:[Ee][+-]?[0-9]+)?)", 2, shared_constants::ENumberStyle::WESTERN,
     true},
    {"[+-]?[1-9][0-9]{0,2}(?:[\\.][0-9]{3})*(?:[Ee][+-]?[0-9]+)?", 1, shared_constants::ENumberStyle::EUROPEAN, true},
    {"[+-]?[0-9]+,[0-9]*(?:[Ee][+-]?[0-9]+)?", 2, shared_constants::ENumberStyle::EUROPEAN, false},
    {"([+-]?(?:[0-9]{1,3}(?:[\\.][0-9]{3})*),[0-9]*(?:[Ee][+-]?[0-9]+)?)", 2, shared_constants::ENumberStyle::EUROPEAN,
     true},
}};

// Whether the whole text has the shape of NumberStyles[entry] (no regular
// expression is run; the shapes are recognised directly).
bool MatchesNumberStyle(std::size_t entry, std::string_view text);

// The number in a text: the run of number characters from the first of
// "+-.,0123456789", read as a western number unless `europeanOnly`, then as
// a European one. Blank text gives 0; text that holds no number of an
// accepted shape, or one out of the double range, gives `defaultValue`.
double StringToDouble(std::string_view text, bool europeanOnly = false,
                      double defaultValue = std::numeric_limits<double>::quiet_NaN());

bool HasDigit(std::string_view text);

// Shape tests of the trimmed text, which must hold a digit.
bool IsNumber(std::string_view text);
bool IsDecimalNumber(std::string_view text);  // shapes with a fractional part
bool IsWesternNumber(std::string_view text, bool& hasThousandsSeparators);
bool IsEuropeanNumber(std::string_view text, bool& hasThousandsSeparators);

// std::stoi: leading white space skipped, stops at the first non-digit;
// throws std::invalid_argument and std::out_of_range.
std::int32_t StringToInt(const std::string& text);

// The value in fixed notation with the decimals (none for a negative
// count), "." as the decimal point, padded with blanks on the left to the
// width; empty for a value too large to write.
std::string FormatFixed(double value, std::int32_t decimals, std::size_t minimumWidth = 0);
// The shortest fixed-point text that reads back as the same float ("1",
// "0.7654", "1234.6"): stored settings survive a round trip.
std::string FormatRoundTripFloat(float value);
// The value with the decimals that `significantDigits` significant digits
// need (at most max(0, digits - 1 - floor(log10 |x|)), trailing zeros
// dropped, never more than 12), "." as the decimal point and "," grouping
// the thousands: 80 gives "80", 7.25 "7.25", 1234.5 with 4 digits "1,235".
std::string FormatSignificantValue(float value, std::int32_t significantDigits);
// The value with the decimals it needs (about 4 significant digits, none
// from 1000 up), grouped with ",", then the unit ("0.5%", "1,235 m").
std::string FormatValueWithUnit(float value, std::string_view unit);
// "a=1 b=2.5" into {a: 1, b: 2.5}; pieces whose value is not a number are
// skipped, a later piece overwrites an earlier one of the same name.
std::map<std::string, float> ParseNamedValues(std::string_view text, std::string_view delimiters);
// "10.4.2" gives 10 and 4; parts that are not numbers give 0.
void ParseVersionNumbers(std::string_view text, std::int32_t& major, std::int32_t& minor);

// Classifies each trimmed, non-empty text, in this order: a number (only
// "+-0123456789.,eE" and a digit); date-like (only digits, "-.:/", am/pm
// letters and blanks, with a digit); holding a blank; a run of '*' and '-'
// (no class); date-like again when it names a month; a missing-value marker
// (nan, na, null, -n/a-: no class); otherwise another text. Returns the
// number of non-empty texts.
std::size_t ClassifyTexts(const std::vector<std::string>& texts, double& numbers, double& otherTexts,
                          double& textsWithSpace, double& dateLikeTexts);
// Whether a line of fields is a line of numbers: no more than one field with
// a blank, and numbers make up at least 80 % of the fields, or more than half
// with at most 10 % other texts, or all there is besides date-like texts and
// markers.
bool AreMostlyNumbers(const std::vector<std::string>& texts);

}  // namespace utilities
