// The configure-dataset dialog on the ten-year 10-minute mast file of 35
// columns: opening it on the Data Columns page (the list shown, the
// statistics asked for); the statistics of every column that the page
// gathers in the background against the same statistics through the
// column cache alone; one label edit applied (the change and the page's
// refresh) against the same change through the workbook changer alone; and
// OK after that edit (the visit kept, close step 4) against that step
// alone. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QString>
#include <memory>
#include <string>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_data_column.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"

namespace {

using aeolyx_engine_lib::CModSettingsConfigChange;
using ui::CDlgConfigureDataset;
using ui::CPageConfigColumns;

constexpr int kColumnsPage = 1;
constexpr int kEditedRow = 1;

struct SMast {
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataset* m_pDataset = nullptr;
};

SMast& Mast() {
  static SMast* mast = [] {
    auto* pMast = new SMast;
    pMast->m_pDataset = aeolyx_engine_lib::bench::ImportMastFile(pMast->m_workbook);
    return pMast;
  }();
  return *mast;
}

// Every column's statistics computed afresh.
void ForgetStatistics(SMast& mast) { mast.m_pDataset->m_pDataFrame->ClearCache(1); }

CPageConfigColumns& ColumnsPage(CDlgConfigureDataset& dialog) {
  dialog.GetSheet().SetActivePage(kColumnsPage);
  return dynamic_cast<CPageConfigColumns&>(*dialog.GetPages().at(kColumnsPage));
}

// The page's background results are in and shown, as the event loop
// would show them.
void Settle(CPageConfigColumns& page) {
  page.WaitForBackgroundWork();
  QCoreApplication::sendPostedEvents();
}

// The label edit of one selected column, its label no longer the display
// settings' one.
CSmartEdit& LabelEdit(CPageConfigColumns& page) {
  page.GetList().ClearSelection();
  page.GetList().SetItemSelected(kEditedRow, true);
  auto* pSwitch = ui::FindControlAs<QCheckBox>(page, CPageConfigColumns::kLabelSwitchID);
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  Settle(page);
  return *ui::FindControlAs<CSmartEdit>(page, CPageConfigColumns::kLabelEditID);
}

QString NextLabel(int& n) { return QStringLiteral("Label ") + QString::number(++n % 2); }

void BM_OpenOnTheDataColumnsPage(benchmark::State& state) {
  EnsureOffscreenApplication();
  SMast& mast = Mast();
  for (auto _ : state) {
    auto pDialog = std::make_unique<CDlgConfigureDataset>(mast.m_workbook, mast.m_pDataset->m_sDatasetID, 0, nullptr);
    pDialog->show();
    CPageConfigColumns& page = ColumnsPage(*pDialog);
    benchmark::DoNotOptimize(page.GetList().GetItemCount());
    // Closing and freeing the dialog are left out.
    state.PauseTiming();
    page.WaitForBackgroundWork();
    pDialog->reject();
    pDialog.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOnTheDataColumnsPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the page's first showing until its background statistics are in
// and shown.
void BM_StatisticsInTheBackground(benchmark::State& state) {
  EnsureOffscreenApplication();
  SMast& mast = Mast();
  for (auto _ : state) {
    state.PauseTiming();
    ForgetStatistics(mast);
    auto pDialog = std::make_unique<CDlgConfigureDataset>(mast.m_workbook, mast.m_pDataset->m_sDatasetID, 0, nullptr);
    pDialog->show();
    state.ResumeTiming();
    Settle(ColumnsPage(*pDialog));
    state.PauseTiming();
    pDialog->reject();
    pDialog.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StatisticsInTheBackground)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The anchor: the same statistics of every column through the cache alone.
void BM_StatisticsThroughTheCacheAlone(benchmark::State& state) {
  SMast& mast = Mast();
  const aeolyx_engine_lib::CFilterCriteria criteria(mast.m_workbook);
  for (auto _ : state) {
    state.PauseTiming();
    ForgetStatistics(mast);
    state.ResumeTiming();
    for (const aeolyx_engine_lib::CDataColumn* pColumn : mast.m_pDataset->m_pDataFrame->GetColumns()) {
      benchmark::DoNotOptimize(aeolyx_engine_lib::GetCachedStatsOfColumn(*pColumn, criteria, false));
    }
  }
}
BENCHMARK(BM_StatisticsThroughTheCacheAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LabelEditThroughThePage(benchmark::State& state) {
  EnsureOffscreenApplication();
  SMast& mast = Mast();
  CDlgConfigureDataset dialog(mast.m_workbook, mast.m_pDataset->m_sDatasetID, 0, nullptr);
  dialog.show();
  CPageConfigColumns& page = ColumnsPage(dialog);
  CSmartEdit& edit = LabelEdit(page);
  int n = 0;
  for (auto _ : state) {
    edit.SetTextImmediately(NextLabel(n));
    state.PauseTiming();
    Settle(page);
    state.ResumeTiming();
  }
  dialog.reject();
}
BENCHMARK(BM_LabelEditThroughThePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The settings of one label edit of the edited row's column in a visit.
CModSettingsConfigChange LabelChange(SMast& mast, const std::string& label) {
  CModSettingsConfigChange settings;
  settings.Reset(mast.m_pDataset, mast.m_pDataset->IsModified());
  const aeolyx_engine_lib::CDataColumn& column = *mast.m_pDataset->m_pDataFrame->GetColumns().at(kEditedRow);
  aeolyx_engine_lib::SColumnEdit& edit = settings.m_aColumnEdits.emplace_back();
  edit.m_idOld = column.GetID();
  edit.m_idNew = column.GetID();
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  settings.m_pLabel = label;
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepResetToPlain;
  return settings;
}

// The anchor: the same change through the workbook changer alone.
void BM_LabelEditThroughTheChanger(benchmark::State& state) {
  SMast& mast = Mast();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CModSettingsConfigChange settings = LabelChange(mast, NextLabel(n).toStdString());
    state.ResumeTiming();
    aeolyx_engine_lib::CWorkbookChanger changer(mast.m_workbook);
    benchmark::DoNotOptimize(changer.ModifyDataset(settings, changer.GetReceiver()));
  }
}
BENCHMARK(BM_LabelEditThroughTheChanger)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OKAfterALabelEdit(benchmark::State& state) {
  EnsureOffscreenApplication();
  SMast& mast = Mast();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pDialog = std::make_unique<CDlgConfigureDataset>(mast.m_workbook, mast.m_pDataset->m_sDatasetID, 0, nullptr);
    pDialog->show();
    CPageConfigColumns& page = ColumnsPage(*pDialog);
    LabelEdit(page).SetTextImmediately(NextLabel(n));
    Settle(page);
    state.ResumeTiming();
    pDialog->accept();
    // Freeing the dialog is left out.
    state.PauseTiming();
    if (pDialog->result() != QDialog::Accepted) {
      state.SkipWithError("OK did not close the dialog");
    }
    pDialog.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OKAfterALabelEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The anchor: the close step of a visit that made the same edit, through
// the changer alone.
void BM_CloseStepThroughTheChanger(benchmark::State& state) {
  SMast& mast = Mast();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CModSettingsConfigChange settings = LabelChange(mast, NextLabel(n).toStdString());
    {
      aeolyx_engine_lib::CWorkbookChanger changer(mast.m_workbook);
      changer.ModifyDataset(settings, changer.GetReceiver());
    }
    settings.ClearSettings();
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    state.ResumeTiming();
    aeolyx_engine_lib::CWorkbookChanger changer(mast.m_workbook);
    benchmark::DoNotOptimize(changer.ModifyDataset(settings, changer.GetReceiver()));
  }
}
BENCHMARK(BM_CloseStepThroughTheChanger)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
