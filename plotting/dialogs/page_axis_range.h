#pragma once
// One axis's range controls on the plot axes pages: fix boxes with their
// limits and, where the page has them, the logarithmic and grid-line
// boxes. A limit is written only with its fix box, and a logarithmic axis
// lets go of both fixed ends.

class QCheckBox;
class QLineEdit;

namespace plotting {

class MPlotAxis;

struct SAxisRangeControls {
  QCheckBox* pLogarithmic = nullptr;  // null: the page has no scale box
  QCheckBox* pFixMinimum = nullptr;
  QLineEdit* pMinimum = nullptr;
  QCheckBox* pFixMaximum = nullptr;
  QLineEdit* pMaximum = nullptr;
  QCheckBox* pMajorGrid = nullptr;  // null: the page has no grid boxes
  QCheckBox* pMinorGrid = nullptr;
};

void LoadAxisRange(const MPlotAxis& axis, const SAxisRangeControls& controls);
// Into the axis given, a copy the page writes back only when every field
// of the page has been read; false when a limit does not parse.
bool SaveAxisRange(MPlotAxis& axis, const SAxisRangeControls& controls);
// The fix boxes enabled when fixable, each limit when also its box is
// ticked.
void EnableAxisRange(const SAxisRangeControls& controls, bool bFixable);

}  // namespace plotting
