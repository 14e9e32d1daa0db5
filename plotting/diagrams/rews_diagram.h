#pragma once
// A wind turbine in side view over sky and ground: the tower up to the
// hub, the rotor disk, and the chords that cut the disk into the slices
// each measurement height stands for (between the mid-heights to its
// neighbours), as the rotor-equivalent wind speed weighs them.

#include <vector>

#include "plotting/diagrams/plot_diagram.h"

namespace plotting {

class CDiagramREWS : public MPlotDiagram {
 public:
  explicit CDiagramREWS(QWidget* pParent = nullptr);
  ~CDiagramREWS() override;

  // The scale from the client size: the rotor fills the width or the
  // height, whichever limits it, the ground at the bottom margin or below
  // it. Without a rotor or without room the scale is 0.
  void RecalcLayout() override;
  void DrawFrame(platform::CDrawContext& dc) override;
  // Sky, ground and border always; the turbine and its chords only at a
  // scale.
  void DrawDiagram(platform::CDrawContext& dc) override;

  // The pixel row of a height above ground, and the column of an offset
  // from the tower's axis, at the last layout's scale.
  int YOfHeight(float metres) const;
  int XOfOffset(float metres) const;

  float m_fHubHeight = 0.0f;      // metres above ground
  float m_fRotorDiameter = 0.0f;  // metres
  std::vector<float> m_afHeights;  // measurement heights, rising
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nGroundOffset = 0;  // the ground line above the bottom edge, pixels
  float m_fMetresPerPixel = 0.0f;
  int m_nMarginX = 5;
  int m_nMarginY = 20;
};

}  // namespace plotting
