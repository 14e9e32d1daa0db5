/*
 * Fits a turbine into the client area and draws it over sky and ground. RecalcLayout derives one
 * scale and the ground's offset from the public dimensions, and YOfHeight and XOfOffset use both
 * to turn metres into pixels for the drawing. A scale of 0 marks a layout without a turbine, so it
 * has to be ruled out before either conversion, which divides by it.
 */
#include "plotting/diagrams/rews_diagram.h"

#include <cmath>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace plotting {

namespace {

constexpr platform::ColorRef kSky = platform::MakeColorRef(148, 207, 252);
constexpr platform::ColorRef kGround = platform::MakeColorRef(202, 165, 120);
constexpr platform::ColorRef kChord = platform::MakeColorRef(229, 229, 229);
constexpr int kTowerHalfWidth = 5;

}  // namespace

CDiagramREWS::CDiagramREWS(QWidget* pParent) : MPlotDiagram(pParent) {}

CDiagramREWS::~CDiagramREWS() = default;

void CDiagramREWS::RecalcLayout() {
  MPlot::RecalcLayout();
  m_nClientWidth = GetPlotWidth();
  m_nClientHeight = GetPlotHeight();
  const int roomX = m_nClientWidth - 2 * m_nMarginX;
  const int roomY = m_nClientHeight - 2 * m_nMarginY;
  const float radius = m_fRotorDiameter / 2.0f;
  const float top = m_fHubHeight + radius;
  // With the hub at 80 and a diameter of 100 the picture spans 130 metres from the ground. With
  // the hub at 40 the disk reaches below ground, so its whole diameter counts instead of the 90
  // metres above.
  const float extent = m_fHubHeight >= radius ? top : m_fRotorDiameter;
  // A scale of 0 would divide every height by zero.
  if (m_fRotorDiameter <= 0.0f || roomX <= 0 || roomY <= 0 || extent <= 0.0f) {
    m_fMetresPerPixel = 0.0f;
    m_nGroundOffset = m_nMarginY;
    return;
  }
  const float byWidth = m_fRotorDiameter / static_cast<float>(roomX);
  const float byHeight = extent / static_cast<float>(roomY);
  // The larger value is the coarser scale, the one that fits both directions. At 100 by 400
  // pixels, hub 80 and diameter 100, the width gives 100/90 against 130/360; the rotor's top is
  // then 117 pixels up and the offset 400 - 117 - 20 = 263.
  if (byWidth > byHeight) {
    m_fMetresPerPixel = byWidth;
    m_nGroundOffset = m_nClientHeight - utilities::RoundToInt(top / byWidth) - m_nMarginY;
  } else {
    m_fMetresPerPixel = byHeight;
    m_nGroundOffset = m_nMarginY;
  }
}

int CDiagramREWS::YOfHeight(float metres) const {
  return m_nClientHeight - m_nGroundOffset - utilities::RoundToInt(metres / m_fMetresPerPixel);
}

int CDiagramREWS::XOfOffset(float metres) const {
  return m_nClientWidth / 2 + utilities::RoundToInt(metres / m_fMetresPerPixel);
}

void CDiagramREWS::DrawFrame(platform::CDrawContext& dc) {
  const CDrawStateKeeper keeper(dc);
  dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
  dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
  const platform::SPixelRect& plot = GetPlotRect();
  dc.Rectangle({plot.nLeft - 1, plot.nTop - 1, plot.nRight + 2, plot.nBottom + 1});
}

void CDiagramREWS::DrawDiagram(platform::CDrawContext& dc) {
  const CDrawStateKeeper keeper(dc);
  const int w = m_nClientWidth;
  const int h = m_nClientHeight;
  const int ground = h - m_nGroundOffset;
  dc.FillSolidRect({0, 0, w, ground}, kSky);
  dc.FillSolidRect({0, ground, w, h}, kGround);
  dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
  dc.SelectBrush(platform::SBrush::Null());
  dc.Rectangle({0, 0, w, h});
  if (m_fMetresPerPixel <= 0.0f) {
    return;
  }

  dc.SelectPen({platform::EPenStyle::Solid, 2, platform::kBlack});
  dc.MoveTo(0, ground);
  dc.LineTo(w, ground);

  const int hub = YOfHeight(m_fHubHeight);
  dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
  dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
  dc.Rectangle({w / 2 - kTowerHalfWidth, hub, w / 2 + kTowerHalfWidth, ground});
  dc.Ellipse({w / 2 - kTowerHalfWidth, hub - kTowerHalfWidth, w / 2 + kTowerHalfWidth, hub + kTowerHalfWidth});

  const float radius = m_fRotorDiameter / 2.0f;
  // Without a fill the tower and the background stay visible inside the rotor.
  dc.SelectBrush(platform::SBrush::Null());
  dc.SelectPen({platform::EPenStyle::Solid, 2, platform::kWhite});
  dc.Ellipse({XOfOffset(-radius), YOfHeight(m_fHubHeight + radius), XOfOffset(radius) + 1,
              YOfHeight(m_fHubHeight - radius) + 1});

  dc.SelectPen({platform::EPenStyle::Solid, 1, kChord});
  // Chords lie between neighbours, so fewer than two heights give none.
  for (std::size_t i = 1; i < m_afHeights.size(); ++i) {
    const float middle = (m_afHeights[i - 1] + m_afHeights[i]) / 2.0f;
    // Comes down to hub height minus middle, positive below the hub: 80 - 70 = 10.
    const float fromCentre = radius - (middle - (m_fHubHeight - radius));
    // A mid-height beyond the disk has no chord.
    if (std::fabs(fromCentre) > radius) {
      continue;
    }
    // The check above keeps the ratio within -1 and 1, where the arc cosine is defined; 10 metres
    // from the centre at radius 50 give about 49.
    const float halfChord = radius * std::sin(std::acos(fromCentre / radius));
    const int y = YOfHeight(middle);
    dc.MoveTo(XOfOffset(-halfChord), y);
    dc.LineTo(XOfOffset(halfChord), y);
  }
}

}  // namespace plotting
