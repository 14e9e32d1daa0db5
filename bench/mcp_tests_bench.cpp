// The two tests of a long-term adjustment on the long-term sites (ten years
// of ten-minute target data, twenty years of hourly reference data) on the
// hourly comparison grid. The MCP performance test: 50 or 400 random-half
// scenarios of the four default speed methods as jobs of the global pool
// (one per scenario and method), beside the 50 run one after the other on
// one thread in the same run, with the peak memory of each run (memory flat
// over the scenarios: the peak of 400 near that of 50), and a
// cancel after two seconds of a 400-scenario run; twelve scenarios of seven
// methods on the ten-minute grid. The bootstrap test: 100 iterations on its
// private pool beside the same iterations run one after the other.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "bench/counting_allocator.h"
#include "bench/long_term_sites.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/regression_uncertainty_bootstrap.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace {

using namespace aeolyx_engine_lib;
using bench::g_iAllocated;
using bench::g_iPeak;

// Every speed method fitted before any timing, not only the synthesis's:
// otherwise the run timed first would fit the others for the runs after it.
void FitEverySpeedMethod(CLongTermAdjustment& adjustment) {
  for (std::size_t i = 0; i < adjustment.m_apSpeedAlgorithms.size(); ++i) {
    adjustment.RunMCPAlgorithm(i);
  }
}

CLongTermAdjustment& Adjustment() {
  static CLongTermAdjustment* adjustment = [] {
    auto* workbook = new CWorkbook();
    bench::AddLongTermSites(*workbook);
    CLongTermAdjustment* kept = &bench::AddSiteAdjustment(*workbook);
    kept->SetRequestedExtendedDateRange(workbook->GetDataset("Ref")->m_pDataFrame->GetDateRange());
    // Frames resampled, concurrent data and fits made once.
    kept->SynthesizeData();
    FitEverySpeedMethod(*kept);
    return kept;
  }();
  return *adjustment;
}

CWorkhorseMCP& Workhorse() {
  static CWorkhorseMCP workhorse;
  return workhorse;
}

EMCPPerformanceTestType TypeOf(std::int64_t scenarios) {
  return scenarios == 400 ? EMCPPerformanceTestType::RANDOM_HALF_400 : EMCPPerformanceTestType::RANDOM_HALF_50;
}

void WaitUntilDone(const CWorkhorseMCP& workhorse) {
  while (workhorse.IsTestRunning()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The anchors' one thread: marked as the jobs are, so that no work of theirs
// is split over the other cores either (the Weibull fits of long samples
// split outside such a mark).
void RunOnOneThread(const std::function<void()>& work) {
  const utilities::CPiecesStayOnThisThread oneThread;
  work();
}

void PerformanceTestOnThePool(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CWorkhorseMCP& workhorse = Workhorse();
  workhorse.m_inputs.m_eTestType = TypeOf(state.range(0));
  for (auto _ : state) {
    const std::int64_t before = g_iAllocated.load();
    g_iPeak = before;
    workhorse.RunTestScenarios(adjustment);
    WaitUntilDone(workhorse);
    state.counters["peak_MB"] = static_cast<double>(g_iPeak.load() - before) / 1e6;
    state.counters["kept_MB"] = static_cast<double>(g_iAllocated.load() - before) / 1e6;
  }
  state.counters["scenarios"] = static_cast<double>(workhorse.m_inputs.m_aScenarios.size());
  state.counters["algorithms"] = static_cast<double>(adjustment.m_apSpeedAlgorithms.size());
}
BENCHMARK(PerformanceTestOnThePool)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Anchor: the same scenarios, prepared alike (in the time, as on the
// pool), one after the other on one thread; the 50 only: the 400 would take
// four minutes on one thread for the same speed-up.
void PerformanceTestOneAfterTheOther(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CWorkhorseMCP& workhorse = Workhorse();
  workhorse.m_inputs.m_eTestType = TypeOf(state.range(0));
  for (auto _ : state) {
    workhorse.PrepareTest(adjustment);
    // After the results of the run before were dropped.
    const std::int64_t before = g_iAllocated.load();
    g_iPeak = before;
    RunOnOneThread([&] {
      for (std::size_t i = 0; i < workhorse.m_inputs.m_aScenarios.size(); ++i) {
        workhorse.RunTestScenario(adjustment, i, true);
      }
    });
    state.counters["peak_MB"] = static_cast<double>(g_iPeak.load() - before) / 1e6;
  }
  state.counters["scenarios"] = static_cast<double>(workhorse.m_inputs.m_aScenarios.size());
}
BENCHMARK(PerformanceTestOneAfterTheOther)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The part of both runs that stays on the calling thread: the scenarios
// laid out, every algorithm fitted and given fresh results.
void PerformanceTestPreparation(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CWorkhorseMCP& workhorse = Workhorse();
  workhorse.m_inputs.m_eTestType = TypeOf(state.range(0));
  for (auto _ : state) {
    workhorse.PrepareTest(adjustment);
  }
}
BENCHMARK(PerformanceTestPreparation)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// How long a cancel takes to return two seconds into a 400-scenario run.
void PerformanceTestCancel(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CWorkhorseMCP& workhorse = Workhorse();
  workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_400;
  for (auto _ : state) {
    state.PauseTiming();
    workhorse.RunTestScenarios(adjustment);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    state.ResumeTiming();
    workhorse.CancelAndWait();
  }
}
BENCHMARK(PerformanceTestCancel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Twelve scenarios of seven speed methods on the ten-minute comparison grid
// (the target's own 525,960 steps): the first twelve random halves of the
// 50-scenario type, as jobs of the global pool as the test makes them (one
// per scenario and method, the costliest methods' first), beside the same
// twelve one after the other on one thread.
CLongTermAdjustment& TenMinuteAdjustment() {
  static CLongTermAdjustment* adjustment = [] {
    auto* workbook = new CWorkbook();
    bench::AddLongTermSites(*workbook);
    CLongTermAdjustment* kept = &bench::AddSiteAdjustment(*workbook);
    kept->SetTimeStepOfComparison(10);
    for (const EMCPAlgorithm method : {EMCPAlgorithm::WEIBULL_FIT, EMCPAlgorithm::SPEEDSORT,
                                       EMCPAlgorithm::BULK_SPEED_RATIO}) {
      kept->AddSpeedAlgorithm(CreateMCPAlgorithm(method));
    }
    kept->SetRequestedExtendedDateRange(workbook->GetDataset("Ref")->m_pDataFrame->GetDateRange());
    kept->SynthesizeData();
    FitEverySpeedMethod(*kept);
    return kept;
  }();
  return *adjustment;
}

constexpr std::size_t kTwelveScenarios = 12;

// The processor time of every thread of the process so far, in seconds.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void TwelveScenariosOfSevenMethods(benchmark::State& state) {
  CLongTermAdjustment& adjustment = TenMinuteAdjustment();
  CWorkhorseMCP workhorse;
  workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  const bool bOnThePool = state.range(0) == 1;
  for (auto _ : state) {
    // Processor time over the threads against the serial run's: what running
    // side by side adds (contention, allocation, caches), which the load of
    // other processes changes little, unlike the wall time.
    const double processorBefore = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    workhorse.PrepareTest(adjustment);
    state.counters["prepare_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (bOnThePool) {
      std::vector<std::future<void>> jobs;
      for (const std::size_t method : CWorkhorseMCP::GetMethodsByCost(adjustment)) {
        for (std::size_t i = 0; i < kTwelveScenarios; ++i) {
          auto job = std::make_shared<std::packaged_task<void()>>([&workhorse, &adjustment, i, method] {
            const utilities::CPiecesStayOnThisThread oneOfMany;
            workhorse.RunTestScenarioOfMethod(adjustment, i, method, true);
          });
          jobs.push_back(job->get_future());
          task_manager::g_ThreadPool.AddJob([job] { (*job)(); });
        }
      }
      for (std::future<void>& job : jobs) {
        job.get();
      }
    } else {
      RunOnOneThread([&] {
        for (std::size_t i = 0; i < kTwelveScenarios; ++i) {
          workhorse.RunTestScenario(adjustment, i, true);
        }
      });
    }
    state.counters["processor_s"] = ProcessorSeconds() - processorBefore;
  }
  std::size_t tested = 0;
  for (const auto& algorithm : adjustment.m_apSpeedAlgorithms) {
    tested += algorithm->IsTested() ? 1 : 0;
  }
  state.counters["methods_tested"] = static_cast<double>(tested);
  for (const std::int32_t side : {0, 1}) {
    const CDataFrame* grid = adjustment.GetDataFrame(side, 1);
    state.counters["steps_side_" + std::to_string(side)] =
        grid != nullptr ? static_cast<double>(grid->GetNumberOfTimeSteps()) : 0.0;
  }
}
// 1: on the pool; 0: the anchor, on one thread.
BENCHMARK(TwelveScenariosOfSevenMethods)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BootstrapOnItsPool(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CRegressionUncertaintyTestInputs inputs;
  inputs.m_nAdjustmentID = adjustment.GetID();
  inputs.m_nIterations = state.range(0);
  for (auto _ : state) {
    CRegressionUncertaintyTestOutputs outputs;
    CRegressionUncertaintyWorkhorse workhorse(*adjustment.m_pWorkbook);
    benchmark::DoNotOptimize(workhorse.RunBootstrap(inputs, outputs));
    state.counters["iterations"] = static_cast<double>(outputs.GetIterationCount());
  }
}
BENCHMARK(BootstrapOnItsPool)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Anchor: the same iterations one after the other on one thread.
void BootstrapOneAfterTheOther(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  for (auto _ : state) {
    CRegressionUncertaintyTestOutputs outputs;
    CRegressionUncertaintyWorkhorse workhorse(*adjustment.m_pWorkbook);
    std::atomic<std::int32_t> seeds{-6912};
    RunOnOneThread([&] {
      for (std::int64_t i = 0; i < state.range(0); ++i) {
        workhorse.RunIteration(adjustment, outputs, seeds);
      }
    });
    state.counters["iterations"] = static_cast<double>(outputs.GetIterationCount());
  }
}
BENCHMARK(BootstrapOneAfterTheOther)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
