/*
 * Makes ratio and difference comparisons with predictable figures, and reads back a colour's
 * lightness and a plot's reference lines. MakeRatio and MakeDifference add labels, and for a
 * difference units, to the bins that MakeSectorBins fills by one formula for both bin types.
 */
#pragma once
// For tests: made ratio and difference comparisons by sector.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "plotting/plot_rectangular.h"

namespace ui::testing {

// Sector i of n centred at first + 360 i / n: quartiles and median around
// base + i / 10; the listed sectors hold no values.
template <class TBin>
std::vector<TBin> MakeSectorBins(int n, float first, float base, const std::vector<int>& empty) {
  // With n of 0 this is an empty list and nothing is divided by n; a negative n would turn into a
  // huge size in the cast.
  std::vector<TBin> bins(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TBin& bin = bins[static_cast<std::size_t>(i)];
    // With 4 sectors from 0 the midpoints are 0, 90, 180 and 270. It is set before the check for
    // empty sectors, so those have their midpoint too.
    bin.m_fSectorMidpoint = first + 360.0f * static_cast<float>(i) / static_cast<float>(n);
    if (std::find(empty.begin(), empty.end(), i) != empty.end()) {
      continue;
    }
    bin.m_nCount = 10;
    // For a base of 1, sector 3 gets a median of 1.3 and quartiles of 1.25 and 1.35.
    bin.m_fMedian = base + 0.1f * static_cast<float>(i);
    bin.m_fPercentile25 = bin.m_fMedian - 0.05f;
    bin.m_fPercentile75 = bin.m_fMedian + 0.05f;
  }
  return bins;
}

inline aeolyx_engine_lib::CVizadivaRatioBySector MakeRatio(int n, float first, const std::vector<int>& empty = {},
                                                           float base = 1.0f) {
  aeolyx_engine_lib::CVizadivaRatioBySector ratio;
  ratio.m_sFirstLabel = "Speed 80m A";
  ratio.m_sSecondLabel = "Speed 80m B";
  ratio.m_aBins = MakeSectorBins<aeolyx_engine_lib::CVizadivaRatioBySectorBin>(n, first, base, empty);
  return ratio;
}

inline aeolyx_engine_lib::CVizadivaDifferenceBySector MakeDifference(int n, float first,
                                                                     const std::vector<int>& empty = {},
                                                                     float base = -0.3f) {
  aeolyx_engine_lib::CVizadivaDifferenceBySector difference;
  difference.m_sFirstLabel = "Speed 80m A";
  difference.m_sSecondLabel = "Speed 80m B";
  difference.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  // With the default base of -0.3 the medians rise from below zero to about 0 at sector 3 and are
  // positive after it.
  difference.m_aBins = MakeSectorBins<aeolyx_engine_lib::CVizadivaDifferenceBySectorBin>(n, first, base, empty);
  return difference;
}

// Lightness is read from bits 16 to 23 of the converted colour.
inline std::uint32_t LightnessOf(std::uint32_t color) { return (utilities::RGBToHSL(color) >> 16) & 0xFF; }

// The plot's horizontal reference lines, each without text or extent.
inline std::vector<float> YCustomValues(const plotting::MPlotRectangular& plot) {
  std::vector<float> values;
  for (const plotting::SCustomAxisLabel& label : plot.m_yCustomLabels) {
    // A failed expectation is reported but does not stop the loop, so the values of all labels are
    // still returned, in the plot's order.
    EXPECT_TRUE(label.text.empty());
    EXPECT_FALSE(label.bHasExtent);
    values.push_back(label.fValue);
  }
  return values;
}

}  // namespace ui::testing
