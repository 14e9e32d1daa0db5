/*
 * Checks the changers through which a column's values, flags, labels, types, units and
 * calibrations are edited. Most tests build a small frame, make an edit through a changer and then
 * read the column directly. Setters report by their return value whether anything changed, so many
 * tests repeat a call to see false. The changers for data points and for appending do their
 * finishing work when they are destroyed, which is why those tests put them in an inner scope and
 * check after it.
 */
#include "engine/model/data_column_changer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/model/data_frame_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/stats_data_column.h"
#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/flag.h"
#include "engine/vocabulary/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// The first four are type codes, the rest unit codes. The two numberings are separate, so 2 stands
// for both kOther and kMetresPerSecond.
constexpr std::int32_t kSpeed = 3;
constexpr std::int32_t kDirection = 5;
constexpr std::int32_t kTemperature = 6;
constexpr std::int32_t kOther = 2;
constexpr std::int32_t kMetresPerSecond = 2;
constexpr std::int32_t kKilometresPerHour = 4;
constexpr std::int32_t kCelsius = 9;
constexpr std::int32_t kHectopascal = 18;

TEST(DataColumnChangerForSettingDataPoints, FinishesTheColumnWhenItEnds) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 12);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  // Two values short of the frame's twelve steps, so the changer has something to fill.
  column.m_afValues.resize(10);
  CCalibrationEvent event;
  column.m_calibrationEvents.AddEvent(event, T("2020-01-01T00:00"));
  // Written straight into the map to plant an equal event an hour after the first, which the
  // changer must drop.
  column.m_calibrationEvents.GetEvents().emplace(T("2020-01-01T01:00").GetTicks(), event);
  {
    // The changer's end at the closing brace triggers the work checked below.
    CDataColumnChangerForSettingDataPoints changer(column);
    changer.GetValues()[0] = 5.0f;
  }
  ASSERT_EQ(column.m_afValues.size(), 12u);
  EXPECT_EQ(column.m_afValues[0], 5.0f);
  EXPECT_EQ(column.m_afValues[10], MissingValue);  // steps the writer did not reach hold no measurement
  EXPECT_EQ(column.m_afValues[11], MissingValue);
  EXPECT_EQ(column.m_calibrationEvents.GetNumberOfEvents(), 1u);

  // Without a frame there is no step count to fit, so the values keep the length the writer gave
  // them.
  CDataColumn orphan;
  orphan.m_afValues = {1.0f};
  {
    CDataColumnChangerForSettingDataPoints changer(orphan);
    changer.GetValues().push_back(2.0f);
  }
  EXPECT_EQ(orphan.m_afValues, (std::vector<float>{1.0f, 2.0f}));
}

// GoogleTest builds a new fixture for each test, so columns and flags added to the frame don't
// carry over.
class ColumnChangerTest : public ::testing::Test {
 protected:
  // Six steps, starting at 00:00 and ending with the one at 00:50.
  ColumnChangerTest() { SetGrid(m_frame, "2020-01-01T00:00Z", kTenMinutes, 6); }

  CDataFrame m_frame;
};

TEST_F(ColumnChangerTest, OrphanChangerRefusesAFramesColumn) {
  CDataColumn& column = AddColumn(m_frame, "WS", kSpeed, 1);
  // The refusal comes from the constructor, before any edit can be made.
  EXPECT_THROW(CDataColumnChangerForOrphans changer(column), std::runtime_error);
  // A copy belongs to no frame.
  CDataColumn copy(column);
  EXPECT_NO_THROW(CDataColumnChangerForOrphans changer(copy));
}

TEST_F(ColumnChangerTest, LabelAndColourSwitchesKeepWhatIsShown) {
  CDataColumn& column = AddColumn(m_frame, "WS", kSpeed, 1);
  column.m_sAutomaticName = "Speed 80 m";
  CDataColumnChangerForConfigChanges changer(column);
  // The column already uses its automatic label, so nothing changes.
  EXPECT_FALSE(changer.SetUseAutomaticLabel(true));
  EXPECT_TRUE(changer.SetUseAutomaticLabel(false));
  // Switching off stores the label shown so far as the custom one, so the visible text stays the
  // same.
  EXPECT_EQ(column.GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "Speed 80 m");
  EXPECT_EQ(column.GetLabel(false), "Speed 80 m");
  EXPECT_TRUE(changer.SetUseAutomaticLabel(true));
  // Switching back erases the custom label instead of leaving it behind unused.
  EXPECT_FALSE(column.m_properties.m_mapTextProperties.contains(CDataColumn::CUSTOM_LABEL));
  EXPECT_EQ(column.GetLabel(false), "Speed 80 m");

  const std::uint32_t automatic = column.GetAutomaticColor();
  EXPECT_TRUE(changer.SetUseAutomaticColour(false));
  // The colour switch works the same way: the shown colour becomes the custom one.
  EXPECT_EQ(column.GetCustomColor(), automatic);
  EXPECT_TRUE(changer.SetUseAutomaticColour(true));
  EXPECT_FALSE(column.m_properties.m_mapColorProperties.contains(CDataColumn::CUSTOM_COLOR));
}

TEST_F(ColumnChangerTest, ScalingLeavesMissingAndExcludedValues) {
  // The two flags differ in their last switch, and the result differs with it: values under Icing
  // aren't scaled, those under Check are.
  m_frame.m_flagManager.AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  m_frame.m_flagManager.AddFlagIfNew(CFlag("Check", 0, true, true, ""));
  CDataColumn& column = AddColumn(m_frame, "WS", kSpeed, 1);
  column.m_afValues = {1.0f, MissingValue, 3.0f, 4.0f, 5.0f, 6.0f};
  // Segment ends are inclusive, so Icing covers the values 3 and 4.
  column.m_flaggedSegments.SetChain("Icing", CSegmentChain(m_frame, CSegment(2, 3)));
  column.m_flaggedSegments.SetChain("Check", CSegmentChain(m_frame, CSegment(4, 4)));
  const CFilterCriteria all(CSegmentChain(m_frame, CSegment(5, 5)));
  // Asked for before the scaling so that a kept result exists, which the last check would catch if
  // it were still served. The filter holds only step 5, so the mean is that single value.
  EXPECT_EQ(m_frame.GetSpy().GetColumnStats("WS", all, false).m_fMean, 6.0f);
  CDataColumnChangerForConfigChanges(column).ScaleUsableValues(2.0f);
  EXPECT_EQ(column.m_afValues, (std::vector<float>{2.0f, MissingValue, 3.0f, 4.0f, 10.0f, 12.0f}));
  // Statistics kept from before are not read again.
  EXPECT_EQ(m_frame.GetSpy().GetColumnStats("WS", all, false).m_fMean, 12.0f);
}

TEST_F(ColumnChangerTest, CopiedValuesMeetAtTheirTimes) {
  CDataFrame later;
  // This frame starts twenty minutes after the target's, so its step s falls on the target's step
  // s + 2.
  SetGrid(later, "2020-01-01T00:20Z", kTenMinutes, 4);
  CDataColumn& source = AddColumn(later, "Source", kSpeed, 1);
  source.m_afValues = {10.0f, 11.0f, 12.0f, 13.0f};
  CDataColumn& target = AddColumn(m_frame, "Target", kSpeed, 1);
  CDataColumnChangerForConfigChanges changer(target);
  // Source steps 0 and 3: 3 would land beyond the target's six values.
  CSegmentChain chain(later, CSegment(0, 0));
  chain.AddTimeStep(3);
  changer.CopyValuesInChain(source, chain);
  // Source step 0 (00:20) lands on target step 2, and source step 3 (00:50) on step 5, the last
  // one. The other steps keep their old value of 1.
  EXPECT_EQ(target.m_afValues, (std::vector<float>{1.0f, 1.0f, 10.0f, 1.0f, 1.0f, 13.0f}));
  // The same steps given on the target's grid are moved onto the source's.
  changer.CopyValuesInChain(source, CSegmentChain(m_frame, CSegment(3, 3)));
  // Target step 3 is 00:30, which is source step 1 with value 11.
  EXPECT_EQ(target.m_afValues[3], 11.0f);
  // A chain of another step names no step of the source.
  const std::vector<float> before = target.m_afValues;
  // Twenty-minute steps don't fit the ten-minute grid, and the chain on the next line is empty;
  // neither call may alter a value.
  changer.CopyValuesInChain(source, CSegmentChain(CTimeContext(T("2020-01-01T00:20Z"), 2 * kTenMinutes), CSegment(0, 1)));
  changer.CopyValuesInChain(source, CSegmentChain(later));
  EXPECT_EQ(target.m_afValues, before);
}

TEST_F(ColumnChangerTest, CopyOntoAnotherTimeAxisKeepsTheValuesInside) {
  CDataFrame earlier;
  // Starts twenty minutes before the target frame, so only its steps 2 and 3 fall inside.
  SetGrid(earlier, "2019-12-31T23:40Z", kTenMinutes, 4);
  CDataColumn& source = AddColumn(earlier, "Source", kTemperature, 1, 2.0f);
  source.m_afValues = {1.0f, 2.0f, 3.0f, 4.0f};
  source.m_units = SUnits{kCelsius, {}};
  source.SetTextProperty(CDataColumn::ALTERNATIVE_NAME, "Temp");
  source.m_flaggedSegments.SetChain("Icing", CSegmentChain(earlier, CSegment(1, 1)));
  CDataColumn copy;
  CDataColumnChangerForOrphans(copy).CopyColumnOntoTimeAxis(source, "T2", m_frame);
  EXPECT_EQ(copy.m_idColumn, "T2");
  EXPECT_EQ(copy.m_iType, kTemperature);
  EXPECT_EQ(copy.m_units.m_iUnits, kCelsius);
  EXPECT_EQ(copy.GetHeight(), 2.0f);
  // The alternative name isn't carried over, unlike the type, units and height.
  EXPECT_EQ(copy.GetTextProperty(CDataColumn::ALTERNATIVE_NAME, ""), "");
  // Icing's only step is at 23:50, before the target's start, yet the flag's id is still copied.
  EXPECT_EQ(copy.m_flaggedSegments.GetFlagIDs(), std::set<std::string>{"Icing"});
  // The source's 3 and 4 land at 00:00 and 00:10; later steps have no source value and are
  // missing.
  EXPECT_EQ(copy.m_afValues, (std::vector<float>{3.0f, 4.0f, MissingValue, MissingValue, MissingValue, MissingValue}));
}

TEST_F(ColumnChangerTest, FlagsAtATimeStep) {
  CDataColumn& column = AddColumn(m_frame, "WS", kSpeed, 1);
  CDataColumnChangerForConfigChanges changer(column);
  EXPECT_TRUE(changer.AddFlagsAtTimeStep({"Icing", "Check"}, 2));
  // The step already carries this flag, so nothing is added.
  EXPECT_FALSE(changer.AddFlagsAtTimeStep({"Icing"}, 2));
  EXPECT_EQ(column.m_flaggedSegments.GetFlagsAtIndex(2), (std::set<std::string>{"Check", "Icing"}));
}

TEST_F(ColumnChangerTest, AppendChangerDropsRepeatedCalibrations) {
  CDataColumn& column = AddColumn(m_frame, "WS", kSpeed, 1);
  {
    CDataColumnChangerForAppend changer(column);
    EXPECT_TRUE(changer.AddCalibrationEvent(CCalibrationEvent(), T("2020-01-01T00:00Z")));
    // An event equal to the one already in force adds nothing, even at a later time.
    EXPECT_FALSE(changer.AddCalibrationEvent(CCalibrationEvent(), T("2020-01-01T00:30Z")));
    // Goes past that check by writing to the map, so the repeat is left for the changer's end to
    // remove.
    column.m_calibrationEvents.GetEvents().emplace(T("2020-01-01T00:30Z").GetTicks(), CCalibrationEvent());
  }
  EXPECT_EQ(column.m_calibrationEvents.GetNumberOfEvents(), 1u);
}

// ---- Type and units ----

TEST_F(ColumnChangerTest, NewTypeTakesTheFramesUnitsOfItsQuantity) {
  // The only speed column is in km/h, so that is the unit a column turned into a speed should
  // take.
  CDataColumn& speed = AddColumn(m_frame, "WS", kSpeed, 1);
  speed.m_units = SUnits{kKilometresPerHour, {}};
  CDataColumn& temperature = AddColumn(m_frame, "T", kTemperature, 1);
  temperature.m_units = SUnits{kCelsius, {}};
  // Setting the type it already has reports no change and leaves the units alone.
  EXPECT_FALSE(CDataColumnChangerForConfigChanges(speed).SetType(kSpeed));
  EXPECT_EQ(speed.m_units.m_iUnits, kKilometresPerHour);
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(temperature).SetType(kSpeed));
  EXPECT_EQ(temperature.m_units.m_iUnits, kKilometresPerHour);
  EXPECT_EQ(temperature.m_iSubtype, 1);
  // No quantity: code 0 and the units text shown so far.
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(temperature).SetType(kOther));
  EXPECT_EQ(temperature.m_units.m_iUnits, 0);
  EXPECT_EQ(temperature.m_units.m_sUnits, "km/hr");
}

// An orphan has no frame to take units from, so its own units text decides where it suits the new
// type.
TEST_F(ColumnChangerTest, AnOrphanKeepsTheUnitItsTextNames) {
  struct SCase {
    std::string text;
    std::int32_t type;
    std::int32_t code;
    std::string unitsText;
  };
  const SCase cases[] = {
      {"m/s", kSpeed, kMetresPerSecond, ""},  // recognised and suitable
      {"hPa", kSpeed, kMetresPerSecond, ""},  // not a speed: the type's default
      {"deg", kOther, 0, "deg"},              // no quantity: the text stays
  };
  for (const SCase& c : cases) {
    CDataColumn orphan;
    orphan.m_units = SUnits{0, c.text};
    EXPECT_TRUE(CDataColumnChangerForOrphans(orphan).SetType(c.type)) << c.text;
    EXPECT_EQ(orphan.m_units.m_iUnits, c.code) << c.text;
    EXPECT_EQ(orphan.m_units.m_sUnits, c.unitsText) << c.text;
  }
}

TEST_F(ColumnChangerTest, UnitsMustSuitTheType) {
  CDataColumn& speed = AddColumn(m_frame, "WS", kSpeed, 1);
  speed.m_units = SUnits{kMetresPerSecond, {}};
  CDataColumnChangerForConfigChanges changer(speed);
  // A pressure unit doesn't suit a speed column and is refused.
  EXPECT_FALSE(changer.SetUnits(SUnits{kHectopascal, {}}));
  // The code is the one already held, and text beside a nonzero code doesn't count as a change.
  EXPECT_FALSE(changer.SetUnits(SUnits{kMetresPerSecond, "ignored"}));
  EXPECT_TRUE(changer.SetUnits(SUnits{kKilometresPerHour, {}}));
  CDataColumn untyped;
  CDataColumnChangerForOrphans orphan(untyped);
  // With no type set, the column accepts a unit of any quantity, or code 0 with free text;
  // repeating the same text reports no change.
  EXPECT_TRUE(orphan.SetUnits(SUnits{kHectopascal, {}}));
  EXPECT_TRUE(orphan.SetUnits(SUnits{0, "counts"}));
  EXPECT_FALSE(orphan.SetUnits(SUnits{0, "counts"}));
}

TEST_F(ColumnChangerTest, ATypeWithoutColoursFixesTheShownColour) {
  CDataColumn& column = AddColumn(m_frame, "X", kDirection, 1);
  // Leaving direction for a type without colour settings turns the automatic switch off and stores
  // the colour as custom.
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(column).SetType(kOther));
  EXPECT_FALSE(column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(column.GetCustomColor(), column.GetAutomaticColor());
  // A type with colour settings leaves the switch alone.
  CDataColumn& other = AddColumn(m_frame, "Y", kOther, 1);
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(other).SetType(kSpeed));
  EXPECT_TRUE(other.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
}

}  // namespace
