/*
 * Sorts a sample and gives each rank the percentage of the sample above it, then lays a normal
 * curve with the same mean and deviation beside it. Generate fills the member vectors that the two
 * const lookups read, so it has to run first. Both lookups size their outputs in PrepareResults
 * and share LookUp, which relies on exceedance falling while the values rise.
 */
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/numbers/curves_and_directions.h"

namespace aeolyx_engine_lib {
namespace {

// Plotting position (rank + 0.5) / n, as a percentage exceeded.
float GetExceedance(std::size_t rank, std::size_t n) {
  // The half step keeps the ends off 0 and 100: ranks 0 and 3 of 4 give 87.5 and 12.5.
  return 100.0f - (static_cast<float>(rank) + 0.5f) * 100.0f / static_cast<float>(n);
}

void LookUp(const std::vector<float>& exceedance, const std::vector<float>& values,
            const std::vector<float>& percentages, std::vector<float>& result, std::vector<bool>& found) {
  // Leaves the outputs as PrepareResults set them, so an empty curve does not produce -1.
  if (exceedance.empty() || exceedance.size() != values.size()) {
    return;
  }
  for (std::size_t i = 0; i < percentages.size(); ++i) {
    // The curve descends, so front() is its highest percentage. The ends count as outside: on a
    // curve from 87.5 to 12.5, asking for 87.5 gives -1.
    const float p = percentages[i];
    // A NaN curve (no spread) holds nothing: both tests fail.
    if (p < exceedance.front() && p > exceedance.back()) {
      result[i] = utilities::InterpolateOnCurve(exceedance, values, p);
      found[i] = true;
    } else {
      result[i] = -1.0f;
    }
  }
}

void PrepareResults(const std::vector<float>& percentages, std::vector<float>& values, std::vector<bool>& found) {
  // resize keeps the caller's old entries and zeroes just the added ones: {3} for two percentages
  // becomes {3, 0}. The flags, not the values, tell what was found.
  values.resize(percentages.size(), 0.0f);
  found.assign(percentages.size(), false);
}

}  // namespace

CVizadivaProbabilityOfExceedence::~CVizadivaProbabilityOfExceedence() = default;

bool CVizadivaProbabilityOfExceedence::Generate(const std::vector<float>& sample, std::int32_t units,
                                                const std::string& unitsText) {
  m_iUnits = units;
  m_sUnitsLabel = unitsText;
  m_afSortedValues.clear();
  m_afExceedance.clear();
  m_afNormalValues.clear();
  m_afNormalExceedance.clear();
  m_fMean = 0.0f;
  m_fStandardDeviation = 0.0f;
  if (sample.empty()) {
    return false;
  }

  std::vector<float> sorted(sample);
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  if (n <= kMostEmpiricalPoints) {
    m_afExceedance.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      m_afExceedance.push_back(GetExceedance(i, n));
    }
    m_afSortedValues = std::move(sorted);
  } else {
    // Evenly spaced ranks from the smallest to the largest value.
    m_afSortedValues.reserve(kMostEmpiricalPoints);
    m_afExceedance.reserve(kMostEmpiricalPoints);
    const float last = static_cast<float>(kMostEmpiricalPoints - 1);
    for (std::size_t j = 0; j < kMostEmpiricalPoints; ++j) {
      const auto k = static_cast<std::size_t>(
          std::lround(static_cast<float>(j) * static_cast<float>(n - 1) / last));
      m_afSortedValues.push_back(sorted[k]);
      // Uses the rank in the whole sample, not j, so thinned points stay on the full curve: with n
      // = 2500, j = 1 gives k = 3 and 99.86.
      m_afExceedance.push_back(GetExceedance(k, n));
    }
  }

  double sum = 0.0;
  for (const float value : sample) {
    sum += value;
  }
  m_fMean = static_cast<float>(sum / static_cast<double>(n));
  // The n - 1 divisor would be zero for a single value, whose deviation therefore stays 0.
  if (n >= 2) {
    double squares = 0.0;
    for (const float value : sample) {
      const double deviation = static_cast<double>(value) - static_cast<double>(m_fMean);
      squares += deviation * deviation;
    }
    m_fStandardDeviation = static_cast<float>(std::sqrt(squares / static_cast<double>(n - 1)));
  }

  const float sd = m_fStandardDeviation;
  // Without spread (one value, or all alike) there is no normal curve: its
  // points would divide by a zero deviation.
  if (!(sd > 0.0f)) {
    return true;
  }
  const auto points = static_cast<std::size_t>(std::max(m_iNormalPoints, 0));
  m_afNormalValues.reserve(points);
  m_afNormalExceedance.reserve(points);
  for (std::size_t i = 0; i < points; ++i) {
    const float value = m_fMean - 3.0f * sd + static_cast<float>(i) * 6.0f * sd / static_cast<float>(points - 1);
    m_afNormalValues.push_back(value);
    // The erf term is the percentage below the value, hence the subtraction: 50 at the mean, about
    // 99.865 at three deviations under it.
    m_afNormalExceedance.push_back(100.0f - 50.0f * (1.0f + std::erf((value - m_fMean) / (1.4142135f * sd))));
  }
  return true;
}

void CVizadivaProbabilityOfExceedence::GetEmpiricalValuesAtExceedance(const std::vector<float>& percentages,
                                                                      std::vector<float>& values,
                                                                      std::vector<bool>& found) const {
  PrepareResults(percentages, values, found);
  LookUp(m_afExceedance, m_afSortedValues, percentages, values, found);
}

void CVizadivaProbabilityOfExceedence::GetNormalValuesAtExceedance(const std::vector<float>& percentages,
                                                                   std::vector<float>& values,
                                                                   std::vector<bool>& found) const {
  PrepareResults(percentages, values, found);
  // Compares with the current m_iNormalPoints, so changing that member after Generate turns this
  // lookup off until the curve is generated again.
  if (m_afNormalValues.size() == static_cast<std::size_t>(std::max(m_iNormalPoints, 0))) {
    LookUp(m_afNormalExceedance, m_afNormalValues, percentages, values, found);
  }
}

}  // namespace aeolyx_engine_lib
