#pragma once
// The base of the polar plots that colour a table of values by sector and
// class: the polar surface and the stacked-bar rose. It holds the class
// limits, the table (one row per sector, one column per class), the
// surface settings and the colour scale beside the circle, lays the scale
// out with the circle and writes the table as text.

#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/numbers/float_matrix.h"
#include "plotting/color_scheme_legend.h"
#include "plotting/plot_polar.h"
#include "plotting/plot_polar_settings_groups.h"
#include "plotting/surface_settings.h"

namespace plotting {

class MPlotPolarClassTable : public MPlotPolar, public MPlotWithColorSchemeLegend {
 public:
  explicit MPlotPolarClassTable(QWidget* pParent = nullptr);
  ~MPlotPolarClassTable() override;

  // ---- MPlot ----

  // The polar drawing, then the colour scale.
  void Draw(platform::CDrawContext& dc) override;
  // No room for a hidden scale.
  int GetLegendWidth() const override { return m_bHidden ? 0 : GetColorSchemeLegendWidth(); }
  // The circle's layout, the scale's levels and the scale's layout.
  void UpdateLayout() override;
  void RecalcLayout() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;

  // ---- The colour scale ----

  std::string GetDefaultLegendTitle() const override { return m_surfaceSettings.m_strLegendTitle; }
  platform::SPixelRect GetPlotAreaRect() const override { return m_rcPlot; }
  const MPlotColorScheme& GetColorScheme() const override { return GetCurrentColorScheme(); }
  bool IsColorSchemeInverted() const override { return m_settings.m_bInvertedScheme; }

  std::size_t GetSectorCount() const { return m_values.GetRowCount(); }
  std::size_t GetClassCount() const { return m_values.GetColumnCount(); }

  MPlotSurfaceSettings m_surfaceSettings;
  // Ascending; m + 1 limits make m classes.
  std::vector<float> m_aClassLimits;
  aeolyx_engine_lib::CFloatMatrix m_values;
  std::string m_strTableCornerText;

 protected:
  // The header line (the corner cell and the user's sector labels) and a
  // line per class: its limits, the units text when given, and the values
  // of every sector with the significant digits (missing ones empty).
  void WriteClassTable(std::ofstream& file, const std::string& corner, const std::string& classUnits,
                       int valueDigits) const;
  // The group's parts from the plot, and into it: the appearance, the
  // polar settings (by their assignment) and the surface settings.
  void FillSettingsGroup(CSettingsGroupMPlotPolarClassTable& group) const;
  void TakeSettingsGroup(const CSettingsGroupMPlotPolarClassTable& group);
  // The plot's group with the dialog's edited copies in it.
  void TakeSettingsCopies(const SPlotSettingsCopies& copies, CSettingsGroupMPlotPolarClassTable& group) const;
  // A solid pen of width 0 in the grid colour.
  platform::SPen GridPen() const { return {platform::EPenStyle::Solid, 0, m_surfaceSettings.m_crGrid}; }
};

}  // namespace plotting
