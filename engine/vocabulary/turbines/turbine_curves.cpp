// The queries of the curves and condition lists of a turbine model.

#include "engine/vocabulary/turbines/turbine_curves.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

// Defined out of line, so that on platforms whose ABI uses key functions each class's vtable is
// emitted in this unit alone.
CTurbinePowerCurve::~CTurbinePowerCurve() = default;
CTurbineDeratingCurve::~CTurbineDeratingCurve() = default;
CHighWindHysteresisSettings::~CHighWindHysteresisSettings() = default;

std::vector<float> CTurbinePowerCurve::GetPowerCoefficients(float rotorArea) const {
  std::vector<float> coefficients;
  if (m_afWindSpeeds.size() != m_afPowerOutputs.size()) {
    return coefficients;
  }
  for (std::size_t i = 0; i < m_afWindSpeeds.size(); ++i) {
    const float speed = m_afWindSpeeds[i];
    // Dividing by 1000 turns watts into the kW of the stored powers. At 1.225 kg/m³, 10 m/s and
    // 5000 m² the wind carries 3062.5 kW, so an output of 1225 kW gives 0.4.
    const float windPower = m_fAirDensity * 0.5f * speed * speed * speed / 1000.0f * rotorArea;
    coefficients.push_back(windPower > 0.0f ? m_afPowerOutputs[i] / windPower : 0.0f);
  }
  return coefficients;
}

void CTurbinePowerCurve::SetAirDensity(float airDensity) {
  m_fAirDensity = airDensity;
  // The lookup holds its own copies of the points and density, so it must be rebuilt after either
  // changes; this also drops its kept density factors.
  m_lookup.Build(m_fAirDensity, m_afWindSpeeds, m_afPowerOutputs);
}

void CTurbinePowerCurve::SetPoints(std::vector<float> windSpeeds, std::vector<float> powerOutputs) {
  m_afWindSpeeds = std::move(windSpeeds);
  m_afPowerOutputs = std::move(powerOutputs);
  // Must follow both assignments, since Build reads the two lists together.
  m_lookup.Build(m_fAirDensity, m_afWindSpeeds, m_afPowerOutputs);
}

std::string CTurbinePowerCurve::GetAirDensityLabel() const {
  return utilities::FloatToString(m_fAirDensity, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true) + " kg/m³";
}

std::string CTurbineDeratingCurve::GetElevationLabel() const {
  if (std::fabs(m_fElevation) <= 1e-4f) {
    return "Sea level";
  }
  return utilities::FormatWithDecimalsNeeded(m_fElevation, 4) + "m";
}

float CTurbineDeratingCurve::GetMaximumPower(float temperature) const {
  const std::size_t points = std::min(m_afTemperatures.size(), m_afPowerOutputs.size());
  if (points < 2) {
    return std::numeric_limits<float>::infinity();
  }
  // Tested before the range, because NaN passes both comparisons below and would reach the
  // interpolation. A curve of fewer than two points has already answered infinity, even for a
  // missing temperature.
  if (std::isnan(temperature) || temperature == MissingValue) {
    return MissingValue;
  }
  // The upper end is the last paired temperature, not the last stored: temperatures 0, 20 and 40
  // with two powers give 0 at 30.
  if (temperature < m_afTemperatures.front() || temperature > m_afTemperatures[points - 1]) {
    return 0.0f;
  }
  return utilities::InterpolateOnAscendingCurve(m_afTemperatures.data(), m_afPowerOutputs.data(), points,
                                                temperature);
}

bool CHighWindHysteresisSettings::SetPoints(const std::vector<float>& speeds,
                                            const std::vector<float>& averagingTimes) {
  if (speeds.size() != averagingTimes.size()) {
    return false;
  }
  // Reached only with equal lengths, so a refused call leaves the old points whole. Two empty
  // lists are accepted and clear the conditions.
  m_aPoints.resize(speeds.size());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    m_aPoints[i] = {speeds[i], averagingTimes[i]};
  }
  return true;
}

}  // namespace aeolyx_engine_lib
