/*
 * Feeds three plots with the results of a performance test, selected by a metric code. The bar
 * chart and the boxplot share GetAlgorithmStats, which turns one table of statistics into named
 * and coloured rows, while the evolution plot asks each tested algorithm for its own running
 * summary. Every SetData first drops the old series, adds none for a null adjustment and ends with
 * a refresh. On null the bar chart keeps its previous texts, whereas the boxplot sets the metric's
 * texts regardless.
 */
#include "ui/plots/plot_mcp_performance.h"

#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CStatsBasic;

// One algorithm's statistics with its name and colour; an index without
// an algorithm has neither.
struct SAlgorithmStats {
  std::string m_sName;
  platform::ColorRef m_color = 0;
  CStatsBasic m_stats;
};

// Row i belongs to m_apSpeedAlgorithms[i], and the callers rely on that order. The table sets the
// number of rows, so it must not be longer than the algorithm list.
std::vector<SAlgorithmStats> GetAlgorithmStats(CLongTermAdjustment& adjustment, std::int32_t code) {
  std::vector<CStatsBasic> table;
  aeolyx_engine_lib::FillTestStatisticTable(adjustment, code, table);
  std::vector<SAlgorithmStats> rows(table.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A null slot still gets a row, without name or colour; dropping it would shift the algorithms
    // after it.
    if (const aeolyx_engine_lib::CMCPAlgorithm* algorithm = adjustment.m_apSpeedAlgorithms[i].get()) {
      rows[i].m_sName = algorithm->GetAbbreviation();
      rows[i].m_color = static_cast<platform::ColorRef>(algorithm->GetColor());
    }
    rows[i].m_stats = table[i];
  }
  return rows;
}

}  // namespace

CPlotMCPPerformanceTestBarChart::CPlotMCPPerformanceTestBarChart() {
  SetTitle("BarChart");
  SetLibraryStyle();
}

CPlotMCPPerformanceTestBarChart::~CPlotMCPPerformanceTestBarChart() = default;

void CPlotMCPPerformanceTestBarChart::SetData(CLongTermAdjustment* adjustment, std::int32_t code) {
  RemoveAllSeries();
  if (adjustment != nullptr) {
    // The three vectors are filled in step, so entry i of each describes the same algorithm. An
    // algorithm without tests must still push a value, or the later bars would get the wrong names
    // and colours.
    std::vector<float> values;
    std::vector<platform::ColorRef> colors;
    std::vector<std::string> names;
    for (const SAlgorithmStats& row : GetAlgorithmStats(*adjustment, code)) {
      names.push_back(row.m_sName);
      colors.push_back(row.m_color);
      // An algorithm of no test draws no bar (its mean of nothing reads 0).
      values.push_back(row.m_stats.m_nCount > 0 ? row.m_stats.m_fMean : aeolyx_engine_lib::MissingValue);
    }
    SetTitle(aeolyx_engine_lib::GetMCPTestStatisticName(code, false));
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = aeolyx_engine_lib::GetMCPTestStatisticName(code, true);
    SetBars(values, colors, names, aeolyx_engine_lib::GetMCPTestStatisticUnits(code));
  }
  GetSettings().m_legend.m_bShown = false;
  Refresh();
}

CPlotMCPPerformanceTestBoxplot::CPlotMCPPerformanceTestBoxplot() {
  SetTitle("Boxplot");
  SetLibraryStyle();
}

CPlotMCPPerformanceTestBoxplot::~CPlotMCPPerformanceTestBoxplot() = default;

void CPlotMCPPerformanceTestBoxplot::SetData(CLongTermAdjustment* adjustment, std::int32_t code) {
  RemoveAllSeries();
  const std::string axisTitle = aeolyx_engine_lib::GetMCPTestStatisticName(code, true);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = axisTitle;
  SetTitle(aeolyx_engine_lib::GetMCPTestStatisticName(code, false));
  if (adjustment != nullptr) {
    std::vector<plotting::CBoxplotBox> boxes;
    for (const SAlgorithmStats& row : GetAlgorithmStats(*adjustment, code)) {
      plotting::CBoxplotBox& box = boxes.emplace_back();
      box.strLabel = row.m_sName;
      box.crFill = row.m_color;
      box.nCount = row.m_stats.m_nCount;
      box.fMaximum = row.m_stats.m_fMax;
      // The quartile and median fields carry the mean and standard deviation, not real quartiles:
      // a mean of 0.2 and a deviation of 0.5 give a box from -0.3 to 0.7.
      box.fUpperQuartile = row.m_stats.m_fMean + row.m_stats.m_fSD;
      box.fMedian = row.m_stats.m_fMean;
      box.fLowerQuartile = row.m_stats.m_fMean - row.m_stats.m_fSD;
      box.fMinimum = row.m_stats.m_fMin;
      // The range is derived from the fields above, so these calls must follow them. With a
      // maximum of 0.6 and a box top of 0.7, the upper range is 0.7.
      box.ComputeRangeMaximum();
      box.ComputeRangeMinimum();
    }
    // An adjustment without algorithms adds no data set at all, instead of one without boxes.
    if (!boxes.empty()) {
      AddData(
          plotting::MPlotBoxplotData(std::move(boxes), axisTitle, aeolyx_engine_lib::GetMCPTestStatisticUnits(code)));
    }
  }
  GetSettings().m_legend.m_bShown = false;
  Refresh();
}

CPlotMCPPerformanceTestEvolution::CPlotMCPPerformanceTestEvolution() {
  m_plot.SetTitle("");
  SetLibraryStyle();
  // With automatic titles off, the axes show the texts set here and in SetData.
  m_plot.SetAutoAxisTitles(false);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Test Scenarios";
}

CPlotMCPPerformanceTestEvolution::~CPlotMCPPerformanceTestEvolution() = default;

void CPlotMCPPerformanceTestEvolution::SetData(CLongTermAdjustment* adjustment, std::int32_t code) {
  m_plot.RemoveAllSeries();
  if (adjustment != nullptr) {
    const std::string units = aeolyx_engine_lib::GetMCPTestStatisticUnits(code);
    // The code supplies both halves of the title: 0x50056 gives "Mean of MAE in Speed".
    m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
        aeolyx_engine_lib::GetMCPSummaryStatisticName(code) + " of " +
        aeolyx_engine_lib::GetMCPTestStatisticName(code, true);
    // These indices leave out null slots and untested algorithms, which is why the algorithm and
    // its test results are dereferenced below without a check.
    for (const std::size_t i : aeolyx_engine_lib::GetTestedAlgorithmIndices(*adjustment)) {
      const aeolyx_engine_lib::CMCPAlgorithm& algorithm = *adjustment->m_apSpeedAlgorithms[i];
      std::vector<float> x;
      std::vector<float> y;
      // Too few scenarios for the summary, such as one for a standard deviation, leave x and y
      // empty; the algorithm still gets its series.
      algorithm.GetTestResults()->GetSummaryEvolution(code, x, y);
      m_plot.AddXYSeries(x, y, static_cast<platform::ColorRef>(algorithm.GetColor()), algorithm.GetAbbreviation(),
                         units, true, plotting::STYLE_LINE, false);
    }
  }
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
