/*
 * Registers three summary tables through the shared MakePreviewTable helper, which takes a unit
 * type and the formatter type that shows it. The first two tables are different views of the same
 * unit type; the third has its own.
 */
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/workbook_summary_tables.h"

namespace ui::preview {

void RegisterWorkbookSummaryPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWorkbookSummary, CGridFormatterWorkbookSummary>(
      "Workbook Summary"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWorkbookSummary, CGridFormatterWorkbookPORs>(
      "Periods of Record"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWRADatasetsSummary, CGridFormatterWRADatasetsSummary>(
      "WRA Datasets Summary"));
}

}  // namespace ui::preview
