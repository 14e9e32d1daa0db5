/*
 * Fixes the order in which a diagram is drawn, turns compass angles into pixels, and saves and
 * restores the drawing state around a picture. Draw renews the layout first, so that frame and
 * picture work from current sizes.
 */
#include "plotting/diagrams/plot_diagram.h"

#include <cmath>

namespace plotting {

MPlotDiagram::MPlotDiagram(QWidget* pParent) : MPlot(pParent) {}

MPlotDiagram::~MPlotDiagram() = default;

void MPlotDiagram::Draw(platform::CDrawContext& dc) {
  RecalcLayout();
  DrawFrame(dc);
  DrawDiagram(dc);
}

platform::SDrawPoint CompassPoint(int cx, int cy, float radius, float degrees) {
  const float radians = degrees * (4.0f * std::atan(1.0f)) / 180.0f;
  // Sine goes with x and cosine with y because 0 degrees points up and pixel rows grow downwards:
  // radius 10 at 90 degrees gives (cx + 10, cy).
  return {cx + static_cast<int>(radius * std::sin(radians)), cy - static_cast<int>(radius * std::cos(radians))};
}

CDrawStateKeeper::CDrawStateKeeper(platform::CDrawContext& dc)
    : m_dc(dc),
      m_pen(dc.SelectPen({})),
      m_brush(dc.SelectBrush(platform::SBrush::Null())),
      m_font(dc.SelectFont({})),
      m_crText(dc.SetTextColor(platform::kBlack)),
      m_crBackground(dc.SetBkColor(platform::kWhite)),
      m_eBkMode(dc.SetBkMode(platform::EBackgroundMode::Transparent)),
      m_nTextAlign(dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP)) {
  // Each select above answered what was there; it goes back in place.
  dc.SelectPen(m_pen);
  dc.SelectBrush(m_brush);
  dc.SelectFont(m_font);
  dc.SetTextColor(m_crText);
  dc.SetBkColor(m_crBackground);
  dc.SetBkMode(m_eBkMode);
  dc.SetTextAlign(m_nTextAlign);
}

// The context is held by reference, so it must outlive the keeper.
CDrawStateKeeper::~CDrawStateKeeper() {
  m_dc.SelectPen(m_pen);
  m_dc.SelectBrush(m_brush);
  m_dc.SelectFont(m_font);
  m_dc.SetTextColor(m_crText);
  m_dc.SetBkColor(m_crBackground);
  m_dc.SetBkMode(m_eBkMode);
  m_dc.SetTextAlign(m_nTextAlign);
}

}  // namespace plotting
