/*
 * Evaluates a Weibull distribution from its shape k and scale A, and writes and reads its binary
 * record. The density is the base: the curve samples it at fixed points for plotting. The goodness
 * of fit works from the cumulative form instead, comparing what the fit and the data put into each
 * bin. Densities and probabilities are in percent.
 */
#include "engine/vocabulary/statistics/weibull_distribution.h"

#include <cereal/archives/binary.hpp>
#include <cmath>

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {

CWeibullDistribution::~CWeibullDistribution() = default;

float CWeibullDistribution::GetProbabilityDensity(float x) const {
  // The negated comparisons also turn away NaN, for which x > 0 is false, so neither pow nor the
  // division by A sees one.
  if (!(x > 0.0f) || !(m_fA > 0.0f)) {
    return 0.0f;
  }
  const float ratio = x / m_fA;
  // With k 2 and A 10, x = 10 gives 100 * 0.2 * 1 * exp(-1), about 7.36 percent per unit.
  return 100.0f * (m_fK / m_fA) * std::pow(ratio, m_fK - 1.0f) * std::exp(-std::pow(ratio, m_fK));
}

float CWeibullDistribution::DensityCurve(float lower, float upper, float factor, std::vector<float>& x,
                                         std::vector<float>& y) const {
  constexpr int kPoints = 200;
  x.assign(kPoints, 0.0f);
  y.assign(kPoints, 0.0f);
  const float step = (upper - lower) / static_cast<float>(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // Over [0, 20] the step is 0.1, so the points run from 0.05 to 19.95 and neither bound is
    // sampled.
    x[i] = lower + step * (static_cast<float>(i) + 0.5f);
    y[i] = GetProbabilityDensity(x[i]) * factor;
  }
  return y.back();
}

float CWeibullDistribution::GetGoodnessOfFit(const std::vector<float>& values) const {
  constexpr unsigned kFewestBins = 40;
  constexpr unsigned kMostBins = 80;
  float minimum = 0.0f;
  float maximum = 0.0f;
  utilities::GetMinMax(values.data(), values.size(), minimum, maximum);
  float lower = 0.0f;
  float upper = 0.0f;
  utilities::GetNiceAxisRange(minimum, maximum, lower, upper);
  const unsigned bins = utilities::GetNiceIntervalCount(lower, upper, kFewestBins, kMostBins);
  const float width = (upper - lower) / static_cast<float>(bins);
  std::vector<float> grid(bins + 1);
  std::vector<float> fitted(bins + 1, 0.0f);
  // One edge more than there are bins, since a bin's probability is the difference between the
  // cumulative values at its two edges.
  for (unsigned j = 0; j <= bins; ++j) {
    grid[j] = lower + static_cast<float>(j) * width;
    if (grid[j] > 0.0f && m_fA > 0.0f) {
      // Edges at or below zero, or a scale of 0, keep the initial 0 percent. With k 2 and A 10 the
      // edge at 10 gets about 63.2.
      fitted[j] = 100.0f * static_cast<float>(1.0 - std::exp(-std::pow(static_cast<double>(grid[j] / m_fA), m_fK)));
    }
  }
  std::vector<float> sorted(values);
  utilities::SortAscending(sorted);
  std::vector<float> empirical;
  utilities::GetCumulativePercentages(sorted, grid, empirical);
  // Per-bin probabilities of the data (e) and of the fit (f).
  double meanOfData = 0.0;
  for (unsigned j = 0; j < bins; ++j) {
    meanOfData += empirical[j + 1] - empirical[j];
  }
  meanOfData /= static_cast<double>(bins);
  double residual = 0.0;
  double total = 0.0;
  for (unsigned j = 0; j < bins; ++j) {
    const double e = empirical[j + 1] - empirical[j];
    const double f = fitted[j + 1] - fitted[j];
    residual += (e - f) * (e - f);
    total += (e - meanOfData) * (e - meanOfData);
  }
  // A residual of 2 against a total of 8 gives 0.75; a residual above the total gives a negative
  // result.
  return total > 0.0 ? static_cast<float>(1.0 - residual / total) : 0.0f;
}

std::string_view CWeibullDistribution::GetMethodShortName() const { return GetWeibullMethodShortName(m_eMethod); }

void CWeibullDistribution::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_fK, m_fA, m_eMethod);
}

void CWeibullDistribution::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  // The fields must be read in the order save writes them, because the binary archive stores no
  // names.
  ar(version, m_fK, m_fA, m_eMethod);
}

std::string_view GetWeibullMethodLongName(std::int32_t method) {
  switch (method) {
    case 1: return "Maximum likelihood";
    case 2: return "Least squares";
    case 3: return "ZIdP";
    case 4: return "Layoutra";
    default: return {};
  }
}

std::string_view GetWeibullMethodShortName(std::int32_t method) {
  switch (method) {
    case 1: return "ML";
    case 2: return "LS";
    case 3: return "ZIdP";
    case 4: return "LY";
    default: return {};
  }
}

}  // namespace aeolyx_engine_lib
