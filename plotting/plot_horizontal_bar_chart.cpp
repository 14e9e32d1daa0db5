/*
 * Draws labelled horizontal bars, one per row of fixed height, and scrolls through them when they
 * do not all fit. RecalcLayout decides how many rows are visible, and m_nFirstBar with
 * m_nVisibleBars then tells labels, bars, clicks and the scroll bar which part of the list is on
 * screen. Refresh lays out and places the scroll bar, while Draw lays out again by itself before
 * painting. Output rendering shows all bars and does not scroll.
 */
#include "plotting/plot_horizontal_bar_chart.h"

#include <QScrollBar>
#include <algorithm>

#include "engine/foundation/display/axis_scaling.h"

namespace plotting {
namespace {

constexpr platform::ColorRef kRowBorder = platform::MakeColorRef(150, 150, 150);

}  // namespace

MPlotHorizontalBarChart::MPlotHorizontalBarChart(QWidget* pParent)
    : MPlotRectangular(pParent), m_pScrollBar(new QScrollBar(Qt::Vertical, this)) {
  m_bDoubleBuffered = true;
  m_settings.m_fontSizes = MPlotSettings::CFontSizeSetting(12, 11, 10, 12, 11);
  m_nRegionRightInset = 2;
  m_nMinorTickLength = 3;
  m_nMajorTickLength = 4;
  m_nAxisTitleGap = 6;
  // A provisional place; PlaceScrollBar sets the real one when the bar is needed. The bar is a
  // child of this widget, so Qt deletes it.
  m_pScrollBar->setGeometry(100, 100, 400, 400);
  m_pScrollBar->hide();
  // The scroll bar's own step is undone: the chart moves it by its rules.
  connect(m_pScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        OnVerticalScroll(EScroll::LineUp, 0);
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        OnVerticalScroll(EScroll::LineDown, 0);
        break;
      case QAbstractSlider::SliderPageStepSub:
        OnVerticalScroll(EScroll::PageUp, 0);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        OnVerticalScroll(EScroll::PageDown, 0);
        break;
      case QAbstractSlider::SliderMove:
        // The position is unsigned from here on, so a negative one is raised to 0 before the cast.
        OnVerticalScroll(EScroll::ThumbTrack, static_cast<std::size_t>(std::max(0, m_pScrollBar->sliderPosition())));
        break;
      default:
        break;
    }
    // Qt sends actionTriggered after moving the slider position but before taking it over as the
    // value, so the position set here is the one that counts. Actions without a case above, such
    // as a jump to the minimum, therefore end where they began.
    m_pScrollBar->setSliderPosition(static_cast<int>(m_nFirstBar));
  });
}

MPlotHorizontalBarChart::~MPlotHorizontalBarChart() = default;

// Leaves the layout alone, so Refresh has to follow once the bars are added, or the scroll bar
// keeps its old range.
void MPlotHorizontalBarChart::AddBar(const std::string& label, platform::ColorRef color, float value) {
  MPlotHorizontalBarChartObject bar;
  bar.strLabel = label;
  bar.crColor = color;
  bar.fValue = value;
  m_bars.push_back(bar);
}

// ---- Layout ----

void MPlotHorizontalBarChart::Refresh() {
  UpdateLayout();
  PlaceScrollBar();
}

void MPlotHorizontalBarChart::UpdateLayout() {
  // The first pass finds the visible rows, which the row labels need. The labels are then measured
  // and the second pass lays out with their sizes.
  RecalcLayout();
  CalcXRangeAndTicks();
  CalcYRangeAndTicks();
  MeasureTickLabels();
  RecalcLayout();
}

void MPlotHorizontalBarChart::RecalcLayout() {
  const std::size_t n = GetBarCount();
  const int rh = m_nRowHeight;
  // Judged by the plot rectangle as the previous pass left it, which is one more reason for
  // UpdateLayout to run this twice.
  m_bNeedsScrollBar = static_cast<double>(rh) * static_cast<double>(n) > m_rcPlot.nBottom - m_rcPlot.nTop;
  MPlotRectangular::RecalcLayout();
  if (m_bRenderingForOutput) {
    m_nFirstBar = 0;
    m_nVisibleBars = n;
  } else {
    // The row height divides here, so it must not be zero. A plot area of negative height counts
    // as no rows.
    const std::size_t rows = static_cast<std::size_t>(std::max(0, (m_rcPlot.nBottom - m_rcPlot.nTop) / rh));
    m_nVisibleBars = std::min(rows, n);
    // Keeps the last page full after the window grows: with 10 bars, 4 visible and the first at 8,
    // the first becomes 6.
    if (m_nFirstBar + m_nVisibleBars > n) {
      m_nFirstBar = n - m_nVisibleBars;
    }
  }
  // Cuts the plot area to whole rows, but leaves the height of one row even when there are no
  // bars.
  m_rcPlot.nBottom = m_rcPlot.nTop + std::max(static_cast<int>(m_nVisibleBars) * rh, rh);
}

// Without settings the height follows the number of bars and not the window, so a copy has room
// for rows that are scrolled out of view. With a row height of 20 and 10 bars it is 232.
platform::SDrawSize MPlotHorizontalBarChart::GetOutputSize(const MPlotExportSettings* pSettings) const {
  if (pSettings != nullptr) {
    return MPlotRectangular::GetOutputSize(pSettings);
  }
  return {m_nWidth, m_nRowHeight * static_cast<int>(GetBarCount()) + 32};
}

void MPlotHorizontalBarChart::CalcXRangeAndTicks() {
  float lo = 0.0f;
  float hi = 100.0f;
  if (!m_bars.empty()) {
    // Starting at 0 keeps zero or less as the lower end: the values 3 and 7 give 0 to 7 before
    // rounding. Without bars the range is 0 to 100.
    lo = 0.0f;
    hi = m_bars.front().fValue;
    for (const MPlotHorizontalBarChartObject& bar : m_bars) {
      lo = std::min(lo, bar.fValue);
      hi = std::max(hi, bar.fValue);
    }
  }
  utilities::GetNiceAxisRange(lo, hi, m_fXMin, m_fXMax);
  // An end the owner fixed (a share from 0 to 1, say) stays whatever the
  // values.
  const MPlotAxis& axis = m_rectSettings.xAxis;
  // Applied after the rounding to a nice range, so a fixed end is kept exactly. The ticks come
  // last because they depend on the final range.
  if (axis.UsesFixedMinimum()) {
    m_fXMin = axis.minimum;
  }
  if (axis.UsesFixedMaximum()) {
    m_fXMax = axis.maximum;
  }
  CalcXTicks();
}

void MPlotHorizontalBarChart::CalcYRangeAndTicks() {
  m_aYMajorTicks.Clear();
  for (std::size_t j = 0; j < m_nVisibleBars; ++j) {
    const std::string label = GetBarLabel(m_nFirstBar + j);
    // The tick's value is the row on screen and its label that of the bar scrolled into this row.
    m_aYMajorTicks.Add(static_cast<float>(j), label, label);
  }
}

int MPlotHorizontalBarChart::GetBarTop(std::size_t k) const {
  return m_rcPlot.nTop + static_cast<int>(k) * m_nRowHeight + m_nRowInset;
}

// The bar's last painted pixel row; DrawBars adds 1 for the exclusive edge. With a row height of
// 20, an inset of 2 and the plot top at 100, row 1 runs from 122 to 138.
int MPlotHorizontalBarChart::GetBarEnd(std::size_t k) const {
  const int y0 = m_rcPlot.nTop + static_cast<int>(k) * m_nRowHeight;
  return std::min(y0 + m_nRowHeight - m_nRowInset, m_rcPlot.nBottom - m_nRowInset + 1);
}

void MPlotHorizontalBarChart::resizeEvent(QResizeEvent* pEvent) {
  MPlotRectangular::resizeEvent(pEvent);
  Refresh();
  update();
}

// ---- Scrolling ----

void MPlotHorizontalBarChart::PlaceScrollBar() {
  // Hidden first, so that it is gone when the bars fit again.
  m_pScrollBar->hide();
  if (!m_bNeedsScrollBar) {
    return;
  }
  const std::size_t n = GetBarCount();
  // The largest value is the first bar of the last full page: 30 bars with 8 visible give 0 to 22.
  m_pScrollBar->setRange(0, static_cast<int>(n - m_nVisibleBars));
  m_pScrollBar->setPageStep(static_cast<int>(m_nVisibleBars));
  m_pScrollBar->setSingleStep(1);
  m_pScrollBar->setGeometry(m_rcRegion.nRight + 2, m_rcRegion.nTop, kScrollBarWidth,
                            m_rcPlot.nBottom - m_rcRegion.nTop);
  m_pScrollBar->show();
  // Set after the range, since Qt limits a value to the range in force. setValue does not send
  // actionTriggered, so this does not come back as a scroll.
  m_pScrollBar->setValue(static_cast<int>(m_nFirstBar));
}

// Steps may aim past the end, because ScrollTo limits them.
void MPlotHorizontalBarChart::OnVerticalScroll(EScroll code, std::size_t position) {
  const std::size_t n = GetBarCount();
  const std::size_t v = m_nVisibleBars;
  switch (code) {
    case EScroll::LineUp:
      if (m_nScrollTarget > 0) {
        ScrollTo(m_nScrollTarget - 1);
      }
      break;
    case EScroll::LineDown:
      if (m_nScrollTarget + v <= n) {
        ScrollTo(m_nScrollTarget + 1);
      }
      break;
    case EScroll::PageUp:
      // The counts are unsigned, so going back 8 from bar 3 has to be caught before the
      // subtraction and gives 0.
      ScrollTo(m_nScrollTarget < v ? 0 : m_nScrollTarget - v);
      break;
    case EScroll::PageDown:
      if (m_nScrollTarget <= n) {
        ScrollTo(m_nScrollTarget + v);
      }
      break;
    case EScroll::ThumbTrack:
    case EScroll::ThumbPosition:
      ScrollTo(position);
      break;
  }
}

void MPlotHorizontalBarChart::ScrollTo(std::size_t position) {
  // Taking the smaller count keeps the unsigned difference from wrapping. With 30 bars and 8
  // visible, a page down from 20 asks for 28 and stops at 22.
  const std::size_t last = GetBarCount() - std::min(GetBarCount(), m_nVisibleBars);
  m_nScrollTarget = m_nFirstBar = std::min(position, last);
  m_pScrollBar->setValue(static_cast<int>(m_nFirstBar));
  update();
}

// ---- Mouse ----

void MPlotHorizontalBarChart::OnPlotLButtonDown(unsigned, platform::SDrawPoint point) {
  // The height alone selects the bar, so a click beside a short bar counts too. The listener gets
  // the bar's index in the whole list and the clicked place as a value on the x axis.
  const float x = PixelToPoint(MouseToPlotPoint(point)).first;
  for (std::size_t k = 0; k < m_nVisibleBars; ++k) {
    // The bar's last pixel row and the free row above it hit nothing.
    if (point.y >= GetBarTop(k) && point.y < GetBarEnd(k)) {
      if (m_pClickListener != nullptr) {
        m_pClickListener->OnBarClicked(static_cast<int>(m_nFirstBar + k), x);
      }
      return;
    }
  }
}

// ---- Drawing ----

void MPlotHorizontalBarChart::Draw(platform::CDrawContext& dc) {
  // The order of painting matters: the frame may fill the plot area with white, so it goes first,
  // and the bars come after the grid that DrawBarLabels draws.
  UpdateLayout();
  DrawPlotAreaFrame(dc);
  DrawTickLabels(dc);
  DrawBarLabels(dc);
  DrawTitles(dc);
  DrawBars(dc);
  if (m_bCopyHintShown) {
    DrawCopyHint(dc);
  }
}

void MPlotHorizontalBarChart::DrawTickLabels(platform::CDrawContext& dc) {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  const platform::SFont previous = dc.SelectFont(PlotFont(sizes.m_nLegendText, false));
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  if (AreXTicksShown()) {
    const int bottom = m_rcPlot.nBottom;
    // The second label row lies lower by the height of the axis numbers, which leaves room for the
    // first.
    DrawXLabelRow(dc, bottom + sizes.m_nAxisNumbers + m_nMinorTickLength, m_aXLabelRow2);
    DrawXLabelRow(dc, bottom + m_nMinorTickLength, m_aXLabelRow1);
    DrawXLabelRow(dc, bottom + m_nMajorTickLength, m_aXMajorTicks);
  }
  dc.SelectFont(previous);
}

void MPlotHorizontalBarChart::DrawBarLabels(platform::CDrawContext& dc) {
  DrawAxesAndGrid(dc, false);
  const int fontSize = m_settings.m_fontSizes.m_nAxisNumbers;
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 0, kRowBorder});
  const platform::SFont previousFont = dc.SelectFont(PlotFont(fontSize, false));
  dc.SetTextAlign(platform::TA_LEFT);
  // One mark more than there are rows, so that the last row is closed at its lower edge too.
  for (std::size_t j = 0; j <= m_nVisibleBars; ++j) {
    const int y = m_rcPlot.nTop + static_cast<int>(j) * m_nRowHeight;
    dc.MoveTo(m_rcPlot.nLeft - 2, y);
    dc.LineTo(m_rcPlot.nLeft - m_nMajorTickLength - 2, y);
  }
  for (std::size_t k = 0; k < m_nVisibleBars; ++k) {
    // Centres the text in its row: a row height of 20 and a font size of 12 leave 4 pixels above
    // it.
    const int y = m_rcPlot.nTop + static_cast<int>(k) * m_nRowHeight + (m_nRowHeight - fontSize) / 2;
    dc.TextOut(m_rcRegion.nLeft, y, GetBarLabel(m_nFirstBar + k));
  }
  dc.SelectPen(previousPen);
  dc.SelectFont(previousFont);
}

void MPlotHorizontalBarChart::DrawBars(platform::CDrawContext& dc) {
  if (m_bars.empty()) {
    return;
  }
  const int base = XToPixel(m_fBaseValue);
  // The visible rows are counted with GetBarCount, so the second condition ties the index to
  // m_bars itself.
  for (std::size_t k = 0; k < m_nVisibleBars && m_nFirstBar + k < m_bars.size(); ++k) {
    const MPlotHorizontalBarChartObject& bar = m_bars[m_nFirstBar + k];
    const int end = XToPixel(bar.fValue);
    // A value left of the base runs from the value to the base.
    const int left = std::min(base, end);
    // The extra pixel gives a bar whose value equals the base a width of 1, so it stays visible.
    // With the base at 100 and the value at 60, the bar spans 60 to 101.
    const int right = std::max(base, end) + 1;
    dc.FillSolidRect({left, GetBarTop(k), right, GetBarEnd(k) + 1}, bar.crColor);
  }
}

void MPlotHorizontalBarChart::DrawPlotAreaFrame(platform::CDrawContext& dc) {
  // A transparent plot area applies to output alone; the window still gets the white fill.
  if (m_bRenderingForOutput && m_rectSettings.transparentPlotArea) {
    DrawPlotAreaOutline(dc);
    return;
  }
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 0, platform::kBlack});
  const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
  dc.Rectangle({m_rcPlot.nLeft - 1, m_rcPlot.nTop - 1, m_rcPlot.nRight + 2, m_rcPlot.nBottom + 1});
  dc.SelectPen(previousPen);
  dc.SelectBrush(previousBrush);
}

// Draws the border as four lines from the lower left corner round and back to it, with no fill, so
// whatever lies behind the plot area stays visible.
void MPlotHorizontalBarChart::DrawPlotAreaOutline(platform::CDrawContext& dc) {
  const platform::SPen previous = dc.SelectPen({platform::EPenStyle::Solid, 0, platform::kBlack});
  const platform::SPixelRect& r = m_rcPlot;
  dc.MoveTo(r.nLeft - 1, r.nBottom);
  dc.LineTo(r.nLeft - 1, r.nTop - 1);
  dc.LineTo(r.nRight + 1, r.nTop - 1);
  dc.LineTo(r.nRight + 1, r.nBottom);
  dc.LineTo(r.nLeft - 1, r.nBottom);
  dc.SelectPen(previous);
}

}  // namespace plotting
