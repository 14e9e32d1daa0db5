/*
 * Checks how an import fills a frame and what it leaves behind. Each test keeps the changer in an
 * inner block, because the tidying runs in its destructor, and examines the finished frame once
 * the block has closed. Columns are built detached by a helper, altered where a test needs it, and
 * then handed over.
 */
#include "engine/editing/changers/frame/data_frame_changer_import.h"

#include <gtest/gtest.h>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

// Builds a mean column (subtype 1) whose unit is derived from its type, so that an inconsistency
// in a test stems from what that test changes.
std::unique_ptr<CDataColumn> Column(const std::string& id, std::size_t length, std::int32_t type = 3) {
  auto column = std::make_unique<CDataColumn>();
  column->GetIDForWriting(TestWriteKey()) = id;
  column->GetTypeForWriting(TestWriteKey()) = type;
  column->GetSubtypeForWriting(TestWriteKey()) = 1;
  column->GetUnitsForWriting(TestWriteKey()).m_iUnits = GetDefaultUnitOfColumnType(type);
  column->GetValuesForWriting(TestWriteKey()).assign(length, 1.5f);
  return column;
}

TEST(DataFrameChangerForImport, TakesTheGridAndColumnsOfOneLength) {
  CDataFrame frame;
  {
    CDataFrameChangerForImport changer(frame);
    EXPECT_EQ(changer.GetChangerKind(), 3);
    const CTimeContext grid(testing::T("2020-01-01T00:00Z"), testing::kTenMinutes);
    EXPECT_TRUE(changer.SetTimeContext(grid));
    EXPECT_FALSE(changer.SetTimeContext(grid));
    // A step below 1 leaves the frame's step.
    EXPECT_TRUE(changer.SetTimeContext(CTimeContext(testing::T("2020-01-02T00:00Z"), 0)));
    // The true above came from the new date alone; the step of 0 was passed over.
    EXPECT_EQ(frame.GetTimeStep(), testing::kTenMinutes);

    auto first = Column("WS80", 6);
    CDataColumn* added = changer.AddColumn(first);
    ASSERT_NE(added, nullptr);
    // Ownership went to the frame, which emptied the caller's pointer; the returned raw pointer
    // stays usable while the frame holds the column.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(added->GetDataFrame(), &frame);
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 6);

    // Differs from "WS80" in letter case alone, which is enough to count as taken.
    auto sameID = Column("ws80", 6);
    EXPECT_EQ(changer.AddColumn(sameID), nullptr);
    ASSERT_NE(sameID, nullptr);  // left with the caller
    auto shorter = Column("WS60", 5);
    EXPECT_EQ(changer.AddColumn(shorter), nullptr);
    auto noID = Column("", 6);
    EXPECT_EQ(changer.AddColumn(noID), nullptr);

    auto sd = Column("WS80SD", 6);
    sd->GetSubtypeForWriting(TestWriteKey()) = 2;
    CDataColumn* child = changer.AddColumn(sd);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(changer.LinkColumns(*child, LINK_TO_MEAN, *added));
    // The link was requested on the child; the mean gained the opposite one.
    EXPECT_TRUE(added->HasLinkOfKind(LINK_TO_STATISTIC));
    CDataColumn outsider;
    EXPECT_FALSE(changer.LinkColumns(*child, LINK_TO_MEAN, outsider));
    EXPECT_FALSE(changer.LinkColumns(*child, LINK_TO_MEAN, *child));
  }
  // The end of the changer also releases the frame. The three refused columns left no slot behind,
  // so two remain.
  EXPECT_EQ(frame.GetSpy().m_pActiveChanger, nullptr);
  EXPECT_EQ(frame.GetColumnSlots().size(), 2u);
  EXPECT_TRUE(frame.IsConsistent());
}

TEST(DataFrameChangerForImport, AStatisticWithoutItsMeanBecomesAMean) {
  CDataFrame frame;
  {
    CDataFrameChangerForImport changer(frame);
    auto minimum = Column("BattMin", 4, 16);
    minimum->GetSubtypeForWriting(TestWriteKey()) = 3;
    minimum->GetLinksForWriting(TestWriteKey()).push_back({"Batt", LINK_TO_MEAN});  // a mean the file did not hold
    // The dangling link does not keep the column out, since AddColumn checks ID and length but not
    // links.
    changer.AddColumn(minimum);
  }
  ASSERT_EQ(frame.GetColumnSlots().size(), 1u);
  // The destructor dropped the link first; with no mean left to refer to, subtype 3 became 1.
  EXPECT_EQ(frame.GetColumnSlots()[0]->GetSubtype(), 1);
  EXPECT_TRUE(frame.GetColumnSlots()[0]->GetLinks().empty());
  EXPECT_TRUE(frame.IsConsistent());
}

}  // namespace
}  // namespace aeolyx_engine_lib
