#pragma once
// A cloud of (direction, value) points as small crosses over the polar
// frame, as the tower-distortion window shows its ratios by direction.
// Points whose value is missing are neither drawn nor part of the range.

#include <string>
#include <vector>

#include "plotting/plot_polar.h"

namespace plotting {

class MPlotPolarScatterplot : public MPlotPolar {
 public:
  explicit MPlotPolarScatterplot(QWidget* pParent = nullptr);
  ~MPlotPolarScatterplot() override;

  // Copies of the points, their colour and the radial units.
  void SetData(const std::vector<float>& values, const std::vector<float>& directions, platform::ColorRef color,
               const std::string& units);

  // "Direction (°)" and "Value (units )", a line per point with a value.
  bool ExportDataToTextFile(const std::string& path) override;
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  // The polar record and the points' colour.
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  // The points' values, the missing ones too.
  const std::vector<float>& GetValues() const { return m_values; }
  float GetRadialMinimum() const override { return m_fMinimum; }
  float GetRadialMaximum() const override { return m_fMaximum; }
  // The grid of 24 sectors, the crosses and the radial labels.
  void DrawPolarData(platform::CDrawContext& dc) override;

 protected:
  std::vector<float> m_values;
  std::vector<float> m_directions;
  platform::ColorRef m_crPoints = 0;
  float m_fMinimum = 0.0f;
  float m_fMaximum = 0.0f;
};

}  // namespace plotting
