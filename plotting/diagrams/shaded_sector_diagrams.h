#pragma once
// Where a mast's tower shades an anemometer: for each period in which its
// boom kept one orientation, the sector of the given width opposite the
// boom, as a strip from 0° to 360° or as a compass circle, one panel per
// period side by side under the period's dates.

#include <vector>

#include "engine/vocabulary/time/date_range.h"
#include "plotting/diagrams/compass_drawing.h"
#include "plotting/diagrams/plot_diagram.h"

namespace plotting {

struct SShadedSectorPeriod {
  float m_fBoomOrientation = 0.0f;  // compass degrees
  aeolyx_engine_lib::CDateRange m_dateRange;
};

// The centre of the shaded sector, opposite the boom, within [0, 360);
// 0 for an orientation too large to reduce.
float GetShadedSectorCentre(float boomOrientation);
// The boom's own direction within [0, 360).
float GetBoomDirection(float boomOrientation);

class CDiagramShadedSectorCartesian : public MPlotDiagram {
 public:
  explicit CDiagramShadedSectorCartesian(QWidget* pParent = nullptr);
  ~CDiagramShadedSectorCartesian() override;

  void RecalcLayout() override;
  void DrawDiagram(platform::CDrawContext& dc) override;

  // The strip of period i and the column of a direction on it, at the last
  // layout.
  platform::SPixelRect GetStrip(std::size_t i) const;
  int XOfDirection(std::size_t i, float degrees) const;

  float m_fSectorWidth = 180.0f;
  std::vector<SShadedSectorPeriod> m_aPeriods;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nStripWidth = 0;
  int m_nStripHeight = 0;
  bool m_bLarge = true;
};

class CDiagramShadedSectorPolar : public MPlotDiagram {
 public:
  explicit CDiagramShadedSectorPolar(QWidget* pParent = nullptr);
  ~CDiagramShadedSectorPolar() override;

  void RecalcLayout() override;
  void DrawDiagram(platform::CDrawContext& dc) override;

  // The circle of period i at the last layout.
  SCompass GetCompass(std::size_t i) const;

  float m_fSectorWidth = 180.0f;
  std::vector<SShadedSectorPeriod> m_aPeriods;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nDiameter = 0;
  bool m_bLarge = true;
};

}  // namespace plotting
