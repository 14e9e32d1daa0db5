/*
 * Checks how steps and values are filed into the cells of the year, from the arithmetic up to the
 * finished indices. The first tests pin the cell of a step's centre, the wrap at the year's ends
 * and the order of the search offsets, on which the index tests then build. Those file a whole
 * leap year of steps, then small hourly and longer-stepped columns held in a workbook, where gaps,
 * the filter and the turn of the year decide which cells are filled or covered.
 */
#include "engine/analysis/statistics/time/day_hour_index.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

constexpr std::int64_t kHour = kMicrosecondsPerHour;
constexpr std::int64_t kDayHourTenMinutes = kMicrosecondsPerTenMinutes;

TEST(DayHourIndex, CellOfAStepIsThatOfItsCentre) {
  struct SCase {
    const char* m_sReference;
    std::int64_t m_iStep;
    std::int64_t m_iIndex;
    std::int32_t m_iCell;
  };
  // The last row reaches the leap day by index rather than by reference: 59 days of 144 steps and
  // 60 more after 1 January 2020 is 29 February 10:00.
  const SCase cases[] = {
      {"2021-01-01T00:00:00Z", kHour, 0, 0},
      {"2020-02-28T10:00:00Z", kDayHourTenMinutes, 0, 58 * 24 + 10},
      {"2020-02-29T10:00:00Z", kDayHourTenMinutes, 0, 58 * 24 + 10},  // the leap day shares day 59
      {"2020-03-01T00:00:00Z", kDayHourTenMinutes, 0, 59 * 24},       // day 61 of a leap year is day 60
      {"2021-03-01T00:00:00Z", kDayHourTenMinutes, 0, 59 * 24},
      {"2020-12-31T23:00:00Z", kDayHourTenMinutes, 0, 8759},
      {"2021-12-31T23:00:00Z", kHour, 0, 8759},  // its centre is 23:30
      {"2021-12-31T22:50:00Z", kDayHourTenMinutes, 0, 8758},
      {"2021-12-31T23:50:00Z", kDayHourTenMinutes, 1, 0},  // the next year's first step
      {"1969-12-31T23:00:00Z", kHour, 0, 8759},     // before 1970
      {"1900-03-01T00:00:00Z", kHour, 0, 59 * 24},  // 1900 is no leap year
      {"2021-01-01T00:00:00+05:00", kHour, 0, 0},   // the reference's own wall clock
      {"2020-01-01T00:00:00Z", kDayHourTenMinutes, 59 * 144 + 60, 58 * 24 + 10},
  };
  for (const SCase& c : cases) {
    // The reference is printed on failure, since the loop runs all the rows through this one
    // check.
    EXPECT_EQ(GetDayHourCell(CTimeContext(T(c.m_sReference), c.m_iStep), c.m_iIndex), c.m_iCell) << c.m_sReference;
  }
}

TEST(DayHourIndex, CellAtAnOffsetWrapsRoundTheYear) {
  EXPECT_EQ(GetDayHourCellAtOffset(0, 1, -1), 8759);
  EXPECT_EQ(GetDayHourCellAtOffset(23, 365, 1), 0);
  // Seven days before the first hour is 168 hours back from the year's end, cell 8592.
  EXPECT_EQ(GetDayHourCellAtOffset(0, 1, -24 * 7), 8760 - 168);
  EXPECT_EQ(GetDayHourCellAtOffset(10, 59, 0), 1402);
  // Cell 8759 plus 4376 is 13135, and less 8760 that is 4375: the longest offset still wraps just
  // once.
  EXPECT_EQ(GetDayHourCellAtOffset(23, 365, 24 * 182 + 8), 24 * 182 + 7);
}

TEST(DayHourIndex, SearchOffsets) {
  std::vector<std::int32_t> offsets;
  BuildSearchOffsets(offsets);
  // Three offsets, six for each of 182 days, then 730 for each of the hours 2 to 8: 3 + 1092 +
  // 5110.
  ASSERT_EQ(offsets.size(), 6205u);
  const std::vector<std::int32_t> first{0, 1, -1, 24, -24, 25, -23, 23, -25, 48};
  EXPECT_EQ(std::vector<std::int32_t>(offsets.begin(), offsets.begin() + 10), first);
  // The first 45 reach 7 days either side, one hour either way.
  EXPECT_EQ(offsets[43], 24 * 7 - 1);
  EXPECT_EQ(offsets[44], -24 * 7 - 1);
  EXPECT_EQ(offsets[45], 24 * 8);
  // The near hours end after 3 + 6 x 182 = 1095 offsets; the hours from 2 on start here, on the
  // target's own day.
  EXPECT_EQ(offsets[3 + 6 * 182], 2);
  EXPECT_EQ(offsets[3 + 6 * 182 + 1], -2);
  EXPECT_EQ(offsets.back(), -24 * 182 - 8);
  // No cell is visited twice.
  std::set<std::int32_t> cells;
  // One target is enough, as another would only shift all the cells by the same amount round the
  // year.
  for (const std::int32_t offset : offsets) {
    cells.insert(GetDayHourCellAtOffset(0, 1, offset));
  }
  EXPECT_EQ(cells.size(), offsets.size());

  // A list that holds anything counts as built, even one with a single offset that is not the
  // first of the usual order.
  std::vector<std::int32_t> given{5};
  BuildSearchOffsets(given);
  EXPECT_EQ(given, std::vector<std::int32_t>{5});
}

// A leap year of ten-minute steps: six steps in every cell, twelve in the
// cells of day 59, each cell in chain order.
TEST(DayHourIndex, FilesTheStepsOfALeapYear) {
  const CTimeContext grid(T("2020-01-01T00:00:00Z"), kDayHourTenMinutes);
  // The last index of a segment is included, hence the -1: 366 days of 144 steps end at index
  // 52703.
  const CSegmentChain chain(grid, CSegment(0, 366 * 144 - 1));
  const CDayHourIndex index(chain);
  ASSERT_EQ(index.m_aCells.size(), 8760u);
  EXPECT_EQ(index.m_iTotal, -1);
  EXPECT_EQ(index.m_aiSearchOffsets.size(), 6205u);
  std::size_t total = 0;
  for (std::size_t cell = 0; cell < index.m_aCells.size(); ++cell) {
    // Days count from 0 here, so 58 is day 59, which takes the steps of both 28 and 29 February.
    const bool leapDay = cell / 24 == 58;
    ASSERT_EQ(index.m_aCells[cell].size(), leapDay ? 12u : 6u) << cell;
    EXPECT_TRUE(std::is_sorted(index.m_aCells[cell].begin(), index.m_aCells[cell].end()));
    total += index.m_aCells[cell].size();
  }
  EXPECT_EQ(total, 366u * 144u);
  // 28 February 10:00 to 10:50, then 29 February.
  EXPECT_EQ(index.m_aCells[1402].front(), 58 * 144 + 60);
  // The six steps of 28 February fill positions 0 to 5, so position 6 is the first of the leap
  // day.
  EXPECT_EQ(index.m_aCells[1402][6], 59 * 144 + 60);
  // 31 December is the 366th day of 2020 yet lands in the last cell; 138 ten-minute steps bring it
  // to 23:00.
  EXPECT_EQ(index.m_aCells[8759].front(), 365 * 144 + 138);

  // A chain without segments still gets all its cells, so a search can look into each without
  // checking that it exists.
  const CDayHourIndex empty{CSegmentChain(grid)};
  EXPECT_EQ(empty.m_aCells.size(), 8760u);
  EXPECT_TRUE(empty.m_aCells[0].empty());
}

TEST(DayHourIndex, FilesTheValuesThatPassTheFilter) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  // Four hourly steps from 22:00 on 31 December fall in cells 8758, 8759, 0 and 1, so the file
  // order differs from the cell order.
  testing::SetGrid(frame, "2021-12-31T22:00:00Z", kHour, 4);
  CDataColumn& column = testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  column.GetValuesForWriting(TestWriteKey()) = {7.0f, MissingValue, 5.0f, 6.0f};

  const CDayHourValueIndex index(column, CFilterCriteria(frame));
  EXPECT_EQ(index.m_aCells[8758], std::vector<float>{7.0f});
  EXPECT_TRUE(index.m_aCells[8759].empty());
  EXPECT_EQ(index.m_aCells[0], std::vector<float>{5.0f});
  EXPECT_EQ(index.m_aCells[1], std::vector<float>{6.0f});
  // Filed as 7, 5, 6, so this also shows the sort.
  EXPECT_EQ(index.m_afAllValues, (std::vector<float>{5.0f, 6.0f, 7.0f}));

  // A filter that keeps missing steps still leaves the marker out.
  CFilterCriteria everyStep(frame);
  everyStep.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  const CDayHourValueIndex all(column, everyStep);
  // The second step now passes the filter, so only the check on the value itself can keep its cell
  // empty.
  EXPECT_TRUE(all.m_aCells[8759].empty());
  EXPECT_EQ(all.m_afAllValues.size(), 3u);
}

// The hours a value covers: a step of an hour or less its own cell, a
// longer one every hour it spans, round the end of the year too; a missing
// value none.
TEST(DayHourIndex, CoversTheHoursOfEachValuesStep) {
  const struct {
    const char* m_szName;
    const char* m_szStart;
    std::int64_t m_iStep;
    std::vector<float> m_afValues;
    std::vector<std::int32_t> m_aiCovered;
  } cases[] = {
      {"ten minutes", "2021-01-01T05:40:00Z", kDayHourTenMinutes, {1.0f, 2.0f, MissingValue, MissingValue, 3.0f},
       {5, 6}},
      {"hourly with a gap", "2021-12-31T22:00:00Z", kHour, {7.0f, MissingValue, 5.0f}, {0, 8758}},
      {"three hours", "2021-01-02T03:00:00Z", 3 * kHour, {4.0f}, {27, 28, 29}},
      {"a day across the new year", "2021-12-31T12:00:00Z", 24 * kHour, {4.0f},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 8748, 8749, 8750, 8751, 8752, 8753, 8754, 8755, 8756, 8757, 8758, 8759}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    CDataFrame& frame = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
    // The grid is as long as the case's values, which replace the column's whole list below.
    testing::SetGrid(frame, c.m_szStart, c.m_iStep, c.m_afValues.size());
    CDataColumn& column = testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
    column.GetValuesForWriting(TestWriteKey()) = c.m_afValues;
    const CDayHourValueIndex index(column, CFilterCriteria(frame));
    ASSERT_EQ(index.m_abCovered.size(), 8760u);
    std::vector<std::int32_t> covered;
    for (std::size_t cell = 0; cell < index.m_abCovered.size(); ++cell) {
      if (index.m_abCovered[cell]) {
        covered.push_back(static_cast<std::int32_t>(cell));
      }
    }
    // The cells are gathered in ascending order, so a step that crosses the new year lists its
    // January hours before its December ones.
    EXPECT_EQ(covered, c.m_aiCovered);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
