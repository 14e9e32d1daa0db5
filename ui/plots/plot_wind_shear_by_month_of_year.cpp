/*
 * Draws a fitted shear parameter for the twelve calendar months, whatever the year. A data frame
 * is first turned into a set under the filter and then goes through the single fill; a caboodle
 * adds one curve per dataset. The month axis is set up in the constructor and no fill changes it.
 * The single fill leaves m_iFitLaw alone, so a later caboodle still draws the stored kind.
 */
#include "ui/plots/plot_wind_shear_by_month_of_year.h"

#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/model/frame/data_frame.h"
#include "ui/plots/plot_layout_once.h"

namespace ui {

namespace {

constexpr const char* kMonthOfYearTitle = "Monthly Wind Shear Profile";

}  // namespace

CPlotWindShearByMonthOfYear::CPlotWindShearByMonthOfYear() {
  SetAnalysisStyle();
  m_bMonthAxis = true;
  m_nFirstMonth = -1;
  m_nFirstYear = -1;
  UpdatePlotSize();
  // Gives the value axis its texts and scale before any data arrives.
  ShowPowerLawExponent();
}

CPlotWindShearByMonthOfYear::~CPlotWindShearByMonthOfYear() = default;

void CPlotWindShearByMonthOfYear::ShowPowerLawExponent() {
  m_iFitLaw = kShearKindPowerLaw;
  ApplyShearParameterAxis(m_rectSettings, m_iFitLaw);
}

void CPlotWindShearByMonthOfYear::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& set,
                                          int kind) {
  const SShearParameterStyle& style = GetShearParameterStyle(kind);
  // A copy that can be changed: it holds the user's edits, and its axis is set to the new kind
  // below before it is applied.
  plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  AddSeries(plotting::STYLE_LINE, GetShearParameterValues(set, kind), style.m_crColor, style.m_szName, style.m_szUnits,
            true, false);
  // The saved axes must not undo the kind's scale, titles and units; all is
  // set before the group is applied, which lays the plot out once.
  ApplyShearParameterAxis(m_rectSettings, kind);
  ApplyShearParameterAxis(group.m_Rectangular, kind);
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = set.m_Profile;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle(kMonthOfYearTitle + overall.GetProfileNameSuffix(), overall.m_sName);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(overall);
  ApplySettingsGroup(group, true, false);
}

void CPlotWindShearByMonthOfYear::SetData(const aeolyx_engine_lib::CDataFrame& frame,
                                          const aeolyx_engine_lib::CFilterCriteria& filter) {
  aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear set;
  set.GenerateFromFilterCriteria(frame, filter);
  // The law stored with the frame chooses the kind, and its code is used as it is.
  SetData(set, frame.GetMetadata().m_eShearLaw);
}

void CPlotWindShearByMonthOfYear::SetData(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle& caboodle) {
  RemoveAllSeries();
  for (const auto& entry : caboodle.m_lstVizadivas) {
    AddMonthlySeries(entry.m_Vizadiva, entry.m_sName, entry.m_crColor);
  }
  // The title follows the first entry only, and an empty caboodle gets the ordinary one.
  const bool deviation =
      !caboodle.m_lstVizadivas.empty() && IsDeviationProfile(caboodle.m_lstVizadivas.front().m_Vizadiva.m_Profile, false);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      deviation ? "Speed Standard Deviation vs. Month" : kMonthOfYearTitle;
  LayOutAtShownSize(*this);
}

void CPlotWindShearByMonthOfYear::AddMonthlySeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& set,
                                                   const std::string& name, platform::ColorRef color) {
  // Takes values and units from the same stored kind, so the two cannot disagree within a curve.
  AddSeries(plotting::STYLE_LINE, GetShearParameterValues(set, m_iFitLaw), color, name,
            GetShearParameterStyle(m_iFitLaw).m_szUnits, true, false);
}

}  // namespace ui
