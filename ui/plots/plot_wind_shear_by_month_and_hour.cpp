/*
 * Draws thirteen curves over the hours of the day: all data first, then one for each calendar
 * month. Two classes share the same helpers, one filling the plot inside a window with a legend
 * and the other filling itself. SetUpMonthAndHourAxes runs once in each constructor, and
 * FillMonthAndHour runs on every fill, after which the caller refreshes. The fill for a data frame
 * computes both sets and passes them on to the ordinary fill.
 */
#include "ui/plots/plot_wind_shear_by_month_and_hour.h"

#include <string>

#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/foundation/dates/months.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaWindShearProfileByHour;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour;

constexpr std::int32_t kMonthLineWidth = 2;
constexpr std::int32_t kAllDataLineWidth = 4;

// The hours on a fixed day, the value axis titled by the units shown.
void SetUpMonthAndHourAxes(plotting::MPlotCurvilinear& plot) {
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour";
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 24.0f;
  // Both titles are registered once, keyed by units: empty units give the exponent's title and "m"
  // the roughness title. A fill then changes the title just by the units of its series.
  for (const int kind : {kShearKindPowerLaw, kShearKindLogLaw}) {
    plot.AddUnitTitle(GetShearParameterStyle(kind).m_szUnits, GetShearParameterStyle(kind).m_szName);
  }
  plot.SetAutoAxisTitles(true);
}

void FillMonthAndHour(plotting::MPlotCurvilinear& plot, const CVizadivaWindShearProfileByMonthAndHour& months,
                      const CVizadivaWindShearProfileByHour& wholePeriod, int kind) {
  const std::vector<float> hours = GetPeriodMiddles(CVizadivaWindShearProfileByHour::kHours);
  const std::string units = GetShearParameterStyle(kind).m_szUnits;
  // Taken while the old series still exist, so that their channel settings can be put back on the
  // new ones.
  const plotting::CSettingsGroupMPlotCurvilinear group = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  // Must stay the first series, because the wide line at the end goes to the first channel.
  plot.AddXYSeries(hours, GetShearParameterValues(wholePeriod, kind), platform::MakeColorRef(0, 0, 0), "All data",
                   units, true, plotting::STYLE_LINE, false);
  // Months count from 1 for the values but from 0 for the colour and the short name, so January is
  // 1 in one call and 0 in the others. A month without data still gets its curve, filled with
  // kShearMissing.
  for (std::int64_t month = 1; month <= 12; ++month) {
    plot.AddXYSeries(hours,
                     kind == kShearKindLogLaw ? months.GetRoughnessLengthsByHour(month, kShearMissing)
                                              : months.GetPowerLawExponentsByHour(month, kShearMissing),
                     ::utilities::GetMonthColor(static_cast<std::uint64_t>(month - 1)),
                     std::string(date_time_functions::GetMonthShortName(month - 1)), units, true, plotting::STYLE_LINE,
                     false);
  }
  plot.ApplySettingsGroup(group, true, false);
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(wholePeriod.m_Profile);
  // Set after the group is applied, since the saved axis may still carry the scale of the other
  // kind.
  settings.yAxis.logarithmic = GetShearParameterStyle(kind).m_bLogarithmic;
  // The title comes from the monthly set, while the displacement height in the corner comes from
  // the whole period's set.
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = months.m_Profile;
  settings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle("Daily Wind Shear Profile" + overall.GetProfileNameSuffix(), overall.m_sName);
  // Whatever the saved settings held, all data stands out from the months.
  plotting::MPlotCurvilinearSettings& channels = plot.GetCurvilinearSettings();
  // The order matters: the width for all channels would overwrite the wider first one. The "All
  // data" series makes sure that a first channel exists.
  channels.SetAllChannelsLineWidth(kMonthLineWidth);
  channels.m_channels.front().m_iLineWidth = kAllDataLineWidth;
}

}  // namespace

CPlotWindShearByMonthAndHour::CPlotWindShearByMonthAndHour() {
  SetAnalysisStyle();
  SetUpMonthAndHourAxes(m_plot);
}

CPlotWindShearByMonthAndHour::~CPlotWindShearByMonthAndHour() = default;

void CPlotWindShearByMonthAndHour::SetData(const CVizadivaWindShearProfileByMonthAndHour& months,
                                           const CVizadivaWindShearProfileByHour& wholePeriod, int kind) {
  // The curves must be in the plot before the legend is rebuilt from them.
  FillMonthAndHour(m_plot, months, wholePeriod, kind);
  RefreshPlotAndLegend(*this);
}

CPlotWindShearByMonthAndHourNoLegends::CPlotWindShearByMonthAndHourNoLegends() {
  SetAnalysisStyle();
  SetUpMonthAndHourAxes(*this);
  UpdatePlotSize();
}

CPlotWindShearByMonthAndHourNoLegends::~CPlotWindShearByMonthAndHourNoLegends() = default;

void CPlotWindShearByMonthAndHourNoLegends::SetData(const CVizadivaWindShearProfileByMonthAndHour& months,
                                                    const CVizadivaWindShearProfileByHour& wholePeriod, int kind) {
  FillMonthAndHour(*this, months, wholePeriod, kind);
  Refresh();
}

void CPlotWindShearByMonthAndHourNoLegends::SetData(const aeolyx_engine_lib::CDataFrame& frame,
                                                    const aeolyx_engine_lib::CVizadivaSettingsWindShear& settings) {
  CVizadivaWindShearProfileByMonthAndHour months;
  months.Generate(frame, settings);
  CVizadivaWindShearProfileByHour wholePeriod;
  wholePeriod.GenerateFromSettings(frame, settings);
  // The frame's shear law code is passed on as the kind without conversion, so the two must keep
  // the same numbering.
  SetData(months, wholePeriod, frame.GetMetadata().m_eShearLaw);
}

}  // namespace ui
