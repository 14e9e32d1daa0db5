// A filter in words.

#include "engine/model/filters/filter_description.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing_support::T;

// `before` is put into the stream ahead of the writer, so one helper serves both checks: without
// it the bare text is returned, with "X" the separator that text already in the stream calls for.
std::string DescribeTime(const CFilterCriterionTime& time, const std::string& before = {}) {
  std::ostringstream os;
  os << before;
  WriteTimeSelectionDescription(os, time);
  return os.str();
}

TEST(FilterDescription, TimeSelection) {
  struct SCase {
    const char* m_sName;
    // A plain function pointer, so the lambdas of the table must capture nothing; each one only
    // sets fields of the criterion handed to it.
    void (*m_pSetUp)(CFilterCriterionTime&);
    const char* m_sText;
  };
  // In a CYearMonth of these cases -1 leaves that half open: (2020, -1) reads "2020", (-1, 12)
  // reads "Dec", and a default entry, open in both halves, gives no text.
  const SCase cases[] = {
      {"nothing set", [](CFilterCriterionTime&) {}, ""},
      {"a year", [](CFilterCriterionTime& t) { t.m_yearMonths.m_aMonths = {CYearMonth(2020, -1)}; }, "2020"},
      {"a month of a year", [](CFilterCriterionTime& t) { t.m_yearMonths.m_aMonths = {CYearMonth(2020, 6)}; },
       "Jun 2020"},
      {"a month of every year", [](CFilterCriterionTime& t) { t.m_yearMonths.m_aMonths = {CYearMonth(-1, 12)}; },
       "Dec"},
      {"the any-year entry", [](CFilterCriterionTime& t) { t.m_yearMonths.m_aMonths = {CYearMonth()}; }, ""},
      {"two entries",
       [](CFilterCriterionTime& t) {
         // Only a single entry is put into words. With two the writer stays silent and does not
         // name just the first.
         t.m_yearMonths.m_aMonths = {CYearMonth(2020, 1), CYearMonth(2020, 2)};
       },
       ""},
      {"days of the year",
       [](CFilterCriterionTime& t) {
         t.m_iFirstDayOfYear = 100;
         t.m_iLastDayOfYear = 200;
       },
       "Day 100 to 200"},
      {"months of a year",
       [](CFilterCriterionTime& t) {
         t.m_yearMonths.m_aMonths = {CYearMonth(2020, -1)};
         // With a year before it the month span follows after ", ", while the days of the year
         // follow the year after a plain space, as the last case shows.
         t.m_iFirstMonth = 6;
         t.m_iLastMonth = 8;
       },
       "2020, Jun-Aug"},
      {"one month", [](CFilterCriterionTime& t) { t.m_iFirstMonth = 11; }, "Nov"},
      {"the whole year of months",
       [](CFilterCriterionTime& t) {
         // Months 1 to 12 leave no month out, so the span is no restriction and gets no text.
         t.m_iFirstMonth = 1;
         t.m_iLastMonth = 12;
       },
       ""},
      {"a window without an end", [](CFilterCriterionTime& t) { t.m_iTimeOfDayStart = 0; }, "00:00-01:00"},
      {"a window before midnight without an end",
       [](CFilterCriterionTime& t) { t.m_iTimeOfDayStart = 23 * 60 * kMicrosecondsPerMinute; }, "23:00-00:00"},
      {"a window over midnight",
       [](CFilterCriterionTime& t) {
         // The window starts later than it ends: 22 * 60 = 1320 minutes and 2 * 60 + 30 = 150
         // minutes after midnight. Both ends are written as they are, "22:00-02:30", without being
         // swapped.
         t.m_iTimeOfDayStart = 22 * 60 * kMicrosecondsPerMinute;
         t.m_iTimeOfDayEnd = 2 * 60 * kMicrosecondsPerMinute + 30 * kMicrosecondsPerMinute;
       },
       "22:00-02:30"},
      {"the whole day",
       [](CFilterCriterionTime& t) {
         t.m_iTimeOfDayStart = 0;
         // From 0 to a full day excludes no time, so no window is written. With a later start the
         // same end does show, as in the next case.
         t.m_iTimeOfDayEnd = kMicrosecondsPerDay;
       },
       ""},
      {"a day after the first day",
       [](CFilterCriterionTime& t) {
         t.m_iFirstDayOfYear = 1;
         t.m_iLastDayOfYear = 31;
         t.m_iTimeOfDayStart = 6 * 60 * kMicrosecondsPerMinute;
         // An end of exactly one day is written "24:00". That differs from the case of a 23:00
         // start without an end, where the hour added to the start reads "00:00".
         t.m_iTimeOfDayEnd = kMicrosecondsPerDay;
       },
       "Day 1 to 31 06:00-24:00"},
      {"the overlap period", [](CFilterCriterionTime& t) { t.m_dateRangeFilter.m_iDateMode = 1; }, "overlap period"},
      {"an unknown date mode", [](CFilterCriterionTime& t) { t.m_dateRangeFilter.m_iDateMode = 7; }, ""},
      {"a weekday", [](CFilterCriterionTime& t) { t.m_iWeekday = 0; }, "Mondays"},
      {"the weekday group", [](CFilterCriterionTime& t) { t.m_iWeekday = -3; }, "Weekdays"},
      {"the weekend group", [](CFilterCriterionTime& t) { t.m_iWeekday = -2; }, "Weekends"},
      {"a group below the known ones", [](CFilterCriterionTime& t) { t.m_iWeekday = -4; }, "Unknown"},
      {"the weekend group after the time of day",
       [](CFilterCriterionTime& t) {
         t.m_iTimeOfDayStart = 6 * 60 * kMicrosecondsPerMinute;
         t.m_iTimeOfDayEnd = 12 * 60 * kMicrosecondsPerMinute;
         // The weekday follows the time of day after a space, not a comma. Negative values name
         // groups of days (-2 "Weekends", -3 "Weekdays"), and values outside the known ones give
         // "Unknown", not an empty text.
         t.m_iWeekday = -2;
       },
       "06:00-12:00 Weekends"},
      {"a weekday beyond Sunday", [](CFilterCriterionTime& t) { t.m_iWeekday = 9; }, "Unknown"},
      {"every part",
       [](CFilterCriterionTime& t) {
         // Fixes the order of the parts and their joints: "Mar 2021", then " Day 60 to 90", ",
         // Mar", " 09:15-17:00", ", overlap period" and " Sundays". The month span and the period
         // bring a comma, the others a space.
         t.m_yearMonths.m_aMonths = {CYearMonth(2021, 3)};
         t.m_iFirstDayOfYear = 60;
         t.m_iLastDayOfYear = 90;
         t.m_iFirstMonth = 3;
         t.m_iTimeOfDayStart = 9 * 60 * kMicrosecondsPerMinute + 15 * kMicrosecondsPerMinute;
         t.m_iTimeOfDayEnd = 17 * 60 * kMicrosecondsPerMinute;
         t.m_dateRangeFilter.m_iDateMode = 1;
         t.m_iWeekday = 6;
       },
       "Mar 2021 Day 60 to 90, Mar 09:15-17:00, overlap period Sundays"},
  };
  for (const SCase& testCase : cases) {
    // A fresh criterion for each case, since a set-up function touches only its own fields and
    // would otherwise inherit those of the case before.
    CFilterCriterionTime time;
    testCase.m_pSetUp(time);
    EXPECT_EQ(DescribeTime(time), testCase.m_sText) << testCase.m_sName;
    // After other text the whole is separated once; nothing is added for an
    // empty description.
    const std::string expected = *testCase.m_sText != '\0' ? std::string("X, ") + testCase.m_sText : "X";
    EXPECT_EQ(DescribeTime(time, "X"), expected) << testCase.m_sName;
  }
}

// Date mode 2 must read the custom range and mode 3 the second one. Both ranges are set from the
// start and differ, so a writer that reads the wrong one fails.
TEST(FilterDescription, CustomAndSecondRanges) {
  CFilterCriterionTime time;
  time.m_dateRangeFilter.m_customRange = CDateRange(T("2020-01-01T00:00:00"), T("2020-02-01T00:00:00"));
  time.m_dateRangeFilter.m_secondRange = CDateRange(T("2021-01-01T00:00:00"), T("2021-01-02T12:00:00"));
  time.m_dateRangeFilter.m_iDateMode = 2;
  const std::string custom = DescribeTime(time);
  EXPECT_EQ(custom, date_time_functions::GetTimeSpanText(time.m_dateRangeFilter.m_customRange, true, false, false));
  // The comparison above takes its expected text from the same library function, so it would also
  // hold for two empty texts. This line makes sure that a span with two ends is really written.
  EXPECT_NE(custom.find(" to "), std::string::npos);
  time.m_dateRangeFilter.m_iDateMode = 3;
  EXPECT_EQ(DescribeTime(time),
            date_time_functions::GetTimeSpanText(time.m_dateRangeFilter.m_secondRange, true, false, false));
  // A range narrowed to no time, as a year of no record narrows the range
  // of the data, names no period at its start.
  for (const int mode : {2, 3}) {
    CFilterCriterionTime narrowed;
    narrowed.m_dateRangeFilter.m_iDateMode = 2;
    narrowed.m_dateRangeFilter.m_customRange = CDateRange(T("2016-01-08T00:00:00"), T("2016-01-09T15:30:00"));
    // The year 1990 ends long before the range of January 2016 begins, so the two share no time
    // and nothing remains of the custom range.
    narrowed.RestrictToDateRange(CDateRange(T("1990-01-01T00:00:00"), T("1991-01-01T00:00:00")));
    // The copy has to come after the narrowing: taken earlier, the second range would still hold
    // the two days of 2016 and mode 3 would describe them.
    narrowed.m_dateRangeFilter.m_secondRange = narrowed.m_dateRangeFilter.m_customRange;
    narrowed.m_dateRangeFilter.m_iDateMode = mode;
    EXPECT_EQ(DescribeTime(narrowed), "empty period") << mode;
    EXPECT_EQ(DescribeTime(narrowed, "Wind Speed Distribution"), "Wind Speed Distribution, empty period") << mode;
  }
}

// Beyond the wording this covers when the criterion stays silent: switched off, without any flag,
// or with only the unflagged steps selected. Unflagged steps are named once an excluded flag
// stands beside them.
TEST(FilterDescription, FlagCriterion) {
  struct SCase {
    const char* m_sName;
    bool m_bApply;
    // A std::set keeps its IDs sorted, so the text does not depend on the order of selection:
    // {"B", "A"} reads "[A\tB]".
    std::set<std::string> m_setSelected;
    std::set<std::string> m_setExcluded;
    // Shows in the text only when several flags are selected: with "Icing" alone, false adds no
    // "(using 'Or')".
    bool m_bAllColumns;
    const char* m_sText;
  };
  const SCase cases[] = {
      {"not applied", false, {"Icing"}, {}, true, ""},
      {"nothing selected", true, {}, {}, true, ""},
      {"only the unflagged steps", true, {"<Unflagged data>"}, {}, true, ""},
      {"one flag", true, {"Icing"}, {}, false, "Included flags: [Icing]"},
      {"several flags in every column", true, {"A", "B"}, {}, true, "Included flags: [A\tB]"},
      {"several flags in any column", true, {"B", "A"}, {"C"}, false,
       "Included flags(using 'Or'): [A\tB],Excluded flags: [C]"},
      {"unflagged steps without a flag", true, {"<Unflagged data>"}, {"Icing"}, true,
       "Included flags: [<Unflagged data>],Excluded flags: [Icing]"},
      {"only excluded flags", true, {}, {"Icing", "Tower shadow"}, true, "Excluded flags: [Icing\tTower shadow]"},
  };
  for (const SCase& testCase : cases) {
    CFilterCriterionFlag flags;
    flags.m_bApply = testCase.m_bApply;
    flags.m_setSelectedFlagIDs = testCase.m_setSelected;
    flags.m_setExcludedFlagIDs = testCase.m_setExcluded;
    flags.m_bAllColumns = testCase.m_bAllColumns;
    std::ostringstream os;
    WriteFlagCriterionDescription(os, flags);
    EXPECT_EQ(os.str(), testCase.m_sText) << testCase.m_sName;
    // The text is written again behind "X": the separator goes once before the whole criterion,
    // while included and excluded flags stay joined by a bare comma without a space.
    std::ostringstream after;
    after << "X";
    WriteFlagCriterionDescription(after, flags);
    EXPECT_EQ(after.str(), *testCase.m_sText != '\0' ? std::string("X, ") + testCase.m_sText : "X")
        << testCase.m_sName;
  }
}

TEST(FilterDescription, ConcurrencyOfEveryMode) {
  // Indexed by the mode, so the list needs one entry for each value the loop below runs through.
  // The outer modes, 0 and 4, describe nothing.
  const char* texts[] = {"", "concurrency within datasets", "concurrency across datasets",
                         "concurrency within layers", ""};
  for (std::int32_t mode = 0; mode <= 4; ++mode) {
    CConcurrencyRequirement concurrency;
    concurrency.m_iMode = mode;
    std::ostringstream os;
    DescribeConcurrencySettings(concurrency, os);
    EXPECT_EQ(os.str(), texts[mode]) << mode;
  }
}

// Holds a workbook with one dataset, "Mast", and a filter that uses flags, weekday, sector, data
// criterion and concurrency together. Tests add datasets or a segment chain to it as they need.
class FilterDescriptionOfWorkbook : public ::testing::Test {
 protected:
  FilterDescriptionOfWorkbook() {
    aeolyx_engine_lib::testing::AddColumn(AddDatasetWithSpeed("Mast"), "Dir 78 m", 5, 1, 78.0f);

    m_filter.m_flagCriterion = CFilterCriterionFlag(std::set<std::string>{"Icing", "<Unflagged data>"});
    // Weekdays count from 0 for Monday, so 2 reads "Wednesdays".
    m_filter.GetTimeCriterionForChange().m_iWeekday = 2;
    CFilterCriterionDirectionSector sector;
    // The first of four sectors, which the description calls "N".
    sector.m_iSector = 0;
    sector.m_nSectors = 4;
    sector.m_kDirectionColumn = TriKey("Mast", "", "Dir 78 m");
    m_filter.m_sectorCriteria.m_aSectors.push_back(sector);
    m_filter.AddDataCriterionAtLeast(TriKey("Mast", "", "Speed 80 m"), 4.0f);
    m_filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  }

  // The constructor adds "Mast" first and later datasets go behind it, so the front one stays
  // "Mast".
  CDataFrame& Frame() { return *m_workbook.m_apDatasets.front()->m_pDataFrame; }

  // A dataset of six ten-minute steps with a speed at 80 m in m/s.
  CDataFrame& AddDatasetWithSpeed(const std::string& id) {
    auto dataset = std::make_unique<CDataset>();
    dataset->m_sDatasetID = id;
    // The way from a frame to its workbook runs through the dataset. Without this pointer the
    // frame would count as standing outside a workbook, and its columns would be labelled through
    // the frame alone.
    dataset->m_pWorkbook = &m_workbook;
    CDataFrame& frame = *dataset->m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
    aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00:00", aeolyx_engine_lib::testing::kTenMinutes, 6);
    aeolyx_engine_lib::testing::AddColumn(frame, "Speed 80 m", 3, 1, 80.0f).GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    // The move hands over the pointer, not the dataset itself, so `frame` still refers to a living
    // object when it is returned, also after the vector grows.
    m_workbook.m_apDatasets.push_back(std::move(dataset));
    return frame;
  }

  CWorkbook m_workbook;
  CFilterCriteria m_filter;
};

TEST_F(FilterDescriptionOfWorkbook, EveryPartInOrder) {
  // The fixture's flag criterion is set but must not appear here; the parts that do appear are
  // each set off by ", ".
  const std::string parts = "Wednesdays, N, 'Speed 80 m' >= 4 m/s, concurrency across datasets";
  EXPECT_EQ(DescribeFilterCriteriaForWorkbook(m_filter, m_workbook, false), parts);
  // The dataset's name goes before the label of the data criterion only: the sector is written as
  // its direction and names no column.
  EXPECT_EQ(DescribeFilterCriteriaForWorkbook(m_filter, m_workbook, true),
            "Wednesdays, N, 'Mast~Speed 80 m' >= 4 m/s, concurrency across datasets");
  // The frame of a workbook's dataset labels its columns through the
  // workbook; the flags are left out.
  EXPECT_EQ(DescribeFilterCriteria(m_filter, Frame(), false), parts);

  std::ostringstream os;
  // With the third argument true the flags are written, and they come first. "<Unflagged data>"
  // stands before "Icing" because the set sorts "<" ahead of letters.
  m_filter.Describe(m_workbook, false, true, os);
  EXPECT_EQ(os.str(), "Included flags: [<Unflagged data>\tIcing], " + parts);
}

// A condition on a column whose label another dataset shares names its
// dataset, so that the reference's and the lidar's 50 m speeds read apart;
// a label of one dataset alone stays as it is.
TEST_F(FilterDescriptionOfWorkbook, AConditionOnASharedLabelNamesItsDataset) {
  // The second dataset brings its own "Speed 80 m", which makes that label ambiguous, while "Temp"
  // exists in "Lidar" alone.
  aeolyx_engine_lib::testing::AddColumn(AddDatasetWithSpeed("Lidar"), "Temp", 12, 1);
  CFilterCriteria shared(m_workbook);
  shared.AddDataCriterionBetween(TriKey("Lidar", "", "Speed 80 m"), 5.0f, 9.0f, false);
  EXPECT_EQ(DescribeFilterCriteriaForWorkbook(shared, m_workbook, false), "'Lidar~Speed 80 m' 5 - 9 m/s");
  CFilterCriteria own(m_workbook);
  own.AddDataCriterionAtLeast(TriKey("Lidar", "", "Temp"), 4.0f);
  EXPECT_EQ(DescribeFilterCriteriaForWorkbook(own, m_workbook, false).find("Lidar~"), std::string::npos);
  // An inactive dataset is in no figure: the label that only it shares
  // stays as it is.
  for (const std::unique_ptr<CDataset>& dataset : m_workbook.m_apDatasets) {
    // Leaves "Lidar" as the only active dataset, so "Mast" no longer competes for the label.
    dataset->m_bActive = dataset->m_sDatasetID == "Lidar";
  }
  // The filter is the same object as before and only the workbook has changed, so the prefix is
  // decided when the text is made, not when the criterion is added.
  EXPECT_EQ(DescribeFilterCriteriaForWorkbook(shared, m_workbook, false), "'Speed 80 m' 5 - 9 m/s");
}

TEST_F(FilterDescriptionOfWorkbook, OwnedChainWithTheFlags) {
  // Segment ends are inclusive: 0 to 2 holds the steps at 00:00, 00:10 and 00:20, which count as
  // one segment.
  m_filter.SetSegmentChain(CSegmentChain(Frame(), CSegment(0, 2)));
  std::ostringstream withFlags;
  m_filter.Describe(m_workbook, false, true, withFlags);
  EXPECT_NE(withFlags.str().find(", 1 segment: 2020-01-01T00:00"), std::string::npos) << withFlags.str();
  std::ostringstream withoutFlags;
  // The third argument governs the filter's own chain as well as the flags: with false neither is
  // described.
  m_filter.Describe(m_workbook, false, false, withoutFlags);
  EXPECT_EQ(withoutFlags.str().find("segment"), std::string::npos);

  // Replaces the chain by one that has the frame's grid but no step. Such a chain lets no step
  // through the filter, which is not the same as having no chain, so the text must say "[empty]".
  m_filter.SetSegmentChain(CSegmentChain(Frame()));
  std::ostringstream empty;
  m_filter.Describe(m_workbook, false, true, empty);
  EXPECT_TRUE(empty.str().ends_with("concurrency across datasets, [empty]")) << empty.str();
}

// This frame belongs to no dataset, so the label and the unit have to come from the frame's own
// column. A filter with nothing set gives an empty text on either route.
TEST(FilterDescription, FrameOutsideAWorkbookAndAnEmptyFilter) {
  CDataFrame frame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00:00", aeolyx_engine_lib::testing::kTenMinutes, 6);
  aeolyx_engine_lib::testing::AddColumn(frame, "T", 6, 1).GetUnitsForWriting(TestWriteKey()).m_sUnits = "degC";
  CFilterCriteria filter;
  EXPECT_EQ(DescribeFilterCriteria(filter, frame, false), "");
  CWorkbook workbook;
  EXPECT_EQ(DescribeFilterCriteriaForWorkbook(filter, workbook, false), "");
  // Added only after the empty filter has been checked. The limits are joined by a dash between
  // spaces, which keeps the minus sign of the lower one readable: "-5 - 25".
  filter.AddDataCriterionBetween(TriKey("", "", "T"), -5.0f, 25.0f, false);
  EXPECT_EQ(DescribeFilterCriteria(filter, frame, false), "'T' -5 - 25 degC");
}

}  // namespace
