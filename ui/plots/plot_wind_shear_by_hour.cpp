/*
 * Draws a fitted shear parameter against the hour of the day, for one set or for each dataset of a
 * caboodle. Both fills clear the series, add curves through AddHourSeries and then lay the plot
 * out. They share m_iFitLaw: the single fill stores its kind there, and the caboodle fill draws
 * whichever kind was stored last. Only the single fill saves the plot's settings group and applies
 * it again.
 */
#include "ui/plots/plot_wind_shear_by_hour.h"

#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/plot_layout_once.h"

namespace ui {

namespace {

constexpr const char* kByHourTitle = "Daily Wind Shear Profile";
constexpr const char* kByHourDeviationTitle = "Speed Standard Deviation vs. Hour of Day";

}  // namespace

CPlotWindShearByHour::CPlotWindShearByHour() {
  SetAnalysisStyle();
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour";
  // Both ends are fixed so that the axis shows the whole day even when the first or last hours are
  // gaps.
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = 0.0f;
  m_rectSettings.xAxis.fixedMaximum = true;
  m_rectSettings.xAxis.maximum = 24.0f;
  SetFitLaw(kShearKindPowerLaw);
  UpdatePlotSize();
}

CPlotWindShearByHour::~CPlotWindShearByHour() = default;

void CPlotWindShearByHour::SetFitLaw(int kind) {
  m_iFitLaw = kind;
  ApplyShearParameterAxis(m_rectSettings, kind);
}

void CPlotWindShearByHour::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& set, int kind) {
  SetFitLaw(kind);
  // Taken after the kind's axis is set, so the saved axes keep its scale.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  // The single curve is excluded from "apply to all" edits, while the curves of a caboodle are
  // not.
  AddHourSeries(set, GetShearParameterStyle(kind).m_szName, GetShearParameterStyle(kind).m_crColor, true);
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = set.m_Profile;
  // The texts first: applying the group lays the plot out once with them.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      IsDeviationProfile(overall, false) ? std::string(kByHourDeviationTitle)
                                         : JoinTitle(kByHourTitle + overall.GetProfileNameSuffix(), overall.m_sName);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(overall);
  ApplySettingsGroup(group, true, false);
}

void CPlotWindShearByHour::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle& caboodle) {
  RemoveAllSeries();
  for (const auto& entry : caboodle.m_lstVizadivas) {
    AddHourSeries(entry.m_Vizadiva, entry.m_sName, entry.m_crColor, false);
  }
  // The first entry alone decides the title for all datasets. The empty check must come first, as
  // front() on an empty list is undefined.
  const bool deviation =
      !caboodle.m_lstVizadivas.empty() && IsDeviationProfile(caboodle.m_lstVizadivas.front().m_Vizadiva.m_Profile, false);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = deviation ? kByHourDeviationTitle : kByHourTitle;
  LayOutAtShownSize(*this);
}

void CPlotWindShearByHour::AddHourSeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& set,
                                         const std::string& name, platform::ColorRef color, bool excluded) {
  // Values and units both come from m_iFitLaw, so SetFitLaw has to run before this. The points lie
  // at the middles of the hours, from 0.5 to 23.5.
  AddXYSeries(GetPeriodMiddles(aeolyx_engine_lib::CVizadivaWindShearProfileByHour::kHours),
              GetShearParameterValues(set, m_iFitLaw), color, name, GetShearParameterStyle(m_iFitLaw).m_szUnits, true,
              plotting::STYLE_LINE, excluded);
}

}  // namespace ui
