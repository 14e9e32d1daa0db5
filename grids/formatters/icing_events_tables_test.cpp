/*
 * Checks both icing tables against hand-made inputs, calling the formatters directly rather than
 * through a grid. One test takes a detection on a 10-minute grid and changes it step by step,
 * building a new formatter after each change because months and their hours are fixed at
 * construction. The other fills a comparison with finished hours and checks which of them each
 * choice shows. Column -1 in a case stands for the row heading.
 */
#include "grids/formatters/icing_events_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"
#include "grids/formatters/table_formatter_test_helper.h"

namespace ui {
namespace {

using testing::SCellCase;

// The end is the first moment after the range: 1 March to 1 May makes two month rows.
aeolyx_engine_lib::CDateRange Range(const char* start, const char* end) {
  return {date_time_functions::ParseISO8601DateTime(start), date_time_functions::ParseISO8601DateTime(end)};
}

std::unique_ptr<aeolyx_engine_lib::CSegmentChain> TenMinuteChain() {
  // The step is in microseconds: 10 * 60 * 1000000 is 600 seconds. The formatter takes nothing but
  // this step from the chain.
  const aeolyx_engine_lib::CTimeContext grid(date_time_functions::ParseISO8601DateTime("2019-03-01T00:00:00Z"),
                                             10 * 60 * 1000000LL);
  return std::make_unique<aeolyx_engine_lib::CSegmentChain>(grid);
}

void ExpectTexts(const CGridFormatter& formatter, const std::vector<SCellCase>& cases) {
  for (const SCellCase& c : cases) {
    const QString text = c.col == -1 ? formatter.GetRowHeadingText(c.row, 0) : formatter.GetCellText(c.col, c.row);
    EXPECT_EQ(text.toStdString(), c.text) << c.col << ", " << c.row;
  }
}

// March and April 2019 on a 10-minute grid: 27 formation steps are 4.5
// hours.
aeolyx_engine_lib::CVizadivaIcingEvents MadeDetection() {
  aeolyx_engine_lib::CVizadivaIcingEvents unit;
  unit.m_drAnalysed = Range("2019-03-01T00:00:00Z", "2019-05-01T00:00:00Z");
  unit.m_pFormationChain = TenMinuteChain();
  unit.m_pPresenceChain = TenMinuteChain();
  // Formation then presence steps, a pair per month. At 6 steps an hour, 30 are 5 hours and 7407
  // are 1,234.5.
  unit.m_aMonthCounts = {{27, 30}, {0, 7407}};
  // The totals are set apart, since the formatter does not add up the months: 7437 / 6 = 1,239.5
  // hours.
  unit.m_nFormationTimeSteps = 27;
  unit.m_nPresenceTimeSteps = 7437;
  return unit;
}

TEST(IcingEventsTables, DetectionByMonth) {
  auto unit = MadeDetection();
  const CGridFormatterIcingEvents formatter(unit);
  ASSERT_EQ(formatter.GetNumberOfRows(), 3);
  // The last two cases lie one past the columns and one past the rows, and read as empty.
  ExpectTexts(formatter, {{-1, 0, "2019 Mar"}, {-1, 1, "2019 Apr"}, {-1, 2, "All"}, {0, 0, "4.50"},
                          {1, 0, "5.00"}, {0, 1, "0.00"}, {1, 1, "1,234.50"}, {0, 2, "4.50"}, {1, 2, "1,239.50"},
                          {2, 0, ""}, {0, 3, ""}});
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Ice Formation");
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 1).toStdString(), "(hrs)");
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 1).toStdString(), "Month");
  EXPECT_EQ(formatter.GetBackgroundColor(0, 2), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 1), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 59);
  EXPECT_EQ(formatter.GetColumnWidth(0), 80);

  // Without a presence chain its month cells stay empty and its total is 0.
  unit.m_pPresenceChain.reset();
  // A new formatter is needed: the first keeps the month hours it computed while the chain
  // existed.
  const CGridFormatterIcingEvents noPresence(unit);
  ExpectTexts(noPresence, {{0, 0, "4.50"}, {1, 0, ""}, {1, 1, ""}, {1, 2, "0.00"}});

  // The year follows the month; an uncomputed unit has only its total row.
  unit.m_drAnalysed = Range("2019-12-01T00:00:00Z", "2020-02-01T00:00:00Z");
  // The month counts still hold two entries, matching December and January.
  const CGridFormatterIcingEvents turn(unit);
  ExpectTexts(turn, {{-1, 0, "2019 Dec"}, {-1, 1, "2020 Jan"}, {-1, 2, "All"}});
  const aeolyx_engine_lib::CVizadivaIcingEvents none;
  const CGridFormatterIcingEvents empty(none);
  ASSERT_EQ(empty.GetNumberOfRows(), 1);
  ExpectTexts(empty, {{-1, 0, "All"}, {0, 0, "0.00"}, {1, 0, "0.00"}});
}

TEST(IcingEventsTables, ObservedAgainstReference) {
  aeolyx_engine_lib::CVizadivaIcingComparison comparison;
  // Just the observed range is set; the combined range then spans the same two months.
  comparison.m_observed.m_drAnalysed = Range("2019-03-01T00:00:00Z", "2019-05-01T00:00:00Z");
  comparison.m_aMonths.resize(2);
  for (auto& month : comparison.m_aMonths) {
    // For each dataset the order is flag, all hours, hours while the other has data; the hours
    // common to both come last. So 10 shows normally and 4 with the concurrent choice.
    month.m_formation = {true, 10.0f, 4.0f, true, 8.0f, 3.0f, 2.0f};
    month.m_presence = {true, 20.0f, 6.0f, true, 16.0f, 5.0f, 1.5f};
  }
  // The reference record ends in March.
  comparison.m_aMonths[1].m_formation.m_bReferenceHasData = false;
  // Only the flags are cleared and the hours stay, so an empty cell proves that the flag decides.
  comparison.m_aMonths[1].m_presence.m_bReferenceHasData = false;
  // Both flags are false here, yet the totals must appear.
  comparison.m_total.m_formation = {false, 1234.5f, 8.0f, false, 16.0f, 6.0f, 4.0f};
  comparison.m_total.m_presence = {false, 40.0f, 12.0f, false, 32.0f, 10.0f, 3.0f};
  struct SChoiceCase {
    bool concurrentOnly;
    std::vector<SCellCase> cells;
  };
  // Columns 2 and 5 hold the common hours and expect the same text under both choices.
  for (const SChoiceCase& choice : std::vector<SChoiceCase>{
           {false,
            {{0, 0, "10.00"}, {1, 0, "8.00"}, {2, 0, "2.00"}, {3, 0, "20.00"}, {4, 0, "16.00"}, {5, 0, "1.50"},
             {1, 1, ""}, {2, 1, "2.00"}, {4, 1, ""}, {5, 1, "1.50"}, {0, 2, "1,234.50"}, {1, 2, "16.00"},
             {2, 2, "4.00"}}},
           {true,
            {{0, 0, "4.00"}, {1, 0, "3.00"}, {2, 0, "2.00"}, {3, 0, "6.00"}, {4, 0, "5.00"}, {5, 0, "1.50"},
             {1, 1, ""}, {2, 1, "2.00"}, {0, 2, "8.00"}, {1, 2, "6.00"}, {2, 2, "4.00"}}},
       }) {
    SCOPED_TRACE(choice.concurrentOnly);
    const CGridFormatterIcingEventsComparison formatter(comparison, choice.concurrentOnly, 0);
    ASSERT_EQ(formatter.GetNumberOfRows(), 3);
    ExpectTexts(formatter, choice.cells);
  }
  const CGridFormatterIcingEventsComparison presence(comparison, false, 1);
  EXPECT_EQ(presence.GetColumnWidth(0), 0);
  EXPECT_EQ(presence.GetColumnWidth(3), 60);
  EXPECT_EQ(presence.GetColumnHeadingText(3, 0).toStdString(), "Ice Presence (hrs)");
  EXPECT_EQ(presence.GetColumnHeadingText(4, 1).toStdString(), "Reference");
  EXPECT_EQ(presence.GetRowHeadingText(0, 0).toStdString(), "2019 Mar");
  // Only the shown block reaches the page.
  const std::string html = presence.GetHTMLTable(8);
  EXPECT_NE(html.find("Ice Presence (hrs)"), std::string::npos);
  EXPECT_EQ(html.find("Ice Formation (hrs)"), std::string::npos);
  std::vector<SCellRange> ranges;
  presence.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 2, -2}, {3, -2, 5, -2}}));
  const CGridFormatterIcingEventsComparison formation(comparison, false, 0);
  EXPECT_EQ(formation.GetColumnWidth(2), 60);
  EXPECT_EQ(formation.GetColumnWidth(5), 0);
  // Column 5 is hidden here but still highlighted, as the row alone sets the colour.
  EXPECT_EQ(formation.GetBackgroundColor(5, 2), formation.m_crHighlight);
}

}  // namespace
}  // namespace ui
