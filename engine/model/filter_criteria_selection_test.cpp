// The period a filter selects over a frame, and its direction-sector
// conditions.
#include <gtest/gtest.h>

#include <functional>

#include "engine/model/filter_criteria.h"
#include "engine/model/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::kTenMinutes;
using testing::SetGrid;
using testing::T;

// Sets the date mode together with the range, so the filter is in CUSTOM_RANGE mode when it is
// evaluated.
void SetCustomRange(CFilterCriteria& filter, const char* start, const char* end) {
  auto& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  dates.m_customRange = CDateRange(T(start), T(end));
}

// Runs a table of filters over one frame of ten ten-minute steps, from 00:00 to 01:40. An end time
// is the end of the last selected step, not its start.
TEST(FilterCriteriaSelection, StartAndEndOfTheSelectedSteps) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00:00Z", kTenMinutes, 10);
  AddColumn(frame, "A", 3, 1);
  // One row of the table: a name for failure messages, a change to make to a new filter, and the
  // expected start and end.
  struct SCase {
    const char* m_sName;
    std::function<void(CFilterCriteria&)> m_prepare;
    const char* m_sStart;
    const char* m_sEnd;
  };
  // In the own-chain row, segment 2 to 4 includes both ends: step 2 starts at 00:20 and step 4
  // ends at 00:50. The first hour covers steps 0 to 5 and so ends at 01:00.
  const std::vector<SCase> cases = {
      {"every step", [](CFilterCriteria&) {}, "2020-01-01T00:00:00Z", "2020-01-01T01:40:00Z"},
      {"custom range", [](CFilterCriteria& f) { SetCustomRange(f, "2020-01-01T00:30:00Z", "2020-01-01T01:00:00Z"); },
       "2020-01-01T00:30:00Z", "2020-01-01T01:00:00Z"},
      // Nothing selected: the custom range itself, not the frame.
      {"custom range after the frame",
       [](CFilterCriteria& f) { SetCustomRange(f, "2021-01-01T00:00:00Z", "2021-02-01T00:00:00Z"); },
       "2021-01-01T00:00:00Z", "2021-02-01T00:00:00Z"},
      {"first hour", [](CFilterCriteria& f) { f.GetTimeCriterionForChange().SetHour(0); }, "2020-01-01T00:00:00Z",
       "2020-01-01T01:00:00Z"},
      {"own chain", [&frame](CFilterCriteria& f) { f.SetSegmentChain(CSegmentChain(frame, CSegment(2, 4))); },
       "2020-01-01T00:20:00Z", "2020-01-01T00:50:00Z"},
      // Nothing selected outside date mode 2: the frame's own span.
      {"another year", [](CFilterCriteria& f) { f.GetTimeCriterionForChange().SetYear(2019); }, "2020-01-01T00:00:00Z",
       "2020-01-01T01:40:00Z"},
  };
  for (const SCase& c : cases) {
    // Adds the row's name to any failure in this pass of the loop.
    SCOPED_TRACE(c.m_sName);
    // A new filter for each row, so no criterion carries over from the row before.
    CFilterCriteria filter(frame);
    c.m_prepare(filter);
    EXPECT_TRUE(date_time_functions::AreEqual(filter.GetSelectionStart(frame), T(c.m_sStart)));
    EXPECT_TRUE(date_time_functions::AreEqual(filter.GetSelectionEnd(frame), T(c.m_sEnd)));
    // The combined range must agree with the separate start and end, also in the rows where
    // nothing is selected.
    const CDateRange range = filter.GetDateRange(frame);
    EXPECT_TRUE(date_time_functions::AreEqual(range.GetStart(), T(c.m_sStart)));
    EXPECT_TRUE(date_time_functions::AreEqual(range.GetEnd(), T(c.m_sEnd)));
  }
}

// Each dataset has 144 ten-minute steps, which is one day. A runs from 1 January 00:00 to 2
// January 00:00 and B starts twelve hours later, so they share the second half of A's day.
TEST(FilterCriteriaSelection, OverlapPeriodOfTheWorkbook) {
  CWorkbook workbook;
  CDataFrame& first = *AddDataset(workbook, "A", "2020-01-01T00:00:00Z", 144).m_pDataFrame;
  AddDataset(workbook, "B", "2020-01-01T12:00:00Z", 144);
  CFilterCriteria filter(workbook);
  filter.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode =
      CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD;
  // The range is asked for A's frame, yet it starts at 12:00, because B has no data before then.
  const CDateRange range = filter.GetDateRange(first);
  EXPECT_TRUE(date_time_functions::AreEqual(range.GetStart(), T("2020-01-01T12:00:00Z")));
  EXPECT_TRUE(date_time_functions::AreEqual(range.GetEnd(), T("2020-01-02T00:00:00Z")));
  // A frame outside a workbook has no overlap period: its own selection.
  CDataFrame orphan;
  // Six ten-minute steps end at 01:00, the end expected below although the filter is still in
  // overlap mode.
  SetGrid(orphan, "2020-01-01T00:00:00Z", kTenMinutes, 6);
  EXPECT_TRUE(date_time_functions::AreEqual(filter.GetDateRange(orphan).GetEnd(), T("2020-01-01T01:00:00Z")));
}

// A second sector is added beside the first and does not replace it, even with a different sector
// count and direction column.
TEST(FilterCriteriaSelection, DirectionSectorsAddUp) {
  CFilterCriteria filter;
  // Taken before any sector exists, to show below that sectors are part of the hash.
  const std::uint64_t before = filter.GetHash();
  filter.AddDirectionSector(3, 16, TriKey("M", "", "Dir"));
  filter.AddDirectionSector(0, 4, TriKey("M", "", "Dir2"));
  // Asserted rather than expected, because the next line indexes into the list.
  ASSERT_EQ(filter.m_sectorCriteria.m_aSectors.size(), 2u);
  const CFilterCriterionDirectionSector& first = filter.m_sectorCriteria.m_aSectors[0];
  EXPECT_EQ(first.m_iSector, 3u);
  EXPECT_EQ(first.m_nSectors, 16u);
  EXPECT_EQ(first.m_kDirectionColumn.m_sColumnID, "Dir");
  EXPECT_NE(filter.GetHash(), before);
  // The two sectors name different columns, Dir and Dir2, so both keys must be reported.
  EXPECT_EQ(filter.GetReferencedColumnKeys().size(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
