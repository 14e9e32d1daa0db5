/*
 * Generate turns one column into a finished comparison: it filters and converts the values, takes
 * the observed figures, runs the fits and the histogram through RunPieces, then derives the plot
 * curves. The order matters, because MakeCurves reads the histogram edges and the fitted
 * distributions, and MakeCumulativeCurves also reads the curve speeds that MakeCurves has just
 * filled. Results pass between these steps through the members, indexed by EFit. The two helpers
 * in the unnamed namespace evaluate a fitted distribution at one speed, in percent.
 */
#include "engine/analysis/statistics/distributions/weibull_comparison.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Half the standard air density, kg/m³: power density is 0.6125 v³.
constexpr double kHalfAirDensity = 0.6125;

// The fit's cumulative percentage at x: 0 for x <= 0 or no scale.
float GetCumulativeValue(const CWeibullDistribution& fit, double x) {
  // Besides the meaning at zero speed, the guard keeps a negative base out of std::pow, which
  // gives NaN for a fractional exponent, and avoids dividing by a scale of 0.
  if (x <= 0.0 || fit.m_fA <= 0.0f) {
    return 0.0f;
  }
  // At x equal to the scale the result is 100 (1 - 1/e), about 63.2, whatever the shape.
  return static_cast<float>(100.0 * (1.0 - std::exp(-std::pow(x / fit.m_fA, static_cast<double>(fit.m_fK)))));
}

// The density of the fit at x in percent of one bin of the width; 0 for
// x <= 0 or no scale.
float GetCurveValue(const CWeibullDistribution& fit, double x, double width) {
  const double k = fit.m_fK;
  const double a = fit.m_fA;
  if (x <= 0.0 || a <= 0.0) {
    return 0.0f;
  }
  const double ratio = x / a;
  // The width turns a density per m/s into a share of one bin, so the curve can be laid over the
  // histogram. With k = 2, A = 8, x = 8 and a width of 1 this is 100 x 0.25 x 1 x 0.368, about 9.2
  // percent.
  return static_cast<float>(100.0 * width * (k / a) * std::pow(ratio, k - 1.0) * std::exp(-std::pow(ratio, k)));
}

}  // namespace

CVizadivaWeibullComparison::CWeibullFitResults::~CWeibullFitResults() = default;

void CVizadivaWeibullComparison::CWeibullFitResults::Set(const std::vector<float>& values, float observedMean,
                                                         const CWeibullDistribution& distribution,
                                                         std::uint64_t milliseconds) {
  m_Distribution = distribution;
  const double k = distribution.m_fK;
  const double a = distribution.m_fA;
  // For k = 2 and A = 8 the mean is 8 x 0.886, about 7.09 m/s, and the power density below is
  // 0.6125 x 512 x 1.329, about 417 W/m².
  m_fMeanSpeed = static_cast<float>(a * std::tgamma(1.0 + 1.0 / k));
  m_fRSquared = distribution.GetGoodnessOfFit(values);
  // Without a positive observed mean the chance is 1, and a fit without a scale puts nothing above
  // a positive mean, hence 0. Otherwise A = 8, k = 2 and a mean of 8 give exp(-1), about 0.37.
  m_fProbabilityAboveObservedMean =
      observedMean > 0.0f ? (a > 0.0 ? static_cast<float>(std::exp(-std::pow(observedMean / a, k))) : 0.0f) : 1.0f;
  m_fPowerDensity = static_cast<float>(kHalfAirDensity * a * a * a * std::tgamma(1.0 + 3.0 / k));
  m_nFitMilliseconds = milliseconds;
}

CVizadivaWeibullComparison::CVizadivaWeibullComparison() { Reset(); }

// Defined here because the header only forward-declares CFilterCriteria, and deleting it through
// the unique_ptr needs the complete type.
CVizadivaWeibullComparison::~CVizadivaWeibullComparison() = default;

// Clears the figures, the filter and the caption only; the curve vectors are not touched here, so
// Generate empties them itself before it appends to them.
void CVizadivaWeibullComparison::Reset() {
  for (CWeibullFitResults& results : m_aFitResults) {
    results.m_fMeanSpeed = 0.0f;
    results.m_fRSquared = 0.0f;
    results.m_fProbabilityAboveObservedMean = 0.0f;
    results.m_fPowerDensity = 0.0f;
    results.m_nFitMilliseconds = 0;
  }
  m_fObservedMeanSpeed = 0.0f;
  m_fObservedFractionAboveMean = 0.0f;
  m_fObservedPowerDensity = 0.0f;
  m_nValueCount = 0;
  m_pFilterCriteria.reset();
  m_sCaption.clear();
}

void CVizadivaWeibullComparison::Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                          const CBinSettings& bins, const std::string& caption) {
  Reset();
  // A copy of its own, so the comparison does not depend on how long the caller keeps the filter.
  // It is stored with the caption before the column lookup, and both are therefore set even when
  // no column is found.
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
  m_sCaption = caption;
  m_afCurveSpeeds.clear();
  m_afMaximumLikelihoodCurve.clear();
  m_afLeastSquaresCurve.clear();
  m_afZIdPCurve.clear();
  m_afLayoutraCurve.clear();
  m_afObservedCumulative.clear();
  m_afWeibullPlotX.clear();
  m_afWeibullPlotY.clear();
  for (std::size_t j = 0; j < FIT_COUNT; ++j) {
    m_aFittedCumulative[j].clear();
    m_aWeibullPlotLines[j].clear();
  }
  const CDataColumn* column = workbook.GetDataColumn(key);
  if (column == nullptr) {
    return;
  }
  m_kColumn = key;
  m_sColumnLabel = column->GetLabel(true);

  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {key}, filter, GetReceiver());
  // The values are read from the resampled column over the same chain that the filter produced; a
  // null result becomes an empty sample, and the code below carries on with it.
  const CDataColumn* onGrid = workbook.GetResampledDataColumn(key, chain);
  const std::vector<float> raw = onGrid != nullptr ? onGrid->GetValues(chain, false) : std::vector<float>();
  std::vector<float> values;
  if (!utilities::ConvertUnitsOfVector(raw, column->GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND), values)) {
    values.clear();
  }

  float minimum = 0.0f;
  float maximum = 0.0f;
  utilities::GetMeanMinMax(values, m_fObservedMeanSpeed, minimum, maximum);
  m_nValueCount = values.size();
  // The guard avoids dividing by a count of 0; the figures then stay at the zeros from Reset.
  if (!values.empty()) {
    std::uint64_t above = 0;
    double power = 0.0;
    for (const float v : values) {
      // Strictly above: a value equal to the mean does not count. For 4, 6 and 8 m/s the mean is 6
      // and the fraction 1/3. The power averages the cubes, 0.6125 x 792 / 3 = 161.7, while the
      // cube of the mean would give only 132.3.
      above += v > m_fObservedMeanSpeed ? 1 : 0;
      power += kHalfAirDensity * static_cast<double>(v) * v * v;
    }
    const auto n = static_cast<double>(values.size());
    m_fObservedFractionAboveMean = static_cast<float>(static_cast<double>(above) / n);
    m_fObservedPowerDensity = static_cast<float>(power / n);
  }

  const auto fitTimed = [&](EFit slot, const auto& fit) {
    const auto start = std::chrono::steady_clock::now();
    const CWeibullDistribution distribution = fit();
    // The clock is read before Set runs, so the goodness of fit computed there is not part of the
    // fit's time. The later integer division drops the remainder: 1,999,999 ns is stored as 1 ms.
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    m_aFitResults[slot].Set(values, m_fObservedMeanSpeed, distribution,
                            static_cast<std::uint64_t>(elapsed.count()) / 1'000'000);
  };
  // The histogram and the four fits only read the values and each writes
  // its own results: they run side by side, each fit timed on its own.
  utilities::RunPieces(FIT_COUNT + 1, true, [&](std::size_t piece) {
    // Pieces 0 to 3 are the EFit values and double as slots in m_aFitResults; piece 4, equal to
    // FIT_COUNT, falls to the default and bins the histogram. A new fit needs its own case here,
    // or its piece would bin the histogram a second time.
    switch (piece) {
      case MAXIMUM_LIKELIHOOD:
        fitTimed(MAXIMUM_LIKELIHOOD, [&] { return CWeibullDistribution::FitMaximumLikelihood(values); });
        break;
      case LEAST_SQUARES:
        fitTimed(LEAST_SQUARES, [&] {
          float quality = 0.0f;
          return CWeibullDistribution::FitLeastSquares(values, quality);
        });
        break;
      case ZIDP:
        fitTimed(ZIDP, [&] { return CWeibullDistribution::FitZIdP(values); });
        break;
      case LAYOUTRA:
        fitTimed(LAYOUTRA, [&] { return CWeibullDistribution::FitLayoutraMethod(values); });
        break;
      default:
        m_Histogram.BinAndFit(values, ToCode(EUnit::METRES_PER_SECOND), std::string(), bins, 0);
        break;
    }
  });
  MakeCurves();
  // The sample is handed over last, since the pieces above refer to it by reference.
  MakeCumulativeCurves(std::move(values));
}

void CVizadivaWeibullComparison::MakeCurves() {
  const std::vector<float>& edges = m_Histogram.m_afEdges;
  // With a last edge of 25 the step is 0.25, and the midpoints below run from 0.125 to 24.875, so
  // x is never 0.
  const double step = edges.size() >= 2 ? static_cast<double>(edges.back()) / kCurvePoints : 0.01;
  double width = -1.0;
  if (edges.size() >= 3) {
    width = static_cast<double>(edges[2]) - edges[1];
  } else if (edges.size() == 2) {
    width = static_cast<double>(edges[1]) - edges[0];
  }
  // The order must follow EFit, because the index j picks both the curve and the fit it is drawn
  // from.
  std::array<std::vector<float>*, FIT_COUNT> curves{&m_afMaximumLikelihoodCurve, &m_afLeastSquaresCurve, &m_afZIdPCurve,
                                                    &m_afLayoutraCurve};
  for (std::size_t i = 0; i < kCurvePoints; ++i) {
    const double x = (static_cast<double>(i) + 0.5) * step;
    m_afCurveSpeeds.push_back(static_cast<float>(x));
    for (std::size_t j = 0; j < FIT_COUNT; ++j) {
      curves[j]->push_back(GetCurveValue(m_aFitResults[j].m_Distribution, x, width));
    }
  }
}

void CVizadivaWeibullComparison::MakeCumulativeCurves(std::vector<float> values) {
  const std::vector<float>& edges = m_Histogram.m_afEdges;
  if (values.empty() || edges.empty()) {
    return;
  }
  // The parameter is this method's own vector, so sorting it in place disturbs nobody else.
  utilities::SortAscending(values);
  utilities::GetCumulativePercentages(values, edges, m_afObservedCumulative);
  for (std::size_t j = 0; j < FIT_COUNT; ++j) {
    for (const float x : m_afCurveSpeeds) {
      m_aFittedCumulative[j].push_back(GetCumulativeValue(m_aFitResults[j].m_Distribution, x));
    }
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const double fraction = m_afObservedCumulative[i] / 100.0;
    // The ends are left out because their logarithms are infinite: a fraction of 0 gives ln(0),
    // and so does 1 - F for a fraction of 1. A fraction of 0.632 plots at about 0.
    if (edges[i] > 0.0f && fraction > 0.0 && fraction < 1.0) {
      m_afWeibullPlotX.push_back(static_cast<float>(std::log(static_cast<double>(edges[i]))));
      m_afWeibullPlotY.push_back(static_cast<float>(std::log(-std::log(1.0 - fraction))));
    }
  }
  if (m_afWeibullPlotX.empty()) {
    return;
  }
  for (std::size_t j = 0; j < FIT_COUNT; ++j) {
    const CWeibullDistribution& fit = m_aFitResults[j].m_Distribution;
    // Two points are enough for a straight line. With k = 2 and A = 8 a speed of 4 lies at 2 (ln 4
    // - ln 8), about -1.39, and the line crosses 0 at v = A. A fit without a scale keeps an empty
    // line.
    if (fit.m_fA > 0.0f) {
      const double logScale = std::log(static_cast<double>(fit.m_fA));
      for (const float x : {m_afWeibullPlotX.front(), m_afWeibullPlotX.back()}) {
        m_aWeibullPlotLines[j].push_back(static_cast<float>(fit.m_fK * (x - logScale)));
      }
    }
  }
}

}  // namespace aeolyx_engine_lib
