/*
 * Checks that a column stays consistent when it is edited through its changers. Each test builds a
 * column, in a frame with a known time grid or in none, edits it through a changer and reads the
 * result back from the column itself. Some of the work is done only when a changer is destroyed,
 * so those tests put the changer in a block of its own and check after the block. The boolean
 * answers are tested as well: they tell whether an edit changed the column, not whether the
 * request was valid.
 */
#include "engine/model/column/data_column_changer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// The column has 10 values on a grid of 12 steps and holds the same calibration twice. Both are
// put right when the changer goes out of scope, which is why the inner block ends before the
// checks.
TEST(DataColumnChangerForSettingDataPoints, FinishesTheColumnWhenItEnds) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 12);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  column.GetValuesForWriting(TestWriteKey()).resize(10);
  CCalibrationEvent event;
  column.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, T("2020-01-01T00:00"));
  // Written straight into the event map, so that a repeat of the first event is certain to be
  // there for the changer to drop.
  column.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents().emplace(T("2020-01-01T01:00").GetTicks(), event);
  {
    CDataColumnChangerForSettingDataPoints changer(column);
    changer.GetValues()[0] = 5.0f;
  }
  ASSERT_EQ(column.GetValues().size(), 12u);
  EXPECT_EQ(column.GetValues()[0], 5.0f);
  EXPECT_EQ(column.GetValues()[10], MissingValue);  // steps the writer did not reach hold no measurement
  EXPECT_EQ(column.GetValues()[11], MissingValue);
  EXPECT_EQ(column.GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);

  // A column without a frame has no grid length to be filled up to, so it keeps exactly the two
  // values written.
  CDataColumn orphan;
  orphan.GetValuesForWriting(TestWriteKey()) = {1.0f};
  {
    CDataColumnChangerForSettingDataPoints changer(orphan);
    changer.GetValues().push_back(2.0f);
  }
  EXPECT_EQ(orphan.GetValues(), (std::vector<float>{1.0f, 2.0f}));
}

// Gives each test a fresh frame of six ten-minute steps, from 00:00 to 00:50 UTC.
class ColumnChangerTest : public ::testing::Test {
 protected:
  ColumnChangerTest() { SetGrid(m_frame, "2020-01-01T00:00Z", kTenMinutes, 6); }

  CDataFrame m_frame;
};

TEST_F(ColumnChangerTest, OrphanChangerRefusesAFramesColumn) {
  CDataColumn& column = AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS), 1);
  // The refusal comes from the constructor, so no edit can start on a column that a frame holds.
  EXPECT_THROW(CDataColumnChangerForOrphans changer(column), std::runtime_error);
  // A copy belongs to no frame.
  CDataColumn copy(column);
  EXPECT_NO_THROW(CDataColumnChangerForOrphans changer(copy));
}

// Switching the automatic label or colour off stores what is shown at that moment as the custom
// one; switching it on removes the custom entry again. The user sees no change either way.
TEST_F(ColumnChangerTest, LabelAndColourSwitchesKeepWhatIsShown) {
  CDataColumn& column = AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS), 1);
  column.GetAutomaticNameForWriting(TestWriteKey()) = "Speed 80 m";
  CDataColumnChangerForConfigChanges changer(column);
  // A new column already uses its automatic label, so there is nothing to change.
  EXPECT_FALSE(changer.SetUseAutomaticLabel(true));
  EXPECT_TRUE(changer.SetUseAutomaticLabel(false));
  EXPECT_EQ(column.GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "Speed 80 m");
  EXPECT_EQ(column.GetLabel(false), "Speed 80 m");
  EXPECT_TRUE(changer.SetUseAutomaticLabel(true));
  // The entry must be gone rather than empty, or a stale custom label would stay behind in the
  // properties.
  EXPECT_FALSE(column.GetProperties().m_mapTextProperties.contains(CDataColumn::CUSTOM_LABEL));
  EXPECT_EQ(column.GetLabel(false), "Speed 80 m");

  // Read before the switch is turned, to have the shown colour to compare with.
  const std::uint32_t automatic = column.GetAutomaticColor();
  EXPECT_TRUE(changer.SetUseAutomaticColour(false));
  EXPECT_EQ(column.GetCustomColor(), automatic);
  EXPECT_TRUE(changer.SetUseAutomaticColour(true));
  EXPECT_FALSE(column.GetProperties().m_mapColorProperties.contains(CDataColumn::CUSTOM_COLOR));
}

// The source starts at 00:20, two steps after the target, so source step i belongs at target step
// i + 2.
TEST_F(ColumnChangerTest, CopiedValuesMeetAtTheirTimes) {
  CDataFrame later;
  SetGrid(later, "2020-01-01T00:20Z", kTenMinutes, 4);
  CDataColumn& source = AddColumn(later, "Source", ToCode(EMeasurementType::HWS), 1);
  source.GetValuesForWriting(TestWriteKey()) = {10.0f, 11.0f, 12.0f, 13.0f};
  CDataColumn& target = AddColumn(m_frame, "Target", ToCode(EMeasurementType::HWS), 1);
  CDataColumnChangerForConfigChanges changer(target);
  // Source steps 0 and 3: 3 would land beyond the target's six values.
  CSegmentChain chain(later, CSegment(0, 0));
  chain.AddTimeStep(3);
  changer.CopyValuesInChain(source, chain);
  // Source step 0 lands at index 2 and step 3 at index 5, the target's last. The values between
  // keep their 1, because steps 1 and 2 are not in the chain.
  EXPECT_EQ(target.GetValues(), (std::vector<float>{1.0f, 1.0f, 10.0f, 1.0f, 1.0f, 13.0f}));
  // The same steps given on the target's grid are moved onto the source's.
  changer.CopyValuesInChain(source, CSegmentChain(m_frame, CSegment(3, 3)));
  // Target step 3 is 00:30, which is step 1 of the source and holds 11.
  EXPECT_EQ(target.GetValues()[3], 11.0f);
  // A chain of another step names no step of the source.
  const std::vector<float> before = target.GetValues();
  changer.CopyValuesInChain(source, CSegmentChain(CTimeContext(T("2020-01-01T00:20Z"), 2 * kTenMinutes), CSegment(0, 1)));
  // This chain is built on the source's own grid but without a segment, so it too must copy
  // nothing.
  changer.CopyValuesInChain(source, CSegmentChain(later));
  EXPECT_EQ(target.GetValues(), before);
}

// The source covers 23:40 to 00:10 and the frame 00:00 to 00:50, so they share two steps only.
TEST_F(ColumnChangerTest, CopyOntoAnotherTimeAxisKeepsTheValuesInside) {
  CDataFrame earlier;
  SetGrid(earlier, "2019-12-31T23:40Z", kTenMinutes, 4);
  CDataColumn& source = AddColumn(earlier, "Source", ToCode(EMeasurementType::TMP), 1, 2.0f);
  source.GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f, 4.0f};
  source.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::DEGREES_CELSIUS), {}};
  source.SetTextProperty(CDataColumn::ALTERNATIVE_NAME, "Temp");
  source.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(earlier, CSegment(1, 1)));
  CDataColumn copy;
  // The copy starts as a column without a frame, which the changer for orphans requires; the frame
  // passed in supplies only the time axis.
  CDataColumnChangerForOrphans(copy).CopyColumnOntoTimeAxis(source, "T2", m_frame);
  EXPECT_EQ(copy.GetID(), "T2");
  EXPECT_EQ(copy.GetType(), ToCode(EMeasurementType::TMP));
  EXPECT_EQ(copy.GetUnitCode(), EUnit::DEGREES_CELSIUS);
  EXPECT_EQ(copy.GetHeight(), 2.0f);
  // Type, units and height come along, but the alternative name stays with the source.
  EXPECT_EQ(copy.GetTextProperty(CDataColumn::ALTERNATIVE_NAME, ""), "");
  // The flagged step, 23:50, lies before the new axis, yet the flag's ID is still known to the
  // copy.
  EXPECT_EQ(copy.GetFlaggedSegments().GetFlagIDs(), std::set<std::string>{"Icing"});
  // Source steps 2 and 3 become steps 0 and 1, and the four steps after the source's end are
  // missing.
  EXPECT_EQ(copy.GetValues(), (std::vector<float>{3.0f, 4.0f, MissingValue, MissingValue, MissingValue, MissingValue}));
}

TEST_F(ColumnChangerTest, FlagsAtATimeStep) {
  CDataColumn& column = AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS), 1);
  CDataColumnChangerForConfigChanges changer(column);
  EXPECT_TRUE(changer.AddFlagsAtTimeStep({"Icing", "Check"}, 2));
  // The step already carries this flag, so nothing changes and the answer is false.
  EXPECT_FALSE(changer.AddFlagsAtTimeStep({"Icing"}, 2));
  EXPECT_EQ(column.GetFlaggedSegments().GetFlagsAtIndex(2), (std::set<std::string>{"Check", "Icing"}));
}

// A calibration equal to the one already in force adds nothing to the history. It is refused when
// added through the changer and dropped at the end of the changer if it got in another way.
TEST_F(ColumnChangerTest, AppendChangerDropsRepeatedCalibrations) {
  CDataColumn& column = AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS), 1);
  {
    CDataColumnChangerForAppend changer(column);
    EXPECT_TRUE(changer.AddCalibrationEvent(CCalibrationEvent(), T("2020-01-01T00:00Z")));
    EXPECT_FALSE(changer.AddCalibrationEvent(CCalibrationEvent(), T("2020-01-01T00:30Z")));
    // Bypasses the changer, which has just refused this very event.
    column.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents().emplace(T("2020-01-01T00:30Z").GetTicks(), CCalibrationEvent());
  }
  EXPECT_EQ(column.GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);
}

// ---- Type and units ----

TEST_F(ColumnChangerTest, NewTypeTakesTheFramesUnitsOfItsQuantity) {
  // Kilometres per hour differ from the default unit of the type, so the checks can tell units
  // taken from the frame from the default.
  CDataColumn& speed = AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS), 1);
  speed.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::KILOMETRES_PER_HOUR), {}};
  CDataColumn& temperature = AddColumn(m_frame, "T", ToCode(EMeasurementType::TMP), 1);
  temperature.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::DEGREES_CELSIUS), {}};
  // Setting the same type again must not reset units that were chosen on purpose.
  EXPECT_FALSE(CDataColumnChangerForConfigChanges(speed).SetType(ToCode(EMeasurementType::HWS)));
  EXPECT_EQ(speed.GetUnitCode(), EUnit::KILOMETRES_PER_HOUR);
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(temperature).SetType(ToCode(EMeasurementType::HWS)));
  EXPECT_EQ(temperature.GetUnitCode(), EUnit::KILOMETRES_PER_HOUR);
  EXPECT_EQ(temperature.GetSubtype(), 1);
  // No quantity: code 0 and the units text shown so far.
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(temperature).SetType(ToCode(EMeasurementType::OTHER)));
  EXPECT_EQ(temperature.GetUnits().m_iUnits, 0);
  EXPECT_EQ(temperature.GetUnits().m_sUnits, "km/hr");
}

TEST_F(ColumnChangerTest, AnOrphanKeepsTheUnitItsTextNames) {
  // One orphan whose units are only a text, the type it is given, and the code and text expected
  // afterwards.
  struct SCase {
    std::string text;
    std::int32_t type;
    std::int32_t code;
    std::string unitsText;
  };
  const SCase cases[] = {
      {"m/s", ToCode(EMeasurementType::HWS), ToCode(EUnit::METRES_PER_SECOND), ""},  // recognised and suitable
      {"hPa", ToCode(EMeasurementType::HWS), ToCode(EUnit::METRES_PER_SECOND), ""},  // not a speed: the type's default
      {"deg", ToCode(EMeasurementType::OTHER), 0, "deg"},                            // no quantity: the text stays
  };
  for (const SCase& c : cases) {
    CDataColumn orphan;
    // Code 0 means that the text alone carries the unit.
    orphan.GetUnitsForWriting(TestWriteKey()) = SUnits{0, c.text};
    EXPECT_TRUE(CDataColumnChangerForOrphans(orphan).SetType(c.type)) << c.text;
    EXPECT_EQ(orphan.GetUnits().m_iUnits, c.code) << c.text;
    EXPECT_EQ(orphan.GetUnits().m_sUnits, c.unitsText) << c.text;
  }
}

TEST_F(ColumnChangerTest, UnitsMustSuitTheType) {
  CDataColumn& speed = AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS), 1);
  speed.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::METRES_PER_SECOND), {}};
  CDataColumnChangerForConfigChanges changer(speed);
  EXPECT_FALSE(changer.SetUnits(SUnits{ToCode(EUnit::HECTOPASCALS), {}}));
  // With equal nonzero codes the text does not count, so this is no change.
  EXPECT_FALSE(changer.SetUnits(SUnits{ToCode(EUnit::METRES_PER_SECOND), "ignored"}));
  EXPECT_TRUE(changer.SetUnits(SUnits{ToCode(EUnit::KILOMETRES_PER_HOUR), {}}));
  // A new column has type 0, which accepts units of any quantity.
  CDataColumn untyped;
  CDataColumnChangerForOrphans orphan(untyped);
  EXPECT_TRUE(orphan.SetUnits(SUnits{ToCode(EUnit::HECTOPASCALS), {}}));
  EXPECT_TRUE(orphan.SetUnits(SUnits{0, "counts"}));
  // With code 0 the text decides, and it is the same as before.
  EXPECT_FALSE(orphan.SetUnits(SUnits{0, "counts"}));
}

// A type without colour settings in the frame would leave the automatic colour without a source.
// The column therefore switches to a custom colour equal to the one it shows.
TEST_F(ColumnChangerTest, ATypeWithoutColoursFixesTheShownColour) {
  CDataColumn& column = AddColumn(m_frame, "X", ToCode(EMeasurementType::WD), 1);
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(column).SetType(ToCode(EMeasurementType::OTHER)));
  EXPECT_FALSE(column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(column.GetCustomColor(), column.GetAutomaticColor());
  // A type with colour settings leaves the switch alone.
  CDataColumn& other = AddColumn(m_frame, "Y", ToCode(EMeasurementType::OTHER), 1);
  EXPECT_TRUE(CDataColumnChangerForConfigChanges(other).SetType(ToCode(EMeasurementType::HWS)));
  EXPECT_TRUE(other.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
}

}  // namespace
