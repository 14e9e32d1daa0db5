// The tables of data coverage, flags and power-curve validity on the
// ten-year 10-minute mast file, imported here, with its first columns
// typed (speeds at three heights, a vane, temperature, humidity), five
// flags on seeded stretches of every column but one, and that column
// missing one step a day. Qt's offscreen platform stands in for the
// desktop.
//
// - The data frame spreadsheet in the lazy-loading grid: the first
//   display (target under 50 ms) and a page of scrolling (under 5 ms); and
//   the colour of every cell of every row, against its anchor from the
//   same run, each shown column's flag chains walked once step by step
//   (target within 2 x).
// - Every other table's display into a formatted-data grid against
//   computing its unit from empty caches on the same frame (target within
//   0.1 x and under 20 ms).
// - The missing-data table of one stretch a day (3,653 rows, no HTML)
//   against a QStandardItemModel filled with the same texts in the same
//   run (within 3 x and under 50 ms).

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QStandardItemModel>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/base/primary_data_columns.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/flagged_records.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "engine/analysis/statistics/recovery/missing_data.h"
#include "engine/analysis/statistics/summaries/data_column_metadata.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "grids/formatters/column_metadata_tables.h"
#include "grids/formatters/confusion_matrix_tables.h"
#include "grids/formatters/data_frame_table.h"
#include "grids/formatters/data_recovery_tables.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/icing_events_tables.h"
#include "grids/formatters/kestran_data_recovery_tables.h"
#include "grids/formatters/missing_data_table.h"
#include "grids/formatters/power_curve_validity_tables.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;
using CPCV = CModSettingsFlagPowerCurveValidity;

// Times tables in two halves over one shared workbook: computing a result after the frame's cache
// is cleared, and displaying a result computed beforehand. Environment() builds the workbook, the
// selection and the two grids on its first call, and the benchmarks reach it before their timing
// loops, so the import stays out of the measurements. The spreadsheet benchmarks hand a local
// formatter to the shared lazy grid and take it back before it goes out of scope. The other tables
// pass through RegisterTable, which turns a compute function and a formatter factory into two
// benchmarks. Because the state is shared, changing its columns or flags shifts the numbers of
// several benchmarks at once.
constexpr int kFlags = 5;
constexpr std::int32_t kRate = 0;
constexpr int kRateDecimals = 2;
// The column that misses one step a day.
constexpr std::size_t kGappedColumn = 9;
// 24 hours of six ten-minute steps. The gaps fall once a day only while the imported file keeps
// that step length.
constexpr std::int64_t kStepsPerDay = 144;

// The grids are held by pointer because a plain member would be constructed before the constructor
// body, and so before the application exists. The remaining steps depend on their order too: the
// columns are typed, flagged and gapped first, and the selection is then taken from the finished
// frame.
struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    dataset = bench::ImportMastFile(workbook);
    CDataFrame& frame = *dataset->m_pDataFrame;
    TypeColumns(frame);
    FlagColumns(frame);
    std::vector<float>& gapped = frame.GetColumns()[kGappedColumn]->GetValuesForWriting(TestWriteKey());
    // Gaps fall at indices 72, 216, 360 and so on, half a day into each block of 144. A file of
    // 3,653 days has 526,032 steps, so the last gap is at 525,960 and there are 3,653 of them,
    // each a single isolated step.
    for (std::size_t i = 72; i < gapped.size(); i += kStepsPerDay) {
      gapped[i] = MissingValue;
    }
    // Types, flags and values were changed through writable references, so results the frame
    // cached or derived during the import could describe the data as it was before. They are
    // dropped here, before the settings and the benchmarks read the frame.
    frame.ClearCache(1);
    frame.ClearDerivedObjects();
    settings = std::make_unique<CVizadivaSettings>(*dataset);
    // Both lists cover all columns in frame order. The computed units select by key, while the
    // spreadsheet and its anchor look columns up by ID, so the two lists have to describe the same
    // columns.
    for (const CDataColumn* column : frame.GetColumns()) {
      settings->m_akColumns.push_back(column->GetTriKey());
      columnIDs.push_back(column->GetID());
    }
    // The grids after the application, which every widget needs first.
    grid = std::make_unique<ui::CGridFormattedData>();
    grid->resize(1200, 800);
    grid->show();
    lazy = std::make_unique<ui::CGridFormattedDataLazyLoader>();
    // The window size decides how many rows are visible, and with that the work of a first display
    // and the length of a page in the scrolling benchmark. Times taken at different sizes can't be
    // compared.
    lazy->resize(1200, 800);
    lazy->show();
  }

  // The file's columns carry no type: speeds at 40, 60 and 80 m (two
  // booms each), a vane, a temperature and a humidity.
  static void TypeColumns(CDataFrame& frame) {
    const std::vector<CDataColumn*> columns = frame.GetColumns();
    // The position in this table is the column index: speeds at 0 to 5, the vane at 6, temperature
    // at 7, humidity at 8. IcingSettings picks the humidity column by that index, so reordering
    // the rows here would give it another quantity.
    const struct {
      std::int32_t type;
      std::int32_t units;
      float height;
    } types[] = {{3, 2, 80}, {3, 2, 80},  {3, 2, 60}, {3, 2, 60}, {3, 2, 40},
                 {3, 2, 40}, {5, 14, 78}, {6, 9, 2},  {8, 36, 2}};
    // Stops at the shorter of the table and the frame, so a file with fewer columns is not read
    // past its end. With nine entries the loop ends at index 8 and leaves the gapped column, index
    // 9, as imported.
    for (std::size_t c = 0; c < std::size(types) && c < columns.size(); ++c) {
      columns[c]->GetTypeForWriting(TestWriteKey()) = types[c].type;
      columns[c]->GetSubtypeForWriting(TestWriteKey()) = 1;
      columns[c]->GetUnitsForWriting(TestWriteKey()) = {types[c].units, ""};
      columns[c]->SetNumericProperty(CDataColumn::HEIGHT, types[c].height);
    }
  }

  // Each flag (left out of calculations) on stretches of 1 to 37 steps
  // about every 4,000 steps, at places of its own on every column but the
  // one with the daily gaps, whose stretches the flags would otherwise cut.
  static void FlagColumns(CDataFrame& frame) {
    // A fixed seed gives the same flags in every run, which keeps times comparable between runs.
    // The one state is shared by all columns and flags, so adding a column or a flag early in the
    // order moves the stretches of those after it.
    std::uint32_t state = 2025;
    // Returns 0 to below - 1; below must not be zero. The unsigned arithmetic wraps at 32 bits by
    // definition, and the shift drops the low bits, which repeat with short periods in a generator
    // of this kind.
    auto next = [&state](std::uint32_t below) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % below;
    };
    const auto steps = static_cast<std::uint64_t>(frame.GetNumberOfTimeSteps());
    // The flags are defined before any chain is stored. Chains refer to a flag by its name alone,
    // so the names built here, Flag0 to Flag4, must match those passed to SetChain below.
    for (int f = 0; f < kFlags; ++f) {
      frame.GetFlagManagerForWriting(TestWriteKey())
          .AddFlagIfNew(
              CFlag("Flag" + std::to_string(f), 0x203040u * static_cast<std::uint32_t>(f + 1), true, false, ""));
    }
    const std::vector<CDataColumn*> columns = frame.GetColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      for (int f = 0; f < kFlags && c != kGappedColumn; ++f) {
        CSegmentChain flagged(frame);
        // The loop leaves at least one unflagged step between stretches, so segments are appended
        // in ascending order and never touch. With i = 100 and a draw of 5, last is 105 and i
        // becomes 106; the increment adds at least 1, so the next stretch starts at 107 or later.
        // The anchor's forward-only walk depends on this order.
        for (std::uint64_t i = next(4000); i < steps; i += 1 + next(8000)) {
          // A stretch that would run past the data is cut at the final step. In that case i
          // becomes steps and the loop ends.
          const std::uint64_t last = std::min(steps - 1, i + next(37));
          flagged.AppendSegment(CSegment(static_cast<std::int64_t>(i), static_cast<std::int64_t>(last)));
          i = last + 1;
        }
        columns[c]->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Flag" + std::to_string(f), flagged);
      }
    }
  }

  CWorkbook workbook;
  // Set once by the import into the workbook above and not deleted here.
  CDataset* dataset = nullptr;
  std::unique_ptr<CVizadivaSettings> settings;
  std::vector<std::string> columnIDs;
  std::unique_ptr<ui::CGridFormattedData> grid;
  std::unique_ptr<ui::CGridFormattedDataLazyLoader> lazy;
};

// The static is constructed on the first call, not at program start, so registering the benchmarks
// does not import the file or create widgets. A new benchmark should make its first call before
// its timing loop, or the whole import would be counted in it.
SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

const CDataFrame& Frame() { return *Environment().dataset->m_pDataFrame; }

// ---- The spreadsheet ----------------------------------------------------------------

ui::CGridFormatterDataFrame MakeSpreadsheet() {
  ui::CGridFormatterDataFrame formatter;
  // The formatter points at the shared frame instead of holding ten years of values, so making a
  // new one for each iteration stays cheap.
  formatter.m_pDataFrame = &Frame();
  formatter.SetColumnIDs(Environment().columnIDs);
  return formatter;
}

// A new formatter each time, shown from the top.
void BM_Spreadsheet_FirstDisplay(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    state.PauseTiming();
    ui::CGridFormatterDataFrame formatter = MakeSpreadsheet();
    // The grid's formatter is detached while the scroll bar goes back to the top, because moving
    // the bar is what drives the grid in the scrolling benchmark. This keeps that movement from
    // drawing through the new formatter before the timed call.
    e.lazy->m_pFormatter = nullptr;
    e.lazy->verticalScrollBar()->setValue(0);
    e.lazy->m_pFormatter = &formatter;
    state.ResumeTiming();
    e.lazy->DisplayFormatter(formatter, false);
    state.PauseTiming();
    // The formatter is a local of this iteration and the grid outlives it, so the grid's pointer
    // is cleared before the address becomes invalid. The pause keeps this out of the time.
    e.lazy->m_pFormatter = nullptr;
    state.ResumeTiming();
  }
  state.counters["rows shown"] = e.lazy->GetBottomRow() - e.lazy->GetTopRow() + 1;
  state.counters["columns"] = e.lazy->GetNumberOfColumns();
}
BENCHMARK(BM_Spreadsheet_FirstDisplay)->Unit(benchmark::kMillisecond)->UseRealTime();

// One page down per iteration, from the top to the end and again.
void BM_Spreadsheet_ScrollOnePage(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CGridFormatterDataFrame formatter = MakeSpreadsheet();
  e.lazy->m_pFormatter = nullptr;
  e.lazy->verticalScrollBar()->setValue(0);
  e.lazy->m_pFormatter = &formatter;
  e.lazy->DisplayFormatter(formatter, false);
  // Both ends are visible rows, hence the + 1: top row 0 and bottom row 30 make a page of 31. The
  // display above has to come first, since the visible rows are read from it.
  const int page = e.lazy->GetBottomRow() - e.lazy->GetTopRow() + 1;
  // The highest top row that still leaves a full page below it: 1,000 rows and a page of 31 give
  // 969.
  const int last = e.lazy->GetNumberOfRows() - page;
  for (auto _ : state) {
    // Only the scroll bar is moved, so the time covers whatever the grid does in response. With
    // 1,000 rows and a page of 31 the top row goes 0, 31, up to 961; the next would be 992, above
    // 969, so it returns to 0. That jump back counts as one iteration like the others.
    const int next = e.lazy->GetTopRow() + page;
    e.lazy->verticalScrollBar()->setValue(next > last ? 0 : next);
  }
  // The grid is shared and lives on after this function, while the formatter ends with it.
  e.lazy->m_pFormatter = nullptr;
  state.counters["page"] = page;
}
BENCHMARK(BM_Spreadsheet_ScrollOnePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The colour of every cell, row after row.
void BM_Spreadsheet_ColoursOfAllRows(benchmark::State& state) {
  const ui::CGridFormatterDataFrame formatter = MakeSpreadsheet();
  const int rows = formatter.GetNumberOfRows();
  const int cols = formatter.GetNumberOfColumns();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    // Asks the formatter directly, with no grid involved, and goes through all columns of a row
    // before the next row. The anchor below uses the same order, which is what makes the two times
    // comparable.
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        sum += formatter.GetBackgroundColor(col, row);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["cells"] = static_cast<double>(rows) * cols;
}
BENCHMARK(BM_Spreadsheet_ColoursOfAllRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: each shown column's flag chains walked once, a step per row, in
// the order the grid asks (row after row, each column of a row).
void BM_AnchorWalkEachColumnsFlagChains(benchmark::State& state) {
  const CDataFrame& frame = Frame();
  const std::int64_t rows = frame.GetNumberOfTimeSteps();
  // A reading position in one flag chain. m_uPosition is the first segment that does not end
  // before the current row, and it only moves forward, so a chain costs about its rows plus its
  // segments, not their product. The segments belong to the column.
  struct SWalk {
    const std::vector<CSegment>* m_pSegments;
    std::size_t m_uPosition;
  };
  for (auto _ : state) {
    // Rebuilt in each iteration because the positions end at the far end of the chains and must
    // start again at 0. A column without flags gets an empty list and adds nothing to the count.
    std::vector<std::vector<SWalk>> columns;
    for (const std::string& id : Environment().columnIDs) {
      std::vector<SWalk>& walks = columns.emplace_back();
      for (const auto& [flagID, chain] : frame.FindColumnByID(id)->GetFlaggedSegments().GetChains()) {
        walks.push_back({&chain.GetSegments(), 0});
      }
    }
    std::uint64_t covered = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
      for (std::vector<SWalk>& walks : columns) {
        for (SWalk& walk : walks) {
          const std::vector<CSegment>& segments = *walk.m_pSegments;
          // With segments 100 to 105 and 4200 to 4210, row 106 moves the position to the second
          // segment. It then waits there until row 4210 has passed.
          while (walk.m_uPosition < segments.size() && segments[walk.m_uPosition].m_iLast < row) {
            ++walk.m_uPosition;
          }
          // The loop above has ruled out segments that end before the row, so only the start is
          // left to test: row 103 lies in 100 to 105 and adds 1, row 106 lies before 4200 and adds
          // 0. A cell under two flags counts twice.
          covered += walk.m_uPosition < segments.size() && segments[walk.m_uPosition].m_iFirst <= row ? 1 : 0;
        }
      }
    }
    benchmark::DoNotOptimize(covered);
  }
}
BENCHMARK(BM_AnchorWalkEachColumnsFlagChains)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Every other table ------------------------------------------------------------

// A table's units, computed as its owner computes them, and its formatter.
template <class TUnits>
struct STableKind {
  // Plain function pointers, which lambdas without captures convert to. The benchmarks copy them
  // and call them long after registration has returned, so they must not depend on any local of
  // the registering code. A false result means there is nothing to display.
  bool (*compute)(TUnits&);
  std::unique_ptr<ui::CGridFormatter> (*make)(const TUnits&);
};

// Registers two benchmarks that share the suffix, such as BM_ComputeUnit/RecoveryByBin and
// BM_DisplayTable/RecoveryByBin, so that the display time of a table can be set against its
// computing time.
template <class TUnits>
void RegisterTable(const std::string& name, STableKind<TUnits> kind) {
  benchmark::RegisterBenchmark(("BM_ComputeUnit/" + name).c_str(),
                               [kind](benchmark::State& state) {
                                 SEnvironment& e = Environment();
                                 for (auto _ : state) {
                                   state.PauseTiming();
                                   // Without this, a later iteration could reuse what an earlier
                                   // one left in the frame's cache and the average would fall with
                                   // the iteration count. The units are new each time for the same
                                   // reason. Both steps are outside the timed part.
                                   e.dataset->m_pDataFrame->ClearCache(1);
                                   auto pUnits = std::make_unique<TUnits>();
                                   state.ResumeTiming();
                                   benchmark::DoNotOptimize(kind.compute(*pUnits));
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark(("BM_DisplayTable/" + name).c_str(),
                               [kind](benchmark::State& state) {
                                 SEnvironment& e = Environment();
                                 // Computed once before the loop, so only the display is timed.
                                 // The units are declared before the formatter and so destroyed
                                 // after it, which lets a formatter refer to them instead of
                                 // copying.
                                 auto pUnits = std::make_unique<TUnits>();
                                 // Returning before the loop makes the benchmark report an error.
                                 // Otherwise an empty table would be timed and look very fast.
                                 if (!kind.compute(*pUnits)) {
                                   state.SkipWithError("the unit has no result");
                                   return;
                                 }
                                 const std::unique_ptr<ui::CGridFormatter> formatter = kind.make(*pUnits);
                                 for (auto _ : state) {
                                   e.grid->DisplayFormatter(*formatter, false);
                                 }
                                 state.counters["rows"] = e.grid->GetNumberOfRows();
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// The one-way recovery tables: the unit from the workbook and the
// selection, the formatter on it alone.
template <class TUnit, class TFormatter>
void RegisterRecoveryTable(const std::string& name) {
  // Fits units whose Generate takes the workbook and the settings, with a formatter built from
  // rate, decimals and that one unit. Tables that need other arguments call RegisterTable
  // themselves.
  RegisterTable<TUnit>(name,
                       {[](TUnit& unit) { return unit.Generate(Environment().workbook, *Environment().settings); },
                        [](const TUnit& unit) -> std::unique_ptr<ui::CGridFormatter> {
                          return std::make_unique<TFormatter>(kRate, kRateDecimals, unit);
                        }});
}

// The two-way formatter also takes both one-way units, so the three are kept together and their
// computing time is measured as one.
struct SMonthAndHour {
  CVizadivaDataRecoveryByMonthAndHour m_TwoWay;
  CVizadivaDataRecoveryByMonth m_ByMonth;
  CVizadivaDataRecoveryByHour m_ByHour;
};
struct SYearAndMonth {
  CVizadivaDataRecoveryByYearAndMonth m_TwoWay;
  CVizadivaDataRecoveryByMonth m_ByMonth;
};

CModSettingsFlagIcingEvents IcingSettings() {
  const CDataFrame& frame = Frame();
  CModSettingsFlagIcingEvents settings;
  settings.SetDefaultsFromDataFrame(frame);
  // Set after the defaults so that they cannot replace it. Index 8 is the column TypeColumns marks
  // as humidity.
  settings.m_kRelativeHumidityColumn = frame.GetColumns()[8]->GetTriKey();
  return settings;
}

// The mast against itself as reference, with the matrix of ice presence.
struct SIcing {
  CVizadivaIcingComparison m_Comparison;
  CVizadivaConfusionMatrix m_Matrix;
};
// Three tables are registered on this function and each computes its own SIcing, so their
// BM_ComputeUnit entries measure the same work: two detections and the matrix, even where the
// table shows only part of it.
bool CompareIcing(SIcing& icing) {
  icing.m_Comparison.m_reference.DetectIcingEvents(Environment().workbook, IcingSettings());
  icing.m_Comparison.RunObserved(Environment().workbook, IcingSettings());
  // Both presence chains are dereferenced for the matrix, so the null tests have to stand before
  // it in the && chain. A missing chain gives false, and the display benchmark then stops with its
  // error.
  return icing.m_Comparison.m_observed.m_pPresenceChain != nullptr &&
         icing.m_Comparison.m_reference.m_pPresenceChain != nullptr &&
         icing.m_Comparison.FillConfusionMatrix(*icing.m_Comparison.m_observed.m_pPresenceChain,
                                                *icing.m_Comparison.m_reference.m_pPresenceChain, icing.m_Matrix);
}

// Temperature and the shear of the speeds over the default filter.
struct SPCV {
  CVizadivaPowerCurveValidity m_Analysis;
  CVizadivaPowerCurveValidityOutputs m_Outputs;
};
bool ComputePCV(SPCV& pcv) {
  SEnvironment& e = Environment();
  CPCV settings;
  settings.m_idDataset = e.dataset->m_sDatasetID;
  // The defaults are filled in first and the two variables are switched to one range afterwards.
  // In the opposite order the defaults could undo that choice.
  settings.SetDefaultsForDataFrame(Frame());
  settings.m_mapDefinitions[CPCV::TEMPERATURE].m_eSetting = CPCV::ONE_RANGE;
  settings.m_mapDefinitions[CPCV::SHEAR].m_eSetting = CPCV::ONE_RANGE;
  // Calculate reads the analysis that Generate fills, so it runs only if Generate succeeds. An
  // empty list of variables also counts as no result, since the tables would have nothing to show.
  return pcv.m_Analysis.Generate(Frame(), settings, e.settings->m_FilterCriteria) &&
         pcv.m_Outputs.Calculate(e.workbook, settings, e.settings->m_FilterCriteria, pcv.m_Analysis) &&
         !pcv.m_Outputs.m_aVariables.empty();
}

// The missing-data table's texts, headings included, into a standard item
// model.
void BM_AnchorStandardItemModel_MissingData(benchmark::State& state) {
  SEnvironment& e = Environment();
  CVizadivaMissingData unit;
  unit.Generate(e.workbook, {Frame().GetColumns()[kGappedColumn]->GetTriKey()}, e.settings->m_FilterCriteria);
  ui::CGridFormatterMissingData formatter(unit.m_aMissingDataSegments, e.workbook);
  // No grid is involved here, so the formatter is prepared by hand, before its row and column
  // counts are read.
  formatter.PrepareData();
  const int rows = formatter.GetNumberOfRows();
  const int cols = formatter.GetNumberOfColumns();
  std::vector<QString> texts;
  // Index -1 stands for the headings: row -1 gives the column headings and column -1 the row
  // headings, with the corner taken from the column headings. Two rows and three columns give 3 x
  // 4 = 12 texts, stored row by row.
  for (int row = -1; row < rows; ++row) {
    for (int col = -1; col < cols; ++col) {
      if (row < 0) {
        texts.push_back(formatter.GetColumnHeadingText(col, 0));
      } else {
        texts.push_back(col < 0 ? formatter.GetRowHeadingText(row, 0) : formatter.GetCellText(col, row));
      }
    }
  }
  // The texts are ready before the loop, so the anchor times filling the model and not the
  // formatting. The model has its full size from the start and owns the items set in it, so they
  // are deleted with it in each iteration.
  for (auto _ : state) {
    QStandardItemModel model(rows + 1, cols + 1);
    std::size_t text = 0;
    // Model row 0 is the formatter's row -1. The running index works only because these loops
    // visit cells in the order and number in which the texts were collected.
    for (int row = 0; row <= rows; ++row) {
      for (int col = 0; col <= cols; ++col) {
        model.setItem(row, col, new QStandardItem(texts[text++]));
      }
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["rows"] = rows;
}

// Initialising this constant makes the registrations, before main starts and so before the
// benchmark library runs what is registered. The lambdas are only stored here; none is called yet.
const bool kRegistered = [] {
  RegisterRecoveryTable<CVizadivaDataRecoveryByBin, ui::CGridFormatterDataRecoveryByBin>("RecoveryByBin");
  RegisterRecoveryTable<CVizadivaDataRecoveryByHour, ui::CGridFormatterDataRecoveryByHour>("RecoveryByHour");
  RegisterRecoveryTable<CVizadivaDataRecoveryByMonth, ui::CGridFormatterDataRecoveryByMonth>("RecoveryByMonth");
  RegisterRecoveryTable<CVizadivaDataRecoveryBySector, ui::CGridFormatterDataRecoveryBySector>("RecoveryBySector");
  RegisterRecoveryTable<CVizadivaDataRecoveryByHeight, ui::CGridFormatterDataRecoveryByHeight>("RecoveryByHeight");
  // This unit is generated from the frame and not from the workbook, so RegisterRecoveryTable does
  // not fit it.
  RegisterTable<CVizadivaDataRecoveryByMonthOfDataSet>(
      "RecoveryByMonthOfDataset",
      {[](CVizadivaDataRecoveryByMonthOfDataSet& unit) { return unit.Generate(Frame(), *Environment().settings); },
       [](const CVizadivaDataRecoveryByMonthOfDataSet& unit) -> std::unique_ptr<ui::CGridFormatter> {
         return std::make_unique<ui::CGridFormatterDataRecoveryByMonthOfDataSet>(kRate, kRateDecimals, unit);
       }});
  RegisterTable<SMonthAndHour>("RecoveryByMonthAndHour",
                               {[](SMonthAndHour& u) {
                                  const CVizadivaSettings& s = *Environment().settings;
                                  const CWorkbook& w = Environment().workbook;
                                  // Stops at the first unit without a result, since the table
                                  // needs all three.
                                  return u.m_TwoWay.Generate(w, s) && u.m_ByMonth.Generate(w, s) &&
                                         u.m_ByHour.Generate(w, s);
                                },
                                [](const SMonthAndHour& u) -> std::unique_ptr<ui::CGridFormatter> {
                                  return std::make_unique<ui::CGridFormatterDataRecoveryByMonthAndHour>(
                                      kRate, kRateDecimals, u.m_TwoWay, u.m_ByMonth, u.m_ByHour);
                                }});
  RegisterTable<SYearAndMonth>("RecoveryByYearAndMonth",
                               {[](SYearAndMonth& u) {
                                  const CVizadivaSettings& s = *Environment().settings;
                                  const CWorkbook& w = Environment().workbook;
                                  return u.m_TwoWay.Generate(w, s) && u.m_ByMonth.Generate(w, s);
                                },
                                [](const SYearAndMonth& u) -> std::unique_ptr<ui::CGridFormatter> {
                                  return std::make_unique<ui::CGridFormatterDataRecoveryByYearAndMonth>(
                                      kRate, kRateDecimals, u.m_TwoWay, u.m_ByMonth);
                                }});
  // Selects only the gapped column, with the same key and filter as the item model anchor, so both
  // handle the same rows. The anchor is registered directly after it, which keeps the pair
  // together in the output.
  RegisterTable<CVizadivaMissingData>(
      "MissingDataOneStretchADay",
      {[](CVizadivaMissingData& unit) {
         return unit.Generate(Environment().workbook, {Frame().GetColumns()[kGappedColumn]->GetTriKey()},
                              Environment().settings->m_FilterCriteria);
       },
       [](const CVizadivaMissingData& unit) -> std::unique_ptr<ui::CGridFormatter> {
         return std::make_unique<ui::CGridFormatterMissingData>(unit.m_aMissingDataSegments, Environment().workbook);
       }});
  benchmark::RegisterBenchmark("BM_AnchorStandardItemModel/MissingDataOneStretchADay",
                               BM_AnchorStandardItemModel_MissingData)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  // The two Kestran formatters take only the number of decimals, not the rate argument of the
  // other recovery tables. The version by column is generated from the workbook, the one by height
  // from the frame.
  RegisterTable<CVizadivaKESTRANDRRByColumnAndMonth>(
      "KestranRecoveryByColumn",
      {[](CVizadivaKESTRANDRRByColumnAndMonth& unit) {
         return unit.Generate(Environment().workbook, *Environment().settings);
       },
       [](const CVizadivaKESTRANDRRByColumnAndMonth& unit) -> std::unique_ptr<ui::CGridFormatter> {
         return std::make_unique<ui::CGridFormatterKestranDRRByColumnAndMonth>(kRateDecimals, unit);
       }});
  RegisterTable<CVizadivaKESTRANDRRByHeightAndMonth>(
      "KestranRecoveryByHeight",
      {[](CVizadivaKESTRANDRRByHeightAndMonth& unit) { return unit.Generate(Frame(), *Environment().settings); },
       [](const CVizadivaKESTRANDRRByHeightAndMonth& unit) -> std::unique_ptr<ui::CGridFormatter> {
         return std::make_unique<ui::CGridFormatterKestranDRRByHeightAndMonth>(kRateDecimals, unit);
       }});
  RegisterTable<CVizadivaDataRecoveryStats>(
      "RecoveryStatistics", {[](CVizadivaDataRecoveryStats& unit) {
                               // Success is judged by whether any coverage was produced, not by a
                               // value returned from Generate. The icing events table below does
                               // the same with its month counts.
                               unit.Generate(Frame(), Environment().settings->m_FilterCriteria);
                               return !unit.m_aCoverage.empty();
                             },
                             [](const CVizadivaDataRecoveryStats& unit) -> std::unique_ptr<ui::CGridFormatter> {
                               return std::make_unique<ui::CGridFormatterDataRecoveryStats>(unit);
                             }});
  RegisterTable<CVizadivaFlaggedData>(
      "FlaggedData",
      {[](CVizadivaFlaggedData& unit) { return unit.Generate(Environment().workbook, *Environment().settings); },
       [](const CVizadivaFlaggedData& unit) -> std::unique_ptr<ui::CGridFormatter> {
         return std::make_unique<ui::CGridFormatterFlaggedData>(unit);
       }});
  RegisterTable<CVizadivaFlaggedRecords>(
      "FlaggedRecords",
      {[](CVizadivaFlaggedRecords& unit) { return unit.Generate(Environment().workbook, *Environment().settings); },
       [](const CVizadivaFlaggedRecords& unit) -> std::unique_ptr<ui::CGridFormatter> {
         return std::make_unique<ui::CGridFormatterFlaggedRecords>(unit);
       }});
  // The metadata and primary column tables depend on the frame alone, so the selection and its
  // filter have no effect on their times.
  RegisterTable<CVizadivaDataColumnMetadata>(
      "ColumnMetadata", {[](CVizadivaDataColumnMetadata& unit) { return unit.Generate(Frame()); },
                         [](const CVizadivaDataColumnMetadata& unit) -> std::unique_ptr<ui::CGridFormatter> {
                           return std::make_unique<ui::CGridFormatterDataColumnMetadata>(unit, true, false);
                         }});
  RegisterTable<CVizadivaPrimaryDataColumns>(
      "PrimaryColumns", {[](CVizadivaPrimaryDataColumns& unit) { return unit.Generate(Frame()); },
                         [](const CVizadivaPrimaryDataColumns& unit) -> std::unique_ptr<ui::CGridFormatter> {
                           return std::make_unique<ui::CGridFormatterPrimaryDataColumns>(unit);
                         }});
  RegisterTable<CVizadivaIcingEvents>("IcingEvents",
                                      {[](CVizadivaIcingEvents& unit) {
                                         unit.DetectIcingEvents(Environment().workbook, IcingSettings());
                                         return !unit.m_aMonthCounts.empty();
                                       },
                                       [](const CVizadivaIcingEvents& unit) -> std::unique_ptr<ui::CGridFormatter> {
                                         return std::make_unique<ui::CGridFormatterIcingEvents>(unit);
                                       }});
  RegisterTable<SIcing>("IcingEventsComparison",
                        {CompareIcing, [](const SIcing& icing) -> std::unique_ptr<ui::CGridFormatter> {
                           return std::make_unique<ui::CGridFormatterIcingEventsComparison>(icing.m_Comparison, false,
                                                                                            1);
                         }});
  RegisterTable<SIcing>("ConfusionMatrix",
                        {CompareIcing, [](const SIcing& icing) -> std::unique_ptr<ui::CGridFormatter> {
                           return std::make_unique<ui::CGridFormatterConfusionMatrix>(icing.m_Matrix);
                         }});
  RegisterTable<SIcing>("ConfusionMatrixMetrics",
                        {CompareIcing, [](const SIcing& icing) -> std::unique_ptr<ui::CGridFormatter> {
                           return std::make_unique<ui::CGridFormatterConfusionMatrixMetrics>(icing.m_Matrix);
                         }});
  // The four tables of this group share ComputePCV and differ only in the formatter. Each
  // registration computes its own SPCV, so their computing times should be close to each other.
  RegisterTable<SPCV>("PCVStatistics", {ComputePCV, [](const SPCV& pcv) -> std::unique_ptr<ui::CGridFormatter> {
                                          return std::make_unique<ui::CGridFormatterPCVStats>(pcv.m_Outputs, 2);
                                        }});
  RegisterTable<SPCV>("PCVStatisticsPerBin", {ComputePCV, [](const SPCV& pcv) -> std::unique_ptr<ui::CGridFormatter> {
                                                return std::make_unique<ui::CGridFormatterPCVStatsPerBin>(
                                                    pcv.m_Outputs, 9, 0,
                                                    std::map<int, int>{{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 1}, {5, 2}});
                                              }});
  RegisterTable<SPCV>("PCVDataPoints", {ComputePCV, [](const SPCV& pcv) -> std::unique_ptr<ui::CGridFormatter> {
                                          return std::make_unique<ui::CGridFormatterPCVValidDataPoints>(pcv.m_Outputs,
                                                                                                        2);
                                        }});
  RegisterTable<SPCV>("PCVDataPointsPerBin", {ComputePCV, [](const SPCV& pcv) -> std::unique_ptr<ui::CGridFormatter> {
                                                return std::make_unique<ui::CGridFormatterPCVValidDataPointsPerBin>(
                                                    pcv.m_Outputs, 1, 4, 0, 2);
                                              }});
  // The value carries no information. It exists because the calls above need an initialiser to run
  // in.
  return true;
}();

}  // namespace
