// Ten years of ten-minute steps with speeds at four heights and a vane: the
// shear breakdowns by sector (16 sectors), by month and hour and by sector
// and hour, each beside its anchor from the same run: the same profiles
// computed one by one over the same divisions' steps, their settings
// narrowed before the clock starts. Every column cache is emptied before
// each run of either.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/wind_shear_breakdown.h"
#include "engine/analysis/statistics/wind_shear_profile.h"
#include "engine/analysis/statistics/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/wind_shear_profile_by_sector_and_time.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_cache.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/model_write_key_test_helpers.h"
#include "engine/model/workbook_test_helpers.h"
#include "engine/vocabulary/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::uint64_t kSectors = 16;
const float kHeights[] = {40.0f, 60.0f, 80.0f, 100.0f};

struct SMast {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// Speeds with a daily cycle, a shear that turns with the wind and noise;
// one step in fifty of each column lacks its value, at different steps per
// column.
SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast();
    built->m_pFrame = testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame.get();
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
    };
    // The vane turns as ten-minute directions do: a few degrees a step.
    std::vector<float> directions(kSteps);
    float direction = 200.0f;
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      direction = std::fmod(direction + 12.0f * (uniform() - 0.5f) + 360.0f, 360.0f);
      directions[i] = direction;
    }
    for (std::size_t c = 0; c < std::size(kHeights); ++c) {
      CDataColumn& column = testing::AddColumn(*built->m_pFrame, "WS" + std::to_string(static_cast<int>(kHeights[c])),
                                               3, 1, kHeights[c]);
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const float cycle = 2.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
        const float alpha = 0.12f + 0.08f * std::sin(directions[i] * 0.0174533f);
        values[i] = (i + c) % 50 == 7 ? MissingValue
                                      : (5.0f + cycle + 3.0f * uniform()) * std::pow(kHeights[c] / 10.0f, alpha);
      }
    }
    testing::AddColumn(*built->m_pFrame, "WD", 5, 1, 98.0f).GetValuesForWriting(TestWriteKey()) = directions;
    return *built;
  }();
  return mast;
}

void EmptyCaches() {
  for (const auto& column : Mast().m_pFrame->GetColumnSlots()) {
    column->GetCache().Invalidate(1);
  }
}

CVizadivaSettingsWindShear Settings() {
  CVizadivaSettingsWindShear settings(*Mast().m_pFrame, 1, false);
  settings.m_iSectors = kSectors;
  return settings;
}

// The sector split of the settings' steps, as the breakdowns make it.
std::vector<CSegmentChain> SplitSectors(const CVizadivaSettingsWindShear& settings, CSegmentChain& withDirection) {
  std::vector<CSegmentChain> chains;
  SplitByDirectionSectors(*Mast().m_pFrame, settings.m_kWDColumn, settings.BuildFilterCriteria(*Mast().m_pFrame),
                          settings.m_iSectors, {}, withDirection, chains);
  return chains;
}

// The profiles of a sector breakdown of the settings, narrowed one by one.
void AddSectorDivisions(const CVizadivaSettingsWindShear& settings, std::vector<CVizadivaSettingsWindShear>& list) {
  CSegmentChain withDirection;
  for (const CSegmentChain& chain : SplitSectors(settings, withDirection)) {
    list.push_back(LimitToChain(settings, chain));
  }
  list.push_back(LimitToChain(settings, withDirection));
  list.push_back(settings);
}

CVizadivaSettingsWindShear WithMonthAndHour(const CVizadivaSettingsWindShear& settings, std::int64_t month,
                                            std::int64_t hour) {
  CVizadivaSettingsWindShear narrowed(settings);
  SetFilterMonth(narrowed, month);
  if (hour >= 0) {
    SetFilterHour(narrowed, hour);
  }
  return narrowed;
}

void RunAnchor(benchmark::State& state, const std::vector<CVizadivaSettingsWindShear>& divisions) {
  const CDataFrame& frame = *Mast().m_pFrame;
  const ShearColumnPairs pairs = divisions.front().GetColumnsWithSelection(frame);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    for (const CVizadivaSettingsWindShear& settings : divisions) {
      CVizadivaWindShearProfile profile;
      benchmark::DoNotOptimize(profile.Generate(frame, pairs, settings));
    }
  }
  state.counters["profiles"] = static_cast<double>(divisions.size());
}

void BM_ShearBySector(benchmark::State& state) {
  const CVizadivaSettingsWindShear settings = Settings();
  CVizadivaWindShearProfileBySector unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(unit.GenerateFromSettings(*Mast().m_pFrame, settings));
  }
  if (!unit.m_aSectorProfiles[3].HasValidShearParameters()) {
    state.SkipWithError("a sector was not computed");
  }
}
BENCHMARK(BM_ShearBySector)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorShearBySectorProfilesAlone(benchmark::State& state) {
  std::vector<CVizadivaSettingsWindShear> divisions;
  AddSectorDivisions(Settings(), divisions);
  RunAnchor(state, divisions);
}
BENCHMARK(BM_AnchorShearBySectorProfilesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShearByMonthAndHour(benchmark::State& state) {
  const CVizadivaSettingsWindShear settings = Settings();
  CVizadivaWindShearProfileByMonthAndHour unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    unit.Generate(*Mast().m_pFrame, settings);
  }
  if (!unit.m_aMonths[6].m_aHourProfiles[13].HasValidShearParameters()) {
    state.SkipWithError("a cell was not computed");
  }
}
BENCHMARK(BM_ShearByMonthAndHour)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorShearByMonthAndHourProfilesAlone(benchmark::State& state) {
  const CVizadivaSettingsWindShear settings = Settings();
  std::vector<CVizadivaSettingsWindShear> divisions;
  for (std::int64_t month = 1; month <= 12; ++month) {
    for (std::int64_t hour = 0; hour < 24; ++hour) {
      divisions.push_back(WithMonthAndHour(settings, month, hour));
    }
    divisions.push_back(WithMonthAndHour(settings, month, -1));
  }
  for (std::int64_t month = 1; month <= 12; ++month) {
    divisions.push_back(WithMonthAndHour(settings, month, -1));
  }
  divisions.push_back(WithMonthAndHour(settings, -1, -1));
  for (std::int64_t hour = 0; hour < 24; ++hour) {
    divisions.push_back(WithMonthAndHour(settings, -1, hour));
  }
  divisions.push_back(WithMonthAndHour(settings, -1, -1));
  divisions.push_back(WithMonthAndHour(settings, -1, -1));
  RunAnchor(state, divisions);
}
BENCHMARK(BM_AnchorShearByMonthAndHourProfilesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShearBySectorAndHour(benchmark::State& state) {
  const CVizadivaSettingsWindShear settings = Settings();
  CVizadivaWindShearProfileBySectorAndHour unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    unit.Generate(*Mast().m_pFrame, settings);
  }
  if (!unit.m_aHours[13].m_aSectorProfiles[5].HasValidShearParameters()) {
    state.SkipWithError("a cell was not computed");
  }
}
BENCHMARK(BM_ShearBySectorAndHour)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorShearBySectorAndHourProfilesAlone(benchmark::State& state) {
  const CVizadivaSettingsWindShear settings = Settings();
  std::vector<CVizadivaSettingsWindShear> divisions{settings};
  for (std::int64_t hour = 0; hour < 24; ++hour) {
    const CVizadivaSettingsWindShear inHour = WithMonthAndHour(settings, -1, hour);
    divisions.push_back(inHour);
    AddSectorDivisions(inHour, divisions);
  }
  CSegmentChain withDirection;
  for (const CSegmentChain& chain : SplitSectors(settings, withDirection)) {
    divisions.push_back(LimitToChain(settings, chain));
  }
  RunAnchor(state, divisions);
}
BENCHMARK(BM_AnchorShearBySectorAndHourProfilesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
