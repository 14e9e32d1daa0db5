#pragma once
// A table of values by direction sector and radial class drawn as coloured
// ring segments: sector j of n centred on j * 360 / n, class i between two
// class limits along the radius, each cell in the colour the scheme gives
// its value. Cells without a value show a light-grey cross hatch. Owners
// fill the limits, the values and the texts, then Refresh.

#include <string>

#include "engine/foundation/numbers/int_matrix.h"
#include "plotting/plot_polar_class_table.h"
#include "plotting/plot_polar_settings_groups.h"

namespace plotting {

class MPlotPolarSurface : public MPlotPolarClassTable {
 public:
  explicit MPlotPolarSurface(QWidget* pParent = nullptr);
  ~MPlotPolarSurface() override;

  // The layout, then every value's colour index.
  void Refresh() override;
  // The title, the sector labels and a line per class.
  bool ExportDataToTextFile(const std::string& path) override;
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  // The first and the last class limit.
  float GetRadialMinimum() const override { return m_aClassLimits.empty() ? 0.0f : m_aClassLimits.front(); }
  float GetRadialMaximum() const override { return m_aClassLimits.empty() ? 1.0f : m_aClassLimits.back(); }
  void DrawPolarData(platform::CDrawContext& dc) override;
  // The values that are not missing; 0 to 1 without any.
  bool GetDataRange(float& min, float& max) const override;

  CSettingsGroupMPlotPolarSurface GetSettingsGroup() const;
  void ApplySettingsGroup(const CSettingsGroupMPlotPolarSurface& group);

  // Cells of the zero class are coloured too, not hatched.
  bool m_bDrawZeroCells = false;
  aeolyx_engine_lib::CIntMatrix m_colorIndices;

 protected:
  void BuildColorIndices();
};

}  // namespace plotting
