#pragma once
// A banded rose: for each direction sector one bar of stacked ring
// segments, one per class (a wind-speed class, say), each as long along
// the radius as the class's value and coloured by its class; the colour
// scale lists the classes by their limits. Owners fill the limits, the
// values, the radial range and the texts, then Refresh.

#include <string>

#include "plotting/plot_polar_class_table.h"
#include "plotting/plot_polar_settings_groups.h"

namespace plotting {

class MPlotPolarStackedBars : public MPlotPolarClassTable {
 public:
  explicit MPlotPolarStackedBars(QWidget* pParent = nullptr);
  ~MPlotPolarStackedBars() override;

  void Refresh() override { UpdateLayout(); }
  // The scale is shown while it is available.
  void RecalcLayout() override;
  // The title with the units, the sector labels and a line per class.
  bool ExportDataToTextFile(const std::string& path) override;
  // The drawn range as the axis's ends; on OK the edit applies when the
  // group differs, user texts included.
  bool ShowSettingsDialog() override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  float GetRadialMinimum() const override { return m_fRadialRangeMin; }
  float GetRadialMaximum() const override { return m_fRadialRangeMax; }
  void DrawPolarData(platform::CDrawContext& dc) override;

  // ---- The colour scale: one box per class ----

  // The levels are the class limits themselves.
  void SetEvenLevels() override { SetLevels(m_aClassLimits); }
  bool GetNiceLegendRange(float& min, float& max) override { return GetDataRange(min, max); }
  bool IsLegendAvailable() const override;
  int GetLegendPlacement() const override { return m_settings.m_legend.m_nPlacement; }
  // The plot area reaching to the region's right edge.
  platform::SPixelRect GetPlotAreaRect() const override;
  // The first and the last limit; 0 to 1, not valid, with fewer than two.
  bool GetDataRange(float& min, float& max) const override;

  CSettingsGroupMPlotPolarStackedBars GetSettingsGroup() const;
  void ApplySettingsGroup(const CSettingsGroupMPlotPolarStackedBars& group);

  float m_fRadialRangeMin = 0.0f;
  float m_fRadialRangeMax = 100.0f;
};

}  // namespace plotting
