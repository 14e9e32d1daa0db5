/*
 * Builds the texts and the value axis style for wind-shear plots. The fit texts pass from a
 * profile's fitted parameter through a choice of decimals to fixed, digit-grouped notation, and an
 * invalid fit yields an empty string. Style lookup by kind feeds the axis setup, so name, units
 * and scale come from one table.
 */
#include "ui/plots/wind_shear_plot_texts.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/rectangular_settings.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

// Three significant digits, at least none after the point.
std::string FormatFitParameter(float value) {
  // Decimals are 2 minus the order of magnitude: 0.143 has order -1 and gets 3, while 1234 has
  // order 3 and would get -1, which the max raises to 0.
  return FormatFixedGrouped(value, std::max(0, 2 - ::utilities::GetOrderOfMagnitude(std::fabs(value))));
}

}  // namespace

std::string FormatFixedGrouped(float value, int decimals) {
  char text[64];
  // The width equals the shortest finite result (3 decimals: "0.143", 5 characters), so finite
  // numbers get no leading blanks.
  std::snprintf(text, sizeof(text), "%*.*f", decimals == 0 ? 1 : decimals + 2, decimals, static_cast<double>(value));
  std::string grouped = text;
  ::utilities::InsertDigitGrouping(grouped);
  return grouped;
}

std::string FormatPowerLawFit(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile) {
  const aeolyx_engine_lib::CShearParametersSpeed law = profile.GetShearParameters();
  return law.m_bValid ? " (alpha = " + FormatFitParameter(law.m_fParameter) + ")" : std::string();
}

std::string FormatLogLawFit(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile) {
  // Both laws come back in the same type, so only the call made here tells a roughness length from
  // an exponent.
  const aeolyx_engine_lib::CShearParametersSpeed law = profile.LookUpShearParameters();
  return law.m_bValid ? " (z0 = " + FormatFitParameter(law.m_fParameter) + " m)" : std::string();
}

bool IsDeviationProfile(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile, bool otherwise) {
  const aeolyx_engine_lib::CVizadivaSettingsWindShear* settings = profile.GetSettings();
  return settings != nullptr ? settings->m_eColumnSubtype == ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD)
                             : otherwise;
}

std::string GetDisplacementHeightCorner(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile) {
  return profile.HasFrameDisplacementHeight() ? profile.GetDisplacementHeightText() : std::string();
}

std::string JoinTitle(const std::string& title, const std::string& name) {
  return ::utilities::JoinWithCommaSpace(QString::fromStdString(title), QString::fromStdString(name)).toStdString();
}

const SShearParameterStyle& GetShearParameterStyle(int kind) {
  static constexpr SShearParameterStyle kPowerLaw{"Power Law Exponent", "", platform::MakeColorRef(124, 170, 45),
                                                  false};
  static constexpr SShearParameterStyle kLogLaw{"Surface Roughness", "m", platform::MakeColorRef(203, 99, 24), true};
  // The styles are static, so the returned reference stays valid after the call.
  return kind == kShearKindLogLaw ? kLogLaw : kPowerLaw;
}

void ApplyShearParameterAxis(plotting::MPlotRectangularSettings& settings, int kind) {
  const SShearParameterStyle& style = GetShearParameterStyle(kind);
  settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = style.m_szName;
  settings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = style.m_szUnits;
  // Assigned for both kinds, so settings reused after the log law return to a linear axis.
  settings.yAxis.logarithmic = style.m_bLogarithmic;
}

}  // namespace ui
