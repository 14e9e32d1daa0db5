#pragma once
// The best-fit normal curve drawn over the histogram of annual means: 50
// points across three standard deviations either side of the mean, the
// density in percent times the bin width so that it compares with the
// bins' frequencies.

#include <vector>

namespace ui {

struct SNormalFitPoints {
  std::vector<float> m_afX;
  std::vector<float> m_afY;
};

// No points without two means that spread, or without two bin edges: the
// densities would divide by zero or the width be undefined. The width is
// that of the second bin when there are three edges or more, since the
// first one may be narrower.
SNormalFitPoints GetAnnualMeansNormalFit(const std::vector<float>& means, const std::vector<float>& edges);

}  // namespace ui
