// Calculated columns on ten years of 10-minute steps, each beside its
// anchor measured in the same run: the combination of ten columns beside a
// plain loop averaging the same arrays, the moving average beside a bare
// prefix-sum loop over the same values (also timed in turn with it in one
// benchmark), each solar kind beside a plain loop
// calling the same functions at the step centres, and the recalculation of
// sixty calculated columns of mixed kinds in one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "engine/analysis/calculated/time/solar_functions.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/moving_average.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr int kSpeeds = 10;

// A mast of ten speeds, a vane, temperature and humidity at a site, with
// slow swings and a gap now and then; built once, never freed.
CDataFrame& Mast() {
  static CDataFrame* frame = [] {
    auto* built = new CDataFrame();
    testing::SetGrid(*built, "2010-01-01T00:00Z", testing::kTenMinutes, kSteps);
    CLocation& location = built->GetMetadataForWriting(TestWriteKey()).m_location;
    location.m_DD.m_dLatitude = 55.5;
    location.m_DD.m_dLongitude = 8.2;
    location.SetElevation(30.0f, 23);
    const auto fill = [built](const std::string& id, std::int32_t type, float base, float spread, double period) {
      CDataColumn& column = testing::AddColumn(*built, id, type, 1, 80.0f);
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const double swing = 0.5 + 0.5 * std::sin(2.0 * 3.141592653589793 * static_cast<double>(i) / period);
        values[i] = i % 1009 == 0 ? MissingValue : base + spread * static_cast<float>(swing);
      }
    };
    for (int k = 0; k < kSpeeds; ++k) {
      fill("S" + std::to_string(k), 3, 1.0f, 20.0f, 400.0 + 37.0 * k);
    }
    fill("Dir", 5, 0.0f, 359.0f, 300.0);
    fill("T", 6, -10.0f, 35.0f, 144.0 * 365.0);
    fill("RH", 8, 30.0f, 70.0f, 500.0);
    return built;
  }();
  return *frame;
}

CDataColumn& Output(const std::string& id) {
  CDataFrame& frame = Mast();
  if (CDataColumn* column = frame.FindColumnByID(id)) {
    return *column;
  }
  return testing::AddColumn(frame, id, 0, 0);
}

std::vector<std::string> SpeedIDs() {
  std::vector<std::string> ids;
  for (int k = 0; k < kSpeeds; ++k) {
    ids.push_back("S" + std::to_string(k));
  }
  return ids;
}

void BM_CombineTenColumns(benchmark::State& state) {
  CCalculatedColumnDefinitionCombineColumns average(300);
  average.SetCombinedColumns(SpeedIDs());
  CDataColumn& out = Output("Average");
  for (auto _ : state) {
    benchmark::DoNotOptimize(average.Calculate(out, {}));
  }
}
BENCHMARK(BM_CombineTenColumns)->Unit(benchmark::kMillisecond);

// Anchor: the mean of the valid values of the same ten arrays.
void BM_PlainAverageOfTenArrays(benchmark::State& state) {
  std::vector<const float*> inputs;
  for (const std::string& id : SpeedIDs()) {
    inputs.push_back(Mast().FindColumnByID(id)->GetValues().data());
  }
  std::vector<float> out(kSteps);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSteps; ++i) {
      float sum = 0.0f;
      int count = 0;
      for (const float* values : inputs) {
        if (values[i] != MissingValue) {
          sum += values[i];
          ++count;
        }
      }
      out[i] = count > 0 ? sum / static_cast<float>(count) : MissingValue;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainAverageOfTenArrays)->Unit(benchmark::kMillisecond);

void BM_MovingAverage1001(benchmark::State& state) {
  const CDataColumn& source = *Mast().FindColumnByID("S0");
  const CFilterCriterionFlag flags(Mast());
  std::vector<float> averages;
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.CalculateMovingAverage(flags, {1, 1001, 75.0f}, averages));
  }
}
BENCHMARK(BM_MovingAverage1001)->Unit(benchmark::kMillisecond);

// Anchor: prefix counts and sums of the valid values, then one look-up
// pair per step. Its buffers stay warm from one run to the next, as the
// moving average's output does.
class CPrefixSumAverage {
 public:
  explicit CPrefixSumAverage(const std::vector<float>& values)
      : m_afValues(values), m_aiCounts(values.size() + 1), m_adSums(values.size() + 1), m_afOut(values.size()) {}

  const float* Run() {
    const std::int64_t n = static_cast<std::int64_t>(m_afValues.size());
    for (std::size_t i = 0; i < m_afValues.size(); ++i) {
      const bool valid = m_afValues[i] != MissingValue;
      m_aiCounts[i + 1] = m_aiCounts[i] + (valid ? 1 : 0);
      m_adSums[i + 1] = m_adSums[i] + (valid ? m_afValues[i] : 0.0);
    }
    for (std::int64_t i = 0; i < n; ++i) {
      const std::int64_t first = i - 500;
      const std::int64_t end = std::min(i + 500, n - 1) + 1;
      const std::int64_t k = first >= 0 ? m_aiCounts[end] - m_aiCounts[first] : 0;
      m_afOut[i] = k * 100 >= 75 * 1001 ? static_cast<float>((m_adSums[end] - m_adSums[first]) / k) : MissingValue;
    }
    return m_afOut.data();
  }

 private:
  const std::vector<float>& m_afValues;
  std::vector<std::int64_t> m_aiCounts;
  std::vector<double> m_adSums;
  std::vector<float> m_afOut;
};

void BM_PrefixSumLoop1001(benchmark::State& state) {
  CPrefixSumAverage anchor(Mast().FindColumnByID("S0")->GetValues());
  for (auto _ : state) {
    benchmark::DoNotOptimize(anchor.Run());
  }
}
BENCHMARK(BM_PrefixSumLoop1001)->Unit(benchmark::kMillisecond);

double MedianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The CPU time of this thread: time the machine's other work takes from
// the benchmark counts for neither of the two.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The moving average and its anchor timed in turn in each iteration, the
// first of the two alternating, so that both meet the same load, clock
// and cache: on a loaded machine two benchmarks run one after the other
// can differ by 2x in wall time where this pair does not. "ratio" is the
// median of the iterations' ratios of thread CPU time.
void BM_MovingAverage1001BesideAnchor(benchmark::State& state) {
  const CDataColumn& source = *Mast().FindColumnByID("S0");
  const CFilterCriterionFlag flags(Mast());
  std::vector<float> averages;
  CPrefixSumAverage anchor(source.GetValues());
  std::vector<double> subjectTimes;
  std::vector<double> anchorTimes;
  std::vector<double> ratios;
  bool subjectFirst = true;
  const auto time = [](const auto& run) {
    const double start = ThreadMilliseconds();
    run();
    return ThreadMilliseconds() - start;
  };
  const auto subject = [&] {
    benchmark::DoNotOptimize(source.CalculateMovingAverage(flags, {1, 1001, 75.0f}, averages));
  };
  const auto prefixSums = [&] { benchmark::DoNotOptimize(anchor.Run()); };
  for (auto _ : state) {
    const double first = subjectFirst ? time(subject) : time(prefixSums);
    const double second = subjectFirst ? time(prefixSums) : time(subject);
    subjectTimes.push_back(subjectFirst ? first : second);
    anchorTimes.push_back(subjectFirst ? second : first);
    ratios.push_back(subjectTimes.back() / anchorTimes.back());
    subjectFirst = !subjectFirst;
  }
  state.counters["subject_ms"] = MedianOf(subjectTimes);
  state.counters["anchor_ms"] = MedianOf(anchorTimes);
  state.counters["ratio"] = MedianOf(ratios);
}
BENCHMARK(BM_MovingAverage1001BesideAnchor)->Unit(benchmark::kMillisecond);

void BM_SolarKind(benchmark::State& state) {
  CCalculatedColumnDefinitionSolarVariables solar(static_cast<std::int32_t>(state.range(0)));
  CDataColumn& out = Output("Solar");
  for (auto _ : state) {
    benchmark::DoNotOptimize(solar.Calculate(out, {}));
  }
}
BENCHMARK(BM_SolarKind)->DenseRange(3000, 3008)->Unit(benchmark::kMillisecond);

// Anchor: the same solar functions called in a plain loop at the step
// centres of the same frame.
void BM_SolarPlainLoop(benchmark::State& state) {
  const std::int32_t kind = static_cast<std::int32_t>(state.range(0));
  const CDataFrame& frame = Mast();
  const float pi = 4.0f * std::atan(1.0f);
  const float latitude = 55.5f * pi / 180.0f;
  const float step = 1.0f / 6.0f;
  std::vector<float> out(kSteps);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSteps; ++i) {
      const SDateTime centre = frame.GetRecordCentreTime(static_cast<std::int64_t>(i));
      const float n = date_time_functions::GetFractionalDayOfYear(centre.m_tp);
      const float declination = solar_functions::GetDeclination(n);
      const float e = solar_functions::GetEquationOfTime(n);
      const float hours = static_cast<float>(static_cast<double>((centre.GetTicks() / 10) % kMicrosecondsPerDay) /
                                             static_cast<double>(kMicrosecondsPerHour));
      const float s = std::fmod(8.2f / 15.0f + hours + e + 24.0f, 24.0f);
      const float omega = (15.0f * s - 180.0f) * pi / 180.0f;
      float value = 0.0f;
      switch (kind) {
        case 3000: value = e; break;
        case 3001: value = declination * 180.0f / pi; break;
        case 3002: value = solar_functions::GetSolarAzimuthAngle(declination, omega, latitude); break;
        case 3003:
        case 3004:
          value = std::acos(solar_functions::GetCosIncidenceAngle(latitude, declination, omega, 0.0f, 0.0f));
          break;
        case 3006: value = solar_functions::GetClearSkyIrradiance(n, s, latitude, 30.0f); break;
        case 3007: value = solar_functions::GetExtraterrestrialNormalIrradiance(n); break;
        default: value = solar_functions::GetExtraterrestrialHorizontalIrradiance(n, s, step, latitude); break;
      }
      out[i] = value;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SolarPlainLoop)->DenseRange(3000, 3008)->Unit(benchmark::kMillisecond);

// Sixty calculated columns of mixed kinds, some reading others.
CDataFrame& MixedFrame() {
  static CDataFrame* frame = [] {
    CDataFrame& mast = Mast();
    const auto add = [&mast](const std::string& id, std::unique_ptr<CCalculatedColumnDefinition> definition) {
      CDataColumn& column = testing::AddColumn(mast, id, 2, 1);
      column.GetCalculatorForWriting(TestWriteKey()) =
          std::make_unique<CColumnCalculator>(std::move(definition), &column);
    };
    const std::vector<std::string> speeds = SpeedIDs();
    for (int k = 0; k < 10; ++k) {
      auto combine = std::make_unique<CCalculatedColumnDefinitionCombineColumns>(300 + k);
      combine->SetCombinedColumns({speeds[k], speeds[(k + 1) % kSpeeds]});
      add("Combine" + std::to_string(k), std::move(combine));
      auto moving = std::make_unique<CCalculatedColumnDefinitionMovingAverage>();
      moving->SetFirstSourceColumnID(k < 5 ? speeds[k] : "Combine" + std::to_string(k - 5));
      moving->m_iWindowSize = 1 + 2 * (k * 50);
      add("Moving" + std::to_string(k), std::move(moving));
      auto sum = std::make_unique<CCalculatedColumnDefinitionAccumulation>();
      sum->SetFirstSourceColumnID(speeds[k]);
      sum->m_ePeriod = k % 5;
      add("Sum" + std::to_string(k), std::move(sum));
    }
    for (int k = 0; k < 5; ++k) {
      auto difference = std::make_unique<CCalculatedColumnDefinitionFirstDifference>();
      difference->SetFirstSourceColumnID(k == 0 ? "Dir" : speeds[k]);
      add("Diff" + std::to_string(k), std::move(difference));
      auto dew = std::make_unique<CCalculatedColumnDefinitionDewPoint>();
      dew->SetTemperatureColumnID("T");
      add("Dew" + std::to_string(k), std::move(dew));
      auto polynomial = std::make_unique<CCalculatedColumnDefinitionPolynomialFunction>();
      polynomial->SetFirstSourceColumnID(speeds[k]);
      polynomial->m_afCoefficients = {0.1f, 1.0f, 0.01f, 0.001f};
      add("Poly" + std::to_string(k), std::move(polynomial));
      auto curve = std::make_unique<CCalculatedColumnDefinitionPiecewiseLinearFunction>();
      curve->SetFirstSourceColumnID("Moving" + std::to_string(k));
      curve->SetPoints({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 25},
                       {0, 50, 150, 300, 500, 800, 1200, 1600, 1900, 2000, 2000});
      add("Power" + std::to_string(k), std::move(curve));
      add("Solar" + std::to_string(k), std::make_unique<CCalculatedColumnDefinitionSolarVariables>(3002 + k));
      add("Calendar" + std::to_string(k), std::make_unique<CCalculatedColumnDefinitionDateTime>(500 + k));
    }
    return &mast;
  }();
  return *frame;
}

void BM_RecalculateSixtyMixedColumns(benchmark::State& state) {
  CDataFrame& frame = MixedFrame();
  for (auto _ : state) {
    CDataFrameChangerDoNothingOnDestruction changer(frame);
    changer.InvalidateCalculatedColumns();
    changer.RecalculateCalculatedColumns();
  }
  std::size_t stale = 0;
  for (const auto& slot : frame.GetColumnSlots()) {
    stale += slot->IsCalculated() && !slot->GetCalculator()->IsUpToDate() ? 1 : 0;
  }
  state.counters["stale_after"] = static_cast<double>(stale);
}
BENCHMARK(BM_RecalculateSixtyMixedColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
