#pragma once
// How well a frequency table written to a TAB file reproduces the series it
// was made from: the series' means beside those of the table. The TAB
// export fills it; every figure is -1 until the export has computed it,
// and the power densities stay -1 for a speed without a power density
// column.

#include <cstdint>

namespace aeolyx_engine_lib {

class CTabFilePropertyComparison {
 public:
  bool m_bComputed = false;
  std::uint64_t m_nTimeSteps = 0;  // exported, once computed
  float m_fMeanSpeed = -1.0f;      // m/s, of the series
  float m_fMoMMSpeed = -1.0f;
  float m_fMeanWPD = -1.0f;  // W/m2, of the series
  float m_fMoMMWPD = -1.0f;
  float m_fTabMeanSpeed = -1.0f;  // of the table's frequency distribution
  // Of the table at a constant air density, the site's mean.
  float m_fTabMeanWPD = -1.0f;
};

}  // namespace aeolyx_engine_lib
