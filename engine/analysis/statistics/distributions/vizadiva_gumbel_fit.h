#pragma once
// The Gumbel fit of extreme values (annual or periodic maxima, storm peaks)
// observed over a number of years: the values are sorted, given plotting
// positions and their annual probabilities, optionally raised to a power,
// and fitted by the Simple, Harris 1996 or Harris 1999 method
// (gumbel_fits.h) to the annual Gumbel distribution, which then answers
// return-period questions and gives the fitted and empirical curves. The
// extreme-wind units each hold one; the extreme-wind tool fits values
// typed by the user.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/gumbel_fits.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsGumbelFit {
 public:
  enum EMethod : std::int32_t { SIMPLE = 0, HARRIS_1996 = 1, HARRIS_1999 = 2 };

  CVizadivaSettingsGumbelFit() = default;
  CVizadivaSettingsGumbelFit(const CVizadivaSettingsGumbelFit&) = default;
  CVizadivaSettingsGumbelFit& operator=(const CVizadivaSettingsGumbelFit&) = default;
  virtual ~CVizadivaSettingsGumbelFit();

  // The values are raised to this power before fitting (2 fits squared
  // speeds, whose distribution suits some climates better).
  float m_fExponent = 1.0f;
  std::int32_t m_eMethod = SIMPLE;
};

class CVizadivaGumbelFit : public CVizadiva {
 public:
  CVizadivaGumbelFit();
  CVizadivaGumbelFit(const CVizadivaGumbelFit&) = default;
  CVizadivaGumbelFit& operator=(const CVizadivaGumbelFit&) = default;
  ~CVizadivaGumbelFit() override;

  // Empties the results and the inputs; keeps the settings and the Harris
  // 1996 limit.
  void Reset();
  // Fits `values` (any order) observed over `years`; true when fitted, else
  // the status tells why not. `decimals` is how the values are written.
  bool Fit(const std::vector<float>& values, const CVizadivaSettingsGumbelFit& settings, float years,
           const std::string& name, std::int64_t units, std::int64_t decimals);

  bool IsFitted() const;
  // The value exceeded once in `years` on average, in the units of the
  // values (the exponent undone); 0 for a period of a year or less, -1
  // when not fitted.
  float GetSpeedForReturnPeriod(float years) const;
  // The same in the fitted variable (the values raised to the exponent),
  // where the fitted plots draw: 0 for a period of a year or less, -1 when
  // not fitted.
  float GetTransformedValueForReturnPeriod(float years) const;
  // The name, with "^" and the exponent when it is not 1.
  std::string GetLabel() const;

  // Fitted curves: with `useData` at the fit's own points (transformed
  // values, histogram edges, values), otherwise over the axes below. All 0
  // when not fitted.
  void GetFittedCDF(std::vector<float>& x, std::vector<float>& curve, bool useData) const;
  // One value per midpoint of consecutive x values.
  void GetFittedPDF(std::vector<float>& x, std::vector<float>& curve, bool useData) const;
  void GetFittedExceedance(std::vector<float>& x, std::vector<float>& curve, bool useData) const;
  // 100 values from the smallest (transformed) value to the (transformed)
  // 100-year value; 0 to 1 when not fitted.
  void GetTransformedAxis(std::vector<float>& axis) const;
  void GetSpeedAxis(std::vector<float>& axis) const;

  std::int64_t m_nMaxValuesForHarris1996 = 120;
  std::vector<float> m_afValues;             // ascending
  std::vector<float> m_afTransformedValues;  // each value to the exponent
  std::vector<float> m_afPlottingPositions;  // i / (n + 1), per event
  std::vector<float> m_afAnnualProbabilities;
  std::vector<float> m_afExceedanceProbabilities;
  std::vector<float> m_afAnnualExceedanceProbabilities;
  std::vector<float> m_afFitValues;  // the transformed values the method used
  std::vector<float> m_afFitReducedVariates;
  std::vector<float> m_afHistogramBinEdges;
  std::vector<float> m_afHistogramDensity;  // empirical annual density per bin
  EGumbelFitStatus m_eStatus = EGumbelFitStatus::NOT_FITTED;
  float m_fScale = 0.0f;
  float m_fMode = 0.0f;
  float m_fFittedEventsPerYear = 0.0f;  // 1 once fitted: the distribution is annual
  std::uint64_t m_nFitValueCount = 0;
  float m_fRSquared = 0.0f;
  CVizadivaSettingsGumbelFit m_Settings;
  float m_fYears = 0.0f;
  std::string m_sName;
  std::int64_t m_iUnits = 0;  // of the values, for display only
  std::int64_t m_nDecimals = 0;

 private:
  // The status, with scale, mode, R2, events per year and value count 0.
  void ClearResult(EGumbelFitStatus status);
  // False, with no bins, when the transformed values have no finite range.
  bool BuildEmpiricalDensity();
  void GetAxis(float lower, float upper, std::vector<float>& axis) const;
};

}  // namespace aeolyx_engine_lib
