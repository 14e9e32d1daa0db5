#pragma once
// Runs an MCP performance test: every scenario of the test inputs for
// every speed algorithm of a long-term adjustment, on the calling thread
// for one scenario and as jobs of the global thread pool for several. The
// performance-test dialog owns one, starts the run and polls it.

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/thread_pool.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;

class CWorkhorseMCP : public callbacks::CCallbackTransmitter {
 public:
  // A default algorithm of each method the test offers.
  CWorkhorseMCP();
  CWorkhorseMCP(const CWorkhorseMCP&) = delete;
  CWorkhorseMCP& operator=(const CWorkhorseMCP&) = delete;
  // Cancels the run and waits for its jobs: none outlives what it reads.
  ~CWorkhorseMCP() override;

  // A submitted scenario job has not finished.
  bool IsTestRunning() const;
  // The submitted jobs that have ended (one per scenario and speed
  // algorithm), for the progress of a running test.
  std::size_t GetFinishedJobCount() const;
  // Lays out the scenarios, fits every speed algorithm once, gives each
  // fresh results and fixes the run's speed bound: everything the scenarios
  // share, made before any of them runs (they then only read it).
  void PrepareTest(CLongTermAdjustment& adjustment);
  // PrepareTest, then the scenarios. Returns at once with several
  // scenarios; poll IsTestRunning. Until the last scenario has ended the
  // workbook's changers refuse to start (CWorkbookChangeBlock).
  void RunTestScenarios(CLongTermAdjustment& adjustment);
  // Scenario i for every speed algorithm; an algorithm whose test ran is
  // marked tested.
  void RunTestScenario(CLongTermAdjustment& adjustment, std::size_t scenario, bool parallel);
  // Scenario i for the speed algorithm at the given place only.
  void RunTestScenarioOfMethod(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t method,
                               bool parallel);
  // The places of the adjustment's speed algorithms, those whose scenarios
  // cost most first (list order among equals). Queued in this order the
  // long jobs start at once and the short ones fill the cores at the end,
  // rather than a long one starting last and running alone.
  static std::vector<std::size_t> GetMethodsByCost(const CLongTermAdjustment& adjustment);
  // Asks the jobs to stop (a queued job then ends at once) and waits for
  // every submitted one.
  void CancelAndWait();
  // Waits for every submitted job to run to its end, for callers that show
  // the results at once (previews, reports).
  void WaitForTest() { WaitForJobs(); }

  std::map<std::int32_t, std::unique_ptr<CMCPAlgorithm>> m_mapDefaultAlgorithms;
  CMCPPerformanceTestInputs m_inputs;

 private:
  void WaitForJobs();
  // Cancelled through the receiver or by CancelAndWait.
  bool IsStopped() const { return m_bStop || IsCancelled(); }

  std::vector<std::future<task_manager::ETaskResults>> m_aJobs;
  std::atomic<bool> m_bStop{false};  // works without a receiver too
  float m_fUpperSpeed = 0.0f;  // of the run, fixed before its jobs start
  mutable std::mutex m_mutex;
};

}  // namespace aeolyx_engine_lib
