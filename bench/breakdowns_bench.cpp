// Ten years of ten-minute steps (525,960): the speed-and-energy roses of
// five datasets at once beside the five roses computed one after another
// in the same run, and a speed's tables by day of year and by month, each
// by hour of the day (9,150 and 325 statistics requests), cold (every
// cache emptied) and warm, beside their anchors: the filtered steps of one
// day-and-hour cell, and of one month-and-hour cell, measured alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kDatasets = 5;
constexpr std::uint64_t kSectors = 16;

// Five masts of a Rayleigh speed with its power density and a direction
// that turns slowly, each seeded apart; one step in fifty lacks a speed,
// one in seventy a direction.
CWorkbook& Masts() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    auto* built = new CWorkbook();
    for (std::size_t m = 0; m < kDatasets; ++m) {
      CDataFrame& frame =
          *testing::AddDataset(*built, "Mast" + std::to_string(m), "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
      CDataColumn& speed = testing::AddColumn(frame, "WS", 3, 1, 80.0f);
      CDataColumn& direction = testing::AddColumn(frame, "WD", 5, 1, 78.0f);
      CDataColumn& power = testing::AddColumn(frame, "WPD", 17, 1, 80.0f);
      testing::Link(speed, power, LINK_TO_CALCULATED_WPD);
      std::vector<float>& s = speed.GetValuesForWriting(TestWriteKey());
      std::vector<float>& d = direction.GetValuesForWriting(TestWriteKey());
      std::vector<float>& p = power.GetValuesForWriting(TestWriteKey());
      std::uint32_t state = 12345u + static_cast<std::uint32_t>(m);
      auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
      };
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const float value = 8.0f * std::sqrt(-std::log(uniform()));
        s[i] = i % 50 == 7 ? MissingValue : value;
        p[i] = i % 50 == 7 ? MissingValue : 0.5f * 1.225f * value * value * value;
        d[i] = i % 70 == 3 ? MissingValue : std::fmod(static_cast<float>(i) * 0.37f + 40.0f * uniform(), 360.0f);
      }
    }
    return *built;
  }();
  return workbook;
}

void EmptyCaches(CWorkbook& workbook) {
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    for (CDataColumn* column : GetCurrentFrame(workbook, id)->GetColumns()) {
      column->GetCache().Invalidate(1);
    }
  }
}

void BM_SpeedAndEnergyCaboodleOfFiveDatasetsCold(benchmark::State& state) {
  CWorkbook& workbook = Masts();
  const CFilterCriteria filter(workbook);
  CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  std::uint64_t sectors = kSectors;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches(workbook);
    state.ResumeTiming();
    benchmark::DoNotOptimize(caboodle.GenerateVizadivas(workbook, filter, sectors, "All data"));
  }
  state.counters["entries"] = static_cast<double>(caboodle.m_aDatasetVizadivas.size());
}
BENCHMARK(BM_SpeedAndEnergyCaboodleOfFiveDatasetsCold)->Unit(benchmark::kMillisecond);

// Anchor: the five datasets' roses one after another.
void BM_AnchorFiveSpeedAndEnergyRosesCold(benchmark::State& state) {
  CWorkbook& workbook = Masts();
  const CFilterCriteria filter(workbook);
  std::vector<CVizadivaSpeedAndEnergyBySector> units(kDatasets);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches(workbook);
    state.ResumeTiming();
    for (std::size_t m = 0; m < kDatasets; ++m) {
      const CDataFrame* frame = GetCurrentFrame(workbook, "Mast" + std::to_string(m));
      const CDataFrameQuery query(frame);
      units[m].SetDirty(true);
      benchmark::DoNotOptimize(units[m].Calculate(workbook, filter,
                                                  query.GetPrimaryColumnKey(ToCode(EMeasurementType::HWS)),
                                                  query.GetPrimaryColumnKey(ToCode(EMeasurementType::WD)), kSectors));
    }
  }
}
BENCHMARK(BM_AnchorFiveSpeedAndEnergyRosesCold)->Unit(benchmark::kMillisecond);

const CDataFrame& FirstFrame() { return *GetCurrentFrame(Masts(), "Mast0"); }

// The day-of-year table asks the column's cache 9,150 times, the month
// table 325 times.
template <typename TUnit>
void BM_TableByHourOfDayCold(benchmark::State& state) {
  const CDataFrame& frame = FirstFrame();
  const CFilterCriteria filter(frame);
  TUnit unit;
  for (auto _ : state) {
    state.PauseTiming();
    frame.FindColumnByID("WS")->GetCache().Invalidate(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(unit.Calculate(frame, "WS", filter));
  }
}
BENCHMARK_TEMPLATE(BM_TableByHourOfDayCold, CVizadivaStatisticsByDayOfYearAndHourOfDay)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableByHourOfDayCold, CVizadivaStatisticsByMonthAndHourOfDay)->Unit(benchmark::kMillisecond);

template <typename TUnit>
void BM_TableByHourOfDayWarm(benchmark::State& state) {
  const CDataFrame& frame = FirstFrame();
  const CFilterCriteria filter(frame);
  TUnit unit;
  unit.Calculate(frame, "WS", filter);
  for (auto _ : state) {
    benchmark::DoNotOptimize(unit.Calculate(frame, "WS", filter));
  }
}
BENCHMARK_TEMPLATE(BM_TableByHourOfDayWarm, CVizadivaStatisticsByDayOfYearAndHourOfDay)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableByHourOfDayWarm, CVizadivaStatisticsByMonthAndHourOfDay)->Unit(benchmark::kMillisecond);

// Anchor of one request: the column's filtered steps on one day-and-hour
// cell (day 100, 12:00), measured alone.
void BM_AnchorFilteredChainOfOneCell(benchmark::State& state) {
  const CDataFrame& frame = FirstFrame();
  CFilterCriteria cell(frame);
  cell.AndSegmentChain(frame.GetDayHourSegmentChain(12, 100, frame.GetReferenceDate()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetFilteredSegmentChain(frame, {"WS"}, cell).GetNumberOfTimeSteps());
  }
}
BENCHMARK(BM_AnchorFilteredChainOfOneCell)->Unit(benchmark::kMicrosecond);

// The same from an emptied cache, for comparison only: each run then also
// rebuilds the column's chains of valid and flagged steps (a walk of all
// its values), which a table builds once for all its requests; the warm
// anchor above is the one a request is held to.
void BM_AnchorFilteredChainOfOneCellFromEmptiedCache(benchmark::State& state) {
  const CDataFrame& frame = FirstFrame();
  CFilterCriteria cell(frame);
  cell.AndSegmentChain(frame.GetDayHourSegmentChain(12, 100, frame.GetReferenceDate()));
  for (auto _ : state) {
    state.PauseTiming();
    frame.FindColumnByID("WS")->GetCache().Invalidate(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(GetFilteredSegmentChain(frame, {"WS"}, cell).GetNumberOfTimeSteps());
  }
}
BENCHMARK(BM_AnchorFilteredChainOfOneCellFromEmptiedCache)->Unit(benchmark::kMicrosecond);

// The same for one month-and-hour cell of the month table (April, 12:00).
void BM_AnchorFilteredChainOfOneMonthCell(benchmark::State& state) {
  const CDataFrame& frame = FirstFrame();
  CFilterCriteria cell(frame);
  CSegmentChain steps = frame.GetMonthOfYearSegmentChain(4, frame.GetReferenceDate());
  steps.And(frame.GetHourOfDaySegmentChain(12, frame.GetReferenceDate()));
  cell.AndSegmentChain(steps);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetFilteredSegmentChain(frame, {"WS"}, cell).GetNumberOfTimeSteps());
  }
}
BENCHMARK(BM_AnchorFilteredChainOfOneMonthCell)->Unit(benchmark::kMicrosecond);

}  // namespace
