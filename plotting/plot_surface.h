#pragma once
// A table of values drawn as coloured cells: each axis is cut into classes
// by ascending class edges, and the cell of x class j and y class i takes
// the colour the plot's scheme gives its value. Optional grid lines follow
// the inner edges, marker lines cross the plot at given values, and the
// colour scale stands to the right. Owners fill the edges, the values (one
// row per y class, one column per x class) and the markers, then Refresh.

#include <string>
#include <vector>

#include "engine/foundation/numbers/float_matrix.h"
#include "engine/foundation/numbers/int_matrix.h"
#include "plotting/plot_color_map.h"
#include "plotting/settings_groups.h"
#include "plotting/surface_settings.h"

namespace plotting {

class MPlotSurface : public MPlotRectangularColorMap {
 public:
  explicit MPlotSurface(QWidget* pParent = nullptr);
  ~MPlotSurface() override;

  // ---- The plot window ----

  void Draw(platform::CDrawContext& dc) override;
  // The output drawing, for owners that draw the surface into a context of
  // theirs (a picture export).
  void DrawPlotForOutput(platform::CDrawContext& dc) { DrawForOutput(dc); }
  // The layout, then every value's colour index.
  void Refresh() override;
  void UpdateLayout() override;
  // The colour scheme, its inversion and the grid switch.
  void LoadSettings() override;
  void SaveSettings() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  // The first and last edge; 0 to 1 with fewer than two edges.
  void GetDataXRange(float& min, float& max) const override;
  void GetDataYRange(float& min, float& max) const override;

  // ---- The colour scale ----

  std::string GetDefaultLegendTitle() const override { return m_surfaceSettings.m_strLegendTitle; }
  // Every value counts, the missing value too: owners put only values in
  // the table.
  bool GetDataRange(float& min, float& max) const override;

  // ---- Settings ----

  CSettingsGroupMPlotSurface GetSettingsGroup() const;
  // Keeps the plot's own default texts.
  void ApplySettingsGroup(const CSettingsGroupMPlotSurface& group);

  MPlotSurfaceSettings m_surfaceSettings;
  std::vector<float> m_aXEdges;
  std::vector<float> m_aYEdges;
  aeolyx_engine_lib::CFloatMatrix m_values;
  aeolyx_engine_lib::CIntMatrix m_colorIndices;
  std::vector<float> m_aXMarkers;
  std::vector<float> m_aYMarkers;

 protected:
  void BuildColorIndices();
  void DrawCells(platform::CDrawContext& dc);
  void DrawGrid(platform::CDrawContext& dc);
  void DrawMarkerLines(platform::CDrawContext& dc);
};

}  // namespace plotting
