/*
 * Refuses turbine models holding values no turbine can have, and turns the text of a number into a
 * float for the file's reader. ReadTurbineNumber looks only at the form of a text, so it lets
 * "nan" and "inf" through; CheckTurbineModel, run on the filled model, refuses those along with
 * values out of range. Both throw at the first problem, with a detail that names the field and the
 * value.
 */
#include "engine/vocabulary/turbines/turbine_model_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kNotPossible = "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE";

// Bounds outside every turbine built or planned (the largest rotors are
// some 260 m across, the largest ratings some 26 MW); the curves' powers
// are bounded by the turbine's own rating.
struct SRange {
  // Both ends belong to the range: a wind speed of 0 passes.
  double m_dLowest;
  double m_dHighest;
};
// The lowest value lies above 0 because the power limits are multiples of the rating; a negative
// rating would turn them round.
constexpr SRange kRatedPowerKilowatts{1.0e-3, 1.0e6};
constexpr SRange kLengthMetres{1.0e-3, 1.0e4};
// Air at the turbines' sites, from high plateaus in the heat to arctic
// cold at sea level, with a margin.
constexpr SRange kAirDensity{0.5, 1.6};
constexpr SRange kWindSpeed{0.0, 1000.0};
constexpr SRange kTemperature{-273.15, 1000.0};
constexpr SRange kElevationMetres{-1.0e4, 1.0e5};
constexpr SRange kAveragingSeconds{0.0, 1.0e7};
// A small negative point is a real curve's own consumption at standstill.
constexpr double kLowestPowerOfRated = -0.1;
// Powers are measured against the rating: 2000 kW allows up to 3000 and, with the factor above,
// down to -200.
constexpr double kHighestPowerOfRated = 1.5;

// Six significant digits hide the tail a float gets when widened, so 1.7 prints as 1.7; a million
// prints as 1e+06. The longest result fits the buffer with room to spare.
std::string NumberText(double value) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", value);
  return number;
}

// Carries the model only for its description, which opens each message. It keeps a reference, so
// the model has to outlive it.
class CModelCheck {
 public:
  explicit CModelCheck(const CTurbineProperties& model) : m_model(model) {}

  // The finite test is needed on its own, because nan compares false with both limits and would
  // pass.
  void Value(const std::string& field, float value, const SRange& range) const {
    if (!std::isfinite(value) || value < range.m_dLowest || value > range.m_dHighest) {
      Refuse(kNotPossible, field + " = " + NumberText(value) + " (from " + NumberText(range.m_dLowest) + " to " +
                               NumberText(range.m_dHighest) + ")");
    }
  }

  // Each value in range and none below the one before it.
  void Ascending(const std::string& field, const std::vector<float>& values, const SRange& range) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::string item = field + " " + std::to_string(i + 1);
      Value(item, values[i], range);
      // Equal neighbours are allowed, as a curve may hold a step. The range check has already run
      // on both values, so neither is nan, which would slip through this comparison.
      if (i > 0 && values[i] < values[i - 1]) {
        Refuse("ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING",
               item + " = " + NumberText(values[i]) + " (after " + NumberText(values[i - 1]) + ")");
      }
    }
  }

  // For lists that may fall as well as rise, such as powers.
  void Each(const std::string& field, const std::vector<float>& values, const SRange& range) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
      Value(field + " " + std::to_string(i + 1), values[i], range);
    }
  }

  [[noreturn]] void Refuse(const char* key, const std::string& what) const {
    throw callbacks::general_exception(key, "`" + m_model.m_strDescription + "`: " + what, 3);
  }

 private:
  const CTurbineProperties& m_model;
};

// An empty list passes; neither the order nor the number of points is looked at.
void CheckHysteresis(const CModelCheck& check, const std::string& list, const CHighWindHysteresisSettings& settings) {
  for (std::size_t i = 0; i < settings.m_aPoints.size(); ++i) {
    const std::string item = list + " " + std::to_string(i + 1);
    check.Value(item + " speed", settings.m_aPoints[i].m_fSpeed, kWindSpeed);
    check.Value(item + " averaging time", settings.m_aPoints[i].m_fAveragingTime, kAveragingSeconds);
  }
}

// A curve the power is read from: two points at least, some power and a
// span of speeds; the lookup reads nothing from less.
void CheckPowerCurveShape(const CModelCheck& check, const std::string& name, const CTurbinePowerCurve& curve) {
  const std::vector<float>& speeds = curve.GetWindSpeeds();
  const std::vector<float>& powers = curve.GetPowerOutputs();
  // The lists can differ in length, and only positions present in both make a point.
  const std::size_t points = std::min(speeds.size(), powers.size());
  if (points < 2) {
    check.Refuse(kNotPossible, name + ": " + std::to_string(points) + " point" + (points == 1 ? "" : "s") +
                                   " (a power curve needs at least 2)");
  }
  if (std::none_of(powers.begin(), powers.begin() + static_cast<std::ptrdiff_t>(points),
                   [](float power) { return power > 0.0f; })) {
    check.Refuse(kNotPossible, name + ": no point of positive power");
  }
  // Equal ends mean equal speeds throughout only because the speeds are known not to fall, so
  // Ascending has to run first.
  if (speeds.front() == speeds[points - 1]) {
    check.Refuse(kNotPossible, name + ": every wind speed = " + NumberText(speeds.front()));
  }
}

}  // namespace

void CheckTurbineModel(const CTurbineProperties& model) {
  const CModelCheck check(model);
  check.Value("rated power", model.m_fRatedPower, kRatedPowerKilowatts);
  check.Value("rotor diameter", model.m_fRotorDiameter, kLengthMetres);
  check.Each("hub height", model.m_afHubHeights, kLengthMetres);
  // Comes after the rating's own check, since a rating of nan would give limits that refuse
  // nothing.
  const SRange power{kLowestPowerOfRated * model.m_fRatedPower, kHighestPowerOfRated * model.m_fRatedPower};
  for (std::size_t c = 0; c < model.m_aPowerCurves.size(); ++c) {
    const CTurbinePowerCurve& curve = model.m_aPowerCurves[c];
    const std::string name = "power curve " + std::to_string(c + 1);
    check.Value(name + " air density", curve.GetAirDensity(), kAirDensity);
    check.Ascending(name + " wind speed", curve.GetWindSpeeds(), kWindSpeed);
    check.Each(name + " power output", curve.GetPowerOutputs(), power);
    CheckPowerCurveShape(check, name, curve);
  }
  // No shape is demanded here, so a derating curve without points passes.
  for (std::size_t c = 0; c < model.m_aDeratingCurves.size(); ++c) {
    const CTurbineDeratingCurve& curve = model.m_aDeratingCurves[c];
    const std::string name = "derating curve " + std::to_string(c + 1);
    check.Value(name + " elevation", curve.m_fElevation, kElevationMetres);
    check.Ascending(name + " temperature", curve.m_afTemperatures, kTemperature);
    check.Each(name + " power output", curve.m_afPowerOutputs, power);
  }
  // Checked whether or not the shutdown is switched on; the hysteresis points below are treated
  // the same way.
  check.Value("high shutdown temperature", model.m_fHighTemperatureShutdown, kTemperature);
  check.Value("high restart temperature", model.m_fHighTemperatureRestart, kTemperature);
  check.Value("low shutdown temperature", model.m_fLowTemperatureShutdown, kTemperature);
  check.Value("low restart temperature", model.m_fLowTemperatureRestart, kTemperature);
  CheckHysteresis(check, "cut-out condition", model.m_CutOutConditions);
  CheckHysteresis(check, "restart condition", model.m_RestartConditions);
}

float ReadTurbineNumber(const std::string& text, const std::string& field) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  // A blank text gives an empty range, which is refused below.
  const char* begin = first == std::string::npos ? text.data() + text.size() : text.data() + first;
  const char* end = first == std::string::npos ? begin : text.data() + last + 1;
  // The files' writers never put a plus sign, but a hand-made table may.
  if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') {
    ++begin;
  }
  float value = 0.0f;
  const std::from_chars_result read = std::from_chars(begin, end, value, std::chars_format::general);
  // The whole text must be used up: "0x10" stops after the 0 and "80 m" after the 80. A number too
  // large for a float, such as 1e40, fails through the error code.
  if (begin == end || read.ec != std::errc() || read.ptr != end) {
    throw callbacks::general_exception(kNotPossible, field + " = \"" + text + "\" (not a decimal number)", 3);
  }
  return value;
}

}  // namespace aeolyx_engine_lib
