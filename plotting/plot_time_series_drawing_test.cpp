/*
 * Draws small plots into a recording context and compares the recorded lines, fills and polygons
 * with what the plot should show. Expected pixels come from the plot's own mapping functions, so
 * the tests do not depend on how much room the layout gives the axes. The helpers build a series,
 * fix its value axis and show it over a view. Each test makes its own plot and calls Refresh once
 * series, size and any view range are set, since drawing relies on what that prepares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"
#include "plotting/plot_time_series.h"

namespace plotting::time_series_drawing_test {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::AddTicks;
using platform::SDrawRecord;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// Series steps are in microseconds, whereas view lengths and date shifts are in ticks, ten to the
// microsecond.
constexpr std::int64_t kTenMinutes = 10 * kMicrosecondsPerMinute;
const SDateTime kStart = SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
    date_time_functions::DaysFromCivil(2012, 1, 1), 0, 0, 0, 0));

STimeSeriesDescriptor Series(std::int64_t step, std::vector<float> values, std::vector<CSegment> segments) {
  STimeSeriesDescriptor d;
  d.m_sName = "S";
  d.m_crColor = kBlue;
  d.m_timeContext = CTimeContext(kStart, step);
  // The chain takes the series' own time context, so a segment's numbers are indexes into the
  // values: CSegment(0, 2) covers the first three.
  d.m_chain = CSegmentChain(d.m_timeContext);
  for (const CSegment& segment : segments) {
    d.m_chain.AppendSegment(segment);
  }
  d.m_afValues = std::move(values);
  return d;
}

void FixY(MPlotTimeSeries& plot, float min, float max) {
  MPlotAxis& axis = plot.GetRectangularSettings().yAxis;
  // Both ends are fixed, so the axis does not follow the data and a value's row can be foretold.
  axis.fixedMinimum = axis.fixedMaximum = true;
  axis.minimum = min;
  axis.maximum = max;
}

// A plot of the series over a view from the data start, 400 x 300.
void Show(MPlotTimeSeries& plot, const STimeSeriesDescriptor& series, std::int64_t viewTicks, int width = 400) {
  plot.AddTimeSeries({series});
  FixY(plot, 0, 10);
  plot.SetPlotSize(width, 300);
  plot.SetViewRange(CDateRange(kStart, AddTicks(kStart, viewTicks)));
  // Comes last, so that it works from the series, axis, size and view set above.
  plot.Refresh();
}

std::vector<SDrawRecord> RecordsOf(const platform::CRecordingDC& dc, SDrawRecord::EKind kind) {
  std::vector<SDrawRecord> found;
  for (const SDrawRecord& record : dc.GetRecords()) {
    if (record.eKind == kind) {
      found.push_back(record);
    }
  }
  return found;
}

TEST(TimeSeriesDrawing, MissingValuesAndSegmentBoundariesLeaveGaps) {
  struct SCase {
    const char* what;
    std::vector<float> values;
    std::vector<CSegment> segments;
    std::set<std::pair<int, int>> pairs;  // index pairs joined by a line
  };
  // A missing value costs both pairs that touch it: with index 4 missing, 3-4 and 4-5 go. In the
  // second case the value at index 3 is valid but lies in no segment, so 2-3 and 3-4 go.
  const std::vector<SCase> cases{
      {"a missing value", {1, 2, 3, 4, MissingValue, 6, 7}, {CSegment(0, 6)}, {{0, 1}, {1, 2}, {2, 3}, {5, 6}}},
      {"two segments", {1, 2, 3, 4, 5, 6, 7}, {CSegment(0, 2), CSegment(4, 6)}, {{0, 1}, {1, 2}, {4, 5}, {5, 6}}},
  };
  for (const SCase& c : cases) {
    MPlotTimeSeries plot;
    // Seven steps of ten minutes fill the 70-minute view. Neighbours are then many pixels apart,
    // so each pair is a line of its own that its two x pixels identify.
    Show(plot, Series(kTenMinutes, c.values, c.segments), 70 * kTicksPerMinute);
    platform::CRecordingDC dc;
    plot.DrawSeries(dc);
    std::set<std::pair<int, int>> drawn;
    for (const SDrawRecord& line : RecordsOf(dc, SDrawRecord::EKind::Line)) {
      drawn.insert({line.points[0].x, line.points[1].x});
    }
    std::set<std::pair<int, int>> expected;
    for (const auto& [a, b] : c.pairs) {
      expected.insert({plot.XToPixel(plot.GetXValue(0, static_cast<std::size_t>(a))),
                       plot.XToPixel(plot.GetXValue(0, static_cast<std::size_t>(b)))});
    }
    EXPECT_EQ(drawn, expected) << c.what;
  }
}

TEST(TimeSeriesDrawing, AStepLineCoversEachStepWithJumpsAtTheStepEnds) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Series(kTenMinutes, {2, 6, 4}, {CSegment(0, 2)})});
  // Set after the series is added, as the channel it changes belongs to that series.
  plot.GetCurvilinearSettings().m_channels[0].m_eSeriesKind = STYLE_STEPS;
  FixY(plot, 0, 10);
  plot.SetPlotSize(400, 300);
  plot.SetViewRange(CDateRange(kStart, AddTicks(kStart, 30 * kTicksPerMinute)));
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.DrawSeries(dc);
  // Takes minutes from the view's start. The three steps end at 10, 20 and 30 minutes, and a step
  // line has its points at those ends.
  const auto x = [&](int minutes) { return plot.XToPixel(static_cast<float>(minutes) / 30.0f); };
  const auto y = [&](float v) { return plot.ValueToPixelY(v, true); };
  std::vector<std::pair<platform::SDrawPoint, platform::SDrawPoint>> lines;
  for (const SDrawRecord& line : RecordsOf(dc, SDrawRecord::EKind::Line)) {
    lines.push_back({line.points[0], line.points[1]});
  }
  // One lead-in line, then a jump and a level stretch for each of the two pairs: five in all. The
  // lead-in's start is written as 2 * x(10) - x(20), the way the drawing extends it, because
  // rounding could put x(0) a pixel away.
  const std::vector<std::pair<platform::SDrawPoint, platform::SDrawPoint>> expected{
      {{2 * x(10) - x(20), y(2)}, {x(10), y(2)}},  {{x(10), y(2)}, {x(10), y(6)}}, {{x(10), y(6)}, {x(20), y(6)}},
      {{x(20), y(6)}, {x(20), y(4)}}, {{x(20), y(4)}, {x(30), y(4)}},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].first.x, expected[k].first.x) << k;
    EXPECT_EQ(lines[k].first.y, expected[k].first.y) << k;
    EXPECT_EQ(lines[k].second.x, expected[k].second.x) << k;
    EXPECT_EQ(lines[k].second.y, expected[k].second.y) << k;
  }
}

TEST(TimeSeriesDrawing, ManyStepsPerPixelDrawOneStrokeAndOneLinePerColumn) {
  std::vector<float> values(100'000);
  for (std::size_t j = 0; j < values.size(); ++j) {
    // A wave takes about 17 steps and a pixel column about 200, so a column holds many full waves
    // and has a tall stroke.
    values[j] = 5.0f + 4.0f * std::sin(static_cast<float>(j) * 0.37f);
  }
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Series(kMicrosecondsPerMinute, values, {CSegment(0, 99'999)})});
  FixY(plot, 0, 10);
  plot.SetPlotSize(500, 300);
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.DrawSeries(dc);
  std::map<int, int> strokes;
  std::map<int, int> joins;
  const std::vector<SDrawRecord> lines = RecordsOf(dc, SDrawRecord::EKind::Line);
  for (const SDrawRecord& line : lines) {
    // Equal x at both ends means a stroke inside a column; other lines are counted under the
    // column they leave, and a column can be left just once.
    ++(line.points[0].x == line.points[1].x ? strokes : joins)[line.points[0].x];
  }
  ASSERT_FALSE(strokes.empty());
  for (const auto& [x, count] : strokes) {
    EXPECT_LE(count, 1) << x;
  }
  for (const auto& [x, count] : joins) {
    EXPECT_LE(count, 1) << x;
  }
  // One stroke and one joining line for each of at most 500 columns.
  EXPECT_LE(lines.size(), 2u * 500u);
}

// Pairs of valid neighbours drawn into a pixel column widen that column's
// one stroke; a pair across two columns is a line between its points.
// Dense views take each column's run of values at once: the strokes and
// lines must still be those of the pairs, missing values and segment
// ends included.
TEST(TimeSeriesDrawing, DenseRunsDrawTheStrokesAndLinesOfTheirPairs) {
  // Each case is drawn once and compared with strokes and lines worked out pair by pair below, so
  // both ways of drawing answer to the same reference.
  const struct {
    const char* what;
    std::size_t count;
    std::size_t missingEvery;  // 0: none
    std::size_t missingRun;
    std::vector<CSegment> segments;
  } cases[] = {
      {"200 per pixel column", 100'000, 0, 0, {CSegment(0, 99'999)}},
      {"with missing values", 100'000, 97, 1, {CSegment(0, 99'999)}},
      {"with long gaps", 100'000, 5'003, 700, {CSegment(0, 49'999), CSegment(50'400, 99'999)}},
      // Few points a column visit each point; from about ten, columns are
      // taken at once: both near the switch.
      {"three per pixel column", 1'500, 11, 2, {CSegment(0, 1'499)}},
      {"seven per pixel column", 3'300, 13, 1, {CSegment(0, 3'299)}},
      {"eleven per pixel column", 5'100, 11, 2, {CSegment(0, 2'999), CSegment(3'010, 5'099)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> values(c.count);
    for (std::size_t j = 0; j < values.size(); ++j) {
      // The slow cosine changes the wave's height from column to column, so a stroke that took a
      // neighbouring column's range would not match.
      values[j] = 5.0f + 4.0f * std::sin(static_cast<float>(j) * 0.37f) * std::cos(static_cast<float>(j) * 0.0011f);
      // Every missingEvery steps, the first missingRun are missing. With 5003 and 700 these are
      // steps 0 to 699, 5003 to 5702 and so on: gaps longer than a whole column of about 200
      // steps.
      if (c.missingEvery != 0 && j % c.missingEvery < c.missingRun) {
        values[j] = MissingValue;
      }
    }
    MPlotTimeSeries plot;
    plot.AddTimeSeries({Series(kMicrosecondsPerMinute, values, c.segments)});
    FixY(plot, 0, 10);
    plot.SetPlotSize(500, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.DrawSeries(dc);

    const auto pixel = [&](std::size_t j) {
      return std::pair<int, int>{plot.XToPixel(plot.GetXValue(0, j)), plot.ValueToPixelY(values[j], true)};
    };
    std::map<int, std::pair<int, int>> columns;  // x: lowest and highest row
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> joins;
    for (const CSegment& segment : c.segments) {
      // Starts at the segment's second step and looks back, so no pair reaches across a segment
      // boundary.
      for (auto j = static_cast<std::size_t>(segment.m_iFirst) + 1; j <= static_cast<std::size_t>(segment.m_iLast);
           ++j) {
        if (values[j - 1] == MissingValue || values[j] == MissingValue) {
          continue;
        }
        const auto a = pixel(j - 1);
        const auto b = pixel(j);
        if (a.first != b.first) {
          joins.insert({a, b});
          continue;
        }
        // The first pair in a column sets its range. For a later one try_emplace changes nothing,
        // and the line after it widens the range already there.
        auto [it, added] = columns.try_emplace(a.first, std::min(a.second, b.second), std::max(a.second, b.second));
        it->second = {std::min({it->second.first, a.second, b.second}),
                      std::max({it->second.second, a.second, b.second})};
      }
    }
    std::map<int, std::pair<int, int>> strokes;
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> lines;
    for (const SDrawRecord& line : RecordsOf(dc, SDrawRecord::EKind::Line)) {
      const std::pair<int, int> from{line.points[0].x, line.points[0].y};
      const std::pair<int, int> to{line.points[1].x, line.points[1].y};
      if (from.first == to.first) {
        // A map keeps one entry per column and would hide a second stroke, so the insertion itself
        // is checked. The rows compare directly because a stroke is recorded from its low row to
        // its high one.
        EXPECT_TRUE(strokes.emplace(from.first, std::pair<int, int>{from.second, to.second}).second)
            << "a second stroke in column " << from.first;
      } else {
        lines.insert({from, to});
      }
    }
    // A column whose points share one row has no height, and the drawing sends no stroke for it.
    std::erase_if(columns, [](const auto& entry) { return entry.second.first == entry.second.second; });
    EXPECT_EQ(strokes, columns);
    EXPECT_EQ(lines, joins);
  }
}

TEST(TimeSeriesDrawing, AShortHighlightedRangeKeepsItsWidthAndOneOutsideTheViewIsNotDrawn) {
  struct SCase {
    const char* what;
    std::int64_t fromMinutes;
    std::int64_t lengthMinutes;
    int width;  // -1: nothing drawn
  };
  // One minute of a 366-day view is far less than a pixel in a 400-pixel plot, so the least width
  // of 4 applies. The second range starts on day 400, after the view's end on day 366.
  const std::vector<SCase> cases{
      {"a minute of a year", 60 * 24 * 100, 1, 4},
      {"past the view", 60 * 24 * 400, 60, -1},
  };
  for (const SCase& c : cases) {
    MPlotTimeSeries plot;
    // Ten-minute steps make 144 a day, for the 366 days of 2012.
    Show(plot, Series(kTenMinutes, std::vector<float>(144 * 366, 5.0f), {CSegment(0, 144 * 366 - 1)}),
         366 * kTicksPerDay);
    const SDateTime from = AddTicks(kStart, c.fromMinutes * kTicksPerMinute);
    plot.HighlightDateRange(CDateRange(from, AddTicks(from, c.lengthMinutes * kTicksPerMinute)));
    platform::CRecordingDC dc;
    plot.DrawBackgroundMarks(dc);
    const std::vector<SDrawRecord> fills = RecordsOf(dc, SDrawRecord::EKind::FillRect);
    if (c.width < 0) {
      EXPECT_TRUE(fills.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(fills.size(), 1u) << c.what;
    EXPECT_EQ(fills[0].rect.nRight - fills[0].rect.nLeft, c.width) << c.what;
    EXPECT_EQ(fills[0].rect.nTop, plot.GetPlotRect().nTop) << c.what;
    EXPECT_EQ(fills[0].rect.nBottom, plot.GetPlotRect().nBottom) << c.what;
  }
}

TEST(TimeSeriesDrawing, TwoFlagsOnOneStepFanOut) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Series(kTenMinutes, {1, 2, 3, 4, 5, 6}, {CSegment(0, 5)})});
  // Mark-ups are looked up by series index, so the one series needs one entry before flags can be
  // added to it.
  plot.GetColumnMarkups().resize(1);
  const CTimeContext grid(kStart, kTenMinutes);
  plot.GetColumnMarkups()[0].Add("A", kRed, kRed, CSegmentChain(grid, CSegment(2, 2)));
  plot.GetColumnMarkups()[0].Add("B", kGreen, kGreen, CSegmentChain(grid, CSegment(2, 3)));
  FixY(plot, 0, 10);
  plot.SetPlotSize(400, 300);
  plot.SetViewRange(CDateRange(kStart, AddTicks(kStart, 60 * kTicksPerMinute)));
  plot.Refresh();
  platform::CRecordingDC dc;
  // Called directly instead of through DrawSeries, so the recorded lines are the pins' stems and
  // not the series' own.
  plot.DrawColumnMarkup(dc);
  const std::vector<SDrawRecord> stems = RecordsOf(dc, SDrawRecord::EKind::Line);
  // Flags are drawn one after the other, each along its steps: A on step 2, B on step 2, then B on
  // step 3.
  ASSERT_EQ(stems.size(), 3u);
  const platform::SDrawPoint step2 = plot.DataToPixelXY(plot.GetXValue(0, 2), 3.0f, true);
  // Both pins of step 2 end there, the first leaning right, the second left.
  EXPECT_EQ(stems[0].points[1].x, step2.x);
  EXPECT_EQ(stems[0].points[1].y, step2.y);
  EXPECT_GT(stems[0].points[0].x, step2.x);
  EXPECT_EQ(stems[1].points[1].x, step2.x);
  EXPECT_EQ(stems[1].points[1].y, step2.y);
  EXPECT_LT(stems[1].points[0].x, step2.x);
  // A hidden entry draws nothing.
  plot.ShowColumnMarkup("B", false);
  // A fresh context, so the earlier stems are not counted. Without B's two stems, A's is the one
  // left.
  platform::CRecordingDC hidden;
  plot.DrawColumnMarkup(hidden);
  EXPECT_EQ(RecordsOf(hidden, SDrawRecord::EKind::Line).size(), 1u);
}

TEST(TimeSeriesDrawing, MarkersJustOutsideTheAxisRangeAreDrawnAndFurtherOutNot) {
  struct SCase {
    float value;
    std::size_t markers;
  };
  // On an axis from 0 to 10, 0.005 beyond the end still counts as inside and 0.05 does not, so the
  // slack lies between 0.05 % and 0.5 % of the range.
  for (const SCase& c : {SCase{5.0f, 1}, SCase{10.005f, 1}, SCase{10.05f, 0}, SCase{-0.05f, 0}}) {
    MPlotTimeSeries plot;
    // A single point is enough here: the rule that drops a series of one point holds for connected
    // styles, and plain markers are not one.
    plot.AddTimeSeries({Series(kTenMinutes, {c.value}, {CSegment(0, 0)})});
    plot.GetCurvilinearSettings().m_channels[0].m_eSeriesKind = STYLE_MARKERS;
    FixY(plot, 0, 10);
    plot.SetPlotSize(400, 300);
    plot.SetViewRange(CDateRange(kStart, AddTicks(kStart, 60 * kTicksPerMinute)));
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.DrawSeries(dc);
    EXPECT_EQ(RecordsOf(dc, SDrawRecord::EKind::Polygon).size(), c.markers) << c.value;
  }
}

TEST(TimeSeriesDrawing, TheTimeAxisIsDividedForTheView) {
  MPlotTimeSeries plot;
  // There are 60 days of data but the view covers 45, from 1 January to the end of 14 February, so
  // the ticks must follow the view and not the data.
  Show(plot, Series(kTenMinutes, std::vector<float>(144 * 60, 5.0f), {CSegment(0, 144 * 60 - 1)}),
       45 * kTicksPerDay);
  // 45 days: months over days, the month names in the lower bold row.
  ASSERT_EQ(plot.GetXMajorTicks().GetPoints().size(), 2u);
  // The second month tick is 1 February, 31 days into the 45.
  EXPECT_FLOAT_EQ(plot.GetXMajorTicks().GetPoints()[1].m_fPosition, 31.0f / 45.0f);
  EXPECT_EQ(plot.GetXMinorTicks().GetPoints().size(), 45u);
  ASSERT_EQ(plot.GetXLabelRow2().GetPoints().size(), 2u);
  EXPECT_EQ(plot.GetXLabelRow2().GetLabel(0, false), "January 2012");
  EXPECT_EQ(plot.GetXLabelRow1().GetLabel(0, false), "1");
}

TEST(TimeSeriesDrawing, TheSelectionHighlightJoinsTheValidPointsOfEachRunInView) {
  MPlotTimeSeries plot;
  Show(plot, Series(kTenMinutes, {1, 2, 3, MissingValue, 5, 6, 7, 8}, {CSegment(0, 7)}), 8 * 10 * kTicksPerMinute);
  // The first run covers steps 1 to 6 of series 0. The second names series 5, which the plot does
  // not have, and must add nothing.
  plot.m_aSelectionHighlights = {{0, 1, 6}, {5, 0, 8}};
  platform::CRecordingDC dc;
  plot.DrawSelectionHighlight(dc);
  const std::vector<SDrawRecord> lines = RecordsOf(dc, SDrawRecord::EKind::Line);
  // Pairs 1-2, 2-3 and 5-6: the run's pairs that touch no missing value.
  ASSERT_EQ(lines.size(), 3u);
  const int width = plot.GetCurvilinearSettings().m_channels[0].m_iLineWidth + 4;
  for (const SDrawRecord& line : lines) {
    EXPECT_EQ(line.state.pen.color, platform::MakeColorRef(255, 235, 121));
    EXPECT_EQ(line.state.pen.nWidth, width);
  }
  // The third line is the run's last pair, from step 5 to step 6, whose value is 7.
  EXPECT_EQ(lines[2].points[0].x, plot.XToPixel(plot.GetXValue(0, 5)));
  EXPECT_EQ(lines[2].points[1].y, plot.YToPixel(7.0f));
  // A run starting outside the view draws nothing.
  plot.m_aSelectionHighlights = {{0, 20, 3}};
  platform::CRecordingDC outside;
  plot.DrawSelectionHighlight(outside);
  EXPECT_TRUE(RecordsOf(outside, SDrawRecord::EKind::Line).empty());
}

TEST(TimeSeriesDrawing, ATemperatureAxisGetsOneLineAtZero) {
  // The two plots differ in their units alone, so a line at zero can come from nothing else.
  for (const char* units : {"\u00B0C", "m/s"}) {
    STimeSeriesDescriptor series = Series(kTenMinutes, {-2, 3, 4}, {CSegment(0, 2)});
    series.m_sUnits = units;
    MPlotTimeSeries plot;
    Show(plot, series, 3 * 10 * kTicksPerMinute);
    // Show has refreshed once already; a second time must not add a second line.
    plot.Refresh();
    const bool bTemperature = std::string(units) != "m/s";
    ASSERT_EQ(plot.m_yCustomLabels.size(), bTemperature ? 1u : 0u) << units;
    if (bTemperature) {
      EXPECT_EQ(plot.m_yCustomLabels[0].fValue, 0.0f);
      // The entry has no text, so it adds a line without a label of its own.
      EXPECT_TRUE(plot.m_yCustomLabels[0].text.empty());
    }
  }
}

}  // namespace
}  // namespace plotting::time_series_drawing_test
