#pragma once
// The four Weibull fits of one wind-speed sample (maximum likelihood, least
// squares, ZIdP, Layoutra), each timed, with what each fitted distribution
// implies (mean speed, mean power density, the chance of exceeding the
// observed mean, R² against the data) beside the observed figures, the
// observed histogram and a density curve of each fit: the Weibull
// comparison plot of the speed-distribution window. Speeds in m/s.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

class CVizadivaWeibullComparison : public callbacks::CCallbackTransmitter {
 public:
  class CWeibullFitResults {
   public:
    CWeibullFitResults() = default;
    CWeibullFitResults(const CWeibullFitResults&) = default;
    CWeibullFitResults& operator=(const CWeibullFitResults&) = default;
    virtual ~CWeibullFitResults();

    // The fitted distribution and what it implies for the values.
    void Set(const std::vector<float>& values, float observedMean, const CWeibullDistribution& distribution,
             std::uint64_t milliseconds);

    CWeibullDistribution m_Distribution;
    float m_fMeanSpeed = 0.0f;                     // A Γ(1 + 1/k)
    float m_fRSquared = 0.0f;                      // against the sample
    float m_fProbabilityAboveObservedMean = 0.0f;  // exp(-(v/A)^k), 1 without a mean
    float m_fPowerDensity = 0.0f;                  // 0.6125 A³ Γ(1 + 3/k), W/m²
    std::uint64_t m_nFitMilliseconds = 0;
  };
  enum EFit : std::size_t { MAXIMUM_LIKELIHOOD = 0, LEAST_SQUARES = 1, ZIDP = 2, LAYOUTRA = 3, FIT_COUNT = 4 };
  static constexpr std::size_t kCurvePoints = 100;

  CVizadivaWeibullComparison();
  ~CVizadivaWeibullComparison() override;

  // Zero results and times, no filter, no caption.
  void Reset();
  // The keyed column's values under the filter, in m/s, fitted four ways.
  // Nothing is computed when the key finds no column; a column whose units
  // do not convert to m/s gives no values.
  void Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter, const CBinSettings& bins,
                const std::string& caption);

  TriKey m_kColumn;
  std::string m_sColumnLabel;  // with the frame's name
  CBinSettings m_BinSettings;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;  // of the last Generate
  std::string m_sCaption;
  std::vector<float> m_afCurveSpeeds;
  // Density of each fit at the curve speeds, in percent per histogram bin.
  std::vector<float> m_afMaximumLikelihoodCurve;
  std::vector<float> m_afLeastSquaresCurve;
  std::vector<float> m_afZIdPCurve;
  std::vector<float> m_afLayoutraCurve;
  // Cumulative frequency in percent: of the values at or below each
  // histogram edge, and of each fit at the curve speeds.
  std::vector<float> m_afObservedCumulative;
  std::array<std::vector<float>, FIT_COUNT> m_aFittedCumulative;
  // The Weibull plot, on which a Weibull distribution is a straight line:
  // ln v against ln(-ln(1 - F)) at the histogram edges whose observed
  // cumulative F lies strictly between 0 and 1, and each fit's line
  // k (ln v - ln A) at the first and last of those ln v.
  std::vector<float> m_afWeibullPlotX;
  std::vector<float> m_afWeibullPlotY;
  std::array<std::vector<float>, FIT_COUNT> m_aWeibullPlotLines;
  std::array<CWeibullFitResults, FIT_COUNT> m_aFitResults;
  float m_fObservedMeanSpeed = 0.0f;
  float m_fObservedFractionAboveMean = 0.0f;
  float m_fObservedPowerDensity = 0.0f;  // mean of 0.6125 v³
  std::uint64_t m_nValueCount = 0;
  CVizadivaFrequencyByBin m_Histogram;

 private:
  void MakeCurves();
  void MakeCumulativeCurves(std::vector<float> values);
};

}  // namespace aeolyx_engine_lib
