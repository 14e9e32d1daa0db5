#pragma once
// What the five plots of one Gumbel fit share: the name of the fitted
// quantity, its axis labels, the written 50-year value, the reference
// lines that mark it and the hidden series of adjusted plotting positions.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace plotting {
class MPlotCurvilinear;
class MPlotRectangular;
}  // namespace plotting

namespace ui {

// The return period the plots mark, in years.
inline constexpr float kMarkedReturnPeriod = 50.0f;

// "Wind Speed" for kind 0, "Gust" for kind 1, empty for any other kind.
std::string GetExtremeQuantityName(std::int32_t quantityKind);
// The fit's exponent is 1 (an exponent of 0 is not).
bool HasUnitExponent(const aeolyx_engine_lib::CVizadivaGumbelFit& fit);
// The axis of the fitted variable: "Extreme Wind Speed (U, m/s)" on named
// speeds, "Extreme Value (q, m/s^2)" on a raised or unnamed quantity; the
// bracket holds the fit's label when it has one.
std::string GetExtremeFittedAxisLabel(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);
// The axis of the speeds themselves, whatever the exponent: "Extreme Gust
// (U, m/s)", "Extreme Value (U)" for an unnamed quantity without units.
std::string GetExtremeSpeedAxisLabel(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);
// "Extreme Wind Speed", or "Extreme Value" for an unnamed quantity.
std::string GetExtremeQuantityTitle(std::int32_t quantityKind);
// "1,234.5 m/s": the value with the fit's decimals, grouped, and the units.
std::string GetExtremeValueText(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, float value);
// A vertical line at x up to y and a horizontal one at y up to x, with
// their texts, in place of the plot's earlier reference lines; none for a
// fit that was not made, whose -1 marks no value.
void SetCrossingReferenceLines(plotting::MPlotRectangular& plot, const aeolyx_engine_lib::CVizadivaGumbelFit& fit,
                               float x, float y, const std::string& verticalText, const std::string& horizontalText);
// The adjusted points of the fitting method that are valid (the method
// may use fewer than it lists): x in the fitted variable, reduced variates.
void GetValidAdjustedPoints(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::vector<float>& x,
                            std::vector<float>& variates);
// "Adjusted plotting positions" as bordered markers, listed in the legend
// but hidden until the user ticks them: they say how the method moved the
// points, which only some readers want to see.
void AddHiddenAdjustedPoints(plotting::MPlotCurvilinear& plot, const std::vector<float>& x,
                             const std::vector<float>& y, platform::ColorRef color, platform::ColorRef borderColor);

}  // namespace ui
