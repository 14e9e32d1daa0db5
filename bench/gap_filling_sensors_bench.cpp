// Gap filling from the other sensors of the seeded mast (525,960 ten-minute
// steps): a 60 m speed missing one step in ten, filled from two colocated
// copies by their average, against a plain loop averaging the same arrays
// over the same steps; from one colocated copy by 72 sector lines; and the
// centred moving average of the 80 m speed over 24 hours, against a plain
// running-sum loop over the same array; and a 65 m speed filled step by
// step from the nearest valid of eight heights through the observed shear
// (the shear table built before the clock starts). Each anchor runs in
// the same program as what it anchors.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using CStatusCollection = CWorkhorseReconstruction::CColumnStatusCollection;

constexpr std::size_t kSteps = bench::kSeededMastSteps;

// Two noisy copies of the 60 m speed at its height, and the speed to fill.
bench::SSeededMast& GetMast() {
  static bench::SSeededMast* mast =
      bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>&, bench::CSeededUniform& u) {
        const std::vector<float>& speed = frame.FindColumnByID("WS60")->GetValues();
        for (const char* id : {"WS60b", "WS60c"}) {
          std::vector<float>& copy = testing::AddColumn(frame, id, 3, 1, 60.0f).GetValuesForWriting(TestWriteKey());
          for (std::size_t i = 0; i < kSteps; ++i) {
            copy[i] = speed[i] == MissingValue ? MissingValue : 1.02f * speed[i] + 0.2f * (u() - 0.5f);
          }
        }
        testing::AddColumn(frame, "Fill", 3, 1, 60.0f);
        testing::AddColumn(frame, "Smooth", 3, 1, 80.0f);
        // Four more heights, each a power-law copy of the 40 m speed.
        const std::vector<float>& low = frame.FindColumnByID("WS40")->GetValues();
        for (const float height : {20.0f, 30.0f, 50.0f, 70.0f}) {
          std::vector<float>& values =
              testing::AddColumn(frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height)
                  .GetValuesForWriting(TestWriteKey());
          for (std::size_t i = 0; i < kSteps; ++i) {
            values[i] = low[i] == MissingValue ? MissingValue : low[i] * std::pow(height / 40.0f, 0.15f);
          }
        }
        testing::AddColumn(frame, "Fill65", 3, 1, 65.0f);
      });
  return *mast;
}

// The 60 m speed with one step in ten missing, written through a changer
// so that the column's chains follow.
void CutGaps() {
  CDataFrame& frame = *GetMast().m_pFrame;
  std::vector<float> values = frame.FindColumnByID("WS60")->GetValues();
  for (std::size_t i = 3; i < kSteps; i += 10) {
    values[i] = MissingValue;
  }
  CDataColumnChangerForSettingDataPoints writer(*frame.FindColumnByID("Fill"));
  writer.GetValues().swap(values);
}

void RunColocated(benchmark::State& state, const std::vector<std::string>& sources) {
  CDataFrame& frame = *GetMast().m_pFrame;
  const CSegmentChain period(frame, CSegment(0, static_cast<std::int64_t>(kSteps) - 1));
  std::int64_t filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CutGaps();
    {
      CStatusCollection statuses(frame, {"Fill"}, sources, false, period, true);
      CDataFrameChangerReconstruction changer(frame);
      CWorkhorseReconstruction workhorse;
      CSegmentChain written;
      state.ResumeTiming();
      filled = sources.size() == 1
                   ? workhorse.ReconstructBySectorRegression(changer, "Fill", sources.front(), statuses, written)
                   : workhorse.ReconstructFromColocatedSensors(changer, "Fill", sources, statuses, written);
      benchmark::DoNotOptimize(filled);
      // The caller's statuses and chains outlive the fill: their freeing is
      // not its cost.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["filled"] = static_cast<double>(filled);
}

void ColocatedAverage(benchmark::State& state) { RunColocated(state, {"WS60b", "WS60c"}); }
BENCHMARK(ColocatedAverage)->Unit(benchmark::kMillisecond);

void SectorRegression(benchmark::State& state) { RunColocated(state, {"WS60b"}); }
BENCHMARK(SectorRegression)->Unit(benchmark::kMillisecond);

// The same average over the same steps in a plain loop, written into the
// column the fill writes, after the same set-up outside the clock: the
// gaps cut anew and the statuses built, which leave the caches as the
// fill finds them.
void AnchorPlainColocatedAverage(benchmark::State& state) {
  CDataFrame& frame = *GetMast().m_pFrame;
  const CSegmentChain period(frame, CSegment(0, static_cast<std::int64_t>(kSteps) - 1));
  const std::vector<float>& b = frame.FindColumnByID("WS60b")->GetValues();
  const std::vector<float>& c = frame.FindColumnByID("WS60c")->GetValues();
  for (auto _ : state) {
    state.PauseTiming();
    CutGaps();
    {
      const CStatusCollection statuses(frame, {"Fill"}, {"WS60b", "WS60c"}, false, period, true);
      std::vector<float>& out = frame.FindColumnByID("Fill")->GetValuesForWriting(TestWriteKey());
      state.ResumeTiming();
      for (std::size_t i = 0; i < kSteps; ++i) {
        if (out[i] != MissingValue) {
          continue;
        }
        const bool hasB = b[i] != MissingValue;
        const bool hasC = c[i] != MissingValue;
        out[i] = hasB && hasC ? 0.5f * (b[i] + c[i]) : (hasB ? b[i] : (hasC ? c[i] : MissingValue));
      }
      benchmark::DoNotOptimize(out.data());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(AnchorPlainColocatedAverage)->Unit(benchmark::kMillisecond);

void SmoothOverOneDay(benchmark::State& state) {
  CDataFrame& frame = *GetMast().m_pFrame;
  CDataColumn& column = *frame.FindColumnByID("Smooth");
  const std::vector<float>& measured = frame.FindColumnByID("WS80")->GetValues();
  const CFilterCriterionFlag flags(frame);
  for (auto _ : state) {
    state.PauseTiming();
    {
      CDataColumnChangerForSettingDataPoints writer(column);
      writer.GetValues() = measured;
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(column.SmoothByMovingAverage(flags, 24.0f));
  }
}
BENCHMARK(SmoothOverOneDay)->Unit(benchmark::kMillisecond);

// A centred window of 145 steps by a running sum and count over the same
// array, missing values left out.
void AnchorPlainRunningSum(benchmark::State& state) {
  const std::vector<float>& values = GetMast().m_pFrame->FindColumnByID("WS80")->GetValues();
  constexpr std::size_t kHalf = 72;
  std::vector<float> out(kSteps, MissingValue);
  for (auto _ : state) {
    double sum = 0.0;
    std::size_t count = 0;
    const auto add = [&](std::size_t i, int sign) {
      if (values[i] != MissingValue) {
        sum += sign * static_cast<double>(values[i]);
        count = sign > 0 ? count + 1 : count - 1;
      }
    };
    for (std::size_t i = 0; i <= kHalf && i < kSteps; ++i) {
      add(i, 1);
    }
    for (std::size_t i = 0; i < kSteps; ++i) {
      out[i] = count > 0 ? static_cast<float>(sum / static_cast<double>(count)) : MissingValue;
      if (i + kHalf + 1 < kSteps) {
        add(i + kHalf + 1, 1);
      }
      if (i >= kHalf) {
        add(i - kHalf, -1);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(AnchorPlainRunningSum)->Unit(benchmark::kMillisecond);

void NearestOfEightHeights(benchmark::State& state) {
  CDataFrame& frame = *GetMast().m_pFrame;
  CModSettingsReconstruction settings;
  settings.m_asPatternReferenceColumns = {"WS20", "WS30", "WS40", "WS50", "WS60", "WS70", "WS80", "WS100"};
  settings.m_asColumnsToReconstruct = {"Fill65"};
  CVizadivaObservedPatterns patterns(frame, settings, 1);
  patterns.BuildSpeedShearTable();
  const CSegmentChain period(frame, CSegment(0, static_cast<std::int64_t>(kSteps) - 1));
  // The 60 m speed with one step in ten missing, at 65 m.
  std::vector<float> cut = frame.FindColumnByID("WS60")->GetValues();
  for (std::size_t i = 5; i < kSteps; i += 10) {
    cut[i] = MissingValue;
  }
  std::int64_t filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CDataColumnChangerForSettingDataPoints writer(*frame.FindColumnByID("Fill65"));
      writer.GetValues() = cut;
    }
    CStatusCollection statuses(frame, {"Fill65"}, settings.m_asPatternReferenceColumns, false, period, true);
    CDataFrameChangerReconstruction changer(frame);
    CWorkhorseReconstruction workhorse;
    CModResultsReconstruction results;
    state.ResumeTiming();
    filled = workhorse.ReconstructColumnFromOtherSensors(changer, "Fill65", patterns, settings, statuses, results);
    benchmark::DoNotOptimize(filled);
  }
  state.counters["filled"] = static_cast<double>(filled);
}
BENCHMARK(NearestOfEightHeights)->Unit(benchmark::kMillisecond);

}  // namespace
