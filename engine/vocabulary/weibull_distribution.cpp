/*
 * Evaluates a Weibull density in percent from shape m_fK and scale m_fA, samples it as a curve,
 * names the fitting methods and archives the parameters.
 */
#include "engine/vocabulary/weibull_distribution.h"

#include <cereal/archives/binary.hpp>
#include <cmath>

namespace aeolyx_engine_lib {

CWeibullDistribution::~CWeibullDistribution() = default;

float CWeibullDistribution::ProbabilityDensity(float x) const {
  // The negated tests also catch NaN, and they keep zero out of the division and the power.
  if (!(x > 0.0f) || !(m_fA > 0.0f)) {
    return 0.0f;
  }
  const float ratio = x / m_fA;
  // With shape 2, scale 8 and x = 8 this gives 100 x 0.25 x 1 x exp(-1), about 9.2.
  return 100.0f * (m_fK / m_fA) * std::pow(ratio, m_fK - 1.0f) * std::exp(-std::pow(ratio, m_fK));
}

float CWeibullDistribution::DensityCurve(float lower, float upper, float factor, std::vector<float>& x,
                                         std::vector<float>& y) const {
  constexpr int kPoints = 200;
  x.assign(kPoints, 0.0f);
  y.assign(kPoints, 0.0f);
  const float step = (upper - lower) / static_cast<float>(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // Samples sit at interval midpoints: 0 to 20 gives 0.05, 0.15, up to 19.95, so neither bound
    // is sampled.
    x[i] = lower + step * (static_cast<float>(i) + 0.5f);
    y[i] = ProbabilityDensity(x[i]) * factor;
  }
  return y.back();
}

std::string_view CWeibullDistribution::GetMethodShortName() const { return GetWeibullMethodShortName(m_eMethod); }

void CWeibullDistribution::save(cereal::BinaryOutputArchive& ar) const {
  // The field order must match load, as the binary archive stores no names.
  ar(std::uint16_t{0}, m_fK, m_fA, m_eMethod);
}

void CWeibullDistribution::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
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
