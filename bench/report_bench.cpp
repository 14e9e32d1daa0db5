// View > Reports and the built-in overview report on the workbook of the
// ten-year 10-minute mast file (typed as the site suitability benchmarks
// type it): the report pane opening with its definitions listed (target
// under 300 ms) and a Word document of every graph and table kind of the
// program's overview definition (target under 30 s; the report is made
// synchronously, as the command makes it). Qt's offscreen platform stands
// in for the desktop.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/typed_mast_workbook.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/window/dlg_view_reports.h"
#include "reports/window/report_definitions.h"

namespace {

using aeolyx_engine_lib::bench::TypedMastWorkbook;

void BM_ReportPaneOpens(benchmark::State& state) {
  aeolyx_engine_lib::CWorkbook& workbook = TypedMastWorkbook();
  for (auto _ : state) {
    ui::CDlgViewReports window(&workbook, ui::GetProgramReportFolders(), nullptr);
    window.show();
    platform::SendWindowMessage(&window, platform::WMU_REFRESH);
    benchmark::DoNotOptimize(window.GetDefinitions().size());
  }
}
BENCHMARK(BM_ReportPaneOpens)->Unit(benchmark::kMillisecond);

void BM_OverviewWordReport(benchmark::State& state) {
  aeolyx_engine_lib::CWorkbook& workbook = TypedMastWorkbook();
  const aeolyx_engine_lib::CFilterCriteria filter(workbook);
  for (auto _ : state) {
    const std::unique_ptr<aeolyx_engine_lib::CReportDefinition> pDefinition =
        ui::LoadBuiltInReportDefinition(ui::kOverviewReportFileName);
    ui::CReportGenerator generator(workbook, workbook.GetDatasetIDs(false), aeolyx_engine_lib::TriKey(), filter,
                                   *pDefinition);
    if (!generator.CreateWordReport()) {
      state.SkipWithError("the report was not made");
      break;
    }
    benchmark::DoNotOptimize(generator.GetWordDocument().size());
  }
}
BENCHMARK(BM_OverviewWordReport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
