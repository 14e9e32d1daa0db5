#pragma once
// The radial range, axis labels and hole controls that the polar pages and
// the polar scatter dialog share: both fix flags and both limits are
// written on every save, the limit edits open with their stored fix flags,
// and the hole's radius is kept within 0 to 75 percent.

class QCheckBox;
class QLineEdit;

namespace plotting {

class MPlotPolarSettings;

struct SPolarAxisControls {
  QCheckBox* pFixMinimum = nullptr;  // null: the page has no radial range
  QLineEdit* pMinimum = nullptr;
  QCheckBox* pFixMaximum = nullptr;
  QLineEdit* pMaximum = nullptr;
  QCheckBox* pLabelRadial = nullptr;
  QCheckBox* pLabelAngular = nullptr;
  QLineEdit* pInnerRadius = nullptr;
};

int ClampInnerRadius(int nPercent);

void LoadPolarAxis(const MPlotPolarSettings& polar, const SPolarAxisControls& controls);
// Writes nothing and returns false when a field does not parse.
bool SavePolarAxis(MPlotPolarSettings& polar, const SPolarAxisControls& controls);
void EnableRadialLimits(const MPlotPolarSettings& polar, const SPolarAxisControls& controls);

}  // namespace plotting
