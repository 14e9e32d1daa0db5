/*
 * Fits and evaluates a piecewise-linear curve of target against reference for each division.
 * FitDivision takes the division's pairs, has FitDivisionCurve build the line, the slices and the
 * R2, and stores the result in the properties under that division. PredictInDivision later reads
 * it back from there, so a division must be fitted before it is predicted. The line comes first
 * within the fit, because thinly filled slices take their value from it.
 */
#include "engine/editing/mcp_algorithms/mcp_algorithm_vertical_slice.h"

#include <algorithm>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/float_statistics.h"

namespace aeolyx_engine_lib {
namespace {

// A slice with 5 pairs uses their mean; with 4 it takes the line's value.
constexpr std::uint64_t kFewestPairsForSliceMean = 5;

}  // namespace

CMCPAlgorithmPiecewiseLinear::CMCPAlgorithmPiecewiseLinear(EMCPAlgorithm algorithm)
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(algorithm)) {
  // Built from the settings that the base constructor has just stored, so the base must be
  // initialised first.
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesPiecewiseLinear>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmVerticalSlice::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmVerticalSlice(*this));
}

void CMCPAlgorithmPiecewiseLinear::FitDivisionLine(const CMCPDivisionData& data, float& slope, float& intercept,
                                                   float& r2) const {
  const CRegressionResultsLLS line(data.m_afReference, data.m_afTarget);
  // An invalid regression gives the line y = 0, which thinly filled slices then take as their
  // value.
  slope = line.m_bValid ? line.m_fSlope : 0.0f;
  intercept = line.m_bValid ? line.m_fIntercept : 0.0f;
  r2 = line.m_bValid ? line.m_fR2 : 0.0f;
}

SMCPPiecewiseLinearFit CMCPAlgorithmPiecewiseLinear::FitDivisionCurve(const CMCPDivisionData& data) const {
  const auto* settings = dynamic_cast<const CMCPAlgorithmSettingsPiecewiseLinear*>(m_pSettings.get());
  // At least one slice, as the width is divided by this number; 10 if the settings are of another
  // kind.
  const std::size_t bins = static_cast<std::size_t>(std::max(settings != nullptr ? settings->m_nWindSpeedBins : 10, 1));
  const std::vector<float>& r = data.m_afReference;
  const std::vector<float>& t = data.m_afTarget;
  const float largest = r.empty() ? 0.0f : *std::max_element(r.begin(), r.end());
  float low = 0.0f;
  float high = 0.0f;
  utilities::GetNiceAxisRange(0.0f, largest, low, high, static_cast<int>(bins));
  const float width = (high - low) / static_cast<float>(bins);

  SMCPPiecewiseLinearFit fit;
  float lineR2 = 0.0f;
  FitDivisionLine(data, fit.m_fSlope, fit.m_fIntercept, lineR2);
  // Runs to bins + 1 and so gives bins + 2 edges: 10 slices over 0 to 20 have edges 0, 2, and so
  // on up to 22. The last edge bounds no slice.
  for (std::size_t k = 0; k <= bins + 1; ++k) {
    fit.m_afBinEdges.push_back(low + static_cast<float>(k) * width);
  }
  std::vector<double> sums(bins, 0.0);
  fit.m_anTimeStepsPerBin.assign(bins, 0);
  for (std::size_t j = 0; j < std::min(r.size(), t.size()); ++j) {
    // The slice of lower <= r < upper, found as the fit's edges test it.
    const auto edge = std::upper_bound(fit.m_afBinEdges.begin(), fit.m_afBinEdges.begin() + static_cast<std::ptrdiff_t>(bins + 1), r[j]);
    // With edges 0, 2, 4, 6 a reference of 4 finds edge 6 and so belongs to the slice from 4 to 6.
    // Values below the first edge, or at or above the end of the last slice, enter no mean.
    if (edge == fit.m_afBinEdges.begin() || edge == fit.m_afBinEdges.begin() + static_cast<std::ptrdiff_t>(bins + 1)) {
      continue;
    }
    const auto k = static_cast<std::size_t>(edge - fit.m_afBinEdges.begin() - 1);
    sums[k] += t[j];
    ++fit.m_anTimeStepsPerBin[k];
  }
  for (std::size_t k = 0; k < bins; ++k) {
    const float centre = (fit.m_afBinEdges[k] + fit.m_afBinEdges[k + 1]) / 2.0f;
    const std::uint64_t count = fit.m_anTimeStepsPerBin[k];
    fit.m_afKnotSpeeds.push_back(centre);
    // With the line y = 0.9x + 0.5, a slice centred on 5 that holds 4 pairs gets the value 5.0.
    fit.m_afKnotValues.push_back(count >= kFewestPairsForSliceMean
                                     ? static_cast<float>(sums[k] / static_cast<double>(count))
                                     : fit.m_fSlope * centre + fit.m_fIntercept);
  }
  // Needs the finished knots, so it comes after the loop. The curve is tried out in temporary
  // properties, which leaves those of the caller unchanged.
  const std::vector<float> predictions = PredictWithOverallCurve<CMCPAlgorithmPropertiesPiecewiseLinear>(
      r, [&](CMCPAlgorithmPropertiesPiecewiseLinear& temporary) {
        temporary.SetFit(CMCPDivision(1, -1, -1, -1, false), fit);
      });
  fit.m_fR2 = utilities::GetCoefficientOfDetermination(t, predictions);
  return fit;
}

void CMCPAlgorithmPiecewiseLinear::FitDivision(CMCPAlgorithmProperties& properties,
                                               const CMCPDivision& division) const {
  // Properties of another kind are left as they are.
  if (auto* piecewise = dynamic_cast<CMCPAlgorithmPropertiesPiecewiseLinear*>(&properties)) {
    piecewise->SetFit(division, FitDivisionCurve(properties.GetDivisionData(division)));
  }
}

float CMCPAlgorithmPiecewiseLinear::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                    float /*direction*/, const CMCPDivision& division) const {
  // The cast is not checked: the properties must be the piecewise-linear kind that the constructor
  // makes.
  const auto& piecewise = static_cast<const CMCPAlgorithmPropertiesPiecewiseLinear&>(properties);
  return piecewise.GetFitFor(division).Evaluate(reference);
}

}  // namespace aeolyx_engine_lib
