/*
 * Draws the means of calendar periods and their trend lines on an x axis counted in periods. A
 * SetData call clears the plot, sets the calendar mode from the period kind and the first decimal
 * year, and uses the scale it gets back to bring the fitted lines onto the axis of the data. The
 * Add methods append instead and share the axis through the mode stored on the plot, from which
 * GetCalendarScale restores the scale. Of these, only AddEasterlingPetersonFit refreshes plot and
 * legend; after the others the refresh is left to the caller.
 */
#include "ui/plots/plot_annual_means.h"

#include <cmath>
#include <cstdint>

#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaPeriodStats;

constexpr platform::ColorRef kBlack = platform::MakeColorRef(0, 0, 0);
constexpr platform::ColorRef kPeriodMeansColor = platform::MakeColorRef(31, 119, 180);
constexpr platform::ColorRef kSolowColor = platform::MakeColorRef(153, 131, 169);
constexpr platform::ColorRef kEasterlingPetersonColor = platform::MakeColorRef(101, 170, 119);
constexpr std::int32_t kDataMarkerSize = 5;
constexpr std::int32_t kDataMarkerType = 1;

// The trend tests and the period statistics each state their period as a plain integer with
// constants of their own. Both are translated to this type first, by separate functions, since
// mixing them up would still compile.
enum class EPeriodKind { MONTHS, QUARTERS, YEARS };

// The period kind as the trend tests and the Easterling-Peterson result
// state it.
EPeriodKind FromTrendPeriod(std::int32_t period) {
  switch (period) {
    case aeolyx_engine_lib::TREND_PERIOD_MONTHLY:
      return EPeriodKind::MONTHS;
    case aeolyx_engine_lib::TREND_PERIOD_QUARTERLY:
      return EPeriodKind::QUARTERS;
    // Any number that is neither monthly nor quarterly counts as annual.
    default:
      return EPeriodKind::YEARS;
  }
}

// As the period statistics state it.
EPeriodKind FromStatisticsPeriod(std::int32_t period) {
  switch (period) {
    case CVizadivaPeriodStats::MONTHS:
      return EPeriodKind::MONTHS;
    case CVizadivaPeriodStats::QUARTERS:
      return EPeriodKind::QUARTERS;
    default:
      return EPeriodKind::YEARS;
  }
}

float PeriodsPerYear(EPeriodKind kind) {
  return kind == EPeriodKind::MONTHS ? 12.0f : (kind == EPeriodKind::QUARTERS ? 4.0f : 1.0f);
}

const char* PeriodWord(EPeriodKind kind) {
  return kind == EPeriodKind::MONTHS ? "Monthly" : (kind == EPeriodKind::QUARTERS ? "Quarterly" : "Annual");
}

// Decimal year x at (x - origin) * periods per year.
struct SPeriodScale {
  float m_fOrigin = 0.0f;
  float m_fPerYear = 1.0f;

  // With origin 2010.5 and 4 periods a year, 2010.625 becomes 0.5 and 2011.125 becomes 2.5. The
  // origin has to be the start of a period, or the middles would not land on k + 0.5.
  std::vector<float> Convert(const std::vector<float>& decimalYears) const {
    std::vector<float> x(decimalYears.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      x[i] = (decimalYears[i] - m_fOrigin) * m_fPerYear;
    }
    return x;
  }
};

// The calendar mode whose first period holds the decimal year, and its
// scale. The plot counts months and quarters from 1.
SPeriodScale SetCalendarMode(plotting::MPlotCurvilinear& plot, EPeriodKind kind, float firstDecimalYear) {
  // The decimal year should be the middle of a period, which keeps the truncation half a period
  // away from rounding errors. March 2012 is about 2012.2083: the fraction times 12 is 2.5, so the
  // period is 2, the first month 3 and the origin 2012 + 2 / 12.
  const float perYear = PeriodsPerYear(kind);
  const auto year = static_cast<std::int32_t>(std::trunc(firstDecimalYear));
  const auto period = static_cast<std::int32_t>(std::trunc((firstDecimalYear - static_cast<float>(year)) * perYear));
  // Exactly one flag ends up set and the first month or quarter of the other kinds becomes -1, so
  // nothing of an earlier mode remains.
  plot.m_bMonthAxis = kind == EPeriodKind::MONTHS;
  plot.m_bQuarterAxis = kind == EPeriodKind::QUARTERS;
  plot.m_bYearAxis = kind == EPeriodKind::YEARS;
  plot.m_nFirstYear = year;
  plot.m_nFirstMonth = kind == EPeriodKind::MONTHS ? period + 1 : -1;
  plot.m_nFirstQuarter = kind == EPeriodKind::QUARTERS ? period + 1 : -1;
  return {static_cast<float>(year) + static_cast<float>(period) / perYear, perYear};
}

// The scale of the calendar mode set on the plot for a kind; false
// without a mode.
bool GetCalendarScale(const plotting::MPlotCurvilinear& plot, EPeriodKind kind, SPeriodScale& scale) {
  // The kind has to agree with the mode that is set, because outside their own modes the first
  // month and the first quarter are -1. The scale is left untouched when false is returned.
  if (!plot.m_bMonthAxis && !plot.m_bQuarterAxis && !plot.m_bYearAxis) {
    return false;
  }
  const auto year = static_cast<float>(plot.m_nFirstYear);
  scale.m_fPerYear = PeriodsPerYear(kind);
  switch (kind) {
    case EPeriodKind::MONTHS:
      scale.m_fOrigin = year + static_cast<float>(plot.m_nFirstMonth - 1) / 12.0f;
      break;
    case EPeriodKind::QUARTERS:
      // Quarter 3 of 2010 starts at 2010 + 2 * 0.25 = 2010.5.
      scale.m_fOrigin = year + static_cast<float>(plot.m_nFirstQuarter - 1) * 0.25f;
      break;
    case EPeriodKind::YEARS:
      scale.m_fOrigin = year;
      break;
  }
  return true;
}

void StyleDataSeries(plotting::MPlotCurvilinear& plot, std::int32_t style) {
  // This is the channel of the series added last, so the call has to follow the data series
  // directly, before any fit is added.
  plotting::CChannelPropertiesMPlot& channel = plot.GetCurvilinearSettings().m_channels.back();
  channel.m_eSeriesKind = style;
  channel.m_iMarkerSize = kDataMarkerSize;
  channel.m_iMarkerType = kDataMarkerType;
}

}  // namespace

CPlotAnnualMeans::CPlotAnnualMeans() {
  SetAnalysisStyle();
  // The axis keeps the label the builder gives, whichever series show.
  m_plot.SetAutoAxisTitles(false);
}

CPlotAnnualMeans::~CPlotAnnualMeans() = default;

void CPlotAnnualMeans::SetData(const aeolyx_engine_lib::CVizadivaPeriodStats& periods,
                               const aeolyx_engine_lib::CVizadivaTrendTests& trends, const std::string& label,
                               const std::string& units, platform::ColorRef color, float minCoverage) {
  m_plot.RemoveAllSeries();
  std::vector<float> years;
  std::vector<float> means;
  periods.GetSeries(minCoverage, years, means);
  // Without usable periods the plot ends up empty but keeps its title and calendar mode. The
  // refresh is still needed because the series are already gone and the legend has to follow.
  if (years.empty() || years.size() != means.size()) {
    RefreshPlotAndLegend(*this);
    return;
  }
  // The kind is taken from the trend tests alone, so the periods passed along must be of the same
  // kind.
  const EPeriodKind kind = FromTrendPeriod(trends.m_ePeriod);
  const SPeriodScale scale = SetCalendarMode(m_plot, kind, years.front());
  NameAfter(PeriodWord(kind), label);
  // The positions are numbered rather than converted, so they carry no rounding. This needs an
  // entry for every period from the first one on, with sparse periods present as missing values.
  m_plot.AddXYSeries(GetPeriodMiddles(years.size()), means, color, "Data", units, true, plotting::STYLE_LINE, false);
  StyleDataSeries(m_plot, plotting::STYLE_LINE_AND_MARKERS);
  std::vector<float> lineX;
  std::vector<float> lineY;
  trends.GetLinearTrendLine(lineX, lineY);
  if (!lineX.empty()) {
    m_plot.AddXYSeries(scale.Convert(lineX), lineY, kBlack, "Linear Fit", units, true, plotting::STYLE_LINE, false);
  }
  RefreshPlotAndLegend(*this);
}

void CPlotAnnualMeans::SetData(const aeolyx_engine_lib::CVizadivaTrendTests& trends, const std::string& label,
                               const std::string& units, platform::ColorRef color) {
  m_plot.RemoveAllSeries();
  // Checked before the first x is read below, as front() on an empty list is undefined.
  if (trends.m_afX.empty() || trends.m_afX.size() != trends.m_afY.size()) {
    RefreshPlotAndLegend(*this);
    return;
  }
  const EPeriodKind kind = FromTrendPeriod(trends.m_ePeriod);
  const SPeriodScale scale = SetCalendarMode(m_plot, kind, trends.m_afX.front());
  NameAfter(PeriodWord(kind), label);
  m_plot.AddScatterSeries(GetPeriodMiddles(trends.m_afX.size()), trends.m_afY, color, "Data", units);
  StyleDataSeries(m_plot, plotting::STYLE_MARKERS);
  std::vector<float> x;
  std::vector<float> y;
  trends.GetSolowTrendLines(x, y);
  if (!x.empty()) {
    m_plot.AddXYSeries(scale.Convert(x), y, kSolowColor, "Solow Fit", units, true, plotting::STYLE_LINE, false);
  }
  // The same two vectors are filled again, so this call has to replace the Solow points; any left
  // over would be drawn a second time under this fit's name.
  trends.m_EasterlingPetersonTest.GetFittedLines(x, y);
  if (!x.empty()) {
    m_plot.AddXYSeries(scale.Convert(x), y, kEasterlingPetersonColor, "E-P Fit", units, true, plotting::STYLE_LINE,
                       false);
  }
  RefreshPlotAndLegend(*this);
}

void CPlotAnnualMeans::AddPeriodMeansSeries(const aeolyx_engine_lib::CVizadivaPeriodStats& periods,
                                            const std::string& name, const std::string& units, float minCoverage) {
  std::vector<float> years;
  std::vector<float> means;
  periods.GetSeries(minCoverage, years, means);
  if (years.empty()) {
    return;
  }
  // Replaces whatever mode was set and does not move series already drawn, so the period means
  // belong on the plot before anything that shares their axis.
  const SPeriodScale scale = SetCalendarMode(m_plot, FromStatisticsPeriod(periods.m_nPeriodKind), years.front());
  m_plot.AddXYSeries(scale.Convert(years), means, kPeriodMeansColor, name, units, true, plotting::STYLE_LINE, false);
}

void CPlotAnnualMeans::AddQuarterlySeries(const std::vector<float>& decimalYears, const std::vector<float>& values,
                                          const std::string& name, const std::string& units, platform::ColorRef color) {
  if (decimalYears.empty()) {
    return;
  }
  SPeriodScale scale;
  // A quarter mode already set is kept, so that a later series lands on the same axis: with origin
  // 2010.5, 2011.125 goes to 2.5. In any other mode the axis starts anew at this series' first
  // quarter.
  if (!m_plot.m_bQuarterAxis || !GetCalendarScale(m_plot, EPeriodKind::QUARTERS, scale)) {
    scale = SetCalendarMode(m_plot, EPeriodKind::QUARTERS, decimalYears.front());
  }
  m_plot.AddXYSeries(scale.Convert(decimalYears), values, color, name, units, true, plotting::STYLE_LINE, false);
}

void CPlotAnnualMeans::AddEasterlingPetersonFit(const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& result,
                                                const std::string& units) {
  std::vector<float> x;
  std::vector<float> y;
  result.GetFittedLines(x, y);
  SPeriodScale scale;
  // A line needs two points, and without a calendar mode there is no scale to place them. Nothing
  // is added then, but the refresh still runs for series appended earlier.
  if (x.size() >= 2 && GetCalendarScale(m_plot, FromTrendPeriod(result.m_ePeriodKind), scale)) {
    m_plot.AddXYSeries(scale.Convert(x), y, kBlack, "E-P Fit", units, true, plotting::STYLE_LINE, false);
  }
  RefreshPlotAndLegend(*this);
}

void CPlotAnnualMeans::NameAfter(const char* periodWord, const std::string& label) {
  m_plot.SetTitle(std::string(periodWord) + " Means of '" + label + "'");
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = std::string(periodWord) + " Mean";
}

}  // namespace ui
