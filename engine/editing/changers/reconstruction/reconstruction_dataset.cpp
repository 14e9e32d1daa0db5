#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/linked_columns_to_fill.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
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

// A calculated column whose definition reads the other: its values change
// when the other's do.
bool IsComputedFrom(const CDataFrame& frame, const CDataColumn& column, const CDataColumn& other) {
  return column.IsCalculated() && column.GetCalculator()->GetDefinition()->UsesColumn(frame, &other);
}

// No column of the list reads a column of the others (itself aside), as
// `reads` judges, so that writing those leaves these as they were.
template <typename FReads>
bool NoneReadsAny(const std::vector<std::string>& ids, const std::vector<std::string>& others, const CDataFrame& frame,
                  FReads reads) {
  for (const std::string& id : ids) {
    const CDataColumn* column = frame.FindColumnByID(id);
    for (const std::string& otherID : others) {
      const CDataColumn* other = frame.FindColumnByID(otherID);
      if (column != nullptr && other != nullptr && column != other && reads(*column, *other)) {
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
  const std::vector<STypeSubtypeKey> kinds = {MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN),
                                              MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                                              MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD),
                                              MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::MEAN)};
  std::vector<std::string> ofKinds;
  for (const STypeSubtypeKey& kind : kinds) {
    for (const std::string& id : GetColumnIDsOfType(targetColumns, kind)) {
      ofKinds.push_back(id);
    }
  }
  // The targets of no kind are left to the Markov chain, as the kinds clear
  // every target of theirs: the columns with gaps left after them are these.
  std::vector<std::string> left;
  std::vector<CSegmentChain> gapsLeft;
  for (const std::string& id : statuses.GetColumnsWithGapsLeft()) {
    if (std::find(ofKinds.begin(), ofKinds.end(), id) == ofKinds.end()) {
      left.push_back(id);
      gapsLeft.push_back(*statuses.GetColumnStatus(id)->m_pGaps);
    }
  }
  const bool markovStage = settings.m_eMechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  std::vector<SMarkovPath> paths(left.size());
  std::atomic<std::uint64_t> drawn{0};
  const auto draw = [&](std::size_t k) {
    std::int32_t seed = utilities::DeriveSeed(runSeed, left[k]);
    if (!IsCancelled()) {
      DrawMarkovPath(frame, left[k], gapsLeft[k], seed, paths[k]);
    }
    ++drawn;
  };
  // A column computed from none of the targets takes nothing from their
  // filling (a link, as a deviation's to its mean, reads none of its
  // values), unless it is flagged with them (flags reach a target's linked
  // columns): such columns' paths are drawn on a thread of their own (and
  // every core) while the kinds are filled, and written after them, unless
  // the caller keeps the work on its thread. The thread is stopped and
  // joined on every way out.
  std::promise<void> drawing;
  std::future<void> drawnEarly = drawing.get_future();
  const bool early = markovStage && !left.empty() && !settings.m_bFlagReconstructedData &&
                     !utilities::CPiecesStayOnThisThread::IsInForce() &&
                     NoneReadsAny(left, targets, frame, [&frame](const CDataColumn& column, const CDataColumn& other) {
                       return IsComputedFrom(frame, column, other);
                     });
  std::jthread beside;
  if (early) {
    beside = std::jthread([&](const std::stop_token& stop) {
      try {
        // Half the cores take the columns, so that the kinds' own parallel
        // tables, and the reports and Cancel between them, are not starved.
        task_manager::RunPieces(task_manager::g_ThreadPool, left.size(),
                                std::max(1u, platform::GetUsableProcessorCount() / 2), [&](std::size_t k) {
                                  if (!stop.stop_requested()) {
                                    draw(k);
                                  }
                                });
        drawing.set_value();
      } catch (...) {
        drawing.set_exception(std::current_exception());
      }
    });
  }

  for (const STypeSubtypeKey& kind : kinds) {
    const std::int32_t result = ReconstructKindByPatterns(kind, changer, GetColumnIDsOfType(targetColumns, kind),
                                                          patterns, settings, results, statuses, runSeed);
    progress.Step();
    if (result != 1) {
      outcome.m_iResult = result;
      return outcome;
    }
  }

  if (markovStage && !left.empty()) {
    callbacks::CProgressTask markov(GetReceiver(), "MarkovGapFill", left, callbacks::kDefaultProgressIntervalMs);
    const auto waiting = [&] { markov.SetProgress(drawn.load()); };
    // A column flagged as filled passes the flag to its linked columns: a
    // deviation is drawn after its mean is written.
    const bool together = NoneReadsAny(left, left, frame, [](const CDataColumn& column, const CDataColumn& other) {
      return column.DependsOn(&other);
    });
    if (early) {
      while (drawnEarly.wait_for(kWaitingInterval) != std::future_status::ready) {
        waiting();
      }
      drawnEarly.get();
    } else if (together) {
      // The paths are drawn on every core while this thread keeps the
      // progress going.
      task_manager::RunPiecesWhileWaiting(task_manager::g_ThreadPool, left.size(), platform::GetUsableProcessorCount(),
                                          draw, kWaitingInterval, waiting);
    }
    for (std::size_t k = 0; k < left.size(); ++k) {
      const CDataColumn* column = frame.FindColumnByID(left[k]);
      ReportStatus("Filling gaps in '" + (column != nullptr ? column->GetLabel(true) : left[k]) +
                       "' using Markov mechanism...",
                   false);
      if (!early && !together) {
        // A column computed from another one to fill changes when that one
        // is written: each is drawn after the ones before it are written.
        draw(k);
      }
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
      waiting();
    }
  }
  progress.Step();
  outcome.m_iResult = 1;
  return outcome;
}

}  // namespace aeolyx_engine_lib
