/*
 * Registers the daily, monthly, quarterly and annual statistics previews, each pairing one period
 * calculation with the formatter written for it. MakePreviewTable supplies all the shared
 * behaviour.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/preview/preview_table_maker.h"

namespace ui::preview {

// The unit and formatter in each entry belong together, so a new period needs both types and a
// title of its own. Entries are added from the shortest period to the longest.
void RegisterPeriodStatisticsPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaPeriodStatsDaily, CGridFormatterPeriodStatsDaily>(
      "Daily Statistics"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaPeriodStatsMonthly, CGridFormatterPeriodStatsMonthly>(
      "Monthly Statistics"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaPeriodStatsQuarterly, CGridFormatterPeriodStatsQuarterly>(
      "Quarterly Statistics"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual, CGridFormatterPeriodStatsAnnual>(
      "Annual Statistics"));
}

}  // namespace ui::preview
