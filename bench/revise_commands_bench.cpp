// The Revise commands' path after OK on the ten-year 10-minute mast file
// (one dataset, 34 columns): scale and offset by sector and bin (16 x 10),
// a year of every column shifted by 100 steps, a year deleted from every
// column, calibration constants stored and applied to every column. The
// dialog's settings copied, the status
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
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/editing/modifications/values/workbook_settings_delete_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "platform/window_messages.h"
#include "widgets/utilities/workbook_wide_run.h"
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
    // The mast file names no direction: its first column stands for one.
    scale.m_idDataset = pDataset->m_sDatasetID;
    scale.m_asColumnIDs = frame.GetColumnIDs();
    scale.m_iVariationMode = aeolyx_engine_lib::CModSettingsApplyScaleAndOffset::BY_SECTOR_AND_BIN;
    scale.m_idDirectionColumn = frame.GetColumnIDs().front();
    scale.m_idBinColumn = frame.GetColumnIDs()[1];
    scale.InitialiseBinsFromColumn(&workbook, 16);
    // Ten bins over the automatic ones.
    scale.SetBinWidth((scale.m_afBinEdges.back() - scale.m_afBinEdges.front()) / 10.0f);
    for (auto& row : scale.m_aaByBinAndSector) {
      for (auto& pair : row) {
        pair.m_fScale = 1.01f;
      }
    }
    scale.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    calibration.m_idDataset = pDataset->m_sDatasetID;
    calibration.InitFromDataFrame(frame, true);
    calibration.m_eAction = aeolyx_engine_lib::ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;
    for (auto& [columnID, history] : calibration.m_mapNewHistories) {
      aeolyx_engine_lib::CCalibrationEvent event;
      event.m_fScale = 1.02f;
      event.m_fOffset = 0.1f;
      history.AddEvent(event, period.GetStart());
    }
    calibration.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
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
  aeolyx_engine_lib::CModSettingsApplyScaleAndOffset scale;
  aeolyx_engine_lib::CModSettingsCalibration calibration;
  // Made after the application: the command's messages go to its window.
  std::unique_ptr<QWidget> pView;
};

SEnvironment& Environment() {
  static SEnvironment* environment = new SEnvironment;
  return *environment;
}

// The command's run and the changer alone on a copy of the settings.
template <class TSettings>
void RunCommand(benchmark::State& state, const TSettings& source, const char* szLogName, platform::WindowMessage message) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    TSettings settings = source;
    benchmark::DoNotOptimize(ui::RunDatasetModification(e.workbook, settings, szLogName,
                                                        ui::EChangeTest::RESULTS_HAVE_EFFECT, message, e.pView.get()));
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
template <class TSettings>
void RunAlone(benchmark::State& state, const TSettings& source) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    TSettings settings = source;
    {
      aeolyx_engine_lib::CDatasetChanger changer(*e.pDataset);
      benchmark::DoNotOptimize(changer.ApplyModification(settings, {}));
    }
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}

// Apply Scale and Offset by sector and bin.
void BM_ScaleAndOffsetCommand(benchmark::State& state) {
  RunCommand(state, Environment().scale, "ApplyScaleAndOffset", platform::WMU_REFRESH);
}
BENCHMARK(BM_ScaleAndOffsetCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ScaleAndOffsetAlone(benchmark::State& state) { RunAlone(state, Environment().scale); }
BENCHMARK(BM_ScaleAndOffsetAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Calibration: a new period of every column, stored and applied.
void BM_CalibrationCommand(benchmark::State& state) {
  RunCommand(state, Environment().calibration, "Calibration", platform::WMU_REFRESH);
}
BENCHMARK(BM_CalibrationCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_CalibrationAlone(benchmark::State& state) { RunAlone(state, Environment().calibration); }
BENCHMARK(BM_CalibrationAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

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

void BM_TimeShiftAlone(benchmark::State& state) { RunAlone(state, Environment().shift); }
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
