/*
 * Fits one long-term adjustment many times to resampled data and gathers the figures of the runs.
 * StartRegressionUncertaintyTest queues a job on the process-wide pool; its workhorse clears the
 * outputs and gives a private pool one job per iteration. Such a job copies the adjustment into an
 * orphan, seeds the copy's algorithms, extends the data and appends its figures to the shared
 * outputs. The outputs' mutex lets a dialog read finished iterations while others run, and the
 * workhorse's mutex covers the copying and the status reports. The getters work on whatever has
 * been added so far.
 */
#include "engine/editing/modifications/longterm/regression_uncertainty_bootstrap.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/orphan_lta_changer.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The state every run's seeds are drawn from.
constexpr std::int32_t kBootstrapStartState = -6912;

// Stops at the first entry with the ID. An entry of another class gives null through the cast,
// just as an unknown ID does. The workbook's list keeps ownership.
CLongTermAdjustment* FindAdjustment(const CWorkbook& workbook, std::int64_t id) {
  for (const auto& adjustment : workbook.m_apAdjustments) {
    if (adjustment->GetID() == id) {
      return dynamic_cast<CLongTermAdjustment*>(adjustment.get());
    }
  }
  return nullptr;
}

}  // namespace

std::string CRegressionUncertaintyTestOutputs::CRegressionUncertaintyTestIterationOutputs::GetTypeText(
    std::int32_t type) const {
  const auto text = m_mapTexts.find(type);
  return text != m_mapTexts.end() ? text->second : std::string();
}

void CRegressionUncertaintyTestOutputs::Prepare(const CWorkbook& workbook,
                                                const CRegressionUncertaintyTestInputs& inputs) {
  const std::lock_guard lock(m_mutex);
  m_aIterations.clear();
  // A negative count cast to size_t would ask for an enormous reserve and throw, so it becomes 0.
  m_aIterations.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, inputs.m_nIterations)));
  m_mapUnits.clear();
  // Without the adjustment or its target dataset, speed and temperature get no entry and
  // GetTypeUnits answers 0 for them.
  if (const CLongTermAdjustment* adjustment = FindAdjustment(workbook, inputs.m_nAdjustmentID)) {
    if (const CDataset* target = workbook.GetDataset(adjustment->m_sTargetDatasetID)) {
      const CDataFrameQuery query(target->m_pDataFrame.get());
      for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::TMP}) {
        m_mapUnits[ToCode(type)] = query.GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(type))).m_iUnits;
      }
    }
  }
  // Directions are in degrees whatever the target holds, hence outside the conditions.
  m_mapUnits[ToCode(EMeasurementType::WD)] = ToCode(EUnit::DEGREES);
}

void CRegressionUncertaintyTestOutputs::AddIteration(CRegressionUncertaintyTestIterationOutputs iteration) {
  const std::lock_guard lock(m_mutex);
  // The order is that of finishing, not of queueing: entry n need not come from the n-th job.
  m_aIterations.push_back(std::move(iteration));
}

// Copies the values out under the lock, so that the caller can work on them while iterations go
// on. For directions the list may be shorter than GetIterationCount.
std::vector<float> CRegressionUncertaintyTestOutputs::GetIterationValues(std::int32_t type) const {
  const std::lock_guard lock(m_mutex);
  std::vector<float> values;
  for (const auto& iteration : m_aIterations) {
    if (type == ToCode(EMeasurementType::HWS)) {
      values.push_back(GetPreferredMoMM(iteration.m_stats.m_speedStats));
    } else if (type == ToCode(EMeasurementType::TMP)) {
      values.push_back(GetPreferredMoMM(iteration.m_stats.m_temperatureStats));
    } else if (type == ToCode(EMeasurementType::WD)) {
      // An iteration of no mean direction adds none (not north).
      if (const std::optional<float> mean = iteration.m_stats.GetKnownDirectionMean()) {
        values.push_back(*mean);
      }
    }
  }
  return values;
}

// Takes no lock itself: GetIterationValues locks the mutex, which one thread must not lock twice.
// The flag marks directions, for which 350 and 10 degrees lie 20 apart, not 340.
CStatsBasic CRegressionUncertaintyTestOutputs::GetIterationStats(std::int32_t type) const {
  CStatsBasic stats;
  stats.Calculate(GetIterationValues(type), type == ToCode(EMeasurementType::WD));
  return stats;
}

CVizadivaFrequencyByBin CRegressionUncertaintyTestOutputs::GetIterationFrequencyByBin(std::int32_t type) const {
  CVizadivaFrequencyByBin unit;
  unit.BinValues(GetIterationValues(type), GetTypeUnits(type), std::string());
  return unit;
}

std::int32_t CRegressionUncertaintyTestOutputs::GetTypeUnits(std::int32_t type) const {
  const std::lock_guard lock(m_mutex);
  const auto units = m_mapUnits.find(type);
  return units != m_mapUnits.end() ? units->second : 0;
}

std::size_t CRegressionUncertaintyTestOutputs::GetIterationCount() const {
  const std::lock_guard lock(m_mutex);
  return m_aIterations.size();
}

// `read` must not call a locking method of these outputs, which would lock the held mutex again,
// nor keep the reference, as a later Prepare destroys the element.
bool CRegressionUncertaintyTestOutputs::ReadIteration(
    std::size_t n, const std::function<void(const CRegressionUncertaintyTestIterationOutputs&)>& read) const {
  const std::lock_guard lock(m_mutex);
  if (n >= m_aIterations.size()) {
    return false;
  }
  read(m_aIterations[n]);
  return true;
}

CRegressionUncertaintyWorkhorse::~CRegressionUncertaintyWorkhorse() {
  utilities::OutputDebugText("CRegressionUncertaintyWorkhorse destructor\n");
}

// The results of the single iterations are not gathered. If 3 of 100 refuse to extend, the outputs
// hold 97 entries and the run still counts as completed.
task_manager::ETaskResults CRegressionUncertaintyWorkhorse::RunBootstrap(
    const CRegressionUncertaintyTestInputs& inputs, CRegressionUncertaintyTestOutputs& outputs) {
  // The iterations read the workbook without a lock.
  const CWorkbookChangeBlock block(*m_pWorkbook);
  ReportStatus("Performing bootstrap analysis...");
  // Comes before the checks below, so that a run that fails them leaves empty outputs and not the
  // figures of an earlier run.
  outputs.Prepare(*m_pWorkbook, inputs);
  CLongTermAdjustment* adjustment = FindAdjustment(*m_pWorkbook, inputs.m_nAdjustmentID);
  if (adjustment == nullptr) {
    return task_manager::TASK_RESULT_FAILED;
  }
  // No relation to resample: every iteration would be refused.
  if (const std::string why = adjustment->GetWhyNotSynthesizable(); !why.empty()) {
    ReportError(why);
    return task_manager::TASK_RESULT_FAILED;
  }
  std::ostringstream trace;
  trace << "Base ADJ = " << static_cast<const void*>(adjustment) << "\n";
  utilities::OutputDebugText(trace.str());
  // The jobs hold a reference to this state, so it is declared outside the block of the pool and
  // outlives it.
  std::atomic<std::int32_t> state{kBootstrapStartState};
  bool cancelled = false;
  {
    task_manager::CThreadPool pool;
    // A count of zero or less queues nothing, and the run ends as completed with no iterations.
    for (std::int64_t i = 0; i < inputs.m_nIterations; ++i) {
      pool.AddJob([this, adjustment, &inputs, &outputs, &state] {
        // The iterations fill the cores already; splitting one again would
        // wake idle parallel workers that only take turns with the others.
        const utilities::CPiecesStayOnThisThread oneOfMany;
        RunIteration(*adjustment, outputs, state);
        if (inputs.m_fnAfterIteration) {
          inputs.m_fnAfterIteration();
        }
      });
    }
    // At least 1 ms, so that an interval of zero or less does not turn the loop below into a busy
    // wait.
    const std::chrono::milliseconds interval(std::max<std::int64_t>(1, inputs.m_nReportIntervalMs));
    // Wakes once per interval until the pool is idle, so a cancel may be noticed up to one
    // interval late, a second by default.
    while (!pool.WaitUntilIdle(interval)) {
      if (IsCancelled()) {
        cancelled = true;
        // Drops the waiting jobs only. Iterations under way finish and may still add their
        // figures, and the loop goes on until they have.
        pool.ClearQueue();
      }
      const std::string text =
          "Uncertainty test has " + std::to_string(pool.GetQueuedJobCount()) + " tasks remaining";
      utilities::OutputDebugText(text + "\n");
      // Does not wait behind an iteration that is copying the adjustment: the report is left out
      // this time and tried again after the next interval.
      if (m_mutex.try_lock()) {
        ReportStatus(text);
        utilities::OutputDebugText("Waiting for tasks\n");
        m_mutex.unlock();
      } else {
        utilities::OutputDebugText("Wait loop failed to get lock\n");
      }
    }
    // Catches a cancel that came after the last pass of the loop, even if the iterations had all
    // run by then.
    cancelled = cancelled || IsCancelled();
  }
  return cancelled ? task_manager::TASK_RESULT_CANCELLED : task_manager::TASK_RESULT_COMPLETED;
}

// Runs on a thread of the private pool. Copying and seeding take turns under the lock; the long
// part, the extension, works on this call's own orphan and runs in parallel.
task_manager::ETaskResults CRegressionUncertaintyWorkhorse::RunIteration(CLongTermAdjustment& adjustment,
                                                                         CRegressionUncertaintyTestOutputs& outputs,
                                                                         std::atomic<std::int32_t>& state) {
  CLongTermAdjustment orphan(adjustment.m_pWorkbook);
  COrphanLTAChanger changer(orphan);
  {
    const std::lock_guard lock(m_mutex);
    changer.CopyFrom(adjustment);
    if (orphan.IsOrphan()) {
      for (const auto& algorithm : orphan.m_apSpeedAlgorithms) {
        algorithm->SetBootstrapSeed(state);
      }
      // There is a list of speed algorithms but one algorithm each for direction and temperature,
      // and either of these may be absent.
      for (CMCPAlgorithm* algorithm : {orphan.m_pDirectionAlgorithm.get(), orphan.m_pTemperatureAlgorithm.get()}) {
        if (algorithm != nullptr) {
          algorithm->SetBootstrapSeed(state);
        }
      }
    }
  }
  if (!changer.SynthesizeData()) {
    return task_manager::TASK_RESULT_FAILED;
  }
  CRegressionUncertaintyTestOutputs::CRegressionUncertaintyTestIterationOutputs iteration;
  // Copied out because the orphan dies at the end of this call.
  iteration.m_stats = orphan.m_outputs.m_statsExtended;
  iteration.m_mapTexts = orphan.m_outputs.m_mapAlgorithmDescriptions;
  outputs.AddIteration(std::move(iteration));
  return task_manager::TASK_RESULT_COMPLETED;
}

std::string StartRegressionUncertaintyTest(const CWorkbook& workbook, const CRegressionUncertaintyTestInputs& inputs,
                                           CRegressionUncertaintyTestOutputs& outputs,
                                           const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  // The receiver is held weakly: a dialog closed during the run is not
  // kept alive, nor told of the end.
  const std::weak_ptr<callbacks::ICallbackReceiver> weak = receiver;
  // From now: the job may start at any time after this returns.
  auto block = std::make_shared<const CWorkbookChangeBlock>(workbook);
  // `mutable` lets the job give up its own hold on the block, which a const capture would not
  // allow.
  const std::shared_ptr<task_manager::Task> task = task_manager::MakeTask([&workbook, &inputs, &outputs, weak,
                                                                           block]() mutable {
    task_manager::ETaskResults result = task_manager::TASK_RESULT_FAILED;
    {
      CRegressionUncertaintyWorkhorse workhorse(workbook);
      workhorse.SetCallbackReceiver(weak);
      result = workhorse.RunBootstrap(inputs, outputs);
      // Before the receiver hears of the end, which may let the user change
      // the workbook.
      block.reset();
      // Null once the receiver is gone; otherwise it is kept alive for the length of the call. It
      // is told of the end whether the run completed, failed or was cancelled.
      if (const auto living = weak.lock()) {
        const callbacks::CProgressTask finished(std::weak_ptr<callbacks::ICallbackReceiver>(), std::string(), 0, 0);
        living->OnTaskFinished(finished);
      }
    }
    return result;
  }).second;
  // The end is told through the receiver; nobody waits for the future.
  task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
  return "running";
}

}  // namespace aeolyx_engine_lib
