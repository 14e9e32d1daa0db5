#include "engine/vocabulary/turbines/turbine_model_checks.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

// Bounds far outside every turbine built or planned (the largest rotors
// are some 260 m across, the largest ratings some 26 MW), so that only a
// damaged or hostile file meets them.
struct SRange {
  double m_dLowest;
  double m_dHighest;
};
constexpr SRange kPowerKilowatts{-1.0e6, 1.0e6};
constexpr SRange kRatedPowerKilowatts{1.0e-3, 1.0e6};
constexpr SRange kLengthMetres{1.0e-3, 1.0e4};
constexpr SRange kAirDensity{1.0e-3, 10.0};
constexpr SRange kWindSpeed{0.0, 1000.0};
constexpr SRange kTemperature{-273.15, 1000.0};
constexpr SRange kElevationMetres{-1.0e4, 1.0e5};
constexpr SRange kAveragingSeconds{0.0, 1.0e7};

class CModelCheck {
 public:
  explicit CModelCheck(const CTurbineProperties& model) : m_model(model) {}

  void Value(const std::string& field, float value, const SRange& range) const {
    if (!std::isfinite(value) || value < range.m_dLowest || value > range.m_dHighest) {
      Refuse("ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", field, value);
    }
  }

  // Each value in range and none below the one before it.
  void Ascending(const std::string& field, const std::vector<float>& values, const SRange& range) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::string item = field + " " + std::to_string(i + 1);
      Value(item, values[i], range);
      if (i > 0 && values[i] < values[i - 1]) {
        Refuse("ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING", item, values[i]);
      }
    }
  }

  void Each(const std::string& field, const std::vector<float>& values, const SRange& range) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
      Value(field + " " + std::to_string(i + 1), values[i], range);
    }
  }

 private:
  [[noreturn]] void Refuse(const char* key, const std::string& field, float value) const {
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    throw callbacks::general_exception(key, "`" + m_model.m_strDescription + "`: " + field + " = " + number, 3);
  }

  const CTurbineProperties& m_model;
};

void CheckHysteresis(const CModelCheck& check, const std::string& list, const CHighWindHysteresisSettings& settings) {
  for (std::size_t i = 0; i < settings.m_aPoints.size(); ++i) {
    const std::string item = list + " " + std::to_string(i + 1);
    check.Value(item + " speed", settings.m_aPoints[i].m_fSpeed, kWindSpeed);
    check.Value(item + " averaging time", settings.m_aPoints[i].m_fAveragingTime, kAveragingSeconds);
  }
}

}  // namespace

void CheckTurbineModel(const CTurbineProperties& model) {
  const CModelCheck check(model);
  check.Value("rated power", model.m_fRatedPower, kRatedPowerKilowatts);
  check.Value("rotor diameter", model.m_fRotorDiameter, kLengthMetres);
  check.Each("hub height", model.m_afHubHeights, kLengthMetres);
  for (std::size_t c = 0; c < model.m_aPowerCurves.size(); ++c) {
    const CTurbinePowerCurve& curve = model.m_aPowerCurves[c];
    const std::string name = "power curve " + std::to_string(c + 1);
    check.Value(name + " air density", curve.GetAirDensity(), kAirDensity);
    check.Ascending(name + " wind speed", curve.GetWindSpeeds(), kWindSpeed);
    check.Each(name + " power output", curve.GetPowerOutputs(), kPowerKilowatts);
  }
  for (std::size_t c = 0; c < model.m_aDeratingCurves.size(); ++c) {
    const CTurbineDeratingCurve& curve = model.m_aDeratingCurves[c];
    const std::string name = "derating curve " + std::to_string(c + 1);
    check.Value(name + " elevation", curve.m_fElevation, kElevationMetres);
    check.Ascending(name + " temperature", curve.m_afTemperatures, kTemperature);
    check.Each(name + " power output", curve.m_afPowerOutputs, kPowerKilowatts);
  }
  check.Value("high shutdown temperature", model.m_fHighTemperatureShutdown, kTemperature);
  check.Value("high restart temperature", model.m_fHighTemperatureRestart, kTemperature);
  check.Value("low shutdown temperature", model.m_fLowTemperatureShutdown, kTemperature);
  check.Value("low restart temperature", model.m_fLowTemperatureRestart, kTemperature);
  CheckHysteresis(check, "cut-out condition", model.m_CutOutConditions);
  CheckHysteresis(check, "restart condition", model.m_RestartConditions);
}

}  // namespace aeolyx_engine_lib
