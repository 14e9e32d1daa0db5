#include "engine/analysis/statistics/turbulence/turbulence_bin.h"

#include <array>
#include <cmath>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/distribution_functions.h"

namespace aeolyx_engine_lib {
namespace {

// Standard-normal quantiles of the 50th, 70th, 84th and 90th percentile.
constexpr std::array<float, 4> kZ = {0.0f, 0.524f, 1.0f, 1.28f};

void SetKeyTIs(CVizadivaTurbulenceBin::SKeyTIs& keys, const std::array<float, 4>& values) {
  keys.m_fP50 = values[0];
  keys.m_fP70 = values[1];
  keys.m_fP84 = values[2];
  keys.m_fP90 = values[3];
}

std::array<float, 4> Spread(float mean, float sd) {
  std::array<float, 4> out{};
  for (std::size_t k = 0; k < kZ.size(); ++k) {
    out[k] = mean + kZ[k] * sd;
  }
  return out;
}

}  // namespace

void CVizadivaTurbulenceBin::Compute(const std::vector<float>& values) {
  m_nCount = values.size();
  if (values.empty()) {
    return;
  }
  float minimum = 0.0f;
  utilities::GetMeanMinMax(values, m_fMean, minimum, m_fMax);
  m_fSD = utilities::CalculateStandardDeviation(values, false);
  SetKeyTIs(m_NormalKeyTIs, Spread(m_fMean, m_fSD));

  std::vector<float> logarithms;
  logarithms.reserve(values.size());
  for (const float value : values) {
    if (value > 0.0f) {
      logarithms.push_back(std::log(value));
    }
  }
  if (!logarithms.empty()) {
    float mu = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    utilities::GetMeanMinMax(logarithms, mu, low, high);
    std::array<float, 4> keys = Spread(mu, utilities::CalculateStandardDeviation(logarithms, false));
    for (float& key : keys) {
      key = std::exp(key);
    }
    SetKeyTIs(m_LogNormalKeyTIs, keys);
  }

  std::vector<float> percentiles;
  GetPercentilesOfValues(values, {50.0f, 70.0f, 84.0f, 90.0f}, percentiles);
  if (percentiles.size() == 4) {
    SetKeyTIs(m_EmpiricalKeyTIs, {percentiles[0], percentiles[1], percentiles[2], percentiles[3]});
  }
}

}  // namespace aeolyx_engine_lib
