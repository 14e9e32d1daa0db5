#pragma once
// The unit vocabulary of the whole system: every unit code with its symbol
// and names, the quantity each unit measures, the patterns by which a unit
// is recognised in a column heading or a units field, and conversion of
// values between units of one quantity. Unit codes are stored in workbook
// files, settings and preferences: their values never change.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace aeolyx_engine_lib {

struct SUnitRecord {
  std::int32_t m_iCode;
  std::string_view m_sSymbol;
  std::string_view m_sShortName;
  std::string_view m_sLongName;
};

// Codes 0 to 46 in ascending order; 0 is "not available", 1 unitless.
extern const std::array<SUnitRecord, 47> UnitTable;
// nullptr for a code outside the table.
const SUnitRecord* FindUnitRecord(std::int32_t unit);

// Kind 0: value x scale; kind 1: value x scale + offset; kind 2:
// (value + offset) x scale. Single precision.
struct SUnitConversion {
  float m_fScale = 1.0f;
  float m_fOffset = 0.0f;
  std::int32_t m_iKind = 0;

  float Apply(float value) const;
};

// How to convert between two units of one quantity; false (and `conversion`
// untouched) when there is no direct conversion. Any unit converts to itself.
bool convert_units(std::int32_t from, std::int32_t to, SUnitConversion& conversion);

}  // namespace aeolyx_engine_lib

namespace utilities {

// The value in the target unit; NaN when the units do not convert.
float ConvertUnitsOfValue(const float& value, std::int32_t from, std::int32_t to);
// Every value in the target unit, the missing-value marker left as it is.
// False, with `converted` untouched, when the units do not convert.
bool ConvertUnitsOfVector(const std::vector<float>& values, std::int32_t from, std::int32_t to,
                          std::vector<float>& converted);

// The quantity a unit measures; 0 for none.
std::int32_t GetUnitCategory(std::int32_t unit);
// The units of a quantity in ascending code; unit 3 (m/s per 100 m) is never
// listed.
std::vector<std::int32_t> GetUnitsOfCategory(std::int32_t quantity);

// The unit named by a text, such as "m/s", "(m/s)", "[°C]" or "%RH"; 0 when
// none. One-byte texts match case-sensitively ("C" but not "c").
std::int32_t GetUnitFromText(const std::string& text);
// The units that have a recognition pattern, in ascending code.
const std::vector<std::int32_t>& GetRecognisableUnits();
// The last group of the first match of the unit's recognition pattern in
// the text (the whole match when the pattern has no group); empty when
// nothing matches or the unit has no pattern.
std::string FindUnitTextIn(const std::string& text, std::int32_t unit, bool caseSensitive);
// Whether the whole text matches the unit's recognition pattern.
bool MatchesUnitPattern(const std::string& text, std::int32_t unit, bool caseSensitive);
// Whether the text is nothing but the unit text in parentheses, square
// brackets or braces (compared literally, ignoring ASCII case unless the
// unit text is one byte).
bool IsBracketedUnitText(const std::string& text, const std::string& unitText);
// The unit's symbol; "<unknown>" for a code outside the table.
std::string GetUnitText(std::int32_t unit);

}  // namespace utilities
