// Construction, comparison and the power queries of the turbine model.

#include "engine/vocabulary/turbines/turbine_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kStandardAirDensity = 1.225f;
// The cube root as the single-precision exponent every pitch correction of
// the program uses.
constexpr float kOneThird = 0.33333334f;
constexpr float kPi = 3.1415925f;

bool NearlyEqual(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, 1e-4f); }

bool NearlyEqualLists(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), NearlyEqual);
}

bool NearlyEqualConditions(const CHighWindHysteresisSettings& a, const CHighWindHysteresisSettings& b) {
  return a.m_aPoints.size() == b.m_aPoints.size() &&
         std::equal(a.m_aPoints.begin(), a.m_aPoints.end(), b.m_aPoints.begin(),
                    [](const auto& p, const auto& q) {
                      return NearlyEqual(p.m_fSpeed, q.m_fSpeed) && NearlyEqual(p.m_fAveragingTime, q.m_fAveragingTime);
                    });
}

// A curve as every lookup reads it: the range test on all stored speeds,
// the interpolation on the speeds that have a power. Built once per call or
// once per column of speeds.
struct SCurveReading {
  explicit SCurveReading(const CTurbinePowerCurve& curve)
      : m_pfSpeeds(curve.m_afWindSpeeds.data()),
        m_pfPowers(curve.m_afPowerOutputs.data()),
        m_nPoints(std::min(curve.m_afWindSpeeds.size(), curve.m_afPowerOutputs.size())) {
    // Fewer than three speeds: an empty range, so 0 everywhere.
    if (curve.m_afWindSpeeds.size() >= 3) {
      m_fFirst = curve.m_afWindSpeeds.front();
      m_fLast = curve.m_afWindSpeeds.back();
    }
  }
  // Power at a speed, 0 outside [first, last] stored speed.
  float PowerAt(float speed) const {
    if (!(speed >= m_fFirst && speed <= m_fLast)) {
      return 0.0f;
    }
    return utilities::InterpolateOnAscendingCurve(m_pfSpeeds, m_pfPowers, m_nPoints, speed);
  }

  const float* m_pfSpeeds;
  const float* m_pfPowers;
  std::size_t m_nPoints;
  float m_fFirst = std::numeric_limits<float>::infinity();
  float m_fLast = -std::numeric_limits<float>::infinity();
};

// The density ratio of a lookup on a curve; false where every power is 0
// whatever the curve's powers.
bool FindDensityRatio(const CTurbinePowerCurve& curve, float airDensity, float& ratio) {
  if (!(curve.m_fAirDensity > 0.0f)) {
    return false;
  }
  ratio = airDensity / curve.m_fAirDensity;
  return ratio >= 0.001f;
}

}  // namespace

CTurbineProperties::CTurbineProperties()
    : m_anCurveColors{0x42019E, 0x4F3ED5, 0x436DF4, 0x61AEFD, 0x8BE0FE, 0x98F5E6,
                      0xA4DDAB, 0xA5C266, 0xBD8832, 0xA24F5E, 0x7E3E4A, 0x4B252C} {
  AddPowerCurve();
  AddDeratingCurve();
}

CTurbineProperties::~CTurbineProperties() = default;

bool CTurbineProperties::operator==(const CTurbineProperties& other) const {
  return m_strDescription == other.m_strDescription && m_strManufacturer == other.m_strManufacturer &&
         m_strWebsite == other.m_strWebsite && m_strAuthor == other.m_strAuthor && m_strNotes == other.m_strNotes &&
         m_eSourceType == other.m_eSourceType && m_strSourceText == other.m_strSourceText &&
         m_dtLastModified == other.m_dtLastModified && m_dtCreated == other.m_dtCreated &&
         m_ePowerRegulationType == other.m_ePowerRegulationType && NearlyEqual(m_fRatedPower, other.m_fRatedPower) &&
         NearlyEqual(m_fRotorDiameter, other.m_fRotorDiameter) && NearlyEqualLists(m_afHubHeights, other.m_afHubHeights) &&
         m_bEnableTemperatureShutdown == other.m_bEnableTemperatureShutdown &&
         m_bEnableTemperatureDerating == other.m_bEnableTemperatureDerating &&
         m_bEnableHighWindHysteresis == other.m_bEnableHighWindHysteresis &&
         NearlyEqual(m_fHighTemperatureShutdown, other.m_fHighTemperatureShutdown) &&
         NearlyEqual(m_fHighTemperatureRestart, other.m_fHighTemperatureRestart) &&
         NearlyEqual(m_fLowTemperatureShutdown, other.m_fLowTemperatureShutdown) &&
         NearlyEqual(m_fLowTemperatureRestart, other.m_fLowTemperatureRestart) &&
         NearlyEqualConditions(m_CutOutConditions, other.m_CutOutConditions) &&
         NearlyEqualConditions(m_RestartConditions, other.m_RestartConditions);
}

void CTurbineProperties::AddPowerCurve() {
  m_aPowerCurves.push_back(m_aPowerCurves.empty() ? CTurbinePowerCurve() : CTurbinePowerCurve(m_aPowerCurves.back()));
}

void CTurbineProperties::AddDeratingCurve() {
  m_aDeratingCurves.push_back(m_aDeratingCurves.empty() ? CTurbineDeratingCurve()
                                                        : CTurbineDeratingCurve(m_aDeratingCurves.back()));
}

const CTurbinePowerCurve* CTurbineProperties::FindNearestPowerCurve(float airDensity) const {
  if (m_aPowerCurves.size() == 1) {
    return &m_aPowerCurves.front();  // most models: no choice to make
  }
  const CTurbinePowerCurve* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const CTurbinePowerCurve& curve : m_aPowerCurves) {
    const float distance = std::fabs(curve.m_fAirDensity - airDensity);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = &curve;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Flattened: the interpolation is the whole cost of a lookup, and a call to
// it would be a fair share of it.
[[gnu::flatten]] float CTurbineProperties::GetPowerOutput(float windSpeed, float airDensity) const {
  const CTurbinePowerCurve* curve = FindNearestPowerCurve(airDensity);
  float ratio = 0.0f;
  if (curve == nullptr || curve->m_afPowerOutputs.size() < 2 || !FindDensityRatio(*curve, airDensity, ratio)) {
    return 0.0f;
  }
  const SCurveReading reading(*curve);
  if (m_ePowerRegulationType == PITCH_CONTROL) {
    // Runs of steps share a density ratio (always, without a density
    // column): the root of the last one is kept, one per thread.
    thread_local float t_fLastRatio = 1.0f;
    thread_local float t_fLastRoot = 1.0f;
    if (ratio != t_fLastRatio) {
      t_fLastRatio = ratio;
      t_fLastRoot = std::pow(ratio, kOneThird);
    }
    return reading.PowerAt(windSpeed * t_fLastRoot);
  }
  return reading.PowerAt(windSpeed) * ratio;
}

[[gnu::flatten]] void CTurbineProperties::GetPowerOutputs(const float* windSpeeds, std::size_t count, float airDensity,
                                                          float* powers) const {
  const CTurbinePowerCurve* curve = FindNearestPowerCurve(airDensity);
  float ratio = 0.0f;
  if (curve == nullptr || curve->m_afPowerOutputs.size() < 2 || !FindDensityRatio(*curve, airDensity, ratio)) {
    std::fill_n(powers, count, 0.0f);
    return;
  }
  const SCurveReading reading(*curve);
  if (m_ePowerRegulationType == PITCH_CONTROL) {
    const float root = std::pow(ratio, kOneThird);
    for (std::size_t i = 0; i < count; ++i) {
      powers[i] = reading.PowerAt(windSpeeds[i] * root);
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    powers[i] = reading.PowerAt(windSpeeds[i]) * ratio;
  }
}

float CTurbineProperties::GetAnnualEnergyFromDistribution(const std::vector<float>& binEdges,
                                                          const std::vector<float>& frequenciesPercent,
                                                          float airDensity) const {
  const std::size_t bins = frequenciesPercent.size();
  if (bins < 2 || binEdges.size() != bins + 1) {
    return -1.0f;
  }
  const std::size_t steps = std::max<std::size_t>(1, 500 / bins);
  double energy = 0.0;
  for (std::size_t i = 0; i < bins; ++i) {
    const float width = (binEdges[i + 1] - binEdges[i]) / static_cast<float>(steps);
    const float hours = frequenciesPercent[i] / 100.0f * 8760.0f / static_cast<float>(steps);
    for (std::size_t j = 0; j < steps; ++j) {
      const float speed = binEdges[i] + (static_cast<float>(j) + 0.5f) * width;
      energy += static_cast<double>(GetPowerOutput(speed, airDensity)) * hours;
    }
  }
  return static_cast<float>(energy);
}

float CTurbineProperties::GetAnnualEnergyFromWeibull(float meanSpeed, float shapeK, float airDensity) const {
  // A calm site or a shape without meaning has no wind to turn into energy.
  if (!(meanSpeed > 0.0f) || !(shapeK > 0.0f)) {
    return 0.0f;
  }
  constexpr std::size_t kBins = 1000;
  const double scale = meanSpeed / std::tgamma(1.0 + 1.0 / shapeK);
  const auto cumulative = [&](float x) { return x > 0.0f ? 1.0 - std::exp(-std::pow(x / scale, shapeK)) : 0.0; };
  std::vector<float> edges(kBins + 1);
  std::vector<float> frequencies(kBins);
  for (std::size_t i = 0; i <= kBins; ++i) {
    edges[i] = static_cast<float>(i) * 0.1f;
  }
  for (std::size_t i = 0; i < kBins; ++i) {
    frequencies[i] = static_cast<float>(100.0 * cumulative(edges[i + 1]) - 100.0 * cumulative(edges[i]));
  }
  return GetAnnualEnergyFromDistribution(edges, frequencies, airDensity);
}

void CTurbineProperties::GetStandardDensityPowerCurve(std::vector<float>& windSpeeds,
                                                      std::vector<float>& powerOutputs) const {
  windSpeeds.clear();
  powerOutputs.clear();
  if (const CTurbinePowerCurve* curve = FindNearestPowerCurve(kStandardAirDensity)) {
    windSpeeds = curve->m_afWindSpeeds;
    for (const float speed : windSpeeds) {
      powerOutputs.push_back(GetPowerOutput(speed, kStandardAirDensity));
    }
  }
}

void CTurbineProperties::GetPowerCurve(std::size_t index, std::vector<float>& windSpeeds,
                                       std::vector<float>& powerOutputs, std::vector<float>& powerCoefficients) const {
  if (index >= m_aPowerCurves.size()) {
    windSpeeds.clear();
    powerOutputs.clear();
    powerCoefficients.clear();
    return;
  }
  const CTurbinePowerCurve& curve = m_aPowerCurves[index];
  windSpeeds = curve.m_afWindSpeeds;
  powerOutputs = curve.m_afPowerOutputs;
  const float radius = m_fRotorDiameter * 0.5f;
  powerCoefficients = curve.GetPowerCoefficients(radius * kPi * radius);
}

std::vector<float> CTurbineProperties::GetAirDensities() const {
  std::vector<float> densities;
  for (const CTurbinePowerCurve& curve : m_aPowerCurves) {
    densities.push_back(curve.m_fAirDensity);
  }
  std::sort(densities.begin(), densities.end());
  return densities;
}

std::string CTurbineProperties::GetFileName() const {
  return file_functions::MakeValidFileName(m_strDescription) + ".wtp";
}

std::string CTurbineProperties::GetSourceTypeText(std::int32_t sourceType) {
  switch (sourceType) {
    case SOURCE_MANUFACTURER_GRAPH:
      return "Graph from the manufacturer";
    case SOURCE_OTHER_GRAPH:
      return "Graph from other source";
    case SOURCE_MANUFACTURER_TABLES:
      return "Tabular data from the manufacturer";
    case SOURCE_OTHER_TABLES:
      return "Tabular data from other source";
    default:
      return "Other";
  }
}

std::string CTurbineProperties::GetPowerRegulationTypeText(std::int32_t regulationType) {
  return regulationType == PITCH_CONTROL ? "Pitch control" : "Stall control";
}

}  // namespace aeolyx_engine_lib
