// Ten years of ten-minute steps: the diurnal profiles of eight speed
// columns without a concurrency requirement (the columns in parallel, every
// column cache emptied before each run), beside their anchor from the same
// run: the same eight profiles computed one column after another; and the
// columns on the engine's own pool, for the choice of pool.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kColumns = 8;

struct SMast {
  CWorkbook m_workbook;
  std::vector<CDataColumn*> m_apSpeeds;
  std::vector<TriKey> m_akSpeeds;
};

// Eight speeds with a daily cycle and noise; one step in fifty of each
// column lacks its value, at different steps per column.
SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast();
    CDataFrame& frame = *testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
    };
    for (std::size_t c = 0; c < kColumns; ++c) {
      CDataColumn& column =
          testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, 40.0f + 10.0f * static_cast<float>(c));
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const float cycle = 2.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
        values[i] = (i + c) % 50 == 7 ? MissingValue : 7.0f + cycle + 3.0f * uniform();
      }
      built->m_apSpeeds.push_back(&column);
      built->m_akSpeeds.push_back(column.GetTriKey());
    }
    return *built;
  }();
  return mast;
}

// Untimed: every column's cache emptied.
void EmptyCaches(benchmark::State& state) {
  state.PauseTiming();
  for (CDataColumn* column : Mast().m_apSpeeds) {
    column->GetCache().Invalidate(1);
  }
  state.ResumeTiming();
}

void BM_DiurnalProfilesOfEightColumnsInParallel(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  CVizadivaDiurnalProfileCaboodle caboodle;
  for (auto _ : state) {
    EmptyCaches(state);
    benchmark::DoNotOptimize(caboodle.GenerateVizadivasForColumns(mast.m_workbook, mast.m_akSpeeds, filter));
  }
  for (const SDiurnalProfileEntry& entry : caboodle.GetEntries()) {
    if (entry.m_Vizadiva.m_aHours[0].m_nCount == 0) {
      state.SkipWithError("a profile was not computed");
    }
  }
}
BENCHMARK(BM_DiurnalProfilesOfEightColumnsInParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

// The columns on the engine's own pool instead of the parallel algorithms'
// (TBB), for the choice between the two; each profile's hours stay on TBB.
void BM_DiurnalProfilesOfEightColumnsOnTheEnginesPool(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  std::vector<CVizadivaDiurnalProfile> profiles(kColumns);
  for (auto _ : state) {
    EmptyCaches(state);
    task_manager::RunPieces(task_manager::g_ThreadPool, kColumns, std::max(1u, std::thread::hardware_concurrency()),
                            [&](std::size_t c) { profiles[c].CalculateByKey(mast.m_workbook, mast.m_akSpeeds[c], filter); });
  }
}
BENCHMARK(BM_DiurnalProfilesOfEightColumnsOnTheEnginesPool)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the same profiles, one column after another.
void BM_AnchorDiurnalProfilesOneColumnAfterAnother(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  std::vector<CVizadivaDiurnalProfile> profiles(kColumns);
  for (auto _ : state) {
    EmptyCaches(state);
    for (std::size_t c = 0; c < kColumns; ++c) {
      benchmark::DoNotOptimize(profiles[c].CalculateByKey(mast.m_workbook, mast.m_akSpeeds[c], filter));
    }
  }
}
BENCHMARK(BM_AnchorDiurnalProfilesOneColumnAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
