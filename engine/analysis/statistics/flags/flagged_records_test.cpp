/*
 * Checks the flagged-records matrix on a ten-step frame whose flag chains overlap, cover a missing
 * value and sit on hidden and calculated columns. The fixture builds that frame once per test, and
 * the tests then enter through the workbook, the frame or explicit ID lists. Expected counts can
 * be worked out by hand from the step ranges set in the fixture. A repeated call on one unit must
 * replace the earlier result, or empty it on failure.
 */
#include "engine/analysis/statistics/flags/flagged_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;

// Ten steps. WS: no value at 9, "Icing" on 0-3 and "Tower" on 2-4; WD:
// "9Z" on 0 and "Tower" on 8-9; WSsd (hidden): "Icing" on 5; Gone: no value
// at all; Calc: a calculated column carrying "Tower".
class FlaggedRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 10).m_pDataFrame.get();
    // Registered in an order that is not alphabetical, so the sorted flag list expected below
    // cannot come from the manager's own order. "Unused" gets no chain on any column.
    for (const char* id : {"Tower", "Icing", "9Z", "Unused"}) {
      m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(id, 0, true, false, ""));
    }
    CDataColumn& speed = AddColumn(*m_pFrame, "WS", 3, 1);
    // Step 9 carries no flag either, so only the missing value keeps it out of the unflagged
    // count.
    speed.GetValuesForWriting(TestWriteKey())[9] = MissingValue;
    Flag(speed, "Icing", 0, 3);
    Flag(speed, "Tower", 2, 4);
    CDataColumn& direction = AddColumn(*m_pFrame, "WD", 5, 1);
    Flag(direction, "9Z", 0, 0);
    Flag(direction, "Tower", 8, 9);
    CDataColumn& sd = AddColumn(*m_pFrame, "WSsd", 3, 2);
    sd.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
    Flag(sd, "Icing", 5, 5);
    AddColumn(*m_pFrame, "Gone", 6, 1).GetValuesForWriting(TestWriteKey()).assign(10, MissingValue);
    CDataColumn& calculated = AddColumn(*m_pFrame, "Calc", 3, 1);
    testing::MakeCalculated(calculated, 1);
    Flag(calculated, "Tower", 0, 9);
    m_settings.m_idDataset = "Mast";
  }

  // Both ends of the range are included: 0 to 3 flags four steps. A second call for another flag
  // ID adds a chain beside the first, which is how steps 2 and 3 of WS get two flags.
  void Flag(CDataColumn& column, const std::string& flagID, std::int64_t first, std::int64_t last) {
    column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(flagID, CSegmentChain(*m_pFrame, {first, last}));
  }

  // Reads one matrix row in the order of the unit's flag IDs, so expected vectors must be written
  // in that same order.
  std::vector<std::int32_t> Row(const CVizadivaFlaggedRecords& unit, std::size_t row) const {
    std::vector<std::int32_t> counts;
    for (std::size_t j = 0; j < unit.m_asFlagIDs.size(); ++j) {
      counts.push_back(unit.m_counts(row, j));
    }
    return counts;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(FlaggedRecords, VisibleMeasuredColumnsAgainstTheFramesFlags) {
  CVizadivaFlaggedRecords unit;
  EXPECT_FALSE(unit.UsesFlagFilter());
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_FALSE(unit.IsDirty());
  // Plain text order: digits, then "<", then letters; the calculated
  // column's flags count too.
  EXPECT_EQ(unit.m_asFlagIDs, (std::vector<std::string>{"9Z", "<Unflagged data>", "Icing", "Tower"}));
  // WSsd is hidden and Calc is calculated, which leaves WS, WD and Gone. A column without a single
  // value still gets its row.
  ASSERT_EQ(unit.m_aColumns.size(), 3u);
  EXPECT_EQ(unit.m_aColumns[0].m_sLabel, "WS");
  EXPECT_EQ(unit.m_aColumns[2].m_sLabel, "Gone");
  EXPECT_EQ(unit.m_aColumns[0].m_iTypeColor,
            static_cast<std::int32_t>(GetMeasurementTypeColor(EMeasurementType::HWS)));
  // Steps 2 and 3 count under both of their flags; a step without a value
  // is not unflagged data.
  EXPECT_EQ(Row(unit, 0), (std::vector<std::int32_t>{0, 4, 4, 3}));
  // WD: step 0 is "9Z", steps 8 and 9 are "Tower", and the seven steps 1 to 7 remain unflagged.
  EXPECT_EQ(Row(unit, 1), (std::vector<std::int32_t>{1, 7, 0, 2}));
  EXPECT_EQ(Row(unit, 2), (std::vector<std::int32_t>{0, 0, 0, 0}));

  // The unit still holds the earlier result here, so the empty lists below show that a failed call
  // clears it.
  m_settings.m_idDataset = "nowhere";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  EXPECT_TRUE(unit.m_aColumns.empty());
  EXPECT_TRUE(unit.m_asFlagIDs.empty());
}

TEST_F(FlaggedRecords, FrameFormShowsHiddenColumnsOnRequest) {
  CVizadivaFlaggedRecords unit;
  ASSERT_TRUE(unit.GenerateForDataFrame(*m_pFrame, false));
  // Only the flags of the rows.
  EXPECT_EQ(unit.m_asFlagIDs, (std::vector<std::string>{"9Z", "<Unflagged data>", "Icing", "Tower"}));
  EXPECT_EQ(unit.m_aColumns.size(), 3u);
  // Same unit, now with the switch on: WSsd joins as the fourth row.
  ASSERT_TRUE(unit.GenerateForDataFrame(*m_pFrame, true));
  ASSERT_EQ(unit.m_aColumns.size(), 4u);
  const auto sd = std::find_if(unit.m_aColumns.begin(), unit.m_aColumns.end(),
                               [](const auto& column) { return column.m_sLabel == "WSsd"; });
  ASSERT_NE(sd, unit.m_aColumns.end());
  // WSsd has subtype 2 where the mean columns have 1, so it gets white instead of a type colour.
  EXPECT_EQ(sd->m_iTypeColor, 0xFFFFFF);
}

TEST_F(FlaggedRecords, GivenColumnsAndFlags) {
  CVizadivaFlaggedRecords unit;
  // Unknown IDs are skipped; a flag no row carries counts 0.
  ASSERT_TRUE(unit.GenerateForColumnIDs(*m_pFrame, {"nowhere", "WD", "WS"}, {"Unused", "Tower"}));
  ASSERT_EQ(unit.m_aColumns.size(), 2u);
  // WD comes before WS as in the ID list, although the frame holds them the other way round.
  EXPECT_EQ(unit.m_aColumns[0].m_sLabel, "WD");
  // The flags keep the given order too, "Unused" before "Tower", and no unflagged entry is added
  // to them.
  EXPECT_EQ(Row(unit, 0), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(Row(unit, 1), (std::vector<std::int32_t>{0, 3}));
  // With the only ID unknown no column is left, which counts as failure and empties the rows and
  // the matrix.
  EXPECT_FALSE(unit.GenerateForColumnIDs(*m_pFrame, {"nowhere"}, {"Tower"}));
  EXPECT_TRUE(unit.m_aColumns.empty());
  EXPECT_EQ(unit.m_counts.GetRowCount(), 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
