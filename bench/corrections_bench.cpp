// Sensor corrections over a year of ten-minute steps, each against an
// anchor measured in the same run: the pair calculation of the Annex S
// tower-distortion method (regression, at most 100 direction groups, the
// 361 x 201 grid of sine waves) against the plain loop over the same
// arrays, the tower-shading rules of eight sensors against a plain loop
// that tests each direction against their sectors, and icing flagging
// against the icing-events unit alone on the same frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_execution.h"
#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/editing/flags/icing_flags.h"
#include "engine/editing/modifications/corrections/annex_s_calculations.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/mod_settings_flag_icing_events_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

// 525,960 steps of ten minutes are 3652.5 days at 144 steps a day.
constexpr std::size_t kSteps = 525960;

// Two anemometers 180 degrees apart carrying halves of a wave of 0.3 m/s
// at phase 40, one step in 50 without a direction.
const SAnnexSSeries& Pair() {
  // Built at the first call and shared by both pair benchmarks. Each calls this function before
  // its timed loop, so building the data stays out of the timings.
  static const SAnnexSSeries series = [] {
    SAnnexSSeries built;
    for (std::size_t i = 0; i < kSteps; ++i) {
      // The golden angle spreads the directions almost evenly over the circle without a short
      // repeat. The product passes 72 million, where neighbouring floats lie 8 apart, so it is
      // taken in double and narrowed only after the remainder.
      const float direction = static_cast<float>(std::fmod(static_cast<double>(i) * 137.50776405, 360.0));
      // A second irrational step keeps the speed, from 3 up to 15 m/s, from following the
      // direction. The regression then sees a wide range of speeds.
      const float speed = 3.0f + 12.0f * static_cast<float>(std::fmod(static_cast<double>(i) * 0.7548776662, 1.0));
      // Half the wave goes to each sensor with opposite sign, so their difference carries the
      // whole. At direction 50 the sine is 1: the primary gets speed + 0.15, the control speed -
      // 0.15, and they differ by 0.3.
      const float wave = 0.15f * std::sin((direction + 40.0f) * 3.14159265f / 180.0f);
      built.m_afPrimary.push_back(speed + wave);
      built.m_afControl.push_back(speed - wave);
      // Steps 0, 50, 100 and so on lose only their direction. Their speeds stay valid and still
      // count in a regression of the two speeds.
      built.m_afDirection.push_back(i % 50 == 0 ? MissingValue : direction);
    }
    return built;
  }();
  return series;
}

void BM_AnnexSPairCalculation(benchmark::State& state) {
  const SAnnexSSeries& series = Pair();
  for (auto _ : state) {
    // A new object for each iteration, so no result is carried from one run to the next.
    CAnnexSCalculations calc;
    calc.Calculate(series);
    benchmark::DoNotOptimize(calc.m_fAmplitude);
  }
}
BENCHMARK(BM_AnnexSPairCalculation)->Unit(benchmark::kMillisecond);

// The anchor: the same arithmetic written out over the same arrays.
void BM_AnnexSPairPlainLoop(benchmark::State& state) {
  const SAnnexSSeries& series = Pair();
  const float missing = MissingValue;
  for (auto _ : state) {
    std::vector<float> x;
    std::vector<float> y;
    x.reserve(kSteps);
    y.reserve(kSteps);
    double sx = 0.0;
    double sy = 0.0;
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < kSteps; ++i) {
      const float p = series.m_afPrimary[i];
      const float c = series.m_afControl[i];
      // The direction is not tested here: the line is fitted to all valid speed pairs, while the
      // grouping further down also needs a direction.
      if (p != missing && c != missing) {
        x.push_back(c);
        y.push_back(p);
        sx += c;
        sy += p;
        sxx += static_cast<double>(c) * c;
        sxy += static_cast<double>(c) * p;
      }
    }
    const double n = static_cast<double>(x.size());
    // Least squares of primary on control, from sums kept in double because they run over half a
    // million terms. The denominator is zero if there are no pairs or the control never varies;
    // the speeds of Pair() do vary.
    const float slope = static_cast<float>((n * sxy - sx * sy) / (n * sxx - sx * sx));
    const float intercept = static_cast<float>((sy - slope * sx) / n);
    std::vector<std::pair<float, float>> pairs;
    pairs.reserve(kSteps);
    for (std::size_t i = 0; i < kSteps; ++i) {
      const float d = series.m_afDirection[i];
      if (d != missing && series.m_afPrimary[i] != missing && series.m_afControl[i] != missing) {
        // What the line leaves unexplained. With a slope close to 1 the speed cancels and about
        // 0.3 * sin(direction + 40) remains, the wave the search below has to find.
        pairs.emplace_back(d, series.m_afPrimary[i] - (series.m_afControl[i] * slope + intercept));
      }
    }
    // The groups are cut by position, so the pairs must be in order of direction for a group to
    // cover one arc of the circle.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t count = pairs.size();
    // With fewer than 100 pairs there is one group per pair, so no group is empty and the mean
    // never divides by zero.
    const std::size_t groups = std::min<std::size_t>(count, 100);
    std::vector<float> directions(groups);
    std::vector<float> means(groups);
    for (std::size_t g = 0; g < groups; ++g) {
      // Integer bounds that leave no gap and no overlap, with sizes differing by at most one. For
      // 515,440 pairs group 0 is 0 to 5153, group 1 is 5154 to 10307 and group 2 is 10308 to
      // 15462, one pair longer.
      const std::size_t first = g * count / groups;
      const std::size_t last = (g + 1) * count / groups - 1;
      float sum = 0.0f;
      for (std::size_t i = first; i <= last; ++i) {
        sum += pairs[i].second;
      }
      // The direction of the middle pair stands for the group, not the mean direction; in group 0
      // that is pair 2576.
      directions[g] = pairs[(first + last) / 2].first;
      means[g] = sum / static_cast<float>(last - first + 1);
    }
    std::vector<float> waves(groups);
    float best = 1e30f;
    float bestAmplitude = 0.0f;
    // The sines depend on the phase alone, so they are taken once per phase and scaled for all 201
    // amplitudes: 36,100 sines instead of over seven million.
    for (int phase = 0; phase <= 360; ++phase) {
      for (std::size_t g = 0; g < groups; ++g) {
        waves[g] = std::sin((directions[g] + static_cast<float>(phase)) * 3.14159265f / 180.0f);
      }
      for (int j = 0; j <= 200; ++j) {
        // Amplitudes from 0 to 1 m/s in steps of 0.005; the 0.3 of the data is j = 60.
        const float amplitude = 0.005f * static_cast<float>(j);
        float error = 0.0f;
        for (std::size_t g = 0; g < groups; ++g) {
          const float miss = waves[g] * amplitude - means[g];
          error += miss * miss;
        }
        // The strict comparison keeps the first of equal fits, so the lower phase wins, then the
        // lower amplitude.
        if (error < best) {
          best = error;
          bestAmplitude = amplitude;
        }
      }
    }
    benchmark::DoNotOptimize(bestAmplitude);
  }
}
BENCHMARK(BM_AnnexSPairPlainLoop)->Unit(benchmark::kMillisecond);

// A year of temperature and humidity with a day of icing every ten days
// (formation at its first step, presence through it), speed and
// direction to flag.
struct SIcingFrame {
  SIcingFrame() {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "DS1", "2020-01-01T00:00:00Z", kSteps).m_pDataFrame;
    std::vector<float>& t = testing::AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& rh = testing::AddColumn(frame, "RH", 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < kSteps; ++i) {
      // Days count from 0, so icing falls on days 0, 10, 20 and so on. All 144 steps of such a day
      // are at -2 degrees, but only the first has humidity 100; the other 143 have 60.
      const std::size_t day = i / 144;
      const bool icing = day % 10 == 0;
      t[i] = icing ? -2.0f : 6.0f;
      rh[i] = icing && i % 144 == 0 ? 100.0f : 60.0f;
    }
    testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(kSteps, 7.0f);
    testing::AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()).assign(kSteps, 90.0f);
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Ice formation", 1, true, false, ""));
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Ice presence", 2, true, false, ""));
    m_settings = testing::MakeIcingSettings("DS1", {"WS", "WD"});
  }
  CWorkbook m_workbook;
  CModSettingsFlagIcingEvents m_settings;
};

SIcingFrame& IcingFrame() {
  // Both icing benchmarks use this one frame, built at the first call and kept until the program
  // ends.
  static SIcingFrame* frame = new SIcingFrame();
  return *frame;
}

void BM_IcingFlagging(benchmark::State& state) {
  SIcingFrame& icing = IcingFrame();
  CDataFrame& frame = *icing.m_workbook.m_apDatasets.front()->m_pDataFrame;
  for (auto _ : state) {
    // The results are new in each iteration but the frame is not rebuilt, so a run meets whatever
    // the runs before it left there.
    CModResultsExecuteFlagRules results;
    ApplyIcingFlags(icing.m_settings, frame, results, {});
    benchmark::DoNotOptimize(results.m_mapResults.size());
  }
}
BENCHMARK(BM_IcingFlagging)->Unit(benchmark::kMillisecond);

// The anchor: the icing-events unit alone on the same frame.
void BM_IcingEventsUnit(benchmark::State& state) {
  SIcingFrame& icing = IcingFrame();
  for (auto _ : state) {
    CVizadivaIcingEvents unit;
    // The same settings as in BM_IcingFlagging, so both timings cover the same data set and
    // thresholds.
    unit.DetectIcingEvents(icing.m_workbook, icing.m_settings);
    benchmark::DoNotOptimize(unit.m_nPresenceTimeSteps);
  }
}
BENCHMARK(BM_IcingEventsUnit)->Unit(benchmark::kMillisecond);

// Eight speed sensors with two booms each (their shaded sectors 20 degrees
// wide, 22.5 degrees apart round the circle, two across north) and one
// direction turning through every tenth of a degree.
constexpr int kSensors = 8;

struct SShadingFrame {
  SShadingFrame() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
    for (int i = 0; i < kSensors; ++i) {
      testing::AddColumn(m_frame, "WS" + std::to_string(i), 3, 1, 10.0f + static_cast<float>(i))
          .GetValuesForWriting(TestWriteKey())
          .assign(kSteps, 8.0f);
    }
    std::vector<float>& directions = testing::AddColumn(m_frame, "WD", 5, 1, 10.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t step = 0; step < kSteps; ++step) {
      // 37 and 3600 share no factor, so any 3600 steps in a row visit each tenth of a degree from
      // 0 to 359.9 once. Step 1 is 3.7 degrees, and step 98 wraps round to 2.6.
      directions[step] = static_cast<float>((step * 37) % 3600) * 0.1f;
    }
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Tower shading", 1, true, false, ""));
    for (int i = 0; i < kSensors; ++i) {
      for (int boom = 0; boom < 2; ++boom) {
        // Sensor 0 gets 350 to 10 and 12.5 to 32.5, sensor 1 gets 35 to 55 and 57.5 to 77.5, up to
        // 327.5 to 347.5. The first sector ends below its start, which marks it as crossing north.
        const float start = std::fmod(350.0f + 22.5f * static_cast<float>(2 * i + boom), 360.0f);
        // Sensor i owns entries 2i and 2i + 1 of both lists. The benchmarks get back to the sensor
        // with r / 2, so this order must stay.
        m_afStarts.push_back(start);
        m_afEnds.push_back(std::fmod(start + 20.0f, 360.0f));
      }
    }
  }
  CDataFrame m_frame;
  std::vector<float> m_afStarts;
  std::vector<float> m_afEnds;
};

SShadingFrame& ShadingFrame() {
  static SShadingFrame* frame = new SShadingFrame();
  return *frame;
}

void BM_TowerShadingRules(benchmark::State& state) {
  SShadingFrame& shading = ShadingFrame();
  CDataFrame& frame = shading.m_frame;
  const CFilterCriteria filter(frame);
  for (auto _ : state) {
    CDataFrameChangerDoNothingOnDestruction changer(frame);
    std::size_t records = 0;
    for (std::size_t r = 0; r < shading.m_afStarts.size(); ++r) {
      // Two rules in a row flag the same sensor: rules 4 and 5 both go to WS2.
      const std::string column = "WS" + std::to_string(r / 2);
      const CFlagRuleInstance rule(frame.FindColumnByID(column), frame.FindColumnByID("WD"), shading.m_afStarts[r],
                                   shading.m_afEnds[r], "Tower shading");
      records += ExecuteFlagRule(changer, rule, filter, {}, "").size();
    }
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_TowerShadingRules)->Unit(benchmark::kMillisecond);

// The anchor: each direction tested against each sector, the steps marked.
void BM_TowerShadingPlainLoop(benchmark::State& state) {
  SShadingFrame& shading = ShadingFrame();
  const std::vector<float>& directions = shading.m_frame.FindColumnByID("WD")->GetValues();
  // Allocated and zeroed once, outside the timed loop. Marks are only ever added, so later
  // iterations write the same values again.
  std::vector<std::vector<std::uint8_t>> marks(kSensors, std::vector<std::uint8_t>(kSteps));
  for (auto _ : state) {
    for (std::size_t r = 0; r < shading.m_afStarts.size(); ++r) {
      const float start = shading.m_afStarts[r];
      const float end = shading.m_afEnds[r];
      std::vector<std::uint8_t>& marked = marks[r / 2];
      for (std::size_t step = 0; step < kSteps; ++step) {
        const float d = directions[step];
        // A sector across north is tested as two arcs: for 350 to 10, direction 355 passes the
        // first test and 5 the second. The start belongs to the sector and the end does not, so 10
        // is outside. The limit of 360.001 also lets in a direction of exactly 360.
        const bool inside = start > end ? (d >= start && d < 360.001f) || (d >= 0.0f && d < end)
                                         : d >= start && d < end;
        // Or-ing keeps the marks of the sensor's first boom when its second is tested; a plain
        // assignment would wipe them.
        marked[step] |= inside ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(marks.data());
  }
}
BENCHMARK(BM_TowerShadingPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace
