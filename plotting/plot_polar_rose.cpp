/*
 * Keeps the rose's series in two vectors joined by index alone, the values in m_data.m_series and
 * the display records in m_roseSettings.m_channels, so AddData grows both and ClearData empties
 * both. SetSeriesShown flips a series' switch and keeps m_shownOrder in step with it. The switches
 * also decide which series GetMinimum and GetMaximum look at when the radial range is worked out.
 * DrawPolarData refreshes that range, draws the grid, and hands the shown series to DrawSeries,
 * which picks the polar drawing call by the record's style.
 */
#include "plotting/plot_polar_rose.h"

#include <algorithm>

namespace plotting {

float MPlotRoseDataArray::GetMinimum() const {
  bool bAny = false;
  float lo = 0.0f;
  for (const MPlotRoseData& s : m_series) {
    if (s.m_bShown && s.m_bHasData) {
      // The first series that counts replaces the starting 0 instead of competing with it, so a
      // lone minimum of 4 gives 4, not 0.
      lo = bAny ? std::min(lo, s.m_fMinimum) : s.m_fMinimum;
      bAny = true;
    }
  }
  return lo;
}

float MPlotRoseDataArray::GetMaximum() const {
  bool bAny = false;
  float hi = 1.0f;
  for (const MPlotRoseData& s : m_series) {
    if (s.m_bShown && s.m_bHasData) {
      // As with the minimum, the starting 1 is only a fallback: a lone maximum of 0.3 gives 0.3.
      hi = bAny ? std::max(hi, s.m_fMaximum) : s.m_fMaximum;
      bAny = true;
    }
  }
  return hi;
}

MPlotRose::MPlotRose(QWidget* pParent) : MPlotPolar(pParent) {}

MPlotRose::~MPlotRose() = default;

void MPlotRose::AddSeries(const std::vector<float>& values, platform::ColorRef color, const std::string& name,
                          bool show) {
  CChannelPropertiesMPlotRose channel;
  channel.m_eSeriesKind = ROSE_LINE;
  channel.m_sName = name;
  channel.m_sUnits = m_polarSettings.GetRadialUnitsText();
  channel.m_crDefaultColor = color;
  AddData(values, channel, show);
}

void MPlotRose::AddData(const std::vector<float>& values, const CChannelPropertiesMPlotRose& channel, bool show) {
  MPlotRoseData& series = m_data.m_series.emplace_back();
  series.m_values = values;
  series.m_bHasData = GetValueRange(values, series.m_fMinimum, series.m_fMaximum);
  // The record has to be in place before anything walks m_series, because the other methods read
  // m_channels at the same index unchecked.
  m_roseSettings.m_channels.push_back(channel);
  RecomputeRadialRange();
  if (show) {
    // The series is still hidden here, so this call sees a change and enters the index in
    // m_shownOrder. Setting m_bShown directly would leave the order without it.
    SetSeriesShown(m_data.m_series.size() - 1, true);
    // The range worked out above left this series out, since it was not yet shown.
    RecomputeRadialRange();
    RecalcLayout();
  }
}

void MPlotRose::ClearData() {
  m_data.m_series.clear();
  m_roseSettings.m_channels.clear();
  m_shownOrder.clear();
}

void MPlotRose::SetSeriesShown(std::size_t index, bool shown) {
  MPlotRoseData& series = m_data.m_series[index];
  // Returning on no change keeps an index from entering m_shownOrder twice, and means the find
  // below has an entry to hit; erasing end() would be undefined.
  if (series.m_bShown == shown) {
    return;
  }
  series.m_bShown = shown;
  if (shown) {
    m_shownOrder.push_back(index);
  } else {
    m_shownOrder.erase(std::find(m_shownOrder.begin(), m_shownOrder.end(), index));
  }
}

MPlotVisibilitySettings MPlotRose::GetVisibilitySettings() const {
  MPlotVisibilitySettings visibility;
  for (std::size_t i = 0; i < m_data.m_series.size(); ++i) {
    visibility.m_shown[m_roseSettings.m_channels[i].GetText()] = m_data.m_series[i].m_bShown;
  }
  return visibility;
}

void MPlotRose::ApplyVisibilitySettings(const MPlotVisibilitySettings& visibility) {
  for (std::size_t i = 0; i < m_data.m_series.size(); ++i) {
    const std::string& name = m_roseSettings.m_channels[i].GetText();
    if (visibility.HasEntry(name)) {
      // Going through SetSeriesShown keeps m_shownOrder right; newly shown series join its end in
      // series order.
      SetSeriesShown(i, visibility.IsShown(name));
    }
  }
}

void MPlotRose::GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const {
  entries.clear();
  listed.clear();
  for (std::size_t i = 0; i < m_data.m_series.size(); ++i) {
    const CChannelPropertiesMPlotRose& channel = m_roseSettings.m_channels[i];
    CLegendEntry& entry = entries.emplace_back();
    entry.m_strLabel = channel.GetText();
    entry.m_crColor = channel.GetColor();
    entry.m_nSymbol = CLegendEntry::SYMBOL_LINE;
    entry.m_bShown = m_data.m_series[i].m_bShown;
    // Hidden series still get an entry. With the second of three hidden, there are three entries
    // and listed is {0, 2}.
    if (entry.m_bShown) {
      listed.push_back(static_cast<int>(i));
    }
  }
}

void MPlotRose::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotPolar::GetSettingsCopies(copies);
  copies.rose = m_roseSettings;
  copies.shownOrder = m_shownOrder;
  copies.placementName = "DlgMPlotRoseSettings";
}

void MPlotRose::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // Copies without rose records leave the present ones alone. Otherwise the whole list is
  // replaced, so it must hold a record for each series.
  if (copies.rose) {
    m_roseSettings = *copies.rose;
  }
  MPlotPolar::ApplySettingsCopies(copies);
}

void MPlotRose::RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) {
  // Without this copy the scaling would pile up: two renderings at 0.5 would take a width of 4 to
  // 2 and then to 1.
  const MPlotRoseSettings saved = m_roseSettings;
  for (CChannelPropertiesMPlotRose& channel : m_roseSettings.m_channels) {
    // The cast drops the fraction, so 3 at a factor of 0.5 becomes 1.
    channel.m_iLineWidth = static_cast<std::int32_t>(static_cast<float>(channel.m_iLineWidth) *
                                                     settings.m_fLineWidthFactor);
  }
  MPlotPolar::RenderWithSettings(dc, settings);
  m_roseSettings = saved;
}

void MPlotRose::DrawPolarData(platform::CDrawContext& dc) {
  // The grid follows the first series, shown or not; series with other counts still space their
  // values by their own.
  const int sectors = m_data.m_series.empty() ? 16 : static_cast<int>(m_data.m_series.front().m_values.size());
  // SetSeriesShown does not refresh the range, so it is done here before values become radii.
  RecomputeRadialRange();
  DrawPolarGrid(dc, sectors);
  const auto isBars = [&](std::size_t i) {
    const std::int32_t style = m_roseSettings.m_channels[i].m_eSeriesKind;
    return style == ROSE_BARS || style == ROSE_OUTLINED_BARS;
  };
  const int barCount = static_cast<int>(std::count_if(m_shownOrder.begin(), m_shownOrder.end(), isBars));
  int bar = 0;
  // Areas and bars first, so that lines and markers lie over them.
  for (std::size_t i = 0; i < m_data.m_series.size(); ++i) {
    if (!m_data.m_series[i].m_bShown) {
      continue;
    }
    // Slots follow series order, not m_shownOrder. With bars at 0 and 2 shown and 1 hidden,
    // barCount is 2 and the slots are 0 and 1.
    if (isBars(i)) {
      DrawSeries(dc, i, bar++, barCount);
    } else if (m_roseSettings.m_channels[i].m_eSeriesKind == ROSE_AREA) {
      DrawSeries(dc, i, 0, barCount);
    }
  }
  for (std::size_t i = 0; i < m_data.m_series.size(); ++i) {
    if (m_data.m_series[i].m_bShown && !isBars(i) && m_roseSettings.m_channels[i].m_eSeriesKind != ROSE_AREA) {
      DrawSeries(dc, i, 0, barCount);
    }
  }
  DrawRadialLabels(dc);
}

void MPlotRose::DrawSeries(platform::CDrawContext& dc, std::size_t index, int barIndex, int barCount) {
  const std::vector<float>& values = m_data.m_series[index].m_values;
  const CChannelPropertiesMPlotRose& channel = m_roseSettings.m_channels[index];
  const std::size_t m = values.size();
  if (m == 1) {
    // A single missing value has no radius to draw.
    if (values[0] == kMissing) {
      return;
    }
    // One value covers the full circle, so it becomes an unfilled ring whatever the style. The
    // previous pen and brush are put back afterwards.
    const platform::SPen pen = dc.SelectPen({platform::EPenStyle::Solid, channel.m_iLineWidth, channel.GetColor()});
    const platform::SBrush brush = dc.SelectBrush(platform::SBrush::Null());
    const int r = ValueToRadius(values[0]);
    dc.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
    return;
  }
  if (m == 0) {
    return;
  }
  std::vector<float> directions(m);
  for (std::size_t i = 0; i < m; ++i) {
    // Eight values give steps of 45 degrees, from 0 to 315.
    directions[i] = 360.0f / static_cast<float>(m) * static_cast<float>(i);
  }
  switch (channel.m_eSeriesKind) {
    case ROSE_AREA:
      FillPolarPolygon(dc, values, directions, channel);
      break;
    case ROSE_BARS:
    case ROSE_OUTLINED_BARS:
      DrawSectorBars(dc, values, directions, channel, channel.m_eSeriesKind == ROSE_OUTLINED_BARS, barIndex,
                     barCount);
      break;
    default:
      break;
  }
  // The line goes first so that markers of the combined style lie on top of it.
  if (channel.m_eSeriesKind == ROSE_LINE_AND_MARKERS || channel.m_eSeriesKind == ROSE_LINE) {
    DrawPolarPolyline(dc, values, directions, channel, false);
  }
  if (channel.m_eSeriesKind == ROSE_MARKERS || channel.m_eSeriesKind == ROSE_LINE_AND_MARKERS) {
    DrawPolarMarkers(dc, values, directions, channel);
  }
}

}  // namespace plotting
