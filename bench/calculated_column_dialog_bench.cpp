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
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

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
#include "widgets/application_services.h"
#include "widgets/ui_test_helpers.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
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

// The calling thread's first touches of fresh memory pages so far: each
// costs the system a page to clear, whoever asked for the memory.
long ThreadPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// The average of the two highest speeds, as the dialog's OK hands it on.
std::unique_ptr<aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns> Average() {
  auto average = std::make_unique<aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns>();
  average->SetCombinedColumns({"WS100", "WS80"});
  return average;
}

// What OK costs: the wall time from the moment OK is pressed to the end of
// the work, the processor time of the user-interface thread in it, the
// pages that thread touched first, and the definition dialog's closing.
struct SOkTimes {
  double m_dWallMs = 0.0;
  double m_dThreadMs = 0.0;
  long m_lPageFaults = 0;
  double m_dClosingMs = 0.0;
};

// Add Column on a fresh visit of the Data Columns page, OK in the
// definition dialog, and the visit discarded: each run starts from the
// same frame. With bPainted, both dialogs are painted before OK, as on a
// screen: a dialog that has painted paints again what a change makes it
// repaint.
class CPageAddition {
 public:
  explicit CPageAddition(bool bPainted) : m_bPainted(bPainted), m_profile("/nonexistent"), m_prompts(true) {
    EnsureOffscreenApplication();
    m_prompts.m_workDialog = [this, bPainted](QDialog& dialog) {
      auto* pID = ui::FindControlAs<QLineEdit>(dialog, CDlgCalculatedColumnDefinition::kColumnIDEditID);
      pID->setText(QStringLiteral("Average"));
      if (bPainted) {
        QCoreApplication::processEvents();
      }
      m_okPressed = std::chrono::steady_clock::now();
      m_dOkPressedThread = ThreadMilliseconds();
      m_lOkPressedFaults = ThreadPageFaults();
    };
    ui::SetApplicationPrompts(&m_prompts);
  }
  ~CPageAddition() { ui::SetApplicationPrompts(nullptr); }
  CPageAddition(const CPageAddition&) = delete;
  CPageAddition& operator=(const CPageAddition&) = delete;

  // Nothing when no column was added.
  std::optional<SOkTimes> Run() {
    SSeededMast& mast = Mast();
    ui::CDlgConfigureDataset configure(mast.m_workbook, mast.m_pFrame->GetDatasetID(), 0, nullptr);
    configure.show();
    configure.GetSheet().SetActivePage(1);
    auto& page = dynamic_cast<ui::CPageConfigColumns&>(*configure.GetPages().at(1));
    // The statistics the page's first fill started are in before the user
    // presses OK, as they are once the user has filled the dialog: OK is
    // timed, not a wait for the page's earlier work.
    page.WaitForBackgroundWork();
    QCoreApplication::sendPostedEvents();
    if (m_bPainted) {
      QCoreApplication::processEvents();
    }
    WaitForTheFramesStatistics(mast);
    QWidget* pAdd = ui::FindControlAs<QWidget>(page, ui::CPageConfigColumns::kAddColumnID);
    const std::size_t columns = mast.m_pFrame->GetColumns().size();
    const double closingBefore = m_prompts.m_dClosingMilliseconds;
    // What follows the dialog's OK, its closing included: making and
    // showing the dialog are left out.
    static_cast<QAbstractButton*>(pAdd)->click();
    const SOkTimes times{
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_okPressed).count(),
        ThreadMilliseconds() - m_dOkPressedThread, ThreadPageFaults() - m_lOkPressedFaults,
        m_prompts.m_dClosingMilliseconds - closingBefore};
    const bool bAdded = mast.m_pFrame->GetColumns().size() == columns + 1;
    // The visit is discarded: the next round starts from the same frame.
    configure.reject();
    WaitForTheFramesStatistics(mast);
    return bAdded ? std::optional<SOkTimes>(times) : std::nullopt;
  }

 private:
  bool m_bPainted;
  ui::testing::CMemoryProfileApplication m_profile;
  aeolyx_engine_lib::bench::CBenchUserPrompts m_prompts;
  // The moment the user presses OK in the definition dialog.
  std::chrono::steady_clock::time_point m_okPressed;
  double m_dOkPressedThread = 0.0;
  long m_lOkPressedFaults = 0;
};

void AddCombinationThroughThePage(benchmark::State& state, bool bPainted) {
  CPageAddition addition(bPainted);
  double threadTotal = 0.0;
  for (auto _ : state) {
    const std::optional<SOkTimes> times = addition.Run();
    if (!times) {
      state.SkipWithError("no column was added");
      break;
    }
    state.SetIterationTime(times->m_dWallMs / 1e3);
    threadTotal += times->m_dThreadMs;
  }
  state.counters["ui_thread_ms"] = threadTotal / static_cast<double>(state.iterations());
}

void BM_AddCombinationThroughThePage(benchmark::State& state) { AddCombinationThroughThePage(state, false); }
BENCHMARK(BM_AddCombinationThroughThePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_AddCombinationThroughThePaintedPage(benchmark::State& state) { AddCombinationThroughThePage(state, true); }
BENCHMARK(BM_AddCombinationThroughThePaintedPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same addition and its calculation through the changer, timed, then
// taken back: nothing when no column was added.
std::optional<SOkTimes> AddThroughTheChanger() {
  SSeededMast& mast = Mast();
  const std::string datasetID = mast.m_pFrame->GetDatasetID();
  const auto start = std::chrono::steady_clock::now();
  const double startThread = ThreadMilliseconds();
  const long startFaults = ThreadPageFaults();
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
  const SOkTimes times{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                       ThreadMilliseconds() - startThread, ThreadPageFaults() - startFaults};
  const bool bAdded = mast.m_pFrame->FindColumnByID("Average") != nullptr;
  aeolyx_engine_lib::CWorkbookChanger(mast.m_workbook).UndoLastRevision(datasetID);
  WaitForTheFramesStatistics(mast);
  return bAdded ? std::optional<SOkTimes>(times) : std::nullopt;
}

// The anchor: the same addition and its calculation through the changer.
void BM_AddCombinationThroughTheChanger(benchmark::State& state) {
  double threadTotal = 0.0;
  for (auto _ : state) {
    const std::optional<SOkTimes> times = AddThroughTheChanger();
    state.PauseTiming();
    if (!times) {
      state.SkipWithError("no column was added");
      break;
    }
    threadTotal += times->m_dThreadMs;
    state.ResumeTiming();
  }
  state.counters["ui_thread_ms"] = threadTotal / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AddCombinationThroughTheChanger)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0.0;
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// OK through the page and the changer alone in turn, each on the same
// fresh frame, the one or the other first in alternate rounds: both see
// the same load. The iteration's time is the page's; "anchor" is the
// changer's mean time, "ratio" the page's total over the changer's, and
// "pair_ratio" the median of the rounds' own ratios; the "thread_" figures
// are the same for the user-interface thread's processor time.
// "closing_ms" is the part of the page's time the definition dialog took
// to close, and "faults" and "anchor_faults" count the fresh pages each
// touched on the user-interface thread.
void AddCombinationInTurnWithAnchor(benchmark::State& state, bool bPainted) {
  CPageAddition addition(bPainted);
  SOkTimes pageTotal;
  SOkTimes anchorTotal;
  std::vector<double> pairRatios;
  std::vector<double> threadPairRatios;
  bool bPageFirst = true;
  for (auto _ : state) {
    std::optional<SOkTimes> anchor;
    if (!bPageFirst) {
      anchor = AddThroughTheChanger();
    }
    const std::optional<SOkTimes> page = addition.Run();
    if (bPageFirst) {
      anchor = AddThroughTheChanger();
    }
    bPageFirst = !bPageFirst;
    if (!page || !anchor) {
      state.SkipWithError("no column was added");
      break;
    }
    state.SetIterationTime(page->m_dWallMs / 1e3);
    pageTotal.m_dWallMs += page->m_dWallMs;
    pageTotal.m_dThreadMs += page->m_dThreadMs;
    pageTotal.m_lPageFaults += page->m_lPageFaults;
    pageTotal.m_dClosingMs += page->m_dClosingMs;
    anchorTotal.m_dWallMs += anchor->m_dWallMs;
    anchorTotal.m_dThreadMs += anchor->m_dThreadMs;
    anchorTotal.m_lPageFaults += anchor->m_lPageFaults;
    pairRatios.push_back(page->m_dWallMs / anchor->m_dWallMs);
    threadPairRatios.push_back(page->m_dThreadMs / anchor->m_dThreadMs);
  }
  if (pairRatios.empty()) {
    return;
  }
  const auto rounds = static_cast<double>(pairRatios.size());
  state.counters["anchor_ms"] = anchorTotal.m_dWallMs / rounds;
  state.counters["ratio"] = pageTotal.m_dWallMs / anchorTotal.m_dWallMs;
  state.counters["pair_ratio"] = Median(pairRatios);
  state.counters["thread_ms"] = pageTotal.m_dThreadMs / rounds;
  state.counters["anchor_thread_ms"] = anchorTotal.m_dThreadMs / rounds;
  state.counters["thread_ratio"] = pageTotal.m_dThreadMs / anchorTotal.m_dThreadMs;
  state.counters["thread_pair_ratio"] = Median(threadPairRatios);
  state.counters["closing_ms"] = pageTotal.m_dClosingMs / rounds;
  state.counters["faults"] = static_cast<double>(pageTotal.m_lPageFaults) / rounds;
  state.counters["anchor_faults"] = static_cast<double>(anchorTotal.m_lPageFaults) / rounds;
}

void BM_AddCombinationInTurnWithAnchor(benchmark::State& state) { AddCombinationInTurnWithAnchor(state, false); }
BENCHMARK(BM_AddCombinationInTurnWithAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_AddCombinationOnThePaintedPageInTurnWithAnchor(benchmark::State& state) {
  AddCombinationInTurnWithAnchor(state, true);
}
BENCHMARK(BM_AddCombinationOnThePaintedPageInTurnWithAnchor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace
