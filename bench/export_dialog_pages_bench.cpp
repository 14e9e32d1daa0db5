// File > Export Data on the typed ten-year ten-minute 35-column mast: the
// dialog opening with its thirteen pages, and on each page of the other
// wind tools' formats and of the documents the preview after a change of
// a setting (the page's exchange, the exporter's check and its preview
// export, the text into the control); the TAB page also scaled to a target
// mean. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>

#include <chrono>

#include "bench/offscreen_application.h"
#include "bench/typed_export_mast.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/control_ids.h"
#include "widgets/controls/smart_edit.h"
#include "ui/export/dlg_file_export.h"
#include "ui/export/page_export_base.h"
#include "ui/export/page_export_zidp_tab.h"

namespace {

using namespace aeolyx_engine_lib;

// The mast, its top speed linked with its turbulence intensity as the
// WindFarmer page needs.
CWorkbook& Workbook() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    CWorkbook& built = bench::MastWorkbook();
    CDataFrame& frame = *built.GetDataset("M1")->m_pDataFrame;
    frame.FindColumnByID("Spd100")->AddLink(LINK_TO_TI, frame.FindColumnByID("TI100"), true);
    return built;
  }();
  return workbook;
}

ui::CDlgFileExport& Dialog() {
  static ui::CDlgFileExport* dialog = [] {
    EnsureOffscreenApplication();
    auto* made = new ui::CDlgFileExport(Workbook(), "M1", nullptr);
    made->show();
    return made;
  }();
  return *dialog;
}

void OpenTheDialogWithItsThirteenPages(benchmark::State& state) {
  EnsureOffscreenApplication();
  CWorkbook& workbook = Workbook();
  for (auto _ : state) {
    ui::CDlgFileExport dialog(workbook, "M1", nullptr);
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.GetPages().size());
  }
}

// The page of the tab in the argument, brought to the front once; each
// iteration one change of a setting as the page's controls report it.
void PreviewAfterAChange(benchmark::State& state) {
  ui::CDlgFileExport& dialog = Dialog();
  const int nPage = static_cast<int>(state.range(0));
  const bool bScaled = state.range(1) != 0;
  dialog.GetSheet().SetActivePage(nPage);
  ui::CPageExportBase& page = *dialog.GetPages().at(static_cast<std::size_t>(nPage));
  state.SetLabel(page.windowTitle().toStdString() + (bScaled ? " scaled" : ""));
  if (bScaled) {
    auto* pScale = ui::FindControlAs<QCheckBox>(page, ui::CPageExportZIdPTab::kScaleID);
    if (pScale == nullptr) {
      state.SkipWithError("the page scales nothing");
      return;
    }
    pScale->setChecked(true);
    ui::FindControlAs<CSmartEdit>(page, ui::CPageExportZIdPTab::kTargetSpeedID)->setText(QStringLiteral("7.5"));
  }
  for (auto _ : state) {
    page.OnSettingsChanged();
  }
  if (bScaled) {
    ui::FindControlAs<QCheckBox>(page, ui::CPageExportZIdPTab::kScaleID)->setChecked(false);
    page.OnSettingsChanged();
  }
  state.counters["preview_kB"] = static_cast<double>(page.GetPreviewText().size()) / 1000.0;
}

// The nine pages of this family in tab order (3 TAB to 11 workbook file);
// the TAB page once more scaled.
void PageArguments(benchmark::internal::Benchmark* pBenchmark) {
  for (int nPage = 3; nPage <= 11; ++nPage) {
    pBenchmark->Args({nPage, 0});
  }
  pBenchmark->Args({3, 1});
}

}  // namespace

BENCHMARK(OpenTheDialogWithItsThirteenPages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PreviewAfterAChange)->Apply(PageArguments)->Unit(benchmark::kMillisecond)->Iterations(3);
