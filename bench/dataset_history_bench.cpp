// The dataset history. Filling the revision list with the 1,000 revisions
// of a small dataset (each a scaling of one of its columns, so that every
// description restores real settings): alone, then painted at the page's
// size, then with every cell's text read as an export reads them; against
// producing the 1,000 short descriptions alone, the anchor of the same
// run; target 1.3x. Undoing the newest revision from the revisions page on
// the ten-year 10-minute mast file (34 value columns and the time stamp)
// against the workbook changer's UndoLastRevision alone on the same
// dataset; target 1.1x. Each undone revision, a scaling of every column,
// is made again outside the timing.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "bench/large_frame.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/history/revision_texts.h"
#include "ui/revise/dlg_revise_dataset_history.h"
#include "ui/revise/list_ctrl_revision_stack.h"
#include "ui/revise/page_history_revisions.h"

namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CModSettingsApplyScaleAndOffset;

constexpr int kRevisions = 1000;

// Every category the history knows, as the page passes them all checked.
std::vector<std::int32_t> AllCategories() {
  std::vector<std::int32_t> categories;
  for (std::int32_t category = 0; category <= 24; ++category) {
    categories.push_back(category);
  }
  return categories;
}

CModSettingsApplyScaleAndOffset ScaleOf(const CDataset& dataset, std::vector<std::string> columns, float fScale) {
  CModSettingsApplyScaleAndOffset scale;
  scale.m_idDataset = dataset.m_sDatasetID;
  scale.m_asColumnIDs = std::move(columns);
  scale.m_constant.m_fScale = fScale;
  return scale;
}

struct SSmallHistory {
  SSmallHistory() {
    EnsureOffscreenApplication();
    dataset.m_sDatasetID = "Mast";
    dataset.m_pDataFrame->TakeContentsFrom(
        const_cast<aeolyx_engine_lib::CDataFrame&>(*aeolyx_engine_lib::bench::BuildLargeFrame(1000, 4)));
    const std::vector<std::string> ids = dataset.m_pDataFrame->GetColumnIDs();
    for (int n = 0; n < kRevisions; ++n) {
      CModSettingsApplyScaleAndOffset scale = ScaleOf(dataset, {ids[static_cast<std::size_t>(n) % ids.size()]},
                                                      1.0f + 0.001f * static_cast<float>(n % 7));
      aeolyx_engine_lib::CDatasetChanger changer(dataset);
      changer.ApplyModification(scale, {});
    }
    // A widget: after the application.
    pList = std::make_unique<ui::CListCtrlRevisionStack>();
    pList->InsertColumns();
    // As large as the revisions page shows it.
    pList->resize(748, 544);
  }
  CDataset dataset;
  std::unique_ptr<ui::CListCtrlRevisionStack> pList;
};

SSmallHistory& SmallHistory() {
  static SSmallHistory* history = new SSmallHistory;
  return *history;
}

void BM_FillRevisionList(benchmark::State& state) {
  SSmallHistory& h = SmallHistory();
  const std::vector<std::int32_t> categories = AllCategories();
  for (auto _ : state) {
    h.pList->Fill(h.dataset.m_revisionStack.m_aRevisions, categories);
    benchmark::DoNotOptimize(h.pList->GetItemCount());
  }
}
BENCHMARK(BM_FillRevisionList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillAndPaintRevisionList(benchmark::State& state) {
  SSmallHistory& h = SmallHistory();
  const std::vector<std::int32_t> categories = AllCategories();
  for (auto _ : state) {
    h.pList->Fill(h.dataset.m_revisionStack.m_aRevisions, categories);
    const QPixmap shown = h.pList->grab();
    benchmark::DoNotOptimize(shown.cacheKey());
  }
}
BENCHMARK(BM_FillAndPaintRevisionList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillRevisionListAndReadEveryCell(benchmark::State& state) {
  SSmallHistory& h = SmallHistory();
  const std::vector<std::int32_t> categories = AllCategories();
  for (auto _ : state) {
    h.pList->Fill(h.dataset.m_revisionStack.m_aRevisions, categories);
    for (int nRow = 0; nRow < h.pList->GetItemCount(); ++nRow) {
      for (int nColumn = 0; nColumn < h.pList->GetColumnCount(); ++nColumn) {
        benchmark::DoNotOptimize(h.pList->GetItemText(nRow, nColumn));
      }
    }
  }
}
BENCHMARK(BM_FillRevisionListAndReadEveryCell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DescribeRevisionsAlone(benchmark::State& state) {
  SSmallHistory& h = SmallHistory();
  for (auto _ : state) {
    for (const aeolyx_engine_lib::CRevision& revision : h.dataset.m_revisionStack.m_aRevisions) {
      benchmark::DoNotOptimize(aeolyx_engine_lib::modification_texts::DescribeRevision(revision, false));
    }
  }
}
BENCHMARK(BM_DescribeRevisionsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

struct SMastHistory {
  SMastHistory() {
    EnsureOffscreenApplication();
    pDataset = aeolyx_engine_lib::bench::ImportMastFile(workbook);
    scale = ScaleOf(*pDataset, pDataset->m_pDataFrame->GetColumnIDs(), 1.01f);
    pView = std::make_unique<QWidget>();
    pDialog = std::make_unique<ui::CDlgReviseDatasetHistory>(workbook, pView.get());
    pDialog->show();
    StopBackgroundWork();
  }
  // The changers restart the frame's background statistics on finishing;
  // they are stopped so that nothing timed runs beside them.
  void StopBackgroundWork() {
    pDataset->m_pDataFrame->GetSpy().RaiseBackgroundStopFlag();
    pDataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }
  void ScaleAgain() {
    CModSettingsApplyScaleAndOffset settings = scale;
    {
      aeolyx_engine_lib::CWorkbookChanger changer(workbook);
      changer.ModifyDataset(settings, {});
    }
    StopBackgroundWork();
  }

  aeolyx_engine_lib::CWorkbook workbook;
  CDataset* pDataset = nullptr;
  CModSettingsApplyScaleAndOffset scale;
  std::unique_ptr<QWidget> pView;
  std::unique_ptr<ui::CDlgReviseDatasetHistory> pDialog;
};

SMastHistory& MastHistory() {
  static SMastHistory* history = new SMastHistory;
  return *history;
}

void BM_UndoFromThePage(benchmark::State& state) {
  SMastHistory& h = MastHistory();
  for (auto _ : state) {
    state.PauseTiming();
    h.ScaleAgain();
    h.pDialog->GetRevisionsPage().OnSetActive();
    state.ResumeTiming();
    h.pDialog->GetRevisionsPage().OnUndoLastRevision();
    state.PauseTiming();
    h.StopBackgroundWork();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoFromThePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoLastRevisionAlone(benchmark::State& state) {
  SMastHistory& h = MastHistory();
  for (auto _ : state) {
    state.PauseTiming();
    h.ScaleAgain();
    state.ResumeTiming();
    {
      aeolyx_engine_lib::CWorkbookChanger changer(h.workbook);
      benchmark::DoNotOptimize(changer.UndoLastRevision(h.pDataset->m_sDatasetID));
    }
    state.PauseTiming();
    h.StopBackgroundWork();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoLastRevisionAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
