// The gap-filling dialogs on datasets of the seeded ten-year ten-minute
// mast, with one day in ten cut out of the added speeds as the gap-filling
// benchmark cuts them: Reconstruct Single Dataset showing its coverage
// strip and statistics table after the columns to fill change (20 of
// them), against the gap statistics alone; and Reconstruct Across
// Datasets on two such datasets, how long the run takes to end after Stop.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <string>

#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr int kAddedSpeeds = 16;  // beside the mast's four: 20 to fill
constexpr std::uint64_t kStepsPerDay = 144;

// The mast's speeds with further ones from the same generator, each with
// one day in ten missing.
bench::SSeededMast& Mast() {
  static bench::SSeededMast* mast =
      bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>&, bench::CSeededUniform& u) {
        const std::vector<float> site = frame.FindColumnByID("WS80")->GetValues();
        for (int c = 0; c < kAddedSpeeds; ++c) {
          std::vector<float>& values =
              testing::AddColumn(frame, "WSX" + std::to_string(c), 3, 1, 20.0f + 5.0f * static_cast<float>(c))
                  .GetValuesForWriting(TestWriteKey());
          for (std::uint64_t i = 0; i < bench::kSeededMastSteps; ++i) {
            const bool cut = (i / kStepsPerDay + static_cast<std::uint64_t>(c)) % 10 == 0;
            values[i] = cut || site[i] == MissingValue ? MissingValue : site[i] * (0.9f + 0.2f * u());
          }
        }
      });
  return *mast;
}

struct SSingle {
  SSingle() {
    EnsureOffscreenApplication();
    pDialog = std::make_unique<ui::CDlgReviseReconstructSingleDataset>(&Mast().m_workbook);
    pDialog->show();
    pSelectAll = ui::FindControlAs<QCheckBox>(*pDialog, ui::IDC_RECONSTRUCT_SELECT_ALL_COLUMNS);
  }
  std::unique_ptr<ui::CDlgReviseReconstructSingleDataset> pDialog;
  QCheckBox* pSelectAll = nullptr;
};

SSingle& Single() {
  static SSingle* environment = new SSingle;
  return *environment;
}

// All 20 speeds checked at once: the references, the statistics, the
// table and the strip follow.
void BM_SingleDatasetPreviewAfterColumnChange(benchmark::State& state) {
  SSingle& e = Single();
  for (auto _ : state) {
    state.PauseTiming();
    if (e.pSelectAll->checkState() != Qt::Unchecked) {
      e.pSelectAll->click();  // none checked
    }
    state.ResumeTiming();
    e.pSelectAll->click();
  }
  state.counters["columns"] = static_cast<double>(e.pDialog->m_settings.m_asColumnsToReconstruct.size());
}
BENCHMARK(BM_SingleDatasetPreviewAfterColumnChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SingleDatasetGapStatisticsAlone(benchmark::State& state) {
  SSingle& e = Single();
  if (e.pSelectAll->checkState() != Qt::Checked) {
    e.pSelectAll->click();
  }
  const CModSettingsReconstruction settings = e.pDialog->m_settings;
  for (auto _ : state) {
    CVizadivaGapFillStatistics statistics;
    statistics.Generate(*Mast().m_pFrame, settings);
    benchmark::DoNotOptimize(statistics.m_nTotalMissing);
  }
}
BENCHMARK(BM_SingleDatasetGapStatisticsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second dataset beside the mast: its 80 m speed, complete, as the
// reference of the first's.
struct SAcross {
  SAcross() {
    EnsureOffscreenApplication();
    CWorkbook& workbook = Mast().m_workbook;
    CDataFrame& reference =
        *testing::AddDataset(workbook, "Reference", "2015-01-01T00:00:00Z", bench::kSeededMastSteps).m_pDataFrame;
    std::vector<float>& values = testing::AddColumn(reference, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    const std::vector<float>& site = Mast().m_pFrame->FindColumnByID("WS80")->GetValues();
    for (std::uint64_t i = 0; i < bench::kSeededMastSteps; ++i) {
      values[i] = site[i] == MissingValue ? 7.0f : 0.95f * site[i] + 0.3f;
    }
  }
};

// Stop 200 ms into a run of all the mast's speeds: the time from the click
// until the dialog has its (cancelled) outcome, with no revision left.
void BM_AcrossDatasetsStopLatency(benchmark::State& state) {
  static SAcross* environment = new SAcross;
  benchmark::DoNotOptimize(environment);
  for (auto _ : state) {
    ui::CDlgReviseReconstructAcrossDatasets dialog(&Mast().m_workbook);
    dialog.show();
    QElapsedTimer sinceStop;
    QTimer::singleShot(200, &dialog, [&] {
      sinceStop.start();
      dialog.StopReconstruction();
    });
    dialog.StartReconstruction();
    state.SetIterationTime(static_cast<double>(sinceStop.nsecsElapsed()) / 1e9);
    if (dialog.GetLastOutcome() == 1) {
      state.SkipWithError("the run ended before Stop");
      break;
    }
  }
}
BENCHMARK(BM_AcrossDatasetsStopLatency)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
