/*
 * Turns the configured booms and sectors into the plain lists that the base class's
 * DrawCompassDiagram takes, rebuilding them from the public members on each drawing.
 */
#include "plotting/diagrams/optimal_boom_orientation_diagram.h"

namespace plotting {

// One legend line below the disc: 21 pixels when large, 5 when small.
CDiagramOptimalBoomOrientation::CDiagramOptimalBoomOrientation(QWidget* pParent)
    : MPlotCompassDiagram(pParent, 21, 5) {}

CDiagramOptimalBoomOrientation::~CDiagramOptimalBoomOrientation() = default;

void CDiagramOptimalBoomOrientation::DrawDiagram(platform::CDrawContext& dc) {
  std::vector<SSectorFill> sectors;
  for (const SSector& sector : m_aSectors) {
    if (sector.m_bShown && !sector.m_bSkipped) {
      sectors.push_back({sector.m_fStartAngle, sector.m_fEndAngle, sector.m_crFillColor});
    }
  }
  std::vector<SCompassBoom> booms;
  std::vector<SLegendLine> legend;
  // Spokes and legend lines are filled in the same pass, so both follow the order of m_aBooms; the
  // spoke takes the boom colour, the legend line the tint.
  for (const SBoom& boom : m_aBooms) {
    booms.push_back({boom.m_sColumnLabel, boom.m_fOrientation, boom.m_crBoomColor});
    legend.push_back({"'" + boom.m_sColumnLabel + "' is optimal", boom.m_crTintColor});
  }
  DrawCompassDiagram(dc, sectors, booms, legend);
}

}  // namespace plotting
