/*
 * Exercises the column view on small frames built in memory: boom orientation periods, kinds of
 * calculated column, child columns and gaps, the tab-separated property row and the decimals to
 * show. The tests write model data through the ForWriting accessors with a test key, then ask for
 * a new view at each check. Several also query a column without a frame, which has no record and
 * no siblings to look up.
 */
#include "engine/views/data_column_spy.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// Writes straight into the event map, keyed by ticks, so a second call for the same time replaces
// the first event. Fields other than the orientation keep their defaults.
void AddOrientation(CDataColumn& column, const char* when, float degrees) {
  CCalibrationEvent event;
  event.m_fBoomOrientation = degrees;
  column.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents()[T(when).GetTicks()] = event;
}

TEST(DataColumnSpy, BoomOrientationPeriodsMergeEqualNeighbours) {
  CDataFrame frame;
  // 144 steps of ten minutes make exactly one day, so the record ends at 2020-01-02T00:00.
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 144);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  EXPECT_TRUE(column.GetSpy().GetBoomOrientationPeriods().empty());
  EXPECT_EQ(column.GetSpy().GetLatestBoomOrientation(), 0.0f);

  AddOrientation(column, "2019-12-31T00:00", 90.0f);  // before the record: in effect from its start
  AddOrientation(column, "2020-01-01T06:00", 90.0f);
  AddOrientation(column, "2020-01-01T12:00", 270.0f);
  AddOrientation(column, "2020-01-03T00:00", 180.0f);  // after the record: never in effect
  const std::vector<SBoomOrientationPeriod> periods = column.GetSpy().GetBoomOrientationPeriods();
  // The events at 90 degrees merge into one period from the record's start to 12:00, and 270 runs
  // from there to the record's end. The event of 3 January adds no period.
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].m_fOrientation, 90.0f);
  EXPECT_EQ(periods[0].m_range.GetStart().GetTicks(), T("2020-01-01T00:00").GetTicks());
  EXPECT_EQ(periods[0].m_range.GetEnd().GetTicks(), T("2020-01-01T12:00").GetTicks());
  EXPECT_EQ(periods[1].m_fOrientation, 270.0f);
  EXPECT_EQ(periods[1].m_range.GetEnd().GetTicks(), T("2020-01-02T00:00").GetTicks());
  EXPECT_EQ(column.GetSpy().GetLatestBoomOrientation(), 270.0f);
  // A period holds its start but not its end: 11:55 still reads 90, and 12:00 already reads 270.
  EXPECT_EQ(column.GetSpy().GetBoomOrientationAt(T("2020-01-01T11:55")), 90.0f);
  EXPECT_EQ(column.GetSpy().GetBoomOrientationAt(T("2020-01-01T12:00")), 270.0f);
  EXPECT_EQ(column.GetSpy().GetBoomOrientationAt(T("2025-01-01T00:00")), 90.0f);  // outside: before the record

  // A statistic column shows its mean column's booms.
  CDataColumn& sd = AddColumn(frame, "WS_SD", 3, 2);
  Link(sd, column, LINK_TO_MEAN);
  // The statistic column has no events of its own; the 270 comes through its link to the mean
  // column.
  EXPECT_EQ(sd.GetSpy().GetLatestBoomOrientation(), 270.0f);
  // A column without a frame has no record to hold periods.
  CDataColumn orphan;
  AddOrientation(orphan, "2020-01-01T00:00", 45.0f);
  EXPECT_TRUE(orphan.GetSpy().GetBoomOrientationPeriods().empty());
}

TEST(DataColumnSpy, SensorCombinations) {
  CDataColumn column;
  EXPECT_FALSE(column.GetSpy().IsCombinedOrReconstructed());
  // One column is remade for each kind, so the answer must follow the latest kind and not an
  // earlier one. The kinds 304 and 305 are neighbours with opposite answers, so a plain range test
  // over the 300s would fail.
  for (const std::int32_t kind : {300, 304, 400, 1500}) {
    MakeCalculated(column, kind);
    EXPECT_TRUE(column.GetSpy().IsCombinedOrReconstructed()) << kind;
  }
  for (const std::int32_t kind : {305, 1510, 4100}) {
    MakeCalculated(column, kind);
    EXPECT_FALSE(column.GetSpy().IsCombinedOrReconstructed()) << kind;
  }
}

TEST(DataColumnSpy, ChildrenValuesAndGaps) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 6);
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Synthesized", 0, true, true, ""));
  CDataColumn& mean = AddColumn(frame, "WS", 3, 1);
  CDataColumn& sd = AddColumn(frame, "WS_SD", 3, 2);
  CDataColumn& max = AddColumn(frame, "WS_MAX", 3, 4);
  for (CDataColumn* child : {&sd, &max}) {
    Link(mean, *child, LINK_TO_STATISTIC);
    Link(*child, mean, LINK_TO_MEAN);
  }
  // No column has the ID "Gone"; such a link must be skipped and not yield a null entry.
  mean.GetLinksForWriting(TestWriteKey()).push_back({"Gone", LINK_TO_STATISTIC});
  // The result follows the order of the links, not of the request: WS_SD comes first although 4
  // was asked for first. WS_MAX appears twice because 4 was asked for twice.
  EXPECT_EQ(mean.GetSpy().GetChildColumns({4, 2, 4}), (std::vector<CDataColumn*>{&sd, &max, &max}));
  // No child has subtype 3, so just the column itself is left.
  EXPECT_EQ(mean.GetSpy().GetColumnAndChildren({3}), std::vector<CDataColumn*>{&mean});
  CDataColumn orphan;
  // The links are the same as the mean column's, but they hold IDs, and without a frame there is
  // nothing to look them up in.
  orphan.GetLinksForWriting(TestWriteKey()) = mean.GetLinks();
  EXPECT_TRUE(orphan.GetSpy().GetChildColumns({2}).empty());

  EXPECT_FALSE(mean.GetSpy().HasMissingOrExcludedTimeSteps());
  // The two flags differ in their fourth argument: Synthesized has true there and its step still
  // counts, Icing has false and its step is excluded.
  mean.GetFlaggedSegmentsForWriting(TestWriteKey()).AddSegments("Synthesized", CSegmentChain(frame, CSegment(1, 1)));
  EXPECT_FALSE(mean.GetSpy().HasMissingOrExcludedTimeSteps());  // counts in calculations
  mean.GetFlaggedSegmentsForWriting(TestWriteKey()).AddSegments("Icing", CSegmentChain(frame, CSegment(2, 2)));
  EXPECT_TRUE(mean.GetSpy().HasMissingOrExcludedTimeSteps());
  sd.GetValuesForWriting(TestWriteKey())[3] = MissingValue;
  // The values were changed in place, so what the column derived from the old ones has to be
  // dropped before it is queried.
  sd.ClearCache(1);
  EXPECT_TRUE(sd.GetSpy().HasMissingOrExcludedTimeSteps());
  // Six steps less the missing one leave five values, each the 1.0 that AddColumn filled in.
  EXPECT_EQ(sd.GetSpy().GetValidValues(), std::vector<float>(5, 1.0f));
}

TEST(DataColumnSpy, PropertyRows) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 6);
  CDataColumn& hidden = AddColumn(frame, "WS", 3, 1, 80.0f);
  hidden.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  const auto row = [](const CDataColumn& column) {
    std::ostringstream out;
    column.GetSpy().WritePropertyRow(out);
    return out.str();
  };
  const std::string plain = row(hidden);
  EXPECT_EQ(plain.substr(0, 3), "WS\t");
  EXPECT_NE(plain.find("\tHWS\tMEAN\tHidden\t\t\t\t\t\n"), std::string::npos) << plain;

  CDataColumn& sd = AddColumn(frame, "WS_SD", 3, 2);
  Link(hidden, sd, LINK_TO_STATISTIC);
  Link(sd, hidden, LINK_TO_MEAN);
  CDataColumn& average = AddColumn(frame, "Avg", 3, 1);
  MakeCalculated(average, 300);
  CDataColumn& unknown = AddColumn(frame, "Odd", 99, 7);
  MakeCalculated(unknown, 123456);
  struct SCase {
    const CDataColumn* column;
    const char* expectedEnd;
  };
  // Only the row's end is compared. The cell that reads Hidden for the first column reads CDS for
  // a calculated one, followed by the name of its kind and then its children. Type 99 with subtype
  // 7 is unknown, so the two cells before CDS stay empty, and kind 123456 becomes "<unknown>".
  for (const SCase& c : {SCase{&hidden, "\tHidden\t\tWS_SD\t\t\t\n"}, SCase{&average, "\tCDS\taverage\t\t\t\t\n"},
                         SCase{&unknown, "\t\t\tCDS\t<unknown>\t\t\t\t\n"}}) {
    const std::string text = row(*c.column);
    const std::string end = c.expectedEnd;
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
  }
}

TEST(DataColumnSpy, DisplayDecimalsFromThePreferenceElseTheValues) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 3);
  EXPECT_EQ(AddColumn(frame, "WS", 3, 1).GetSpy().GetDisplayDecimalPlaces(), 3);  // the speed preference
  CDataColumn& density = AddColumn(frame, "WPD", 17, 1);  // no preference for its quantity
  density.GetValuesForWriting(TestWriteKey()) = {0.02f, MissingValue, 25.3f};
  // The larger value, 25.3, takes three significant digits with one decimal; the 0.02 doesn't
  // raise that, and the missing value is left out.
  EXPECT_EQ(density.GetSpy().GetDisplayDecimalPlaces(), 1);
  CDataColumn& large = AddColumn(frame, "WPD2", 17, 1);
  large.GetValuesForWriting(TestWriteKey()) = {3.0f, 1500.0f, 20.0f};
  // 1500 already has four digits before the point, so no decimals are left to show.
  EXPECT_EQ(large.GetSpy().GetDisplayDecimalPlaces(), 0);
  CDataColumn orphan;
  orphan.GetTypeForWriting(TestWriteKey()) = 17;
  orphan.GetSubtypeForWriting(TestWriteKey()) = 1;
  EXPECT_EQ(orphan.GetSpy().GetDisplayDecimalPlaces(), 0);
}

}  // namespace
