#pragma once
// The bootstrap test of a long-term adjustment's regressions: the
// extension run many times, each by an orphan copy whose MCP algorithms
// fit a resample (draws with replacement) of their concurrent data, and
// the spread of the extended dataset's figures over the runs.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;
class CWorkbook;

struct CRegressionUncertaintyTestInputs {
  virtual ~CRegressionUncertaintyTestInputs() = default;
  std::int64_t m_nAdjustmentID = 0;
  std::int64_t m_nIterations = 100;
  // How often a running test reports (its remaining tasks, which refresh
  // the dialog's results): once a second; a test of the dialog shortens it,
  // so that refreshes come while iterations run at any machine's speed.
  std::int64_t m_nReportIntervalMs = 1000;
  // Called on the worker after each iteration has added its figures, none
  // unless set: a test holds the run there until it has done what it
  // checks while the run goes on.
  std::function<void()> m_fnAfterIteration;
};

class CRegressionUncertaintyTestOutputs {
 public:
  class CRegressionUncertaintyTestIterationOutputs {
   public:
    virtual ~CRegressionUncertaintyTestIterationOutputs() = default;
    // Empty without a text of the type.
    std::string GetTypeText(std::int32_t type) const;

    CDataFrameStats m_stats;  // of the extended dataset
    std::map<std::int32_t, std::string> m_mapTexts;  // the fitted relation by column type
  };

  virtual ~CRegressionUncertaintyTestOutputs() = default;

  // No iterations; the units of the adjustment's target speed (3) and
  // temperature (6), degrees (14) for directions (5).
  void Prepare(const CWorkbook& workbook, const CRegressionUncertaintyTestInputs& inputs);
  void AddIteration(CRegressionUncertaintyTestIterationOutputs iteration);
  // Per iteration: the speed's or the temperature's mean of monthly means
  // (the user's completeness choice), the direction mean; empty for another
  // type.
  std::vector<float> GetIterationValues(std::int32_t type) const;
  // Count, mean, extremes and spread of the values (directional for 5).
  CStatsBasic GetIterationStats(std::int32_t type) const;
  // The values in automatic bins, in the type's units.
  CVizadivaFrequencyByBin GetIterationFrequencyByBin(std::int32_t type) const;
  // 0 without units for the type.
  std::int32_t GetTypeUnits(std::int32_t type) const;
  std::size_t GetIterationCount() const;
  // The n-th finished iteration handed to `read` under the lock, as the
  // test may be adding one; false, and `read` not called, beyond the list.
  bool ReadIteration(std::size_t n,
                     const std::function<void(const CRegressionUncertaintyTestIterationOutputs&)>& read) const;

 private:
  std::vector<CRegressionUncertaintyTestIterationOutputs> m_aIterations;
  std::map<std::int32_t, std::int32_t> m_mapUnits;
  mutable std::mutex m_mutex;
};

class CRegressionUncertaintyWorkhorse : public callbacks::CCallbackTransmitter {
 public:
  explicit CRegressionUncertaintyWorkhorse(const CWorkbook& workbook) : m_pWorkbook(&workbook) {}
  ~CRegressionUncertaintyWorkhorse() override;

  // One job per iteration on a private pool, polled at the inputs' report
  // interval (once a second); a
  // cancel drops the queued iterations and waits for the running ones.
  // The workbook's changers refuse to start while it runs.
  // 2 when every iteration ran, 4 when cancelled, 5 without the adjustment
  // or, with its reason reported, when no adjustment is made from its
  // concurrent pairs.
  task_manager::ETaskResults RunBootstrap(const CRegressionUncertaintyTestInputs& inputs,
                                          CRegressionUncertaintyTestOutputs& outputs);
  // An orphan copy of the adjustment, its algorithms seeded from the run's
  // state (one at a time), extends and gives its figures; 2, or 5 with
  // nothing added when the copy refuses to extend.
  task_manager::ETaskResults RunIteration(CLongTermAdjustment& adjustment, CRegressionUncertaintyTestOutputs& outputs,
                                          std::atomic<std::int32_t>& state);

 private:
  const CWorkbook* m_pWorkbook;  // never owned
  std::mutex m_mutex;            // the copies of the adjustment under test
};

// Runs the test on the process-wide pool and returns "running" at once;
// the receiver, while it lives, gets the progress and, at the end, a
// finished notification of a task without a name. The workbook, the
// inputs and the outputs must outlive the run; the workbook's changers
// refuse to start from the call until the run has ended.
std::string StartRegressionUncertaintyTest(const CWorkbook& workbook, const CRegressionUncertaintyTestInputs& inputs,
                                           CRegressionUncertaintyTestOutputs& outputs,
                                           const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
