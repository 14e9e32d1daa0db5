#pragma once
// How well gap filling reproduces data that is really there: copies of the
// datasets in a temporary workbook, cut into folds whose steps are hidden
// in training copies and kept alone in testing copies; gap filling with
// the user's settings on each training copy, compared with the testing
// copy mechanism by mechanism. The user's workbook is never changed.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/cross_validation.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/modifications/reconstruction_settings.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;
class CReconstructionResultsForOneDestinationColumn;
class CReconstructionUncertaintyTestOutputs;
class CSegmentChain;
class CWorkbook;
class CWorkhorseReconstruction;
class IWorkbookChanger;
class TriKey;

class CReconstructionUncertaintyTestInputs {
 public:
  virtual ~CReconstructionUncertaintyTestInputs();

  // The gap-filling settings to test.
  CWorkbookSettingsReconstruction m_settings;
  std::int64_t m_nFolds = 10;
  std::int64_t m_nIterations = 1;
};

// The settings of one tested dataset's folds: its columns to fill in every
// training copy, which also serve each other as pattern references, and
// MCP references of other datasets only.
CWorkbookSettingsReconstruction MakeFoldSettings(const CWorkbook& temporary,
                                                 const CWorkbookSettingsReconstruction& settings,
                                                 const std::string& datasetID, const std::vector<SFold>& folds);

class CWorkhorseReconstructionUncertainty : public callbacks::CCallbackTransmitter {
 public:
  CWorkhorseReconstructionUncertainty();
  // Waits for a job still running: no job outlives what it reads.
  ~CWorkhorseReconstructionUncertainty() override;

  // ---- The run (reconstruction_uncertainty_run.cpp) ----
  // Copies the datasets the settings involve, here on the caller's thread
  // while the workbook cannot change, then queues the run on the global
  // pool and returns; the job reads only those copies. False while an
  // earlier job runs. The inputs and outputs must outlive the job.
  bool Start(const CWorkbook& workbook, const CReconstructionUncertaintyTestInputs& inputs,
             CReconstructionUncertaintyTestOutputs& outputs);
  // The job's result: cancelled, completed (outputs' status 1) or failed;
  // failed when nothing was started.
  task_manager::ETaskResults Wait();
  // A job was started and has not ended yet.
  bool IsRunning() const {
    return m_job.valid() && m_job.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
  // The run itself, over a workbook that does not change meanwhile. A run
  // whose temporary workbook would not fit in the memory available is
  // refused before it starts (the outputs' failure flag, status -1).
  void Run(const CWorkbook& workbook, const CReconstructionUncertaintyTestInputs& inputs,
           CReconstructionUncertaintyTestOutputs& outputs);
  std::int64_t GetCurrentIteration() const { return m_nCurrentIteration.load(); }

  // Bytes of the temporary workbook of one iteration and of the copies the
  // run starts from: every involved dataset twice and each tested dataset
  // twice per fold, with room for what gap filling keeps beside them.
  static std::uint64_t EstimateMemory(const CWorkbook& workbook, const CReconstructionUncertaintyTestInputs& inputs);

  // ---- Folds (reconstruction_uncertainty_folds.cpp) ----
  // A training and a testing copy of the dataset per fold, added to the
  // changer's (temporary) workbook; the list is empty when the dataset is
  // missing or the run was cancelled.
  void CreateFoldDatasets(std::int64_t folds, const std::string& datasetID, IWorkbookChanger& changer,
                          std::vector<SFold>& foldList) const;
  // Hides each fold's steps of the tested columns in its training copy and
  // every other valid step in its testing copy. Per measurement type of a
  // tested column, half the steps at which all its mean columns are valid
  // are first split into folds common to them all; the rest of each
  // column's valid steps into folds of its own. Draws from `state`.
  void PrepareFolds(const std::vector<SFold>& foldList, const std::string& datasetID,
                    const std::vector<TriKey>& columnsToReconstruct, std::int32_t& state,
                    IWorkbookChanger& changer) const;

 private:
  void RunIteration(const CWorkbook& workbook, const CReconstructionUncertaintyTestInputs& inputs,
                    const std::vector<CDatasetMetadata>& tested, std::int32_t& state,
                    CReconstructionUncertaintyTestOutputs& outputs);
  void RunFolds(std::int64_t iteration, const CDatasetMetadata& dataset, const std::vector<SFold>& folds,
                const CWorkbookSettingsReconstruction& foldSettings, const CWorkhorseReconstruction& workhorse,
                CWorkbook& temporary, CReconstructionUncertaintyTestOutputs& outputs) const;
  void EvaluateFold(std::int64_t iteration, const std::string& datasetID, std::int64_t fold, const TriKey& key,
                    const CFilterCriteria& testingFilter, const CDataFrame& copyFrame,
                    const CSegmentChain& validInCopy, const CDataFrame& testingFrame, const CDataFrame& trainingFrame,
                    const CReconstructionResultsForOneDestinationColumn& results,
                    CReconstructionUncertaintyTestOutputs& outputs) const;

  std::atomic<std::int64_t> m_nCurrentIteration{0};
  // The copies a started job reads, and the job.
  std::unique_ptr<CWorkbook> m_pSource;
  std::future<task_manager::ETaskResults> m_job;
};

}  // namespace aeolyx_engine_lib
