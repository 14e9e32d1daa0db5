#pragma once
// The EWTS II estimate of the 50-year wind from the Weibull shape k and
// the mean wind speed alone: the "Exact", "Gumbel" and "Davenport" ratios
// of the reference speed to the mean, at the analysis' k and tabulated over
// a range of k for the EWTS tab. Optionally k and the mean come from the
// windiest direction sector.

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsExtremeWind;

class CVizadivaExtremeWindEWTS : public CVizadiva, public CVizadivaUnitBase {
 public:
  static constexpr float kCurveStep = 0.01f;

  CVizadivaExtremeWindEWTS();
  CVizadivaExtremeWindEWTS(const CVizadivaExtremeWindEWTS&) = default;
  CVizadivaExtremeWindEWTS& operator=(const CVizadivaExtremeWindEWTS&) = default;
  ~CVizadivaExtremeWindEWTS() override;

  // k and the mean (m/s) from the parent statistics, or from the windiest
  // sector of the frame's primary direction column when the settings ask
  // for it, and the curves from k = 1 to 2.5 (or the half step at or above
  // k). False for a missing column and in gusts mode, where k and the mean
  // become 0 and the curves stay.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                const CStatsDataColumn& parent);
  void Reset();

  // Vref / Vave; not a number at k = 0.
  static double RatioExact(float k);
  static double RatioGumbel(float k);
  static double RatioDavenport(float k);

  std::vector<CStatsDataColumn> m_aSectorStats;  // in m/s
  std::int32_t m_iWindiestSector = -1;
  float m_fWeibullK = 0.0f;
  float m_fMeanSpeed = 0.0f;  // m/s
  std::uint64_t m_nCount = 0;  // the speeds k and the mean come from
  float m_fCurveKStart = 1.0f;
  float m_fCurveKEnd = 2.5f;
  std::vector<float> m_afCurveK;
  std::vector<float> m_afRatioExact;
  std::vector<float> m_afRatioGumbel;
  std::vector<float> m_afRatioDavenport;
};

}  // namespace aeolyx_engine_lib
