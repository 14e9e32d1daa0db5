#pragma once
// Wind vectors as arrows from the inner circle (radial value 0) out to
// their length along their direction, each in its own colour and with its
// own label, as the wind-shear window shows mean speed and direction by
// height.

#include <string>
#include <vector>

#include "plotting/plot_polar.h"
#include "plotting/plot_polar_hodograph_settings.h"

namespace plotting {

class MPlotHodograph : public MPlotPolar {
 public:
  explicit MPlotHodograph(QWidget* pParent = nullptr);
  ~MPlotHodograph() override;

  // The radial range runs from 0 to the longest vector.
  void AddVector(float value, float direction, platform::ColorRef color, const std::string& label);

  // "Label", "Direction (°)" and "Value (units)", a line per vector.
  bool ExportDataToTextFile(const std::string& path) override;
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }
  void GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  float GetRadialMinimum() const override { return 0.0f; }
  float GetRadialMaximum() const override { return m_fMaximum; }
  // The grid of 24 sectors and the radial labels under the arrows.
  void DrawPolarData(platform::CDrawContext& dc) override;

  MPlotHodographSettings& GetHodographSettings() { return m_hodographSettings; }
  // The vectors' lengths, in the order added.
  const std::vector<float>& GetValues() const { return m_values; }

 protected:
  std::vector<float> m_values;
  std::vector<float> m_directions;
  MPlotHodographSettings m_hodographSettings;
  float m_fMaximum = 0.0f;
};

}  // namespace plotting
