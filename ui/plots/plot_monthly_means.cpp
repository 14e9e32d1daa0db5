/*
 * Draws twelve-month profiles as series of lines and markers on a fixed January-to-December axis.
 * The constructor sets up axis, legend and default texts. SetData swaps the series for a new one
 * through AddMonthlyMeans, which on its own appends a series and retitles the plot.
 */
#include "ui/plots/plot_monthly_means.h"

#include <QString>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

constexpr std::int32_t kMonthlyMarkerType = 4;

}  // namespace

CPlotMonthlyMeans::CPlotMonthlyMeans() {
  // The prefix is still empty here, so a subclass that sets one in its own constructor has to
  // store the default title again.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = m_sTitlePrefix;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Mean Value";
  // The twelve calendar months, whatever month a series starts in.
  m_bMonthAxis = true;
  m_nFirstMonth = -1;
  m_nFirstYear = -1;
  SetAnalysisStyle();
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  // The y axis starts at 0 or lower: means of 5 to 16 are drawn from 0, negative means from below
  // it.
  m_rectSettings.yAxis.limitMinimum = true;
  m_rectSettings.yAxis.minimumAtMost = 0.0f;
}

CPlotMonthlyMeans::~CPlotMonthlyMeans() = default;

void CPlotMonthlyMeans::SetData(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile,
                                const std::string& name, platform::ColorRef color) {
  // Read before the series go and applied once the new one exists, so that the user's settings
  // outlive the swap.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  AddMonthlyMeans(profile, name, color);
  ApplySettingsGroup(group, true, false);
}

void CPlotMonthlyMeans::AddMonthlyMeans(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile,
                                        const std::string& name, platform::ColorRef color) {
  SetTitle(::utilities::JoinWithCommaSpace(QString::fromUtf8(m_sTitlePrefix), QString::fromUtf8(profile.m_sLabel))
               .toStdString());
  const std::string units = GetSeriesUnitsText(profile);
  AddLineSeries(profile.GetMonthlyMeans(), color, name, units);
  m_curvSettings.SetAllChannelsLineStyle(plotting::STYLE_LINE_AND_MARKERS);
  m_curvSettings.SetAllChannelsMarkerType(kMonthlyMarkerType);
  Refresh();
}

}  // namespace ui
