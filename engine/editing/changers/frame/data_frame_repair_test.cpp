/*
 * Tests the repair of inconsistent frames, first the single steps for IDs, types and units, and
 * turbulence-intensity links, then the whole sequence on frames with several kinds of damage. The
 * tests damage a six-step frame directly through the write key, run the repair and check the
 * columns. Several of them repeat the repair and expect false, because a repaired frame must not
 * be reported as changed again. The last test pins down the consistency check that steers the
 * sequence.
 */
#include <gtest/gtest.h>

#include "engine/model/frame/data_frame.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The frame starts without columns, so each test adds just those its damage needs.
class DataFrameRepairTest : public ::testing::Test {
 protected:
  DataFrameRepairTest() { testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6); }

  // The unit is written as a bare code, which lets a test create combinations such as a speed with
  // code 0 or an OTHER column with a unit.
  CDataColumn& Add(const std::string& id, std::int32_t type, std::int32_t subtype, std::int32_t unit,
                   float height = 0.0f) {
    CDataColumn& column = testing::AddColumn(m_frame, id, type, subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = unit;
    return column;
  }
  CDataColumn& Column(std::size_t index) { return *m_frame.GetColumnSlots()[index]; }
  // Both ends are included: Steps(1, 2) covers two steps.
  CSegmentChain Steps(std::int64_t first, std::int64_t last) const {
    return CSegmentChain(m_frame, CSegment(first, last));
  }

  CDataFrame m_frame;
};

TEST_F(DataFrameRepairTest, ColumnIDsThatDifferInCaseOnlyGiveTheFirstANewID) {
  // This ID and the next are equal once case is ignored. The repair compares a column with later
  // ones only, so this one is renamed.
  CDataColumn& first = Add("WS", 3, 1, ToCode(EUnit::METRES_PER_SECOND));
  CDataColumn& second = Add("ws", 3, 1, ToCode(EUnit::METRES_PER_SECOND));
  CDataColumn& sd = Add("SD", 3, 2, ToCode(EUnit::METRES_PER_SECOND));
  // Linked in both directions, so that the rename below can be followed through the statistic's
  // link back to its mean.
  testing::Link(first, sd, LINK_TO_STATISTIC);
  testing::Link(sd, first, LINK_TO_MEAN);
  CDataColumn& invalid = Add("x", 2, 1, 0);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.RepairColumnIDs());
  EXPECT_EQ(first.GetID(), "WS (1)");
  EXPECT_EQ(second.GetID(), "ws");
  // The statistic column follows its mean column's new ID.
  EXPECT_EQ(sd.GetLinks().front().m_idColumn, "WS (1)");
  // Only validity is checked, since the form of the replacement is left to the frame.
  EXPECT_TRUE(IsValidColumnID(invalid.GetID()));
  EXPECT_TRUE(m_frame.HasUniqueColumnIDs());
  // The new IDs are valid and unique, so nothing is left to do.
  EXPECT_FALSE(changer.RepairColumnIDs());
}

TEST_F(DataFrameRepairTest, TypesAndUnits) {
  struct SCase {
    const char* name;
    std::int32_t type;
    std::int32_t unit;
    std::string text;
    std::int32_t wantType;
    std::int32_t wantSubtype;
    std::int32_t wantUnit;
    std::string wantText;
  };
  const SCase cases[] = {
      // The frame's first speed column sets the unit of the others.
      {"speed without unit", 3, 0, "", 3, 1, ToCode(EUnit::KILOMETRES_PER_HOUR), ""},
      {"temperature takes its default", 6, 0, "", 6, 1, 9, ""},
      {"OTHER keeps the unit as text", 2, ToCode(EUnit::METRES_PER_SECOND), "", 2, 1, 0, "m/s"},
      {"OTHER keeps its own text", 2, ToCode(EUnit::METRES_PER_SECOND), "metres a second", 2, 1, 0, "metres a second"},
      {"unset type", 0, 0, "", 2, 1, 0, ""},
      // No unit to take: the column cannot keep its type.
      {"type without a default unit", 99, 0, "", 2, 1, 0, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDataFrame& frame = m_frame;
    // Each case needs fresh columns; clearing the slots destroys those of the case before, so
    // references to them must not outlive an iteration.
    frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
    // Gives the frame a speed unit for others to adopt. It does not help the temperature case,
    // which is of another quantity and falls back to its type's default.
    Add("First", 3, 1, ToCode(EUnit::KILOMETRES_PER_HOUR));
    CDataColumn& column = Add("Column", c.type, 1, c.unit);
    column.GetUnitsForWriting(TestWriteKey()).m_sUnits = c.text;
    CDataFrameChangerDoNothingOnDestruction changer(frame);
    // Each case has something to repair, either a missing type, a missing unit or a code that has
    // to become text, so true is expected throughout.
    EXPECT_TRUE(changer.RepairColumnTypesAndUnits());
    EXPECT_EQ(column.GetType(), c.wantType);
    EXPECT_EQ(column.GetSubtype(), c.wantSubtype);
    EXPECT_EQ(column.GetUnits().m_iUnits, c.wantUnit);
    EXPECT_EQ(column.GetUnits().m_sUnits, c.wantText);
    EXPECT_FALSE(changer.RepairColumnTypesAndUnits());
  }
}

// The unset type is filled in, but unit code 5 survives. On a measured column of the same type the
// code would have been cleared and kept as text.
TEST_F(DataFrameRepairTest, CalculatedColumnsKeepTheirUnits) {
  CDataColumn& calculated = Add("Calc", 0, 1, 5);
  testing::MakeCalculated(calculated, 4000);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.RepairColumnTypesAndUnits());
  EXPECT_EQ(calculated.GetType(), 2);
  EXPECT_EQ(calculated.GetUnits().m_iUnits, 5);
}

TEST_F(DataFrameRepairTest, TurbulenceIntensityAssociations) {
  CDataColumn& speed = Add("WS80", 3, 1, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
  // The height of 75 differs from the speed's 80 on purpose, to show that the new association
  // takes over the speed's height.
  CDataColumn& ti = Add("TI80", 10, 1, 1, 75.0f);
  CDataColumn& lonely = Add("TI40", 10, 1, 1);
  // Linked from the speed's side alone; the repair has to supply the link back.
  testing::Link(speed, ti, LINK_TO_CALCULATED_TI);
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.RepairTIAssociations());
  // The link to a column that is not calculated becomes an association
  // with a measured turbulence-intensity column.
  EXPECT_EQ(speed.GetLinks(), (std::vector<SColumnLink>{{"TI80", LINK_TO_TI}}));
  EXPECT_EQ(ti.GetLinks(), (std::vector<SColumnLink>{{"WS80", LINK_TO_SPEED}}));
  EXPECT_EQ(ti.GetHeight(), 80.0f);
  // Without a speed column it is an OTHER column.
  EXPECT_EQ(lonely.GetType(), 2);
  // Had the first pass not linked the other column to its speed, the same would have happened to
  // it.
  EXPECT_EQ(lonely.GetUnits().m_iUnits, 0);
  EXPECT_FALSE(changer.RepairTIAssociations());
  EXPECT_TRUE(m_frame.IsConsistent());
}

TEST_F(DataFrameRepairTest, RepairDataFrameMakesAFrameConsistent) {
  CDataColumn& speed = Add("WS80", 3, 1, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
  // A statistic column without its mean column becomes an OTHER column
  // whose unit is kept as text.
  CDataColumn& orphanSD = Add("WS60SD", 3, 2, ToCode(EUnit::METRES_PER_SECOND), 60.0f);
  // Its unit and height contradict the mean column's, so the repair must replace both.
  CDataColumn& sd = Add("WS80SD", 3, 2, ToCode(EUnit::KILOMETRES_PER_HOUR), 10.0f);
  testing::Link(speed, sd, LINK_TO_STATISTIC);
  testing::Link(sd, speed, LINK_TO_MEAN);
  speed.GetLinksForWriting(TestWriteKey()).push_back({"gone", LINK_TO_QUALITY});
  // Adds an empty slot between the columns. The references taken above stay valid because the
  // slots hold pointers, so inserting one does not move the columns themselves.
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).insert(m_frame.GetColumnSlots().begin() + 1, nullptr);
  // Makes sure the damage is real; otherwise the check after the repair would prove nothing.
  ASSERT_FALSE(m_frame.IsConsistent());

  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.RepairDataFrame());
  EXPECT_TRUE(m_frame.IsConsistent());
  // Four slots less the empty one.
  EXPECT_EQ(m_frame.GetColumnSlots().size(), 3u);
  EXPECT_EQ(sd.GetUnitCode(), EUnit::METRES_PER_SECOND);
  EXPECT_EQ(sd.GetHeight(), 80.0f);
  EXPECT_EQ(orphanSD.GetType(), 2);
  EXPECT_EQ(orphanSD.GetSubtype(), 1);
  EXPECT_EQ(orphanSD.GetUnits().m_iUnits, 0);
  EXPECT_EQ(orphanSD.GetUnits().m_sUnits, "m/s");
  // The link to the column that does not exist is gone, and the one to the statistic has survived.
  EXPECT_EQ(speed.GetLinks(), (std::vector<SColumnLink>{{"WS80SD", LINK_TO_STATISTIC}}));
  EXPECT_FALSE(changer.RepairDataFrame());
}

TEST_F(DataFrameRepairTest, FlagsLeaveMissingStepsButTheInvalidDataFlagStays) {
  m_frame.GetFlagManagerForWriting(TestWriteKey()).ResetToFavoriteFlags();
  const std::string invalid = m_frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  // Without an ID no flag would be exempt, and the expectation for this flag below would test
  // nothing.
  ASSERT_FALSE(invalid.empty());
  CDataColumn& speed = Add("WS80", 3, 1, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
  speed.GetValuesForWriting(TestWriteKey())[1] = MissingValue;
  speed.GetValuesForWriting(TestWriteKey())[2] = MissingValue;
  // Covers steps 0 to 3, of which 1 and 2 are missing, so the repair should leave two single
  // steps.
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", Steps(0, 3));
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(invalid, Steps(1, 2));
  // A calculated column waiting for its values keeps its flags.
  CDataColumn& calculated = Add("Calc", 2, 1, 0);
  testing::MakeCalculated(calculated, 4000);
  calculated.GetValuesForWriting(TestWriteKey()).assign(6, MissingValue);
  calculated.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", Steps(0, 5));
  // The values were written directly, and the repair reads the missing steps from the column's
  // cache, so it has to be cleared to see them.
  speed.ClearCache(1);
  calculated.ClearCache(1);
  ASSERT_FALSE(m_frame.IsConsistent());

  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.RepairDataFrame());
  EXPECT_TRUE(m_frame.IsConsistent());
  // Single steps 0 and 3 remain as two segments, while the invalid-data flag below keeps its one
  // segment from 1 to 2.
  EXPECT_EQ(speed.GetFlaggedSegments().GetChain("Icing").ToIndexText(), "0|3");
  EXPECT_EQ(speed.GetFlaggedSegments().GetChain(invalid).ToIndexText(), "1,2");
  EXPECT_EQ(calculated.GetFlaggedSegments().GetChain("Icing").ToIndexText(), "0,5");
}

// Shows both sides of the rule on one missing step: the invalid-data flag may stand there, and
// adding any ordinary flag such as "Icing" makes the frame inconsistent.
TEST_F(DataFrameRepairTest, TheInvalidDataFlagOnMissingValuesIsConsistent) {
  m_frame.GetFlagManagerForWriting(TestWriteKey()).ResetToFavoriteFlags();
  const std::string invalid = m_frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  CDataColumn& speed = Add("WS80", 3, 1, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
  speed.GetValuesForWriting(TestWriteKey())[4] = MissingValue;
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(invalid, Steps(4, 4));
  speed.ClearCache(1);
  EXPECT_TRUE(m_frame.IsConsistent());
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", Steps(4, 4));
  speed.ClearCache(1);
  EXPECT_FALSE(m_frame.IsConsistent());
}

}  // namespace
}  // namespace aeolyx_engine_lib
