// The tables of what a revision did, on the ten-year 10-minute mast file
// imported twice: in the first dataset 20 columns as mean speeds from 10 m
// to 200 m (each with a month-long gap and a missing step in every 97) and
// one as the vane, in the second one column as the speed a gap filling's
// fit would take. Each table's display into a formatted-data grid (its HTML
// kept, as the grid keeps it for tables under 1000 rows) against computing
// the results it shows from empty caches on the same frame in the same run:
// the before-and-after statistics, the new columns and the vertical
// extrapolation of the 20 speeds, gap-filling results of the 20 speeds made
// by hand, the gap-fill statistics, the extrapolation tests of two speeds
// and the rotor slices of a REWS column over the 20 heights. The rotor
// slices take microseconds, so the REWS table is also set against
// calculating the REWS column, and every table against asking it for
// every cell without a grid (the rest of the display is the grid's). The
// tables and their results are those of the preview window. Target: the
// display within 0.1 x the results and under 20 ms. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::size_t kSpeedColumns = 20;
constexpr std::int64_t kGapSteps = 4464;  // a month of 10-minute steps
constexpr std::int64_t kScatteredGapEvery = 97;

// A month-long gap, later for each column, and a missing step in every 97.
CSegmentChain GapsOfColumn(const CDataFrame& frame, std::size_t column) {
  CSegmentChain gaps(frame);
  for (std::int64_t step = static_cast<std::int64_t>(column); step < frame.GetNumberOfTimeSteps();
       step += kScatteredGapEvery) {
    gaps.AppendSegment({step, step});
  }
  const std::int64_t first = static_cast<std::int64_t>(column + 1) * 20'000;
  gaps.Or(CSegmentChain(frame, {first, first + kGapSteps - 1}));
  return gaps;
}

struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    dataset = bench::ImportMastFile(workbook);
    bench::ImportMastFile(workbook);
    CDataFrame& frame = *dataset->m_pDataFrame;
    {
      // The file's columns carry no type or height.
      CDataFrameChangerBasic changer(frame);
      for (std::size_t c = 0; c < kSpeedColumns; ++c) {
        CDataColumn& column = *frame.GetColumns()[c];
        changer.SetColumnType(column.GetID(), ToCode(EMeasurementType::HWS));
        changer.SetColumnHeight(column.GetID(), 10.0f * static_cast<float>(c + 1));
        changer.SetValuesToMissingInSegments(column, GapsOfColumn(frame, c));
      }
      changer.SetColumnType(frame.GetColumns()[kSpeedColumns]->GetID(), ToCode(EMeasurementType::WD));
    }
    for (CDataset* other : workbook.GetDatasets(workbook.GetDatasetIDs(true))) {
      if (other != dataset) {
        CDataFrameChangerBasic changer(*other->m_pDataFrame);
        changer.SetColumnType(other->m_pDataFrame->GetColumns().front()->GetID(), ToCode(EMeasurementType::HWS));
      }
    }
    // The grid after the application, which every widget needs first.
    grid = std::make_unique<ui::CGridFormattedData>();
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  CDataset* dataset = nullptr;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

const ui::preview::CPreviewTableRegistry& Registry() {
  static const ui::preview::CPreviewTableRegistry registry = [] {
    ui::preview::CPreviewTableRegistry tables;
    ui::preview::RegisterModResultsPreviews(tables);
    ui::preview::RegisterExtrapolationTestPreviews(tables);
    return tables;
  }();
  return registry;
}

void EmptyCaches() {
  for (CDataset* dataset : Environment().workbook.GetDatasets(Environment().workbook.GetDatasetIDs(true))) {
    dataset->m_pDataFrame->ClearCache(1);
  }
}

void BM_ComputeResults(benchmark::State& state, const ui::preview::SPreviewTable* table) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(table->m_fnMake(e.workbook, *e.dataset).m_pFormatter);
  }
}

// The table on the preview's results; without a formatter (the benchmark
// skipped) when they are empty.
ui::preview::SPreviewTableInstance MakeTable(benchmark::State& state, const ui::preview::SPreviewTable* table) {
  SEnvironment& e = Environment();
  ui::preview::SPreviewTableInstance instance = table->m_fnMake(e.workbook, *e.dataset);
  if (instance.m_pFormatter == nullptr) {
    state.SkipWithError("the results are empty");
  }
  return instance;
}

void BM_DisplayTable(benchmark::State& state, const ui::preview::SPreviewTable* table) {
  SEnvironment& e = Environment();
  const ui::preview::SPreviewTableInstance instance = MakeTable(state, table);
  if (instance.m_pFormatter == nullptr) {
    return;
  }
  for (auto _ : state) {
    e.grid->DisplayFormatter(*instance.m_pFormatter, false);
  }
  state.counters["rows"] = e.grid->GetNumberOfRows();
  state.counters["columns"] = e.grid->GetNumberOfColumns();
}

// What the table itself answers, without a grid: every cell's text,
// colours and alignment and every heading, as the display asks them once.
void BM_AskEveryCell(benchmark::State& state, const ui::preview::SPreviewTable* table) {
  const ui::preview::SPreviewTableInstance instance = MakeTable(state, table);
  if (instance.m_pFormatter == nullptr) {
    return;
  }
  ui::CGridFormatter& formatter = *instance.m_pFormatter;
  for (auto _ : state) {
    formatter.PrepareData();
    std::size_t answers = 0;
    const int rows = formatter.GetNumberOfRows();
    const int cols = formatter.GetNumberOfColumns();
    for (int col = -formatter.GetNumberOfRowHeadingColumns(); col < cols; ++col) {
      for (int row = 0; row < formatter.GetNumberOfHeadingRows(); ++row) {
        answers += static_cast<std::size_t>(formatter.GetColumnHeadingText(col, row).size());
      }
    }
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < formatter.GetNumberOfRowHeadingColumns(); ++col) {
        answers += static_cast<std::size_t>(formatter.GetRowHeadingText(row, col).size());
      }
      for (int col = 0; col < cols; ++col) {
        answers += static_cast<std::size_t>(formatter.GetCellText(col, row).size());
        answers += formatter.GetBackgroundColor(col, row) + formatter.GetTextColor(col, row);
        answers += static_cast<std::size_t>(formatter.GetAlignment(col, row));
      }
    }
    benchmark::DoNotOptimize(answers);
  }
}

// What the rotor slices weight: the REWS column of the 20 speeds over the
// ten years.
void BM_CalculateREWSColumn(benchmark::State& state) {
  SEnvironment& e = Environment();
  CDataFrame& frame = *e.dataset->m_pDataFrame;
  CCalculatedColumnDefinitionREWS definition;
  std::vector<std::string> ids;
  for (std::size_t c = kSpeedColumns; c-- > 0;) {
    ids.push_back(frame.GetColumns()[c]->GetID());
  }
  definition.AddInputColumnIDs(ids);
  definition.m_fHubHeight = 200.0f;
  definition.m_fRotorDiameter = 380.0f;
  CDataColumn& output = *frame.GetColumns()[kSpeedColumns + 1];
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(definition.Calculate(output, {}));
  }
}
BENCHMARK(BM_CalculateREWSColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kRegistered = [] {
  for (const ui::preview::SPreviewTable& table : Registry().GetTables()) {
    std::string name = table.m_sTitle.toStdString();
    for (char& c : name) {
      c = c == ' ' ? '_' : c;
    }
    benchmark::RegisterBenchmark(("BM_ComputeResults/" + name).c_str(), BM_ComputeResults, &table)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_DisplayTable/" + name).c_str(), BM_DisplayTable, &table)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_AskEveryCell/" + name).c_str(), BM_AskEveryCell, &table)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
