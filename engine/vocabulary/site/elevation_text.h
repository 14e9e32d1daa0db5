#pragma once
// Reads the elevation of a site out of the text of a file's elevation field:
// a sign, digits with a decimal point or comma (or digit grouping, "1,234"),
// then a length unit and words of the height's reference ("m ASL",
// "ft a.s.l.", "(m)"); no unit is metres. Anything else in the field leaves
// it not read, never read as another number of the text.

#include <cstdint>
#include <optional>
#include <string>

namespace aeolyx_engine_lib {

struct SElevationText {
  float m_fValue = 0.0f;
  std::int32_t m_iUnit = 0;
};

// The number alone: the whole trimmed text of one number shape; none for
// anything else ("abc", "n/a", "1.2.3", "").
std::optional<double> ReadElevationNumber(const std::string& text);
// The number and its unit; none when the text holds no number first, or
// after it anything but a length unit and reference words.
std::optional<SElevationText> ParseElevationText(const std::string& text);

}  // namespace aeolyx_engine_lib
