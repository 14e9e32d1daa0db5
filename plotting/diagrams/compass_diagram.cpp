/*
 * Lays out and draws a compass with sectors, booms and a legend for the diagrams derived from it.
 * RecalcLayout stores the client size, the size class and the diameter; GetCompass rebuilds the
 * geometry from these, and DrawCompassDiagram paints from it. Drawing therefore needs a layout
 * made beforehand.
 */
#include "plotting/diagrams/compass_diagram.h"

#include <algorithm>

namespace plotting {

namespace {

constexpr int kLegendGap = 12;
constexpr int kLegendLineHeight = 11;

}  // namespace

MPlotCompassDiagram::MPlotCompassDiagram(QWidget* pParent, int legendRoomLarge, int legendRoomSmall)
    : MPlotDiagram(pParent), m_nLegendRoomLarge(legendRoomLarge), m_nLegendRoomSmall(legendRoomSmall) {}

MPlotCompassDiagram::~MPlotCompassDiagram() = default;

void MPlotCompassDiagram::RecalcLayout() {
  MPlot::RecalcLayout();
  m_nClientWidth = GetPlotWidth();
  m_nClientHeight = GetPlotHeight();
  m_bLarge = std::min(m_nClientWidth, m_nClientHeight) >= kDiagramLargeFrom;
  // The tighter side decides. With legend rooms 39 and 23, a client of 200 x 150 gives min(176,
  // 111) = 111, and a small one of 120 x 300 gives min(112, 277) = 112.
  m_nDiameter = m_bLarge ? std::min(m_nClientWidth - 24, m_nClientHeight - m_nLegendRoomLarge)
                         : std::min(m_nClientWidth - 8, m_nClientHeight - m_nLegendRoomSmall);
}

SCompass MPlotCompassDiagram::GetCompass() const { return MakeTopCompass(m_nClientWidth, m_nDiameter, m_bLarge); }

void MPlotCompassDiagram::DrawCompassDiagram(platform::CDrawContext& dc, const std::vector<SSectorFill>& sectors,
                                             const std::vector<SCompassBoom>& booms,
                                             const std::vector<SLegendLine>& legend) const {
  // Puts the caller's drawing state back on return, since the steps below change pens, brushes,
  // fonts and alignment.
  const CDrawStateKeeper keeper(dc);
  const SCompass compass = GetCompass();
  platform::SFont font;
  font.nHeight = -9;
  dc.SelectFont(font);
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  DrawCompassDisc(dc, compass);
  for (const SSectorFill& sector : sectors) {
    DrawCompassSector(dc, compass, sector.m_fStart, sector.m_fEnd, {platform::EPenStyle::Null, 0, 0}, sector.m_crFill);
  }
  for (const SCompassBoom& boom : booms) {
    DrawCompassBoom(dc, compass, boom, m_nLabelFontSize);
  }
  // The sectors are painted over the disc's circle, so it is drawn again on top of them.
  DrawCompassOutline(dc, compass);
  DrawCompassMast(dc, compass);
  if (m_bLarge) {
    DrawCompassLabels(dc, compass, m_nLabelFontSize, m_settings.m_fontSizes.m_nAxisTitles, 5, -6);
  }
  // The booms and the compass labels have selected fonts of their own.
  dc.SelectFont(font);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetBkMode(platform::EBackgroundMode::Opaque);
  for (std::size_t i = 0; i < legend.size(); ++i) {
    dc.SetBkColor(legend[i].m_crBackground);
    dc.TextOut(compass.m_rcBox.nLeft, m_nDiameter + kLegendGap + kLegendLineHeight * static_cast<int>(i),
               legend[i].m_sText);
  }
}

}  // namespace plotting
