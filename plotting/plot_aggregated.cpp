/*
 * Lays several plots out in a grid under a shared title and legend and draws them through one
 * context. RecalcLayout turns the window size into a title band, a legend band and one cell per
 * sub-plot; Draw runs it first, because it looks up the cells by sub-plot index. For each
 * sub-plot, Draw moves the viewport origin into the cell, lets the plot draw itself there and
 * moves the origin back. Render and RenderWithSettings set flags from which Draw chooses how a
 * sub-plot is drawn.
 */
#include "plotting/plot_aggregated.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace plotting {

MPlotAggregatedPlot::MPlotAggregatedPlot(QWidget* pParent) : MPlot(pParent) {
  // Always painted through the off-screen buffer.
  SetDoubleBuffered(true);
}

MPlotAggregatedPlot::~MPlotAggregatedPlot() = default;

std::string MPlotAggregatedPlot::GetTitle() const {
  return m_strTitleOverride.empty() ? m_strTitle : m_strTitleOverride;
}

// A negative count becomes zero. Entries below the new count are kept, so a grown grid still holds
// its earlier sub-plots; a new slot is null until SetSubPlot fills it.
void MPlotAggregatedPlot::SetSubPlotCount(int n) {
  m_subPlots.resize(static_cast<std::size_t>(std::max(0, n)));
  m_nSelected = 0;
}

// Dereferences pPlot at once, so it must not be null.
void MPlotAggregatedPlot::AddSubPlot(std::shared_ptr<MPlot> pPlot) {
  pPlot->GetSettings().m_legend.m_bShown = false;
  if (m_subPlots.empty()) {
    m_nSelected = 0;
  }
  m_subPlots.push_back(std::move(pPlot));
}

void MPlotAggregatedPlot::SetSubPlot(int i, std::shared_ptr<MPlot> pPlot, bool bSelect) {
  // at() throws std::out_of_range for a slot that does not exist; a negative i becomes a huge
  // index and throws as well. The selection is then left as it was.
  m_subPlots.at(static_cast<std::size_t>(i)) = std::move(pPlot);
  if (bSelect) {
    m_nSelected = i;
  }
}

void MPlotAggregatedPlot::ReplaceSubPlots(const std::vector<std::shared_ptr<MPlot>>& plots) {
  SetSubPlotCount(static_cast<int>(plots.size()));
  for (std::size_t i = 0; i < plots.size(); ++i) {
    SetSubPlot(static_cast<int>(i), plots[i], i == 0);
  }
}

// Null covers three cases: nothing selected yet (-1), an index past the end, such as 0 after
// SetSubPlotCount(0), and a selected slot that is still empty.
MPlot* MPlotAggregatedPlot::GetSelectedPlot() const {
  if (m_nSelected < 0 || static_cast<std::size_t>(m_nSelected) >= m_subPlots.size()) {
    return nullptr;
  }
  return m_subPlots[static_cast<std::size_t>(m_nSelected)].get();
}

void MPlotAggregatedPlot::UpdatePlotSize() {
  for (const std::shared_ptr<MPlot>& pPlot : m_subPlots) {
    if (pPlot) {
      pPlot->UpdatePlotSize();
    }
  }
  MPlot::UpdatePlotSize();
}

void MPlotAggregatedPlot::FillPlotArea(platform::CDrawContext& dc) {
  dc.FillSolidRect({0, 0, m_nWidth, m_nHeight},
                   platform::ToColorRef(QGuiApplication::palette().color(QPalette::Button)));
}

// Although const, it writes to the selected sub-plot: the legend is switched on for the
// measurement and left off afterwards.
platform::SDrawSize MPlotAggregatedPlot::MeasureCommonLegend() const {
  MPlot* pSelected = GetSelectedPlot();
  if (pSelected == nullptr) {
    return {0, 0};
  }
  MPlotSettings::MPlotLegendSetting& legend = pSelected->GetSettings().m_legend;
  legend.m_bShown = true;
  legend.m_nMode = MPlotSettings::LEGEND_ALWAYS;
  const platform::SDrawSize size = pSelected->GetLegendSize();
  legend.m_bShown = false;
  return size;
}

void MPlotAggregatedPlot::RecalcLayout() {
  const int w = m_nWidth;
  const int h = m_nHeight;
  const int n = static_cast<int>(m_subPlots.size());
  int columns = 1;
  int best = -1;
  // Tries every column count and keeps the one with the largest square that fits a cell. Four
  // plots in 800x300 give 75, 150, 150 and 200 for one to four columns, so four columns win. On a
  // tie the smaller column count stays. The bands are not yet taken off the height here.
  for (int k = 1; k <= n; ++k) {
    const int rows = n / k + (n % k != 0 ? 1 : 0);
    const int cell = std::min(h / rows, w / k);
    if (cell > best) {
      best = cell;
      columns = k;
    }
  }
  const double rows = std::ceil(static_cast<double>(n) / columns);
  m_subPlotRects.assign(static_cast<std::size_t>(n), {});
  m_rcTitle = GetTitle().empty() ? platform::SPixelRect{} : platform::SPixelRect{0, 0, w, std::min(h, 15)};
  m_rcLegendBand = {};
  if (IsLegendShown() && GetSelectedPlot() != nullptr) {
    const platform::SDrawSize legend = MeasureCommonLegend();
    // The band is the legend's height plus 10; a legend too tall for the window gets the whole
    // window, never a negative top.
    m_rcLegendBand = {0, std::max(h - legend.cy - 10, 0), w, h};
  }
  const int titleHeight = m_rcTitle.Height();
  // No room left by the bands: cells of no height, which are not drawn.
  const double rowHeight =
      rows > 0 ? std::max(0.0, static_cast<double>(h - titleHeight - m_rcLegendBand.Height()) / rows) : 0.0;
  const double columnWidth = static_cast<double>(w) / columns;
  for (int i = 0; i < n; ++i) {
    const int j = i % columns;
    const int r = i / columns;
    // A cell's right edge and its neighbour's left edge come from the same product before
    // truncation, so no gaps open up. Three rows in a height of 500 give edges at 0, 166, 333 and
    // 500.
    m_subPlotRects[static_cast<std::size_t>(i)] = {
        static_cast<int>(j * columnWidth), static_cast<int>(r * rowHeight) + titleHeight,
        static_cast<int>((j + 1) * columnWidth), static_cast<int>((r + 1) * rowHeight) + titleHeight};
  }
}

void MPlotAggregatedPlot::Draw(platform::CDrawContext& dc) {
  UpdateLayout();
  if (!m_bRenderingForOutput) {
    FillPlotArea(dc);
  }
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    MPlot* pPlot = m_subPlots[i].get();
    const platform::SPixelRect& cell = m_subPlotRects[i];
    // A skipped sub-plot still takes up its cell, because the layout counts every slot.
    if (pPlot == nullptr || !pPlot->HasWindow() || cell.Height() <= 0 || cell.Width() <= 0) {
      continue;
    }
    pPlot->setGeometry(cell.nLeft, cell.nTop, cell.Width(), cell.Height());
    // The cell is added to the current origin, so a context that is already shifted keeps its
    // shift.
    const platform::SDrawPoint origin = dc.GetViewportOrg();
    dc.SetViewportOrg(origin.x + cell.nLeft, origin.y + cell.nTop);
    if (!m_bRenderingForOutput) {
      pPlot->Draw(dc);
    } else if (m_bRenderingWithSettings) {
      MPlotExportSettings record = m_exportSettings;
      record.m_nImageWidth = cell.Width();
      record.m_nImageHeight = cell.Height();
      record.m_bShowPlotTitle = true;
      record.m_bShowPlotLegend = false;
      pPlot->RenderWithSettings(dc, record);
    } else {
      pPlot->Render(dc);
    }
    dc.SetViewportOrg(origin.x, origin.y);
  }
  DrawTitle(dc);
  MPlot* pSelected = GetSelectedPlot();
  if (IsLegendShown() && pSelected != nullptr) {
    MPlotSettings::MPlotLegendSetting& legend = pSelected->GetSettings().m_legend;
    legend.m_bShown = true;
    legend.m_nPlacement = MPlotSettings::LEGEND_OUTSIDE_BELOW;
    legend.m_nMode = MPlotSettings::LEGEND_ALWAYS;
    const platform::SDrawSize size = pSelected->GetLegendSize();
    const int band = m_rcLegendBand.Height();
    pSelected->DrawLegendAt((m_nWidth - size.cx) / 2, (band - size.cy) / 2 + m_nHeight - band, dc);
    legend.m_bShown = false;
  }
}

void MPlotAggregatedPlot::DrawTitle(platform::CDrawContext& dc) {
  const int size = m_settings.m_fontSizes.m_nGraphTitle;
  const platform::SFont previousFont = dc.SelectFont(PlotFont(size, true));
  const platform::EBackgroundMode previousMode = dc.SetBkMode(platform::EBackgroundMode::Transparent);
  const unsigned previousAlign = dc.SetTextAlign(platform::TA_BASELINE | platform::TA_CENTER);
  const std::string title = GetTitle();
  if (!title.empty()) {
    dc.TextOut(m_nWidth / 2, size, title);
  }
  dc.SetTextAlign(previousAlign);
  dc.SetBkMode(previousMode);
  dc.SelectFont(previousFont);
}

void MPlotAggregatedPlot::Render(platform::CDrawContext& dc) {
  for (const std::shared_ptr<MPlot>& pPlot : m_subPlots) {
    if (pPlot) {
      // The sub-plots switch to output before the layout is worked out, since the selected one is
      // measured for the legend band.
      pPlot->SetRenderingForOutput(true);
    }
  }
  m_bRenderingForOutput = true;
  RecalcLayout();
  DrawForOutput(dc);
  m_bRenderingForOutput = false;
  RecalcLayout();
  for (const std::shared_ptr<MPlot>& pPlot : m_subPlots) {
    if (pPlot) {
      pPlot->SetRenderingForOutput(false);
    }
  }
}

void MPlotAggregatedPlot::RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) {
  const std::string title = m_strTitle;
  if (!settings.m_bShowPlotTitle) {
    m_strTitle.clear();
  }
  m_bRenderingWithSettings = true;
  // The flag and the record have to be in place before the base class renders, as Draw passes them
  // on to the sub-plots.
  m_exportSettings = settings;
  MPlot::RenderWithSettings(dc, settings);
  m_bRenderingWithSettings = false;
  m_strTitle = title;
}

}  // namespace plotting
