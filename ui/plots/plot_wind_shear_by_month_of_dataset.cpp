/*
 * Draws a fitted shear parameter over the consecutive calendar months of a measurement period. The
 * values are asked for by date range: a single set uses its own range, and a caboodle uses the
 * overall range of its datasets, so that their curves line up. Neither fill changes m_iFitLaw; the
 * single fill takes its kind as an argument, and the caboodle fill uses the stored one.
 */
#include "ui/plots/plot_wind_shear_by_month_of_dataset.h"

#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "ui/plots/plot_layout_once.h"

namespace ui {

namespace {

std::string GetMonthOfDatasetTitle(bool deviation) {
  return deviation ? "Speed SD Shear by Month of Dataset" : "Speed Shear by Month of Dataset";
}

}  // namespace

CPlotWindShearByMonthOfDataset::CPlotWindShearByMonthOfDataset() {
  SetAnalysisStyle();
  UpdatePlotSize();
  ShowPowerLawExponent();
}

CPlotWindShearByMonthOfDataset::~CPlotWindShearByMonthOfDataset() = default;

void CPlotWindShearByMonthOfDataset::ShowPowerLawExponent() {
  m_iFitLaw = kShearKindPowerLaw;
  ApplyShearParameterAxis(m_rectSettings, m_iFitLaw);
}

// Any kind other than the log law yields power-law exponents. Both getters mark a month without a
// value by kShearMissing.
std::vector<float> CPlotWindShearByMonthOfDataset::GetValues(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset& set, const aeolyx_engine_lib::CDateRange& period,
    int kind) {
  return kind == kShearKindLogLaw ? set.GetRoughnessLengthsForRange(period, kShearMissing)
                                  : set.GetPowerLawExponentsForRange(period, kShearMissing);
}

// Turns the month axis on and dates its first point. The month counts from 1, so a period from
// November 2019 gives 11 and 2019.
void CPlotWindShearByMonthOfDataset::StartMonthAxis(std::int64_t year, std::int64_t month) {
  m_bMonthAxis = true;
  m_nFirstMonth = static_cast<std::int32_t>(month);
  m_nFirstYear = static_cast<std::int32_t>(year);
}

void CPlotWindShearByMonthOfDataset::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset& set,
                                             int kind) {
  const SShearParameterStyle& style = GetShearParameterStyle(kind);
  plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  // The set's own period holds one monthly profile per calendar month.
  AddSeries(plotting::STYLE_LINE, GetValues(set, set.m_DateRange, kind), style.m_crColor, style.m_szName,
            style.m_szUnits, true, false);
  // The saved axes must not undo the kind's scale, titles and units; all is
  // set before the group is applied, which lays the plot out once.
  ApplyShearParameterAxis(m_rectSettings, kind);
  // The saved group is changed as well as the live settings, because applying it would otherwise
  // bring back the axis of the previous kind.
  ApplyShearParameterAxis(group.m_Rectangular, kind);
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = set.m_Profile;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = JoinTitle(
      GetMonthOfDatasetTitle(IsDeviationProfile(overall, false)) + overall.GetProfileNameSuffix(), overall.m_sName);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(overall);
  StartMonthAxis(set.GetStartYear(), set.GetStartMonth());
  ApplySettingsGroup(group, true, false);
}

void CPlotWindShearByMonthOfDataset::SetData(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle& caboodle) {
  RemoveAllSeries();
  // One common range gives every curve the same number of points. With datasets from November to
  // March and from January to February, both get five values, and the second has gaps at the
  // first, second and last.
  const aeolyx_engine_lib::CDateRange period = caboodle.GetOverallDateRange();
  for (const auto& entry : caboodle.m_lstVizadivas) {
    AddDatasetSeries(entry.m_Vizadiva, period, entry.m_sName, entry.m_crColor);
  }
  const bool deviation =
      !caboodle.m_lstVizadivas.empty() && IsDeviationProfile(caboodle.m_lstVizadivas.front().m_Vizadiva.m_Profile, false);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = GetMonthOfDatasetTitle(deviation);
  // Without a valid range, as an empty caboodle may give, there is no first month to ask for, and
  // the axis keeps its earlier start.
  if (period.IsValid()) {
    const aeolyx_engine_lib::CYearMonth start = caboodle.GetYearMonth(0);
    StartMonthAxis(start.m_iYear, start.m_iMonthOneIndexed);
  }
  LayOutAtShownSize(*this);
}

void CPlotWindShearByMonthOfDataset::AddDatasetSeries(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset& set, const aeolyx_engine_lib::CDateRange& period,
    const std::string& name, platform::ColorRef color) {
  AddSeries(plotting::STYLE_LINE, GetValues(set, period, m_iFitLaw), color, name,
            GetShearParameterStyle(m_iFitLaw).m_szUnits, true, false);
}

}  // namespace ui
