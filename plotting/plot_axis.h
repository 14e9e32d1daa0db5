#pragma once
// The user's options for one plot axis: linear or logarithmic, fixed or
// automatic ends, a fixed tick interval, grid lines, and clamps that make
// the automatic range reach a value. It turns the data's range into the
// range the axis shows. A plain value; settings dialogs edit the fields.

namespace plotting {

// Equal within a relative 1e-4 (absolute against 0): how settings records
// compare their numbers.
bool AlmostEqual(float a, float b);

class MPlotAxis {
 public:
  MPlotAxis() = default;
  MPlotAxis(const MPlotAxis&) = default;
  MPlotAxis& operator=(const MPlotAxis&) = default;
  virtual ~MPlotAxis() = default;

  // The range shown for the data's range: clamped, then the fixed ends,
  // then rounded outwards (whole decades on a logarithmic axis, nice steps
  // on a linear one), with a fixed end kept exactly. A fixed end of 0 or
  // less on a logarithmic axis cannot be shown and counts as automatic;
  // the setting itself is kept.
  void GetRange(float dataMinimum, float dataMaximum, float& displayedMinimum, float& displayedMaximum) const;

  // Every switch equal and every number equal within a relative 1e-4
  // (absolute against 0).
  bool operator==(const MPlotAxis& other) const;

  // Whether the fixed ends take part (see GetRange).
  bool UsesFixedMinimum() const;
  bool UsesFixedMaximum() const;

  bool logarithmic = false;
  bool fixedMinimum = false;
  float minimum = -1.0f;
  bool fixedMaximum = false;
  float maximum = -1.0f;
  bool fixedInterval = false;
  float majorInterval = -1.0f;
  float minorInterval = -1.0f;
  bool majorGridlines = true;
  bool minorGridlines = true;
  bool limitMinimum = false;
  float minimumAtMost = -1.0f;
  bool limitMaximum = false;
  float maximumAtLeast = -1.0f;
};

}  // namespace plotting
