#pragma once
// A compass with the booms of two or more anemometers at their
// orientations, the direction sectors in which each boom is the one to use
// shaded in its tint, and a legend line per boom.

#include <string>
#include <vector>

#include "plotting/diagrams/compass_diagram.h"

namespace plotting {

class CDiagramOptimalBoomOrientation : public MPlotCompassDiagram {
 public:
  struct SBoom {
    std::string m_sColumnLabel;
    float m_fOrientation = 0.0f;  // compass degrees
    platform::ColorRef m_crBoomColor = 0;
    platform::ColorRef m_crTintColor = 0;  // behind its legend line
  };
  // Clockwise from the start to the end angle.
  struct SSector {
    bool m_bShown = true;
    float m_fStartAngle = 0.0f;
    float m_fEndAngle = 0.0f;
    bool m_bSkipped = false;
    platform::ColorRef m_crFillColor = 0;
  };

  explicit CDiagramOptimalBoomOrientation(QWidget* pParent = nullptr);
  ~CDiagramOptimalBoomOrientation() override;

  // Sectors that are hidden or skipped are left out.
  void DrawDiagram(platform::CDrawContext& dc) override;

  std::vector<SBoom> m_aBooms;
  std::vector<SSector> m_aSectors;
};

}  // namespace plotting
