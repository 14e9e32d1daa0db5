// The seeded mast (525,960 ten-minute steps) with a TI column beside its 80
// m speed, a temperature and a humidity: the two-bin statistics of the 80 m
// against the 100 m speed smoothed over 3 x 3 cells, the seasonality
// profile of the 80 m speed (8,760 windows), the normal turbulence model
// of the 80 m sensor (8,760 slot fits) and the icing events, each beside
// its anchor from the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/foundation/numbers/dew_point.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace {

using namespace aeolyx_engine_lib;

// TI falls with the speed; winter nights are cold and humid.
bench::SSeededMast& Mast() {
  // The static reference is bound on the first call, so the mast is built and its extra columns
  // filled once, and the benchmarks here share it. One that calls Mast() first inside its timed
  // loop would pay for the build.
  static bench::SSeededMast& mast = *bench::BuildSeededMast(
      [](CDataFrame& frame, const std::vector<float>& /*directions*/, bench::CSeededUniform& uniform) {
        // This reference and those to the new columns stay in use while further columns are added,
        // so adding a column must leave the existing ones where they are.
        const std::vector<float>& speeds = frame.FindColumnByID("WS80")->GetValues();
        CDataColumn& ti = testing::AddColumn(frame, "TI80", 10, 1, 80.0f);
        std::vector<float>& intensities = ti.GetValuesForWriting(TestWriteKey());
        CDataColumn& temperature = testing::AddColumn(frame, "T", 6, 1, 2.0f);
        std::vector<float>& t = temperature.GetValuesForWriting(TestWriteKey());
        std::vector<float>& rh = testing::AddColumn(frame, "RH", 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
        for (std::size_t i = 0; i < speeds.size(); ++i) {
          const float v = speeds[i];
          // A missing speed gives a missing TI and draws no random number, so gaps in the speeds
          // also shift the draws used for later steps. A speed of 10 gives 0.06 + 0.04 = 0.10
          // before the random part; below 1 the divisor is held at 1, which stops the ratio
          // growing past 0.4.
          intensities[i] = v == MissingValue ? MissingValue : 0.06f + 0.4f / std::max(v, 1.0f) + 0.03f * uniform();
          // 52,596 ten-minute steps make 365.25 days. The cosine is 1 at step 0 and -1 half a year
          // later, at step 26,298. Taking the remainder before the conversion keeps the float
          // small and its angle accurate.
          const float season = std::cos(static_cast<float>(i % 52596) * 6.2831853f / 52596.0f);
          // 144 steps make a day: the sine peaks 36 steps (six hours) into it and is lowest at
          // step 108.
          const float day = std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
          // Before the random part, step 0 has 8 - 10 + 0 = -2 degrees, and the year's range runs
          // from about -5 to 21. The seasonal term lowers the temperature while it raises the
          // humidity, which is what gives the icing benchmark its events.
          t[i] = 8.0f - 10.0f * season + 3.0f * day + 2.0f * uniform();
          // At step 0 this is 85 plus the random part; the cap keeps humidity from passing 100.
          rh[i] = std::min(100.0f, 70.0f + 15.0f * season + 20.0f * uniform());
        }
        testing::Link(*frame.FindColumnByID("WS80"), ti, LINK_TO_TI);
      });
  return mast;
}

CBinSettings Bins(float width) {
  CBinSettings bins;
  bins.m_fBinWidth = COptionalFloat(width, true);
  // Starting at zero lines the cells up with the plain count below: with a width of 0.5, a speed
  // of 7.3 belongs to the bin from 7.0 to 7.5 in both.
  bins.m_fBinStart = COptionalFloat(0.0f, true);
  return bins;
}

// ---- Statistics by two bins ---------------------------------------------------------

void BM_StatisticsByTwoBinsSmoothed(benchmark::State& state) {
  CVizadivaSettings settings;
  settings.m_kBinColumn = TriKey("Mast", "", "WS80");
  settings.m_kSecondBinColumn = TriKey("Mast", "", "WS100");
  settings.m_BinSettings = Bins(0.5f);
  settings.m_SecondBinSettings = Bins(0.5f);
  settings.m_FilterCriteria = CFilterCriteria(Mast().m_workbook);
  CVizadivaStatisticsByTwoBins unit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unit.Generate(Mast().m_workbook, settings));
    // Smooth works on the cells Generate has just left in the unit, so the order matters, and both
    // are part of the measured time.
    benchmark::DoNotOptimize(unit.Smooth(3, 3));
  }
  state.counters["cells"] = static_cast<double>(unit.GetPrimaryBinCount() * unit.GetSecondaryBinCount());
  // The bin counts themselves are passed as the indices. A count of zero there is reported as an
  // error, so that a run over no data is not taken for a fast one.
  if (unit.GetStatistics(unit.GetPrimaryBinCount(), unit.GetSecondaryBinCount()).m_nCount == 0) {
    state.SkipWithError("no cells");
  }
}
BENCHMARK(BM_StatisticsByTwoBinsSmoothed)->Unit(benchmark::kMillisecond);

// Anchor: the same pairs counted into cells of 0.5 by 0.5 in a plain loop.
void BM_AnchorPlainTwoBinCount(benchmark::State& state) {
  const std::vector<float>& a = Mast().m_pFrame->FindColumnByID("WS80")->GetValues();
  const std::vector<float>& b = Mast().m_pFrame->FindColumnByID("WS100")->GetValues();
  std::vector<std::uint64_t> counts(80 * 80);
  for (auto _ : state) {
    std::fill(counts.begin(), counts.end(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The test comes before the conversion so that the missing marker is never turned into an
      // index.
      if (a[i] != MissingValue && b[i] != MissingValue) {
        // Doubling and truncating gives the half-unit bin: 7.3 becomes 14. Speeds of 39.5 and
        // above share bin 79, which keeps the index inside the 80 by 80 table.
        const auto p = std::min<std::size_t>(static_cast<std::size_t>(a[i] * 2.0f), 79);
        const auto s = std::min<std::size_t>(static_cast<std::size_t>(b[i] * 2.0f), 79);
        ++counts[p * 80 + s];
      }
    }
    benchmark::DoNotOptimize(counts.data());
  }
}
BENCHMARK(BM_AnchorPlainTwoBinCount)->Unit(benchmark::kMillisecond);

// ---- Seasonality profile ------------------------------------------------------------

void BM_SeasonalityProfile(benchmark::State& state) {
  const CFilterCriteria filter(*Mast().m_pFrame);
  CVizadivaSeasonalityProfile profile;
  for (auto _ : state) {
    benchmark::DoNotOptimize(profile.Generate(*Mast().m_pFrame, "WS80", filter, false));
  }
  // Samples one of the windows after the last pass; the profile must hold more than 4,000 records
  // for this index to be valid.
  state.counters["window_values"] = static_cast<double>(profile.m_aRecords[4000].m_Stats.m_nCount);
}
BENCHMARK(BM_SeasonalityProfile)->Unit(benchmark::kMillisecond);

// Anchor: sorting all the column's values once.
void BM_AnchorSortColumnOnce(benchmark::State& state) {
  std::vector<float> values;
  for (const float v : Mast().m_pFrame->FindColumnByID("WS80")->GetValues()) {
    if (v != MissingValue) {
      values.push_back(v);
    }
  }
  std::vector<float> sorted;
  for (auto _ : state) {
    // Copying the unsorted values back gives each sort the same work; sorting an already sorted
    // array would measure something else. The copy is timed too.
    sorted = values;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_AnchorSortColumnOnce)->Unit(benchmark::kMillisecond);

// ---- Normal turbulence model --------------------------------------------------------

void BM_NormalTurbulenceModelTable(benchmark::State& state) {
  CVizadivaNormalTurbulenceModelByDayAndHour table;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Generate(*Mast().m_pFrame, "WS80", "TI80"));
  }
  state.counters["slots"] = static_cast<double>(table.m_aModels.size());
  state.counters["residual_acf"] = table.m_fResidualAutocorrelation;
}
BENCHMARK(BM_NormalTurbulenceModelTable)->Unit(benchmark::kMillisecond);

// Anchor: 8,760 least-squares lines of TI on 1 / V, each through the 2,700
// pairs of a slot's window (the same hour and its neighbours over the same
// days of the ten years), read in place.
void BM_AnchorPlainSlotRegressions(benchmark::State& state) {
  const std::vector<float>& v = Mast().m_pFrame->FindColumnByID("WS80")->GetValues();
  const std::vector<float>& ti = Mast().m_pFrame->FindColumnByID("TI80")->GetValues();
  constexpr std::size_t kPairs = 2700;
  std::vector<float> x(kPairs);
  std::vector<float> y(kPairs);
  for (auto _ : state) {
    double slopes = 0.0;
    for (std::size_t slot = 0; slot < 8760; ++slot) {
      for (std::size_t k = 0; k < kPairs; ++k) {
        // Each slot starts one hour (six steps) after the last and strides 193 steps: slot 1, k =
        // 2 reads step 392. The largest sum, 573,461, runs past the end of the column, so the
        // remainder wraps it.
        const std::size_t i = (slot * 6 + k * 193) % v.size();
        // Near-zero speeds get x = 0 instead of a huge reciprocal, and the pair is kept, so each
        // fit has the same number of points.
        x[k] = v[i] > 0.01f ? 1.0f / v[i] : 0.0f;
        y[k] = ti[i];
      }
      // Summing the slopes gives DoNotOptimize one value that depends on all the fits.
      slopes += CRegressionResultsLLS(x, y).m_fSlope;
    }
    benchmark::DoNotOptimize(slopes);
  }
}
BENCHMARK(BM_AnchorPlainSlotRegressions)->Unit(benchmark::kMillisecond);

// ---- Icing events --------------------------------------------------------------------

void BM_IcingEvents(benchmark::State& state) {
  CModSettingsFlagIcingEvents settings;
  settings.m_kTemperatureColumn = TriKey("Mast", "", "T");
  settings.m_kRelativeHumidityColumn = TriKey("Mast", "", "RH");
  CVizadivaIcingEvents unit;
  for (auto _ : state) {
    unit.DetectIcingEvents(Mast().m_workbook, settings);
  }
  state.counters["formation_steps"] = static_cast<double>(unit.m_nFormationTimeSteps);
  state.counters["presence_steps"] = static_cast<double>(unit.m_nPresenceTimeSteps);
  // Without any formation steps the timing would not cover the event handling, so the run is
  // marked as an error.
  if (unit.m_nFormationTimeSteps == 0) {
    state.SkipWithError("no icing");
  }
}
BENCHMARK(BM_IcingEvents)->Unit(benchmark::kMillisecond);

// Anchor: the dew point of every step over the same arrays.
void BM_AnchorPlainDewPointLoop(benchmark::State& state) {
  const std::vector<float>& t = Mast().m_pFrame->FindColumnByID("T")->GetValues();
  const std::vector<float>& rh = Mast().m_pFrame->FindColumnByID("RH")->GetValues();
  for (auto _ : state) {
    std::uint64_t icing = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // The second test runs only for steps below zero, so the dew point is not computed for
      // warmer ones. A step at -2 with a dew point of -2.5 has a gap of 0.5 and counts. No missing
      // check is needed, as Mast() fills both columns at every step.
      icing += t[i] < 0.0f && t[i] - utilities::CalculateDewPoint(t[i], rh[i]) < 1.0f ? 1 : 0;
    }
    benchmark::DoNotOptimize(icing);
  }
}
BENCHMARK(BM_AnchorPlainDewPointLoop)->Unit(benchmark::kMillisecond);

}  // namespace
