/*
 * Turns the statistics of a month selection into bar charts, one per column group, on charts the
 * caller passes in. SetData pairs charts with groups by index, and FillChart rebuilds a chart:
 * title, bar heights, bar colours. Heights are the group's data steps per calendar month, while
 * colours come from how often the selection holds that month, so the two can move apart.
 */
#include "ui/plots/plot_monthly_selection_bar_charts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/not_available.h"
#include "engine/foundation/display/number_format.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats;

constexpr std::int32_t kBarLineWidth = 100;
std::vector<std::string> GetMonthLabels() {
  std::vector<std::string> labels;
  for (std::int64_t m = 0; m < 12; ++m) {
    labels.emplace_back(date_time_functions::GetMonthShortName(m));
  }
  return labels;
}

// The figure with its decimals and units; "n/a" alone where there is none
// (no month selected), never a recovery or a mean of 0.
std::string FigureText(const std::optional<float>& figure, int decimals, const std::string& units) {
  if (!figure.has_value()) {
    return ::utilities::kNotAvailableText;
  }
  return ::utilities::FloatToString(*figure, ::utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true) + units;
}

std::string MakeTitle(const CVizadivaExpurgatedDatasetStats& stats, std::size_t group) {
  const CVizadivaExpurgatedDatasetStats::SGroupStats& entry = stats.m_aGroups[group];
  // A negative number of decimals is raised to 0 for the mean; the recovery has a fixed 2.
  const auto decimals = static_cast<int>(std::max<std::int64_t>(entry.m_nDecimals, 0));
  return entry.m_sName + " (" + ::utilities::Int64ToString(stats.GetDataStepsOfSelectedMonths(group), true) +
         " data points, " + FigureText(stats.FindDataRecoveryOfSelectedMonths(group), 2, "%") + " DCR, " +
         FigureText(stats.FindMeanOfSelectedMonths(group), decimals, entry.m_sUnits) + " mean)";
}

void FillChart(const CVizadivaExpurgatedDatasetStats& stats, std::size_t group, plotting::MPlotBarChart& chart) {
  chart.RemoveAllSeries();
  chart.SetTitle(MakeTitle(stats, group));
  chart.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Time Steps";
  const std::array<float, 12> steps = stats.GetDataStepsPerCalendarMonth(group);
  const std::vector<std::int64_t> selected = stats.m_selection.GetCountPerCalendarMonth(false);
  const std::int64_t typical = stats.m_selection.GetTypicalCountPerCalendarMonth(true);
  const auto own = static_cast<platform::ColorRef>(stats.m_aGroups[group].m_uColor);
  std::vector<platform::ColorRef> colors;
  for (std::size_t m = 0; m < 12; ++m) {
    // A month past the end of the list counts as 0 selections.
    const std::int64_t n = m < selected.size() ? selected[m] : 0;
    // With a typical count of 2, a month selected 3 times is darker, 2 times keeps the group's
    // colour and once is lighter. The test for more than 1 matters when the typical count is 0: a
    // month selected once then keeps the group's own colour.
    if (n > 1 && n > typical) {
      colors.push_back(static_cast<platform::ColorRef>(stats.GetDarkerColour(group)));
    } else if (n < typical) {
      colors.push_back(static_cast<platform::ColorRef>(stats.GetLighterColour(group)));
    } else {
      colors.push_back(own);
    }
  }
  // Steps, colours and labels run in parallel from January, twelve of each, so the loop above must
  // push one colour for every month.
  chart.SetBars(std::vector<float>(steps.begin(), steps.end()), colors, GetMonthLabels(), "");
  chart.GetCurvilinearSettings().SetAllChannelsLineWidth(kBarLineWidth);
  // New figures of a chart on show: drawn now, not at its next showing.
  chart.update();
}

}  // namespace

CPlotMonthlySelectionBarCharts::CPlotMonthlySelectionBarCharts() = default;

CPlotMonthlySelectionBarCharts::~CPlotMonthlySelectionBarCharts() = default;

void CPlotMonthlySelectionBarCharts::SetData(const CVizadivaExpurgatedDatasetStats& stats,
                                             const std::vector<plotting::MPlotBarChart*>& charts) {
  const std::size_t count = std::min(charts.size(), stats.m_aGroups.size());
  for (std::size_t j = 0; j < count; ++j) {
    // A null entry skips its group without shifting the others: chart 2 still shows group 2.
    if (charts[j] != nullptr) {
      FillChart(stats, j, *charts[j]);
    }
  }
}

}  // namespace ui
