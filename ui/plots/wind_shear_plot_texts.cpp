#include "ui/plots/wind_shear_plot_texts.h"

#include <QString>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/rectangular_settings.h"
#include "ui/common/utilities/ui_utilities.h"

namespace ui {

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
  return kind == kShearKindLogLaw ? kLogLaw : kPowerLaw;
}

void ApplyShearParameterAxis(plotting::MPlotRectangularSettings& settings, int kind) {
  const SShearParameterStyle& style = GetShearParameterStyle(kind);
  settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = style.m_szName;
  settings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = style.m_szUnits;
  settings.yAxis.logarithmic = style.m_bLogarithmic;
}

}  // namespace ui
