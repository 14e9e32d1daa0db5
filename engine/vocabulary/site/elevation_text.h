#pragma once
// Reads the elevation of a site out of the text of a file's elevation field:
// a sign (any minus character, or plus), digits with a decimal point or
// comma (or digit grouping, "1,234" or "1 234"), then one length unit of
// LengthUnitWords and words of the height's reference ("m ASL",
// "ft a.s.l.", "(m)"); no unit is metres. Anything else in the field leaves
// it not read, never read as another number of the text, and so does an
// elevation no site has (IsSiteElevation).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace aeolyx_engine_lib {

struct SElevationText {
  float m_fValue = 0.0f;
  std::int32_t m_iUnit = 0;
};

// A unit word an elevation may carry, whole and in any case, the unit the
// location keeps it in and the factor to that unit (kilometres are kept as
// metres).
struct SLengthUnitWord {
  const char* m_sWord;
  std::int32_t m_iUnit;
  double m_dFactor;
};
std::span<const SLengthUnitWord> LengthUnitWords();

// The elevations a site may have, in metres: below the lowest dry land
// and above the highest summit is no site, and a number of that size in
// an elevation field is damage.
inline constexpr double kLowestSiteElevationMetres = -500.0;
inline constexpr double kHighestSiteElevationMetres = 9000.0;
bool IsSiteElevation(double metres);

// The number alone: the whole trimmed text of one number shape; none for
// anything else ("abc", "n/a", "1.2.3", "").
std::optional<double> ReadElevationNumber(const std::string& text);
// The number and its unit; none when the text holds no number first, or
// after it anything but a length unit and reference words.
std::optional<SElevationText> ParseElevationText(const std::string& text);

}  // namespace aeolyx_engine_lib
