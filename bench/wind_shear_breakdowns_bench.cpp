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

#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

// One sector is 360 / 16 = 22.5 degrees wide; the sector indices 3 and 5 read by the checks below
// must stay under this count.
constexpr std::uint64_t kSectors = 16;

// Built on the first call and never freed, so the benchmarks of this program share one mast.
// Settings() calls it before the timed loops start, which keeps the build off the clock.
bench::SSeededMast& Mast() {
  static bench::SSeededMast& mast = *bench::BuildSeededMast();
  return mast;
}

// The caches live with the shared columns and outlast a run, so without this a second iteration,
// or the next benchmark, would start from what the previous one left there.
void EmptyCaches() {
  for (const auto& column : Mast().m_pFrame->GetColumnSlots()) {
    column->GetCache().Invalidate(1);
  }
}

// Breakdowns and anchors both start from this one setup: a change made here reaches both sides,
// while a change made in one benchmark alone would skew its comparison.
CVizadivaSettingsWindShear Settings() {
  CVizadivaSettingsWindShear settings(*Mast().m_pFrame, 1, false);
  settings.m_iSectors = kSectors;
  return settings;
}

// The sector split of the settings' steps, as the breakdowns make it.
std::vector<CSegmentChain> SplitSectors(const CVizadivaSettingsWindShear& settings, CSegmentChain& withDirection) {
  std::vector<CSegmentChain> chains;
  // The criteria come from the settings passed in, so settings already narrowed to one hour are
  // split within that hour. The call fills both chains and withDirection.
  SplitByDirectionSectors(*Mast().m_pFrame, settings.m_kWDColumn, settings.BuildFilterCriteria(*Mast().m_pFrame),
                          settings.m_iSectors, {}, withDirection, chains);
  return chains;
}

// The profiles of a sector breakdown of the settings, narrowed one by one.
void AddSectorDivisions(const CVizadivaSettingsWindShear& settings, std::vector<CVizadivaSettingsWindShear>& list) {
  // Declared outside the loop because the split fills it beside the sector chains and it is read
  // again after the last sector.
  CSegmentChain withDirection;
  for (const CSegmentChain& chain : SplitSectors(settings, withDirection)) {
    list.push_back(LimitToChain(settings, chain));
  }
  // After the sectors come the steps in withDirection and then the settings as given: 16 chains
  // make 16 + 1 + 1 = 18 entries.
  list.push_back(LimitToChain(settings, withDirection));
  list.push_back(settings);
}

CVizadivaSettingsWindShear WithMonthAndHour(const CVizadivaSettingsWindShear& settings, std::int64_t month,
                                            std::int64_t hour) {
  CVizadivaSettingsWindShear narrowed(settings);
  SetFilterMonth(narrowed, month);
  // A negative hour leaves the hour filter of the copied settings as it was, whereas the month is
  // passed on even when it is -1.
  if (hour >= 0) {
    SetFilterHour(narrowed, hour);
  }
  return narrowed;
}

// The list must not be empty, since front() is read for the column pairs. They are looked up once,
// off the clock, and serve the whole list, which therefore has to come from settings over the same
// columns.
void RunAnchor(benchmark::State& state, const std::vector<CVizadivaSettingsWindShear>& divisions) {
  const CDataFrame& frame = *Mast().m_pFrame;
  const ShearColumnPairs pairs = divisions.front().GetColumnsWithSelection(frame);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    // The caches are emptied once per pass and not per profile, so later profiles may reuse what
    // earlier ones left in the columns.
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
  // Read after the loop, when the unit holds the last run: a breakdown that left this sector
  // without a fit is reported as an error instead of a fast time.
  if (!unit.m_aSectorProfiles[3].HasValidShearParameters()) {
    state.SkipWithError("a sector was not computed");
  }
}
// Wall time is measured, so work done on threads other than the benchmark's own still counts.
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
  // Twelve months of 24 hours plus the month itself give 300 entries; the 12 months again, one
  // whole, 24 hours and two more wholes bring the list to 339. Repeats stay in, since the anchor
  // counts profiles and not distinct ones.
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
    // inHour is an object of its own and not a reference into divisions, so the list may grow
    // here. With 16 chains an hour adds 1 + 18 = 19 entries, its undivided profile among them
    // twice.
    AddSectorDivisions(inHour, divisions);
  }
  CSegmentChain withDirection;
  // The sectors over all hours close the list; withDirection is not added here. With 16 chains a
  // split the total is 1 + 24 x 19 + 16 = 473.
  for (const CSegmentChain& chain : SplitSectors(settings, withDirection)) {
    divisions.push_back(LimitToChain(settings, chain));
  }
  RunAnchor(state, divisions);
}
BENCHMARK(BM_AnchorShearBySectorAndHourProfilesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
