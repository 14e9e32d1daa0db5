// Ten years of ten-minute steps: the speed-and-energy rose of one speed with
// its power density in 16 sectors, computed cold (every cache emptied) and
// warm (column statistics cached), beside its anchor from the same run: a
// hand loop that bins the same directions and sums speeds and power
// densities per sector.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kSectors = 16;

struct SMast {
  CWorkbook m_workbook;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pPower = nullptr;
};

// A Rayleigh speed with its power density, a direction that turns slowly;
// one step in fifty lacks a speed, one in seventy a direction.
SMast& Mast() {
  static SMast& mast = [] () -> SMast& {
    auto* built = new SMast();
    CDataFrame& frame = *testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    built->m_pSpeed = &testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    built->m_pDirection = &testing::AddColumn(frame, "WD", 5, 1, 78.0f);
    built->m_pPower = &testing::AddColumn(frame, "WPD", 17, 1, 80.0f);
    built->m_pSpeed->GetLinksForWriting(TestWriteKey()).push_back({"WPD", LINK_TO_CALCULATED_WPD});
    std::vector<float>& s = built->m_pSpeed->GetValuesForWriting(TestWriteKey());
    std::vector<float>& d = built->m_pDirection->GetValuesForWriting(TestWriteKey());
    std::vector<float>& p = built->m_pPower->GetValuesForWriting(TestWriteKey());
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
    };
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      const float speed = 8.0f * std::sqrt(-std::log(uniform()));
      s[i] = i % 50 == 7 ? MissingValue : speed;
      p[i] = i % 50 == 7 ? MissingValue : 0.5f * 1.225f * speed * speed * speed;
      d[i] = i % 70 == 3 ? MissingValue : std::fmod(static_cast<float>(i) * 0.37f + 40.0f * uniform(), 360.0f);
    }
    return *built;
  }();
  return mast;
}

bool Run(CVizadivaSpeedAndEnergyBySector& unit, const CFilterCriteria& filter) {
  const SMast& mast = Mast();
  unit.SetDirty(true);
  return unit.Calculate(mast.m_workbook, filter, mast.m_pSpeed->GetTriKey(), mast.m_pDirection->GetTriKey(),
                        kSectors);
}

void BM_SpeedAndEnergyBySectorCold(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  CVizadivaSpeedAndEnergyBySector unit;
  for (auto _ : state) {
    state.PauseTiming();
    for (CDataColumn* column : {mast.m_pSpeed, mast.m_pDirection, mast.m_pPower}) {
      column->GetCache().Invalidate(1);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(Run(unit, filter));
  }
}
BENCHMARK(BM_SpeedAndEnergyBySectorCold)->Unit(benchmark::kMillisecond);

void BM_SpeedAndEnergyBySectorWarm(benchmark::State& state) {
  const CFilterCriteria filter(Mast().m_workbook);
  CVizadivaSpeedAndEnergyBySector unit;
  Run(unit, filter);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Run(unit, filter));
  }
}
BENCHMARK(BM_SpeedAndEnergyBySectorWarm)->Unit(benchmark::kMillisecond);

// Anchor: one pass binning the directions into the sectors and summing the
// valid speeds and power densities there.
void BM_AnchorHandLoopSpeedAndEnergyBySector(benchmark::State& state) {
  const std::vector<float>& s = Mast().m_pSpeed->GetValues();
  const std::vector<float>& d = Mast().m_pDirection->GetValues();
  const std::vector<float>& p = Mast().m_pPower->GetValues();
  const float width = 360.0f / static_cast<float>(kSectors);
  for (auto _ : state) {
    std::array<std::uint64_t, kSectors> possible{};
    std::array<std::uint64_t, kSectors> valid{};
    std::array<double, kSectors> speeds{};
    std::array<double, kSectors> powers{};
    for (std::size_t i = 0; i < d.size(); ++i) {
      if (d[i] == MissingValue || d[i] < 0.0f || d[i] >= 360.0f) {
        continue;
      }
      float shifted = d[i] + width / 2.0f;
      shifted = shifted >= 360.0f ? shifted - 360.0f : shifted;
      const auto k = static_cast<std::size_t>(shifted / width) % kSectors;
      ++possible[k];
      if (s[i] != MissingValue) {
        ++valid[k];
        speeds[k] += s[i];
      }
      if (p[i] != MissingValue) {
        powers[k] += p[i];
      }
    }
    benchmark::DoNotOptimize(possible);
    benchmark::DoNotOptimize(valid);
    benchmark::DoNotOptimize(speeds);
    benchmark::DoNotOptimize(powers);
  }
}
BENCHMARK(BM_AnchorHandLoopSpeedAndEnergyBySector)->Unit(benchmark::kMillisecond);

}  // namespace
