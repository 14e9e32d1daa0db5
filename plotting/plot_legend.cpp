/*
 * Decides whether the legend is shown, measures it for the layout and draws it. Everything starts
 * from the list of entries and a second list of indexes that picks the ones to show and their
 * order. Measuring and drawing work out gaps and row height separately but by the same formulas,
 * so a change to one must be made in the other, or the texts leave the space kept for them. Text
 * widths are cached between calls.
 */
#include "plotting/plot.h"

#include <algorithm>
#include <numeric>

#include "widgets/utilities/pin_marker.h"

namespace plotting {
namespace {

using platform::kBlack;
using platform::kWhite;

}  // namespace

// The plain plot lists nothing. Both vectors are emptied so that a caller's earlier content cannot
// remain.
void MPlot::GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const {
  entries.clear();
  listed.clear();
}

bool MPlot::IsLegendShown() const {
  const MPlotSettings::MPlotLegendSetting& legend = m_settings.m_legend;
  // Being switched off wins over every mode.
  if (!legend.m_bShown) {
    return false;
  }
  if (legend.m_nMode == MPlotSettings::LEGEND_ALWAYS) {
    return true;
  }
  if (legend.m_nMode == MPlotSettings::LEGEND_ONLY_ON_EXPORT) {
    return m_bRenderingForOutput;
  }
  std::vector<CLegendEntry> entries;
  std::vector<int> listed;
  GetLegendEntries(entries, listed);
  // In the remaining mode the legend appears from two listed entries on. The listed indexes count,
  // not the entries, which may include some that are not shown.
  return listed.size() >= 2;
}

// Gives one width per listed position, so callers index the result by position in the list and not
// by entry.
std::vector<int> MPlot::GetLegendTextWidths() const {
  std::vector<CLegendEntry> entries;
  std::vector<int> listed;
  GetLegendEntries(entries, listed);
  std::vector<std::string> labels;
  labels.reserve(listed.size());
  for (int i : listed) {
    const std::size_t index = static_cast<std::size_t>(i);
    // An index outside the entries, also a negative one that wraps to a huge value, gets an empty
    // text. Its width of 0 keeps the later positions in step.
    labels.push_back(index < entries.size() ? entries[index].m_strLabel : std::string());
  }
  // Every layout asks, and a view change lays the plot out: the texts are
  // measured again only when they or their size changed.
  const int size = m_settings.m_fontSizes.m_nLegendText;
  if (labels != m_legendWidthCache.labels || size != m_legendWidthCache.nFontSize) {
    const platform::SFont font = PlotFont(size, false);
    m_legendWidthCache.widths.clear();
    for (const std::string& label : labels) {
      m_legendWidthCache.widths.push_back(label.empty() ? 0 : platform::MeasureText(font, label).cx);
    }
    // Moved only after the loop above has read the labels.
    m_legendWidthCache.labels = std::move(labels);
    m_legendWidthCache.nFontSize = size;
  }
  return m_legendWidthCache.widths;
}

platform::SDrawSize MPlot::GetLegendSize() const {
  if (!IsLegendShown()) {
    return {0, 0};
  }
  const std::vector<int> widths = GetLegendTextWidths();
  if (widths.empty()) {
    return {0, 0};
  }
  // Whole-number arithmetic: a text size of 12 gives 72 / 5 = 14 pixels.
  const int nRowHeight = m_settings.m_fontSizes.m_nLegendText * 6 / 5;
  const int n = static_cast<int>(widths.size());
  switch (m_settings.m_legend.m_nPlacement) {
    case MPlotSettings::LEGEND_OUTSIDE_BELOW: {
      const int nTexts = std::accumulate(widths.begin(), widths.end(), 0);
      // An entry takes its symbol, its text and three gaps: one between symbol and text, two after
      // the text. With a gap of 5, a symbol of 20 and texts of 30, 40 and 50 this is 3 * 35 + 120
      // = 225.
      return {n * (3 * m_nLegendGapX + m_nLegendSymbolWidth) + nTexts, nRowHeight};
    }
    case MPlotSettings::LEGEND_OUTSIDE_RIGHT:
    case MPlotSettings::LEGEND_INSIDE_TOP_LEFT:
    case MPlotSettings::LEGEND_INSIDE_TOP_RIGHT:
    case MPlotSettings::LEGEND_INSIDE_BOTTOM_RIGHT:
    case MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT:
      // The widest text sets the column's width. Taking the maximum needs at least one width,
      // which the check for an empty list above ensures.
      return {m_nLegendSymbolWidth + m_nLegendGapX + *std::max_element(widths.begin(), widths.end()) + 5,
              nRowHeight * n};
    default:
      return {0, 0};
  }
}

int MPlot::GetLegendWidth() const {
  if (m_settings.m_legend.m_nPlacement != MPlotSettings::LEGEND_OUTSIDE_RIGHT) {
    return 0;
  }
  const int cx = GetLegendSize().cx;
  // A legend without size must not reserve the gap either.
  return cx == 0 ? 0 : cx + m_nLegendGapX;
}

// The check sits here alone; DrawLegend draws without asking whether the legend is shown.
void MPlot::DrawLegendIfShown(platform::CDrawContext& dc) {
  if (IsLegendShown()) {
    DrawLegend(dc);
  }
}

void MPlot::DrawLegend(platform::CDrawContext& dc) { DrawLegendAt(m_rcLegend.nLeft, m_rcLegend.nTop, dc); }

void MPlot::DrawLegendAt(int x, int y, platform::CDrawContext& dc) {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  const platform::SFont previousFont = dc.SelectFont(PlotFont(sizes.m_nLegendText, false));
  // With bottom alignment the y given to TextOut is the lower edge of the text, so the baselines
  // below are the lower edges of the rows.
  dc.SetTextAlign(platform::TA_BOTTOM | platform::TA_LEFT);
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  std::vector<CLegendEntry> entries;
  std::vector<int> listed;
  GetLegendEntries(entries, listed);
  const int nRowHeight = sizes.m_nLegendText * 6 / 5;
  // Puts the pen and brush back after each symbol, so one entry's colour does not reach the next.
  // An entry with another symbol kind gets its text only.
  const auto drawSymbol = [&](const CLegendEntry& entry, int left, int baseline) {
    if (entry.m_nSymbol == CLegendEntry::SYMBOL_LINE) {
      // Lifts the line from the lower edge towards the middle of the text: 8 pixels when
      // m_nAxisNumbers is 12.
      const int lineY = baseline - sizes.m_nAxisNumbers / 2 - 2;
      const platform::SPen previous =
          dc.SelectPen({platform::EPenStyle::Solid, m_nLegendLineWidth, entry.m_crColor});
      dc.MoveTo(left, lineY);
      dc.LineTo(left + m_nLegendSymbolWidth, lineY);
      dc.SelectPen(previous);
    } else if (entry.m_nSymbol == CLegendEntry::SYMBOL_PIN) {
      const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 1, kBlack});
      const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Solid(entry.m_crColor));
      utilities::DrawPinMarker(dc, {left + m_nLegendSymbolWidth / 2 - 4, baseline}, 1, 1);
      dc.SelectBrush(previousBrush);
      dc.SelectPen(previousPen);
    }
  };
  // Null for an index outside the entries; the loops then draw nothing for that position.
  const auto entryAt = [&](int k) -> const CLegendEntry* {
    const std::size_t index = static_cast<std::size_t>(listed[static_cast<std::size_t>(k)]);
    return index < entries.size() ? &entries[index] : nullptr;
  };
  // The second branch tests a range, so the right and inside placements must stay consecutive in
  // the enumeration, from LEGEND_OUTSIDE_RIGHT to LEGEND_INSIDE_BOTTOM_LEFT.
  const int placement = m_settings.m_legend.m_nPlacement;
  if (placement == MPlotSettings::LEGEND_OUTSIDE_BELOW) {
    const int baseline = y + nRowHeight;
    const std::vector<int> widths = GetLegendTextWidths();
    for (std::size_t k = 0; k < listed.size(); ++k) {
      if (const CLegendEntry* pEntry = entryAt(static_cast<int>(k))) {
        drawSymbol(*pEntry, x, baseline);
        dc.TextOut(x + m_nLegendSymbolWidth + m_nLegendGapX, baseline, pEntry->m_strLabel);
      }
      // Advances even when nothing was drawn, which keeps the row as long as GetLegendSize
      // reckons.
      x += 3 * m_nLegendGapX + (k < widths.size() ? widths[k] : 0) + m_nLegendSymbolWidth;
    }
  } else if (placement >= MPlotSettings::LEGEND_OUTSIDE_RIGHT && placement <= MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT) {
    // An inside legend lies over the plot, so it gets a white box with a black outline. The box
    // comes before the entries, as it would cover them otherwise.
    if (placement != MPlotSettings::LEGEND_OUTSIDE_RIGHT && !listed.empty()) {
      const platform::SDrawSize size = GetLegendSize();
      const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 1, kBlack});
      const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Solid(kWhite));
      dc.Rectangle({x - m_nLegendGapX, y - m_nLegendGapY, x + size.cx + m_nLegendGapX, y + size.cy + m_nLegendGapY});
      dc.SelectBrush(previousBrush);
      dc.SelectPen(previousPen);
    }
    for (std::size_t k = 0; k < listed.size(); ++k) {
      if (const CLegendEntry* pEntry = entryAt(static_cast<int>(k))) {
        // Row k ends k + 1 row heights below the top: at 14 pixels a row, the first two baselines
        // are y + 14 and y + 28.
        const int baseline = y + nRowHeight * static_cast<int>(k + 1);
        drawSymbol(*pEntry, x, baseline);
        dc.TextOut(x + m_nLegendGapX + m_nLegendSymbolWidth, baseline, pEntry->m_strLabel);
      }
    }
  }
  dc.SelectFont(previousFont);
}

}  // namespace plotting
