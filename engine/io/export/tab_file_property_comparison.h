#pragma once
// How well a frequency table written to a TAB file reproduces the series it
// was made from: the series' means beside those of the table. The TAB
// export fills it; no figure is known until the export has computed it, and
// the power densities stay not known for a speed without a power density
// column.

#include <cstdint>
#include <optional>

namespace aeolyx_engine_lib {

class CTabFilePropertyComparison {
 public:
  std::optional<std::uint64_t> m_onTimeSteps;  // exported
  std::optional<float> m_ofMeanSpeed;          // m/s, of the series
  std::optional<float> m_ofMoMMSpeed;
  std::optional<float> m_ofMeanWPD;  // W/m2, of the series
  std::optional<float> m_ofMoMMWPD;
  std::optional<float> m_ofTabMeanSpeed;  // of the table's frequency distribution
  // Of the table at a constant air density, the site's mean.
  std::optional<float> m_ofTabMeanWPD;
};

}  // namespace aeolyx_engine_lib
