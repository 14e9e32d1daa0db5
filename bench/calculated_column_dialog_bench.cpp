// The calculated-column definition dialog on the ten-year 10-minute
// seeded mast widened to 35 columns: opening it (every pane made, the
// default class loaded), one keystroke in the column ID (store, validate,
// warning line) against the definition's check alone, and the
// reconstruct-and-average pane's regression refresh against the
// regression-by-sector unit alone on the same two columns, and OK of a new
// average of two speeds from the Data Columns page (the revision with its
// calculation) against the same change through the changer alone, also
// with both dialogs painted before OK. Qt's offscreen platform stands in
// for the desktop.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "bench/bench_user_prompts.h"
#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/column_units.h"
#include "ui/common/application_services.h"
#include "ui/common/ui_test_helpers.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "ui/common/combos/combo_box_of_integers.h"
#include "ui/common/control_ids.h"
#include "ui/dataset/dlg_calculated_column_definition.h"
#include "ui/dataset/subdlg_cc_reconstruct_and_average.h"

namespace {

using aeolyx_engine_lib::bench::SSeededMast;
using ui::CDlgCalculatedColumnDefinition;

// The seeded mast and 30 more columns: 35 in all.
SSeededMast& Mast() {
  static SSeededMast* mast = aeolyx_engine_lib::bench::BuildSeededMast(
      [](aeolyx_engine_lib::CDataFrame& frame, const std::vector<float>&,
         aeolyx_engine_lib::bench::CSeededUniform& uniform) {
        for (int c = 0; c < 30; ++c) {
          std::vector<float>& values =
              aeolyx_engine_lib::testing::AddColumn(frame, "Other" + std::to_string(c), 2, 1, 0.0f)
                  .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
          for (float& value : values) {
            value = uniform();
          }
        }
      });
  return *mast;
}

void BM_OpenDefinitionDialog(benchmark::State& state) {
  EnsureOffscreenApplication();
  SSeededMast& mast = Mast();
  for (auto _ : state) {
    CDlgCalculatedColumnDefinition dialog(mast.m_pFrame, nullptr, std::string(), nullptr);
    dialog.show();
    benchmark::DoNotOptimize(dialog.GetCurrentDefinition());
  }
}
BENCHMARK(BM_OpenDefinitionDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeystrokeInTheColumnID(benchmark::State& state) {
  EnsureOffscreenApplication();
  SSeededMast& mast = Mast();
  CDlgCalculatedColumnDefinition dialog(mast.m_pFrame, nullptr, std::string(), nullptr);
  dialog.show();
  auto* pID = ui::FindControlAs<QLineEdit>(dialog, CDlgCalculatedColumnDefinition::kColumnIDEditID);
  int n = 0;
  for (auto _ : state) {
    pID->setText(QStringLiteral("Column ") + QString::number(++n % 2));
  }
}
BENCHMARK(BM_KeystrokeInTheColumnID)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The anchor: the combination's check alone, on the same frame.
void BM_CheckInputsAlone(benchmark::State& state) {
  EnsureOffscreenApplication();
  SSeededMast& mast = Mast();
  CDlgCalculatedColumnDefinition dialog(mast.m_pFrame, nullptr, std::string(), nullptr);
  dialog.show();
  const aeolyx_engine_lib::CCalculatedColumnDefinition& definition = *dialog.GetCurrentDefinition();
  for (auto _ : state) {
    std::int32_t status = 0;
    benchmark::DoNotOptimize(definition.CheckInputs(*mast.m_pFrame, status));
  }
}
BENCHMARK(BM_CheckInputsAlone)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReconstructionRegressionRefresh(benchmark::State& state) {
  EnsureOffscreenApplication();
  SSeededMast& mast = Mast();
  CDlgCalculatedColumnDefinition dialog(mast.m_pFrame, nullptr, std::string(), nullptr);
  dialog.show();
  auto* pClass = ui::FindControlAs<ui::CComboBoxOfIntegers>(dialog, CDlgCalculatedColumnDefinition::kClassComboID);
  pClass->SelectItemData(15);
  emit pClass->activated(pClass->currentIndex());
  auto* pR2 = ui::FindControlAs<QLineEdit>(*dialog.FindSubdlg(15), ui::CSubdlgCCReconstructAndAverage::kMinimumR2ID);
  int n = 0;
  for (auto _ : state) {
    pR2->setText(++n % 2 == 0 ? QStringLiteral("0.9") : QStringLiteral("0.8"));
  }
}
BENCHMARK(BM_ReconstructionRegressionRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the regression unit alone on the same two columns.
void BM_RegressionBySectorAlone(benchmark::State& state) {
  SSeededMast& mast = Mast();
  aeolyx_engine_lib::CCalculatedColumnDefinitionReconstructAndAverage definition;
  definition.InitialiseForDataFrame(*mast.m_pFrame);
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaRegressionBySector unit;
    benchmark::DoNotOptimize(definition.RunRegressionBySector(*mast.m_pFrame, unit));
  }
}
BENCHMARK(BM_RegressionBySectorAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every change of the workbook ends by restarting the frame's background
// statistics, which the next change stops and waits for: the undo of one
// round's change must not lend its statistics to the next round's time.
void WaitForTheFramesStatistics(SSeededMast& mast) { mast.m_pFrame->GetSpy().WaitForBackgroundWork(); }

// The processor time of the calling thread: on one pinned core the
// page's background tasks and the frame's statistics take turns with it,
// which its wall time counts and this does not.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// The average of the two highest speeds, as the dialog's OK hands it on.
std::unique_ptr<aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns> Average() {
  auto average = std::make_unique<aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns>();
  average->SetCombinedColumns({"WS100", "WS80"});
  return average;
}

// With bPainted, both dialogs are painted before OK, as on a screen: a
// dialog that has painted paints again what a change makes it repaint.
void AddCombinationThroughThePage(benchmark::State& state, bool bPainted) {
  EnsureOffscreenApplication();
  SSeededMast& mast = Mast();
  ui::testing::CMemoryProfileApplication profile("/nonexistent");
  aeolyx_engine_lib::bench::CBenchUserPrompts prompts(true);
  // The moment the user presses OK in the definition dialog.
  std::chrono::steady_clock::time_point okPressed;
  double okPressedThread = 0.0;
  double threadTotal = 0.0;
  prompts.m_workDialog = [&okPressed, &okPressedThread, bPainted](QDialog& dialog) {
    auto* pID = ui::FindControlAs<QLineEdit>(dialog, CDlgCalculatedColumnDefinition::kColumnIDEditID);
    pID->setText(QStringLiteral("Average"));
    if (bPainted) {
      QCoreApplication::processEvents();
    }
    okPressed = std::chrono::steady_clock::now();
    okPressedThread = ThreadMilliseconds();
  };
  ui::SetApplicationPrompts(&prompts);
  const std::string datasetID = mast.m_pFrame->GetDatasetID();
  for (auto _ : state) {
    state.PauseTiming();
    ui::CDlgConfigureDataset configure(mast.m_workbook, datasetID, 0, nullptr);
    configure.show();
    configure.GetSheet().SetActivePage(1);
    auto& page = dynamic_cast<ui::CPageConfigColumns&>(*configure.GetPages().at(1));
    // The statistics the page's first fill started are in before the user
    // presses OK, as they are once the user has filled the dialog: OK is
    // timed, not a wait for the page's earlier work.
    page.WaitForBackgroundWork();
    QCoreApplication::sendPostedEvents();
    if (bPainted) {
      QCoreApplication::processEvents();
    }
    WaitForTheFramesStatistics(mast);
    QWidget* pAdd = ui::FindControlAs<QWidget>(page, ui::CPageConfigColumns::kAddColumnID);
    const std::size_t columns = mast.m_pFrame->GetColumns().size();
    state.ResumeTiming();
    // What follows the dialog's OK, its closing included: making and
    // showing the dialog are left out.
    static_cast<QAbstractButton*>(pAdd)->click();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - okPressed).count());
    threadTotal += ThreadMilliseconds() - okPressedThread;
    state.PauseTiming();
    if (mast.m_pFrame->GetColumns().size() != columns + 1) {
      state.SkipWithError("no column was added");
    }
    // The visit is discarded: the next round starts from the same frame.
    configure.reject();
    state.ResumeTiming();
  }
  ui::SetApplicationPrompts(nullptr);
  state.counters["ui_thread_ms"] = threadTotal / static_cast<double>(state.iterations());
}

void BM_AddCombinationThroughThePage(benchmark::State& state) { AddCombinationThroughThePage(state, false); }
BENCHMARK(BM_AddCombinationThroughThePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_AddCombinationThroughThePaintedPage(benchmark::State& state) { AddCombinationThroughThePage(state, true); }
BENCHMARK(BM_AddCombinationThroughThePaintedPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The anchor: the same addition and its calculation through the changer.
void BM_AddCombinationThroughTheChanger(benchmark::State& state) {
  SSeededMast& mast = Mast();
  const std::string datasetID = mast.m_pFrame->GetDatasetID();
  double threadTotal = 0.0;
  for (auto _ : state) {
    const double start = ThreadMilliseconds();
    aeolyx_engine_lib::CModSettingsConfigChange settings;
    settings.m_idDataset = datasetID;
    aeolyx_engine_lib::SColumnEdit& edit = settings.m_aColumnEdits.emplace_back();
    edit.m_idNew = "Average";
    edit.m_pDefinition = Average();
    settings.m_eEditMode = aeolyx_engine_lib::CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
    settings.m_pUnits = aeolyx_engine_lib::SUnits{0, std::string()};
    settings.m_bQueryAnswer = true;
    {
      aeolyx_engine_lib::CWorkbookChanger changer(mast.m_workbook);
      changer.ModifyDataset(settings, changer.GetReceiver());
    }
    aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(mast.m_workbook).CalculateColumnsInWorkbook();
    threadTotal += ThreadMilliseconds() - start;
    state.PauseTiming();
    if (mast.m_pFrame->FindColumnByID("Average") == nullptr) {
      state.SkipWithError("no column was added");
    }
    aeolyx_engine_lib::CWorkbookChanger(mast.m_workbook).UndoLastRevision(datasetID);
    WaitForTheFramesStatistics(mast);
    state.ResumeTiming();
  }
  state.counters["ui_thread_ms"] = threadTotal / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AddCombinationThroughTheChanger)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
