/*
 * Fills a grid with the monthly output statistics of the turbines it is given, by way of a
 * comparison table formatter.
 */
#include "ui/turbines/turbine_output_summary.h"

#include "grids/formatters/turbine_output_comparison_summary_table.h"
#include "grids/grid_formatted_data.h"

namespace ui {

void ShowTurbineOutputSummary(CGridFormattedData& grid, const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
                              bool curtailment) {
  CGridFormatterWindTurbineOutputComparisonSummary table(curtailment);
  for (const aeolyx_engine_lib::STurbineOutputEntry& entry : entries) {
    // Stale statistics no longer fit their inputs, so the turbine gets no row.
    if (entry.m_stats.m_bStatsStale) {
      continue;
    }
    const QString name = QString::fromStdString(entry.GetLabel());
    if (curtailment) {
      // Same flag as the table was constructed with; the order is without curtailment, then with.
      table.AddTurbine(name, entry.m_stats.m_WithoutCurtailment.m_ByMonth, entry.m_stats.m_WithCurtailment.m_ByMonth);
    } else {
      table.AddTurbine(name, entry.m_stats.m_WithCurtailment.m_ByMonth);
    }
  }
  grid.DisplayFormatter(table, false);
  // Widened to the program's font.
  grid.FitShownColumns(table);
}

}  // namespace ui
