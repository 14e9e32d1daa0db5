/*
 * Turns hourly means into lines over the hours of the day and keeps titles, styles and axes in
 * step with the number of profiles. AddProfile does the work for one line; SetData adds the layout
 * for a single call, while SetProfiles adds its lines first and lays the plot out once. SetProfile
 * and SetProfiles rebuild from scratch: they save the settings group, remove the series, add the
 * new ones and then apply the group again.
 */
#include "ui/plots/plot_diurnal_profile.h"

#include <QString>
#include <vector>

#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

constexpr const char* kTitle = "Mean Diurnal Profile";
constexpr const char* kMeanValue = "Mean Value";
constexpr std::int32_t kDiurnalMarkerType = 5;

}  // namespace

// Sets what holds for any number of profiles. The default title is the one shown until the first
// profile is added.
CPlotDiurnalProfile::CPlotDiurnalProfile() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = kTitle;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of Day";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kMeanValue;
  // A series in other units goes to the right axis, so it is labelled too.
  m_cartSettings.m_strAutoTitle = kMeanValue;
  UpdatePlotSize();
  SetAnalysisStyle();
  m_settings.m_legend.m_bShown = true;
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
  // The last point lies at 23.5, so the axis is fixed at 24 to show the whole day.
  m_rectSettings.xAxis.fixedMaximum = true;
  m_rectSettings.xAxis.maximum = 24.0f;
  // Both y axes reach down to 0 even if all means lie above it: means from 5 to 28 are drawn on an
  // axis that starts at 0.
  for (plotting::MPlotAxis* pAxis : {&m_rectSettings.yAxis, &m_cartSettings.m_axis}) {
    pAxis->limitMinimum = true;
    pAxis->minimumAtMost = 0.0f;
  }
}

CPlotDiurnalProfile::~CPlotDiurnalProfile() = default;

void CPlotDiurnalProfile::SetData(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile,
                                  const std::string& name, platform::ColorRef color) {
  AddProfile(profile, name, color);
  // AddProfile has just written this default text, so the title must be set after it.
  SetTitle(m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE]);
  Refresh();
}

void CPlotDiurnalProfile::AddProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile,
                                     const std::string& name, platform::ColorRef color) {
  // The 24 means are drawn at the middles of their hours, 0.5 to 23.5.
  AddXYSeries(GetPeriodMiddles(aeolyx_engine_lib::CVizadivaDiurnalProfile::kHours), profile.GetHourlyMeans(), color,
              name, GetSeriesUnitsText(profile), true, plotting::STYLE_LINE, false);
  // The title names the column of a plot of one profile; a plot of several
  // names none of them (the legend does).
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      GetSeriesCount() == 1
          ? ::utilities::JoinWithCommaSpace(QString::fromUtf8(kTitle), QString::fromUtf8(profile.m_sLabel)).toStdString()
          : std::string(kTitle);
  // This goes over all channels and so restyles earlier series too. The rebuilding methods
  // therefore apply the saved settings after the last AddProfile.
  m_curvSettings.SetAllChannelsLineStyle(plotting::STYLE_LINE_AND_MARKERS);
  m_curvSettings.SetAllChannelsMarkerType(kDiurnalMarkerType);
}

void CPlotDiurnalProfile::SetProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile,
                                     const std::string& name, platform::ColorRef color) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  // Without this the new profile would be a second series, and the title would no longer name its
  // column.
  RemoveAllSeries();
  SetData(profile, name, color);
  ApplySettingsGroup(group, true, false);
}

void CPlotDiurnalProfile::SetProfiles(const aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle& caboodle) {
  using aeolyx_engine_lib::EMeasurementSubtype;
  using aeolyx_engine_lib::EMeasurementType;
  const std::vector<aeolyx_engine_lib::SDiurnalProfileEntry>& entries = caboodle.GetEntries();
  // Nothing has been touched yet, so the old lines and titles stay as they were.
  if (!HasWindow() || entries.empty()) {
    return;
  }
  const std::string xTitle =
      "Hour of Day (" +
      std::string(date_time_functions::GetTimeZoneIdentifier(
          caboodle.GetTimeContext().GetReferenceDate().m_oiUTCOffsetMinutes)) +
      ")";
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  bool allMeanSpeeds = true;
  for (const aeolyx_engine_lib::SDiurnalProfileEntry& entry : entries) {
    const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile = entry.m_Vizadiva;
    // One entry of another type or statistic is enough to make this false for the whole set.
    allMeanSpeeds = allMeanSpeeds &&
                    profile.m_eMeasurementType == static_cast<std::int32_t>(EMeasurementType::HWS) &&
                    profile.m_eStatisticSubtype == static_cast<std::int32_t>(EMeasurementSubtype::MEAN);
    if (caboodle.GetDiurnalProfile(entry.m_kColumn) != nullptr) {
      AddProfile(profile, profile.m_sLabel, static_cast<platform::ColorRef>(entry.m_iColor));
    }
  }
  ApplySettingsGroup(group, true, false);
  // A single entry gives the y axis its own label. Several share "Mean Wind Speed" if all are mean
  // speeds, and "Mean Value" otherwise. The texts are written after the group is applied, so
  // nothing in it can replace them.
  const std::string yTitle =
      entries.size() == 1 ? entries.front().m_Vizadiva.m_sLabel : (allMeanSpeeds ? "Mean Wind Speed" : kMeanValue);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = yTitle;
  m_cartSettings.m_strAutoTitle = yTitle;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = xTitle;
  SetTitle(m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE]);
  Refresh();
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
}

}  // namespace ui
