/*
 * Fills the gaps of all target columns of one kind within a single dataset, starting with an
 * anchor column that the Markov chain may complete. The anchor takes values from a turbulence
 * model (speed deviations only), then from other sensors, then from the chain; each stage gets
 * only the gaps the earlier ones left. The other targets follow and are filled from sensors alone,
 * the finished anchor among their possible sources. The column statuses carry the remaining gaps
 * from stage to stage, so the order of the stages must stay.
 */
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Names of columns as the gap-filling texts give them.
constexpr std::int32_t kNamingStyle = 1;

bool IsKind(const STypeSubtypeKey& kind, EMeasurementType type, EMeasurementSubtype subtype) {
  return kind.m_iType == ToCode(type) && kind.m_iSubtype == ToCode(subtype);
}

// An unknown ID gives an empty label, so the report lines can be built without checking the column
// first.
std::string LabelOf(const CDataFrame& frame, const std::string& id) {
  const CDataColumn* column = frame.FindColumnByID(id);
  return column != nullptr ? column->GetLabel(true) : std::string();
}

// A Markov record of the column as it stands, nothing filled yet (its
// statistics when asked for).
SReconstructionResultsIntraDataset StartMarkovRecord(const CDataFrame& frame, const std::string& id,
                                                     bool withStatistics) {
  // Callers add this record even when nothing is filled, so its chain starts empty and flagging by
  // it marks no steps.
  SReconstructionResultsIntraDataset record;
  record.m_iKind = kResultsKindMarkov;
  record.m_filledSteps = CSegmentChain(frame);
  if (withStatistics && frame.FindColumnByID(id) != nullptr) {
    record.m_statsBefore = GetRecordStats(frame, id, CFilterCriteria(frame));
    // Until the chain fills anything the column stays as it was.
    record.m_statsAfter = record.m_statsBefore;
  }
  return record;
}

}  // namespace

// Returns 1 when the kind is done, also when it has no targets, and -1 once cancelled. A cancel
// takes nothing back: columns written and records added up to then stay, and m_bStillToFill tells
// which targets were not finished.
std::int32_t CWorkhorseReconstruction::ReconstructKindByPatterns(
    const STypeSubtypeKey& kind, IDataFrameChangerBase& changer, const std::vector<std::string>& targets,
    CVizadivaObservedPatterns& patterns, const CModSettingsReconstruction& settings, CModResultsReconstruction& results,
    CColumnStatusCollection& statuses, std::int32_t runSeed) const {
  // Comes before any reporting, so that a kind without targets leaves no heading in the report.
  if (targets.empty()) {
    return 1;
  }
  CDataFrame& frame = changer.GetDataFrame();
  const CDataFrameQuery query(&frame);
  changer.RecalculateStaleCalculatedColumns();
  const std::string anchor = statuses.ChooseAnchorColumn(targets);
  const bool speedSD = IsKind(kind, EMeasurementType::HWS, EMeasurementSubtype::SD);

  // The indentation runs 0 for the kind, 1 for the heading of the patterns, 2 for their table, 1
  // again for the anchor's line and 2 for its steps. The decreases after the anchor and at the end
  // of the method undo the two levels still open here.
  if (callbacks::CTextReport* report = GetTextReport()) {
    AddReportLine("Reconstructing " + GetDefaultTypeSubtypeNames(kind).m_sName);
    IncreaseReportIndent();
    AddReportLine("Observed shear patterns:");
    IncreaseReportIndent();
    if (IsKind(kind, EMeasurementType::HWS, EMeasurementSubtype::MEAN) || speedSD) {
      patterns.WriteShearTable(*report, kind.m_iSubtype);
    } else if (kind.m_iType == ToCode(EMeasurementType::WD)) {
      patterns.BuildVeerTable();
    } else if (kind.m_iType == ToCode(EMeasurementType::TMP)) {
      patterns.BuildTemperatureGradientTable();
    }
    DecreaseReportIndent();
    AddReportBlankLine();
    AddReportLine("Reconstructing anchor column '" + LabelOf(frame, anchor) + "' using pattern-based mechanism");
    IncreaseReportIndent();
  }

  // May be null. The anchor is then still filled from other sensors, but the turbulence model and
  // the chain, which need its gaps, are passed over.
  SColumnStatus* anchorStatus = statuses.GetColumnStatus(anchor);
  if (speedSD && anchorStatus != nullptr && anchorStatus->m_pGaps != nullptr) {
    // The model fills only where no other deviation of the kind has data,
    // which shearing from it would fill better.
    CSegmentChain toFill(*anchorStatus->m_pGaps);
    // Works on a copy of the gaps. If the anchor misses 100 to 109 and another deviation has 100
    // to 104, the model gets 105 to 109, while m_pGaps keeps 100 to 104 for the sensors.
    for (const std::string& id : targets) {
      const SColumnStatus* other = id == anchor ? nullptr : statuses.GetColumnStatus(id);
      if (other != nullptr && other->m_pValidData != nullptr) {
        toFill.Not(*other->m_pValidData);
      }
    }
    if (!toFill.IsEmpty()) {
      ReportStatus("Reconstructing '" + LabelOf(frame, anchor) + "' with TI lookup table...", true);
      SReconstructionResultsIntraDataset record;
      record.m_iKind = kResultsKindTurbulenceModel;
      const std::int64_t filled = ReconstructSDFromTurbulenceModel(changer, anchor, toFill, record);
      // Subtracts what the model filled and not what it was asked to fill, so a step it could not
      // fill stays a gap for the sensors and the chain.
      anchorStatus->m_pGaps->Not(record.m_filledSteps);
      results.AddIntraDatasetResults(frame, anchor, record);
      if (settings.m_bFlagReconstructedData) {
        changer.FlagColumn(anchor, settings.m_idFlagWithinDataset2, record.m_filledSteps, true);
      }
      AddReportLine("Reconstructed " +
                    (settings.m_bFlagReconstructedData ? "(and flagged with '" + settings.m_idFlagWithinDataset2 + "') "
                                                       : std::string()) +
                    utilities::Int64ToString(filled, true) + " time steps using TI lookup table");
    }
  }

  ReportStatus("Reconstructing '" + query.GetColumnName(anchor, kNamingStyle) + "' with pattern-based mechanism...",
               true);
  // Takes the steps it fills out of the anchor's gaps, so the chain below gets only those no
  // sensor could fill.
  ReconstructColumnFromOtherSensors(changer, anchor, patterns, settings, statuses, results);
  if (IsCancelled()) {
    return -1;
  }
  // Started after the sensors have filled their part, so the statistics before the chain include
  // their values.
  SReconstructionResultsIntraDataset markov = StartMarkovRecord(frame, anchor, m_bRecordStatistics);
  if (settings.m_eMechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED && anchorStatus != nullptr &&
      anchorStatus->m_pGaps != nullptr) {
    ReportStatus("Filling gaps in '" + query.GetColumnName(anchor, kNamingStyle) + "' with Markov mechanism...", false);
    // Derived from the run's seed and the column's ID alone, so the column's seed does not depend
    // on which columns were filled earlier.
    std::int32_t seed = utilities::DeriveSeed(runSeed, anchor);
    const std::int64_t filled = ReconstructByMarkovChain(changer, anchor, *anchorStatus->m_pGaps, markov, seed);
    AddReportLine("Reconstructed " + utilities::Int64ToString(filled, true) + " time steps using Markov mechanism");
    anchorStatus->m_pGaps->Not(markov.m_filledSteps);
    if (IsCancelled()) {
      return -1;
    }
  }
  // Added whether or not the chain ran, so the anchor has a Markov record under either mechanism.
  results.AddIntraDatasetResults(frame, anchor, markov);
  if (settings.m_bFlagReconstructedData) {
    changer.FlagColumn(anchor, settings.m_idFlagMarkov, markov.m_filledSteps, true);
  }
  if (anchorStatus != nullptr) {
    // Means that the column has had its turn, not that it is complete: without the chain, gaps may
    // remain in m_pGaps.
    anchorStatus->m_bStillToFill = false;
  }
  DecreaseReportIndent();
  AddReportBlankLine();

  callbacks::CProgressTask progress(GetReceiver(), "Columns", targets, callbacks::kDefaultProgressIntervalMs);
  for (const std::string& id : targets) {
    if (id == anchor) {
      continue;
    }
    const std::string name = query.GetColumnName(id, kNamingStyle);
    ReportStatus("Reconstructing '" + name + "' using pattern-based mechanism...", true);
    AddReportLine("Reconstructing '" + name + "' using pattern-based mechanism");
    IncreaseReportIndent();
    // The anchor must be finished by now: steps missing at every sensor can be filled here only
    // because the chain has given the anchor values there.
    ReconstructColumnFromOtherSensors(changer, id, patterns, settings, statuses, results);
    // The chain never runs for these columns, so their Markov record always has no filled steps.
    results.AddIntraDatasetResults(frame, id, StartMarkovRecord(frame, id, m_bRecordStatistics));
    if (SColumnStatus* status = statuses.GetColumnStatus(id)) {
      status->m_bStillToFill = false;
    }
    progress.Step();
    // Checked after the column has its records and its status, so a cancel between two columns
    // leaves the earlier one fully entered.
    if (IsCancelled()) {
      return -1;
    }
    DecreaseReportIndent();
    AddReportBlankLine();
  }
  DecreaseReportIndent();
  return 1;
}

}  // namespace aeolyx_engine_lib
