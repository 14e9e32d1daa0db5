#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/linked_columns_to_fill.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

// The shear of mean speeds follows the power law.
constexpr std::int32_t kPowerLaw = 1;

// The listed columns of the frame, each followed by its linked statistic
// columns of the subtypes gap filling fills for its type; each once.
std::vector<std::string> CloseOverLinkedColumns(const CDataFrame& frame, const std::vector<std::string>& listed) {
  std::vector<std::string> closed;
  const auto add = [&closed](const std::string& id) {
    if (std::find(closed.begin(), closed.end(), id) == closed.end()) {
      closed.push_back(id);
    }
  };
  for (const std::string& id : listed) {
    CDataColumn* column = frame.FindColumnByID(id);
    if (column == nullptr) {
      continue;
    }
    add(id);
    for (const CDataColumn* child : GetLinkedColumnsToFill(*column)) {
      add(child->GetID());
    }
  }
  return closed;
}

// How often the thread that waits for columns drawn elsewhere reports.
constexpr std::chrono::milliseconds kWaitingInterval{50};

// No column of the list is computed from another of the list, so that
// writing one leaves the others as they were.
bool DependOnNoneOfEachOther(const CDataFrame& frame, const std::vector<std::string>& ids) {
  std::vector<const CDataColumn*> columns;
  for (const std::string& id : ids) {
    columns.push_back(frame.FindColumnByID(id));
  }
  for (const CDataColumn* column : columns) {
    for (const CDataColumn* other : columns) {
      if (column != nullptr && other != nullptr && column != other && column->DependsOn(other)) {
        return false;
      }
    }
  }
  return true;
}

// Lowers the report's indentation when the run leaves, whatever the path.
class CReportIndent {
 public:
  explicit CReportIndent(const callbacks::CCallbackTransmitter& transmitter) : m_transmitter(transmitter) {
    m_transmitter.IncreaseReportIndent();
  }
  ~CReportIndent() { m_transmitter.DecreaseReportIndent(); }
  CReportIndent(const CReportIndent&) = delete;
  CReportIndent& operator=(const CReportIndent&) = delete;

 private:
  const callbacks::CCallbackTransmitter& m_transmitter;
};

}  // namespace

SDatasetReconstructionOutcome CWorkhorseReconstruction::ReconstructDataset(CDataFrame& frame,
                                                                           const CModSettingsReconstruction& settings,
                                                                           CModResultsReconstruction& results) const {
  SDatasetReconstructionOutcome outcome;
  AddReportLine("Starting pattern-based reconstruction of '" + CDataFrameQuery(&frame).GetDatasetName() + "'");
  const CReportIndent indent(*this);
  const CDateRange range = settings.m_dateRange.IsSet() ? settings.m_dateRange.GetRange() : frame.GetDateRange();
  if (frame.GetTimeStep() <= 0 || !date_time_functions::IsOnTimeGrid(frame, range.GetStart())) {
    AddReportLine("Exiting because of misalignment at start of interval");
    return outcome;
  }
  if (!date_time_functions::IsOnTimeGrid(frame, range.GetEnd())) {
    AddReportLine("Exiting because of misalignment at end of interval");
    return outcome;
  }
  const std::int64_t steps = frame.GetNumberOfTimeSteps();
  const std::int64_t first = std::max<std::int64_t>(date_time_functions::GetTimeStepIndex(frame, range.GetStart()), 0);
  const std::int64_t last =
      std::min<std::int64_t>(date_time_functions::GetTimeStepIndex(frame, range.GetEnd()) - 1, steps - 1);
  const CSegmentChain period = first <= last ? CSegmentChain(frame, CSegment(first, last)) : CSegmentChain(frame);

  const std::vector<std::string> targets = CloseOverLinkedColumns(frame, settings.m_asColumnsToReconstruct);
  const std::vector<std::string> references = CloseOverLinkedColumns(frame, settings.m_asPatternReferenceColumns);
  CColumnStatusCollection statuses(frame, targets, references, settings.m_bReplaceFlaggedData, period, first < steps);
  for (const SColumnStatus& status : statuses.GetStatuses()) {
    if (status.m_bHasShadedDataInPeriod) {
      outcome.m_astrColumnsWithShadedData.push_back(status.m_sColumnID);
    }
  }

  std::vector<CDataColumn*> targetColumns;
  for (const std::string& id : targets) {
    targetColumns.push_back(frame.FindColumnByID(id));
  }
  callbacks::CProgressTask progress(GetReceiver(), "Pattern-based reconstruction",
                                    {"direction", "speed", "speed SD", "temperature", "Markov"},
                                    callbacks::kDefaultProgressIntervalMs);
  CVizadivaObservedPatterns patterns(frame, settings, kPowerLaw);
  patterns.SetCallbackReceiver(GetReceiver());
  CDataFrameChangerReconstruction changer(frame);
  const std::int32_t runSeed = m_oRunSeed.value_or(utilities::GetRandomSeed());
  for (const STypeSubtypeKey& kind : {MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN),
                                      MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                                      MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD),
                                      MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::MEAN)}) {
    const std::int32_t result = ReconstructKindByPatterns(kind, changer, GetColumnIDsOfType(targetColumns, kind),
                                                          patterns, settings, results, statuses, runSeed);
    progress.Step();
    if (result != 1) {
      outcome.m_iResult = result;
      return outcome;
    }
  }

  const std::vector<std::string> left = statuses.GetColumnsWithGapsLeft();
  if (settings.m_eMechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED && !left.empty()) {
    callbacks::CProgressTask markov(GetReceiver(), "MarkovGapFill", left, callbacks::kDefaultProgressIntervalMs);
    std::vector<SMarkovPath> paths(left.size());
    std::atomic<std::uint64_t> drawn{0};
    const auto draw = [&](std::size_t k) {
      const CDataColumn* column = frame.FindColumnByID(left[k]);
      ReportStatus("Filling gaps in '" + (column != nullptr ? column->GetLabel(true) : left[k]) +
                       "' using Markov mechanism...",
                   false);
      std::int32_t seed = utilities::DeriveSeed(runSeed, left[k]);
      if (!IsCancelled()) {
        DrawMarkovPath(frame, left[k], *statuses.GetColumnStatus(left[k])->m_pGaps, seed, paths[k]);
      }
      ++drawn;
    };
    const auto write = [&](std::size_t k) {
      SReconstructionResultsIntraDataset record;
      record.m_iKind = kResultsKindMarkov;
      WriteMarkovPath(changer, left[k], paths[k], record);
      // The column's path is written: its memory goes back at once.
      paths[k] = SMarkovPath();
      results.AddIntraDatasetResults(frame, left[k], record);
      if (settings.m_bFlagReconstructedData) {
        changer.FlagColumn(left[k], settings.m_idFlagMarkov, record.m_filledSteps, true);
      }
      statuses.GetColumnStatus(left[k])->m_bStillToFill = false;
      markov.SetProgress(drawn.load());
    };
    if (DependOnNoneOfEachOther(frame, left)) {
      // The paths are drawn on every core while this thread keeps the
      // progress going, then written one column after another.
      task_manager::RunPiecesWhileWaiting(task_manager::g_ThreadPool, left.size(), platform::GetUsableProcessorCount(),
                                          draw, kWaitingInterval, [&] { markov.SetProgress(drawn.load()); });
      for (std::size_t k = 0; k < left.size(); ++k) {
        write(k);
      }
    } else {
      // A column computed from another one to fill changes when that one is
      // written: one after another.
      for (std::size_t k = 0; k < left.size(); ++k) {
        draw(k);
        write(k);
      }
    }
  }
  progress.Step();
  outcome.m_iResult = 1;
  return outcome;
}

}  // namespace aeolyx_engine_lib
