/*
 * Moves a polar plot's radial range, label flags and hole size between its settings record and a
 * set of controls. A null pFixMinimum makes load and save skip all four range controls. A save
 * parses its number fields before it writes to the record, and EnableRadialLimits goes by the
 * stored flags, so a changed box takes effect there only after a save.
 */
#include "plotting/dialogs/page_polar_axis_controls.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_polar_settings.h"

namespace plotting {

// Out-of-range values move to the nearest end and are not rejected: 90 becomes 75 and -5 becomes
// 0.
int ClampInnerRadius(int nPercent) { return std::clamp(nPercent, 0, 75); }

void LoadPolarAxis(const MPlotPolarSettings& polar, const SPolarAxisControls& controls) {
  if (controls.pFixMinimum != nullptr) {
    const MPlotAxis& axis = polar.m_radialAxis;
    controls.pFixMinimum->setChecked(axis.fixedMinimum);
    controls.pMinimum->setText(FormatFloatField(axis.minimum));
    controls.pFixMaximum->setChecked(axis.fixedMaximum);
    controls.pMaximum->setText(FormatFloatField(axis.maximum));
  }
  controls.pLabelRadial->setChecked(polar.m_bLabelRadialAxis);
  controls.pLabelAngular->setChecked(polar.m_bLabelAngularAxis);
  controls.pInnerRadius->setText(QString::number(polar.m_nInnerHolePercent));
}

bool SavePolarAxis(MPlotPolarSettings& polar, const SPolarAxisControls& controls) {
  // A copy, because the inner radius is parsed after the limits and may still fail. Without range
  // controls it goes back unchanged.
  MPlotAxis axis = polar.m_radialAxis;
  if (controls.pFixMinimum != nullptr) {
    const std::optional<float> fMinimum = ReadFloatField(*controls.pMinimum);
    // The maximum is read only once the minimum has parsed, so an empty fMaximum stands for a
    // failure of either.
    const std::optional<float> fMaximum = fMinimum ? ReadFloatField(*controls.pMaximum) : std::nullopt;
    if (!fMaximum) {
      return false;
    }
    axis.fixedMinimum = controls.pFixMinimum->isChecked();
    axis.minimum = *fMinimum;
    axis.fixedMaximum = controls.pFixMaximum->isChecked();
    axis.maximum = *fMaximum;
  }
  const std::optional<int> nInnerRadius = ReadIntField(*controls.pInnerRadius);
  if (!nInnerRadius) {
    return false;
  }
  polar.m_radialAxis = axis;
  polar.m_bLabelRadialAxis = controls.pLabelRadial->isChecked();
  polar.m_bLabelAngularAxis = controls.pLabelAngular->isChecked();
  polar.m_nInnerHolePercent = ClampInnerRadius(*nInnerRadius);
  return true;
}

// Needs the range controls: unlike load and save, it does not check for null.
void EnableRadialLimits(const MPlotPolarSettings& polar, const SPolarAxisControls& controls) {
  controls.pMinimum->setEnabled(polar.m_radialAxis.fixedMinimum);
  controls.pMaximum->setEnabled(polar.m_radialAxis.fixedMaximum);
}

}  // namespace plotting
