/*
 * Draws rows over a shared date axis, with row names on the left and a scroll bar when the rows do
 * not fit. Dates are placed as fractions, 0 to 1, of m_drRange through DateToFraction. Recalculate
 * is the centre: it lays out the plot, makes the axis marks with a CDateRangeDivider, measures the
 * names and lays out again, for Refresh and for Draw alike. Scrolling changes m_iFirstVisibleRow,
 * which the row geometry, the row names and hit testing share.
 */
#include "plotting/date_range_viewer.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "engine/foundation/dates/time_units.h"
#include "platform/recording_draw_context.h"
#include "plotting/date_range_divider.h"
#include "widgets/control_ids.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;
using date_time_functions::GetDifference;
using date_time_functions::IsBefore;

SDateTime DayStart(std::int32_t year, std::int32_t month, std::int32_t day) {
  return SDateTime::FromTicks(date_time_functions::DaysFromCivil(year, month, day) * aeolyx_engine_lib::kTicksPerDay);
}

const platform::SPen kViewerBlackPen{platform::EPenStyle::Solid, 1, platform::kBlack};

}  // namespace

CDateRangeViewer::CDateRangeViewer(QWidget* pParent)
    : MPlotRectangular(pParent), m_drRange(DayStart(2001, 1, 1), DayStart(2001, 1, 2)) {
  m_settings.m_fontSizes = MPlotSettings::CFontSizeSetting(12, 11, 10, 12, 11);
  m_nMajorTickLength = 4;
  m_nMinorTickLength = 3;
  // No gap above the plot area without a title: a height of 13 pixels per
  // row and 32 more then holds every row.
  m_nTitleGap = 0;
  m_pScrollBar = new QScrollBar(Qt::Vertical, this);
  ui::SetControlID(*m_pScrollBar, kScrollBarID);
  m_pScrollBar->hide();
  // A move of the bar arrives as a new top row. Code here that sets the bar itself blocks its
  // signals, so that the change does not come back through this connection.
  QObject::connect(m_pScrollBar, &QScrollBar::valueChanged, this,
                   [this](int value) { OnVScroll(SCROLL_THUMB, value); });
}

CDateRangeViewer::~CDateRangeViewer() = default;

// ---- Geometry ----

float CDateRangeViewer::DateToFraction(const SDateTime& date) const {
  const SDateTime& start = m_drRange.GetStart();
  if (!start.IsValid() || !m_drRange.GetEnd().IsValid()) {
    return 0.0f;
  }
  const std::int64_t length = GetDifference(m_drRange.GetEnd(), start);
  if (length <= 0) {
    return 0.0f;
  }
  return OffsetToFraction(GetDifference(date, start), length);
}

// The inverse of DateToFraction, but not clamped: a fraction of 1.5 gives a date past the end.
// Single precision limits the result to roughly a second over a range of 100 days.
SDateTime CDateRangeViewer::FractionToDate(float fraction) const {
  const SDateTime& start = m_drRange.GetStart();
  const std::int64_t length = start.IsValid() ? GetDifference(m_drRange.GetEnd(), start) : 0;
  const float product = static_cast<float>(length) * fraction;
  return date_time_functions::AddTicks(start, std::llround(product));
}

int CDateRangeViewer::DateToPixel(const SDateTime& date) const { return XToPixel(DateToFraction(date)); }

// Row numbers count all rows, so the scrolled rows come off first: with rows of 13 pixels and row
// 3 at the top, row 5 starts 26 pixels plus the gap below the plot's top.
int CDateRangeViewer::GetRowBandTop(int row) const {
  return m_rcPlot.nTop + (row - m_iFirstVisibleRow) * m_iRowHeight + m_iRowGap;
}

int CDateRangeViewer::GetRowBandEnd(int row) const {
  const int k = row - m_iFirstVisibleRow;
  return std::min(m_rcPlot.nTop + (k + 1) * m_iRowHeight - m_iRowGap, m_rcPlot.nBottom - m_iRowGap + 1);
}

// Gives -1 for a point in the gap between two bands and for one outside the visible rows.
int CDateRangeViewer::RowAt(int y) const {
  for (int row = m_iFirstVisibleRow; row < m_iFirstVisibleRow + m_iVisibleRows; ++row) {
    if (y >= GetRowBandTop(row) && y < GetRowBandEnd(row)) {
      return row;
    }
  }
  return -1;
}

// Returns false and leaves rect alone unless the span has a length and overlaps the range; a span
// that ends exactly where the range starts does not overlap. Whether the row is visible is left to
// the caller.
bool CDateRangeViewer::GetSpanRect(int row, const SDateTime& from, const SDateTime& to,
                                   platform::SPixelRect& rect) const {
  const SDateTime& start = m_drRange.GetStart();
  const SDateTime end = m_drRange.GetEnd();
  if (!from.IsValid() || !to.IsValid() || !IsBefore(from, to) || !start.IsValid() || !end.IsValid() ||
      !IsBefore(start, to) || !IsBefore(from, end)) {
    return false;
  }
  // DateToFraction clamps the span to the range.
  rect.nLeft = DateToPixel(from);
  // The extra pixel keeps a width when both dates fall on the same pixel.
  rect.nRight = DateToPixel(to) + 1;
  rect.nTop = GetRowBandTop(row);
  rect.nBottom = GetRowBandEnd(row) + 1;
  return true;
}

// ---- Layout ----

int CDateRangeViewer::GetScrollBarWidth() const { return m_bScrollBarShown ? kScrollBarStrip : 0; }

int CDateRangeViewer::GetLeftMargin() const {
  return m_nRowNameWidth > 0 ? m_nRowNameWidth + m_nMajorTickLength + 4 : 2;
}

void CDateRangeViewer::GetDataXRange(float& min, float& max) const {
  min = 0.0f;
  max = 1.0f;
}

void CDateRangeViewer::GetDataYRange(float& min, float& max) const {
  min = 0.0f;
  max = 1.0f;
}

void CDateRangeViewer::Layout() {
  const int count = GetRowCount();
  // Judged on the plot rectangle that the previous pass left, before RecalcLayout renews it; the
  // second Layout in Recalculate judges it again on the new one.
  m_bScrollBarShown = static_cast<float>(m_rcPlot.nBottom - m_rcPlot.nTop) <
                      static_cast<float>(m_iRowHeight) * static_cast<float>(count);
  RecalcLayout();
  if (m_bRenderingForOutput) {
    m_iFirstVisibleRow = 0;
    m_iVisibleRows = count;
  } else {
    m_iVisibleRows = std::min(count, (m_rcPlot.nBottom - m_rcPlot.nTop) / std::max(1, m_iRowHeight));
    // When rows have gone or the plot has grown, the top row moves back to fill the space: of 10
    // rows with 4 visible, a top row of 8 becomes 6.
    if (m_iFirstVisibleRow + m_iVisibleRows > count) {
      m_iFirstVisibleRow = std::max(0, count - m_iVisibleRows);
    }
  }
  if (m_iVisibleRows * m_iRowHeight > 0) {
    // Cuts off a part row: 50 pixels with rows of 13 become 39, three whole rows.
    m_rcPlot.nBottom = m_rcPlot.nTop + m_iVisibleRows * m_iRowHeight;
  }
}

void CDateRangeViewer::ComputeXRange() {
  m_fXMin = 0.0f;
  m_fXMax = 1.0f;
  ComputeXDivisions();
}

void CDateRangeViewer::ComputeXDivisions() {
  m_aXMajorTicks.Clear();
  m_aXMinorTicks.Clear();
  m_aXLabelRow1.Clear();
  m_aXLabelRow2.Clear();
  if (m_rcPlot.nRight - m_rcPlot.nLeft < 100) {
    return;
  }
  CDateRangeDivider divider;
  divider.m_drRange = m_drRange;
  divider.Divide();
  // Coarse labels go to row 2, which is drawn lower, and fine ones to row 1, next to the axis.
  for (const CDateRangeDivider::SLabeledDate& d : divider.m_Coarse.m_aLabels) {
    m_aXLabelRow2.Add(DateToFraction(d.m_dtDate), d.m_sLabel, d.m_sShortLabel);
  }
  for (const CDateRangeDivider::SLabeledDate& d : divider.m_Coarse.m_aDivisions) {
    m_aXMajorTicks.Add(DateToFraction(d.m_dtDate), d.m_sLabel, d.m_sShortLabel);
  }
  for (const CDateRangeDivider::SLabeledDate& d : divider.m_Fine.m_aLabels) {
    m_aXLabelRow1.Add(DateToFraction(d.m_dtDate), d.m_sLabel, d.m_sShortLabel);
  }
  for (const CDateRangeDivider::SLabeledDate& d : divider.m_Fine.m_aDivisions) {
    m_aXMinorTicks.Add(DateToFraction(d.m_dtDate), "", "");
  }
}

// Here k is the place on screen and not the row number, so this must run after Layout has settled
// the visible rows.
void CDateRangeViewer::ComputeRowLabels() {
  m_aRowLabels.Clear();
  for (int k = 0; k < m_iVisibleRows; ++k) {
    const std::string name = GetRowName(m_iFirstVisibleRow + k);
    m_aRowLabels.Add(static_cast<float>(k), name, name);
  }
}

void CDateRangeViewer::MeasureTickLabels() {
  MPlotRectangular::MeasureTickLabels();
  m_nRowNameWidth = 0;
  platform::CRecordingDC dc;
  // Must be the font that DrawRowScaffold uses, or the names would not match their margin. All
  // rows are measured, not just the visible ones, so the plot does not shift sideways while
  // scrolling.
  dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nAxisNumbers, false));
  for (int row = 0; row < GetRowCount(); ++row) {
    m_nRowNameWidth = std::max(m_nRowNameWidth, dc.GetTextExtent(GetRowName(row)).cx);
  }
}

// The order matters. The first Layout gives the width and the visible rows that the marks and
// names need, the measured names then change the left margin, and the second Layout applies it.
// The marks survive that because they are stored as fractions.
void CDateRangeViewer::Recalculate() {
  Layout();
  ComputeXRange();
  ComputeRowLabels();
  MeasureTickLabels();
  Layout();
}

// The scroll bar is placed here and not in Recalculate, which Draw also calls, so that painting
// does not move a child widget.
void CDateRangeViewer::Refresh() {
  Recalculate();
  PositionScrollBar();
}

void CDateRangeViewer::UpdateLayout() { Refresh(); }

platform::SDrawSize CDateRangeViewer::GetPreferredSize(platform::SDrawSize given) const {
  if (given.cx > 0 && given.cy > 0) {
    return given;
  }
  return {m_nWidth, m_iRowHeight * GetRowCount() + 32};
}

// ---- Scroll bar ----

void CDateRangeViewer::PositionScrollBar() {
  m_pScrollBar->hide();
  if (!m_bScrollBarShown) {
    return;
  }
  const int limit = std::max(0, GetRowCount() - m_iVisibleRows);
  // The bar's value is the top row, 0 to 6 for 10 rows with 4 visible. Without the blocker, a
  // change of value here would call OnVScroll.
  const QSignalBlocker blocker(m_pScrollBar);
  m_pScrollBar->setRange(0, limit);
  m_pScrollBar->setPageStep(std::max(1, m_iVisibleRows));
  m_pScrollBar->setValue(m_iFirstVisibleRow);
  m_pScrollBar->setEnabled(limit > 0);
  m_pScrollBar->setGeometry(m_rcRegion.nRight + 2, m_rcPlot.nTop, kScrollBarStrip,
                            std::max(1, m_rcPlot.nBottom - m_rcPlot.nTop));
  m_pScrollBar->show();
}

void CDateRangeViewer::OnVScroll(EScrollCode code, int position) {
  const int count = GetRowCount();
  int next = m_iScrollPosition;
  switch (code) {
    case SCROLL_LINE_UP:
      next = m_iScrollPosition >= 1 ? m_iScrollPosition - 1 : m_iScrollPosition;
      break;
    case SCROLL_LINE_DOWN:
      next = m_iScrollPosition <= count - m_iVisibleRows ? m_iScrollPosition + 1 : m_iScrollPosition;
      break;
    case SCROLL_PAGE_UP:
      next = std::max(0, m_iScrollPosition - m_iVisibleRows);
      break;
    case SCROLL_PAGE_DOWN:
      next = m_iScrollPosition <= count ? m_iScrollPosition + m_iVisibleRows : m_iScrollPosition;
      break;
    case SCROLL_THUMB:
      next = position;
      break;
  }
  // The one limit for all codes: with 10 rows, 4 visible and the position at 5, a page down asks
  // for 9 and gets 6.
  next = std::max(0, std::min(next, count - m_iVisibleRows));
  m_iScrollPosition = next;
  m_iFirstVisibleRow = next;
  {
    const QSignalBlocker blocker(m_pScrollBar);
    m_pScrollBar->setValue(next);
  }
  update();
}

// ---- Drawing ----

void CDateRangeViewer::DrawPlotAreaFrame(platform::CDrawContext& dc) {
  const platform::SPixelRect& r = m_rcPlot;
  const platform::SPen previousPen = dc.SelectPen(kViewerBlackPen);
  if (m_bRenderingForOutput && m_rectSettings.transparentPlotArea) {
    DrawPlotAreaOutline(dc);
  } else {
    const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
    dc.Rectangle({r.nLeft - 1, r.nTop - 1, r.nRight + 2, r.nBottom + 1});
    dc.SelectBrush(previousBrush);
  }
  dc.SelectPen(previousPen);
}

void CDateRangeViewer::DrawPlotAreaOutline(platform::CDrawContext& dc) {
  const platform::SPixelRect& r = m_rcPlot;
  const platform::SPen previous = dc.SelectPen(kViewerBlackPen);
  dc.Polyline({{r.nLeft - 1, r.nTop - 1},
               {r.nRight + 1, r.nTop - 1},
               {r.nRight + 1, r.nBottom},
               {r.nLeft - 1, r.nBottom},
               {r.nLeft - 1, r.nTop - 1}});
  dc.SelectPen(previous);
}

void CDateRangeViewer::DrawXLabels(platform::CDrawContext& dc) {
  const platform::SFont previous = dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nLegendText, false));
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  const int bottom = m_rcPlot.nBottom;
  DrawXLabelRow(dc, bottom + m_nMinorTickLength + m_settings.m_fontSizes.m_nAxisNumbers, m_aXLabelRow2);
  DrawXLabelRow(dc, bottom + m_nMinorTickLength, m_aXLabelRow1);
  // Only clock divisions carry texts, and Divide leaves the fine labels empty in that case, so the
  // times can take the upper line.
  if (m_aXMajorTicks.HasAnyLabel()) {
    DrawXLabelRow(dc, bottom + m_nMajorTickLength, m_aXMajorTicks);
  }
  dc.SelectFont(previous);
}

void CDateRangeViewer::DrawRowScaffold(platform::CDrawContext& dc) {
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 1, platform::MakeColorRef(150, 150, 150)});
  const platform::SFont previousFont = dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nAxisNumbers, false));
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const int x = m_rcPlot.nLeft - 2;
  // One line more than there are rows, since the last row needs its lower edge.
  for (int k = 0; k <= m_iVisibleRows; ++k) {
    const int y = m_rcPlot.nTop + k * m_iRowHeight;
    dc.MoveTo(x, y);
    dc.LineTo(x - m_nMajorTickLength, y);
  }
  for (std::size_t k = 0; k < m_aRowLabels.GetSize(); ++k) {
    const int y = m_rcPlot.nTop + static_cast<int>(k) * m_iRowHeight + (m_iRowHeight - 10) / 2;
    dc.TextOut(m_rcRegion.nLeft, y, m_aRowLabels.GetLabel(k, false));
  }
  dc.SelectFont(previousFont);
  dc.SelectPen(previousPen);
}

void CDateRangeViewer::DrawHighlightedRanges(platform::CDrawContext& dc) {
  for (const CDateRange& range : m_aHighlightedRanges) {
    if (!range.GetStart().IsValid() || !range.GetEnd().IsValid()) {
      continue;
    }
    dc.FillSolidRect({DateToPixel(range.GetStart()), m_rcPlot.nTop, DateToPixel(range.GetEnd()), m_rcPlot.nBottom},
                     kHighlightColor);
  }
}

// Recalculation comes first because the size or the output mode may have changed. The frame can
// fill the plot area with white, so it must come before what is drawn inside it, and the
// highlights come before the rows so that the rows stay on top.
void CDateRangeViewer::Draw(platform::CDrawContext& dc) {
  Recalculate();
  DrawPlotAreaFrame(dc);
  DrawXLabels(dc);
  DrawTitles(dc);
  DrawAxesAndGrid(dc, false);
  DrawRowScaffold(dc);
  DrawHighlightedRanges(dc);
  DrawRows(dc);
  // Rows that reach the last line of the plot area leave its frame whole.
  DrawPlotAreaOutline(dc);
  if (IsCopyHintShown()) {
    DrawCopyHint(dc);
  }
}

void CDateRangeViewer::Render(platform::CDrawContext& dc) {
  // Layout sets the top row to 0 for output, so the scroll place is kept here and the layout made
  // again with it afterwards.
  const int first = m_iFirstVisibleRow;
  MPlotRectangular::Render(dc);
  m_iFirstVisibleRow = first;
  Recalculate();
}

// ---- Mouse ----

void CDateRangeViewer::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton) {
    const QPoint p = pEvent->position().toPoint();
    OnPlotRButtonDown(MOUSE_RBUTTON, {p.x(), p.y()});
    return;
  }
  MPlotRectangular::mousePressEvent(pEvent);
}

void CDateRangeViewer::OnPlotLButtonDown(unsigned, platform::SDrawPoint point) {
  const SDateTime date = FractionToDate(PixelToX(point.x));
  const int row = RowAt(point.y);
  // The row number counts from the first of all rows, not from the top of the screen. A click
  // between two bands, or without a listener, does nothing.
  if (row >= 0 && m_pClickListener != nullptr) {
    m_pClickListener->RowClicked(row, date);
  }
}

}  // namespace plotting
