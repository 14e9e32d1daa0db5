#pragma once
// A top view of a met mast: the booms of the compared anemometers as
// spokes in their mounting directions, and the direction sectors marked
// valid or invalid for comparing them, with a two-line legend.

#include <string>
#include <vector>

#include "plotting/diagrams/compass_diagram.h"

namespace plotting {

class CDiagramBoomsAndValidSector : public MPlotCompassDiagram {
 public:
  struct SBoom {
    std::string m_sLabel;
    float m_fDirection = 0.0f;  // compass degrees
    platform::ColorRef m_crColor = 0;
  };
  // Clockwise from the start to the end direction.
  struct SSector {
    float m_fStartDirection = 0.0f;
    float m_fEndDirection = 0.0f;
    platform::ColorRef m_crColor = 0;
  };

  explicit CDiagramBoomsAndValidSector(QWidget* pParent = nullptr);
  ~CDiagramBoomsAndValidSector() override;

  void DrawDiagram(platform::CDrawContext& dc) override;

  std::vector<SBoom> m_aBooms;
  std::vector<SSector> m_aSectors;
  platform::ColorRef m_crValid = platform::MakeColorRef(168, 220, 184);
  platform::ColorRef m_crInvalid = platform::MakeColorRef(246, 106, 105);
};

}  // namespace plotting
