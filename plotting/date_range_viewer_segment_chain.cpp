/*
 * Draws segment chains as rows over a shared date range and writes the same solid runs as
 * tab-separated text. The row-adding methods all end in AddRow, which stores the row and refits
 * m_drRange through UpdateRange unless that range is fixed. DrawRows then passes each visible row
 * with a valid range to DrawRow, which paints a background over the whole row and lays the chain's
 * segments, or its gaps, on top. Positions go from step index to ticks after the start of
 * m_drRange and from there to pixel columns, so that range must be set before drawing.
 */
#include "plotting/date_range_viewer_segment_chain.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "plotting/linear_pixel_map.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::SDateTime;

constexpr std::int32_t kUserShortDate = 2;

// The same instant on the UTC wall clock, without an offset.
SDateTime AsUtc(const SDateTime& t) { return date_time_functions::ConvertTimeZone(t.m_tp, t.m_oiUTCOffsetMinutes, {}); }

}  // namespace

CDateRangeViewerSegmentChain::CDateRangeViewerSegmentChain(QWidget* pParent) : CDateRangeViewer(pParent) {}

CDateRangeViewerSegmentChain::~CDateRangeViewerSegmentChain() = default;

platform::ColorRef CDateRangeViewerSegmentChain::GetTintA(platform::ColorRef color) {
  return utilities::LightenColor(color, 0.66);
}

platform::ColorRef CDateRangeViewerSegmentChain::GetTintB(platform::ColorRef color) {
  return utilities::LightenColor(color, 0.5);
}

void CDateRangeViewerSegmentChain::AddRow(const CSegmentChain& chain, const CDateRange& rowRange,
                                          const std::string& name, platform::ColorRef color, bool drawByGaps) {
  auto pObject = std::make_unique<CDateRangeViewerSegmentChainObject>();
  pObject->m_Chain = chain;
  pObject->m_drRowRange = rowRange;
  pObject->m_sName = name;
  pObject->m_crColor = color;
  pObject->m_bDrawByGaps = drawByGaps;
  m_aRows.push_back(std::move(pObject));
  // Runs after the row is stored, so the new row's range counts towards the shared one.
  UpdateRange();
}

void CDateRangeViewerSegmentChain::AddRowWithFillStyle(const CSegmentChain& chain, const CDateRange& rowRange,
                                                       const std::string& name, platform::ColorRef color,
                                                       std::int32_t fillStyle) {
  AddRow(chain, rowRange, name, color, true);
  // AddRow leaves the default tint in place, so the style is set afterwards on the last row, which
  // is the one just added. UpdateRange has already run by then, but it reads no style.
  m_aRows.back()->m_iFillStyle = fillStyle;
}

void CDateRangeViewerSegmentChain::AddRangeRow(const CDateRange& range, const std::string& name,
                                               platform::ColorRef color) {
  const std::int64_t ticks = date_time_functions::GetDifference(range.GetEnd(), range.GetStart());
  // Ticks to microseconds, halves rounded up.
  const std::int64_t step = static_cast<std::int64_t>(std::floor(static_cast<double>(ticks) / 10.0 + 0.5));
  // The grid starts at the range start and its step is the range's length, so a single step covers
  // the range: a week gives one step of seven days.
  const aeolyx_engine_lib::CSmartSegment segment(aeolyx_engine_lib::CTimeContext(range.GetStart(), step), 1);
  AddRow(CSegmentChain(segment), range, name, color, true);
}

platform::ColorRef CDateRangeViewerSegmentChain::GetRowColor(int row) const {
  // Both bounds are checked before the cast, since a negative row would become a huge index. 0 is
  // also the default colour of a stored row, so it does not prove that the row is absent.
  return row >= 0 && row < GetRowCount() ? m_aRows[static_cast<std::size_t>(row)]->m_crColor : 0;
}

std::string CDateRangeViewerSegmentChain::GetRowName(int row) const {
  return row >= 0 && row < GetRowCount() ? m_aRows[static_cast<std::size_t>(row)]->m_sName : std::string();
}

// m_drRange keeps its last value, because UpdateRange does nothing without rows.
void CDateRangeViewerSegmentChain::RemoveAllRows() { m_aRows.clear(); }

bool CDateRangeViewerSegmentChain::ExportDataToTextFile(const std::string& path) {
  return WriteTextFile(path, [this](std::ostream& out) {
    WriteDataText(out);
    return true;
  });
}

void CDateRangeViewerSegmentChain::WriteDataText(std::ostream& out) const {
  out << GetTitle() << "\n\nRow\tFrom\tTo\tTime steps\n";
  for (const auto& pRow : m_aRows) {
    const CSegmentChain& chain = pRow->m_Chain;
    bool bWritten = false;
    if (chain.HasTimeGrid() && pRow->m_drRowRange.GetStart().IsValid() && pRow->m_drRowRange.GetEnd().IsValid()) {
      // The steps that start within the row's range, as the row draws them.
      const SDateTime rowStart = AsUtc(pRow->m_drRowRange.GetStart());
      const SDateTime rowEnd = AsUtc(pRow->m_drRowRange.GetEnd());
      const SDateTime& reference = chain.GetReferenceDate();
      const std::int64_t step = chain.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
      const auto stepsTo = [&](const SDateTime& t) {
        const std::int64_t ticks = date_time_functions::GetDifference(t, reference);
        // Rounds up to the first step starting at or after t, on both sides of the reference.
        // Integer division truncates towards zero, so the signs need separate forms: with a step
        // of 10, 25 ticks give 3 and -25 ticks give -2.
        return ticks >= 0 ? (ticks + step - 1) / step : -((-ticks) / step);
      };
      const std::int64_t first = stepsTo(rowStart);
      // The last step that starts before the row's end; one starting exactly at the end is left
      // out. For daily steps from 1 June and a row from 10 to 20 June, first is 9 and last is 18.
      const std::int64_t last = stepsTo(rowEnd) - 1;
      const std::int32_t timeStyle = date_time_functions::GetTimeStampPrecision(chain);
      const auto stamp = [&](std::int64_t index) {
        return date_time_functions::FormatDateTime(date_time_functions::AddTicks(reference, index * step),
                                                   kUserShortDate, timeStyle, ' ', false, false);
      };
      for (const CSegment& segment : chain.GetSegments()) {
        const std::int64_t from = std::max(segment.m_iFirst, first);
        const std::int64_t to = std::min(segment.m_iLast, last);
        if (from <= to) {
          // The To column is the start of the step after the run, because step indices are
          // inclusive. Steps 9 to 18 of a daily grid from 1 June read 10 June to 20 June, 10
          // steps.
          out << pRow->m_sName << '\t' << stamp(from) << '\t' << stamp(to + 1) << '\t' << (to - from + 1) << '\n';
          bWritten = true;
        }
      }
    }
    // Covers a chain without a grid, a row without a valid range and a chain with no step inside
    // the row. The empty From and To cells keep the 0 under its heading.
    if (!bWritten) {
      out << pRow->m_sName << "\t\t\t0\n";
    }
  }
}

void CDateRangeViewerSegmentChain::UpdateRange() {
  if (m_aRows.empty() || m_bRangeFixed) {
    return;
  }
  CDateRange bounds;
  bool first = true;
  for (const auto& pRow : m_aRows) {
    const CDateRange& r = pRow->m_drRowRange;
    if (!r.GetStart().IsValid() || !r.GetEnd().IsValid()) {
      continue;
    }
    // The first valid range seeds the bounds, so the default-constructed value never enters the
    // union.
    if (first) {
      bounds = r;
      first = false;
    } else {
      bounds.Union(r);
    }
  }
  // With no valid row range, m_drRange stays as it was.
  if (!first) {
    m_drRange = CDateRange(bounds.GetStart(), bounds.GetEnd().m_tp);
  }
}

void CDateRangeViewerSegmentChain::PaintOutsideChain(platform::CDrawContext& dc, const platform::SPixelRect& rect,
                                                     const CDateRangeViewerSegmentChainObject& object) const {
  if (object.m_iFillStyle == FILL_TINT) {
    dc.FillSolidRect(rect, GetTintA(object.m_crColor));
  } else if (object.m_iFillStyle == FILL_HATCH) {
    const platform::ColorRef previousColor = dc.SetBkColor(GetTintB(object.m_crColor));
    // Opaque mode fills the space between the hatch lines with tint B. Mode and colour are both
    // put back, so later drawing on the same context is not affected.
    const platform::EBackgroundMode previousMode = dc.SetBkMode(platform::EBackgroundMode::Opaque);
    dc.FillRect(rect, platform::SBrush::Hatch(platform::EHatchStyle::DiagonalCross, object.m_crColor));
    dc.SetBkMode(previousMode);
    dc.SetBkColor(previousColor);
  }
}

void CDateRangeViewerSegmentChain::DrawRow(platform::CDrawContext& dc, int row,
                                           const CDateRangeViewerSegmentChainObject& object) const {
  const SDateTime rowStart = AsUtc(object.m_drRowRange.GetStart());
  const SDateTime rowEnd = AsUtc(object.m_drRowRange.GetEnd());
  platform::SPixelRect rowRect;
  if (!GetSpanRect(row, rowStart, rowEnd, rowRect)) {
    return;
  }
  const CSegmentChain& chain = object.m_Chain;
  // A style that paints nothing outside the chain needs the segments: by
  // its gaps such a row would be solid throughout.
  const bool paintsOutside = object.m_iFillStyle == FILL_TINT || object.m_iFillStyle == FILL_HATCH;
  const bool byGaps = object.m_bDrawByGaps && paintsOutside;
  // The background is the opposite of what the loop below paints: the outside look when segments
  // follow, solid colour when gaps follow. An empty chain takes the outside look in either case.
  if (!byGaps || chain.IsEmpty() || !chain.HasTimeGrid()) {
    PaintOutsideChain(dc, rowRect, object);
  } else {
    dc.FillSolidRect(rowRect, object.m_crColor);
  }
  // Without a grid no step can be placed, and an empty chain drawn by gaps is already finished by
  // the background.
  if (!chain.HasTimeGrid() || (byGaps && chain.IsEmpty())) {
    return;
  }
  CSegmentChain gaps;
  if (byGaps) {
    gaps = chain;
    // Inverts a copy, leaving the row's own chain untouched. The window is the row's range on the
    // chain's grid, so missing steps at either end of the row become gaps too.
    gaps.InvertWithinWindow(aeolyx_engine_lib::CSmartSegment(chain, CDateRange(rowStart, rowEnd)));
  }
  const CSegmentChain& spans = byGaps ? gaps : chain;
  // Every span on one grid, in ticks after the range start.
  const SDateTime& start = m_drRange.GetStart();
  const std::int64_t length = date_time_functions::GetDifference(m_drRange.GetEnd(), start);
  // Negative when the grid's reference lies before the range start: with a daily grid from 1 June
  // and a range from 3 June, base is minus two days and steps 0 to 4 run from -2 to +3 days.
  const std::int64_t base = date_time_functions::GetDifference(spans.GetReferenceDate(), start);
  const std::int64_t step = spans.GetTimeStep() * 10;
  const std::int64_t rowFrom = date_time_functions::GetDifference(rowStart, start);
  const std::int64_t rowTo = date_time_functions::GetDifference(rowEnd, start);
  // Linear axes map each span inline, to the pixels XToPixel gives.
  const bool linear = !m_rectSettings.xAxis.logarithmic;
  const SLinearPixelMap xMap = GetXPixelMap();
  const auto toPixel = [&](std::int64_t ticks) {
    const float fraction = OffsetToFraction(ticks, length);
    return linear ? xMap(fraction) : XToPixel(fraction);
  };
  // A gap inside the row shorter than half a column holds no column of
  // its own (both columns it touches are its neighbours'): a decade with
  // a step missing here and there has thousands, placed for nothing.
  const double halfColumn =
      linear && xMap.p1 > xMap.p0 && xMap.hi > xMap.lo
          ? 0.5 * static_cast<double>(length) * static_cast<double>(xMap.hi - xMap.lo) / (xMap.p1 - xMap.p0)
          : 0.0;
  // Spans that touch or overlap in pixels are filled as one rectangle: a
  // decade of ten-minute data gives several segments per pixel column,
  // and their union is the same pixels in the same opaque fill.
  platform::SPixelRect run = rowRect;
  // Keeps the row's top and bottom but starts with no width, which marks that no span is pending.
  run.nRight = run.nLeft;
  const auto flush = [&]() {
    if (run.nLeft >= run.nRight) {
      return;
    }
    if (byGaps) {
      PaintOutsideChain(dc, run, object);
    } else {
      dc.FillSolidRect(run, object.m_crColor);
    }
  };
  for (const CSegment& segment : spans.GetSegments()) {
    const std::int64_t from = base + segment.m_iFirst * step;
    // m_iLast is inclusive, so the span ends where the next step would start.
    const std::int64_t to = base + (segment.m_iLast + 1) * step;
    // A step outside the row's range would colour the row's edge column.
    if (to <= std::max<std::int64_t>(0, rowFrom) || from >= std::min(length, rowTo)) {
      continue;
    }
    // Only gaps strictly inside the row may be dropped, since one at a row edge keeps its edge
    // column. If 300 pixels show 30 days, half a column is 72 minutes. On a logarithmic axis
    // halfColumn is 0 and nothing is dropped here.
    if (byGaps && from > rowFrom && to < rowTo && static_cast<double>(to - from) < halfColumn) {
      continue;
    }
    int left = toPixel(from);
    // The right edge is exclusive, so adding 1 includes the column holding the end. With ends at
    // pixels 10 and 14, a segment fills columns 10 to 14, while an inner gap fills 11 to 13.
    int right = toPixel(to) + 1;
    if (byGaps) {
      // Drawn by segments, a segment owns both its edge columns; a gap
      // gives them up where it meets one, so both ways give the same
      // pixels.
      left += from > rowFrom ? 1 : 0;
      right -= to < rowTo ? 1 : 0;
    }
    left = std::max(left, rowRect.nLeft);
    right = std::min(right, rowRect.nRight);
    // A gap whose ends fall in the same or neighbouring columns has no column left after giving up
    // its edges.
    if (left >= right) {
      continue;
    }
    // Only the right edge can grow, so this relies on spans coming in ascending order. As nRight
    // is exclusive, equality means touching: a run from 10 to 15 and a span from 15 to 18 become
    // 10 to 18.
    if (left <= run.nRight && run.nLeft < run.nRight) {
      run.nRight = std::max(run.nRight, right);
    } else {
      flush();
      run.nLeft = left;
      run.nRight = right;
    }
  }
  // The loop paints a run only when a separate one begins, so the last is still pending here.
  flush();
}

void CDateRangeViewerSegmentChain::DrawRows(platform::CDrawContext& dc) {
  for (int row = m_iFirstVisibleRow; row < m_iFirstVisibleRow + m_iVisibleRows && row < GetRowCount(); ++row) {
    const CDateRangeViewerSegmentChainObject& object = *m_aRows[static_cast<std::size_t>(row)];
    // DrawRow converts and subtracts both ends without checking them, so rows lacking a valid
    // range are stopped here. They still occupy their place among the rows.
    if (object.m_drRowRange.GetStart().IsValid() && object.m_drRowRange.GetEnd().IsValid()) {
      DrawRow(dc, row, object);
    }
  }
}

}  // namespace plotting
