// Building a power curve's lookup, and its density factors.

#include "engine/vocabulary/turbines/power_curve_lookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aeolyx_engine_lib {
namespace {

// The cube root as the single-precision exponent every pitch correction of
// the program uses.
constexpr float kOneThirdExponent = 0.33333334f;
// More buckets than this buys nothing a short walk does not.
constexpr std::size_t kMostBuckets = 4096;

}  // namespace

void CPowerCurveLookup::Build(float airDensity, const std::vector<float>& windSpeeds,
                              const std::vector<float>& powerOutputs) {
  *this = CPowerCurveLookup();
  m_fAirDensity = airDensity;
  const std::size_t pairs = std::min(windSpeeds.size(), powerOutputs.size());
  m_bUsable = airDensity > 0.0f && windSpeeds.size() >= 3 && powerOutputs.size() >= 2;
  if (!m_bUsable) {
    return;
  }
  m_fFirst = windSpeeds.front();
  m_fLast = windSpeeds.back();
  m_fLowest = windSpeeds[0];
  m_fHighest = windSpeeds[pairs - 1];
  m_fLowestPower = powerOutputs[0];
  m_fHighestPower = powerOutputs[pairs - 1];

  bool ascending = true;
  float narrowest = std::numeric_limits<float>::infinity();
  m_aSegments.resize(pairs);
  for (std::size_t i = 0; i + 1 < pairs; ++i) {
    SSegment& segment = m_aSegments[i];
    segment.m_fSpeed = windSpeeds[i];
    segment.m_fPower = powerOutputs[i];
    segment.m_fRise = powerOutputs[i + 1] - powerOutputs[i];
    segment.m_fRun = windSpeeds[i + 1] - windSpeeds[i];
    if (std::fabs(segment.m_fRun) < 1e-5f) {
      // The mean plus (v − v0) × (−0) / 1 is the mean, bit for bit, zeros
      // of either sign included.
      segment.m_fPower = (powerOutputs[i] + powerOutputs[i + 1]) / 2.0f;
      segment.m_fRise = -0.0f;
      segment.m_fRun = 1.0f;
    }
    const float run = windSpeeds[i + 1] - windSpeeds[i];
    ascending = ascending && run >= 0.0f;
    if (run > 0.0f) {
      narrowest = std::min(narrowest, run);
    }
  }
  m_aSegments[pairs - 1] = {windSpeeds[pairs - 1], powerOutputs[pairs - 1], 0.0f, 1.0f};

  const float span = m_fHighest - m_fLowest;
  if (!ascending || !(span > 0.0f) || !std::isfinite(span)) {
    return;  // searched at each lookup
  }
  const double wanted = std::ceil(static_cast<double>(span) / static_cast<double>(narrowest));
  const std::size_t buckets = static_cast<std::size_t>(std::clamp(wanted, 1.0, static_cast<double>(kMostBuckets)));
  m_fBucketsPerSpeed = static_cast<float>(static_cast<double>(buckets) / static_cast<double>(span));
  // Each bucket starts at the segment of a speed a little below its own
  // start, so that rounding in the bucket's index never lands past the
  // right segment; the walk at each lookup covers the rest.
  const double width = static_cast<double>(span) / static_cast<double>(buckets);
  m_anBucketSegments.resize(buckets);
  std::size_t segment = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const double start = static_cast<double>(m_fLowest) + (static_cast<double>(b) - 0.01) * width;
    while (segment + 2 < pairs && static_cast<double>(windSpeeds[segment + 1]) <= start) {
      ++segment;
    }
    m_anBucketSegments[b] = static_cast<std::uint32_t>(segment);
  }
}

std::size_t CPowerCurveLookup::SearchSegment(float speed) const {
  const auto above = std::upper_bound(m_aSegments.begin(), m_aSegments.end(), speed,
                                      [](float v, const SSegment& segment) { return v < segment.m_fSpeed; });
  return static_cast<std::size_t>(above - m_aSegments.begin()) - 1;
}

float CPowerCurveLookup::CDensityFactor::Compute(float airDensity, const CPowerCurveLookup& lookup) const {
  const float ratio = airDensity / lookup.m_fAirDensity;
  float factor = std::numeric_limits<float>::quiet_NaN();
  if (ratio >= 0.001f) {
    factor = m_bPitch ? std::pow(ratio, kOneThirdExponent) : ratio;
  }
  m_nLast.store(std::bit_cast<std::uint32_t>(airDensity) |
                    static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(factor)) << 32,
                std::memory_order_relaxed);
  return factor;
}

}  // namespace aeolyx_engine_lib
