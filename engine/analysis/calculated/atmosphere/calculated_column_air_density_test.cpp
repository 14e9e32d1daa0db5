/*
 * Checks the air-density formula, the standard atmosphere and the two calculated columns built on
 * them: the density itself and its energy-weighted form. The fixture holds a small frame and a
 * density definition whose switches start off; a test adds measured columns by type and unit code,
 * turns switches on, calls Calculate on an output column and reads back its values and flagged
 * segments. Several tests run Calculate twice on one output, so their later expectations also show
 * that a new run replaces the earlier values and flags.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/column_units.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

using aeolyx_engine_lib::testing_support::M;
using Floats = std::vector<float>;

// Shared state for the frame tests: three ten-minute steps and a density definition, rebuilt for
// each test, so switches and columns set by one test don't reach another.
class AirDensity : public ::testing::Test {
 protected:
  AirDensity() {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 3);
    // The synthesized-data flag gets its ID here; SynthesizedFlag() reads it back, and the
    // flagging tests look up their segments by it.
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    // The definition's constructor takes four switches from the user's preferences, so they are
    // pinned here to keep the results the same on every machine.
    m_definition.m_bAssumeDryAir = false;
    m_definition.m_bSynthesizeTemperature = false;
    m_definition.m_bSynthesizePressure = false;
    m_definition.m_bFlagSynthetic = false;
  }
  // Adds a column of subtype 1 and overwrites its unit and values. The values should have one
  // entry per grid step, and M marks a missing one.
  CDataColumn& Column(const std::string& id, std::int32_t type, std::int32_t units, const Floats& values,
                      float height = 0.0f) {
    CDataColumn& column = AddColumn(m_frame, id, type, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    column.GetValuesForWriting(TestWriteKey()) = values;
    return column;
  }
  const std::string& SynthesizedFlag() const {
    return m_frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
  }

  CDataFrame m_frame;
  CCalculatedColumnDefinitionAirDensity m_definition;
};

TEST(AirDensityFormula, MoistAirAndStandardAtmosphere) {
  EXPECT_NEAR(CalculateAirDensity(288.15f, 101.325f, 0.0f), 1.224978f, 1e-5f);
  EXPECT_NEAR(CalculateAirDensity(288.15f, 101.325f, 50.0f), 1.221197f, 1e-5f);
  // Humidity is clamped to 0 to 100 %, so 150 gives exactly the density of 100 and -5 that of 0;
  // the clamped inputs are identical, hence the exact comparison.
  EXPECT_EQ(CalculateAirDensity(288.15f, 101.325f, 150.0f), CalculateAirDensity(288.15f, 101.325f, 100.0f));
  EXPECT_EQ(CalculateAirDensity(288.15f, 101.325f, -5.0f), CalculateAirDensity(288.15f, 101.325f, 0.0f));
  // The temperature is limited in the 1/T factor only.
  EXPECT_NEAR(CalculateAirDensity(400.0f, 101.325f, 0.0f), 1.059515f, 1e-5f);
  // Dry air at 400 K has the density of 333.15 K, 1.224978 × 288.15 / 333.15 = 1.059515. With
  // moisture the two differ, because the vapour term still sees the full 400 K.
  EXPECT_NE(CalculateAirDensity(400.0f, 101.325f, 50.0f), CalculateAirDensity(333.15f, 101.325f, 50.0f));
  // At 100 m the temperature is 288.15 K less 0.65 K, which is 287.5 K; the height test below
  // reuses this pair of values.
  EXPECT_NEAR(GetStandardAtmosphereTemperature(100.0f), 287.5f, 1e-4f);
  EXPECT_NEAR(GetStandardAtmospherePressure(100.0f), 100.12881f, 1e-3f);
}

TEST_F(AirDensity, MeasuredTemperatureAndPressure) {
  Column("T", 6, 9, {15.0f, M, 15.0f});        // °C
  Column("P", 7, 18, {1013.25f, 1013.25f, M});  // hPa
  CDataColumn& out = AddColumn(m_frame, "AD", 11, 1);
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], 1.221197f, 1e-4f);  // the default 50 % humidity
  // With synthesis off, one missing input is enough to lose the step: step 1 lacks the temperature
  // and step 2 the pressure.
  EXPECT_EQ(out.GetValues()[1], M);
  EXPECT_EQ(out.GetValues()[2], M);

  // A measured humidity of 0 % now replaces the assumed 50 %, which moves step 0 from 1.221197 to
  // 1.224978. The reference to the output column is used again after this column is added, so it
  // has to stay valid as the frame grows.
  Column("RH", 8, 36, {0.0f, 0.0f, 0.0f});
  m_definition.m_bSynthesizeTemperature = m_definition.m_bSynthesizePressure = true;
  m_definition.m_bFlagSynthetic = true;
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], 1.224978f, 1e-4f);
  // The standard 288.15 K fills in for the missing temperature. No elevation is set, so the
  // altitude is 0 and the standard values equal the measured ones.
  EXPECT_NEAR(out.GetValues()[1], CalculateAirDensity(288.15f, 101.325f, 0.0f), 1e-4f);
  EXPECT_NEAR(out.GetValues()[2], 1.224978f, 1e-4f);
  const CSegmentChain* flagged = out.GetFlaggedSegments().FindChain(SynthesizedFlag());
  ASSERT_NE(flagged, nullptr);
  // Step 0 is measured throughout and stays unflagged; one standard value is enough to flag steps
  // 1 and 2.
  EXPECT_EQ(flagged->GetTimeStepIndices(), (std::vector<std::int64_t>{1, 2}));

  // Dry air ignores the pressure and flags nothing for it; flagging off
  // removes the earlier flags.
  m_definition.m_bAssumeDryAir = true;
  m_definition.m_bFlagSynthetic = false;
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  // Step 2 has no pressure but still gets a density from its temperature. The value is about
  // 0.00025 above the 1.224978 of the pressure formula, more than the tolerance, so the check
  // tells the two methods apart.
  EXPECT_NEAR(out.GetValues()[2], 1.225226f, 1e-4f);
  EXPECT_EQ(out.GetFlaggedSegments().FindChain(SynthesizedFlag()), nullptr);
}

// The recovery of an air density column that synthesizes its inputs is
// the record's: a step without a temperature has the standard atmosphere's
// density. Flagged, those steps leave the count once the Synthesized flag
// no longer counts as valid, and the count is the temperature's.
TEST_F(AirDensity, SynthesizedStepsCountAsRecoveredUnlessTheirFlagIsLeftOut) {
  Column("T", 6, 9, {15.0f, M, 15.0f});
  Column("P", 7, 18, {1013.25f, 1013.25f, 1013.25f});
  m_definition.m_bSynthesizeTemperature = m_definition.m_bSynthesizePressure = true;
  m_definition.m_bFlagSynthetic = true;
  CDataColumn& out = AddColumn(m_frame, "AD", 11, 1);
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  std::set<std::string> flags = m_frame.GetFlagManager().GetFlagIDsIncludedInCalculations(false, true);
  // The flag has to be in the set to begin with, or erasing it below would change nothing and the
  // second count would prove nothing.
  ASSERT_EQ(flags.count(SynthesizedFlag()), 1u);
  const CFilterCriteria filter(m_frame);
  // Counts the recovered steps per column, in the order T, AD, with the given flags treated as
  // valid. Two columns over three steps make 6 possible values, whichever flags are valid.
  const auto recovered = [&](const std::set<std::string>& valid) {
    std::uint64_t possible = 0;
    std::uint64_t count = 0;
    std::vector<std::uint64_t> byColumn;
    CountDataRecovery(m_frame, {"T", "AD"}, valid, filter, possible, count, byColumn);
    EXPECT_EQ(possible, 6u);
    return byColumn;
  };
  EXPECT_EQ(recovered(flags), (std::vector<std::uint64_t>{2, 3}));
  flags.erase(SynthesizedFlag());
  // Step 1 of the density was computed from a standard temperature and carries the flag, so the
  // density drops from 3 to 2, while the temperature keeps its 2.
  EXPECT_EQ(recovered(flags), (std::vector<std::uint64_t>{2, 2}));
}

// The standard atmosphere stands in for the sensors a record lacks; a step
// that no measured column records (a gap of the logger) has no density,
// and is neither synthesized nor flagged.
TEST_F(AirDensity, AStepOfNoRecordHasNoDensity) {
  // The grid is extended to four steps before any column is added, so the four values given to
  // each column match it.
  SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 4);
  Column("T", 6, 9, {15.0f, M, M, M});
  Column("P", 7, 18, {1013.25f, M, M, M});
  // The wind speed shows that the logger was running at steps 1 and 3, where temperature and
  // pressure are both missing. Step 2 has no value in any measured column.
  Column("WS", 3, 2, {5.0f, 6.0f, M, 7.0f});
  m_definition.m_bSynthesizeTemperature = m_definition.m_bSynthesizePressure = true;
  m_definition.m_bFlagSynthetic = true;
  CDataColumn& out = AddColumn(m_frame, "AD", 11, 1);
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  ASSERT_EQ(out.GetValues().size(), 4u);
  EXPECT_NEAR(out.GetValues()[0], 1.221197f, 1e-4f);
  EXPECT_NEAR(out.GetValues()[1], 1.221197f, 1e-4f);  // 15 °C and 1013.25 hPa of the standard atmosphere
  EXPECT_EQ(out.GetValues()[2], M);
  EXPECT_NEAR(out.GetValues()[3], 1.221197f, 1e-4f);
  const CSegmentChain* flagged = out.GetFlaggedSegments().FindChain(SynthesizedFlag());
  ASSERT_NE(flagged, nullptr);
  // Step 0 is measured and step 2 has no density at all, which leaves 1 and 3 as the synthesized
  // steps.
  EXPECT_EQ(flagged->GetTimeStepIndices(), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(AirDensity, AnAssumedHumidityThatIsNoNumberIsRefusedUnlessTheAirIsDry) {
  std::int32_t status = 0;
  // The frame has no columns here, so this also shows that the check does not demand a temperature
  // or pressure sensor.
  EXPECT_TRUE(m_definition.CheckInputs(m_frame, status));
  m_definition.m_fDefaultRH = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(m_definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 2);
  // The same NaN is accepted once dry air is assumed, because the humidity no longer enters the
  // calculation.
  m_definition.m_bAssumeDryAir = true;
  EXPECT_TRUE(m_definition.CheckInputs(m_frame, status));
}

TEST_F(AirDensity, HeightsAndTheStandardAtmosphere) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_location.SetElevation(100.0f, 23);
  m_definition.m_bSynthesizeTemperature = m_definition.m_bSynthesizePressure = true;
  m_definition.m_bFlagSynthetic = true;
  // There is no humidity column, so the default applies; 0 % lets the expectations below call the
  // formula with dry air.
  m_definition.m_fDefaultRH = 0.0f;
  CDataColumn& out = AddColumn(m_frame, "AD", 11, 1);
  // Without sensors the density is that of the standard atmosphere at the
  // site's elevation, and every step is flagged.
  EXPECT_EQ(m_definition.GetHeightInMetres(m_frame), 0.0f);
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], CalculateAirDensity(287.5f, 100.12881f, 0.0f), 1e-5f);
  EXPECT_EQ(out.GetFlaggedSegments().FindChain(SynthesizedFlag())->GetNumberOfTimeSteps(), 3);

  // A pressure sensor at 60 m is brought to the density's height of 0.
  Column("P", 7, 15, {100.0f, 100.0f, 100.0f}, 60.0f);
  // Without a temperature sensor, the sensor-height mode would settle on the pressure sensor's 60
  // m; ground level forces the pressure to be carried down to 0 m.
  m_definition.m_eHeightMode = CCalculatedColumnDefinitionAirDensity::GROUND_LEVEL;
  ASSERT_TRUE(m_definition.Calculate(out, {}));
  // With the site at 100 m, the sensor sits at 160 m above sea level. The standard pressures at
  // the two altitudes differ by about 0.7 kPa, which is added to the measured 100 kPa.
  const float correction = GetStandardAtmospherePressure(100.0f) - GetStandardAtmospherePressure(160.0f);
  EXPECT_NEAR(out.GetValues()[0], CalculateAirDensity(287.5f, 100.0f + correction, 0.0f), 1e-5f);
  m_definition.m_eHeightMode = CCalculatedColumnDefinitionAirDensity::HEIGHT_OF_SENSORS;
  EXPECT_EQ(m_definition.GetHeightInMetres(m_frame), 60.0f);
  m_definition.m_eHeightMode = CCalculatedColumnDefinitionAirDensity::USER_HEIGHT;
  m_definition.m_fHeight = 25.0f;
  EXPECT_EQ(m_definition.GetHeightInMetres(m_frame), 25.0f);
}

TEST_F(AirDensity, RecordCopyEqualityAndInitialisation) {
  Column("T", 6, 9, {15.0f, 15.0f, 15.0f});
  m_definition.InitialiseForDataFrame(m_frame);
  EXPECT_FALSE(m_definition.m_bAutoGenerated);
  // Only the temperature exists in the frame, so pressure and humidity get no input entry.
  ASSERT_EQ(m_definition.m_aInputs.size(), 1u);
  EXPECT_EQ(m_definition.m_aInputs[0].m_iRole, INPUT_TEMPERATURE);
  m_definition.m_eHeightMode = 2;
  m_definition.m_fHeight = 30.0f;
  m_definition.m_fDefaultRH = 40.0f;
  m_definition.m_bUseMeasuredRH = false;
  const std::string bytes = SaveBinary(m_definition);
  // The record starts with a two-byte version 0, followed by the base part, written here by saving
  // the definition as its base class. The fields after it must keep this order and width, or
  // stored records would no longer load.
  std::string expected = std::string(2, '\0') + SaveBinary(static_cast<const CCalculatedColumnDefinition&>(m_definition));
  AppendBytes<std::int32_t>(expected, 2);
  AppendBytes<float>(expected, 30.0f);
  // The switches that follow user preferences are written from the members, not as literals, so
  // the expected bytes hold under any preferences.
  AppendBytes<std::uint8_t>(expected, m_definition.m_bAssumeDryAir);
  AppendBytes<std::uint8_t>(expected, 0);
  AppendBytes<float>(expected, 40.0f);
  AppendBytes<std::uint8_t>(expected, m_definition.m_bSynthesizeTemperature);
  AppendBytes<std::uint8_t>(expected, m_definition.m_bSynthesizePressure);
  AppendBytes<std::uint8_t>(expected, m_definition.m_bFlagSynthetic);
  EXPECT_EQ(bytes, expected);
  CCalculatedColumnDefinitionAirDensity loaded;
  LoadBinary(loaded, bytes);
  EXPECT_TRUE(loaded.IsEqual(m_definition, true));
  // The difference is 0.001 / 30, about 3.3e-5, which the comparison tolerates. The humidity of 41
  // against 40 below is 2.5 % off and breaks equality.
  loaded.m_fHeight = 30.001f;  // within a relative 1e-4
  EXPECT_TRUE(loaded.IsEqual(m_definition, true));
  loaded.m_fDefaultRH = 41.0f;
  EXPECT_FALSE(loaded.IsEqual(m_definition, true));
  loaded.CopyFrom(m_definition);
  EXPECT_EQ(loaded.m_fDefaultRH, 40.0f);
}

TEST_F(AirDensity, EnergyWeightedDensity) {
  Column("WS", 3, 2, {10.0f, 0.0f, M});
  CDataColumn& density = Column("AD", 11, 39, {1.2f, 1.2f, 1.2f});
  CDataColumn& out = AddColumn(m_frame, "EWAD", 23, 1);
  CCalculatedColumnDefinitionEWAirDensity definition;
  std::int32_t status = 0;
  // A new definition has no inputs, so the check fails until the speed and density are assigned.
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, kInputStatusInvalidColumn);
  definition.SetInputsFromSpeedColumnID(m_frame, "WS");
  ASSERT_EQ(definition.m_aInputs.size(), 2u);
  EXPECT_TRUE(definition.CheckInputs(m_frame, status));
  ASSERT_TRUE(definition.Calculate(out, {}));
  // Powers 600 and 0 have the mean 300: ρ P / P̄.
  EXPECT_NEAR(out.GetValues()[0], 2.4f, 1e-5f);
  // The calm step counts in the mean power, while the step without a speed stays out of it. The
  // column's mean, (2.4 + 0) / 2, is therefore the density of 1.2 again.
  EXPECT_EQ(out.GetValues()[1], 0.0f);
  EXPECT_EQ(out.GetValues()[2], M);

  // All powers are 0, so their mean is 0 and the division is skipped; each step keeps ρ P = 0 and
  // none becomes NaN.
  m_frame.FindColumnByID("WS")->GetValuesForWriting(TestWriteKey()) = {0.0f, 0.0f, 0.0f};  // calm: the products stay
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), Floats(3, 0.0f));
  // With its type changed from 11 the column no longer counts as an air density, and both the
  // calculation and the check fail although its values are intact.
  density.GetTypeForWriting(TestWriteKey()) = 6;
  EXPECT_FALSE(definition.Calculate(out, {}));
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
}

}  // namespace
