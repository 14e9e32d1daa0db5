// The air density column under each setting of its switches, step by step,
// against the ideal gas law worked out here in double precision: a frame
// whose steps lack a temperature, a pressure, both, a record (a gap of the
// logger), or hold a temperature or humidity flagged out of calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using Optional = std::optional<double>;
const std::nullopt_t N = std::nullopt;

// The logger's record: °C, hPa, percent, m/s; "Icing" is left out of
// calculations. Step 4 is a gap (no column holds it); at step 5 the
// temperature is flagged, at step 6 the humidity; step 7 is hotter than the
// limit of the density's 1/T factor and wetter than saturation.
constexpr std::size_t kSteps = 8;
constexpr std::size_t kGap = 4;
const std::vector<Optional> kTemperature{12.5, N, 8.0, N, N, 20.0, 3.0, 70.0};
const std::vector<Optional> kPressure{975.0, 981.3, N, N, N, 970.2, 990.0, 1000.0};
const std::vector<Optional> kHumidity{60.0, 70.0, N, 90.0, N, 40.0, 55.0, 120.0};
// Holds a value at each step but the gap. The expected densities never read it.
const std::vector<Optional> kSpeed{5.0, 6.0, 7.0, 8.0, N, 9.0, 10.0, 11.0};
constexpr std::int64_t kFlaggedTemperature = 5;
constexpr std::int64_t kFlaggedHumidity = 6;

// One row of the switch table: the settings Calculate() copies into the definition and Expect()
// evaluates independently. szName labels the failures.
struct SCase {
  const char* szName;
  bool bDryAir;
  bool bSynthesizeTemperature;
  bool bSynthesizePressure;
  bool bFlag;
  bool bMeasuredRH;
  std::int32_t eHeightMode;
  float fUserHeight;
  bool bFeet;  // heights and elevation in feet
};

constexpr std::int32_t kSensors = CCalculatedColumnDefinitionAirDensity::HEIGHT_OF_SENSORS;
constexpr std::int32_t kGround = CCalculatedColumnDefinitionAirDensity::GROUND_LEVEL;
constexpr std::int32_t kUser = CCalculatedColumnDefinitionAirDensity::USER_HEIGHT;

// Order matters to the recalculation test, which runs the rows of one unit in this sequence on one
// column. "Both synthesized" marks steps 1, 2, 3 and 5, and the row after it, with flagging off,
// must leave none of them marked.
const SCase kCases[] = {
    {"measured only", false, false, false, true, true, kSensors, 0.0f, false},
    {"temperature synthesized", false, true, false, true, true, kSensors, 0.0f, false},
    {"pressure synthesized", false, false, true, true, true, kSensors, 0.0f, false},
    {"both synthesized", false, true, true, true, true, kSensors, 0.0f, false},
    {"both synthesized, not flagged", false, true, true, false, true, kSensors, 0.0f, false},
    {"assumed humidity, at the ground", false, true, true, true, false, kGround, 0.0f, false},
    {"at a height of the user's", false, true, true, true, true, kUser, 120.0f, false},
    {"heights in feet", false, true, true, true, true, kSensors, 0.0f, true},
    {"dry air", true, false, false, true, true, kSensors, 0.0f, false},
    {"dry air, temperature synthesized", true, true, true, true, true, kSensors, 0.0f, false},
    {"dry air at a height of the user's, in feet", true, true, false, true, true, kUser, 400.0f, true},
};

// The frame's heights: temperature and humidity at 80, pressure at 8, the
// site at 300 (metres or feet).
constexpr double kElevation = 300.0;
constexpr double kHighSensor = 80.0;
constexpr double kPressureSensor = 8.0;
constexpr double kDefaultRH = 35.0;

// The expectation works in metres throughout: the sensor at 80 ft becomes 24.384 m.
double Metres(const SCase& c, double height) { return c.bFeet ? height * 0.3048 : height; }

// In kelvin, with z in metres above sea level: 285.68 K at z = 380.
double StandardTemperature(double z) { return 288.15 - 0.0065 * z; }
double StandardPressure(double z) { return 101.325 * std::pow(1.0 - 0.0065 * z / 288.15, 5.2586436); }

// The temperature limit of -60 to 60 °C applies to the divisor only, and the vapour term takes the
// unlimited value. At step 7, 70 °C gives 343.15 K for the vapour but 333.15 K below the line, and
// 120 % humidity counts as a share of 1.
double MoistDensity(double kelvin, double kPa, double percent) {
  const double limited = std::clamp(kelvin, 213.15, 333.15);
  const double share = std::clamp(percent / 100.0, 0.0, 1.0);
  const double vapour = 2.05e-5 * std::exp(0.0631846 * kelvin);
  return (kPa / 0.287058 - vapour / 1000.0 * share * 1.316746) / limited;
}

// Takes no measured pressure: the height z stands in for it, so a step without a pressure still
// gets a dry density.
double DryDensity(double kelvin, double z) {
  const double limited = std::clamp(kelvin, 213.15, 333.15);
  return 101.325 / (0.287 * limited) * std::exp((1.039704 - 0.000025 * z) * (-9.81 * z) / (287.0 * limited));
}

// adDensity has one entry per step, empty where the column must hold MissingValue. aiSynthesized
// lists the marked steps in ascending order.
struct SExpected {
  std::vector<Optional> adDensity;
  std::vector<std::int64_t> aiSynthesized;
};

SExpected Expect(const SCase& c) {
  const double elevation = Metres(c, kElevation);
  // The user's height is taken in metres even when the frame is in feet: 400 in the last case
  // gives z = 91.44 + 400 = 491.44.
  const double height = c.eHeightMode == kGround ? 0.0 : c.eHeightMode == kUser ? c.fUserHeight : Metres(c, kHighSensor);
  const double z = elevation + height;
  // Moves a measured pressure from its sensor's height to z by the difference of the standard
  // atmosphere. With the sensors' height in metres, z = 380 against 308 gives about -0.84 kPa; at
  // the ground the sign turns, as z = 300 lies below the pressure sensor.
  const double correction = StandardPressure(z) - StandardPressure(elevation + Metres(c, kPressureSensor));
  SExpected expected;
  for (std::size_t i = 0; i < kSteps; ++i) {
    // The step starts out missing, so each continue below leaves it that way.
    expected.adDensity.push_back(N);
    // The gap comes before the switches: synthesis fills in for a missing reading, not for a
    // missing record.
    if (i == kGap) {
      continue;
    }
    bool synthesized = false;
    double kelvin = 0.0;
    // A flagged temperature counts as absent. With synthesis on, step 5 uses 285.68 K instead of
    // its 293.15 K; with it off, the step stays missing.
    if (kTemperature[i] && std::cmp_not_equal(i, kFlaggedTemperature)) {
      kelvin = *kTemperature[i] + 273.15;
    } else if (c.bSynthesizeTemperature) {
      kelvin = StandardTemperature(z);
      synthesized = true;
    } else {
      continue;
    }
    if (c.bDryAir) {
      expected.adDensity.back() = DryDensity(kelvin, z);
    } else {
      double kPa = 0.0;
      if (kPressure[i]) {
        // Hectopascals to kilopascals, then to z: step 0 at 380 m becomes 97.5 - 0.84 = 96.66 kPa,
        // which leads to a density of about 1.175.
        kPa = *kPressure[i] / 10.0 + correction;
      } else if (c.bSynthesizePressure) {
        kPa = StandardPressure(z);
        synthesized = true;
      } else {
        // A step can end here with its temperature already synthesized, as step 3 does when only
        // temperature synthesis is on. It then has no density and must not be marked either.
        continue;
      }
      // Falling back to the default humidity does not make a step synthesized: step 6, whose
      // humidity is flagged, uses 35 % and stays unmarked.
      const bool measuredRH = c.bMeasuredRH && kHumidity[i] && std::cmp_not_equal(i, kFlaggedHumidity);
      expected.adDensity.back() = MoistDensity(kelvin, kPa, measuredRH ? *kHumidity[i] : kDefaultRH);
    }
    if (synthesized && c.bFlag) {
      expected.aiSynthesized.push_back(static_cast<std::int64_t>(i));
    }
  }
  return expected;
}

// Owns a frame with the four measured columns and one output column, which successive Calculate()
// calls reuse.
class CAirDensityScene {
 public:
  explicit CAirDensityScene(bool feet) {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, kSteps);
    CFlagManager& flags = m_frame.GetFlagManagerForWriting(TestWriteKey());
    flags.AssignDefaultSpecialPurposeFlags();
    flags.AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, ""));
    SDataFrameMetadata& metadata = m_frame.GetMetadataForWriting(TestWriteKey());
    const std::int32_t units = feet ? ToCode(EUnit::FEET) : ToCode(EUnit::METRES);
    metadata.m_iHeightUnits = units;
    metadata.m_location.SetElevation(static_cast<float>(kElevation), units);
    Add("T", 6, ToCode(EUnit::DEGREES_CELSIUS), kTemperature, kHighSensor, kFlaggedTemperature);
    Add("P", 7, ToCode(EUnit::HECTOPASCALS), kPressure, kPressureSensor, -1);
    Add("RH", 8, ToCode(EUnit::PERCENT), kHumidity, kHighSensor, kFlaggedHumidity);
    Add("WS", 3, ToCode(EUnit::METRES_PER_SECOND), kSpeed, kHighSensor, -1);
  }

  // The column as a recalculation computes it under the case's switches.
  const CDataColumn& Calculate(const SCase& c) {
    // Adding the column only once is what lets a later calculation meet the values and flags of
    // the one before.
    if (m_pOutput == nullptr) {
      m_pOutput = &AddColumn(m_frame, "AD", 11, 1);
    }
    auto definition = std::make_unique<CCalculatedColumnDefinitionAirDensity>();
    definition->m_bAssumeDryAir = c.bDryAir;
    definition->m_bSynthesizeTemperature = c.bSynthesizeTemperature;
    definition->m_bSynthesizePressure = c.bSynthesizePressure;
    definition->m_bFlagSynthetic = c.bFlag;
    definition->m_bUseMeasuredRH = c.bMeasuredRH;
    definition->m_fDefaultRH = static_cast<float>(kDefaultRH);
    definition->m_eHeightMode = c.eHeightMode;
    definition->m_fHeight = c.fUserHeight;
    // Replaces the calculator of the previous case, and its definition with it, so no switch
    // carries over.
    m_pOutput->GetCalculatorForWriting(TestWriteKey()) =
        std::make_unique<CColumnCalculator>(std::move(definition), m_pOutput);
    EXPECT_TRUE(m_pOutput->UpdateCalculatedColumn({}));
    return *m_pOutput;
  }

  // Needs a Calculate() first, since m_pOutput is null until then. Without a chain for the flag,
  // no step is marked and the list is empty.
  std::vector<std::int64_t> Synthesized() const {
    const std::string& flag = m_frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
    const CSegmentChain* chain = m_pOutput->GetFlaggedSegments().FindChain(flag);
    return chain != nullptr ? chain->GetTimeStepIndices() : std::vector<std::int64_t>{};
  }

 private:
  void Add(const std::string& id, std::int32_t type, std::int32_t units, const std::vector<Optional>& values,
           double height, std::int64_t flagged) {
    CDataColumn& column = AddColumn(m_frame, id, type, 1, static_cast<float>(height));
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    std::vector<float>& stored = column.GetValuesForWriting(TestWriteKey());
    stored.clear();
    for (const Optional& value : values) {
      stored.push_back(value ? static_cast<float>(*value) : MissingValue);
    }
    // A negative step means that nothing is flagged; otherwise the segment starts and ends at the
    // same step, so it covers that one alone.
    if (flagged >= 0) {
      column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing",
                                                                   CSegmentChain(m_frame, CSegment(flagged, flagged)));
    }
  }

  CDataFrame m_frame;
  CDataColumn* m_pOutput = nullptr;
};

void ExpectCase(const SCase& c, const CDataColumn& column, const std::vector<std::int64_t>& synthesized) {
  SCOPED_TRACE(c.szName);
  const SExpected expected = Expect(c);
  // Guards the indexing below. A failed assertion leaves this function only, and the caller goes
  // on to its next case.
  ASSERT_EQ(column.GetValues().size(), kSteps);
  for (std::size_t i = 0; i < kSteps; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const float value = column.GetValues()[i];
    if (!expected.adDensity[i]) {
      EXPECT_EQ(value, MissingValue);
    } else {
      // Single precision: a few units of the sixth digit.
      EXPECT_NEAR(value, *expected.adDensity[i], 1e-5 * *expected.adDensity[i]);
    }
  }
  // Checks the gap against the constant itself, so this holds even if Expect() were changed to
  // give that step a density.
  EXPECT_EQ(column.GetValues()[kGap], MissingValue);
  EXPECT_EQ(synthesized, expected.aiSynthesized);
}

TEST(AirDensitySwitches, EachStepFollowsTheIdealGasLawAndTheStandardAtmosphere) {
  for (const SCase& c : kCases) {
    CAirDensityScene scene(c.bFeet);
    // Calculate() has to finish before Synthesized() reads the flags. As two arguments of one
    // call, their order would be unspecified.
    const CDataColumn& column = scene.Calculate(c);
    ExpectCase(c, column, scene.Synthesized());
  }
}

// A column recalculated under other switches keeps nothing of the last
// calculation: neither its values nor its synthesized steps.
TEST(AirDensitySwitches, ARecalculationUnderOtherSwitchesKeepsNothingOfTheLast) {
  // The units are fixed when a scene is built, so the metre cases share one scene and the feet
  // cases another.
  for (const bool feet : {false, true}) {
    CAirDensityScene scene(feet);
    for (const SCase& c : kCases) {
      if (c.bFeet == feet) {
        const CDataColumn& column = scene.Calculate(c);
        ExpectCase(c, column, scene.Synthesized());
      }
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
