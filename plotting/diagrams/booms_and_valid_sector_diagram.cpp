/*
 * Turns the diagram's public booms and sectors into the forms the compass base class draws, and
 * passes them on with the two legend lines.
 */
#include "plotting/diagrams/booms_and_valid_sector_diagram.h"

namespace plotting {

// Two legend lines below the disc: 39 pixels when large, 23 when small.
CDiagramBoomsAndValidSector::CDiagramBoomsAndValidSector(QWidget* pParent) : MPlotCompassDiagram(pParent, 39, 23) {}

CDiagramBoomsAndValidSector::~CDiagramBoomsAndValidSector() = default;

// The legend takes its colours from m_crValid and m_crInvalid, while a sector is filled with its
// own m_crColor.
void CDiagramBoomsAndValidSector::DrawDiagram(platform::CDrawContext& dc) {
  std::vector<SSectorFill> sectors;
  for (const SSector& sector : m_aSectors) {
    sectors.push_back({sector.m_fStartDirection, sector.m_fEndDirection, sector.m_crColor});
  }
  std::vector<SCompassBoom> booms;
  for (const SBoom& boom : m_aBooms) {
    booms.push_back({boom.m_sLabel, boom.m_fDirection, boom.m_crColor});
  }
  DrawCompassDiagram(dc, sectors, booms, {{"Valid sector", m_crValid}, {"Invalid sector", m_crInvalid}});
}

}  // namespace plotting
