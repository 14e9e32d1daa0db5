/*
 * Runs the shear, veer, temperature-gradient and displacement-height definitions against a small
 * frame built in memory. A test adds columns with known values, asks CheckInputs for its verdict
 * and status code, lets Calculate fill an output column and compares that with numbers worked out
 * by hand. Saved records are compared byte by byte with an expected string put together from the
 * base part. Within a test the frame, the definitions and the status variable carry over from one
 * stage to the next, so moving a stage changes what the later ones see.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/calculated/shear/calculated_column_definition_displacement_height.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_profiles.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/column_units.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

using aeolyx_engine_lib::testing_support::M;

// GoogleTest builds a new fixture for each test, so columns and metadata set in one test do not
// reach another.
class ShearColumns : public ::testing::Test {
 protected:
  ShearColumns() {
    // Three steps of ten minutes, the first starting at the very end of January; the value lists
    // given to Speed therefore hold one entry per step.
    SetGrid(m_frame, "2020-01-31T23:50", kTenMinutes, 3);
    // Speeds at heights this close count as one level, which the 40 m and 40.5 m pair in
    // ChecksAndDependencies depends on.
    m_frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  }
  // Adds a type 3 column, which is what the shear definitions collect when they use all columns;
  // subtype 2 makes it a standard deviation.
  CDataColumn& Speed(const std::string& id, float height, std::vector<float> values, std::int32_t subtype = 1) {
    CDataColumn& column = AddColumn(m_frame, id, 3, subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }
  CDataFrame m_frame;
};

// Exponent 0.2 through 5 at 40 m: 80 m gives 5 x 2^0.2, about 5.74, and the slope of ln v over ln
// h recovers the 0.2.
float PowerLaw(float height) { return 5.0f * std::pow(height / 40.0f, 0.2f); }
// Slope m = 0.8 and intercept c = -0.8 ln 0.05, about 2.40, so exp(-c / m) leads back to the
// roughness length 0.05.
float LogProfile(float height) { return 0.8f * std::log(height / 0.05f); }

TEST_F(ShearColumns, PowerLawExponentAndRoughnessLength) {
  // Each step is a case of its own: step 0 follows the power law, step 1 the logarithmic profile,
  // and step 2 has a speed at 40 m only. The assertions below therefore look at one index at a
  // time.
  Speed("WS40", 40.0f, {PowerLaw(40.0f), LogProfile(40.0f), 5.0f});
  Speed("WS60", 60.0f, {PowerLaw(60.0f), LogProfile(60.0f), M});
  Speed("WS80", 80.0f, {PowerLaw(80.0f), LogProfile(80.0f), M});
  // Type 2 keeps the output out of the type 3 speeds, so a result is never fed back as an input of
  // the next calculation.
  CDataColumn& out = AddColumn(m_frame, "Shear", 2, 1);
  CCalculatedColumnDefinitionShearSpeed exponent(1810, 1);
  std::int32_t status = 0;
  ASSERT_TRUE(exponent.CheckInputs(m_frame, status));
  ASSERT_TRUE(exponent.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], 0.2f, 1e-4f);
  EXPECT_EQ(out.GetValues()[2], M);  // one valid speed

  CCalculatedColumnDefinitionShearSpeed roughness(1800, 1);
  // Overwrites the exponents in the same output column; only step 1 holds a logarithmic profile,
  // hence the single index checked.
  ASSERT_TRUE(roughness.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[1], 0.05f, 1e-3f);

  // A displacement height of 10 m moves the profile's origin.
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = 10.0f;
  // The speeds are recomputed for 30, 50 and 70 m above the displaced origin. The fit gives 0.2
  // only if it subtracts the 10 m as well; with the raw heights, the 40 and 80 m speeds alone
  // would give 0.2 x ln(70/30) / ln 2, about 0.24.
  for (const char* id : {"WS40", "WS60", "WS80"}) {
    CDataColumn* c = m_frame.FindColumnByID(id);
    c->GetValuesForWriting(TestWriteKey())[0] = PowerLaw(c->GetHeight() - 10.0f);
  }
  ASSERT_TRUE(exponent.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], 0.2f, 1e-4f);

  SUnits units;
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  EXPECT_TRUE(exponent.GetOutputUnits(m_frame, units));
  // Code 1 is the unitless result of the exponent, code 23 below the metres of the roughness
  // length.
  EXPECT_EQ(units.m_iUnits, 1);
  EXPECT_TRUE(roughness.GetOutputUnits(m_frame, units));
  EXPECT_EQ(units.m_iUnits, 23);
  EXPECT_TRUE(exponent.GetOutputType(m_frame, type, subtype));
  EXPECT_EQ(type, 20);
  // Subtype 2 means standard deviations, for which no output type is offered even though the kind
  // is the same.
  EXPECT_FALSE(CCalculatedColumnDefinitionShearSpeed(1810, 2).GetOutputType(m_frame, type, subtype));
}

// Adds columns one by one so that each failure code appears in turn: 9 with no speed, 10 with one,
// 11 with two on a single level. The later stages reuse the columns gathered here.
TEST_F(ShearColumns, ChecksAndDependencies) {
  CCalculatedColumnDefinitionShearSpeed exponent(1810, 1);
  std::int32_t status = 0;
  EXPECT_FALSE(exponent.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 9);
  Speed("WS40", 40.0f, {1, 1, 1});
  EXPECT_FALSE(exponent.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 10);
  Speed("WS40b", 40.5f, {1, 1, 1});  // the same level within 1 m
  EXPECT_FALSE(exponent.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 11);
  Speed("WS60", 60.0f, {1, 1, 1});
  Speed("WS80", 80.0f, {1, 1, 1});
  // Cleared because a passing check does not write the status; the 11 from the previous call would
  // otherwise still be there.
  status = 0;
  EXPECT_TRUE(exponent.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 0);  // left as given on success

  // Three levels: losing one is no dependency.
  EXPECT_FALSE(exponent.UsesColumn(m_frame, m_frame.FindColumnByID("WS60")));
  // From here the listed IDs count instead of all speeds. With just two levels chosen, dropping
  // either one makes the check fail, so WS80 becomes a dependency, while WS60 is not listed and
  // cannot be one.
  exponent.m_bUseAllColumns = false;
  exponent.SetInputColumnIDs({"WS40", "WS80"});
  EXPECT_TRUE(exponent.UsesColumn(m_frame, m_frame.FindColumnByID("WS80")));
  EXPECT_FALSE(exponent.UsesColumn(m_frame, m_frame.FindColumnByID("WS60")));
  EXPECT_FALSE(exponent.UsesColumn(m_frame, nullptr));

  // Standard deviations alone suit the exponent, not the roughness length.
  CCalculatedColumnDefinitionShearSpeed sdExponent(1810, 1);
  // The switch has to be off for the list to count: this definition was built with subtype 1, so
  // using all columns would collect the mean speeds rather than the two deviations.
  sdExponent.m_bUseAllColumns = false;
  Speed("SD40", 40.0f, {1, 1, 1}, 2);
  Speed("SD80", 80.0f, {1, 1, 1}, 2);
  sdExponent.SetInputColumnIDs({"SD40", "SD80"});
  EXPECT_TRUE(sdExponent.CheckInputs(m_frame, status));
  CCalculatedColumnDefinitionShearSpeed sdRoughness(1800, 1);
  sdRoughness.CopyFrom(sdExponent);
  // Set after the copy, so that the check sees the roughness length whatever kind CopyFrom brought
  // along.
  sdRoughness.SetTypeCode(1800);
  EXPECT_FALSE(sdRoughness.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 8);

  // The displacement-height column is an input too.
  AddColumn(m_frame, "DH", 19, 1);
  // The definition still lists WS40 and WS80, so WS60 stays out, and the displacement-height
  // column comes last.
  EXPECT_EQ(GetColumnIDs(exponent.GetInputColumns(m_frame)), (std::vector<std::string>{"WS40", "WS80", "DH"}));
}

// Covers the saved layout, the reset, the factory and the rule that members are copied only
// between definitions of the same class.
TEST_F(ShearColumns, RecordResetAndFactory) {
  CCalculatedColumnDefinitionShearSpeed definition(1810, 2);
  definition.m_bUseAllColumns = false;
  definition.SetInputColumnIDs({"A", "B"});
  const std::string bytes = SaveBinary(definition);
  // Two zero bytes are the u16 version 0. The cast makes SaveBinary see the base type, and as save
  // is not virtual this gives the base part alone.
  std::string expected =
      std::string(2, '\0') + SaveBinary(static_cast<const CCalculatedColumnDefinition&>(definition));
  // The all-columns switch, off, as one byte; the four bytes after it are the speed subtype 2.
  // Swapping the two appends would describe another layout.
  AppendBytes<std::uint8_t>(expected, 0);
  AppendBytes<std::int32_t>(expected, 2);
  EXPECT_EQ(bytes, expected);
  // Starts from the defaults (all columns, subtype 1), so equality after loading shows that both
  // members were really read.
  CCalculatedColumnDefinitionShearSpeed loaded;
  LoadBinary(loaded, bytes);
  EXPECT_TRUE(loaded.IsEqual(definition, true));
  loaded.ResetToDefaults();  // all columns again; inputs stay
  EXPECT_TRUE(loaded.m_bUseAllColumns);
  EXPECT_EQ(loaded.m_aInputs.size(), 2u);
  // Only the switch differs now, which is enough to make the two unequal.
  EXPECT_FALSE(loaded.IsEqual(definition, true));

  const std::unique_ptr<CCalculatedColumnDefinition> made = CreateCalculatedColumnDefinition(1800);
  // The factory returns a base pointer, so the cast is what proves the class that kind 1800
  // creates.
  const auto* shear = dynamic_cast<const CCalculatedColumnDefinitionShearSpeed*>(made.get());
  ASSERT_NE(shear, nullptr);
  EXPECT_EQ(shear->m_iTypeCode, 1800);
  EXPECT_TRUE(shear->m_bUseAllColumns);
  EXPECT_EQ(shear->m_nSpeedSubtype, 1);
  EXPECT_NE(dynamic_cast<CCalculatedColumnDefinitionDisplacementHeight*>(CreateCalculatedColumnDefinition(800).get()),
            nullptr);

  // The deviations' exponent: its own version before the shear-speed
  // record; its reset keeps everything; it copies only its own class.
  CCalculatedColumnDefinitionShearSpeedSD sd;
  EXPECT_EQ(sd.m_iTypeCode, 1811);
  EXPECT_EQ(sd.m_nSpeedSubtype, 2);
  sd.m_bUseAllColumns = false;
  sd.ResetToDefaults();
  EXPECT_FALSE(sd.m_bUseAllColumns);
  // Here the cast stops at the shear-speed class, so the expected bytes hold two versions in a
  // row: that of the deviations' class, then that of the record it wraps.
  EXPECT_EQ(SaveBinary(sd),
            std::string(2, '\0') + SaveBinary(static_cast<const CCalculatedColumnDefinitionShearSpeed&>(sd)));
  CCalculatedColumnDefinitionShearSpeedSD sdLoaded;
  LoadBinary(sdLoaded, SaveBinary(sd));
  EXPECT_TRUE(sdLoaded.IsEqual(sd, true));
  CCalculatedColumnDefinitionShearSpeed plain(1810, 1);
  plain.CopyFrom(sd);  // another class: only the base part
  // The source holds 2, so a remaining 1 shows that the subtype was not copied.
  EXPECT_EQ(plain.m_nSpeedSubtype, 1);
  EXPECT_FALSE(plain.IsEqual(sd, true));
  ASSERT_NE(dynamic_cast<CCalculatedColumnDefinitionShearSpeedSD*>(CreateCalculatedColumnDefinition(1811).get()),
            nullptr);
}

// Feeds directions that cross north and temperatures with a gap through the straight-line fit over
// height, then walks through the failure codes, records and resets of both definitions.
TEST_F(ShearColumns, VeerRateAndTemperatureGradient) {
  AddColumn(m_frame, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey()) = {350.0f, 10.0f, 10.0f};
  // Step 0 turns from 350 to 10 degrees, step 1 turns back, and step 2 lacks the upper direction,
  // leaving one value and no fit.
  AddColumn(m_frame, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {10.0f, 350.0f, M};
  CDataColumn& out = AddColumn(m_frame, "Veer", 21, 1);
  CCalculatedColumnDefinitionShearDirection veer;
  std::int32_t status = 0;
  ASSERT_TRUE(veer.CheckInputs(m_frame, status));
  ASSERT_TRUE(veer.Calculate(out, {}));
  // +20 degrees over 40 m, not -340.
  EXPECT_NEAR(out.GetValues()[0], 50.0f, 1e-3f);
  // The turn of -20 degrees over 40 m is -0.5 per metre, so -50 per 100 m; the sign tells the
  // sense of the turn.
  EXPECT_NEAR(out.GetValues()[1], -50.0f, 1e-3f);
  EXPECT_EQ(out.GetValues()[2], M);
  // Only two directions exist, so without WD80 the check can no longer pass.
  EXPECT_TRUE(veer.UsesColumn(m_frame, m_frame.FindColumnByID("WD80")));

  AddColumn(m_frame, "T10", 6, 1, 10.0f).GetValuesForWriting(TestWriteKey()) = {15.0f, 15.0f, 1.0f};
  AddColumn(m_frame, "T60", 6, 1, 60.0f).GetValuesForWriting(TestWriteKey()) = {14.0f, M, 1.0f};
  CCalculatedColumnDefinitionShearTemperature gradient;
  ASSERT_TRUE(gradient.CheckInputs(m_frame, status));
  ASSERT_TRUE(gradient.Calculate(out, {}));
  // From 15 to 14 over 50 m is -0.02 per metre, or -2 per 100 m. Equal temperatures at step 2 give
  // a true 0, not a missing value.
  EXPECT_NEAR(out.GetValues()[0], -2.0f, 1e-4f);
  EXPECT_EQ(out.GetValues()[1], M);  // one valid temperature
  EXPECT_NEAR(out.GetValues()[2], 0.0f, 1e-6f);

  // The checks, each failure with its code.
  gradient.m_bUseAllColumns = false;
  // Each call replaces the previous choice, as the single input counted at the end of the test
  // confirms. One temperature gives 19, a direction column 18 and an unknown ID 5.
  gradient.SetTemperatureColumnID("T10");
  EXPECT_FALSE(gradient.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 19);
  gradient.SetTemperatureColumnID("WD40");
  EXPECT_FALSE(gradient.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 18);
  gradient.SetTemperatureColumnID("Gone");
  EXPECT_FALSE(gradient.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 5);
  veer.m_bUseAllColumns = false;
  // With the switch off and nothing chosen yet the code is 14; a direction listed together with a
  // temperature gives 13 below.
  EXPECT_FALSE(veer.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 14);
  veer.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "WD40"));
  veer.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "T10"));
  EXPECT_FALSE(veer.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 13);

  // Records: the switch after the base part; the veer's reset empties the
  // inputs, the gradient's keeps them.
  std::string expected = std::string(2, '\0') + SaveBinary(static_cast<const CCalculatedColumnDefinition&>(veer));
  // One byte for the all-columns switch, which was turned off above.
  expected += '\0';
  EXPECT_EQ(SaveBinary(veer), expected);
  veer.ResetToDefaults();
  EXPECT_TRUE(veer.m_aInputs.empty() && veer.m_bUseAllColumns);
  gradient.ResetToDefaults();
  EXPECT_EQ(gradient.m_aInputs.size(), 1u);
  EXPECT_TRUE(gradient.m_bUseAllColumns);
  EXPECT_NE(CreateCalculatedColumnDefinition(1900), nullptr);
  EXPECT_NE(CreateCalculatedColumnDefinition(2000), nullptr);
}

// Follows one definition while the frame's settings change under it: by sector, by sector without
// heights, by month, and by sector with an unusable direction column.
TEST_F(ShearColumns, DisplacementHeightBySectorAndByMonth) {
  // Replaces the fixture's grid of three steps, as seven directions are tested.
  SetGrid(m_frame, "2020-01-31T23:50", kTenMinutes, 7);
  CDataColumn& direction = AddColumn(m_frame, "WD", 5, 1, 80.0f);
  direction.GetUnitsForWriting(TestWriteKey()).m_iUnits = 14;
  direction.GetValuesForWriting(TestWriteKey()) = {15.0f, 344.9f, 359.9f, 360.0005f, M, 361.0f, 14.9f};
  CDataColumn& out = AddColumn(m_frame, "DH", 19, 1);
  // A reference into the frame's metadata, so each later edit is seen by the next call without
  // being handed to the definition.
  CDisplacementHeightSettings& settings = m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings;
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_SECTOR;
  // The fallback for steps without a usable direction. Sector 7 has the same height, but no
  // direction below lies in it, so a 7 in the result can only be this constant.
  settings.m_fHeight = 7.0f;
  settings.m_afSectorHeights.clear();
  for (int k = 0; k < 12; ++k) {
    // Height k for sector k makes the expected values read as sector numbers.
    settings.m_afSectorHeights.push_back(static_cast<float>(k));
  }
  CCalculatedColumnDefinitionDisplacementHeight definition;
  std::int32_t status = 0;
  EXPECT_TRUE(definition.CheckInputs(m_frame, status));
  ASSERT_TRUE(definition.Calculate(out, {}));
  // Sectors are 30 degrees wide and centred on north, so sector 0 runs from 345 up to but not
  // including 15: 14.9 gives 0, 15 gives 1 and 344.9 gives 11. A direction of 360.0005 still
  // counts as north, whereas 361 and the missing value fall back to 7.
  EXPECT_EQ(out.GetValues(), (std::vector<float>{1, 11, 0, 0, 7, 7, 0}));

  settings.m_afSectorHeights.clear();  // no sectors: the constant throughout
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), std::vector<float>(7, 7.0f));

  // By month, the month of each step's centre: the first step lies in
  // January, the others in February.
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  settings.m_afMonthlyHeights = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_TRUE(definition.Calculate(out, {}));
  // Height and month number agree, so 1 is January. The second step begins at midnight and already
  // takes February's 2.
  EXPECT_EQ(out.GetValues(), (std::vector<float>{1, 2, 2, 2, 2, 2, 2}));

  // By sector without a direction column the check fails.
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_SECTOR;
  settings.m_sDirectionColumnId = "Gone";
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  settings.m_sDirectionColumnId = "DH";  // not a direction column
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  std::string name;
  EXPECT_TRUE(definition.GetDefaultName(m_frame, name));
  EXPECT_EQ(name, "Displacement Height");
  // The heights belong to the frame's metadata, so the record holds only the version and the base
  // part.
  EXPECT_EQ(SaveBinary(definition),
            std::string(2, '\0') + SaveBinary(static_cast<const CCalculatedColumnDefinition&>(definition)));
}

}  // namespace
