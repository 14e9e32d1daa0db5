/*
 * Checks the divider's rows against expected text. The helpers squeeze a row into one string,
 * either its first and last instants with their count or its labels joined, so that a whole layout
 * compares as four strings. One table covers calendar rungs of both ladders and another the clock
 * divisions, while single tests cover where labels sit and what a range with no start gives.
 */
#include "plotting/date_range_divider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;
using plotting::CDateRangeDivider;

constexpr std::int64_t kTick = 1;

SDateTime At(int year, int month, int day, int hour = 0, int minute = 0, std::optional<std::int32_t> offset = {}) {
  const std::int64_t ticks = date_time_functions::DaysAndTimeToTicks(
      date_time_functions::DaysFromCivil(year, month, day), hour, minute, 0, 0);
  return SDateTime::FromTicks(ticks, offset);
}

std::string Iso(const SDateTime& value) { return date_time_functions::FormatISO8601DateTime(value); }

// "first .. last (n)" of the instants, or "" when there are none.
std::string Instants(const std::vector<CDateRangeDivider::SLabeledDate>& dates) {
  if (dates.empty()) {
    return "";
  }
  return Iso(dates.front().m_dtDate) + " .. " + Iso(dates.back().m_dtDate) + " (" + std::to_string(dates.size()) +
         ")";
}

// The labels joined by '|', each as "long/short" when the forms differ.
std::string Labels(const std::vector<CDateRangeDivider::SLabeledDate>& dates) {
  std::string text;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const CDateRangeDivider::SLabeledDate& d = dates[i];
    // Equal forms collapse to one, so a day reads 5 while a year reads 2013/13.
    text += (i == 0 ? "" : "|") + (d.m_sLabel == d.m_sShortLabel ? d.m_sLabel : d.m_sLabel + "/" + d.m_sShortLabel);
  }
  return text;
}

// Holds both what a case expects and what the divider gave, in the same form, so that the fields
// compare one by one.
struct SRows {
  std::string coarseDivisions;
  std::string coarseLabels;
  std::string fineDivisions;
  std::string fineLabels;
};

SRows DivideRange(const SDateTime& start, const SDateTime& end, bool compact, bool withYear) {
  CDateRangeDivider divider;
  divider.m_drRange = CDateRange(start, end);
  divider.m_bWithYear = withYear;
  // The flag alone does not change what the divider does; the branch below picks the method, as an
  // owner would.
  divider.m_bCompact = compact;
  if (compact) {
    divider.DivideCompact();
  } else {
    divider.Divide();
  }
  return {Instants(divider.m_Coarse.m_aDivisions), Labels(divider.m_Coarse.m_aLabels),
          Instants(divider.m_Fine.m_aDivisions), Labels(divider.m_Fine.m_aLabels)};
}

// The expected text for a run of day labels: 1 to 3 gives 1|2|3.
std::string Numbers(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) {
    text += (text.empty() ? "" : "|") + std::to_string(i);
  }
  return text;
}

// An empty string in a case means that the row must hold nothing. Some cases work in pairs: 45
// days and a tick against exactly 45 days shows that the limits are "greater than", and the same
// range with and without the year shows what m_bWithYear alone changes.
TEST(DateRangeDivider, CalendarRowsFollowTheLadderOfSpans) {
  struct SCase {
    const char* what;
    SDateTime start;
    SDateTime end;
    bool compact;
    bool withYear;
    SRows rows;
  };
  // The remainder gives two digits because these years end in 19 to 45; a year such as 2005 would
  // give 5 here where the divider writes 05.
  const std::string years2019To2045 = [] {
    std::string text;
    for (int y = 2019; y <= 2045; ++y) {
      text += (text.empty() ? "" : "|") + std::to_string(y) + "/" + std::to_string(y % 100);
    }
    return text;
  }();
  // In the first case the range is longer than 7300 days, so the coarse row gets 2020, 2030 and
  // 2040. The fine row has 26 year starts but 27 names, because the piece of 2019 before the first
  // start is named too.
  const std::vector<SCase> cases{
      {"decades over years; both end pieces long enough for a label", At(2019, 5, 10), At(2045, 3, 1), false, true,
       {"2020-01-01T00:00 .. 2040-01-01T00:00 (3)", "", "2020-01-01T00:00 .. 2045-01-01T00:00 (26)", years2019To2045}},
      {"years; end pieces of 7 and 4 days get no label", At(2012, 12, 25), At(2020, 1, 5), false, true,
       {"2013-01-01T00:00 .. 2020-01-01T00:00 (8)", "", "", "2013/13|2014/14|2015/15|2016/16|2017/17|2018/18|2019/19"}},
      {"years over short month names; the year label only with the year", At(2012, 3, 25), At(2012, 12, 31), false,
       false, {"", "", "2012-04-01T00:00 .. 2012-12-01T00:00 (9)", "Apr/A|May/M|Jun/J|Jul/J|Aug/A|Sep/S|Oct/O|Nov/N|Dec/D"}},
      {"the same with the year", At(2012, 3, 25), At(2012, 12, 31), false, true,
       {"", "2012/12", "2012-04-01T00:00 .. 2012-12-01T00:00 (9)",
        "Apr/A|May/M|Jun/J|Jul/J|Aug/A|Sep/S|Oct/O|Nov/N|Dec/D"}},
      {"100 days: 7 days of March and 2 of July are too short", At(2012, 3, 25), At(2012, 7, 3), false, true,
       {"", "", "2012-04-01T00:00 .. 2012-07-01T00:00 (4)", "April 2012/Apr'12|May 2012/May'12|June 2012/Jun'12"}},
      {"45 days and a tick: years over months of 5 days or more", At(2012, 1, 1),
       date_time_functions::AddTicks(At(2012, 2, 15), kTick), false, true,
       {"2012-01-01T00:00 .. 2012-01-01T00:00 (1)", "", "2012-01-01T00:00 .. 2012-02-01T00:00 (2)",
        "January 2012/Jan'12|February 2012/Feb'12"}},
      {"exactly 45 days: months over days, the start on a boundary", At(2012, 1, 1), At(2012, 2, 15), false, true,
       {"2012-01-01T00:00 .. 2012-02-01T00:00 (2)", "January 2012/Jan'12|February 2012/Feb'12",
        "2012-01-01T00:00 .. 2012-02-14T00:00 (45)", Numbers(1, 31) + "|" + Numbers(1, 14)}},
      {"a week from noon, an hour east: days from the next midnight", At(2012, 6, 1, 12, 0, 60),
       At(2012, 6, 8, 12, 0, 60), false, true,
       {"2012-06-02T00:00+01:00 .. 2012-06-08T00:00+01:00 (7)", "June 2012/Jun'12", "", Numbers(1, 8)}},
      {"two days: day divisions, long month and year on each day", At(2012, 6, 1, 6), At(2012, 6, 4), false, true,
       {"2012-06-02T00:00 .. 2012-06-03T00:00 (2)", "", "", "June 1, 2012|June 2, 2012|June 3, 2012"}},
      {"the same without the year", At(2012, 6, 1, 6), At(2012, 6, 4), false, false,
       {"2012-06-02T00:00 .. 2012-06-03T00:00 (2)", "", "", "June 1|June 2|June 3"}},
      {"compact: more than 600 days gives years only", At(2011, 3, 1), At(2013, 1, 1), true, true,
       {"", "", "2012-01-01T00:00 .. 2012-01-01T00:00 (1)", "2011/11|2012/12"}},
      {"compact: 200 days of short names with the year", At(2012, 1, 1), At(2012, 7, 19), true, true,
       {"2012-01-01T00:00 .. 2012-01-01T00:00 (1)", "", "2012-01-01T00:00 .. 2012-07-01T00:00 (7)",
        "Jan 2012/J'12|Feb 2012/F'12|Mar 2012/M'12|Apr 2012/A'12|May 2012/M'12|Jun 2012/J'12|Jul 2012/J'12"}},
      {"compact: five days, months over days with short month names", At(2012, 2, 27), At(2012, 3, 3), true, false,
       {"2012-03-01T00:00 .. 2012-03-01T00:00 (1)", "", "2012-02-27T00:00 .. 2012-03-02T00:00 (5)",
        "Feb 27|Feb 28|Feb 29|Mar 1|Mar 2"}},
  };
  for (const SCase& c : cases) {
    const SRows rows = DivideRange(c.start, c.end, c.compact, c.withYear);
    EXPECT_EQ(rows.coarseDivisions, c.rows.coarseDivisions) << c.what;
    EXPECT_EQ(rows.coarseLabels, c.rows.coarseLabels) << c.what;
    EXPECT_EQ(rows.fineDivisions, c.rows.fineDivisions) << c.what;
    EXPECT_EQ(rows.fineLabels, c.rows.fineLabels) << c.what;
  }
}

TEST(DateRangeDivider, LabelsSitAtTheMiddleOfTheirPieces) {
  CDateRangeDivider divider;
  // Almost three days, so the day labels are in the fine row. The first piece runs from 06:00 to
  // midnight, 18 hours with its middle at 15:00; the next is a full day with its middle at noon.
  divider.m_drRange = CDateRange(At(2012, 6, 1, 6, 0, 120), At(2012, 6, 4, 0, 0, 120));
  divider.Divide();
  ASSERT_EQ(divider.m_Fine.m_aLabels.size(), 3u);
  // Day labels keep the range's zone, month and year labels carry none.
  EXPECT_EQ(Iso(divider.m_Fine.m_aLabels[0].m_dtDate), "2012-06-01T15:00+02:00");
  EXPECT_EQ(Iso(divider.m_Fine.m_aLabels[1].m_dtDate), "2012-06-02T12:00+02:00");

  CDateRangeDivider months;
  // A range of 100 days: the 7 days of March miss the minimum of 10, so the first label is
  // April's, 15 days into its 30.
  months.m_drRange = CDateRange(At(2012, 3, 25, 0, 0, 120), At(2012, 7, 3, 0, 0, 120));
  months.Divide();
  ASSERT_FALSE(months.m_Fine.m_aLabels.empty());
  EXPECT_EQ(Iso(months.m_Fine.m_aLabels[0].m_dtDate), "2012-04-16T00:00");
}

// Here the coarse divisions carry the times of day themselves, so the table reads the texts of
// m_aDivisions as well as those of m_aLabels.
TEST(DateRangeDivider, ClockDivisionsStartAtTheRangeStart) {
  struct SCase {
    const char* what;
    SDateTime start;
    SDateTime end;
    bool compact;
    std::string majors;       // first .. last (count)
    std::string majorLabels;  // the labels of the coarse divisions
    std::size_t minorCount;
    std::string firstMinor;
    SRows labels;  // only the label rows are read
  };
  std::string labels1017;
  // Counts minutes since midnight, 617 to 797 in tens, which gives the 19 texts from 10:17 to
  // 13:17.
  for (int m = 10 * 60 + 17; m <= 13 * 60 + 17; m += 10) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", m / 60, m % 60);
    labels1017 += (labels1017.empty() ? "" : "|") + std::string(text);
  }
  // The minor counts follow from the steps. Two compact days have 13 majors 4 hours apart, hence
  // 12 gaps of 7 half-hour minors, and the seventh major is the later midnight. Half an hour has 6
  // gaps of 9 minors and crosses midnight, so it names two dates. Those are built with FormatDate,
  // the function and style the divider uses for them.
  const std::vector<SCase> cases{
      {"3 hours from 10:17: 10-minute majors, 2-minute minors", At(2012, 6, 1, 10, 17), At(2012, 6, 1, 13, 17),
       false, "2012-06-01T10:17 .. 2012-06-01T13:17 (19)", labels1017, 18 * 4, "2012-06-01T10:19",
       {"", "Jun 1, 2012", "", ""}},
      {"compact 2 days: only the ends and the later midnight keep labels", At(2012, 6, 1), At(2012, 6, 3), true,
       "2012-06-01T00:00 .. 2012-06-03T00:00 (13)", "00:00||||||00:00||||||00:00", 12 * 7, "2012-06-01T00:30",
       {"", "", "", "June 1, 2012|June 2, 2012"}},
      {"half an hour: 5-minute majors over 30-second minors, labelled to the second", At(2012, 6, 1, 23, 40),
       At(2012, 6, 2, 0, 10), false, "2012-06-01T23:40 .. 2012-06-02T00:10 (7)",
       "23:40:00|23:45:00|23:50:00|23:55:00|00:00:00|00:05:00|00:10:00", 6 * 9, "2012-06-01T23:40:30",
       {"", date_time_functions::FormatDate(At(2012, 6, 1, 23, 40), 2) + "|" +
                date_time_functions::FormatDate(At(2012, 6, 2), 2), "", ""}},
  };
  for (const SCase& c : cases) {
    CDateRangeDivider divider;
    // The year stays on, which is the divider's default, so the day labels end in 2012.
    divider.m_drRange = CDateRange(c.start, c.end);
    if (c.compact) {
      divider.DivideCompact();
    } else {
      divider.Divide();
    }
    EXPECT_EQ(Instants(divider.m_Coarse.m_aDivisions), c.majors) << c.what;
    EXPECT_EQ(Labels(divider.m_Coarse.m_aDivisions), c.majorLabels) << c.what;
    EXPECT_EQ(divider.m_Fine.m_aDivisions.size(), c.minorCount) << c.what;
    // The call to front below needs an element, so an empty row ends the test here.
    ASSERT_FALSE(divider.m_Fine.m_aDivisions.empty()) << c.what;
    EXPECT_EQ(Iso(divider.m_Fine.m_aDivisions.front().m_dtDate), c.firstMinor) << c.what;
    EXPECT_EQ(Labels(divider.m_Coarse.m_aLabels), c.labels.coarseLabels) << c.what;
    EXPECT_EQ(Labels(divider.m_Fine.m_aLabels), c.labels.fineLabels) << c.what;
  }
}

TEST(DateRangeDivider, ARangeWithoutAStartGivesNothing) {
  // Both ladders go through GetSpan, which refuses a range without valid ends before anything is
  // added.
  for (const bool compact : {false, true}) {
    CDateRangeDivider divider;
    // Needed because a new divider starts with a valid range, the year 2012.
    divider.m_drRange = CDateRange();
    compact ? divider.DivideCompact() : divider.Divide();
    EXPECT_TRUE(divider.m_Coarse.m_aDivisions.empty()) << compact;
    EXPECT_TRUE(divider.m_Coarse.m_aLabels.empty()) << compact;
    EXPECT_TRUE(divider.m_Fine.m_aDivisions.empty()) << compact;
    EXPECT_TRUE(divider.m_Fine.m_aLabels.empty()) << compact;
  }
}

}  // namespace
