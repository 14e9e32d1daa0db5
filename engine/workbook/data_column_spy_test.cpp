/*
 * Checks which orientation periods a column reports and which calculator kinds count as sensor
 * combinations. The first test uses a one-day record with events before, within and after it, then
 * links a statistic column to the same column.
 */
#include "engine/workbook/data_column_spy.h"

#include <gtest/gtest.h>

#include "engine/modifications/data_frame_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// Writes into the map by ticks instead of calling AddEvent, so equal neighbours are stored as
// given and merging them is left to the query. A second event at the same time would replace the
// first.
void AddOrientation(CDataColumn& column, const char* when, float degrees) {
  CCalibrationEvent event;
  event.m_fBoomOrientation = degrees;
  column.m_calibrationEvents.GetEvents()[T(when).GetTicks()] = event;
}

TEST(DataColumnSpy, BoomOrientationPeriodsMergeEqualNeighbours) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 144);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  // No events means no periods, and the latest orientation falls back to 0.
  EXPECT_TRUE(column.m_spy.GetBoomOrientationPeriods().empty());
  EXPECT_EQ(column.m_spy.GetLatestBoomOrientation(), 0.0f);

  AddOrientation(column, "2019-12-31T00:00", 90.0f);  // before the record: in effect from its start
  AddOrientation(column, "2020-01-01T06:00", 90.0f);
  AddOrientation(column, "2020-01-01T12:00", 270.0f);
  AddOrientation(column, "2020-01-03T00:00", 180.0f);  // after the record: never in effect
  const std::vector<SBoomOrientationPeriod> periods = column.m_spy.GetBoomOrientationPeriods();
  // Four events give two periods: the two of 90 degrees merge, and the one on 3 January has no
  // part within the record.
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].m_fOrientation, 90.0f);
  EXPECT_EQ(periods[0].m_range.GetStart().GetTicks(), T("2020-01-01T00:00").GetTicks());
  EXPECT_EQ(periods[0].m_range.GetEnd().GetTicks(), T("2020-01-01T12:00").GetTicks());
  EXPECT_EQ(periods[1].m_fOrientation, 270.0f);
  // The end lies one step past the last one: 144 steps of ten minutes from 00:00 make 24 hours, so
  // it is midnight of the next day, not 23:50.
  EXPECT_EQ(periods[1].m_range.GetEnd().GetTicks(), T("2020-01-02T00:00").GetTicks());
  EXPECT_EQ(column.m_spy.GetLatestBoomOrientation(), 270.0f);

  // A statistic column shows its mean column's booms.
  CDataColumn& sd = AddColumn(frame, "WS_SD", 3, 2);
  // The new column has no events of its own; the 270 degrees can only come through this link.
  Link(sd, column, LINK_TO_MEAN);
  EXPECT_EQ(sd.m_spy.GetLatestBoomOrientation(), 270.0f);
  // A column without a frame has no record to hold periods.
  CDataColumn orphan;
  AddOrientation(orphan, "2020-01-01T00:00", 45.0f);
  EXPECT_TRUE(orphan.m_spy.GetBoomOrientationPeriods().empty());
}

TEST(DataColumnSpy, SensorCombinations) {
  CDataColumn column;
  EXPECT_FALSE(column.m_spy.IsSensorCombination());
  // Both ends of the range 300 to 304 and the two single kinds; 305 in the next loop lies just
  // outside.
  for (const std::int32_t kind : {300, 304, 400, 1500}) {
    MakeCalculated(column, kind);
    EXPECT_TRUE(column.m_spy.IsSensorCombination()) << kind;
  }
  for (const std::int32_t kind : {305, 1510, 4100}) {
    MakeCalculated(column, kind);
    EXPECT_FALSE(column.m_spy.IsSensorCombination()) << kind;
  }
}

}  // namespace
