#include "engine/analysis/statistics/turbulence/turbulence_bin.h"

#include <array>
#include <cmath>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/vocabulary/statistics/distribution_functions.h"

namespace aeolyx_engine_lib {
namespace {

// From this many values the key TIs' kinds are computed side by side.
constexpr std::size_t kSideBySideFrom = std::size_t{1} << 16;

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

void ComputeNormal(CVizadivaTurbulenceBin& bin, const std::vector<float>& values) {
  float minimum = 0.0f;
  utilities::GetMeanMinMax(values, bin.m_fMean, minimum, bin.m_fMax);
  bin.m_fSD = utilities::CalculateStandardDeviation(values, false);
  SetKeyTIs(bin.m_NormalKeyTIs, Spread(bin.m_fMean, bin.m_fSD));
}

void ComputeLogNormal(CVizadivaTurbulenceBin& bin, const std::vector<float>& values) {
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
    SetKeyTIs(bin.m_LogNormalKeyTIs, keys);
  }
}

void ComputeEmpirical(CVizadivaTurbulenceBin& bin, const std::vector<float>& values) {
  std::vector<float> percentiles;
  GetPercentilesOfValues(values, {50.0f, 70.0f, 84.0f, 90.0f}, percentiles);
  if (percentiles.size() == 4) {
    SetKeyTIs(bin.m_EmpiricalKeyTIs, {percentiles[0], percentiles[1], percentiles[2], percentiles[3]});
  }
}

}  // namespace

void CVizadivaTurbulenceBin::Compute(const std::vector<float>& values) {
  m_nCount = values.size();
  if (values.empty()) {
    return;
  }
  // The three kinds of key TIs only read the values and each sets its own
  // members: a long list's run side by side, each summing as alone.
  utilities::RunPieces(3, values.size() >= kSideBySideFrom, [&](std::size_t part) {
    if (part == 0) {
      ComputeNormal(*this, values);
    } else if (part == 1) {
      ComputeLogNormal(*this, values);
    } else {
      ComputeEmpirical(*this, values);
    }
  });
}

}  // namespace aeolyx_engine_lib
