/*
 * Tests the column edits of the data-frame changer: adding, duplicating, removing, renaming and
 * retyping columns, changing their heights, units and colours, and copying one frame into another.
 * The fixture supplies a frame of 144 time steps with a mean speed column and its linked SD
 * column, and the tests edit it through a changer and then look at the frame. Work that the
 * changer postpones shows up as flags on it, such as m_bPruneLinksOnFinish, so those flags are
 * read while the changer is still alive. Return values matter as much as the frame, because they
 * tell a refused or empty edit from a real one.
 */
#include <gtest/gtest.h>

#include "engine/analysis/calculated/calculated_column_definition_sd.h"
#include "engine/foundation/colors.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/data_column.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/editing/changers/data_frame_changer.h"
#include "engine/model/dataset.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kQuality = 1;
constexpr std::int32_t kOther = 2;
constexpr std::int32_t kSpeed = 3;
constexpr std::int32_t kTemperature = 6;
constexpr std::int32_t kMetresPerSecond = 2;
constexpr std::int32_t kKilometresPerHour = 4;
constexpr std::int32_t kCelsius = 9;

// An orphan measured column with values.
CDataColumn MakeOrphan(const std::string& id, std::int32_t type, std::int32_t units, std::size_t values) {
  CDataColumn column;
  column.m_idColumn = id;
  column.m_iType = type;
  // The fixture's mean column has the same subtype, so an orphan starts out as a mean and not as a
  // statistic.
  column.m_iSubtype = 1;
  column.m_units = SUnits{units, {}};
  // A constant value lets a test compare the whole vector after the values have moved into the
  // frame.
  column.m_afValues.assign(values, 2.0f);
  return column;
}

class ColumnOperations : public ::testing::Test {
 protected:
  ColumnOperations() {
    // 144 steps of ten minutes make exactly one day. Orphans need 144 values to match this length.
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 144);
    CDataColumn& mean = testing::AddColumn(m_frame, "WS80", kSpeed, 1, 80.0f);
    mean.m_units = SUnits{kMetresPerSecond, {}};
    CDataColumn& sd = testing::AddColumn(m_frame, "WS80 SD", kSpeed, 2, 80.0f);
    sd.m_units = SUnits{kMetresPerSecond, {}};
    // The last argument also writes the link back from the SD column, which is why tests can look
    // up LINK_TO_MEAN on "WS80 SD" without setting it.
    mean.AddLink(LINK_TO_STATISTIC, &sd, true);
  }

  // The ID must name a column of the frame, because the result is dereferenced at once. Where
  // absence is possible, test the pointer from FindColumnByID instead.
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }

  CDataset m_dataset;
  // Bound to the frame inside m_dataset, so it has to be declared after it: members are
  // initialised in the order of declaration.
  CDataFrame& m_frame = *m_dataset.m_pDataFrame;
};

TEST_F(ColumnOperations, AddingAColumnChecksLengthAndUnits) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // 100 values do not fit a frame of 144 steps, so the column is refused.
  CDataColumn shorter = MakeOrphan("T2", kTemperature, kCelsius, 100);
  EXPECT_EQ(changer.AddColumn(shorter, true), nullptr);
  // The length is right here, but the frame already holds its speeds in metres per second, and a
  // speed column in another unit may not join them.
  CDataColumn kmh = MakeOrphan("WS60", kSpeed, kKilometresPerHour, 144);
  EXPECT_EQ(changer.AddColumn(kmh, true), nullptr);
  // Type 0 is refused even though length and units give no other reason.
  CDataColumn untyped = MakeOrphan("X", 0, 0, 144);
  EXPECT_EQ(changer.AddColumn(untyped, true), nullptr);

  CDataColumn speed = MakeOrphan("WS60", kSpeed, kMetresPerSecond, 144);
  // A successful add takes the values out of the orphan, so an orphan cannot be added a second
  // time.
  CDataColumn* added = changer.AddColumn(speed, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->m_pDataFrame, &m_frame);
  EXPECT_TRUE(speed.m_afValues.empty());  // the values moved
  EXPECT_EQ(added->m_afValues, std::vector<float>(144, 2.0f));
  // A column starts its life in the frame with one calibration event.
  EXPECT_EQ(added->m_calibrationEvents.GetNumberOfEvents(), 1u);
  EXPECT_TRUE(added->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));  // speeds have colour settings
}

TEST_F(ColumnOperations, TheFirstMeasuredColumnSetsTheLength) {
  // This test uses a frame of its own without columns, because the fixture's frame already has a
  // fixed length.
  CDataFrame empty;
  CDataFrameChangerDoNothingOnDestruction changer(empty);
  CDataColumn column = MakeOrphan("T2", kTemperature, kCelsius, 100);
  ASSERT_NE(changer.AddColumn(column, true), nullptr);
  // With no measured column to compare against, the 100 values are accepted and become the frame's
  // number of time steps.
  EXPECT_EQ(empty.m_nTimeSteps, 100u);
}

TEST_F(ColumnOperations, IDsAreMadeUniqueOrCheckedWhenTheChangerEnds) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // The ID differs from "WS80" only in letter case, which still counts as a clash. The column
  // keeps its own spelling and gets a number: "ws80" becomes "ws80 (1)".
  CDataColumn unique = MakeOrphan("ws80", kSpeed, kMetresPerSecond, 144);
  EXPECT_EQ(changer.AddColumn(unique, true)->m_idColumn, "ws80 (1)");
  // The ID was made unique at once, so nothing is left to check at the end.
  EXPECT_FALSE(changer.m_bCheckColumnIDsOnFinish);
  CDataColumn duplicate = MakeOrphan("WS80", kSpeed, kMetresPerSecond, 144);
  // With false the ID is taken as it is, and the frame holds two columns called "WS80" for the
  // time being. The flag tested next records that the IDs must be checked when the changer ends.
  EXPECT_EQ(changer.AddColumn(duplicate, false)->m_idColumn, "WS80");
  EXPECT_TRUE(changer.m_bCheckColumnIDsOnFinish);
}

TEST_F(ColumnOperations, MeasuredColumnsGoBeforeCalculatedOnes) {
  // The calculated column is already last when the measured one is added, so appending would give
  // the wrong order.
  testing::MakeCalculated(testing::AddColumn(m_frame, "Calc", kSpeed, 1), 1);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  CDataColumn other = MakeOrphan("Counts", kOther, 0, 144);
  CDataColumn* added = changer.AddColumn(other, true);
  ASSERT_NE(added, nullptr);
  // "Counts" is placed behind the measured columns and ahead of "Calc".
  EXPECT_EQ(m_frame.GetColumnIDs(), (std::vector<std::string>{"WS80", "WS80 SD", "Counts", "Calc"}));
  // OTHER columns have no colour settings: they take the palette's next.
  EXPECT_FALSE(added->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(added->GetCustomColor(), CDataFrameSpy::DefaultPalette[0]);
  // Only 3 values for 144 steps: the length rule for measured columns does not apply to a
  // calculated one. Its values are dropped and it gets 144 missing values instead.
  CDataColumn calculated = MakeOrphan("Calc2", kOther, 0, 3);
  calculated.m_pCalculator = std::make_unique<CColumnCalculator>(std::make_unique<CCalculatedColumnDefinitionSD>(), &calculated);
  added = changer.AddColumn(calculated, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(m_frame.GetColumnIDs().back(), "Calc2");
  EXPECT_EQ(added->m_afValues, std::vector<float>(144, MissingValue));
  // "Counts" took palette entry 0, so the next column without colour settings takes entry 1.
  EXPECT_EQ(added->GetCustomColor(), CDataFrameSpy::DefaultPalette[1]);
}

TEST_F(ColumnOperations, ADefinitionThatCannotBeCopiedIsRefused) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  CDataColumn calculated = MakeOrphan("Calc", kOther, 0, 144);
  testing::MakeCalculated(calculated, 1);  // a kind the factory does not make
  EXPECT_EQ(changer.AddColumn(calculated, true), nullptr);
  // The refusal leaves just the fixture's two columns, with no half-added third.
  EXPECT_EQ(m_frame.GetColumns().size(), 2u);
}

TEST_F(ColumnOperations, NewColumns) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // "WS80" is taken, so the ID becomes "WS80 (1)", while the label stays the name that was asked
  // for.
  CDataColumn* added = changer.AddNewColumn("WS80", kSpeed, 60.0f, SUnits{kMetresPerSecond, {}}, 0x123456);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->m_idColumn, "WS80 (1)");
  EXPECT_EQ(added->m_iSubtype, 1);
  EXPECT_EQ(added->GetHeight(), 60.0f);
  EXPECT_EQ(added->GetLabel(false), "WS80");
  EXPECT_EQ(added->GetCustomColor(), 0x123456u);
  // A new column has no data yet, so it is filled with missing values up to the frame's length.
  EXPECT_EQ(added->m_afValues, std::vector<float>(144, MissingValue));
  EXPECT_EQ(added->m_calibrationEvents.GetNumberOfEvents(), 1u);

  // Types without a quantity keep the unit as text.
  EXPECT_EQ(changer.AddNewColumnWithID("Flags", SUnits{kCelsius, {}}, kQuality, 144), "Flags");
  // The unit code is cleared to 0 and its symbol kept as text, since a quality column has no
  // quantity that could be converted.
  EXPECT_EQ(Column("Flags").m_units.m_iUnits, 0);
  EXPECT_EQ(Column("Flags").m_units.m_sUnits, "°C");
  // 10 steps do not match the frame's 144, so no column is made.
  EXPECT_EQ(changer.AddNewColumnWithID("Short", SUnits{}, kOther, 10), "");
}

TEST_F(ColumnOperations, DuplicateOfACalculatedColumnIsAStaticCopy) {
  CDataColumn& calculated = testing::AddColumn(m_frame, "Calc", kSpeed, 1);
  calculated.m_units = SUnits{kMetresPerSecond, {}};
  testing::MakeCalculated(calculated, 1);
  // Marked as up to date before the copy is taken, so the 7.0 values below stand as the
  // calculator's current results.
  calculated.m_pCalculator->SetUpToDate(true);
  calculated.m_afValues.assign(144, 7.0f);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // None of the IDs is known, so nothing is copied and the answer is false.
  EXPECT_FALSE(changer.DuplicateColumns({"Gone"}));
  EXPECT_TRUE(changer.DuplicateColumns({"Calc", "WS80"}));
  CDataColumn& copy = Column("Calc - Copy");
  EXPECT_FALSE(copy.IsCalculated());
  // The copy gives up the speed type. As a column of type kOther it carries its unit as text, here
  // "m/s" with unit code 0.
  EXPECT_EQ(copy.m_iType, kOther);
  EXPECT_EQ(copy.m_units.m_iUnits, 0);
  EXPECT_EQ(copy.m_units.m_sUnits, "m/s");
  EXPECT_EQ(copy.m_afValues, std::vector<float>(144, 7.0f));
  ASSERT_EQ(copy.m_calibrationEvents.GetNumberOfEvents(), 1u);
  // The values are copied as they stand, so the copy's single calibration event has scale 1 and
  // does not alter them.
  EXPECT_EQ(copy.m_calibrationEvents.GetLastEvent().m_fScale, 1.0f);
  // The original is linked to "WS80 SD", but a copy takes over no links. Otherwise two means would
  // claim the same statistic.
  EXPECT_TRUE(Column("WS80 - Copy").m_aLinks.empty());
}

TEST_F(ColumnOperations, RemovingColumns) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // Removing one unknown column counts as success, whereas RemoveColumns answers false when it
  // finds nothing to remove. Callers have to treat the two differently.
  EXPECT_TRUE(changer.RemoveColumn("Gone"));
  EXPECT_EQ(m_frame.GetColumns().size(), 2u);
  EXPECT_TRUE(changer.RemoveColumn("WS80"));
  EXPECT_FALSE(Column("WS80 SD").HasLinkOfKind(LINK_TO_MEAN));  // unlinked from its mean
  EXPECT_FALSE(changer.RemoveColumns({"Gone"}));
  // One column is left, so the frame keeps its length. It drops to 0 once the last column is
  // removed.
  EXPECT_EQ(m_frame.m_nTimeSteps, 144u);
  EXPECT_TRUE(changer.RemoveColumns({"WS80 SD"}));
  EXPECT_EQ(m_frame.m_nTimeSteps, 0u);
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
}

TEST_F(ColumnOperations, RenamingWithChildren) {
  // This ID contains "WS80" but does not begin with it, which is what separates it from "WS80 SD"
  // in the rename below.
  testing::AddColumn(m_frame, "Max of WS80", kSpeed, 4, 80.0f).m_units = SUnits{kMetresPerSecond, {}};
  Column("WS80").AddLink(LINK_TO_STATISTIC, &Column("Max of WS80"), true);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.RenameColumn("Gone", "New", true));
  // The new ID already belongs to another column, so the rename is refused.
  EXPECT_FALSE(changer.RenameColumn("WS80", "WS80 SD", true));
  EXPECT_TRUE(changer.RenameColumn("WS80", "Speed", true));
  // A child named after the mean follows; one that only contains it stays.
  EXPECT_EQ(m_frame.GetColumnIDs(), (std::vector<std::string>{"Speed", "Speed SD", "Max of WS80"}));
  EXPECT_EQ(Column("Speed SD").GetLinkedColumn(LINK_TO_MEAN), &Column("Speed"));
  // A change of letter case only is allowed.
  EXPECT_TRUE(changer.RenameColumn("Speed", "SPEED", false));
  // Links store the ID of their target, so a rename also has to rewrite the links in other
  // columns, even when only the letter case changes.
  EXPECT_EQ(Column("Speed SD").m_aLinks[0].m_idColumn, "SPEED");
}

TEST_F(ColumnOperations, HeightWithinToleranceChangesNothing) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // 80.005 is close enough to the present 80 to count as the same height, while 81 below is a real
  // change.
  EXPECT_FALSE(changer.SetColumnHeight("WS80", 80.005f));
  EXPECT_FALSE(changer.SetColumnHeight("Gone", 10.0f));
  EXPECT_TRUE(changer.SetColumnHeight("WS80", 81.0f));
  // The SD column follows its mean, because both describe the same measuring height.
  EXPECT_EQ(Column("WS80 SD").GetHeight(), 81.0f);
}

TEST_F(ColumnOperations, RetypingAMeanRetypesAndRelinksItsChildren) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // Setting the type a column already has is no change.
  EXPECT_FALSE(changer.SetColumnType("WS80", kSpeed));
  EXPECT_TRUE(changer.SetColumnType("WS80", kTemperature));
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  CDataColumn& sd = Column("WS80 SD");
  EXPECT_EQ(sd.m_iType, kTemperature);
  // The new type brings other units. Mean and statistic must end up with the same ones, or their
  // values could not be compared.
  EXPECT_EQ(sd.m_units.m_iUnits, Column("WS80").m_units.m_iUnits);
  EXPECT_EQ(sd.GetLinkedColumn(LINK_TO_MEAN), &Column("WS80"));
  // The link is checked from both sides, and the mean must hold it exactly once after relinking.
  EXPECT_EQ(Column("WS80").GetLinkedColumns(LINK_TO_STATISTIC), std::vector<CDataColumn*>{&sd});
  // Quality columns hold no statistics.
  EXPECT_TRUE(changer.SetColumnType("WS80", kQuality));
  EXPECT_TRUE(Column("WS80").m_aLinks.empty());
  // The SD column is only unlinked this time. It keeps the temperature type from the previous step
  // and does not become a quality column.
  EXPECT_EQ(sd.m_iType, kTemperature);
}

TEST_F(ColumnOperations, RetypingAStatisticUnlinksItFromItsMean) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.SetColumnType("WS80 SD", kOther));
  // The link has to disappear on both sides, since a leftover on the mean would point to a column
  // that is no longer its statistic.
  EXPECT_TRUE(Column("WS80").m_aLinks.empty());
  EXPECT_TRUE(Column("WS80 SD").m_aLinks.empty());
}

TEST_F(ColumnOperations, Units) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.SetColumnUnits("WS80", SUnits{kKilometresPerHour, {}}));  // a quantity: by type only
  // Units of a quantity change for the whole type at once, so the mean and its SD column cannot
  // drift apart.
  EXPECT_TRUE(changer.SetUnitsOfColumnType(kSpeed, kKilometresPerHour));
  EXPECT_EQ(Column("WS80 SD").m_units.m_iUnits, kKilometresPerHour);
  // The units are already set, so the second call reports no change.
  EXPECT_FALSE(changer.SetUnitsOfColumnType(kSpeed, kKilometresPerHour));
  // Celsius is not a unit of speed, so the call changes nothing.
  EXPECT_FALSE(changer.SetUnitsOfColumnType(kSpeed, kCelsius));
  // With unit code 0 the unit is mere text, and such a column may be changed alone.
  testing::AddColumn(m_frame, "Q", kOther, 1).m_units = SUnits{0, "V"};
  EXPECT_TRUE(changer.SetColumnUnits("Q", SUnits{0, "mV"}));
  EXPECT_EQ(Column("Q").m_units.m_sUnits, "mV");
}

TEST_F(ColumnOperations, PaletteColoursGiveChildrenAPalerShade) {
  CDataColumn& other = testing::AddColumn(m_frame, "Other", kOther, 1);
  CDataColumn& child = testing::AddColumn(m_frame, "Other SD", kOther, 2);
  other.AddLink(LINK_TO_STATISTIC, &child, true);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.AssignPaletteColours());
  EXPECT_TRUE(Column("WS80").GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  // Speed columns use automatic colours and take nothing from the palette, so "Other" gets entry 0
  // although it is the third column of the frame.
  EXPECT_EQ(other.GetCustomColor(), CDataFrameSpy::DefaultPalette[0]);
  // The child's colour is derived from its parent's and uses up no palette entry.
  EXPECT_EQ(child.GetCustomColor(), utilities::MakePalerColor(CDataFrameSpy::DefaultPalette[0]));
  EXPECT_FALSE(child.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
}

TEST_F(ColumnOperations, CopyingAFrame) {
  m_dataset.m_sDatasetID = "Mast";
  CDataFrame source;
  testing::SetGrid(source, "2021-01-01T00:00Z", testing::kTenMinutes, 3);
  CDataColumn& speed = testing::AddColumn(source, "WS", kSpeed, 1);
  CColumnExpression expression;
  // The dataset ID is left blank here. The last checks expect it to hold the ID of the receiving
  // dataset, "Mast".
  expression.SetLimitingColumn(TriKey("", "", "WS"));
  speed.m_mapColumnExpressions[ASSOCIATED_HWS_COLUMN] = expression;
  {
    // The inner block ends the changer before the frame is examined.
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    changer.AssignDataFrame(source);
  }
  EXPECT_EQ(m_frame.m_nTimeSteps, 3u);
  EXPECT_EQ(m_frame.GetColumnIDs(), std::vector<std::string>{"WS"});
  EXPECT_EQ(Column("WS").m_afValues, std::vector<float>(3, 1.0f));
  // The copied column must point to its new frame and not to the source.
  EXPECT_EQ(Column("WS").m_pDataFrame, &m_frame);
  {
    // The structure alone is copied now: the columns and the 3 time steps stay, but the columns
    // hold no values.
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    changer.AssignDataFrameStructure(source);
  }
  EXPECT_EQ(m_frame.m_nTimeSteps, 3u);
  EXPECT_TRUE(Column("WS").m_afValues.empty());
  EXPECT_EQ(Column("WS").m_mapColumnExpressions.at(ASSOCIATED_HWS_COLUMN).m_akLimitingColumns[0].m_sDatasetID, "Mast");
  // The frame must still know its flag for invalid data after its contents have been replaced.
  EXPECT_FALSE(m_frame.m_flagManager.GetSpecialPurposeFlagIDs().m_idInvalidData.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
