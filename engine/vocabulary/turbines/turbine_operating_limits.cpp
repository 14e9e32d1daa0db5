// The derating, shutdown and high-wind queries of the turbine model: which
// derating curve holds at a site and which averaging times the high-wind
// conditions use.

#include <algorithm>
#include <numeric>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

// Hands back a reference into the turbine itself, so the result is good only while that turbine
// lives and keeps its conditions.
const CHighWindHysteresisSettings& ChosenConditions(const CTurbineProperties& turbine, bool cutOut) {
  return cutOut ? turbine.m_CutOutConditions : turbine.m_RestartConditions;
}

}  // namespace

// Sorts indices, not curves, so that callers still hold positions in m_aDeratingCurves: stored
// elevations 1000, 0, 2000 give 1, 0, 2. The stable sort keeps curves of equal elevation in stored
// order.
std::vector<std::size_t> CTurbineProperties::GetDeratingCurveOrder() const {
  std::vector<std::size_t> order(m_aDeratingCurves.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return m_aDeratingCurves[a].m_fElevation < m_aDeratingCurves[b].m_fElevation;
  });
  return order;
}

void CTurbineProperties::GetDeratingCurve(std::size_t index, std::vector<float>& temperatures,
                                          std::vector<float>& powerOutputs) const {
  // The lists are emptied, so a caller that reuses its vectors does not keep the values of an
  // earlier curve.
  if (index >= m_aDeratingCurves.size()) {
    temperatures.clear();
    powerOutputs.clear();
    return;
  }
  temperatures = m_aDeratingCurves[index].m_afTemperatures;
  powerOutputs = m_aDeratingCurves[index].m_afPowerOutputs;
}

int CTurbineProperties::FindDeratingCurveForElevation(float elevation) const {
  if (!m_bEnableTemperatureDerating || m_aDeratingCurves.empty()) {
    return -1;
  }
  // A site below every curve takes the lowest one, whatever order the
  // curves were stored in.
  const std::vector<std::size_t> order = GetDeratingCurveOrder();
  std::size_t found = order.front();
  // Climbs until a curve lies above the site: with stored elevations 1000, 0, 2000 a site at 1500
  // passes index 1, then 0, and stops before 2, giving 0. A site exactly at a curve's elevation
  // takes that curve, and of equal elevations the last stored wins.
  for (const std::size_t index : order) {
    if (elevation < m_aDeratingCurves[index].m_fElevation) {
      break;
    }
    found = index;
  }
  return static_cast<int>(found);
}

std::vector<float> CTurbineProperties::GetHysteresisAveragingTimes(bool cutOut) const {
  std::vector<float> times;
  for (const auto& point : ChosenConditions(*this, cutOut).m_aPoints) {
    times.push_back(point.m_fAveragingTime);
  }
  std::sort(times.begin(), times.end());
  // Repeats among the chosen conditions stay, while a restart time is added only if no exactly
  // equal one is there yet: 600, 3, 600 with restart 600, 30 gives 3, 30, 600, 600.
  for (const auto& point : m_RestartConditions.m_aPoints) {
    if (std::find(times.begin(), times.end(), point.m_fAveragingTime) == times.end()) {
      times.push_back(point.m_fAveragingTime);
    }
  }
  std::sort(times.begin(), times.end());
  return times;
}

bool CTurbineProperties::HasOtherAveragingTime(bool cutOut, float averagingTime) const {
  const auto differs = [averagingTime](const CHighWindHysteresisSettings::SHighWindHysteresisPoint& point) {
    return !utilities::AreAlmostEqualFloat(point.m_fAveragingTime, averagingTime, 1e-4f);
  };
  const auto& chosen = ChosenConditions(*this, cutOut).m_aPoints;
  const auto& restart = m_RestartConditions.m_aPoints;
  // Empty lists differ from nothing, so a turbine without conditions answers false.
  return std::any_of(chosen.begin(), chosen.end(), differs) || std::any_of(restart.begin(), restart.end(), differs);
}

}  // namespace aeolyx_engine_lib
