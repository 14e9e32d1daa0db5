/*
 * Tests each speed algorithm of an adjustment on each scenario and keeps the run's progress as a
 * list of futures. A run waits for the previous one's jobs, renews the shared inputs and speed
 * bound, then computes a lone scenario on the calling thread or queues one job per scenario and
 * method. Both paths end in the same per-method routine, which marks the algorithm tested. The
 * mutex guards the list of futures only; the shared inputs need none because they are written
 * before the first job is queued. Stopping is cooperative: the flag is looked at before a method's
 * part of a scenario starts.
 */
#include "engine/editing/mcp_algorithms/workhorse_mcp.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>

#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The methods the test offers.
constexpr EMCPAlgorithm kOffered[] = {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES,
                                      EMCPAlgorithm::VARIANCE_RATIO,       EMCPAlgorithm::WEIBULL_FIT,
                                      EMCPAlgorithm::SPEEDSORT,            EMCPAlgorithm::BULK_SPEED_RATIO,
                                      EMCPAlgorithm::MATRIX_TIME_SERIES};

}  // namespace

CWorkhorseMCP::CWorkhorseMCP() {
  for (const EMCPAlgorithm type : kOffered) {
    // A method for which the factory gives null gets no entry, so a lookup by code has to expect a
    // miss.
    if (std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type)) {
      m_mapDefaultAlgorithms.emplace(static_cast<std::int32_t>(type), std::move(algorithm));
    }
  }
}

// The jobs capture this object, so they must be over before its inputs and mutex are destroyed.
CWorkhorseMCP::~CWorkhorseMCP() { CancelAndWait(); }

bool CWorkhorseMCP::IsTestRunning() const {
  const std::lock_guard lock(m_mutex);
  for (const auto& job : m_aJobs) {
    // A wait of zero seconds only polls. The valid() test comes first because waiting on a future
    // without shared state is undefined.
    if (job.valid() && job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return true;
    }
  }
  return false;
}

// Cancelled jobs count as well, since their futures become ready too. With 50 scenarios and 4
// methods the count climbs to 200, and it falls back to 0 once WaitForJobs has emptied the list.
std::size_t CWorkhorseMCP::GetFinishedJobCount() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<std::size_t>(std::count_if(m_aJobs.begin(), m_aJobs.end(), [](const auto& job) {
    return job.valid() && job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
}

void CWorkhorseMCP::WaitForJobs() {
  // The lock is held for the whole wait, so a poll from another thread blocks until the last job
  // ends. The job body queued below does not take this mutex itself.
  const std::lock_guard lock(m_mutex);
  for (auto& job : m_aJobs) {
    if (job.valid()) {
      job.wait();
    }
  }
  m_aJobs.clear();
}

void CWorkhorseMCP::CancelAndWait() {
  // Set before the wait, so that jobs still queued find it and skip their work. It stays set until
  // the next RunTestScenarios; until then a direct RunTestScenario call runs no method.
  m_bStop = true;
  RequestCancel();
  WaitForJobs();
}

void CWorkhorseMCP::PrepareTest(CLongTermAdjustment& adjustment) {
  // What a previous run's jobs read is renewed here.
  WaitForJobs();
  m_inputs.SetCallbackReceiver(GetReceiver());
  m_inputs.PrepareScenarios(adjustment);
  // Everything the jobs share is made here, once, on this thread: the fits,
  // the results they fill (with the direction sectors, the same for every
  // algorithm) and the speed bound.
  const bool fit = adjustment.HasConcurrentData(ToCode(EMeasurementType::HWS));
  // Null for the first algorithm; each later one is handed the latest results made before it.
  const CMCPAlgorithmTestResultsAggregate* alike = nullptr;
  for (std::size_t i = 0; i < adjustment.m_apSpeedAlgorithms.size(); ++i) {
    if (fit) {
      adjustment.RunMCPAlgorithm(i);
    }
    CMCPAlgorithm& algorithm = *adjustment.m_apSpeedAlgorithms[i];
    algorithm.SetTestFinished(false);
    algorithm.CreateTestResults(*adjustment.m_pWorkbook, m_inputs, alike);
    if (algorithm.GetTestResults() != nullptr) {
      alike = algorithm.GetTestResults();
    }
  }
  // A quarter above the highest speed in the target's statistics: a maximum of 20 gives a bound of
  // 25.
  m_fUpperSpeed = 1.25f * adjustment
                              .GetResultsBlock(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, 0,
                                               false)
                              .GetDataFrameStats(adjustment)
                              .m_speedStats.m_fMax;
}

void CWorkhorseMCP::RunTestScenarios(CLongTermAdjustment& adjustment) {
  WaitForJobs();
  // Cleared only after the old jobs are gone. Cleared earlier, the queued jobs of a cancelled run
  // would start working again.
  m_bStop = false;
  PrepareTest(adjustment);
  const std::size_t scenarios = m_inputs.m_aScenarios.size();
  if (adjustment.m_pWorkbook == nullptr || scenarios == 0) {
    return;
  }
  // The jobs read the workbook without a lock: it may not change until the
  // last of them has ended (or was dropped).
  auto block = std::make_shared<const CWorkbookChangeBlock>(*adjustment.m_pWorkbook);
  // No future is stored on this path, so IsTestRunning stays false and the results are there on
  // return.
  if (scenarios == 1) {
    if (!IsStopped()) {
      RunTestScenario(adjustment, 0, false);
    }
    return;
  }
  // One job per scenario and method: a batch of fewer scenarios than cores
  // still keeps every core busy, and a cancel waits for one method's part of
  // a scenario at most. The costliest methods' jobs are queued first.
  const std::vector<std::size_t> methods = GetMethodsByCost(adjustment);
  // Held until the last job is queued, so a poll from another thread sees the complete list.
  const std::lock_guard lock(m_mutex);
  m_aJobs.reserve(scenarios * methods.size());
  for (const std::size_t method : methods) {
    for (std::size_t i = 0; i < scenarios; ++i) {
      // The adjustment is captured by reference and must outlive the jobs. Each job owns a copy of
      // the block, and the lambda is mutable so that it can give that copy up; changes become
      // possible when the last copy is gone.
      auto [future, task] = task_manager::MakeTask([this, &adjustment, i, method, block]() mutable {
        if (!IsStopped()) {
          const utilities::CPiecesStayOnThisThread oneOfMany;
          RunTestScenarioOfMethod(adjustment, i, method, true);
        }
        // Before the future is ready: who sees the test ended may change the
        // workbook.
        block.reset();
        // A stop that arrives after the scenario was computed also reports cancelled, though its
        // results are already stored.
        return IsStopped() ? task_manager::TASK_RESULT_CANCELLED : task_manager::TASK_RESULT_COMPLETED;
      });
      task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
      m_aJobs.push_back(std::move(future));
    }
  }
}

std::vector<std::size_t> CWorkhorseMCP::GetMethodsByCost(const CLongTermAdjustment& adjustment) {
  const auto& algorithms = adjustment.m_apSpeedAlgorithms;
  // An empty place costs 0 and so sorts behind the methods with a positive cost.
  const auto cost = [&algorithms](std::size_t i) {
    return algorithms[i] != nullptr ? algorithms[i]->GetScenarioCost() : 0;
  };
  std::vector<std::size_t> methods(algorithms.size());
  std::iota(methods.begin(), methods.end(), std::size_t{0});
  // Places are sorted, not the algorithms themselves: costs 1, 1, 5 give the order 2, 0, 1.
  std::stable_sort(methods.begin(), methods.end(), [&cost](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
  return methods;
}

void CWorkhorseMCP::RunTestScenario(CLongTermAdjustment& adjustment, std::size_t scenario, bool parallel) {
  utilities::OutputDebugText("Starting test of scenario " + std::to_string(scenario) + "\n");
  if (adjustment.m_pWorkbook != nullptr && scenario < m_inputs.m_aScenarios.size()) {
    for (std::size_t method = 0; method < adjustment.m_apSpeedAlgorithms.size() && !IsStopped(); ++method) {
      RunTestScenarioOfMethod(adjustment, scenario, method, parallel);
    }
  }
  utilities::OutputDebugText("Finished test of scenario " + std::to_string(scenario) + "\n");
}

void CWorkhorseMCP::RunTestScenarioOfMethod(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t method,
                                            bool parallel) {
  // Checked again here because callers can also reach this method directly, with any scenario or
  // method number.
  if (adjustment.m_pWorkbook == nullptr || scenario >= m_inputs.m_aScenarios.size() ||
      method >= adjustment.m_apSpeedAlgorithms.size()) {
    return;
  }
  CMCPAlgorithm& algorithm = *adjustment.m_apSpeedAlgorithms[method];
  // A false return leaves the tested mark as it was; it is not cleared here.
  if (algorithm.RunTestScenario(*adjustment.m_pWorkbook, scenario, m_inputs, m_inputs.m_aScenarios[scenario], parallel,
                                m_fUpperSpeed)) {
    algorithm.SetTested(true);
  }
}

}  // namespace aeolyx_engine_lib
