/*
 * Works out the range an axis shows and compares axis settings. GetRange applies the clamps, then
 * the fixed ends, then the rounding, and the order matters: a fixed end overrides the clamp on its
 * side. The fields are read and never changed here.
 */
#include "plotting/plot_axis.h"

#include <cmath>

#include "engine/foundation/display/axis_scaling.h"

namespace plotting {

bool AlmostEqual(float a, float b) {
  constexpr float kTolerance = 0.0001f;
  if (a == 0.0f) {
    return std::fabs(b) <= kTolerance;
  }
  if (b == 0.0f) {
    return std::fabs(a) <= kTolerance;
  }
  // Relative to a, which is not 0 here. Swapping the arguments can change the answer right at the
  // tolerance.
  return std::fabs((a - b) / a) <= kTolerance;
}

bool MPlotAxis::UsesFixedMinimum() const { return fixedMinimum && !(logarithmic && minimum <= 0.0f); }

bool MPlotAxis::UsesFixedMaximum() const { return fixedMaximum && !(logarithmic && maximum <= 0.0f); }

void MPlotAxis::GetRange(float dataMinimum, float dataMaximum, float& displayedMinimum,
                         float& displayedMaximum) const {
  float lo = dataMinimum;
  float hi = dataMaximum;
  // With data from 3.2, minimumAtMost 0 lowers lo to 0, while 5 leaves it at 3.2. The negated test
  // also replaces a NaN, which compares false with everything.
  if (limitMinimum && !(lo < minimumAtMost)) {
    lo = minimumAtMost;
  }
  if (limitMaximum && !(hi > maximumAtLeast)) {
    hi = maximumAtLeast;
  }
  const bool bFixedMinimum = UsesFixedMinimum();
  const bool bFixedMaximum = UsesFixedMaximum();
  if (bFixedMinimum) {
    lo = minimum;
  }
  if (bFixedMaximum) {
    hi = maximum;
  }
  utilities::GetAxisRange(lo, hi, displayedMinimum, displayedMaximum, logarithmic, -1);
  // Rounding may have moved a fixed end, so 2.5 is put back exactly.
  if (bFixedMinimum) {
    displayedMinimum = minimum;
  }
  if (bFixedMaximum) {
    displayedMaximum = maximum;
  }
}

// Numbers count even when their switch is off, so two axes that show the same range can still
// differ.
bool MPlotAxis::operator==(const MPlotAxis& other) const {
  return logarithmic == other.logarithmic && fixedMinimum == other.fixedMinimum && fixedMaximum == other.fixedMaximum &&
         fixedInterval == other.fixedInterval && majorGridlines == other.majorGridlines &&
         minorGridlines == other.minorGridlines && limitMinimum == other.limitMinimum &&
         limitMaximum == other.limitMaximum && AlmostEqual(minimum, other.minimum) &&
         AlmostEqual(maximum, other.maximum) && AlmostEqual(majorInterval, other.majorInterval) &&
         AlmostEqual(minorInterval, other.minorInterval) && AlmostEqual(minimumAtMost, other.minimumAtMost) &&
         AlmostEqual(maximumAtLeast, other.maximumAtLeast);
}

}  // namespace plotting
