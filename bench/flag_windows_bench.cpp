// The flagging windows on the ten-year 10-minute mast of 35 columns, on
// Qt's offscreen platform, each against the same work done without the
// window in the same run:
// - Flag Manually opening (viewer loaded, table shown) against loading the
//   workbook into a triple time-series plot and showing the table through
//   the lazy grid alone;
// - one flag command on a one-month table selection of three columns
//   against the same instruction through the changer (undone outside the
//   timing);
// - Inspect and Remove Flags' search over 35 columns and three flags
//   against the flagged-segments unit alone, with the list hidden (as the
//   window opens) and with the list shown and its page painted after each
//   search.

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QPushButton>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/flags/flagged_segments.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/formatters/data_frame_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/common/control_ids.h"
#include "ui/common/controls/check_list_boxes.h"
#include "ui/flags/dlg_flag_inspect_and_remove.h"
#include "ui/flags/dlg_flag_manually.h"
#include "ui/flags/flag_manually_table_settings.h"

namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;

constexpr std::int64_t kMonthSteps = 31 * 144;
const char* const kFlags[] = {"Icing", "Tower", "Bad"};

// The mast with three flags, each on a run of steps every ten days of
// every column.
struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::ImportMastFile(workbook);
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
    for (int f = 0; f < 3; ++f) {
      frame.GetFlagManagerForWriting(changer.WriteKey()).AddFlagIfNew(CFlag(kFlags[f], 0x808080, true, false, ""));
      CSegmentChain chain(frame);
      for (std::int64_t start = f * 300; start + 50 < static_cast<std::int64_t>(frame.GetNumberOfTimeSteps());
           start += 1440) {
        chain.AppendSegment(CSegment(start, start + 50));
      }
      for (auto* pColumn : frame.GetColumns()) {
        pColumn->GetFlaggedSegmentsForWriting(changer.WriteKey()).AddSegments(kFlags[f], chain);
      }
    }
  }

  CDataFrame& Frame() { return *workbook.m_apDatasets.front()->m_pDataFrame; }

  void Undo() {
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    changer.UndoLastRevision(workbook.m_apDatasets.front()->m_sDatasetID);
  }

  CWorkbook workbook;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

void BM_FlagManuallyOpen(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    ui::CDlgFlagManually dialog(e.workbook, {}, nullptr);
    dialog.resize(1200, 800);
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.GetTable().GetNumberOfRows());
  }
}
BENCHMARK(BM_FlagManuallyOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same plot and table without the window.
void BM_PlotAndTableAlone(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  for (auto _ : state) {
    QWidget host;
    host.resize(1200, 800);
    plotting::CTripleTimeSeriesPlot plot(&host);
    plot.setGeometry(0, 0, 1000, 400);
    plot.ShowWorkbook(e.workbook, nullptr, {}, {}, std::string(), false);
    plot.GetPanel().RefreshPlots();
    plot.UpdateScrollBar();
    ui::CGridFormatterDataFrame formatter;
    formatter.m_pDataFrame = &e.Frame();
    formatter.SetColumnIDs(settings.GetVisibleColumnIDs(e.Frame()));
    ui::CGridFormattedDataLazyLoader grid(&host);
    grid.setGeometry(0, 400, 1000, 400);
    grid.m_pFormatter = &formatter;
    grid.DisplayFormatter(formatter, settings.m_bAutosizeColumns);
    host.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid.GetNumberOfRows());
  }
}
BENCHMARK(BM_PlotAndTableAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlagCommandOneMonthThreeColumns(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CDlgFlagManually dialog(e.workbook, {}, nullptr);
  dialog.resize(1200, 800);
  dialog.show();
  QApplication::processEvents();
  auto* pApply = dialog.findChild<QPushButton*>();
  for (QPushButton* pButton : dialog.findChildren<QPushButton*>()) {
    if (ui::GetControlID(*pButton) == ui::IDC_FLAG_MANUALLY_APPLY) {
      pApply = pButton;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    dialog.GetTable().SelectRange({0, 50'000, 2, 50'000 + static_cast<int>(kMonthSteps) - 1});
    state.ResumeTiming();
    pApply->click();
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlagCommandOneMonthThreeColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same instruction through the changer alone.
void BM_FlagInstructionThroughTheChanger(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  const std::vector<std::string> shown = settings.GetVisibleColumnIDs(e.Frame());
  aeolyx_engine_lib::CModSettingsFlagSegments session;
  session.StartSession(e.workbook.m_apDatasets.front()->m_sDatasetID, true);
  const aeolyx_engine_lib::SFlagInstruction instruction(
      "Icing", aeolyx_engine_lib::FLAG_INSTRUCTION_APPLY, {shown[0], shown[1], shown[2]},
      CSegmentChain(e.Frame(), CSegment(50'000, 50'000 + kMonthSteps - 1)));
  for (auto _ : state) {
    session.SetPendingInstruction(instruction);
    session.m_iSessionStep = 2;
    {
      aeolyx_engine_lib::CWorkbookChanger changer(e.workbook);
      benchmark::DoNotOptimize(changer.ModifyDataset(session, {}));
    }
    state.PauseTiming();
    e.Undo();
    session.StartSession(e.workbook.m_apDatasets.front()->m_sDatasetID, true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlagInstructionThroughTheChanger)->Unit(benchmark::kMillisecond)->UseRealTime();

// A flag ticked off and on again: two searches; with argument 1 "Show
// list of segments" is ticked and the list's page painted after each
// search, which is what the user waits for.
void BM_InspectSearchTwice(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CDlgFlagInspectAndRemove dialog(e.workbook, nullptr);
  dialog.resize(1200, 800);
  dialog.show();
  QApplication::processEvents();
  const bool bShowList = state.range(0) == 1;
  if (bShowList) {
    ui::FindControlAs<QCheckBox>(dialog, ui::IDC_INSPECT_SHOW_LIST)->click();
    QApplication::processEvents();
  }
  auto* pFlags = dialog.findChild<ui::CCheckboxListOfFlags*>();
  QWidget& list = *qobject_cast<QAbstractScrollArea*>(ui::FindControl(dialog, ui::IDC_INSPECT_SEGMENTS))->viewport();
  const auto search = [&](int nCheck) {
    pFlags->SetCheck(0, nCheck);
    if (bShowList) {
      list.repaint();
    }
  };
  for (auto _ : state) {
    search(0);
    search(1);
    benchmark::DoNotOptimize(dialog.GetFlaggedSegments().m_aFlaggedSegments.size());
  }
  state.counters["segments"] = static_cast<double>(dialog.GetFlaggedSegments().m_aFlaggedSegments.size());
  state.counters["shown"] = list.isVisible() ? 1.0 : 0.0;
}
BENCHMARK(BM_InspectSearchTwice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the unit's two searches alone.
void BM_FlaggedSegmentsTwice(benchmark::State& state) {
  SEnvironment& e = Environment();
  std::vector<std::string> ids;
  for (const auto* pColumn : e.Frame().GetColumns()) {
    ids.push_back(pColumn->GetID());
  }
  const std::set<std::string> all(std::begin(kFlags), std::end(kFlags));
  std::set<std::string> two = all;
  two.erase(two.begin());
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaFlaggedSegments unit;
    unit.Generate(e.Frame(), ids, two);
    unit.Generate(e.Frame(), ids, all);
    benchmark::DoNotOptimize(unit.m_aFlaggedSegments.size());
  }
}
BENCHMARK(BM_FlaggedSegmentsTwice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
