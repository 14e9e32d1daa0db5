#pragma once
// The wind-speed distribution of the basic site-suitability analysis: the
// measured distribution of one speed column with its Weibull fit, the
// column's statistics in m/s, and three frequency curves on the grid of the
// measured bins: the fitted Weibull distribution, its shape rescaled to a
// chosen mean, and the Rayleigh distribution of a reference mean.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class TriKey;

// One Weibull curve as the plot draws it.
struct SWeibullCurve {
  std::vector<float> m_afSpeed;      // 200 speeds over the bins
  std::vector<float> m_afFrequency;  // percent per bin width
  CWeibullDistribution m_Weibull;
  std::int32_t m_iColor = 0;
};

class CVizadivaFrequencyByBinBSS : public CVizadiva {
 public:
  static constexpr std::int32_t kBarColor = 12950383;       // RGB(111, 155, 197)
  static constexpr std::int32_t kScaledColor = 0x567D00;    // RGB(0, 125, 86)
  static constexpr std::int32_t kRayleighColor = 0x3F3DB4;  // RGB(180, 61, 63)

  CVizadivaFrequencyByBinBSS() = default;
  CVizadivaFrequencyByBinBSS(const CVizadivaFrequencyByBinBSS&) = default;
  CVizadivaFrequencyByBinBSS& operator=(const CVizadivaFrequencyByBinBSS&) = default;
  ~CVizadivaFrequencyByBinBSS() override;

  // The distribution of the keyed column under the filter (automatic bins)
  // and the curves; the means are in m/s, a negative scale mean standing
  // for the measured mean. False, changing nothing, when the key finds no
  // column or its frame on the filter's grid is missing.
  bool Generate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& key, float scaleMean,
                float rayleighMean);
  // Rebuilds the three curves from the fit and the statistics. The curves
  // are in the units of the bars, the means converted into them; without
  // bins (fewer than two edges) they hold no points.
  bool UpdateCurves(float scaleMean, float rayleighMean);

  CVizadivaFrequencyByBin m_FrequencyByBin;
  std::string m_sColumnLabel;
  std::int32_t m_iBarColor = 0xFFFFFF;
  CStatsBasic m_Stats;  // m/s
  SWeibullCurve m_FittedCurve;
  SWeibullCurve m_ScaledCurve;
  SWeibullCurve m_RayleighCurve;
  std::int32_t m_iDecimals = 3;
};

}  // namespace aeolyx_engine_lib
