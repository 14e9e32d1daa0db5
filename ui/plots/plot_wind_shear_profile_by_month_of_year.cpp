/*
 * Rebuilds the whole plot on each SetData call. The constructor pins both axes to start at zero
 * and sets the axis titles. SetData snapshots the plot's settings, drops the series, adds those of
 * each month in calendar order, puts the snapshot back, then writes the title and units and
 * refreshes the legend. The overall profile decides how high the curves reach and whether anything
 * is drawn, while each month's own profile supplies its points and fit.
 */
#include "ui/plots/plot_wind_shear_profile_by_month_of_year.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/foundation/dates/months.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

constexpr const char* kMonthlyProfileSpeedUnits = "m/s";
constexpr float kTopWithoutSelection = 100.0f;

}  // namespace

CPlotWindShearProfileByMonthOfYear::CPlotWindShearProfileByMonthOfYear() {
  SetAnalysisStyle();
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Mean Wind Speed";
  settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Height Above Ground";
  m_plot.SetAutoAxisTitles(false);
  for (plotting::MPlotAxis* axis : {&settings.xAxis, &settings.yAxis}) {
    axis->fixedMinimum = true;
    axis->minimum = 0.0f;
  }
}

CPlotWindShearProfileByMonthOfYear::~CPlotWindShearProfileByMonthOfYear() = default;

void CPlotWindShearProfileByMonthOfYear::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& unit,
                                                 bool powerLaw) {
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = unit.m_Profile;
  const float selectedTop = overall.GetMaximumSelectedHeight();
  // All months share one top, so their curves end level: a highest selected height of 80 m ends
  // them at 80, and a result of 0 falls back to 100.
  const float top = selectedTop > 0.0f ? selectedTop : kTopWithoutSelection;
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  if (!overall.GetHeightLevels().empty()) {
    for (std::size_t month = 0; month < unit.m_aMonthProfiles.size(); ++month) {
      const aeolyx_engine_lib::CVizadivaWindShearProfile& profile = unit.m_aMonthProfiles[month];
      const std::string name(date_time_functions::GetMonthShortName(static_cast<std::int64_t>(month)));
      const platform::ColorRef color = ::utilities::GetMonthColor(month);
      // Markers go in before the fit is checked, so a month without a curve keeps its points and a
      // series index is not a month number.
      if (m_bShowMeasuredData) {
        m_plot.AddScatterSeries(profile.GetSelectedValues(), profile.GetSelectedHeights(), color, name + " data",
                                kMonthlyProfileSpeedUnits);
      }
      const bool valid =
          powerLaw ? profile.GetShearParameters().m_bValid : profile.LookUpShearParameters().m_bValid;
      std::vector<float> heights;
      std::vector<float> speeds;
      // The curve getter runs only once the fit has proved valid, and its own false result skips
      // the month as well.
      if (!valid || !(powerLaw ? profile.GetPowerLawCurve(top, heights, speeds)
                               : profile.GetLogLawCurve(top, heights, speeds))) {
        continue;
      }
      const std::string fit = !m_bShowFitParameters ? std::string()
                              : powerLaw            ? FormatPowerLawFit(profile)
                                                    : FormatLogLawFit(profile);
      m_plot.AddXYSeries(speeds, heights, color, name + fit, kMonthlyProfileSpeedUnits, true, plotting::STYLE_LINE,
                         false);
    }
    settings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(overall);
  }
  m_plot.ApplySettingsGroup(group, true, false);
  // Written after the settings group is applied, so the title follows this unit's name and kind
  // rather than an earlier fill.
  settings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle("Vertical Wind Shear Profile" + overall.GetProfileNameSuffix(), overall.m_sName);
  settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = kMonthlyProfileSpeedUnits;
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
