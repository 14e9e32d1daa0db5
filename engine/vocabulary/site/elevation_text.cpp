#include "engine/vocabulary/site/elevation_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <regex>
#include <string_view>

#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr SLengthUnitWord kLengthUnits[] = {
    {"m", ToCode(EUnit::METRES), 1.0},
    {"metre", ToCode(EUnit::METRES), 1.0},
    {"metres", ToCode(EUnit::METRES), 1.0},
    {"meter", ToCode(EUnit::METRES), 1.0},
    {"meters", ToCode(EUnit::METRES), 1.0},
    {"km", ToCode(EUnit::METRES), 1000.0},
    {"kilometre", ToCode(EUnit::METRES), 1000.0},
    {"kilometres", ToCode(EUnit::METRES), 1000.0},
    {"kilometer", ToCode(EUnit::METRES), 1000.0},
    {"kilometers", ToCode(EUnit::METRES), 1000.0},
    {"ft", ToCode(EUnit::FEET), 1.0},
    {"feet", ToCode(EUnit::FEET), 1.0},
    {"foot", ToCode(EUnit::FEET), 1.0},
};

}  // namespace

std::span<const SLengthUnitWord> LengthUnitWords() { return kLengthUnits; }

std::optional<double> ReadElevationNumber(const std::string& text) {
  std::string trimmed = utilities::Trim(text);
  // A sign apart from its digits ("- 12") is still the number's.
  if (trimmed.size() > 1 && (trimmed.front() == '-' || trimmed.front() == '+')) {
    trimmed = trimmed.front() + utilities::Trim(trimmed.substr(1));
  }
  if (trimmed.empty() || !utilities::IsNumber(trimmed)) {
    return std::nullopt;
  }
  const double value = utilities::StringToDouble(trimmed);
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

namespace {

// The number of a field that groups its thousands with blanks ("1 200 m",
// "-1 200,5 m"; a no-break or thin space counts as a blank) with the blanks
// taken out, so that it reads as one number; any other text unchanged.
std::string WithoutThousandsBlanks(const std::string& written) {
  constexpr std::string_view kSpaces[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
  std::string text;
  text.reserve(written.size());
  for (std::size_t at = 0; at < written.size();) {
    const auto space = std::find_if(std::begin(kSpaces), std::end(kSpaces),
                                    [&](std::string_view s) { return written.compare(at, s.size(), s) == 0; });
    text += space != std::end(kSpaces) ? ' ' : written[at];
    at += space != std::end(kSpaces) ? space->size() : 1;
  }
  static const std::regex grouped(R"(^(\s*[+-]?\s*)([0-9]{1,3}(?: [0-9]{3})+)([.,][0-9]+)?([^0-9.,].*|)$)");
  std::smatch match;
  if (!std::regex_match(text, match, grouped)) {
    return text;
  }
  std::string number = match[2].str();
  std::erase(number, ' ');
  // After blank groups a comma can only be the decimal mark.
  std::string decimals = match[3].str();
  if (!decimals.empty()) {
    decimals.front() = '.';
  }
  return match[1].str() + number + decimals + match[4].str();
}

}  // namespace

bool IsSiteElevation(double metres) {
  return std::isfinite(metres) && metres >= kLowestSiteElevationMetres && metres <= kHighestSiteElevationMetres;
}

std::optional<SElevationText> ParseElevationText(const std::string& text) {
  static const std::regex numberThenRest(R"(^\s*([+-]?\s*[0-9][0-9.,]*|[+-]?[.,][0-9]+)(.*)$)");
  // What may follow the unit: the height's reference.
  static const std::regex reference(
      R"(\s*(?:a\.?s\.?l\.?|a\.?m\.?s\.?l\.?|m\.?s\.?l\.?|above\s+(?:mean\s+)?sea\s+level)\s*$)", std::regex::icase);
  static const std::regex gluedReference(R"(^(m|km|ft)(?:asl|amsl|msl)$)", std::regex::icase);
  std::smatch match;
  const std::string bounded = WithoutThousandsBlanks(utilities::BoundForRegex(WithHyphenMinus(text)));
  if (!std::regex_match(bounded, match, numberThenRest)) {
    return std::nullopt;
  }
  const std::optional<double> value = ReadElevationNumber(match[1].str());
  if (!value) {
    return std::nullopt;
  }
  std::string unitText = match[2].str();
  std::erase_if(unitText, [](char c) { return c == '(' || c == ')' || c == '[' || c == ']'; });
  unitText = utilities::Trim(std::regex_replace(unitText, reference, ""));
  if (std::smatch glued; std::regex_match(unitText, glued, gluedReference)) {
    unitText = glued[1].str();
  }
  SElevationText read;
  double factor = 1.0;
  read.m_fValue = static_cast<float>(*value);
  read.m_iUnit = ToCode(EUnit::METRES);
  if (!unitText.empty()) {
    utilities::ToLowerCase(unitText);
    const auto known = std::find_if(std::begin(kLengthUnits), std::end(kLengthUnits),
                                    [&unitText](const SLengthUnitWord& u) { return unitText == u.m_sWord; });
    if (known == std::end(kLengthUnits)) {
      return std::nullopt;
    }
    factor = known->m_dFactor;
    read.m_fValue = static_cast<float>(*value * factor);
    read.m_iUnit = known->m_iUnit;
  }
  // A number no site has is damage, not an elevation: checked in metres,
  // before it was held in a float it may not fit.
  constexpr double kMetresPerFoot = 0.3048;
  const double metres = *value * factor * (read.m_iUnit == ToCode(EUnit::FEET) ? kMetresPerFoot : 1.0);
  if (!IsSiteElevation(metres)) {
    return std::nullopt;
  }
  return read;
}

}  // namespace aeolyx_engine_lib
