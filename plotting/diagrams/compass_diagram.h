#pragma once
// The base of the diagrams that show booms on a compass with coloured
// direction sectors and legend lines below the disc: its layout from the
// client size and its drawing from what the diagram hands it.

#include <string>
#include <vector>

#include "plotting/diagrams/compass_drawing.h"
#include "plotting/diagrams/plot_diagram.h"

namespace plotting {

class MPlotCompassDiagram : public MPlotDiagram {
 public:
  // The client height each layout keeps below the disc for the legend.
  MPlotCompassDiagram(QWidget* pParent, int legendRoomLarge, int legendRoomSmall);
  ~MPlotCompassDiagram() override;

  // The disc's diameter from the client size.
  void RecalcLayout() override;
  // The compass as the last layout placed it.
  SCompass GetCompass() const;

  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nDiameter = 0;
  // The smaller client side exceeds 120 pixels: wider margins and the
  // compass's direction labels.
  bool m_bLarge = true;
  int m_nLabelFontSize = 9;

 protected:
  struct SSectorFill {
    float m_fStart = 0.0f;  // clockwise to the end
    float m_fEnd = 0.0f;
    platform::ColorRef m_crFill = 0;
  };
  struct SLegendLine {
    std::string m_sText;
    platform::ColorRef m_crBackground = 0;
  };

  // The disc, the sectors, the booms, the outline, the mast, the direction
  // labels when large, and the legend lines from 12 pixels below the
  // diameter, 11 apart, each on its background.
  void DrawCompassDiagram(platform::CDrawContext& dc, const std::vector<SSectorFill>& sectors,
                          const std::vector<SCompassBoom>& booms, const std::vector<SLegendLine>& legend) const;

 private:
  int m_nLegendRoomLarge;
  int m_nLegendRoomSmall;
};

}  // namespace plotting
