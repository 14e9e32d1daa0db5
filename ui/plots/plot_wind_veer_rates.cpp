/*
 * Plots the wind veer rate by bin, hour, month, month and hour, and sector. The constructors set
 * the fixed texts and axes through shared helpers. Each SetData saves the current settings, clears
 * the series, adds the new rates and puts the settings back, writing the texts that depend on the
 * unit along the way. That order matters: settings saved after the clearing would no longer
 * describe the user's channels. Rates that do not exist are replaced by one common marker, so
 * positions still match their bin, hour, month or sector.
 */
#include "ui/plots/plot_wind_veer_rates.h"

#include <vector>

#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/foundation/dates/months.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

// Also used by the profile plot for the slope in its legend, so it needs an extern declaration in
// the header: a const pointer at namespace scope is otherwise private to its source file.
const char* const kVeerRateUnits = "\u00B0/100m";

namespace {

using aeolyx_engine_lib::CVizadivaWindVeerProfileByHour;

// Handed to the engine's getters as the value for absent hours and months, and written directly
// for bins and sectors.
constexpr float kVeerRateMissing = -999999.0f;
constexpr const char* kVeerRateName = "Wind Veer Rate";
constexpr const char* kDailyVeerTitle = "Daily Wind Veer Profile";
constexpr platform::ColorRef kVeerRateColor = platform::MakeColorRef(116, 10, 255);
constexpr platform::ColorRef kVeerBinRateColor = platform::MakeColorRef(203, 99, 24);
constexpr std::int32_t kVeerMonthLineWidth = 2;
constexpr std::int32_t kVeerAllDataLineWidth = 4;

// The analysis look, the title and the rate on the value axis, whatever
// the units of the series.
void SetUpRatePlot(plotting::MPlotCurvilinear& plot, const char* title) {
  plot.SetAnalysisStyle();
  plot.SetTitle(title);
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kVeerRateName;
  // Keeps the Y title set above from giving way to one made from the series.
  plot.SetAutoAxisTitles(false);
  plot.UpdatePlotSize();
}

// The hours of a day on the x axis.
void SetUpVeerHourAxis(plotting::MPlotCurvilinear& plot) {
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour";
  // Both ends are fixed, so the axis covers the whole day even when the first or last hours have
  // no rate.
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 24.0f;
}

std::vector<float> HourlyVeerRates(const CVizadivaWindVeerProfileByHour& unit) {
  return unit.GetVeerRatesByHour(kVeerRateMissing);
}

}  // namespace

// ---- By bin ----

CPlotWindVeerByBin::CPlotWindVeerByBin() { SetUpRatePlot(*this, kVeerRateName); }

CPlotWindVeerByBin::~CPlotWindVeerByBin() = default;

// Adds a line without clearing, so several units can be laid over each other under different
// names; SetData is the variant that starts afresh.
void CPlotWindVeerByBin::AddVeerRateSeries(const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin& unit,
                                           const std::string& name) {
  std::vector<float> centres;
  std::vector<float> rates;
  const std::vector<float>& edges = unit.m_afBinEdges;
  // Neighbouring edges enclose a bin, so edges 0, 2, 4 give centres 1 and 3. Written as i + 1 <
  // size because size - 1 would wrap round to a huge number for an empty list.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    centres.push_back((edges[i] + edges[i + 1]) / 2.0f);
    // A bin beyond the last profile gets the marker, which keeps rates and centres the same
    // length.
    rates.push_back(i < unit.m_aBinProfiles.size() ? unit.m_aBinProfiles[i].GetVeerRate() : kVeerRateMissing);
  }
  AddXYSeries(centres, rates, kVeerBinRateColor, name, kVeerRateUnits, true, plotting::STYLE_LINE, true);
}

void CPlotWindVeerByBin::SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin& unit) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  AddVeerRateSeries(unit, kVeerRateName);
  // The texts first: applying the group lays the plot out with them.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle("Wind Veer vs. " + unit.m_sBinColumnLabel, unit.m_Profile.m_sText);
  // The axis title and units belong to the column the unit was binned by, so they are set on each
  // fill and not in the constructor.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = unit.m_sBinColumnLabel;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = unit.m_sBinColumnUnits;
  ApplySettingsGroup(group, true, false);
}

// ---- By hour ----

CPlotWindVeerByHour::CPlotWindVeerByHour() {
  // The axis comes first because SetUpRatePlot ends by sizing the plot, which should already know
  // the hour title.
  SetUpVeerHourAxis(*this);
  SetUpRatePlot(*this, kDailyVeerTitle);
}

CPlotWindVeerByHour::~CPlotWindVeerByHour() = default;

void CPlotWindVeerByHour::AddVeerRateSeries(const CVizadivaWindVeerProfileByHour& unit, const std::string& name) {
  // Both lists hold one value per hour; each rate is drawn at the middle of its hour.
  AddXYSeries(GetPeriodMiddles(CVizadivaWindVeerProfileByHour::kHours), HourlyVeerRates(unit), kVeerRateColor, name,
              kVeerRateUnits, true, plotting::STYLE_LINE, false);
}

void CPlotWindVeerByHour::SetData(const CVizadivaWindVeerProfileByHour& unit) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  AddVeerRateSeries(unit, kVeerRateName);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = JoinTitle(kDailyVeerTitle, unit.m_Profile.m_sText);
  ApplySettingsGroup(group, true, false);
}

// ---- By month ----

CPlotWindVeerByMonth::CPlotWindVeerByMonth() {
  // Set before SetUpRatePlot, whose last step sizes the plot with the axis it finds.
  m_bMonthAxis = true;
  m_nFirstMonth = -1;
  m_nFirstYear = -1;
  SetUpRatePlot(*this, "Monthly Wind Veer Profile");
}

CPlotWindVeerByMonth::~CPlotWindVeerByMonth() = default;

void CPlotWindVeerByMonth::SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth& unit) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  // Passes no x values: a rate's place in the list is its month, which the month axis from the
  // constructor lays out.
  AddSeries(plotting::STYLE_LINE, unit.GetVeerRatesByMonth(kVeerRateMissing), kVeerRateColor, kVeerRateName, kVeerRateUnits, true,
            false);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle("Monthly Wind Veer Profile", unit.m_Profile.m_sText);
  ApplySettingsGroup(group, true, false);
}

// ---- By month and hour ----

CPlotWindVeerByMonthAndHour::CPlotWindVeerByMonthAndHour() {
  // The curves live in an inner plot, so the helpers work on that one, while the outer widget,
  // which also has the legend, gets its style separately.
  SetUpVeerHourAxis(m_plot);
  SetUpRatePlot(m_plot, kDailyVeerTitle);
  SetAnalysisStyle();
}

CPlotWindVeerByMonthAndHour::~CPlotWindVeerByMonthAndHour() = default;

void CPlotWindVeerByMonthAndHour::SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour& unit) {
  const std::vector<float> hours = GetPeriodMiddles(CVizadivaWindVeerProfileByHour::kHours);
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  // Has to be the first series, because the wider line below is given to the front channel.
  m_plot.AddXYSeries(hours, HourlyVeerRates(unit.m_ByHour), platform::MakeColorRef(0, 0, 0), "All data", kVeerRateUnits,
                     true, plotting::STYLE_LINE, false);
  // The zero-based index picks the profile, the colour and the short name alike, so these stay in
  // step.
  for (std::size_t month = 0; month < unit.m_aMonths.size(); ++month) {
    m_plot.AddXYSeries(hours, HourlyVeerRates(unit.m_aMonths[month]), ::utilities::GetMonthColor(month),
                       std::string(date_time_functions::GetMonthShortName(static_cast<std::int64_t>(month))),
                       kVeerRateUnits, true, plotting::STYLE_LINE, false);
  }
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle(kDailyVeerTitle, unit.m_Profile.m_sText);
  m_plot.ApplySettingsGroup(group, true, false);
  // Whatever the saved settings held, all data stands out from the months.
  plotting::MPlotCurvilinearSettings& channels = m_plot.GetCurvilinearSettings();
  // Comes after the settings are applied, which could bring back saved widths, and before the
  // front channel is widened, which it would otherwise undo. The front channel exists even if
  // there are no months, as the line for all data is added in any case.
  channels.SetAllChannelsLineWidth(kVeerMonthLineWidth);
  channels.m_channels.front().m_iLineWidth = kVeerAllDataLineWidth;
  // The widths were changed directly in the settings, so the plot and its legend have to be
  // brought up to date afterwards.
  RefreshPlotAndLegend(*this);
}

// ---- By sector ----

CPlotWindVeerBySector::CPlotWindVeerBySector() {
  SetAnalysisStyle();
  m_rose.GetPolarSettings().m_strTitle = kVeerRateName;
}

CPlotWindVeerBySector::~CPlotWindVeerBySector() = default;

void CPlotWindVeerBySector::SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileBySector& unit) {
  // A copy and not a reference, as ClearData on the next line works on the same rose.
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  m_rose.ClearData();
  std::vector<float> rates;
  for (const auto& sector : unit.m_aSectorProfiles) {
    // A sector without a valid fit still takes its place in the list; leaving it out would turn
    // all later sectors to the wrong direction.
    rates.push_back(sector.IsFitValid() ? sector.GetVeerRate() : kVeerRateMissing);
  }
  plotting::CChannelPropertiesMPlotRose channel;
  channel.m_eSeriesKind = plotting::ROSE_OUTLINED_BARS;
  channel.m_sName = "Wind veer";
  channel.m_sUnits = kVeerRateUnits;
  channel.m_crDefaultColor = kVeerRateColor;
  m_rose.AddData(rates, channel, true);
  // Goes back once the new channel exists, so the saved looks have a series to apply to.
  m_rose.SetRoseSettings(saved);
  // Written after the saved settings, so title and units describe this unit whatever those
  // settings held.
  m_rose.GetPolarSettings().m_strTitle = JoinTitle(kVeerRateName, unit.m_Profile.m_sText);
  m_rose.GetPolarSettings().m_strRadialUnits = kVeerRateUnits;
}

}  // namespace ui
