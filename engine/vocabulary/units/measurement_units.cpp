#include "engine/vocabulary/units/measurement_units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include "engine/foundation/texts/required_texts.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

const std::array<SUnitRecord, 47> UnitTable = {{
    {0, "<na>", "<unknown>", "<unknown>"},
    {1, "", "", "<unitless>"},
    {2, "m/s", "meters/sec", "meters per sec"},
    {3, "m/s per 100m", "m/s per 100m", "m/s per 100m"},
    {4, "km/hr", "km/hr", "kilometers per hour"},
    {5, "mph", "mi/h", "miles per hour"},
    {6, "knots", "knots", "knots"},
    {7, "cm/s", "cm/sec", "cm per second"},
    {8, "dm/s", "dm/sec", "dm per second"},
    {9, "°C", "Celsius", "degrees Celsius"},
    {10, "°C/100m", "degrees Celsius/100m", "degress Celsius per 100m"},
    {11, "°F", "Fahrenheit", "degrees Fahrenheit"},
    {12, "°/100m", "°/100m", "deg/100m"},
    {13, "K", "Kelvin", "degrees Kelvin"},
    {14, "°", "degrees", "degrees direction"},
    {15, "kPa", "kPa", "kilopascals"},
    {16, "mbar", "mbar", "millibars"},
    {17, "Pa", "Pa", "pascals"},
    {18, "hPa", "hPa", "hectopascals"},
    {19, "Atm", "atmosphere", "atmospheres"},
    {20, "inHg", "in of Hg", "inches of Mercury"},
    {21, "mmHg", "mm of Hg", "millimeters of Mercury"},
    {22, "psi", "pounds/sq in", "pounds per square inch"},
    {23, "m", "meter", "meters"},
    {24, "dm", "decimeter", "decimeters"},
    {25, "mm", "millimeter", "millimeters"},
    {26, "ft", "feet", "feet"},
    {27, "V", "Volts", "Volts"},
    {28, "mV", "millivolt", "millivolt"},
    {29, "W", "W", "watts"},
    {30, "kW", "kilowatts", "kilowatts"},
    {31, "MW", "megawatts", "megawatts"},
    {32, "kWh", "kWh", "kilowatt hours"},
    {33, "MWh", "MWh", "megawatt hours"},
    {34, "W/m²", "Watts/sq m", "watts per square meter"},
    {35, "kW/m²", "kilowatts/sq m", "kilowatts per square meter"},
    {36, "%", "Percent", "percent"},
    {37, "mm/hr", "mm/hr", "Millimeters per hour"},
    {38, "m/s²", "meters/sec sq", "meters per second squared"},
    {39, "kg/m³", "kg/m³", "kilograms per cubic meter"},
    {40, "g/kg", "g per kg", "grams per kilogram"},
    {41, "dB", "decibels", "decibels"},
    {42, "Hz", "hertz", "hertz"},
    {43, "ct", "count", "count"},
    {44, "Wh", "Wh", "watt hours"},
    {45, "Wh/m²", "Wh/m²", "watt hours per square meter"},
    {46, "kWh/m²", "kWh/m²", "killowatt hours per square meter"},
}};

namespace {

struct SUnitQuantity {
  std::int32_t unit;
  std::int32_t quantity;
};

// Ascending by unit; units 38 and 40 measure no listed quantity.
constexpr SUnitQuantity kQuantities[] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 1},   {4, 2},   {5, 2},   {6, 2},   {7, 2},   {8, 2},   {9, 4},
    {10, 15}, {11, 4},  {12, 16}, {13, 4},  {14, 5},  {15, 6},  {16, 6},  {17, 6},  {18, 6},  {19, 6},
    {20, 6},  {21, 6},  {22, 6},  {23, 3},  {24, 3},  {25, 3},  {26, 3},  {27, 10}, {28, 10}, {29, 11},
    {30, 11}, {31, 11}, {32, 12}, {33, 12}, {34, 9},  {35, 9},  {36, 8},  {37, 2},  {39, 7},  {41, 14},
    {42, 13}, {43, 13}, {44, 12}, {45, 17}, {46, 17},
};

struct SConversionRow {
  std::int32_t from;
  std::int32_t to;
  SUnitConversion conversion;
};

// Direct conversions; a kind-0 row also serves the reverse pair.
constexpr float kFiveNinths = 5.0f / 9.0f;
constexpr SConversionRow kConversions[] = {
    {26, 23, {0.3048f, 0.0f, 0}},      {24, 23, {0.1f, 0.0f, 0}},        {25, 23, {0.001f, 0.0f, 0}},
    {2, 4, {3.6f, 0.0f, 0}},           {2, 5, {2.236936f, 0.0f, 0}},     {2, 7, {100.0f, 0.0f, 0}},
    {2, 8, {10.0f, 0.0f, 0}},          {2, 6, {1.94384f, 0.0f, 0}},      {9, 11, {1.8f, 32.0f, 1}},
    {11, 9, {kFiveNinths, -32.0f, 2}}, {13, 11, {1.8f, -459.67f, 1}},    {11, 13, {kFiveNinths, 459.67f, 2}},
    {13, 9, {1.0f, -273.15f, 1}},      {9, 13, {1.0f, 273.15f, 1}},      {15, 16, {10.0f, 0.0f, 0}},
    {15, 17, {1000.0f, 0.0f, 0}},      {15, 18, {10.0f, 0.0f, 0}},       {15, 19, {0.00986923f, 0.0f, 0}},
    {15, 20, {0.2953f, 0.0f, 0}},      {15, 21, {7.50062f, 0.0f, 0}},    {15, 22, {0.145038f, 0.0f, 0}},
    {30, 29, {1000.0f, 0.0f, 0}},      {32, 44, {1000.0f, 0.0f, 0}},     {33, 32, {1000.0f, 0.0f, 0}},
    {33, 44, {1000000.0f, 0.0f, 0}},   {35, 34, {1000.0f, 0.0f, 0}},     {46, 45, {1000.0f, 0.0f, 0}},
};

const SUnitConversion* FindConversion(std::int32_t from, std::int32_t to) {
  for (const SConversionRow& row : kConversions) {
    if (row.from == from && row.to == to) {
      return &row.conversion;
    }
  }
  return nullptr;
}

}  // namespace

const SUnitRecord* FindUnitRecord(std::int32_t unit) {
  if (unit < 0 || unit >= static_cast<std::int32_t>(UnitTable.size())) {
    return nullptr;
  }
  return &UnitTable[static_cast<std::size_t>(unit)];
}

float SUnitConversion::Apply(float value) const {
  switch (m_iKind) {
    case 1:
      return value * m_fScale + m_fOffset;
    case 2:
      return (value + m_fOffset) * m_fScale;
    default:
      return value * m_fScale;
  }
}

bool convert_units(std::int32_t from, std::int32_t to, SUnitConversion& conversion) {
  if (from == to) {
    conversion = SUnitConversion{};
    return true;
  }
  const std::int32_t quantity = utilities::GetUnitCategory(from);
  if (quantity == 0 || quantity != utilities::GetUnitCategory(to)) {
    return false;
  }
  if (const SUnitConversion* direct = FindConversion(from, to)) {
    conversion = *direct;
    return true;
  }
  const SUnitConversion* reverse = FindConversion(to, from);
  if (reverse == nullptr || reverse->m_iKind != 0) {
    return false;
  }
  conversion = SUnitConversion{1.0f / reverse->m_fScale, reverse->m_fOffset, 0};
  return true;
}

}  // namespace aeolyx_engine_lib

namespace utilities {
namespace {

using aeolyx_engine_lib::SUnitConversion;

struct SUnitPattern {
  std::int32_t unit;
  std::regex ignoringCase;
  std::regex exact;
  // One of these texts (lower case) stands in every match; empty when the
  // pattern does not tell, and then it is always searched.
  std::vector<std::string> requiredTexts;
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The recognition patterns in ascending unit code, compiled once. A
// backslash stands for itself (R"re(...)re"); the one-byte Latin-1 forms of
// the degree sign (B0), the masculine ordinal (BA), o with stroke (F8) and
// the superscripts two and three (B2, B3) are spliced in as bytes, while
// \xc2\xb0 is the expression's own escape for the UTF-8 degree sign.
const std::vector<SUnitPattern>& UnitPatterns() {
  static const std::vector<SUnitPattern> patterns = [] {
    const std::pair<std::int32_t, std::string> sources[] = {
        {2, R"re((meters/second|metres/second|meters per second|metres per second|meters per sec|m s-1|m/sec|ms-1|m/s|mps))re"},
        {3, R"re((m/s/100m|mps/100m))re"},
        {4, R"re((kilometers per hour|km per hour|km/hr|kph))re"},
        {5, R"re((miles per hour|mi/hr|mi/h|mph))re"},
        {6, R"re((knot[s]?|kt[s]?))re"},
        {7, R"re((cm/s))re"},
        {8, R"re((dm/s))re"},
        {9, R"re((\bdegrees Celsius|\bdegrees C|\bCelsius|\bdeg. C|\bdeg C|\bdegC|\xc2\xb0 C|\xc2\xb0C|)re"
            "\xB0" R"re( C|)re" "\xB0" R"re(C|)re" "\xBA" R"re( C|)re" "\xBA" R"re(C|C)\b)re"},
        {10, R"re((\bdegrees C/100m|\bdegC/100m|)re" "\xB0" R"re(C/100m)\b)re"},
        {11, R"re((\bdegrees Fahrenheit|\bFahrenheit|\bdeg. F|\bdeg F|\bdegF|\xc2\xb0 F|\xc2\xb0F|)re"
             "\xB0" R"re( F|)re" "\xB0" R"re(F|)re" "\xBA" R"re( F|)re" "\xBA" R"re(F|F)\b)re"},
        {12, "(" "\xB0" R"re(/100m|\xc2\xb0/100m|\bdeg/100m)\b)re"},
        {13, R"re((\bdegrees Kelvin|\bKelvin|\bdeg. K|\bdeg K|\bdegK|\xc2\xb0 K|\xc2\xb0K|)re"
             "\xB0" R"re( K|)re" "\xB0" R"re(K|)re" "\xBA" R"re( K|)re" "\xBA" R"re(K|K)\b)re"},
        {14, R"re((\bdegrees\b|\bdeg\b|\xc2\xb0|)re" "\xB0" "|" "\xBA" "|" "\xF8" ")"},
        {15, R"re(\b(kPa|kilopascals?)\b)re"},
        {16, R"re(\b(mbar|mb|millibars?)\b)re"},
        {17, R"re(\b(Pa|pascals?)\b)re"},
        {18, R"re(\b(hPa|hectopascals?)\b)re"},
        {19, R"re(\b(atm|atmospheres?)\b)re"},
        {20, R"re(\b(in Hg|inHg|inches of mercury)\b)re"},
        {21, R"re(\b(mm Hg|mmHg|millimeters of mercury|millimetres of mercury)\b)re"},
        {22, R"re(\b(psi|pounds per square inch)\b)re"},
        {23, R"re((meter[s]?|metre[s]?|m))re"},
        {24, R"re(\b(decimeter[s]?|decimetre[s]?|dm))re"},
        {25, R"re(\b(millimeter[s]?|millimetre[s]?|mm))re"},
        {26, R"re((foot|feet|ft))re"},
        {27, R"re(\b(volts?|V)\b)re"},
        {29, R"re(\b(watts|W)\b)re"},
        {30, R"re(\b(kilowatts|kW)\b)re"},
        {31, R"re(\b(megawatts|MW)\b)re"},
        {34, R"re(\b(w/sqm\b|w/m\^2\b|w/m2\b|W/m)re" "\xB2" "|W/m" "\xC2\xB2" ")"},
        {36, R"re((\bpercent\b|%[ ]?rh\b|%))re"},
        {37, R"re((mm/hr|mm/h))re"},
        {39, R"re(\b(kg/m3\b|kg/m)re" "\xB3" "|kg/m" "\xC2\xB3" ")"},
        {40, R"re(\b(g/kg)\b)re"},
        {41, R"re(\b(decibels|dB)\b)re"},
        {42, R"re(\b(hertz|hz)\b)re"},
        {43, R"re(\b(count)\b)re"},
    };
    std::vector<SUnitPattern> compiled;
    for (const auto& [unit, pattern] : sources) {
      compiled.push_back({unit, std::regex(pattern, std::regex::ECMAScript | std::regex::icase),
                          std::regex(pattern, std::regex::ECMAScript), FindRequiredTexts(pattern)});
    }
    return compiled;
  }();
  return patterns;
}

const SUnitPattern* FindUnitPattern(std::int32_t unit) {
  for (const SUnitPattern& pattern : UnitPatterns()) {
    if (pattern.unit == unit) {
      return &pattern;
    }
  }
  return nullptr;
}

}  // namespace

const std::vector<std::int32_t>& GetRecognisableUnits() {
  static const std::vector<std::int32_t> units = [] {
    std::vector<std::int32_t> codes;
    for (const SUnitPattern& pattern : UnitPatterns()) {
      codes.push_back(pattern.unit);
    }
    return codes;
  }();
  return units;
}

std::string FindUnitTextIn(const std::string& text, std::int32_t unit, bool caseSensitive) {
  const SUnitPattern* pattern = FindUnitPattern(unit);
  std::smatch match;
  if (pattern == nullptr || !HoldsOneOf(text, pattern->requiredTexts) ||
      !std::regex_search(text, match, caseSensitive ? pattern->exact : pattern->ignoringCase)) {
    return {};
  }
  return match[match.size() - 1].str();
}

bool MatchesUnitPattern(const std::string& text, std::int32_t unit, bool caseSensitive) {
  const SUnitPattern* pattern = FindUnitPattern(unit);
  return pattern != nullptr && std::regex_match(text, caseSensitive ? pattern->exact : pattern->ignoringCase);
}

float ConvertUnitsOfValue(const float& value, std::int32_t from, std::int32_t to) {
  SUnitConversion conversion;
  if (!aeolyx_engine_lib::convert_units(from, to, conversion)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return conversion.Apply(value);
}

bool ConvertUnitsOfVector(const std::vector<float>& values, std::int32_t from, std::int32_t to,
                          std::vector<float>& converted) {
  SUnitConversion conversion;
  if (!aeolyx_engine_lib::convert_units(from, to, conversion)) {
    return false;
  }
  std::vector<float> result(values.size());
  std::transform(values.begin(), values.end(), result.begin(), [&conversion](float v) {
    return v == aeolyx_engine_lib::MissingValue ? v : conversion.Apply(v);
  });
  converted = std::move(result);
  return true;
}

std::int32_t GetUnitCategory(std::int32_t unit) {
  for (const auto& [code, quantity] : aeolyx_engine_lib::kQuantities) {
    if (code == unit) {
      return quantity;
    }
  }
  return 0;
}

std::vector<std::int32_t> GetUnitsOfCategory(std::int32_t quantity) {
  std::vector<std::int32_t> units;
  for (const auto& [code, unitQuantity] : aeolyx_engine_lib::kQuantities) {
    if (unitQuantity == quantity && code != ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND_PER_100M)) {
      units.push_back(code);
    }
  }
  return units;
}

std::int32_t GetUnitFromText(const std::string& text) {
  if (text.empty()) {
    return 0;
  }
  const bool oneByte = text.size() == 1;
  // Only a text in brackets can hold its unit with more around it.
  const bool bracketed = text.size() >= 3 && ((text.front() == '(' && text.back() == ')') ||
                                               (text.front() == '[' && text.back() == ']') ||
                                               (text.front() == '{' && text.back() == '}'));
  for (const SUnitPattern& pattern : UnitPatterns()) {
    if (!HoldsOneOf(text, pattern.requiredTexts)) {
      continue;
    }
    if (std::regex_match(text, oneByte ? pattern.exact : pattern.ignoringCase)) {
      return pattern.unit;
    }
    std::smatch match;
    if (bracketed && std::regex_search(text, match, pattern.ignoringCase)) {
      const std::string unitText = match[match.size() - 1].str();
      if (!unitText.empty() && IsBracketedUnitText(text, unitText)) {
        return pattern.unit;
      }
    }
  }
  return 0;
}

bool IsBracketedUnitText(const std::string& text, const std::string& unitText) {
  if (unitText.empty() || text.size() != unitText.size() + 2) {
    return false;
  }
  const char open = text.front();
  const char close = text.back();
  if (!((open == '(' && close == ')') || (open == '[' && close == ']') || (open == '{' && close == '}'))) {
    return false;
  }
  const std::string_view inner(text.data() + 1, unitText.size());
  if (unitText.size() == 1) {
    return inner == unitText;
  }
  return std::equal(inner.begin(), inner.end(), unitText.begin(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

std::string GetUnitText(std::int32_t unit) {
  const aeolyx_engine_lib::SUnitRecord* record = aeolyx_engine_lib::FindUnitRecord(unit);
  return record != nullptr ? std::string(record->m_sSymbol) : std::string("<unknown>");
}

}  // namespace utilities
