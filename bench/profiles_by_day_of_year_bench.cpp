// The seeded mast (bench/seeded_mast.h) with a second vane and
// temperatures at two heights: the day-of-year by hour tables of
// shear (four speed columns), temperature and veer, each beside its anchor
// from the same run, the windows alone: the same index built and every
// cell's window gathered. The memory the column caches gain while a table
// is built is what the counting allocator holds after the table has gone;
// every column cache is emptied before each run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/counting_allocator.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/profiles/profiles_by_day_of_year.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/time/day_hour_cells.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using bench::g_iAllocated;
using bench::g_iPeak;

// The seeded mast with a lower vane that veers to the upper one ("WD"),
// and temperatures at 2 and 80 m with a daily cycle and a varying
// gradient; one step in fifty of each lacks its value.
bench::SSeededMast& Mast() {
  static bench::SSeededMast& mast = *bench::BuildSeededMast(
      [](CDataFrame& frame, const std::vector<float>& directions, bench::CSeededUniform& uniform) {
        std::vector<float>& lower = testing::AddColumn(frame, "WD38", 5, 1, 38.0f).GetValuesForWriting(TestWriteKey());
        std::vector<float>& low = testing::AddColumn(frame, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
        std::vector<float>& high = testing::AddColumn(frame, "T80", 6, 1, 80.0f).GetValuesForWriting(TestWriteKey());
        for (std::size_t i = 0; i < directions.size(); ++i) {
          const float day = std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
          lower[i] = (i + 4) % 50 == 3 ? MissingValue
                                       : std::fmod(directions[i] + 352.0f - 10.0f * day * uniform(), 360.0f);
          low[i] = (i + 6) % 50 == 3 ? MissingValue : 10.0f + 5.0f * day;
          high[i] = (i + 7) % 50 == 3 ? MissingValue : 10.0f + 5.0f * day - 0.78f * (0.65f + day * uniform());
        }
      });
  return mast;
}

void EmptyCaches() {
  for (const auto& column : Mast().m_pFrame->GetColumnSlots()) {
    column->GetCache().Invalidate(1);
  }
}

// Runs the table and reports, beside its time, the megabytes the column
// caches hold afterwards (the table itself gone) and the peak while it was
// built.
template <class TTable, class TSettings>
void RunTable(benchmark::State& state, const TSettings& settings) {
  std::int64_t cacheGain = 0;
  std::int64_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    const std::int64_t before = g_iAllocated.load();
    g_iPeak = before;
    state.ResumeTiming();
    {
      TTable table;
      if (!table.Generate(*Mast().m_pFrame, settings)) {
        state.SkipWithError("the table was not built");
      }
    }
    state.PauseTiming();
    cacheGain = g_iAllocated.load() - before;
    peak = g_iPeak.load() - before;
    state.ResumeTiming();
  }
  state.counters["cache_MB"] = static_cast<double>(cacheGain) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}

// The anchor: the analysed steps of the columns together, their index and
// every cell's window, nothing computed from them.
void RunWindows(benchmark::State& state, const std::vector<std::string>& columnIDs) {
  const CDataFrame& frame = *Mast().m_pFrame;
  CFilterCriteria filter(frame);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  std::int64_t gathered = 0;
  for (auto _ : state) {
    std::vector<CDayHourIndex> indices;
    std::vector<CSegmentChain> windows;
    MakeDayHourIndices({GetFilteredSegmentChain(frame, columnIDs, filter)}, frame, indices, windows);
    const callbacks::CCallbackTransmitter silent;
    gathered = 0;
    ForEachDayHourCell(silent, "windows", indices, windows, [&gathered](std::size_t, const std::vector<CSegmentChain>& w) {
      gathered += w.front().GetNumberOfTimeSteps();
    });
  }
  state.counters["steps_per_cell"] = static_cast<double>(gathered) / 8760.0;
}

void BM_ShearTableOfFourSpeeds(benchmark::State& state) {
  CVizadivaSettingsWindShear settings(*Mast().m_pFrame, 1, false);
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  if (settings.m_akColumnsFromWhichToCalculate.size() != 4) {
    state.SkipWithError("four speed columns expected");
  }
  RunTable<CVizadivaWindShearProfileByHourByDayOfYear>(state, settings);
}
BENCHMARK(BM_ShearTableOfFourSpeeds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorShearWindowsAlone(benchmark::State& state) { RunWindows(state, {"WS40", "WS60", "WS80", "WS100"}); }
BENCHMARK(BM_AnchorShearWindowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TemperatureTable(benchmark::State& state) {
  RunTable<CVizadivaTemperatureProfileByHourByDayOfYear>(state,
                                                         CVizadivaSettingsTemperatureGradient(*Mast().m_pFrame));
}
BENCHMARK(BM_TemperatureTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorTemperatureWindowsAlone(benchmark::State& state) { RunWindows(state, {"T2", "T80"}); }
BENCHMARK(BM_AnchorTemperatureWindowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VeerTable(benchmark::State& state) {
  RunTable<CVizadivaWindVeerProfileByHourByDayOfYear>(state, CVizadivaSettingsWindVeer(*Mast().m_pFrame));
}
BENCHMARK(BM_VeerTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorVeerWindowsAlone(benchmark::State& state) { RunWindows(state, {"WD38", "WD", "WS100"}); }
BENCHMARK(BM_AnchorVeerWindowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
