/*
 * Draws annual, monthly and 12-month rolling means, plain or normalized, as lines over consecutive
 * periods. The six plot classes hold almost no logic: each constructor sets default texts, and
 * each SetData calls BuildAnnual or BuildMonthly with the kind of value it wants. These two set up
 * the time axis, bring every column onto the same row of periods with gaps where it has no value,
 * and pass the lines to Build. Build replaces what the plot showed before, so SetData can be
 * called again on the same plot.
 */
#include "ui/plots/plot_aggregated_means.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

using aeolyx_engine_lib::EMeasurementType;

// Marks a gap in a line. BuildMonthly compares the engine's means with it by exact equality, so it
// has to be the very value that GetMeansOrMissing gives for a missing month.
constexpr float kMissing = -999999.0f;
// Monthly plots over fewer months mark every point.
constexpr std::int64_t kMonthsForPlainLines = 48;
constexpr std::int32_t kMarkerSize = 5;

// How one of the six plots names its y axis after the columns' type: the
// prefix before the quantity's words, "s" after them in the normalized
// forms, and the text for mixed or other types.
struct SAxisNaming {
  const char* m_sPrefix;
  bool m_bPlural;
  const char* m_sOtherTypes;
};

constexpr SAxisNaming kAnnual{"Annual ", false, "Annual Means"};
// With a wind speed column this gives "Normalized Annual Mean Wind Speeds", while kAnnual gives
// "Annual Mean Wind Speed".
constexpr SAxisNaming kNormalizedAnnual{"Normalized Annual ", true, "Normalized Annual Means"};
constexpr SAxisNaming kMonthly{"Monthly ", false, "Monthly Means"};
constexpr SAxisNaming kNormalizedMonthly{"Normalized Monthly ", true, "Normalized Monthly Means"};
constexpr SAxisNaming kRolling{"12-Month Rolling ", false, "12-Month Rolling Mean"};
constexpr SAxisNaming kNormalizedRolling{"Normalized 12-Month Rolling ", true, "Normalized 12-Month Rolling Means"};

// Joins prefix, quantity and plural ending. Only the four listed types have words of their own;
// any other code takes the default branch, where the prefix is not used because the fallback texts
// are complete.
std::string NameAxis(const SAxisNaming& naming, std::int32_t type, bool dataRecovery) {
  const char* quantity = nullptr;
  switch (static_cast<EMeasurementType>(type)) {
    case EMeasurementType::HWS:
      quantity = "Mean Wind Speed";
      break;
    case EMeasurementType::WD:
      quantity = "Vector Mean Direction";
      break;
    case EMeasurementType::TMP:
      quantity = "Mean Temperature";
      break;
    case EMeasurementType::PRES:
      quantity = "Mean Air Pressure";
      break;
    default:
      // The type names the axis before the recovery mode does.
      return dataRecovery ? "Data Recovery Rate" : naming.m_sOtherTypes;
  }
  return std::string(naming.m_sPrefix) + quantity + (naming.m_bPlural ? "s" : "");
}

// One line of a plot: a value per period, the missing value for gaps.
struct SPeriodLine {
  // The position in the list is the period, counted from the first one on the axis. A gap has to
  // be stored as a value: leaving it out would move every later period to the left.
  std::vector<float> m_afValues;
  std::string m_sName;
  platform::ColorRef m_crColor = 0;
  std::string m_sUnits;
};

// What a build puts on the plot besides its lines.
struct SPeriodPlot {
  // Used twice: as the title of the y axis and as the first part of the plot's title.
  std::string m_sAxisLabel;
  std::string m_sDescription;
  bool m_bMarkers = false;
  bool m_bLineAtOne = false;
};

// Sets the texts an empty plot starts with; Build later replaces both the title and the y label.
// Called from the constructors, so it must not need any result.
void SetDefaultTexts(plotting::MPlotCurvilinearWithLegend& host, const char* title, const char* yLabel) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = title;
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = yLabel;
  host.SetAnalysisStyle();
  // The axis keeps the label the builder gives, whichever series show.
  plot.SetAutoAxisTitles(false);
}

void SetLegendInsideBottomLeft(plotting::MPlotCurvilinearWithLegend& host) {
  plotting::MPlotSettings::MPlotLegendSetting& legend = host.GetCurvilinearPlot().GetSettings().m_legend;
  legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
}

// The lines at the period middles i + 0.5, the texts and marks, then the
// layout and the legend column.
void Build(plotting::MPlotCurvilinearWithLegend& host, const std::vector<SPeriodLine>& lines, const SPeriodPlot& look) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  // The plot is filled from scratch each time. Without these two calls a second SetData would add
  // its lines to the old ones, and the mark at 1 would stay from the build before.
  plot.RemoveAllSeries();
  plot.ClearCustomAxisLabels();
  for (const SPeriodLine& line : lines) {
    // The x values are made from the length of the line itself, so both lists always match.
    plot.AddXYSeries(GetPeriodMiddles(line.m_afValues.size()), line.m_afValues, line.m_crColor, line.m_sName,
                     line.m_sUnits, true, plotting::STYLE_LINE, false);
  }
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = look.m_sAxisLabel;
  // The setters work on all channels at once, so they come after the loop that adds the series,
  // each of which asks for a plain line.
  if (look.m_bMarkers) {
    plot.GetCurvilinearSettings().SetAllChannelsLineStyle(plotting::STYLE_LINE_AND_MARKERS);
    plot.GetCurvilinearSettings().SetAllChannelsMarkerSize(kMarkerSize);
  }
  // The label is empty on purpose: only the mark at 1 is wanted, the level around which normalized
  // values lie.
  if (look.m_bLineAtOne) {
    plot.AddCustomAxisLabel(1.0f, {});
  }
  plot.SetTitle(
      ::utilities::JoinWithCommaSpace(QString::fromStdString(look.m_sAxisLabel), QString::fromUtf8(look.m_sDescription))
          .toStdString());
  // Comes last, when the series, styles and texts that the layout and the legend depend on are in
  // place.
  RefreshPlotAndLegend(host);
}

// ---- Annual means ----

enum class EAnnualValue { MEANS, NORMALIZED };

void BuildAnnual(plotting::MPlotCurvilinearWithLegend& host,
                 const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& result, EAnnualValue kind) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  // tm_year counts from 1900. This year is both the start of the axis and the base for looking up
  // each column's years below.
  const std::int32_t firstYear = date_time_functions::BreakDownDateTime(result.m_DateRange.GetStart()).tm_year + 1900;
  plot.m_bYearAxis = true;
  plot.m_nFirstYear = firstYear;
  plotting::MPlotAxis& yAxis = plot.GetRectangularSettings().yAxis;
  // Wind speeds are drawn from zero. For other types the fixed limits are released, since the same
  // plot may have shown wind speeds before and would otherwise keep the minimum of 0, which does
  // not suit temperatures below zero.
  if (result.m_eColumnType == aeolyx_engine_lib::ToCode(EMeasurementType::HWS)) {
    yAxis.fixedMinimum = true;
    yAxis.minimum = 0.0f;
  } else {
    yAxis.fixedMinimum = false;
    yAxis.fixedMaximum = false;
    yAxis.fixedInterval = false;
  }
  // Counts the calendar years of the whole result, not of one column, so every line gets the same
  // length and the same x positions.
  const auto years = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarYears(result.m_DateRange));
  std::vector<SPeriodLine> lines;
  for (std::size_t u = 0; u < result.m_aVizadivas.size(); ++u) {
    const aeolyx_engine_lib::SAnnualMeansVizadiva& unit = result.m_aVizadivas[u];
    const std::vector<float> means = kind == EAnnualValue::MEANS
                                         ? unit.m_Unit.GetMeansOrMissing(result.m_fMinDataCoverage)
                                         : unit.m_Unit.GetNormalizedMeans(result.m_fMinDataCoverage);
    SPeriodLine& line = lines.emplace_back();
    // Starts with gaps only; the loop fills in the years for which the column has a value.
    line.m_afValues.assign(years, kMissing);
    for (std::size_t i = 0; i < years; ++i) {
      // The column is asked by calendar year, as its own list may start later than the axis: with
      // firstYear 2019, i = 2 asks for 2021. A negative index or one past the end of the means
      // leaves the gap.
      const std::int32_t index =
          result.GetYearIndex(static_cast<std::int32_t>(u), firstYear + static_cast<std::int32_t>(i));
      if (index >= 0 && static_cast<std::size_t>(index) < means.size()) {
        line.m_afValues[i] = means[static_cast<std::size_t>(index)];
      }
    }
    line.m_sName = unit.m_sLabel;
    line.m_crColor = static_cast<platform::ColorRef>(unit.m_iColor);
    // Normalized values are ratios and carry no units.
    line.m_sUnits = kind == EAnnualValue::MEANS ? result.m_sUnits : std::string();
  }
  const bool normalized = kind == EAnnualValue::NORMALIZED;
  // Annual plots mark every point, however many years there are; the line at 1 is for normalized
  // values only.
  Build(host, lines,
        {NameAxis(normalized ? kNormalizedAnnual : kAnnual, result.m_eColumnType, false), result.m_sDescription, true,
         normalized});
}

// ---- Monthly means ----

enum class EMonthlyValue { MEANS, RECOVERY, NORMALIZED, ROLLING, NORMALIZED_ROLLING };

// Chooses the list of values for a kind. The two rolling kinds take no coverage limit, so the
// caller has to apply it to them. MEANS leaves the switch and uses the return at the end, which
// also gives the function a result on every path.
std::vector<float> GetMonthlyValues(const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& unit, EMonthlyValue kind,
                                    float minCoverage) {
  switch (kind) {
    case EMonthlyValue::RECOVERY:
      return unit.GetStatsRecoveryOrMissing(minCoverage);
    case EMonthlyValue::NORMALIZED:
      return unit.GetNormalizedMeans(minCoverage);
    case EMonthlyValue::ROLLING:
      return unit.GetRollingMeans();
    case EMonthlyValue::NORMALIZED_ROLLING:
      return unit.GetRollingMeanRatios();
    case EMonthlyValue::MEANS:
      break;
  }
  return unit.GetMeansOrMissing(minCoverage);
}

void BuildMonthly(plotting::MPlotCurvilinearWithLegend& host,
                  const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result, EMonthlyValue kind,
                  const SAxisNaming& naming) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.m_bMonthAxis = true;
  // Month and year of period 0 fix the start of the axis; all lines below are counted from the
  // same period.
  plot.m_nFirstMonth = result.GetMonth(0);
  plot.m_nFirstYear = result.GetYear(0);
  const std::int64_t months = date_time_functions::GetNumberOfCalendarMonths(result.m_DateRange);
  std::vector<SPeriodLine> lines;
  for (std::size_t u = 0; u < result.m_aVizadivas.size(); ++u) {
    const aeolyx_engine_lib::SMonthlyMeansVizadiva& unit = result.m_aVizadivas[u];
    // The rolling means are stored for every month: the month's own data
    // and coverage decide whether it is drawn. The other values carry
    // their gaps.
    const bool rolling = kind == EMonthlyValue::ROLLING || kind == EMonthlyValue::NORMALIZED_ROLLING;
    // Fetched for every kind but used only by the rolling ones, to tell which months have enough
    // data of their own.
    const std::vector<float> means = unit.m_Unit.GetMeansOrMissing(result.m_fMinDataCoverage);
    const std::vector<float> values = GetMonthlyValues(unit.m_Unit, kind, result.m_fMinDataCoverage);
    SPeriodLine& line = lines.emplace_back();
    line.m_afValues.assign(static_cast<std::size_t>(months), kMissing);
    for (std::size_t i = 0; i < line.m_afValues.size(); ++i) {
      // Turns the position on the axis into the column's own index, as a column need not start
      // with the first month of the result.
      const std::int32_t index = result.GetPeriodIndex(u, static_cast<std::int32_t>(i));
      // The index is checked against the values only, so for the rolling kinds the means must be a
      // list of the same length. A month with a rolling mean of 7.2 but its own mean missing stays
      // a gap.
      if (index >= 0 && static_cast<std::size_t>(index) < values.size() &&
          (!rolling || means[static_cast<std::size_t>(index)] != kMissing)) {
        line.m_afValues[i] = values[static_cast<std::size_t>(index)];
      }
    }
    line.m_sName = unit.m_sLabel;
    line.m_crColor = static_cast<platform::ColorRef>(unit.m_iColor);
    line.m_sUnits = kind == EMonthlyValue::RECOVERY ? std::string("%") : result.m_sUnits;
  }
  const bool normalized = kind == EMonthlyValue::NORMALIZED || kind == EMonthlyValue::NORMALIZED_ROLLING;
  // 47 months get markers, 48 and more plain lines. NameAxis is told about the recovery rate
  // separately, because kMonthly serves both the means and the recovery rate.
  Build(host, lines,
        {NameAxis(naming, result.m_eColumnType, kind == EMonthlyValue::RECOVERY), result.m_sDescription,
         months < kMonthsForPlainLines, normalized});
}

}  // namespace

CPlotAggregatedAnnualMeans::CPlotAggregatedAnnualMeans() {
  SetDefaultTexts(*this, "Annual Means", "Annual Mean");
  SetLegendInsideBottomLeft(*this);
}
CPlotAggregatedAnnualMeans::~CPlotAggregatedAnnualMeans() = default;
void CPlotAggregatedAnnualMeans::SetData(const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& result) {
  BuildAnnual(*this, result, EAnnualValue::MEANS);
}

// Starts with the same texts as the plain annual plot; the word "Normalized" appears with the
// first SetData.
CPlotAggregatedNormalizedAnnualMeans::CPlotAggregatedNormalizedAnnualMeans() {
  SetDefaultTexts(*this, "Annual Means", "Annual Mean");
  SetLegendInsideBottomLeft(*this);
}
CPlotAggregatedNormalizedAnnualMeans::~CPlotAggregatedNormalizedAnnualMeans() = default;
void CPlotAggregatedNormalizedAnnualMeans::SetData(const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& result) {
  BuildAnnual(*this, result, EAnnualValue::NORMALIZED);
}

// Unlike the two annual plots, the monthly and rolling ones leave the legend where the analysis
// style puts it.
CPlotAggregatedMonthlyMeans::CPlotAggregatedMonthlyMeans() { SetDefaultTexts(*this, "Monthly Means", "Monthly Mean"); }
CPlotAggregatedMonthlyMeans::~CPlotAggregatedMonthlyMeans() = default;
// The flag switches the values and their units, not the axis: both forms use the same months and
// the same coverage limit.
void CPlotAggregatedMonthlyMeans::SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result,
                                          bool dataRecovery) {
  BuildMonthly(*this, result, dataRecovery ? EMonthlyValue::RECOVERY : EMonthlyValue::MEANS, kMonthly);
}

CPlotAggregatedNormalizedMonthlyMeans::CPlotAggregatedNormalizedMonthlyMeans() {
  SetDefaultTexts(*this, "Monthly Means", "Monthly Mean");
}
CPlotAggregatedNormalizedMonthlyMeans::~CPlotAggregatedNormalizedMonthlyMeans() = default;
void CPlotAggregatedNormalizedMonthlyMeans::SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result) {
  BuildMonthly(*this, result, EMonthlyValue::NORMALIZED, kNormalizedMonthly);
}

CPlotAggregated12MonthRollingMeans::CPlotAggregated12MonthRollingMeans() {
  SetDefaultTexts(*this, "12-Month Rolling Means", "Rolling Mean");
}
CPlotAggregated12MonthRollingMeans::~CPlotAggregated12MonthRollingMeans() = default;
// Takes the same monthly result as the monthly plots; the rolling means are read from it, not
// computed here.
void CPlotAggregated12MonthRollingMeans::SetData(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result) {
  BuildMonthly(*this, result, EMonthlyValue::ROLLING, kRolling);
}

CPlotAggregatedNormalized12MonthRollingMeans::CPlotAggregatedNormalized12MonthRollingMeans() {
  SetDefaultTexts(*this, "12-Month Rolling Means", "Rolling Mean");
}
CPlotAggregatedNormalized12MonthRollingMeans::~CPlotAggregatedNormalized12MonthRollingMeans() = default;
// Draws the ratios of the rolling means, with the same rule for gaps as the plain rolling plot and
// the line at 1 added.
void CPlotAggregatedNormalized12MonthRollingMeans::SetData(
    const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& result) {
  BuildMonthly(*this, result, EMonthlyValue::NORMALIZED_ROLLING, kNormalizedRolling);
}

}  // namespace ui
