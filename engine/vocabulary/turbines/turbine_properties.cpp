// Construction, comparison and the power queries of the turbine model.

#include "engine/vocabulary/turbines/turbine_properties.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kStandardAirDensity = 1.225f;
constexpr float kPi = 3.1415925f;

// The tolerance is relative: a rated power of 2000 equals 2000.1, but not 2002.
bool NearlyEqual(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, 1e-4f); }

// A speed or density that is no number, or the missing value: the power is
// not known.
bool IsUnknown(float value) { return std::isnan(value) || value == MissingValue; }

// The sizes are compared first because std::equal takes its length from the first list and would
// read past the end of a shorter second one. Order counts: hub heights 80, 100 differ from 100,
// 80.
bool NearlyEqualLists(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), NearlyEqual);
}

// Conditions are compared by position, so the same pairs of speed and time in another order count
// as different.
bool NearlyEqualConditions(const CHighWindHysteresisSettings& a, const CHighWindHysteresisSettings& b) {
  return a.m_aPoints.size() == b.m_aPoints.size() &&
         std::equal(a.m_aPoints.begin(), a.m_aPoints.end(), b.m_aPoints.begin(),
                    [](const auto& p, const auto& q) {
                      return NearlyEqual(p.m_fSpeed, q.m_fSpeed) && NearlyEqual(p.m_fAveragingTime, q.m_fAveragingTime);
                    });
}

}  // namespace

CTurbineProperties::CTurbineProperties()
    : m_anCurveColors{0x42019E, 0x4F3ED5, 0x436DF4, 0x61AEFD, 0x8BE0FE, 0x98F5E6,
                      0xA4DDAB, 0xA5C266, 0xBD8832, 0xA24F5E, 0x7E3E4A, 0x4B252C} {
  // Both lists are still empty here, so each call adds a default curve rather than a copy.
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

// Growing the list can move the curves in memory, so a pointer or reference to one taken before
// this call must not be used after it.
void CTurbineProperties::AddPowerCurve() {
  m_aPowerCurves.push_back(m_aPowerCurves.empty() ? CTurbinePowerCurve() : CTurbinePowerCurve(m_aPowerCurves.back()));
}

void CTurbineProperties::AddDeratingCurve() {
  m_aDeratingCurves.push_back(m_aDeratingCurves.empty() ? CTurbineDeratingCurve()
                                                        : CTurbineDeratingCurve(m_aDeratingCurves.back()));
}

// The pointer leads into m_aPowerCurves and holds only until that list changes.
const CTurbinePowerCurve* CTurbineProperties::FindNearestPowerCurve(float airDensity) const {
  if (m_aPowerCurves.size() == 1) {
    return &m_aPowerCurves.front();  // most models: no choice to make
  }
  const CTurbinePowerCurve* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const CTurbinePowerCurve& curve : m_aPowerCurves) {
    const float distance = std::fabs(curve.GetAirDensity() - airDensity);
    // The strict comparison keeps the earlier curve on a tie. For 1.22 and curves at 1.15, 1.25,
    // 1.2 and 1.2, the distances are about 0.07, 0.03, 0.02 and 0.02, so the third one is
    // returned.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = &curve;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// The curve's lookup holds what does not change from one call to the next
// (its usability, segments and the last density's factor), so a call is
// the interpolation and a few compares.
[[gnu::flatten]] float CTurbineProperties::GetPowerOutput(float windSpeed, float airDensity) const {
  // Tested before the curve is looked at, so an unknown input reads as missing even on a model
  // without a usable curve, where a known one reads 0.
  if (IsUnknown(windSpeed) || IsUnknown(airDensity)) {
    return MissingValue;
  }
  const CTurbinePowerCurve* curve = FindNearestPowerCurve(airDensity);
  if (curve == nullptr || !curve->GetLookup().IsUsable()) {
    return 0.0f;
  }
  const CPowerCurveLookup& lookup = curve->GetLookup();
  if (m_ePowerRegulationType == PITCH_CONTROL) {
    // A NaN factor makes a NaN speed, which reads 0.
    return lookup.PowerAt(windSpeed * lookup.GetPitchFactor(airDensity));
  }
  const float ratio = lookup.GetStallFactor(airDensity);
  // Here the speed stays and the power is scaled: 846 kW at 1.225 becomes about 760 kW at 1.1. The
  // NaN ratio has to be caught, since multiplying by it would give NaN instead of 0.
  return std::isnan(ratio) ? 0.0f : lookup.PowerAt(windSpeed) * ratio;
}

// Follows the same branches and the same order of arithmetic as GetPowerOutput, because both must
// agree bit for bit. A change to one has to be made in the other.
[[gnu::flatten]] void CTurbineProperties::GetPowerOutputs(const float* windSpeeds, std::size_t count, float airDensity,
                                                          float* powers) const {
  if (IsUnknown(airDensity)) {
    std::fill_n(powers, count, MissingValue);
    return;
  }
  const CTurbinePowerCurve* curve = FindNearestPowerCurve(airDensity);
  if (curve == nullptr || !curve->GetLookup().IsUsable()) {
    for (std::size_t i = 0; i < count; ++i) {
      // An unusable curve does not hide a missing speed: it stays missing, and only known speeds
      // read 0.
      powers[i] = IsUnknown(windSpeeds[i]) ? MissingValue : 0.0f;
    }
    return;
  }
  const CPowerCurveLookup& lookup = curve->GetLookup();
  const bool pitch = m_ePowerRegulationType == PITCH_CONTROL;
  const float factor = pitch ? lookup.GetPitchFactor(airDensity) : lookup.GetStallFactor(airDensity);
  if (pitch) {
    for (std::size_t i = 0; i < count; ++i) {
      powers[i] = IsUnknown(windSpeeds[i]) ? MissingValue : lookup.PowerAt(windSpeeds[i] * factor);
    }
    return;
  }
  // The factor is the same for the whole column, so its NaN test is made once. Pitch control needs
  // no such test, as a NaN speed already reads 0.
  const bool noPower = std::isnan(factor);
  for (std::size_t i = 0; i < count; ++i) {
    powers[i] = IsUnknown(windSpeeds[i]) ? MissingValue : noPower ? 0.0f : lookup.PowerAt(windSpeeds[i]) * factor;
  }
}

float CTurbineProperties::GetAnnualEnergyFromDistribution(const std::vector<float>& binEdges,
                                                          const std::vector<float>& frequenciesPercent,
                                                          float airDensity) const {
  const std::size_t bins = frequenciesPercent.size();
  if (bins < 2 || binEdges.size() != bins + 1) {
    return -1.0f;
  }
  // Ten bins get 50 samples each; from 501 bins on the division gives 0, which the lower bound
  // raises to one sample.
  const std::size_t steps = std::max<std::size_t>(1, 500 / bins);
  double energy = 0.0;
  for (std::size_t i = 0; i < bins; ++i) {
    const float width = (binEdges[i + 1] - binEdges[i]) / static_cast<float>(steps);
    // Each sample stands for an equal share of its bin's time: 20 % of the year in 50 steps is
    // 1752 h / 50 = 35.04 h.
    const float hours = frequenciesPercent[i] / 100.0f * 8760.0f / static_cast<float>(steps);
    for (std::size_t j = 0; j < steps; ++j) {
      // Samples sit in the middle of their steps: a bin from 6 to 8 m/s in 50 steps of 0.04 begins
      // at 6.02.
      const float speed = binEdges[i] + (static_cast<float>(j) + 0.5f) * width;
      energy += static_cast<double>(GetPowerOutput(speed, airDensity)) * hours;
    }
  }
  return static_cast<float>(energy);
}

// Turns the Weibull curve into a binned distribution and leaves the summing to
// GetAnnualEnergyFromDistribution, which takes one midpoint for each of the 1000 bins. The negated
// comparisons also catch a NaN mean or shape, which a plain test for zero or less would let
// through.
float CTurbineProperties::GetAnnualEnergyFromWeibull(float meanSpeed, float shapeK, float airDensity) const {
  // A calm site or a shape without meaning has no wind to turn into energy.
  if (!(meanSpeed > 0.0f) || !(shapeK > 0.0f)) {
    return 0.0f;
  }
  constexpr std::size_t kBins = 1000;
  // The mean of a Weibull distribution is scale × Γ(1 + 1/k), solved here for the scale: a mean of
  // 7.5 m/s with k = 2 gives about 8.46 m/s.
  const double scale = meanSpeed / std::tgamma(1.0 + 1.0 / shapeK);
  const auto cumulative = [&](float x) { return x > 0.0f ? 1.0 - std::exp(-std::pow(x / scale, shapeK)) : 0.0; };
  std::vector<float> edges(kBins + 1);
  std::vector<float> frequencies(kBins);
  for (std::size_t i = 0; i <= kBins; ++i) {
    // Each edge is computed from its index rather than by adding 0.1 repeatedly, so rounding
    // errors do not pile up towards 100 m/s.
    edges[i] = static_cast<float>(i) * 0.1f;
  }
  for (std::size_t i = 0; i < kBins; ++i) {
    // The share of time in a bin is the difference of the cumulative values at its edges, in
    // percent as the distribution method expects. The subtraction runs in double because
    // neighbouring values can be very close.
    frequencies[i] = static_cast<float>(100.0 * cumulative(edges[i + 1]) - 100.0 * cumulative(edges[i]));
  }
  return GetAnnualEnergyFromDistribution(edges, frequencies, airDensity);
}

void CTurbineProperties::GetStandardDensityPowerCurve(std::vector<float>& windSpeeds,
                                                      std::vector<float>& powerOutputs) const {
  windSpeeds.clear();
  powerOutputs.clear();
  if (const CTurbinePowerCurve* curve = FindNearestPowerCurve(kStandardAirDensity)) {
    windSpeeds = curve->GetWindSpeeds();
    for (const float speed : windSpeeds) {
      // Going through GetPowerOutput applies the density correction, so these are not always the
      // stored powers: a stall-controlled curve at 1.2 with 1341 kW gives about 1369 kW at 1.225.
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
  windSpeeds = curve.GetWindSpeeds();
  powerOutputs = curve.GetPowerOutputs();
  const float radius = m_fRotorDiameter * 0.5f;
  // The coefficients need the swept area in m², about 6362 for a 90 m rotor. They can come back
  // empty beside filled speeds and powers, as when the curve has fewer powers than speeds.
  powerCoefficients = curve.GetPowerCoefficients(radius * kPi * radius);
}

std::vector<float> CTurbineProperties::GetAirDensities() const {
  std::vector<float> densities;
  for (const CTurbinePowerCurve& curve : m_aPowerCurves) {
    densities.push_back(curve.GetAirDensity());
  }
  // After sorting, a position here no longer matches an index into m_aPowerCurves; equal densities
  // stay listed as often as they occur.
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
    // Takes in SOURCE_OTHER as well as any number outside the enumeration.
    default:
      return "Other";
  }
}

std::string CTurbineProperties::GetPowerRegulationTypeText(std::int32_t regulationType) {
  // Any value other than PITCH_CONTROL is called stall control, the same split that the power
  // queries make.
  return regulationType == PITCH_CONTROL ? "Pitch control" : "Stall control";
}

}  // namespace aeolyx_engine_lib
