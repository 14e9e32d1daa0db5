/*
 * Checks how a time series plot derives its data range, view, scroll steps and index windows from
 * the series added to it. The helpers build descriptors from a reference time, a step and values;
 * the tests add them, move or zoom the view, and compare the result. Steps of series and scrolling
 * are in microseconds, while durations and range lengths are in ticks, ten to a microsecond. Some
 * tests run a table of cases in order on one plot, so a case may depend on those before it.
 */
#include "plotting/plot_time_series.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_test_helpers.h"

namespace plotting::time_series_test {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::kMicrosecondsPerDay;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kMicrosecondsPerSecond;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerHour;
using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::AddTicks;

constexpr std::int64_t kTenMinutes = 10 * kMicrosecondsPerMinute;

// The offset is in minutes: 60 gives a time at +01:00. Without it the time carries no zone.
SDateTime At(int year, int month, int day, int hour = 0, int minute = 0, std::optional<std::int32_t> offset = {}) {
  return SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
                                  date_time_functions::DaysFromCivil(year, month, day), hour, minute, 0, 0),
                              offset);
}

std::string Iso(const SDateTime& t) { return date_time_functions::FormatISO8601DateTime(t); }

STimeSeriesDescriptor Series(const SDateTime& reference, std::int64_t step, std::vector<float> values,
                             const std::string& name = "S") {
  STimeSeriesDescriptor d;
  d.m_sName = name;
  d.m_timeContext = CTimeContext(reference, step);
  if (reference.IsValid() && step > 0) {
    d.m_chain = CSegmentChain(d.m_timeContext, CSegment(0, static_cast<std::int64_t>(values.size()) - 1));
  }
  d.m_afValues = std::move(values);
  return d;
}

STimeSeriesDescriptor Steady(const SDateTime& reference, std::int64_t step, std::size_t n, float value = 5.0f) {
  return Series(reference, step, std::vector<float>(n, value));
}

TEST(TimeSeriesRanges, TheDataRangeIsAlignedByTheLargestStepAndTheFirstViewFollows) {
  struct SCase {
    const char* what;
    std::vector<STimeSeriesDescriptor> series;
    std::int64_t initialView;  // microseconds
    std::string dataStart;
    std::int64_t dataTicks;
    std::string viewStart;
    std::int64_t viewTicks;
    std::int64_t zoomInLimit;
  };
  // The largest step picks the unit: steps of 10 minutes or an hour give whole days, a second
  // whole hours, a tenth of a second whole seconds, half a millisecond whole milliseconds. The
  // start goes down and the end up: 25 tenths from 3 ticks past 10:20 end just after 10:20:02.5,
  // so the range is 10:20:00 to 10:20:03. The smallest step sets the zoom limit. A negative
  // initial view shows the whole range.
  const std::vector<SCase> cases{
      {"10 minutes and hourly: whole days, the whole range in view, zoom to 10 minutes",
       {Steady(At(2012, 3, 4, 10, 20), kTenMinutes, 30), Steady(At(2012, 3, 4, 9), kMicrosecondsPerHour, 10)},
       -kMicrosecondsPerDay, "2012-03-04T00:00", kTicksPerDay, "2012-03-04T00:00", kTicksPerDay, kTenMinutes},
      {"seconds: whole hours", {Steady(At(2012, 3, 4, 10, 20), kMicrosecondsPerSecond, 100)}, -1, "2012-03-04T10:00",
       kTicksPerHour, "2012-03-04T10:00", kTicksPerHour, kMicrosecondsPerSecond},
      {"tenths of a second: whole seconds", {Steady(AddTicks(At(2012, 3, 4, 10, 20), 3), 100'000, 25)}, -1,
       "2012-03-04T10:20", 3 * kTicksPerSecond, "2012-03-04T10:20", 3 * kTicksPerSecond, 100'000},
      {"half milliseconds: whole milliseconds", {Steady(AddTicks(At(2012, 3, 4, 10, 20), 3), 500, 5)}, -1,
       "2012-03-04T10:20", 30'000, "2012-03-04T10:20", 30'000, 500},
      {"a first view of 6 hours from the data start", {Steady(At(2012, 3, 4, 0, 10), kTenMinutes, 2 * 144)},
       6 * kMicrosecondsPerHour, "2012-03-04T00:00", 3 * kTicksPerDay, "2012-03-04T00:00", 6 * kTicksPerHour,
       kTenMinutes},
  };
  for (const SCase& c : cases) {
    MPlotTimeSeries plot;
    // Set before the series are added, because the first adding sets the view.
    plot.m_iInitialViewDuration = c.initialView;
    plot.AddTimeSeries(c.series);
    EXPECT_EQ(Iso(plot.GetDataRange().GetStart()), c.dataStart) << c.what;
    // The last case has 48 hours of values from 00:10, which touch three calendar days, hence a
    // range of 3 days.
    EXPECT_EQ(plot.GetDataRange().GetLengthInTicks(), c.dataTicks) << c.what;
    EXPECT_EQ(Iso(plot.GetViewRange().GetStart()), c.viewStart) << c.what;
    EXPECT_EQ(plot.GetViewRange().GetLengthInTicks(), c.viewTicks) << c.what;
    EXPECT_EQ(plot.GetZoomInLimit(), c.zoomInLimit) << c.what;
  }
}

TEST(TimeSeriesRanges, LaterSeriesKeepTheViewUntilAllSeriesAreRemoved) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 144 * 10)});
  ASSERT_TRUE(plot.ZoomToDuration(kTicksPerDay, true, CDateRange()));
  plot.AddTimeSeries({Steady(At(2012, 1, 5), kTenMinutes, 144 * 20)});
  // January 5 plus 20 days ends on January 25, so the range grows to 24 days while the view keeps
  // its one day.
  EXPECT_EQ(plot.GetDataRange().GetLengthInTicks(), 24 * kTicksPerDay);
  EXPECT_EQ(plot.GetViewRange().GetLengthInTicks(), kTicksPerDay);

  // With no series left, the next adding counts as the first again and shows the whole range.
  plot.RemoveAllSeries();
  plot.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 144 * 10)});
  EXPECT_EQ(plot.GetViewRange().GetLengthInTicks(), 10 * kTicksPerDay);
}

TEST(TimeSeriesRanges, ADescriptorWithoutAGridEndsTheAddingEarly) {
  MPlotTimeSeries plot;
  const CDateRange before = plot.GetDataRange();
  // The second descriptor has no valid reference time: the first series stays, and the third is
  // not reached although it is valid.
  plot.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 10), Steady(SDateTime(), kTenMinutes, 10),
                      Steady(At(2012, 1, 1), kTenMinutes, 10)});
  EXPECT_EQ(plot.GetSeriesCount(), 1u);
  // The ranges were not recomputed.
  EXPECT_TRUE(plot.GetDataRange() == before);

  MPlotTimeSeries zeroStep;
  zeroStep.AddTimeSeries({Steady(At(2012, 1, 1), 0, 10)});
  EXPECT_EQ(zeroStep.GetSeriesCount(), 0u);
}

TEST(TimeSeriesRanges, TheYRangeLeavesMissingValuesOutAndWithMarkupOnlyTheChainCounts) {
  MPlotTimeSeries plot;
  std::vector<STimeSeriesDescriptor> series{
      Series(At(2012, 1, 1), kTenMinutes, {MissingValue, 3.0f, -2.0f, 9.0f, MissingValue}),
      Series(At(2012, 1, 1), kTenMinutes, {MissingValue, MissingValue}),
      Series(At(2012, 1, 1), kTenMinutes, {MissingValue, 4.0f, 6.0f, MissingValue, 1.0f, 5.0f, 0.5f})};
  // This chain covers indices 1 and 2 and so leaves out the 9 at index 3; the checks below tell by
  // it whether the chain is used.
  series[0].m_chain = CSegmentChain(series[0].m_timeContext, CSegment(1, 2));
  series[2].m_chain = CSegmentChain(series[2].m_timeContext, CSegment(0, 3));
  series[2].m_chain.AppendSegment(CSegment(5, 5));
  plot.AddTimeSeries(series);
  EXPECT_EQ(plot.GetSeries()[0].fDataMin, -2.0f);
  EXPECT_EQ(plot.GetSeries()[0].fDataMax, 9.0f);
  EXPECT_EQ(plot.GetSeries()[1].fDataMin, 0.0f);
  EXPECT_EQ(plot.GetSeries()[1].fDataMax, 1.0f);

  float min = 0;
  float max = 0;
  // The arguments are a first index and a count, not a last index: (3, 40) below finds just the 9,
  // and (1, 2) finds 3 and -2. A window without any value returns false and gives 0 to 1, as for
  // series 1.
  EXPECT_TRUE(plot.GetSeriesYRange(0, 0, 5, min, max));
  EXPECT_EQ(min, -2.0f);
  EXPECT_EQ(max, 9.0f);
  EXPECT_FALSE(plot.GetSeriesYRange(1, 0, 2, min, max));
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 1.0f);
  // A window reaching past the values, and one inside them.
  EXPECT_TRUE(plot.GetSeriesYRange(0, 3, 40, min, max));
  EXPECT_EQ(min, 9.0f);
  EXPECT_EQ(max, 9.0f);
  EXPECT_TRUE(plot.GetSeriesYRange(0, 1, 2, min, max));
  EXPECT_EQ(min, -2.0f);
  EXPECT_EQ(max, 3.0f);
  EXPECT_FALSE(plot.GetSeriesYRange(0, 5, 3, min, max));

  // A non-empty markup list makes the chain count. Two entries are enough for series 2 as well.
  plot.GetColumnMarkups().resize(2);
  EXPECT_TRUE(plot.GetSeriesYRange(0, 0, 5, min, max));
  EXPECT_EQ(min, -2.0f);
  EXPECT_EQ(max, 3.0f);
  EXPECT_FALSE(plot.GetSeriesYRange(0, 3, 2, min, max));
  // A missing value inside the chain sets no bound; the view cuts the
  // chain's segments.
  EXPECT_TRUE(plot.GetSeriesYRange(2, 0, 7, min, max));
  // Indices 0 to 3 and 5 count: 4, 6 and 5 set the range, while the 1 at index 4 and the 0.5 at
  // index 6 lie outside the chain.
  EXPECT_EQ(min, 4.0f);
  EXPECT_EQ(max, 6.0f);
  EXPECT_TRUE(plot.GetSeriesYRange(2, 2, 4, min, max));
  EXPECT_EQ(min, 5.0f);
  EXPECT_EQ(max, 6.0f);
  EXPECT_FALSE(plot.GetSeriesYRange(2, 3, 2, min, max));
}

TEST(TimeSeriesView, ScrollAndPageStepsFollowTheViewLength) {
  // A month of 10-minute values, and ten years of hourly ones (2010 to
  // 2020) where short views would need too many steps.
  MPlotTimeSeries month;
  month.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 31 * 144)});
  MPlotTimeSeries decade;
  decade.AddTimeSeries({Steady(At(2010, 1, 1), kMicrosecondsPerHour, 3652 * 24)});
  ASSERT_EQ(decade.GetDataRange().GetLengthInTicks(), 3652 * kTicksPerDay);
  struct SCase {
    MPlotTimeSeries* plot;
    std::int64_t viewTicks;
    std::int64_t scrollStep;
  };
  // The counts below are (range - view) / step + 1: 3652 days hold 175,296 half hours, less the 4
  // in view, plus 1 is 175,293. Doubling the step twice brings that to about 43,800; once would
  // leave about 87,600, still too many.
  const std::vector<SCase> cases{
      {&month, 2 * kTicksPerHour, 30 * kMicrosecondsPerMinute},
      {&month, 12 * kTicksPerHour, 3 * kMicrosecondsPerHour},
      {&month, 30 * kTicksPerDay, kMicrosecondsPerDay},
      {&decade, 100 * kTicksPerDay, 10 * kMicrosecondsPerDay},
      {&decade, 3652 * kTicksPerDay, 365 * kMicrosecondsPerDay},
      // 175,293 steps of 30 minutes: doubled twice.
      {&decade, 2 * kTicksPerHour, 4 * 30 * kMicrosecondsPerMinute},
      // 525,886 steps of 10 minutes: doubled four times.
      {&decade, 30 * kTicksPerMinute, 16 * 10 * kMicrosecondsPerMinute},
  };
  for (const SCase& c : cases) {
    const SDateTime start = c.plot->GetDataRange().GetStart();
    // SetViewRange returns true only for a change, so the order matters: the full view of the
    // decade comes after a shorter one.
    ASSERT_TRUE(c.plot->SetViewRange(CDateRange(start, AddTicks(start, c.viewTicks)))) << c.viewTicks;
    EXPECT_EQ(c.plot->GetScrollStep(), c.scrollStep) << c.viewTicks;
    EXPECT_EQ(c.plot->GetPageStep(), 4 * c.scrollStep) << c.viewTicks;
  }
  // The same view again is no change.
  EXPECT_FALSE(decade.SetViewRange(decade.GetViewRange()));
}

TEST(TimeSeriesView, ZoomingAlignsToSecondsMinutesOrHoursByLength) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 144 * 366)});
  const SDateTime t = AddTicks(At(2012, 6, 10, 12, 34), 56 * kTicksPerSecond + 7'000'000);
  struct SCase {
    std::int64_t duration;
    SDateTime start;
    SDateTime end;
  };
  // The view is centred on 12:34:56.7 and then widened to whole units. For 45 seconds, 22.5 to
  // each side gives 12:34:34.2 to 12:35:19.2, so 12:34:34 to 12:35:20. Three hours widen to
  // minutes and two days to hours, so the result can be longer than asked.
  const std::vector<SCase> cases{
      {45 * kTicksPerSecond, AddTicks(At(2012, 6, 10, 12, 34), 34 * kTicksPerSecond),
       AddTicks(At(2012, 6, 10, 12, 35), 20 * kTicksPerSecond)},
      {3 * kTicksPerHour, At(2012, 6, 10, 11, 4), At(2012, 6, 10, 14, 5)},
      {2 * kTicksPerDay, At(2012, 6, 9, 12), At(2012, 6, 11, 13)},
  };
  for (const SCase& c : cases) {
    plot.ZoomToDuration(c.duration, false, CDateRange(t, t));
    EXPECT_EQ(Iso(plot.GetViewRange().GetStart()), Iso(c.start)) << c.duration;
    EXPECT_EQ(Iso(plot.GetViewRange().GetEnd()), Iso(c.end)) << c.duration;
  }
  // Around the data start the view starts there and keeps its length.
  plot.ZoomToDuration(2 * kTicksPerDay, false, CDateRange(At(2012, 1, 1, 3), At(2012, 1, 1, 3)));
  // Centred, the view would begin at 03:00 on December 31; it is shifted to the data start, not
  // cut.
  EXPECT_EQ(Iso(plot.GetViewRange().GetStart()), "2012-01-01T00:00");
  EXPECT_EQ(plot.GetViewRange().GetLengthInTicks(), 2 * kTicksPerDay);
  EXPECT_TRUE(plot.CanZoomIn());
  EXPECT_TRUE(plot.CanZoomOut());
}

TEST(TimeSeriesView, TheViewStartStaysInsideTheData) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 144 * 31)});
  ASSERT_TRUE(plot.ZoomToDuration(2 * kTicksPerDay, true, CDateRange()));
  struct SCase {
    const char* what;
    std::function<void()> move;
    std::string start;
  };
  // The cases run in order, each from the start the last one set. PageBack goes back by the view's
  // 2 days, whereas scrolling by pages moves 4 steps of 6 hours, one day. The latest start is
  // January 30, 2 days before the data end on February 1.
  const std::vector<SCase> cases{
      {"before the data", [&] { plot.SetViewStart(At(2011, 12, 25)); }, "2012-01-01T00:00"},
      {"past the end", [&] { plot.SetViewStart(At(2012, 1, 31)); }, "2012-01-30T00:00"},
      {"a page back", [&] { plot.PageBack(); }, "2012-01-28T00:00"},
      {"a step back by the 6-hour step", [&] { plot.ScrollBack(); }, "2012-01-27T18:00"},
      {"by page steps", [&] {
         plot.m_bPageScrolling = true;
         plot.ScrollForward();
       },
       "2012-01-28T18:00"},
      {"to scroll position 3", [&] { plot.SetScrollPosition(3); }, "2012-01-01T18:00"},
  };
  for (const SCase& c : cases) {
    c.move();
    EXPECT_EQ(Iso(plot.GetViewRange().GetStart()), c.start) << c.what;
    EXPECT_EQ(plot.GetViewRange().GetLengthInTicks(), 2 * kTicksPerDay) << c.what;
  }
  EXPECT_EQ(plot.GetScrollPosition(), 3);
  // The start can move over 31 - 2 = 29 days in steps of 6 hours, plus the position at the data
  // start.
  EXPECT_EQ(plot.GetScrollStepCount(), (29 * 4) + 1);
}

TEST(TimeSeriesMapping, WhereAValueSitsInItsStepForEachStyle) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Steady(At(2012, 1, 1), kTenMinutes, 144), Steady(At(2012, 1, 1), 15 * kMicrosecondsPerMinute, 96)});
  plot.GetCurvilinearSettings().m_channels[1].m_eSeriesKind = STYLE_STEPS;
  ASSERT_TRUE(plot.SetViewRange(CDateRange(At(2012, 1, 1), At(2012, 1, 1, 1, 40))));
  struct SCase {
    std::size_t series;
    std::size_t j;
    float x;
  };
  // x runs from 0 to 1 over the 100 minutes in view. In the first series a value sits in the
  // middle of its step: step 3 covers minutes 30 to 40, so 0.35. With STYLE_STEPS it sits at the
  // end: step 5 of 15 minutes ends at minute 90, so 0.9. Step 10 gives 1.05, as values outside the
  // view are not clamped.
  const std::vector<SCase> cases{
      {0, 0, 0.05f}, {0, 3, 0.35f}, {0, 10, 1.05f}, {1, 0, 0.15f}, {1, 5, 0.9f},
  };
  for (const SCase& c : cases) {
    EXPECT_FLOAT_EQ(plot.GetXValue(c.series, c.j), c.x) << c.series << " " << c.j;
  }
  EXPECT_EQ(Iso(plot.GetStepEndTime(0, 3)), "2012-01-01T00:40");
  EXPECT_EQ(Iso(plot.GetTimeStepStart(At(2012, 1, 1, 0, 47))), "2012-01-01T00:40");
}

TEST(TimeSeriesMapping, SeriesOnOtherGridsAndZonesKeepTheirOwnIndices) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Steady(At(2012, 1, 1, 1, 0, 60), kMicrosecondsPerHour, 48),
                      Steady(At(2012, 1, 1, 0, 30), kTenMinutes, 6 * 48)});
  EXPECT_TRUE(plot.HasMixedTimeZones());
  // The data range is on the first series' wall clock.
  EXPECT_EQ(Iso(plot.GetDataRange().GetStart()), "2012-01-01T00:00+01:00");
  ASSERT_TRUE(plot.SetViewRange(CDateRange(At(2012, 1, 1, 6, 0, 60), At(2012, 1, 1, 12, 0, 60))));
  struct SCase {
    std::size_t series;
    std::int64_t first;
    std::int64_t last;
  };
  // 06:00+01:00 is step 5 of the first series and step 27 of the second
  // (from 00:30 UTC); one step more on each side.
  const std::vector<SCase> cases{{0, 4, 12}, {1, 26, 64}};
  for (const SCase& c : cases) {
    // The view ends at 11:00 UTC: step 11 of the hourly series and step 63 of the other, each plus
    // one.
    EXPECT_EQ(plot.GetFirstIndexInView(c.series), c.first) << c.series;
    EXPECT_EQ(plot.GetLastIndexInView(c.series), c.last) << c.series;
    EXPECT_EQ(plot.GetSeries()[c.series].nFirstInView, c.first) << c.series;
    // The count is last minus first, here 8 and 38, so the last index itself is not counted.
    EXPECT_EQ(plot.GetSeries()[c.series].nPointsInView, c.last - c.first) << c.series;
  }

  plot.ConvertRangesToTimeZoneOf(At(2012, 1, 1));
  EXPECT_EQ(Iso(plot.GetViewRange().GetStart()), "2012-01-01T05:00");
  EXPECT_EQ(plot.GetViewRange().GetLengthInTicks(), 6 * kTicksPerHour);
}

}  // namespace
}  // namespace plotting::time_series_test
