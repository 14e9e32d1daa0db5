// A full refresh of an analysis window's filter settings panel, as after
// every change of the workbook: every list of the panel refilled from a
// workbook of 20 datasets with the 35 columns of a met mast each, then the
// criteria rebuilt from the controls; the target is under 20 ms. The
// anchor fills plain Qt drop-down lists and a plain list with the same
// entries and builds the workbook's criteria, the least such a refresh
// costs. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/window_messages.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

constexpr int kDatasets = 20;
constexpr int kColumnsPerDataset = 35;

struct SWorkbook {
  SWorkbook() {
    EnsureOffscreenApplication();
    for (int nMast = 0; nMast < kDatasets; ++nMast) {
      auto& frame =
          *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast " + std::to_string(nMast), nullptr, 0).m_pDataFrame;
      // Two calendar years of daily steps: the year entries are offered.
      aeolyx_engine_lib::testing::SetGrid(frame, "2020-03-01T00:00:00Z", aeolyx_engine_lib::kMicrosecondsPerDay, 730);
      for (int nColumn = 0; nColumn < kColumnsPerDataset; ++nColumn) {
        const EMeasurementType type = nColumn < 20   ? EMeasurementType::HWS
                                      : nColumn < 28 ? EMeasurementType::WD
                                                     : EMeasurementType::TMP;
        aeolyx_engine_lib::testing::AddColumn(frame, "C" + std::to_string(nColumn), ToCode(type), 1,
                                              10.0f + static_cast<float>(nColumn));
      }
    }
  }
  CWorkbook workbook;
};

SWorkbook& Workbook() {
  static SWorkbook workbook;
  return workbook;
}

void BM_FilterPanelFullRefresh(benchmark::State& state) {
  SWorkbook& w = Workbook();
  QWidget host;
  auto pCriteria = std::make_unique<CFilterCriteria>(w.workbook);
  ui::CSubdlgFilterSettings panel(&w.workbook, pCriteria, &host);
  panel.CreateSubdialog();
  host.resize(400, 500);
  host.show();
  panel.show();
  for (auto _ : state) {
    platform::SendWindowMessage(&panel, platform::WMU_DATASET_LIST_CHANGED);
    panel.UpdateData(true);
  }
  state.counters["entries"] = static_cast<double>(panel.GetDateRangeEntries().size());
  const auto count = [&panel](int nID) {
    return static_cast<double>(dynamic_cast<QComboBox*>(ui::FindControl(panel, nID))->count());
  };
  state.counters["datasets"] = count(ui::IDC_FILTER_DATA_DATASET);
  state.counters["columns"] = count(ui::IDC_FILTER_DATA_COLUMN);
  state.counters["directions"] = count(ui::IDC_FILTER_DIRECTION_COLUMN);
}
BENCHMARK(BM_FilterPanelFullRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same numbers of entries in plain lists, and the workbook's criteria.
void BM_AnchorPlainListsAndCriteria(benchmark::State& state) {
  SWorkbook& w = Workbook();
  QWidget host;
  host.resize(400, 500);
  std::vector<QComboBox*> combos;
  // Two dataset lists, the direction and data columns, months, times,
  // weekdays, sector counts, sectors, the scope and the date entries.
  const int entries[] = {kDatasets, kDatasets, 8, kColumnsPerDataset, 12, 13, 48, 49, 10, 13, 17, 1, 4};
  for (std::size_t n = 0; n < std::size(entries); ++n) {
    combos.push_back(new QComboBox(&host));
  }
  auto* pFlags = new QListWidget(&host);
  host.show();
  for (auto _ : state) {
    for (std::size_t n = 0; n < combos.size(); ++n) {
      combos[n]->clear();
      for (int i = 0; i < entries[n]; ++i) {
        combos[n]->addItem(QStringLiteral("Entry %1").arg(i), i);
      }
    }
    pFlags->clear();
    auto* pItem = new QListWidgetItem(QStringLiteral("<Unflagged data>"), pFlags);
    pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    pItem->setCheckState(Qt::Checked);
    CFilterCriteria criteria(w.workbook);
    benchmark::DoNotOptimize(criteria.m_concurrency.m_iMode);
  }
}
BENCHMARK(BM_AnchorPlainListsAndCriteria)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
