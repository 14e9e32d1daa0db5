/*
 * Turns a view and its series into axis ticks, highlighted bands, lines, markers, pins and
 * selection strokes. An x value is a time's fraction of the view, which the axis mapping then
 * turns into a pixel. DrawSeries sets the clipping and runs the layers in order, while the
 * background bands and the selection highlight are entry points of their own. The series code
 * trusts nFirstInView and nPointsInView, so these must match the view before anything is drawn.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/date_range_divider.h"
#include "plotting/plot_time_series.h"
#include "widgets/utilities/pin_marker.h"

namespace plotting {

namespace {

using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::AddTicks;
using date_time_functions::IsBefore;

// The narrowest band a highlighted range is drawn as.
constexpr int kLeastBandWidth = 4;
constexpr platform::ColorRef kSelectionHighlight = platform::MakeColorRef(255, 235, 121);
// The mark-up pins may reach this far beyond the plot area's top and sides.
constexpr int kPinOverhang = 20;

void FillFromDates(CLabeledPointArray& list, const std::vector<CDateRangeDivider::SLabeledDate>& dates,
                   const MPlotTimeSeries& plot) {
  // Emptied first, since the positions are fractions of the view and a refill for a new view must
  // replace the old ones.
  list.Clear();
  for (const CDateRangeDivider::SLabeledDate& date : dates) {
    list.Add(plot.TimeToX(date.m_dtDate), date.m_sLabel, date.m_sShortLabel);
  }
}

// The pixel column a run of points is reduced to: one vertical stroke
// from its lowest to its highest row.
struct SPixelColumn {
  int x = 0;
  int low = 0;
  int high = 0;

  void Restart(const platform::SDrawPoint& p) {
    x = p.x;
    low = high = p.y;
  }
  void Flush(std::vector<platform::SDrawLine>& lines) const {
    // A lone point or a level run has equal rows and sends nothing. The column is not reset here,
    // so a caller that goes on must call Restart, or the same stroke would be sent again.
    if (low != high) {
      lines.push_back({{x, low}, {x, high}});
    }
  }
};

// The last step in [first, last] in the pixel column of the first; the
// columns of the steps follow the steps' order, so one gallop and a
// bisection find it.
template <class FPixel>
std::int64_t LastStepInPixelColumn(const FPixel& xPixel, std::int64_t first, std::int64_t last) {
  // With first 10, last 40 and steps 10 to 16 in the column, the gallop tests 11, 12, 14 and 18
  // and stops at 18. The bisection then tests 16 and 17 and returns 16.
  const int x = xPixel(first);
  std::int64_t inside = first;
  std::int64_t outside = first + 1;
  for (std::int64_t stride = 1; outside <= last && xPixel(outside) == x; stride *= 2) {
    inside = outside;
    // last + 1 stands for a step outside the column. It is not handed to xPixel: the loop tests
    // outside <= last first, and the bisection looks strictly between its two ends.
    outside = std::min(last + 1, inside + stride);
  }
  while (outside - inside > 1) {
    const std::int64_t middle = inside + (outside - inside) / 2;
    (xPixel(middle) == x ? inside : outside) = middle;
  }
  return inside;
}

}  // namespace

void MPlotTimeSeries::CalcXTicks() {
  CDateRangeDivider divider;
  divider.m_drRange = m_drView;
  divider.m_bWithYear = m_bAxisDivisionWithYear;
  divider.Divide();
  FillFromDates(m_aXMajorTicks, divider.m_Coarse.m_aDivisions, *this);
  FillFromDates(m_aXMinorTicks, divider.m_Fine.m_aDivisions, *this);
  // The coarse labels go in the lower, bold row.
  FillFromDates(m_aXLabelRow2, divider.m_Coarse.m_aLabels, *this);
  FillFromDates(m_aXLabelRow1, divider.m_Fine.m_aLabels, *this);
}

void MPlotTimeSeries::DrawBackgroundMarks(platform::CDrawContext& dc) { DrawDateRangeBands(dc); }

void MPlotTimeSeries::DrawDateRangeBands(platform::CDrawContext& dc) {
  if (!m_bShowDateRangeBands) {
    return;
  }
  for (std::size_t k = 0; k < m_aHighlightedRanges.size(); ++k) {
    DrawDateRangeBand(dc, k);
  }
}

void MPlotTimeSeries::DrawDateRangeBand(platform::CDrawContext& dc, std::size_t k) {
  // Ranges and colours are separate lists, so a range that has no colour yet is passed over
  // instead of reading beyond the colours.
  if (k >= m_aHighlightedRanges.size() || k >= m_aHighlightColors.size()) {
    return;
  }
  const aeolyx_engine_lib::CDateRange& range = m_aHighlightedRanges[k];
  const SDateTime rangeStart = range.GetStart();
  const SDateTime rangeEnd = range.GetEnd();
  const SDateTime viewStart = m_drView.GetStart();
  const SDateTime viewEnd = m_drView.GetEnd();
  // The range is cut to the view. One that lies wholly outside comes out reversed: for a view of
  // days 0 to 366 and a range starting on day 400, start is day 400 and end is day 366, and the
  // next test drops it.
  const SDateTime start = IsBefore(rangeStart, viewStart) ? viewStart : rangeStart;
  const SDateTime end = IsBefore(viewEnd, rangeEnd) ? viewEnd : rangeEnd;
  if (!IsBefore(start, end)) {
    return;
  }
  const int x1 = XToPixel(TimeToX(start));
  const int x2 = XToPixel(TimeToX(end));
  int left = x1;
  int right = x2;
  if (x2 - x1 < kLeastBandWidth) {
    // The band grows about its middle. With x1 = 100 and x2 = 101 the shift is (100 - 101 + 4) / 2
    // = 1, so it runs from 99 to 103.
    left = x1 - (x1 - x2 + kLeastBandWidth) / 2;
    right = left + kLeastBandWidth;
  }
  dc.FillRect({left, m_rcPlot.nTop, right, m_rcPlot.nBottom}, platform::SBrush::Solid(m_aHighlightColors[k]));
}

void MPlotTimeSeries::DrawSeries(platform::CDrawContext& dc) {
  // Selecting returns the pen or brush that was in use. Placeholders go in and come straight out
  // again just to learn what must be put back at the end.
  const platform::SPen pen = dc.SelectPen({});
  const platform::SBrush brush = dc.SelectBrush(platform::SBrush::Null());
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  dc.IntersectClipRect(m_rcPlot);
  DrawBars(dc);
  DrawAreas(dc);
  const bool markersFirst = HasColorSchemeMarkerSeries();
  // By default the passes are lines, then markers; with a colour scheme marker series they are
  // markers, then lines. Each pass goes through the whole shown order, so one series' line does
  // not cover another's markers in the default order.
  for (const bool linesPass : {!markersFirst, markersFirst}) {
    for (const std::size_t i : m_shownOrder) {
      if (!IsDrawnInPasses(i)) {
        continue;
      }
      if (linesPass) {
        DrawTimeSeriesLines(dc, i);
      } else {
        DrawTimeSeriesMarkers(dc, i);
      }
    }
  }
  // The plot area's clip has to go first: intersecting can only shrink a clip, and the pins need a
  // larger one.
  dc.RemoveClip();
  dc.IntersectClipRect({m_rcPlot.nLeft - kPinOverhang, m_rcPlot.nTop - kPinOverhang, m_rcPlot.nRight + kPinOverhang,
                        m_rcPlot.nBottom});
  DrawColumnMarkup(dc);
  DrawPlotNote(dc);
  dc.RemoveClip();
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
}

bool MPlotTimeSeries::IsDrawnInPasses(std::size_t i) const {
  const std::int32_t style = GetLineStyle(i);
  const SCartesianSeries& series = m_series[i];
  // Bars and areas have been drawn by their own calls before the passes. A connected style needs
  // two points to join. The index test comes before the passes read the value list, which is
  // fetched without a check.
  return style >= 0 && style != STYLE_BARS && style != STYLE_AREA && !(IsConnectedStyle(i) && series.nPoints <= 1) &&
         series.nPointsInView > 0 && IsValidYValueListIndex(i);
}

void MPlotTimeSeries::DrawTimeSeriesLines(platform::CDrawContext& dc, std::size_t i) {
  if (!IsPolylineStyle(i)) {
    return;
  }
  const SCartesianSeries& series = m_series[i];
  const CChannelPropertiesMPlot& channel = m_curvSettings.m_channels[i];
  dc.SelectPen({PatternStyle(channel.m_iLinePattern), channel.m_iLineWidth, GetSeriesColor(i)});
  const bool steps = GetLineStyle(i) == STYLE_STEPS;
  const bool left = series.bOnLeftAxis;
  const std::int64_t viewEnd = series.nFirstInView + series.nPointsInView;
  // Lines never stack, so the drawn values are the list's own.
  const std::vector<float>& values = GetYValueList(i);
  const auto viewTicks = static_cast<float>(m_drView.GetLengthInTicks());
  // Step 0 is placed at its end for a step line and at its middle otherwise. Time steps are in
  // microseconds, ten ticks each, so a ten-minute step moves back by five minutes' worth of ticks.
  const SDateTime stamp0 = AddTicks(GetStepEndTime(i, 0), steps ? 0 : -(series.timeContext.GetTimeStep() / 2) * 10);
  const auto x0Ticks = static_cast<double>(date_time_functions::GetDifference(stamp0, m_drView.GetStart()));
  const auto stepTicks = static_cast<double>(series.timeContext.GetTimeStep() * 10);
  // Linear axes map each point inline, to the pixels DataToPixel gives.
  const bool linear = !m_rectSettings.xAxis.logarithmic && !(left && m_rectSettings.yAxis.logarithmic);
  const SLinearPixelMap xMap = GetXPixelMap();
  const SLinearPixelMap yMap =
      left ? GetYPixelMap() : SLinearPixelMap{m_fRightMin, m_fRightMax, m_rcPlot.nBottom, m_rcPlot.nTop, false};
  const auto toPixel = [&](const float point[2]) {
    return linear ? platform::SDrawPoint{xMap(point[0]), yMap(point[1])} : DataToPixel(point, left);
  };
  // A view of a few points per pixel column visits each point: finding
  // each column's end, below, would cost more than the points it skips.
  constexpr std::int64_t kDenseStepsPerColumn = 8;
  // On a plot area 500 pixels wide the switch comes above 4000 points in view. The max keeps an
  // area of no width from making the limit zero or negative.
  const bool dense =
      series.nPointsInView > kDenseStepsPerColumn * std::max(1, m_rcPlot.nRight - m_rcPlot.nLeft);
  // The series' lines go to the surface in one list: one call instead of
  // one a line, for the same pixels.
  std::vector<platform::SDrawLine>& lines = m_aLineBuffer;
  // The buffer is a member, so its storage carries over from one series to the next, and so would
  // the previous series' lines.
  lines.clear();
  for (const aeolyx_engine_lib::CSegment& segment : GetSeriesSegmentChain(i).GetSegments()) {
    const std::int64_t first = std::max(segment.m_iFirst, series.nFirstInView);
    // viewEnd is one past the last step in view and is included on purpose, so the line runs on to
    // the edge and the clip cuts it. With 5 points in view from step 10, step 15 is still joined.
    // The other limits keep every index inside the segment and the list.
    const std::int64_t last = std::min({segment.m_iLast, viewEnd, series.nPoints - 1,
                                        static_cast<std::int64_t>(values.size()) - 1});
    if (first >= last) {
      continue;
    }
    // All of this state starts afresh for each segment, so no line or stroke bridges the gap
    // between two segments.
    SPixelColumn column;
    bool drew = false;
    bool firstPair = true;
    float previous[2] = {GetXValue(i, static_cast<std::size_t>(first)), values[static_cast<std::size_t>(first)]};
    // The place of step j, as GetXValue gives it, without its date
    // arithmetic for every step.
    const auto xOf = [&](std::int64_t j) {
      // The place is worked out from j in double and narrowed once, so rounding does not build up
      // along a long series.
      return static_cast<float>(x0Ticks + static_cast<double>(j) * stepTicks) / viewTicks;
    };
    // Each point becomes a pixel once: as the end of one pair and the
    // start of the next.
    platform::SDrawPoint p = toPixel(previous);
    const auto visit = [&](std::int64_t j) {
      const float point[2] = {xOf(j), values[static_cast<std::size_t>(j)]};
      // A missing value is not mapped; it borrows the pixel of the point before. That pixel is not
      // drawn from, because a pair needs both its values valid.
      const platform::SDrawPoint c = point[1] != MissingValue ? toPixel(point) : p;
      if (previous[1] != MissingValue && point[1] != MissingValue) {
        if (!drew) {
          column.Restart(p);
          drew = true;
        }
        if (p.x == c.x) {
          // A pair inside one pixel column only widens that column's
          // stroke, by both its ends: after a gap inside the column the
          // start is not in the stroke yet.
          if (column.x != p.x) {
            column.Flush(lines);
            column.Restart(p);
          }
          column.low = std::min({column.low, p.y, c.y});
          column.high = std::max({column.high, p.y, c.y});
        } else {
          // Restarting at the pair's start leaves a column with nothing to flush. The next pair
          // starts in a later column, which differs from column.x, and so opens its own stroke.
          column.Flush(lines);
          column.Restart(p);
          if (steps) {
            // A step's x is its end, so the first level stretch must begin one step further left.
            // Ends at pixels 100 and 200 make it begin at 2 * 100 - 200 = 0.
            if (firstPair) {
              lines.push_back({{2 * p.x - c.x, p.y}, p});
            }
            // The jump stands at the end of the earlier step, and the new value then holds up to
            // the end of this one.
            lines.push_back({p, {p.x, c.y}});
            lines.push_back({{p.x, c.y}, c});
          } else {
            lines.push_back({p, c});
          }
          firstPair = false;
        }
      }
      // Updated for missing values as well: that is what makes the next pair fail its test and
      // leaves the gap.
      previous[0] = point[0];
      previous[1] = point[1];
      p = c;
    };
    if (!linear || !dense) {
      for (std::int64_t j = first + 1; j <= last; ++j) {
        visit(j);
      }
    } else {
      // Dense views put hundreds of points in a pixel column. The pairs
      // inside one column only widen its stroke, and the linear map keeps
      // the order of the values, so a run of valid points takes its stroke
      // from its lowest and highest value: the same strokes, in the same
      // order, as visiting every point.
      const auto xPixel = [&](std::int64_t j) { return xMap(xOf(j)); };
      for (std::int64_t j = first + 1; j <= last;) {
        const std::int64_t end = LastStepInPixelColumn(xPixel, j, last);
        // The first step in a column may be joined to the column before, so it goes through the
        // pair logic; what follows it can be taken as a run.
        visit(j);
        float lowest = 0.0f;
        float highest = 0.0f;
        // One missing value among the rest sends the whole column through visit, which keeps its
        // gaps.
        const bool collapsible = end > j && previous[1] != MissingValue &&
                                 GetRangeIfAllValid(values.data() + j + 1, values.data() + end + 1, lowest, highest);
        if (!collapsible) {
          for (std::int64_t k = j + 1; k <= end; ++k) {
            visit(k);
          }
        } else {
          // Nothing may have been drawn yet, for instance when the step before j was missing, so
          // the run opens the stroke itself.
          if (!drew) {
            column.Restart(p);
            drew = true;
          }
          if (column.x != p.x) {
            column.Flush(lines);
            column.Restart(p);
          }
          // Rows grow downwards, so the lowest value has the largest row; low and high therefore
          // each consider both a and b.
          const int a = yMap(lowest);
          const int b = yMap(highest);
          column.low = std::min({column.low, p.y, a, b});
          column.high = std::max({column.high, p.y, a, b});
          // The run's last point becomes the start of the next pair, so the line into the next
          // column leaves from the right place.
          previous[0] = xOf(end);
          previous[1] = values[static_cast<std::size_t>(end)];
          p = toPixel(previous);
        }
        j = end + 1;
      }
    }
    // A column is flushed when a later one begins, so the segment's last column is still pending
    // here.
    if (drew) {
      column.Flush(lines);
    }
  }
  dc.Lines(lines);
}

void MPlotTimeSeries::DrawTimeSeriesMarkers(platform::CDrawContext& dc, std::size_t i) {
  if (!HasMarkers(i)) {
    return;
  }
  const SCartesianSeries& series = m_series[i];
  const CChannelPropertiesMPlot& channel = m_curvSettings.m_channels[i];
  const platform::ColorRef color = GetSeriesColor(i);
  // The border colour applies to the types below 4. The others get an outline in the series colour
  // and a white inside, which covers a line drawn beneath them.
  const bool filled = channel.m_iMarkerType < 4;
  dc.SelectPen({platform::EPenStyle::Solid, 1, channel.m_bBorder && filled ? channel.m_crBorderColor : color});
  dc.SelectBrush(platform::SBrush::Solid(filled ? color : platform::kWhite));
  // Unlike the lines, markers stop at the last step in view, as there is nothing to carry on to
  // the edge.
  const std::int64_t viewEnd = std::min(series.nFirstInView + series.nPointsInView, series.nPoints);
  for (const aeolyx_engine_lib::CSegment& segment : GetSeriesSegmentChain(i).GetSegments()) {
    for (std::int64_t j = std::max(segment.m_iFirst, series.nFirstInView); j <= segment.m_iLast && j < viewEnd; ++j) {
      const float point[2] = {GetXValue(i, static_cast<std::size_t>(j)), GetYValue(i, static_cast<std::size_t>(j))};
      if (IsPointInView(point, series.bOnLeftAxis)) {
        DrawMarker(dc, DataToPixel(point, series.bOnLeftAxis), channel.m_iMarkerType, channel.m_iMarkerSize);
      }
    }
  }
}

void MPlotTimeSeries::DrawSelectionHighlight(platform::CDrawContext& dc) {
  const platform::SPen previous = dc.SelectPen({});
  for (const std::size_t i : m_shownOrder) {
    const std::int32_t style = GetLineStyle(i);
    const SCartesianSeries& series = m_series[i];
    if ((style != STYLE_LINE && style != STYLE_LINE_AND_MARKERS) || series.nPoints <= 1 || !IsValidYValueListIndex(i)) {
      continue;
    }
    // Four pixels more than the line's own width leave two on either side of a line drawn over it.
    dc.SelectPen({platform::EPenStyle::Solid, m_curvSettings.m_channels[i].m_iLineWidth + 4, kSelectionHighlight});
    const std::vector<float>& values = GetYValueList(i);
    const std::int64_t viewEnd = series.nFirstInView + series.nPointsInView;
    const std::int64_t lastPoint = std::min(series.nPoints, static_cast<std::int64_t>(values.size())) - 1;
    for (const SSelectionHighlightRun& run : m_aSelectionHighlights) {
      // A run counts by its first step: it is drawn if that step is in view, and may then go on
      // past the view's end as far as lastPoint.
      if (run.nSeries != static_cast<std::int64_t>(i) || run.nFirst < series.nFirstInView || run.nFirst >= viewEnd) {
        continue;
      }
      const std::int64_t last =
          std::min<std::int64_t>(static_cast<std::int64_t>(run.nFirst) + run.nCount - 1, lastPoint);
      // A run of 6 from step 1 has last = 6 and joins the pairs 1-2 to 5-6. Stopping before last
      // keeps a + 1 within the values.
      for (std::int64_t j = run.nFirst; j < last; ++j) {
        const auto a = static_cast<std::size_t>(j);
        if (values[a] == MissingValue || values[a + 1] == MissingValue) {
          continue;
        }
        const platform::SDrawPoint p = DataToPixelXY(GetXValue(i, a), values[a], series.bOnLeftAxis);
        const platform::SDrawPoint q = DataToPixelXY(GetXValue(i, a + 1), values[a + 1], series.bOnLeftAxis);
        dc.MoveTo(p.x, p.y);
        dc.LineTo(q.x, q.y);
      }
    }
  }
  dc.SelectPen(previous);
}

void MPlotTimeSeries::DrawColumnMarkup(platform::CDrawContext& dc) {
  if (!HasColumnMarkup()) {
    return;
  }
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
  for (const std::size_t i : m_shownOrder) {
    const ui::CDataColumnMarkup* markup = GetColumnMarkupConst(i);
    if (markup == nullptr) {
      continue;
    }
    const SCartesianSeries& series = m_series[i];
    const aeolyx_engine_lib::CSegmentChain& data = GetSeriesSegmentChain(i);
    const std::int64_t end = std::min(series.nPoints, series.nFirstInView + series.nPointsInView);
    const auto& objects = markup->GetObjects();
    for (std::size_t k = 0; k < objects.size(); ++k) {
      const ui::CDataColumnMarkup::CDataColumnMarkupObject& object = objects[k];
      if (!object.m_bShown || object.m_chain.IsEmpty()) {
        continue;
      }
      dc.SelectBrush(platform::SBrush::Solid(object.m_crSecondary));
      for (std::int64_t j = series.nFirstInView; j < end; ++j) {
        // j counts the series' steps, so the flag's chain is asked with the series' time context.
        // A flag on a step without data gets no pin, as there is no value to stand it on.
        if (!data.ContainsTimeStep(j) || !object.m_chain.Contains(series.timeContext, j)) {
          continue;
        }
        const float point[2] = {GetStepCentreX(i, j), GetYValue(i, static_cast<std::size_t>(j))};
        if (IsPointInView(point, series.bOnLeftAxis)) {
          // k and the size count hidden flags too, so a pin keeps its place in the fan when
          // another flag is hidden.
          utilities::DrawPinMarker(dc, DataToPixel(point, series.bOnLeftAxis), static_cast<int>(k),
                                   static_cast<int>(objects.size()));
        }
      }
    }
  }
  dc.SelectPen(previousPen);
}

}  // namespace plotting
