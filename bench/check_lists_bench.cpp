// Filling the column check list of an analysis window from a workbook of
// 20 datasets with the 35 columns of a met mast each, 700 columns in all;
// the target is under 50 ms. The anchor fills a plain list widget with the
// same 700 labels as checkable items, the least any check list of them
// costs. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QListWidget>

#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/controls/check_list_boxes.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;

constexpr int kDatasets = 20;
constexpr int kColumnsPerDataset = 35;

struct SWorkbook {
  SWorkbook() {
    EnsureOffscreenApplication();
    for (int nMast = 0; nMast < kDatasets; ++nMast) {
      auto& frame = *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast " + std::to_string(nMast),
                                                            "2021-01-01T00:00:00Z", 144)
                         .m_pDataFrame;
      for (int nColumn = 0; nColumn < kColumnsPerDataset; ++nColumn) {
        const EMeasurementType type = nColumn < 24 ? EMeasurementType::HWS : EMeasurementType::TMP;
        auto& column = aeolyx_engine_lib::testing::AddColumn(frame, "C" + std::to_string(nColumn), ToCode(type), 1,
                                                             10.0f + static_cast<float>(nColumn));
        keys.push_back(column.GetTriKey());
      }
    }
  }
  CWorkbook workbook;
  std::vector<TriKey> keys;
};

SWorkbook& Workbook() {
  static SWorkbook workbook;
  return workbook;
}

void BM_ColumnCheckListFill(benchmark::State& state) {
  SWorkbook& w = Workbook();
  const aeolyx_engine_lib::CColumnExpression expression(w.keys);
  ui::CCheckboxListOfColumns list;
  list.SetMaxUnits(1);
  list.resize(300, 400);
  list.show();
  for (auto _ : state) {
    list.FillFromWorkbook(w.workbook, expression, true);
    list.CheckColumnKeys({w.keys[3]}, true);
  }
  state.counters["items"] = static_cast<double>(list.count());
}
BENCHMARK(BM_ColumnCheckListFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorPlainCheckableList(benchmark::State& state) {
  SWorkbook& w = Workbook();
  ui::CCheckboxListOfColumns filled;
  filled.FillFromWorkbook(w.workbook, aeolyx_engine_lib::CColumnExpression(w.keys), true);
  std::vector<QString> labels;
  for (int n = 0; n < filled.count(); ++n) {
    labels.push_back(filled.item(n)->text());
  }
  QListWidget list;
  list.resize(300, 400);
  list.show();
  for (auto _ : state) {
    list.clear();
    for (const QString& label : labels) {
      auto* pItem = new QListWidgetItem(label, &list);
      pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
      pItem->setCheckState(Qt::Unchecked);
    }
  }
}
BENCHMARK(BM_AnchorPlainCheckableList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
