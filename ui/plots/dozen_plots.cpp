/*
 * Arranges twelve month plots and an optional year plot in a grid and draws the shared title, axis
 * texts and legend around them. A layout pass first reserves bands for the texts and the legend,
 * then divides what is left into equal cells. Drawing uses the rectangles and name widths stored
 * by the last pass, so after channels or labels change, UpdatePlots or RecalcLayout has to run
 * before the next paint. A settings change reported by one plot is copied to all thirteen before
 * the owner hears of it.
 */
#include "ui/plots/dozen_plots.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <algorithm>

#include "plotting/plot.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

constexpr int kBottomMargin = 3;
constexpr int kLegendSpacing = 3;
constexpr int kLegendLineLength = 11;
constexpr int kLegendLineWidth = 3;
constexpr int kLegendRowHeight = 13;
constexpr int kLegendTextHeight = 11;
constexpr int kTitleTop = 3;
constexpr int kTitleFontSize = 12;
constexpr int kAxisFontSize = 11;
constexpr int kXLabelLift = 1;
constexpr int kTitleBand = 20;
constexpr int kYLabelBand = 14;
constexpr int kXLabelBand = 12;
constexpr int kSmallestAreaWidth = 50;
constexpr int kSmallestAreaBottom = 44;
// The room the title leaves for the plots' own texts beside it.
constexpr int kTitleClearance = 185;
// Plots a little wider than 0.4 of their height suit the panel best.
constexpr float kPlotAspect = 0.4f;

// 8.5 points at the screen's 96 pixels per inch.
platform::SFont LegendFont() { return plotting::PlotFont(11, false); }

// The divisor of 12 that the shape's column count comes to.
int GetColumnsForShape(int width, int height) {
  // The ratio is rounded to the nearest whole number: 800 by 400 gives 2 / 0.4 = 5, which becomes
  // 4 below, and 700 by 300 gives 5.8, so 6. An area without height counts as wide enough for all
  // twelve in one row.
  const int c = height > 0 ? static_cast<int>(static_cast<float>(width) / static_cast<float>(height) / kPlotAspect + 0.5f)
                           : 12;
  // A very narrow area rounds to 0, as 100 by 600 does, and a column count of 0 would later be
  // divided by.
  if (c <= 0) {
    return 1;
  }
  // Only divisors of 12 fill every row, so 5 and the range from 7 to 11 drop to the next smaller
  // one.
  if (c == 5) {
    return 4;
  }
  if (c >= 6 && c <= 11) {
    return 6;
  }
  return std::min(c, 12);
}

}  // namespace

CDozenPlots::CDozenPlots(QWidget* pParent) : QWidget(pParent) {
  for (std::size_t i = 0; i < kPlots; ++i) {
    // As children of the panel the plots are deleted by Qt, which is why the destructor has
    // nothing to do.
    auto* plot = new plotting::MPlotCurvilinear(this);
    plot->SetLibraryStyle();
    // The panel draws one legend for all plots, so their own would only repeat it.
    plot->GetSettings().m_legend.m_bShown = false;
    plot->m_pCallback = this;
    // The index comes back in OnPlotSettingsChangedAt and tells which plot was changed.
    plot->m_nCallbackIndex = static_cast<std::int32_t>(i);
    plot->SetDoubleBuffered(true);
    plot->setGeometry(100, 100, 400, 400);
    m_apPlots[i] = plot;
  }
  SetCornerLabels();
}

CDozenPlots::~CDozenPlots() = default;

bool CDozenPlots::AddChannel(const std::vector<std::vector<float>>& series, platform::ColorRef color,
                             const std::string& name, const std::string& units) {
  // The year's series is required even while that plot is hidden, so showing it later needs no new
  // data.
  if (series.size() != kPlots) {
    return false;
  }
  std::vector<float> x(kHours);
  for (std::size_t h = 0; h < kHours; ++h) {
    // Each value sits in the middle of its hour: hour 0 at 0.5 and hour 23 at 23.5.
    x[h] = static_cast<float>(h) + 0.5f;
  }
  for (std::size_t j = 0; j < kPlots; ++j) {
    plotting::MPlotCurvilinear& plot = *m_apPlots[j];
    plot.AddXYSeries(x, series[j], color, name, units, true, plotting::STYLE_LINE, false);
    // The axis is fixed to end at 24, so the last half hour after the point at 23.5 belongs to the
    // day shown.
    plot.GetRectangularSettings().xAxis.fixedMaximum = true;
    plot.GetRectangularSettings().xAxis.maximum = static_cast<float>(kHours);
  }
  // There is one y axis text for all channels, and the channel added last decides its units.
  m_sYUnits = units;
  m_asChannelNames.push_back(name);
  m_acrChannelColors.push_back(color);
  return true;
}

void CDozenPlots::RemoveAllChannels() {
  for (plotting::MPlotCurvilinear* plot : m_apPlots) {
    plot->RemoveAllSeries();
  }
  m_asChannelNames.clear();
  m_acrChannelColors.clear();
  // The widths run parallel to the names and are measured anew in the next layout pass.
  m_anNameWidths.clear();
}

void CDozenPlots::UpdatePlots() {
  for (plotting::MPlotCurvilinear* plot : m_apPlots) {
    plot->Refresh();
  }
  // The number of channels decides whether a legend takes room, so the places may change along
  // with the data.
  RecalcLayout();
}

void CDozenPlots::SetCornerLabels() {
  for (std::size_t i = 0; i < kPlots; ++i) {
    m_apPlots[i]->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] =
        i < kMonths ? ::utilities::GetMonthAbbreviation(i).toStdString() : std::string("Annual");
  }
}

void CDozenPlots::ApplySettingsToAll(const plotting::CSettingsGroupMPlotCurvilinear& group) {
  for (plotting::MPlotCurvilinear* plot : m_apPlots) {
    plot->ApplySettingsGroup(group, true, false);
  }
  UpdatePlots();
  // The group was taken from a single plot; setting the labels again makes sure that each plot
  // names its own month whatever the group carried.
  SetCornerLabels();
}

void CDozenPlots::OnPlotSettingsChangedAt(int index) {
  // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
  // index.
  if (index < 0 || static_cast<std::size_t>(index) >= kPlots) {
    return;
  }
  // The changed plot receives its own settings as well, which keeps the loop free of a special
  // case.
  ApplySettingsToAll(m_apPlots[static_cast<std::size_t>(index)]->GetSettingsGroup());
  if (m_ownerCallback) {
    m_ownerCallback();
  }
  update();
}

void CDozenPlots::MeasureAreas(platform::SPixelRect& client, int& legendWidth, int& legendHeight) {
  client = {0, 0, width(), height() - kBottomMargin};
  m_anNameWidths.clear();
  int widest = 0;
  for (const std::string& name : m_asChannelNames) {
    // An unnamed channel has width 0, which the row layout below takes as a sign to reserve no
    // room for it.
    const int w = name.empty() ? 0 : platform::MeasureText(LegendFont(), name).cx;
    m_anNameWidths.push_back(w);
    widest = std::max(widest, w);
  }
  legendWidth = 0;
  legendHeight = 0;
  if (HasLegend()) {
    if (m_nLegendLayout == LEGEND_COLUMN) {
      // Two channels whose wider name measures 40 need 11 + 3 + 40 = 54 by 26 pixels as a column.
      legendWidth = kLegendLineLength + kLegendSpacing + widest;
      legendHeight = static_cast<int>(m_asChannelNames.size()) * kLegendRowHeight;
    } else {
      for (const int w : m_anNameWidths) {
        // In a row, a name 40 wide takes 9 + 11 + 40 = 60 pixels.
        legendWidth += w > 0 ? 3 * kLegendSpacing + kLegendLineLength + w : 0;
      }
      legendHeight = kLegendRowHeight;
    }
  }
  platform::SPixelRect& area = m_rcPlotArea;
  area = client;
  area.nTop += kTitleBand;
  if (!m_sYAxisLabel.empty()) {
    area.nLeft += kYLabelBand;
  }
  if (!m_sXAxisLabel.empty()) {
    area.nBottom -= kXLabelBand;
  }
  if (HasLegend()) {
    if (m_nLegendLayout == LEGEND_ROW) {
      // When the year is shown, a column legend goes into the year's own column and takes nothing
      // from the plot area.
      area.nBottom -= kLegendSpacing + legendHeight;
    } else if (!m_bShowYear) {
      area.nRight -= legendWidth;
    }
  }
  // The minimum sizes keep the later divisions from giving plots of no size: 50 pixels over at
  // most 13 columns leave 3 each, and a height of at least 24 over at most 12 rows leaves 2.
  area.nRight = std::max(area.nRight, area.nLeft + kSmallestAreaWidth);
  area.nBottom = std::max(area.nBottom, client.nTop + kSmallestAreaBottom);
}

void CDozenPlots::RecalcLayout() {
  platform::SPixelRect client;
  int legendWidth = 0;
  int legendHeight = 0;
  MeasureAreas(client, legendWidth, legendHeight);
  const platform::SPixelRect& area = m_rcPlotArea;
  m_nColumns = GetColumnsForShape(area.Width(), area.Height());
  // The year takes one column more than the months: an area 800 wide with 4 month columns gives
  // cells of 160.
  const int plotWidth = area.Width() / (m_nColumns + (m_bShowYear ? 1 : 0));
  const int rows = static_cast<int>(kMonths) / m_nColumns;
  const int plotHeight = area.Height() / rows;
  // Cleared first, so that the rectangle of an earlier legend doesn't survive when fewer than two
  // channels remain.
  m_rcLegend = {};
  if (HasLegend()) {
    if (m_nLegendLayout == LEGEND_COLUMN) {
      m_rcLegend.nTop = area.nTop + 2;
      m_rcLegend.nBottom = m_rcLegend.nTop + legendHeight;
      // Centres the legend in the year's column: with cells of 160 in an area ending at 800, a
      // legend 60 wide ends at 750 and starts at 690.
      m_rcLegend.nRight = m_bShowYear ? area.nRight - (plotWidth - legendWidth) / 2 : client.nRight - 4;
      m_rcLegend.nLeft = m_rcLegend.nRight - legendWidth;
    } else {
      m_rcLegend.nBottom = client.nBottom;
      m_rcLegend.nTop = m_rcLegend.nBottom - legendHeight;
      m_rcLegend.nLeft = area.nLeft + (area.Width() - legendWidth) / 2;
      m_rcLegend.nRight = m_rcLegend.nLeft + legendWidth;
    }
  }
  for (std::size_t i = 0; i < kPlots; ++i) {
    // Column -1 marks the year's plot, which goes in the last row against the right edge. Pixels
    // lost to the integer division therefore lie between the months and the year.
    const int column = i < kMonths ? static_cast<int>(i) % m_nColumns : -1;
    const int row = i < kMonths ? static_cast<int>(i) / m_nColumns : rows - 1;
    const int left = column >= 0 ? area.nLeft + column * plotWidth : area.nRight - plotWidth;
    plotting::MPlotCurvilinear& plot = *m_apPlots[i];
    plot.SetPlotSize(plotWidth, plotHeight);
    plot.setGeometry(left, area.nTop + row * plotHeight, plotWidth, plotHeight);
    plot.setVisible(i < kMonths || m_bShowYear);
    plot.update();
  }
}

std::string CDozenPlots::GetAxisText(const std::string& label, const std::string& units) const {
  return units.empty() ? label : label + " (" + units + ")";
}

bool CDozenPlots::IsTitleShown() const {
  // The comparison is strict: a title 200 wide needs a plot area of at least 386.
  return platform::MeasureText(plotting::PlotFont(kTitleFontSize, true), GetShownTitle()).cx + kTitleClearance <
         m_rcPlotArea.Width();
}

bool CDozenPlots::IsYAxisTextShown() const {
  // Without a label the layout keeps no band for the text, so the units
  // alone are not drawn either.
  return !m_sYAxisLabel.empty() &&
         platform::MeasureText(plotting::PlotFont(kAxisFontSize, true), GetAxisText(m_sYAxisLabel, m_sYUnits)).cx <
         m_rcPlotArea.Height();
}

void CDozenPlots::DrawTexts(platform::CDrawContext& dc) const {
  const platform::SPixelRect& area = m_rcPlotArea;
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  if (IsYAxisTextShown()) {
    // The text runs upwards, which is why IsYAxisTextShown compares its width with the area's
    // height.
    dc.SelectFont(plotting::PlotFont(kAxisFontSize, true, 900));
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.TextOut(1, (area.nTop + area.nBottom) / 2, GetAxisText(m_sYAxisLabel, m_sYUnits));
  }
  if (IsTitleShown()) {
    dc.SelectFont(plotting::PlotFont(kTitleFontSize, true));
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.TextOut(width() / 2, kTitleTop, GetShownTitle());
  }
  dc.SelectFont(plotting::PlotFont(kAxisFontSize, true));
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  dc.TextOut(width() / 2, area.nBottom - kXLabelLift, GetAxisText(m_sXAxisLabel, m_sXUnits));
  if (!HasLegend()) {
    return;
  }
  dc.SelectFont(LegendFont());
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_BOTTOM);
  int x = m_rcLegend.nLeft;
  for (std::size_t i = 0; i < m_asChannelNames.size(); ++i) {
    const bool column = m_nLegendLayout == LEGEND_COLUMN;
    // In a column each name has its own row, with baselines 13 and 26 below the legend's top; in a
    // row all share the first.
    const int baseline = m_rcLegend.nTop + (column ? static_cast<int>(i) + 1 : 1) * kLegendRowHeight;
    const int lineY = baseline - kLegendTextHeight / 2 - 3;
    dc.SelectPen({platform::EPenStyle::Solid, kLegendLineWidth, m_acrChannelColors[i]});
    dc.MoveTo(x, lineY);
    dc.LineTo(x + kLegendLineLength, lineY);
    dc.TextOut(x + kLegendLineLength + 2 * kLegendSpacing, baseline, m_asChannelNames[i]);
    if (!column) {
      // Only a row moves on to the right; in a column every entry starts at the same x.
      x += m_anNameWidths[i] + 4 * kLegendSpacing + kLegendLineLength;
    }
  }
}

void CDozenPlots::paintEvent(QPaintEvent*) {
  platform::CDrawContext dc(*this);
  DrawTexts(dc);
}

void CDozenPlots::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  // The stored rectangles follow every resize, so the next paint finds texts and plots in
  // agreement.
  RecalcLayout();
}

}  // namespace ui
