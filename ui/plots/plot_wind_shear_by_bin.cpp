/*
 * Plots one fitted shear parameter against the bins of another column. The stored kind ties the
 * methods together: SetFitLaw records it and sets up the value axis, and AddBinSeries reads it to
 * choose the values and units. SetData calls them in that order, between saving the user's
 * settings and applying them again.
 */
#include "ui/plots/plot_wind_shear_by_bin.h"

#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"

namespace ui {

CPlotWindShearByBin::CPlotWindShearByBin() {
  SetAnalysisStyle();
  // Gives the value axis its title and scale before any data arrives.
  SetFitLaw(kShearKindPowerLaw);
  UpdatePlotSize();
}

CPlotWindShearByBin::~CPlotWindShearByBin() = default;

void CPlotWindShearByBin::SetFitLaw(int kind) {
  m_iFitLaw = kind;
  ApplyShearParameterAxis(m_rectSettings, kind);
}

void CPlotWindShearByBin::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByBin& unit, int kind) {
  // A copy that can be changed, because its axis is adjusted to the new kind below before it is
  // applied.
  plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  // Must come before AddBinSeries, which takes the law from the stored kind and not from a
  // parameter.
  SetFitLaw(kind);
  AddBinSeries(unit, GetShearParameterStyle(kind).m_szName, GetShearParameterStyle(kind).m_crColor);
  // The saved axes must not undo the kind's scale; the texts are set before
  // the group is applied, which lays the plot out once with them.
  ApplyShearParameterAxis(group.m_Rectangular, kind);
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = unit.m_Profile;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle(std::string(IsDeviationProfile(overall, false) ? "SpeedSD Shear" : "Speed Shear") + " vs. " +
                    unit.m_sBinColumnLabel + overall.GetProfileNameSuffix(),
                overall.m_sName);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = unit.m_sBinColumnLabel;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = unit.m_sBinColumnUnits;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(overall);
  ApplySettingsGroup(group, true, false);
}

// Adds without clearing, so repeated calls lay several curves over each other. Any kind other than
// the log law is drawn as power-law exponents.
void CPlotWindShearByBin::AddBinSeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByBin& unit,
                                       const std::string& name, platform::ColorRef color) {
  std::vector<float> centres;
  std::vector<float> values;
  if (m_iFitLaw == kShearKindLogLaw) {
    unit.GetRoughnessLengthsByBin(centres, values);
  } else {
    unit.GetPowerLawExponentsByBin(centres, values);
  }
  AddXYSeries(centres, values, color, name, GetShearParameterStyle(m_iFitLaw).m_szUnits, true, plotting::STYLE_LINE,
              true);
}

}  // namespace ui
