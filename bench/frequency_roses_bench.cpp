// Ten years of ten-minute steps: the frequency roses of eight direction
// columns (each with the speed at its height for the calm split) without a
// concurrency requirement, computed in parallel by the caboodle, beside its
// anchor from the same run: the same eight roses computed one after another;
// and the roses on the engine's own pool, for the choice of pool.
// Column caches are emptied before every iteration of both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kColumns = 8;
constexpr std::size_t kSectors = 16;

struct SMast {
  CWorkbook m_workbook;
  std::vector<TriKey> m_aDirections;
  std::vector<CDataColumn*> m_apColumns;
};

// Rayleigh speeds and slowly turning directions at eight heights; one step
// in fifty lacks a speed, one in seventy a direction, each column elsewhere.
SMast& Mast() {
  static SMast& mast = [] () -> SMast& {
    auto* built = new SMast();
    CDataFrame& frame = *testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_fCalmThreshold = 0.5f;
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
    };
    for (std::size_t c = 0; c < kColumns; ++c) {
      const float height = 20.0f + 10.0f * static_cast<float>(c);
      CDataColumn& speed = testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, height);
      CDataColumn& direction = testing::AddColumn(frame, "WD" + std::to_string(c), 5, 1, height);
      CColumnExpression anchored;
      anchored.SetColumnAnchor(direction.GetTriKey(), 1.0f, 3);
      direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);
      std::vector<float>& s = speed.GetValuesForWriting(TestWriteKey());
      std::vector<float>& d = direction.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        s[i] = (i + c) % 50 == 7 ? MissingValue : 8.0f * std::sqrt(-std::log(uniform()));
        d[i] = (i + c) % 70 == 3 ? MissingValue
                                 : std::fmod(static_cast<float>(i) * 0.37f + 40.0f * uniform() + 9.0f * c, 360.0f);
      }
      built->m_aDirections.push_back(direction.GetTriKey());
      built->m_apColumns.push_back(&speed);
      built->m_apColumns.push_back(&direction);
    }
    return *built;
  }();
  return mast;
}

void EmptyCaches(benchmark::State& state) {
  state.PauseTiming();
  for (CDataColumn* column : Mast().m_apColumns) {
    column->GetCache().Invalidate(1);
  }
  state.ResumeTiming();
}

void BM_FrequencyRosesOfEightColumnsInParallel(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  CVizadivaFrequencyBySectorCaboodle caboodle;
  for (auto _ : state) {
    EmptyCaches(state);
    benchmark::DoNotOptimize(caboodle.GenerateVizadivas(mast.m_workbook, mast.m_aDirections, filter, kSectors, false));
  }
}
BENCHMARK(BM_FrequencyRosesOfEightColumnsInParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same units on the engine's own pool instead of the parallel
// algorithms' (TBB), for the choice between the two.
void BM_FrequencyRosesOfEightColumnsOnTheEnginesPool(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  std::vector<CVizadivaFrequencyBySector> units(kColumns);
  for (auto _ : state) {
    EmptyCaches(state);
    task_manager::RunPieces(task_manager::g_ThreadPool, kColumns, std::max(1u, std::thread::hardware_concurrency()),
                            [&](std::size_t c) {
                              units[c].CalculateForKey(mast.m_workbook, mast.m_aDirections[c], filter, kSectors, true);
                            });
  }
}
BENCHMARK(BM_FrequencyRosesOfEightColumnsOnTheEnginesPool)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the same units, one after another on the calling thread.
void BM_AnchorFrequencyRosesOneAfterAnother(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  std::vector<CVizadivaFrequencyBySector> units(kColumns);
  for (auto _ : state) {
    EmptyCaches(state);
    for (std::size_t c = 0; c < kColumns; ++c) {
      benchmark::DoNotOptimize(units[c].CalculateForKey(mast.m_workbook, mast.m_aDirections[c], filter, kSectors, true));
    }
  }
}
BENCHMARK(BM_AnchorFrequencyRosesOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
