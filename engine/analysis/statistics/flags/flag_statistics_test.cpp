/*
 * Tests the monthly and annual flag tables on a small workbook whose flags overlap, leave gaps and
 * cross from one year into the next. Some tests compare with counts worked out by hand; another
 * recomputes each cell and total with a filter evaluation of its own, which guards the shortcut of
 * cutting one chain per flag into periods. The last one uses daily data to check records that end
 * exactly on a year's boundary.
 */
#include "engine/analysis/statistics/flags/flag_statistics.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::T;

// Ten-minute steps: 6 an hour times 24 hours.
constexpr std::int64_t kFlagStepsPerDay = 144;

TEST(FlagStatisticsBase, InitializeGivesAnEmptyTableEachTime) {
  CVizadivaFlagStatisticsBase table;
  table.Initialize(3, 2);
  table.m_aiRowYears[0] = 2020;
  table.m_aiRowMonths[0] = 5;
  table.m_Counts(2, 1) = 7;
  table.m_anFlagTotals[1] = 9;
  table.m_asFlagIDs[0] = "Icing";
  // The first table is filled with marks so that any value surviving the second call would show.
  table.Initialize(12, 0);
  EXPECT_EQ(table.m_aiRowYears, std::vector<std::int64_t>(12, -1));
  EXPECT_EQ(table.m_aiRowMonths, std::vector<std::int64_t>(12, -1));
  EXPECT_EQ(table.m_Counts.GetRowCount(), 12u);
  EXPECT_EQ(table.m_Counts.GetColumnCount(), 0u);
  EXPECT_TRUE(table.m_anFlagTotals.empty());
  EXPECT_TRUE(table.m_asFlagIDs.empty());
  table.Initialize(1, 2);
  EXPECT_EQ(table.m_Counts(0, 1), 0);
  EXPECT_EQ(table.m_asFlagIDs, (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(table.m_bMonthsOfYear);
}

// 20 November 2019 to 5 February 2020 (end excluded). WS: no value on 20
// January, "Icing" on 1 and 2 December and 10 January, "Tower" from noon
// of 10 January for a day; WD: "Other" on 25 November.
class FlagStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    // 77 days are 11 in November, 31 in December, 31 in January and 4 in February. Day offsets
    // count from 20 November, so day 11 is 1 December, day 51 is 10 January and day 61 is 20
    // January.
    m_pFrame = AddDataset(m_workbook, "Mast", "2019-11-20T00:00:00Z", 77 * kFlagStepsPerDay).m_pDataFrame.get();
    // "Unused" is known to the frame but carried by no column, so no table may list it.
    for (const char* id : {"Icing", "Tower", "Other", "Unused"}) {
      m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(id, 0, true, false, ""));
    }
    CDataColumn& speed = AddColumn(*m_pFrame, "WS", 3, 1, 80.0f);
    std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
    std::fill(values.begin() + 61 * kFlagStepsPerDay, values.begin() + 62 * kFlagStepsPerDay, MissingValue);
    // Segment ends are inclusive, hence the -1: steps 1584 to 1871 are the 288 steps of two days.
    CSegmentChain icing(*m_pFrame, {11 * kFlagStepsPerDay, 13 * kFlagStepsPerDay - 1});
    icing.Or(CSegmentChain(*m_pFrame, {51 * kFlagStepsPerDay, 52 * kFlagStepsPerDay - 1}));
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);
    // From noon to midnight on 10 January the steps carry both flags, so 72 steps count for each
    // flag but must be taken off the unflagged data only once.
    speed.GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain("Tower", CSegmentChain(*m_pFrame, {51 * kFlagStepsPerDay + 72, 52 * kFlagStepsPerDay + 71}));
    AddColumn(*m_pFrame, "WD", 5, 1, 78.0f)
        .GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain("Other", CSegmentChain(*m_pFrame, {5 * kFlagStepsPerDay, 6 * kFlagStepsPerDay - 1}));
    m_filter = CFilterCriteria(*m_pFrame);
  }

  // A count as the filter for the flag and the period gives it.
  std::int64_t CountByFilter(const std::string& flagID, std::int64_t year, std::int64_t month,
                             bool setMonth) const {
    // A year of -2 leaves the filter's own choice of years and months alone, as the totals need.
    // It differs from -1, which the rows of the months of the year hand on to SetYear.
    CFilterCriteria period(m_filter);
    if (year != -2) {
      period.GetTimeCriterionForChange().SetYear(year);
    }
    if (setMonth) {
      period.GetTimeCriterionForChange().SetMonth(month);
    }
    period.ClearFlagCriterion();
    period.m_flagCriterion.m_bApply = true;
    period.m_flagCriterion.IncludeFlag(flagID);
    // This asks for the flag and the period in one evaluation by key, without the cutting of
    // chains that the tables use, so agreement between the two means something.
    return GetFilteredSegmentChainForKeys(m_workbook, {m_key}, period).GetNumberOfTimeSteps();
  }

  // Every cell and total against its own filter evaluation.
  void ExpectCountsOfFilters(const CVizadivaFlagStatisticsBase& table, bool setMonths) const {
    for (std::size_t k = 0; k < table.m_asFlagIDs.size(); ++k) {
      SCOPED_TRACE(table.m_asFlagIDs[k]);
      // The total is checked under the unchanged period of the filter, not as a sum of the rows.
      EXPECT_EQ(static_cast<std::int64_t>(table.m_anFlagTotals[k]), CountByFilter(table.m_asFlagIDs[k], -2, -1, false));
      for (std::size_t i = 0; i < table.m_aiRowYears.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.m_Counts(i, k),
                  CountByFilter(table.m_asFlagIDs[k], table.m_aiRowYears[i], table.m_aiRowMonths[i], setMonths));
      }
    }
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CFilterCriteria m_filter;
  const TriKey m_key{"Mast", "", "WS"};
};

TEST_F(FlagStatistics, MonthlyRowsOfTheRecordAndEveryFlagOfTheFrame) {
  CVizadivaMonthlyFlagStatistics unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_key, m_filter, false));
  EXPECT_FALSE(unit.IsDirty());
  EXPECT_FALSE(unit.m_bMonthsOfYear);
  EXPECT_EQ(unit.m_aiRowYears, (std::vector<std::int64_t>{2019, 2019, 2020, 2020}));
  EXPECT_EQ(unit.m_aiRowMonths, (std::vector<std::int64_t>{11, 12, 1, 2}));
  // A flag used only on another column is listed, with zeros.
  EXPECT_EQ(unit.m_asFlagIDs, (std::vector<std::string>{"<Unflagged data>", "Icing", "Tower", "Other"}));
  // December loses its two iced days. January loses 360 steps: 144 without a value, 144 on the
  // iced day and the 72 Tower steps of the next morning; the Tower steps of the afternoon before
  // are already in the iced day.
  const std::int32_t unflagged[] = {11 * kFlagStepsPerDay, 29 * kFlagStepsPerDay,
                                    31 * kFlagStepsPerDay - 144 - 72 - 144, 4 * kFlagStepsPerDay};
  const std::int32_t iced[] = {0, 2 * kFlagStepsPerDay, kFlagStepsPerDay, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(unit.m_Counts(i, 0), unflagged[i]) << i;
    EXPECT_EQ(unit.m_Counts(i, 1), iced[i]) << i;
    EXPECT_EQ(unit.m_Counts(i, 3), 0) << i;
  }
  // The unflagged total is 75 days less those 360 steps, 10800 - 360 = 10440. Icing has three
  // days, Tower one, and Other none in this column.
  EXPECT_EQ(unit.m_anFlagTotals, (std::vector<std::uint64_t>{11 * kFlagStepsPerDay + 29 * kFlagStepsPerDay +
                                                                 31 * kFlagStepsPerDay - 360 + 4 * kFlagStepsPerDay,
                                                             3 * kFlagStepsPerDay, kFlagStepsPerDay, 0}));
}

TEST_F(FlagStatistics, AnnualRowsAndTheColumnsOwnFlags) {
  CVizadivaAnnualFlagStatistics unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_key, m_filter));
  EXPECT_EQ(unit.m_aiRowYears, (std::vector<std::int64_t>{2019, 2020}));
  EXPECT_EQ(unit.m_aiRowMonths, (std::vector<std::int64_t>{-1, -1}));
  // "Other" is missing because only WD carries it; the monthly table lists it.
  EXPECT_EQ(unit.m_asFlagIDs, (std::vector<std::string>{"<Unflagged data>", "Icing", "Tower"}));
  EXPECT_EQ(unit.m_Counts(0, 1), 2 * kFlagStepsPerDay);
  // Tower runs over midnight from 10 to 11 January, yet its whole day of steps falls into the row
  // of 2020.
  EXPECT_EQ(unit.m_Counts(1, 2), kFlagStepsPerDay);

  // A column or dataset that is not there: false, the table kept.
  EXPECT_FALSE(unit.Generate(m_workbook, TriKey("Mast", "", "nowhere"), m_filter));
  EXPECT_FALSE(unit.Generate(m_workbook, TriKey("nowhere", "", "WS"), m_filter));
  // The two rows of the earlier success must survive both failed calls.
  EXPECT_EQ(unit.m_aiRowYears.size(), 2u);
  // A filter read on an hourly grid (no frame made on it) counts the
  // column's own ten-minute steps all the same.
  CFilterCriteria hourly(m_filter);
  ASSERT_TRUE(hourly.SetTimeContext(CTimeContext(T("2019-11-20T00:00:00Z"), 6 * testing::kTenMinutes)));
  CVizadivaAnnualFlagStatistics onHours;
  ASSERT_TRUE(onHours.Generate(m_workbook, m_key, hourly));
  // Counted in hours, the two iced days would give 48 instead of 288.
  EXPECT_EQ(onHours.m_Counts(0, 1), 2 * kFlagStepsPerDay);
  EXPECT_EQ(onHours.m_Counts(1, 2), kFlagStepsPerDay);
}

// The counts are cut from one evaluation per flag; each must equal the
// evaluation of its own filter, whatever else the filter selects.
TEST_F(FlagStatistics, EveryCountIsThatOfItsPeriodsFilter) {
  // The cases with chosen months or years take the path where the choice is lifted before cutting;
  // the others reuse the total's chain.
  const struct {
    const char* m_sName;
    void (*m_pChange)(CFilterCriteria&);
  } filters[] = {
      {"default", [](CFilterCriteria&) {}},
      {"one month chosen", [](CFilterCriteria& f) { f.GetTimeCriterionForChange().m_yearMonths.m_aMonths = {{2019, 12}}; }},
      {"one year chosen", [](CFilterCriteria& f) { f.GetTimeCriterionForChange().SetYear(2020); }},
      {"two months chosen",
       [](CFilterCriteria& f) { f.GetTimeCriterionForChange().m_yearMonths.m_aMonths = {{2019, 12}, {2020, 2}}; }},
      {"an hour", [](CFilterCriteria& f) { f.GetTimeCriterionForChange().SetHour(13); }},
      {"a custom range",
       [](CFilterCriteria& f) {
         // Both ends fall inside iced days and the later one also inside the Tower flag, so the
         // range must cut flagged segments and not just keep or drop them whole.
         f.GetTimeCriterionForChange().RestrictToDateRange(
             CDateRange(T("2019-12-02T06:00:00Z"), T("2020-01-10T18:00:00Z")));
       }},
      {"a value condition", [](CFilterCriteria& f) { f.AddDataCriterionAtLeast(TriKey("Mast", "", "WS"), 0.5f); }},
  };
  for (const auto& c : filters) {
    SCOPED_TRACE(c.m_sName);
    // Each case starts from a fresh filter, so that changes do not pile up.
    m_filter = CFilterCriteria(*m_pFrame);
    c.m_pChange(m_filter);
    CVizadivaMonthlyFlagStatistics monthly;
    ASSERT_TRUE(monthly.Generate(m_workbook, m_key, m_filter, false));
    ExpectCountsOfFilters(monthly, true);
    CVizadivaMonthlyFlagStatistics monthsOfYear;
    ASSERT_TRUE(monthsOfYear.Generate(m_workbook, m_key, m_filter, true));
    EXPECT_EQ(monthsOfYear.m_aiRowYears, std::vector<std::int64_t>(12, -1));
    EXPECT_EQ(monthsOfYear.m_aiRowMonths[11], 12);
    ExpectCountsOfFilters(monthsOfYear, true);
    CVizadivaAnnualFlagStatistics annual;
    ASSERT_TRUE(annual.Generate(m_workbook, m_key, m_filter));
    // Annual rows hold no month, so the reference must also leave the filter's months alone. With
    // only December 2019 chosen, the row of 2020 is compared with December 2020.
    ExpectCountsOfFilters(annual, false);
  }
}

TEST(FlagStatisticsPeriods, RowsOfRecordsEndingOnABoundary) {
  CWorkbook workbook;
  // 1 December 2019 to 1 January 2021 00:00 exactly, one value a day.
  CDataFrame& frame = *AddDataset(workbook, "Daily", "2019-12-01T00:00:00Z", 0).m_pDataFrame;
  // 397 daily steps are 31 in December 2019 and 366 in the leap year 2020.
  testing::SetGrid(frame, "2019-12-01T00:00:00Z", 24 * 6 * testing::kTenMinutes, 397);
  AddColumn(frame, "WS", 3, 1);
  const CFilterCriteria filter(frame);
  CVizadivaAnnualFlagStatistics annual;
  ASSERT_TRUE(annual.Generate(workbook, TriKey("Daily", "", "WS"), filter));
  // The excluded end at midnight of 1 January 2021 must not open a row for 2021.
  EXPECT_EQ(annual.m_aiRowYears, (std::vector<std::int64_t>{2019, 2020}));
  // No flags: the pseudo-flag alone, counting every value.
  EXPECT_EQ(annual.m_asFlagIDs, std::vector<std::string>{"<Unflagged data>"});
  EXPECT_EQ(annual.m_anFlagTotals, std::vector<std::uint64_t>{397});
  EXPECT_EQ(annual.m_Counts(1, 0), 366);
  CVizadivaMonthlyFlagStatistics monthly;
  ASSERT_TRUE(monthly.Generate(workbook, TriKey("Daily", "", "WS"), filter, false));
  // December 2019 and the twelve months of 2020; row 2 is therefore February.
  EXPECT_EQ(monthly.m_aiRowYears.size(), 13u);
  EXPECT_EQ(monthly.m_Counts(2, 0), 29);  // February 2020
}

}  // namespace
}  // namespace aeolyx_engine_lib
