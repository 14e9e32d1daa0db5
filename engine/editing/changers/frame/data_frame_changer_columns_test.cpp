/*
 * Exercises the column operations of the frame changer on a small frame holding a wind speed mean
 * and its linked standard deviation. Tests create a changer on a frame, call its operations and
 * then inspect the frame's columns, links, values and length. Work put off to the end of a changer
 * is checked through the changer's flags, not through its results. Orphan columns built by hand
 * supply the input for AddColumn, including input that it must refuse.
 */
#include <gtest/gtest.h>

#include "engine/analysis/calculated/speed/calculated_column_definition_sd.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// An orphan measured column with values.
CDataColumn MakeOrphan(const std::string& id, std::int32_t type, std::int32_t units, std::size_t values) {
  CDataColumn column;
  column.GetIDForWriting(TestWriteKey()) = id;
  column.GetTypeForWriting(TestWriteKey()) = type;
  // Subtype 1 is the mean, the value AddNewColumn also produces, so these orphans fall under the
  // calibration event rule.
  column.GetSubtypeForWriting(TestWriteKey()) = 1;
  column.GetUnitsForWriting(TestWriteKey()) = SUnits{units, {}};
  // The value 2 sets an orphan's data apart from the 1 that the test helper puts into the frame's
  // own columns.
  column.GetValuesForWriting(TestWriteKey()).assign(values, 2.0f);
  return column;
}

// GoogleTest builds a new fixture for each test, so a test may rename or remove columns without
// affecting the next.
class ColumnOperations : public ::testing::Test {
 protected:
  ColumnOperations() {
    // 144 steps of ten minutes make one day; orphans need 144 values to fit.
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 144);
    CDataColumn& mean = testing::AddColumn(m_frame, "WS80", ToCode(EMeasurementType::HWS), 1, 80.0f);
    // With metres per second in place, a further speed column in another unit is inconsistent.
    mean.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::METRES_PER_SECOND), {}};
    CDataColumn& sd = testing::AddColumn(m_frame, "WS80 SD", ToCode(EMeasurementType::HWS), 2, 80.0f);
    sd.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::METRES_PER_SECOND), {}};
    // The relation can be read from both ends: tests also find a LINK_TO_MEAN on the standard
    // deviation.
    mean.AddLink(LINK_TO_STATISTIC, &sd, true);
  }

  // Dereferences the lookup unchecked, so the ID must exist; after a rename, ask for the new one.
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }

  // Must be declared before m_frame, which refers to the frame inside it, because members are
  // initialised in order of declaration.
  CDataset m_dataset;
  CDataFrame& m_frame = *m_dataset.m_pDataFrame;
};

// Three refusals, each for a different reason, come before an orphan that fits.
TEST_F(ColumnOperations, AddingAColumnChecksLengthAndUnits) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // 100 values against 144 steps.
  CDataColumn shorter = MakeOrphan("T2", ToCode(EMeasurementType::TMP), ToCode(EUnit::DEGREES_CELSIUS), 100);
  EXPECT_EQ(changer.AddColumn(shorter, true), nullptr);
  // The right length, but kilometres per hour beside columns in metres per second.
  CDataColumn kmh = MakeOrphan("WS60", ToCode(EMeasurementType::HWS), ToCode(EUnit::KILOMETRES_PER_HOUR), 144);
  EXPECT_EQ(changer.AddColumn(kmh, true), nullptr);
  // Type 0 is refused whatever the length.
  CDataColumn untyped = MakeOrphan("X", 0, 0, 144);
  EXPECT_EQ(changer.AddColumn(untyped, true), nullptr);

  CDataColumn speed = MakeOrphan("WS60", ToCode(EMeasurementType::HWS), ToCode(EUnit::METRES_PER_SECOND), 144);
  CDataColumn* added = changer.AddColumn(speed, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetDataFrame(), &m_frame);
  EXPECT_TRUE(speed.GetValues().empty());  // the values moved
  EXPECT_EQ(added->GetValues(), std::vector<float>(144, 2.0f));
  // The orphan came without calibration events; AddColumn supplied the one counted here.
  EXPECT_EQ(added->GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);
  EXPECT_TRUE(added->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));  // speeds have colour settings
}

// The frame has neither a measured column nor a length, so the 100 values are not compared with
// anything and become its length.
TEST_F(ColumnOperations, TheFirstMeasuredColumnSetsTheLength) {
  CDataFrame empty;
  CDataFrameChangerDoNothingOnDestruction changer(empty);
  CDataColumn column = MakeOrphan("T2", ToCode(EMeasurementType::TMP), ToCode(EUnit::DEGREES_CELSIUS), 100);
  ASSERT_NE(changer.AddColumn(column, true), nullptr);
  EXPECT_EQ(empty.GetNumberOfTimeSteps(), 100u);
}

TEST_F(ColumnOperations, IDsAreMadeUniqueOrCheckedWhenTheChangerEnds) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // IDs that differ only in letter case clash, so "ws80" gets a suffix although the frame holds
  // "WS80".
  CDataColumn unique = MakeOrphan("ws80", ToCode(EMeasurementType::HWS), ToCode(EUnit::METRES_PER_SECOND), 144);
  EXPECT_EQ(changer.AddColumn(unique, true)->GetID(), "ws80 (1)");
  EXPECT_FALSE(changer.m_bCheckColumnIDsOnFinish);
  CDataColumn duplicate = MakeOrphan("WS80", ToCode(EMeasurementType::HWS), ToCode(EUnit::METRES_PER_SECOND), 144);
  // The duplicate goes in unchanged, and two columns named WS80 exist side by side; only the flag
  // records that a check is due.
  EXPECT_EQ(changer.AddColumn(duplicate, false)->GetID(), "WS80");
  EXPECT_TRUE(changer.m_bCheckColumnIDsOnFinish);
}

TEST_F(ColumnOperations, MeasuredColumnsGoBeforeCalculatedOnes) {
  // Placed last on purpose, so that the measured column added next has something to go in front
  // of.
  testing::MakeCalculated(testing::AddColumn(m_frame, "Calc", ToCode(EMeasurementType::HWS), 1), 1);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  CDataColumn other = MakeOrphan("Counts", ToCode(EMeasurementType::OTHER), 0, 144);
  CDataColumn* added = changer.AddColumn(other, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(m_frame.GetColumnIDs(), (std::vector<std::string>{"WS80", "WS80 SD", "Counts", "Calc"}));
  // OTHER columns have no colour settings: they take the palette's next.
  EXPECT_FALSE(added->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(added->GetCustomColor(), CDataFrameSpy::DefaultPalette[0]);
  // Three values would be refused in a measured column. For a calculated one the length is not
  // checked, and 144 missing values take their place.
  CDataColumn calculated = MakeOrphan("Calc2", ToCode(EMeasurementType::OTHER), 0, 3);
  // Uses a real definition, since AddColumn refuses a calculated column whose definition it cannot
  // copy.
  calculated.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(std::make_unique<CCalculatedColumnDefinitionSD>(), &calculated);
  added = changer.AddColumn(calculated, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(m_frame.GetColumnIDs().back(), "Calc2");
  EXPECT_EQ(added->GetValues(), std::vector<float>(144, MissingValue));
  // The second draw gives the second colour, which shows that the cursor moves on between
  // additions.
  EXPECT_EQ(added->GetCustomColor(), CDataFrameSpy::DefaultPalette[1]);
}

TEST_F(ColumnOperations, ADefinitionThatCannotBeCopiedIsRefused) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  CDataColumn calculated = MakeOrphan("Calc", ToCode(EMeasurementType::OTHER), 0, 144);
  testing::MakeCalculated(calculated, 1);  // a kind the factory does not make
  EXPECT_EQ(changer.AddColumn(calculated, true), nullptr);
  // Still the two columns of the fixture: the refusal comes before anything is inserted.
  EXPECT_EQ(m_frame.GetColumns().size(), 2u);
}

TEST_F(ColumnOperations, NewColumns) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // The ID is already taken, so this covers the suffix and the label together. The requested
  // colour stays because speed means have colour settings and so draw nothing from the palette.
  CDataColumn* added = changer.AddNewColumn("WS80", ToCode(EMeasurementType::HWS), 60.0f,
                                            SUnits{ToCode(EUnit::METRES_PER_SECOND), {}}, 0x123456);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetID(), "WS80 (1)");
  EXPECT_EQ(added->GetSubtype(), 1);
  EXPECT_EQ(added->GetHeight(), 60.0f);
  EXPECT_EQ(added->GetLabel(false), "WS80");
  EXPECT_EQ(added->GetCustomColor(), 0x123456u);
  EXPECT_EQ(added->GetValues(), std::vector<float>(144, MissingValue));
  EXPECT_EQ(added->GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);

  // Types without a quantity keep the unit as text.
  EXPECT_EQ(changer.AddNewColumnWithID("Flags", SUnits{ToCode(EUnit::DEGREES_CELSIUS), {}},
                                       ToCode(EMeasurementType::QUALITY), 144),
            "Flags");
  EXPECT_EQ(Column("Flags").GetUnits().m_iUnits, 0);
  EXPECT_EQ(Column("Flags").GetUnits().m_sUnits, "°C");
  // Ten values do not fit 144 steps, and the refusal shows as an empty ID.
  EXPECT_EQ(changer.AddNewColumnWithID("Short", SUnits{}, ToCode(EMeasurementType::OTHER), 10), "");
}

TEST_F(ColumnOperations, DuplicateOfACalculatedColumnIsAStaticCopy) {
  CDataColumn& calculated = testing::AddColumn(m_frame, "Calc", ToCode(EMeasurementType::HWS), 1);
  calculated.GetUnitsForWriting(TestWriteKey()) = SUnits{ToCode(EUnit::METRES_PER_SECOND), {}};
  testing::MakeCalculated(calculated, 1);
  // Marked as up to date so that DuplicateColumns does not recalculate the column and the sevens
  // set next reach the copy.
  calculated.GetCalculatorForWriting(TestWriteKey())->SetUpToDate(true);
  calculated.GetValuesForWriting(TestWriteKey()).assign(144, 7.0f);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // An ID that matches no column adds nothing and gives false.
  EXPECT_FALSE(changer.DuplicateColumns({"Gone"}));
  EXPECT_TRUE(changer.DuplicateColumns({"Calc", "WS80"}));
  CDataColumn& copy = Column("Calc - Copy");
  EXPECT_FALSE(copy.IsCalculated());
  EXPECT_EQ(copy.GetType(), ToCode(EMeasurementType::OTHER));
  EXPECT_EQ(copy.GetUnits().m_iUnits, 0);
  // The unit code for metres per second has turned into its text.
  EXPECT_EQ(copy.GetUnits().m_sUnits, "m/s");
  EXPECT_EQ(copy.GetValues(), std::vector<float>(144, 7.0f));
  ASSERT_EQ(copy.GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);
  EXPECT_EQ(copy.GetOwnCalibrationEvents().GetLastEvent().m_fScale, 1.0f);
  // The original is linked to its standard deviation; the copy must not be, or that column would
  // seem to belong to two means.
  EXPECT_TRUE(Column("WS80 - Copy").GetLinks().empty());
}

TEST_F(ColumnOperations, RemovingColumns) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // Removing an unknown column counts as success here, while RemoveColumns below returns false for
  // the same ID.
  EXPECT_TRUE(changer.RemoveColumn("Gone"));
  EXPECT_EQ(m_frame.GetColumns().size(), 2u);
  EXPECT_TRUE(changer.RemoveColumn("WS80"));
  EXPECT_FALSE(Column("WS80 SD").HasLinkOfKind(LINK_TO_MEAN));  // unlinked from its mean
  EXPECT_FALSE(changer.RemoveColumns({"Gone"}));
  // The standard deviation is still in the frame, so the length stays.
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 144u);
  EXPECT_TRUE(changer.RemoveColumns({"WS80 SD"}));
  // Removing the last column resets the length to 0.
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 0u);
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
}

TEST_F(ColumnOperations, RenamingWithChildren) {
  testing::AddColumn(m_frame, "Max of WS80", ToCode(EMeasurementType::HWS), 4, 80.0f).GetUnitsForWriting(TestWriteKey()) =
      SUnits{ToCode(EUnit::METRES_PER_SECOND), {}};
  // Linked as a child like "WS80 SD", but with the mean's name at the end, so only the prefix rule
  // tells the two apart.
  Column("WS80").AddLink(LINK_TO_STATISTIC, &Column("Max of WS80"), true);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.RenameColumn("Gone", "New", true));
  // The new ID belongs to another column, so nothing is renamed.
  EXPECT_FALSE(changer.RenameColumn("WS80", "WS80 SD", true));
  EXPECT_TRUE(changer.RenameColumn("WS80", "Speed", true));
  // A child named after the mean follows; one that only contains it stays.
  EXPECT_EQ(m_frame.GetColumnIDs(), (std::vector<std::string>{"Speed", "Speed SD", "Max of WS80"}));
  // The link still leads to the mean although both ends have new names.
  EXPECT_EQ(Column("Speed SD").GetLinkedColumn(LINK_TO_MEAN), &Column("Speed"));
  // A change of letter case only is allowed.
  EXPECT_TRUE(changer.RenameColumn("Speed", "SPEED", false));
  // A link stores the ID as text, so it has to be rewritten even when only the letter case
  // changes.
  EXPECT_EQ(Column("Speed SD").GetLinks()[0].m_idColumn, "SPEED");
}

TEST_F(ColumnOperations, HeightWithinToleranceChangesNothing) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // Just inside the tolerance at this height, so nothing changes and the result is false.
  EXPECT_FALSE(changer.SetColumnHeight("WS80", 80.005f));
  EXPECT_FALSE(changer.SetColumnHeight("Gone", 10.0f));
  EXPECT_TRUE(changer.SetColumnHeight("WS80", 81.0f));
  // The standard deviation takes the new height along with its mean.
  EXPECT_EQ(Column("WS80 SD").GetHeight(), 81.0f);
}

TEST_F(ColumnOperations, RetypingAMeanRetypesAndRelinksItsChildren) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // The column already has this type, so the call returns false before the prune flag is raised.
  EXPECT_FALSE(changer.SetColumnType("WS80", ToCode(EMeasurementType::HWS)));
  EXPECT_TRUE(changer.SetColumnType("WS80", ToCode(EMeasurementType::TMP)));
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  CDataColumn& sd = Column("WS80 SD");
  EXPECT_EQ(sd.GetType(), ToCode(EMeasurementType::TMP));
  // Compared with the mean's unit instead of a fixed one, because the child copies whatever unit
  // the mean has after the change.
  EXPECT_EQ(sd.GetUnits().m_iUnits, Column("WS80").GetUnits().m_iUnits);
  EXPECT_EQ(sd.GetLinkedColumn(LINK_TO_MEAN), &Column("WS80"));
  // Exactly one link is left, so relinking has not doubled the old one.
  EXPECT_EQ(Column("WS80").GetLinkedColumns(LINK_TO_STATISTIC), std::vector<CDataColumn*>{&sd});
  // Quality columns hold no statistics.
  EXPECT_TRUE(changer.SetColumnType("WS80", ToCode(EMeasurementType::QUALITY)));
  EXPECT_TRUE(Column("WS80").GetLinks().empty());
  // The former child keeps the temperature type from the step before and does not become a quality
  // column.
  EXPECT_EQ(sd.GetType(), ToCode(EMeasurementType::TMP));
}

// Only the mean passes its type on. A statistic that changes type drops out of the family, and the
// link disappears at both ends.
TEST_F(ColumnOperations, RetypingAStatisticUnlinksItFromItsMean) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.SetColumnType("WS80 SD", ToCode(EMeasurementType::OTHER)));
  EXPECT_TRUE(Column("WS80").GetLinks().empty());
  EXPECT_TRUE(Column("WS80 SD").GetLinks().empty());
}

TEST_F(ColumnOperations, Units) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(
      changer.SetColumnUnits("WS80", SUnits{ToCode(EUnit::KILOMETRES_PER_HOUR), {}}));  // a quantity: by type only
  EXPECT_TRUE(changer.SetUnitsOfColumnType(ToCode(EMeasurementType::HWS), ToCode(EUnit::KILOMETRES_PER_HOUR)));
  // The call names a type, not a column, so the standard deviation changes together with the mean.
  EXPECT_EQ(Column("WS80 SD").GetUnitCode(), EUnit::KILOMETRES_PER_HOUR);
  // Repeating the request finds nothing left to change.
  EXPECT_FALSE(changer.SetUnitsOfColumnType(ToCode(EMeasurementType::HWS), ToCode(EUnit::KILOMETRES_PER_HOUR)));
  // A temperature unit does not belong to speed, so the request is refused before any column is
  // touched.
  EXPECT_FALSE(changer.SetUnitsOfColumnType(ToCode(EMeasurementType::HWS), ToCode(EUnit::DEGREES_CELSIUS)));
  testing::AddColumn(m_frame, "Q", ToCode(EMeasurementType::OTHER), 1).GetUnitsForWriting(TestWriteKey()) = SUnits{0, "V"};
  // OTHER has no quantity, so its unit is free text and may be set for this column alone.
  EXPECT_TRUE(changer.SetColumnUnits("Q", SUnits{0, "mV"}));
  EXPECT_EQ(Column("Q").GetUnits().m_sUnits, "mV");
}

TEST_F(ColumnOperations, PaletteColoursGiveChildrenAPalerShade) {
  CDataColumn& other = testing::AddColumn(m_frame, "Other", ToCode(EMeasurementType::OTHER), 1);
  CDataColumn& child = testing::AddColumn(m_frame, "Other SD", ToCode(EMeasurementType::OTHER), 2);
  other.AddLink(LINK_TO_STATISTIC, &child, true);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.AssignPaletteColours());
  // Wind speed means have colour settings, so this column is skipped and the first palette colour
  // is left for "Other".
  EXPECT_TRUE(Column("WS80").GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(other.GetCustomColor(), CDataFrameSpy::DefaultPalette[0]);
  // The child takes a shade made from its mean's colour and draws no palette colour of its own.
  EXPECT_EQ(child.GetCustomColor(), utilities::MakePalerColor(CDataFrameSpy::DefaultPalette[0]));
  EXPECT_FALSE(child.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
}

TEST_F(ColumnOperations, CopyingAFrame) {
  // This is the ID that should appear in the copied references, whose dataset part is left empty
  // below.
  m_dataset.m_sDatasetID = "Mast";
  CDataFrame source;
  // Three steps against the fixture's 144, so the length shows whether the frame was really
  // replaced.
  testing::SetGrid(source, "2021-01-01T00:00Z", testing::kTenMinutes, 3);
  CDataColumn& speed = testing::AddColumn(source, "WS", ToCode(EMeasurementType::HWS), 1);
  CColumnExpression expression;
  expression.SetLimitingColumn(TriKey("", "", "WS"));
  speed.GetColumnExpressionsForWriting(TestWriteKey())[ASSOCIATED_HWS_COLUMN] = expression;
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    changer.AssignDataFrame(source);
  }
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 3u);
  EXPECT_EQ(m_frame.GetColumnIDs(), std::vector<std::string>{"WS"});
  EXPECT_EQ(Column("WS").GetValues(), std::vector<float>(3, 1.0f));
  EXPECT_EQ(Column("WS").GetDataFrame(), &m_frame);
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    // Runs on a frame that already holds the first copy, which must be cleared away, not added to.
    changer.AssignDataFrameStructure(source);
  }
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 3u);
  // The number of steps is taken over, but the column has no values.
  EXPECT_TRUE(Column("WS").GetValues().empty());
  // The empty dataset part of the reference has been filled with the target's dataset ID.
  EXPECT_EQ(Column("WS").GetColumnExpressions().at(ASSOCIATED_HWS_COLUMN).m_akLimitingColumns[0].m_sDatasetID, "Mast");
  EXPECT_FALSE(m_frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
