// The Revise commands' path after OK on the ten-year 10-minute mast file
// (one dataset, 34 columns): the dialog's settings copied, the status
// pop-up, the workbook changer and its finishing, the posted message.
// Each against CDatasetChanger::ApplyModification with the same settings
// on the same frame, the anchor of the same run. Every change is undone
// outside the timing.

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>
#include <string>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/editing/modifications/values/workbook_settings_delete_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "platform/window_messages.h"
#include "ui/common/utilities/workbook_wide_run.h"
#include "ui/revise/modification_run.h"

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;

struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    pView = std::make_unique<QWidget>();
    pDataset = aeolyx_engine_lib::bench::ImportMastFile(workbook);
    const aeolyx_engine_lib::CDataFrame& frame = *pDataset->m_pDataFrame;
    const std::int64_t start = frame.GetReferenceDate().GetTicks();
    const std::int64_t step = frame.GetTimeStep() * 10;
    // A year in the middle of the ten.
    period = CDateRange(SDateTime::FromTicks(start + 200'000 * step, frame.GetReferenceDate().m_oiUTCOffsetMinutes),
                        SDateTime::FromTicks(start + 252'560 * step, frame.GetReferenceDate().m_oiUTCOffsetMinutes));
    shift.m_idDataset = pDataset->m_sDatasetID;
    shift.m_eTimeShiftType = aeolyx_engine_lib::ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
    shift.m_asColumnIDs = frame.GetColumnIDs();
    shift.m_iTimeStepsToShift = 100;
    shift.m_dateRange = period;
    shift.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const std::string& id : frame.GetColumnIDs()) {
      keys.emplace_back(pDataset->m_sDatasetID, "", id);
    }
    deletion.SetColumns(&workbook, keys);
    for (auto& element : deletion.m_aSettings) {
      element.m_eDeleteMechanism = aeolyx_engine_lib::EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
      element.m_dateRange = period;
    }
    pDataset->m_pDataFrame->GetSpy().RaiseBackgroundStopFlag();
    pDataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }

  // The undo through the workbook changer, which restarts the frame's
  // background statistics; they are stopped again so that no timed
  // change runs beside them.
  void Undo() {
    {
      aeolyx_engine_lib::CWorkbookChanger changer(workbook);
      changer.UndoLastRevision(pDataset->m_sDatasetID);
    }
    pDataset->m_pDataFrame->GetSpy().RaiseBackgroundStopFlag();
    pDataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }

  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset* pDataset = nullptr;
  CDateRange period;
  aeolyx_engine_lib::CModSettingsTimeShift shift;
  aeolyx_engine_lib::CWorkbookSettingsDeleteData deletion;
  // Made after the application: the command's messages go to its window.
  std::unique_ptr<QWidget> pView;
};

SEnvironment& Environment() {
  static SEnvironment* environment = new SEnvironment;
  return *environment;
}

// Apply Time Shift: a year of every column moved 100 steps later.
void BM_TimeShiftCommand(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    aeolyx_engine_lib::CModSettingsTimeShift settings = e.shift;
    benchmark::DoNotOptimize(ui::RunDatasetModification(e.workbook, settings, "ApplyTimeShift",
                                                        ui::EChangeTest::RESULTS_CAME_BACK,
                                                        platform::WMU_DATASET_LIST_CHANGED, e.pView.get()));
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TimeShiftCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TimeShiftAlone(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    aeolyx_engine_lib::CModSettingsTimeShift settings = e.shift;
    {
      aeolyx_engine_lib::CDatasetChanger changer(*e.pDataset);
      benchmark::DoNotOptimize(changer.ApplyModification(settings, {}));
    }
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TimeShiftAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Delete Data: a year deleted from every column, as one workbook-wide run.
void BM_DeleteDataCommand(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    aeolyx_engine_lib::CWorkbookSettingsDeleteData settings = e.deletion;
    benchmark::DoNotOptimize(ui::RunWorkbookWideModification(e.workbook, settings, "some failed",
                                                             platform::WMU_DATASET_LIST_CHANGED, e.pView.get()));
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteDataCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteDataAlone(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    aeolyx_engine_lib::CModSettingsDeleteData settings = e.deletion.m_aSettings.front();
    settings.m_iSessionStep = aeolyx_engine_lib::kPartOfWorkbookChange;
    {
      aeolyx_engine_lib::CDatasetChanger changer(*e.pDataset);
      benchmark::DoNotOptimize(changer.ApplyModification(settings, {}));
    }
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteDataAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
