// Refilling the workbook explorer, as after every change of the dataset
// list, for a workbook of 50 datasets, each a year of ten-minute steps
// with the 35 columns of a met mast (two anemometers at each of three
// heights with their statistics, three vanes, temperature, humidity,
// pressure, precipitation and the logger's battery); the target is under
// 20 ms. With the two anemometers of a height side by side (/1) the
// primary speed column is the one of the better data recovery, which the
// engine counts from both columns' values; with them 2 m apart (/0) the
// fill reads no value at all. Painting the list afterwards is timed apart.
// The anchor fills a plain table with the same 50 rows of 14 texts and
// sizes its columns, the least any list of these rows costs. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/lists/list_ctrl_datasets.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

constexpr int kDatasets = 50;
constexpr std::uint64_t kStepsPerYear = 52'560;

void AddMast(CWorkbook& workbook, int nMast, bool bSideBySide) {
  auto& frame = *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast " + std::to_string(nMast),
                                                        "2021-01-01T00:00:00Z", kStepsPerYear)
                     .m_pDataFrame;
  const auto add = [&frame](const std::string& id, EMeasurementType type, EMeasurementSubtype subtype, float height) {
    aeolyx_engine_lib::testing::AddColumn(frame, id, ToCode(type), ToCode(subtype), height);
  };
  for (const float height : {80.0f, 60.0f, 40.0f}) {
    for (const char* side : {"N", "S"}) {
      const std::string name = "Spd" + std::to_string(static_cast<int>(height)) + "m" + side;
      const float sensorHeight = bSideBySide || side[0] == 'N' ? height : height - 2.0f;
      add(name, EMeasurementType::HWS, EMeasurementSubtype::MEAN, sensorHeight);
      add(name + "SD", EMeasurementType::HWS, EMeasurementSubtype::SD, sensorHeight);
      add(name + "Max", EMeasurementType::HWS, EMeasurementSubtype::MAX, sensorHeight);
      add(name + "Min", EMeasurementType::HWS, EMeasurementSubtype::MIN, sensorHeight);
    }
  }
  for (const float height : {78.0f, 58.0f, 38.0f}) {
    const std::string name = "Dir" + std::to_string(static_cast<int>(height)) + "m";
    add(name, EMeasurementType::WD, EMeasurementSubtype::MEAN, height);
    add(name + "SD", EMeasurementType::WD, EMeasurementSubtype::SD, height);
  }
  add("T2m", EMeasurementType::TMP, EMeasurementSubtype::MEAN, 2.0f);
  add("RH2m", EMeasurementType::RH, EMeasurementSubtype::MEAN, 2.0f);
  add("P2m", EMeasurementType::PRES, EMeasurementSubtype::MEAN, 2.0f);
  add("Prcp", EMeasurementType::RAINFALL, EMeasurementSubtype::MEAN, 2.0f);
  add("BattMin", EMeasurementType::BATTV, EMeasurementSubtype::MIN, 0.0f);
}

// The workbook of either kind of mast, made on first use and kept.
CWorkbook& Workbook(bool bSideBySide) {
  EnsureOffscreenApplication();
  static std::unique_ptr<CWorkbook> workbooks[2];
  std::unique_ptr<CWorkbook>& workbook = workbooks[bSideBySide ? 1 : 0];
  if (!workbook) {
    workbook = std::make_unique<CWorkbook>();
    for (int nMast = 0; nMast < kDatasets; ++nMast) {
      AddMast(*workbook, nMast, bSideBySide);
    }
  }
  return *workbook;
}

void BM_ExplorerRefill(benchmark::State& state) {
  CWorkbook& workbook = Workbook(state.range(0) != 0);
  ui::CListCtrlDatasets list;
  list.InitList();
  list.resize(1200, 600);
  list.show();
  list.FillList(workbook);
  list.SetItemSelected(7, true);
  for (auto _ : state) {
    list.FillList(workbook);
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(list.GetItemCount());
  state.counters["selected"] = static_cast<double>(list.GetSelectedItems().front());
}
BENCHMARK(BM_ExplorerRefill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the window then paints: the header and the 50 rows, all in view.
void BM_ExplorerPaint(benchmark::State& state) {
  ui::CListCtrlDatasets list;
  list.InitList();
  list.resize(1200, 1400);
  list.show();
  list.FillList(Workbook(false));
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.grab());
  }
}
BENCHMARK(BM_ExplorerPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorPlainTableOfTheSameTexts(benchmark::State& state) {
  CWorkbook& workbook = Workbook(false);
  ui::CListCtrlDatasets filled;
  filled.InitList();
  filled.FillList(workbook);
  std::vector<std::vector<QString>> texts(kDatasets);
  for (int nRow = 0; nRow < kDatasets; ++nRow) {
    for (int nColumn = 0; nColumn < filled.GetColumnCount(); ++nColumn) {
      texts[static_cast<std::size_t>(nRow)].push_back(filled.GetItemText(nRow, nColumn));
    }
  }
  QTableWidget table(0, filled.GetColumnCount());
  table.resize(1200, 600);
  table.show();
  for (auto _ : state) {
    table.setRowCount(0);
    for (int nRow = 0; nRow < kDatasets; ++nRow) {
      table.insertRow(nRow);
      for (int nColumn = 0; nColumn < table.columnCount(); ++nColumn) {
        table.setItem(nRow, nColumn, new QTableWidgetItem(texts[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(nColumn)]));
      }
    }
    table.resizeColumnsToContents();
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AnchorPlainTableOfTheSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
