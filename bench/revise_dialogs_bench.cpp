// The Delete Data dialog on the ten-year 10-minute mast file: its update
// after one change (the preview for the status line and the coverage strip
// of every column) against CWorkbookSettingsDeleteData's
// GetPreviewOfEffects alone, in the same run.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/modifications/values/workbook_settings_delete_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "ui/common/combos/aeolyx_date_time_ctrl.h"
#include "ui/common/control_ids.h"
#include "ui/revise/dlg_revise_delete_data.h"

namespace {

void StopBackgroundWork(aeolyx_engine_lib::CWorkbook& workbook) {
  for (const auto& pDataset : workbook.m_apDatasets) {
    pDataset->m_pDataFrame->GetSpy().RaiseBackgroundStopFlag();
    pDataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }
}

struct SDeleteData {
  SDeleteData() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::ImportMastFile(workbook);
    StopBackgroundWork(workbook);
    pDialog = std::make_unique<ui::CDlgReviseDeleteData>(&workbook);
    pDialog->show();
    pTo = ui::FindControlAs<ui::CAeolyxDateCtrl>(*pDialog, ui::IDC_DELETE_TO_DATE);
    pFrom = ui::FindControlAs<ui::CAeolyxDateCtrl>(*pDialog, ui::IDC_DELETE_FROM_DATE);
  }
  aeolyx_engine_lib::CWorkbook workbook;
  std::unique_ptr<ui::CDlgReviseDeleteData> pDialog;
  ui::CAeolyxDateCtrl* pTo = nullptr;
  ui::CAeolyxDateCtrl* pFrom = nullptr;
};

SDeleteData& DeleteData() {
  static SDeleteData* environment = new SDeleteData;
  return *environment;
}

// One change of the period's end: the dialog reads, previews and redraws.
void BM_DeleteDataUpdate(benchmark::State& state) {
  SDeleteData& e = DeleteData();
  int n = 0;
  for (auto _ : state) {
    e.pTo->setDateTime(e.pFrom->dateTime().addDays(300 + (n++ % 2)));
  }
}
BENCHMARK(BM_DeleteDataUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteDataPreviewAlone(benchmark::State& state) {
  SDeleteData& e = DeleteData();
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.pDialog->m_settings.GetPreviewOfEffects(&e.workbook));
  }
}
BENCHMARK(BM_DeleteDataPreviewAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
