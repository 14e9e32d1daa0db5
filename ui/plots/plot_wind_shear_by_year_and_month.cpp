/*
 * Plots one fitted shear parameter, the exponent or the roughness length, over the months: a black
 * curve for all years and a gradient-coloured curve for each year. The constructor prepares the
 * month axis and a units title for either kind, so the same plot can be refilled with the other.
 * Each refill swaps the series between taking and reapplying the settings group, then overrides
 * the texts, axis scale and line widths, and refreshes last.
 */
#include "ui/plots/plot_wind_shear_by_year_and_month.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/foundation/display/colors.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

constexpr std::int32_t kYearLineWidth = 1;
constexpr std::int32_t kAllYearsLineWidth = 3;

// The ends of the years' gradient of a kind.
struct SYearColours {
  platform::ColorRef m_crFirst;
  platform::ColorRef m_crLast;
};
// Both gradients run from a pale end to a stronger one, so the order of the years can be read from
// the colours.
constexpr SYearColours kExponentYears{platform::MakeColorRef(250, 187, 252), platform::MakeColorRef(149, 1, 248)};
constexpr SYearColours kRoughnessYears{platform::MakeColorRef(226, 181, 91), platform::MakeColorRef(192, 0, 0)};

}  // namespace

CPlotWindShearByYearAndMonth::CPlotWindShearByYearAndMonth() {
  SetAnalysisStyle();
  m_plot.m_bMonthAxis = true;
  m_plot.m_nFirstMonth = -1;
  m_plot.m_nFirstYear = -1;
  for (const int kind : {kShearKindPowerLaw, kShearKindLogLaw}) {
    m_plot.AddUnitTitle(GetShearParameterStyle(kind).m_szUnits, GetShearParameterStyle(kind).m_szName);
  }
  m_plot.SetAutoAxisTitles(true);
}

CPlotWindShearByYearAndMonth::~CPlotWindShearByYearAndMonth() = default;

void CPlotWindShearByYearAndMonth::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth& years,
                                           const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& allYears,
                                           bool powerLawExponent) {
  const int kind = powerLawExponent ? kShearKindPowerLaw : kShearKindLogLaw;
  const std::string units = GetShearParameterStyle(kind).m_szUnits;
  // Taken while the old series still exist, so that it can be put back on the new ones below.
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  const SYearColours& ends = powerLawExponent ? kExponentYears : kRoughnessYears;
  // Sized by the number of years, because the loop below indexes colours and years with the same
  // counter.
  const std::vector<std::uint32_t> colours =
      ::utilities::GetColourGradient(ends.m_crFirst, ends.m_crLast, years.m_aByYearAndMonth.size());
  // Must be added first: the widening at the end goes to the front channel.
  m_plot.AddSeries(plotting::STYLE_LINE, GetShearParameterValues(allYears, kind), platform::MakeColorRef(0, 0, 0),
                   "All Years", units, true, false);
  // Names count up from the first year by position: with a first year of 2015, index 2 is called
  // "2017".
  for (std::size_t year = 0; year < years.m_aByYearAndMonth.size(); ++year) {
    m_plot.AddSeries(plotting::STYLE_LINE, GetShearParameterValues(years.m_aByYearAndMonth[year], kind),
                     colours[year], std::to_string(years.m_iFirstYear + static_cast<std::int32_t>(year)), units, true,
                     false);
  }
  m_plot.ApplySettingsGroup(group, true, false);
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = years.m_Profile;
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle("Monthly Wind Shear Profile" + overall.GetProfileNameSuffix(), overall.m_sName);
  settings.yAxis.logarithmic = GetShearParameterStyle(kind).m_bLogarithmic;
  settings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(overall);
  // Whatever the saved settings held, all years stand out from each year.
  plotting::MPlotCurvilinearSettings& channels = m_plot.GetCurvilinearSettings();
  channels.SetAllChannelsLineWidth(kYearLineWidth);
  // The series for all years is added unconditionally, so a front channel is there even without
  // any years. Three years give widths 3, 1, 1, 1.
  channels.m_channels.front().m_iLineWidth = kAllYearsLineWidth;
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
