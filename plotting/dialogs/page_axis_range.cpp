/*
 * Carries one axis's settings between an MPlotAxis and its controls, and greys the controls to
 * suit. Saving parses both limits before it touches the axis, so a failed save leaves the axis as
 * it was. EnableAxisRange reads the fix boxes, so they must already hold their current state when
 * it is called.
 */
#include "plotting/dialogs/page_axis_range.h"

#include <QCheckBox>
#include <QLineEdit>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_axis.h"

namespace plotting {

void LoadAxisRange(const MPlotAxis& axis, const SAxisRangeControls& controls) {
  if (controls.pLogarithmic != nullptr) {
    controls.pLogarithmic->setChecked(axis.logarithmic);
  }
  // The major box is tested for both: a page supplies the two grid boxes together or not at all.
  if (controls.pMajorGrid != nullptr) {
    controls.pMajorGrid->setChecked(axis.majorGridlines);
    controls.pMinorGrid->setChecked(axis.minorGridlines);
  }
  controls.pFixMinimum->setChecked(axis.fixedMinimum);
  controls.pMinimum->setText(FormatFloatField(axis.minimum));
  controls.pFixMaximum->setChecked(axis.fixedMaximum);
  controls.pMaximum->setText(FormatFloatField(axis.maximum));
}

bool SaveAxisRange(MPlotAxis& axis, const SAxisRangeControls& controls) {
  // Both limits must parse even while their fix boxes are unticked, as the boxes are looked at
  // only further down.
  const std::optional<float> minimum = ReadFloatField(*controls.pMinimum);
  if (!minimum) {
    return false;
  }
  const std::optional<float> maximum = ReadFloatField(*controls.pMaximum);
  if (!maximum) {
    return false;
  }
  bool bFixMinimum = controls.pFixMinimum->isChecked();
  bool bFixMaximum = controls.pFixMaximum->isChecked();
  if (controls.pMajorGrid != nullptr) {
    axis.majorGridlines = controls.pMajorGrid->isChecked();
    axis.minorGridlines = controls.pMinorGrid->isChecked();
  }
  if (controls.pLogarithmic != nullptr) {
    axis.logarithmic = controls.pLogarithmic->isChecked();
    // A logarithmic axis scales itself: its fixed ends are let go, their
    // values kept for a return to linear.
    if (axis.logarithmic) {
      bFixMinimum = false;
      bFixMaximum = false;
    }
  }
  // An unticked box keeps the stored value.
  axis.fixedMinimum = bFixMinimum;
  // With the box unticked, 5 in the field and 2 stored, the axis keeps 2, and the next load shows
  // 2 again.
  if (bFixMinimum) {
    axis.minimum = *minimum;
  }
  axis.fixedMaximum = bFixMaximum;
  if (bFixMaximum) {
    axis.maximum = *maximum;
  }
  return true;
}

void EnableAxisRange(const SAxisRangeControls& controls, bool bFixable) {
  controls.pFixMinimum->setEnabled(bFixable);
  controls.pFixMaximum->setEnabled(bFixable);
  controls.pMinimum->setEnabled(bFixable && controls.pFixMinimum->isChecked());
  controls.pMaximum->setEnabled(bFixable && controls.pFixMaximum->isChecked());
}

}  // namespace plotting
