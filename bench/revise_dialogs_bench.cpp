// Two Revise dialogs on the ten-year 10-minute mast file, each against the
// engine's own work in the same run: the Delete Data dialog's update after
// one change (the preview for the status line and the coverage strip of
// every column) against CWorkbookSettingsDeleteData's GetPreviewOfEffects
// alone and against the same change of bare pickers, and the Optimal Time Offset refresh for three datasets against
// CVizadivaOptimalTimeOffsets alone.

#include <benchmark/benchmark.h>

#include <QGridLayout>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"
#include "engine/editing/modifications/values/workbook_settings_delete_data.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "ui/revise/date_and_time_pickers.h"
#include "ui/revise/dlg_revise_delete_data.h"
#include "ui/revise/dlg_revise_optimal_time_offset.h"

namespace {

using aeolyx_engine_lib::bench::StopBackgroundWork;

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

// The same change of a bare pair of pickers over the same period: what the
// picker itself takes (its text, its calendar) before the dialog hears of it.
void BM_DeleteDataPickerAlone(benchmark::State& state) {
  SDeleteData& e = DeleteData();
  QWidget parent;
  auto* pGrid = new QGridLayout(&parent);
  const ui::SDateAndTimePickers pickers = ui::AddDateAndTimePickers(parent, *pGrid, 0, "to", 1, 2);
  pickers.pDate->SetDateRangeFromPeriod(aeolyx_engine_lib::CDateRange(*e.workbook.m_apDatasets.front()->m_pDataFrame));
  pickers.pDate->setDateTime(e.pTo->dateTime());
  parent.show();
  int n = 0;
  for (auto _ : state) {
    pickers.pDate->setDateTime(e.pFrom->dateTime().addDays(300 + (n++ % 2)));
  }
}
BENCHMARK(BM_DeleteDataPickerAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mast file with its first three columns named as a speed, a vane
// and a thermometer, so that the comparison finds its primary columns.
std::string TypedMastFile() {
  const std::string source = aeolyx_engine_lib::bench::MastFile().GetPath();
  const std::string typed = source + ".typed.csv";
  std::ifstream in(source, std::ios::binary);
  std::ofstream out(typed, std::ios::binary);
  std::string header;
  std::getline(in, header);
  out << "Timestamp,Spd80mN,Dir78mS,T2m" << header.substr(header.find(",Ch4_Avg")) << "\n" << in.rdbuf();
  return typed;
}

struct SOptimalTimeOffset {
  SOptimalTimeOffset() {
    EnsureOffscreenApplication();
    const std::string path = TypedMastFile();
    for (int n = 0; n < 3; ++n) {
      aeolyx_engine_lib::AddDataToWorkbook(
          workbook,
          aeolyx_engine_lib::CWorkbookSettingsAddData(aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD, {path}),
          std::make_shared<callbacks::CQuietReceiver>());
    }
    std::filesystem::remove(path);
    StopBackgroundWork(workbook);
    pDialog = std::make_unique<ui::CDlgReviseOptimalTimeOffset>(&workbook);
    pDialog->show();
  }
  aeolyx_engine_lib::CWorkbook workbook;
  std::unique_ptr<ui::CDlgReviseOptimalTimeOffset> pDialog;
};

SOptimalTimeOffset& OptimalTimeOffset() {
  static SOptimalTimeOffset* environment = new SOptimalTimeOffset;
  return *environment;
}

void BM_OptimalTimeOffsetRefresh(benchmark::State& state) {
  SOptimalTimeOffset& e = OptimalTimeOffset();
  for (auto _ : state) {
    e.pDialog->RefreshForDataset();
  }
  state.counters["rows"] = static_cast<double>(e.pDialog->GetRows().size());
}
BENCHMARK(BM_OptimalTimeOffsetRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OptimalTimeOffsetsAlone(benchmark::State& state) {
  SOptimalTimeOffset& e = OptimalTimeOffset();
  const std::string reference = e.pDialog->GetDatasetID();
  std::size_t nResults = 0;
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaOptimalTimeOffsets unit;
    unit.Generate(e.workbook, reference, e.workbook.GetDatasetIDs(true));
    nResults = 0;
    for (const auto& entry : unit.m_aDatasets) {
      nResults += (entry.m_pSpeed ? 1 : 0) + (entry.m_pDirection ? 1 : 0) + (entry.m_pTemperature ? 1 : 0);
    }
  }
  state.counters["results"] = static_cast<double>(nResults);
}
BENCHMARK(BM_OptimalTimeOffsetsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
