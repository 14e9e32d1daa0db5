/*
 * Fills the gaps of one column from other columns of the same frame, in two stages. Sensors
 * colocated with the column are tried first; a gap they leave takes the value of the valid
 * candidate nearest in height, carried to the target height by the observed patterns. The free
 * functions choose the columns and turn the filter into a flag a step. The member function runs
 * the stages in that order, and between them updates the flags, the calculated columns and the
 * statistics, since the second stage starts from what the first has left. The column's gap chain
 * in the status collection links the two: the second stage reads it, then takes its own fills out
 * of it.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

// Steps of one piece of the filling from other heights: enough to outweigh
// handing the piece to a core.
constexpr std::size_t kStepsPerRange = 2048;

// Appends in first-seen order and passes over null, so the result of a lookup by ID can be handed
// in directly. The order counts later: between candidates equally near in height, the earlier one
// is used.
void AddOnce(std::vector<const CDataColumn*>& columns, const CDataColumn* column) {
  if (column != nullptr && std::find(columns.begin(), columns.end(), column) == columns.end()) {
    columns.push_back(column);
  }
}

// The references, then the source columns of the kind of every calculated
// reference.
std::vector<const CDataColumn*> ExtendReferences(const CDataFrame& frame, const std::vector<std::string>& references,
                                                 const STypeSubtypeKey& kind) {
  std::vector<const CDataColumn*> extended;
  for (const std::string& id : references) {
    AddOnce(extended, frame.FindColumnByID(id));
  }
  // A second pass, so that the references themselves come before any source column. With
  // references A, calculated from B and C of the kind, and D, the result is A, D, B, C.
  for (const std::string& id : references) {
    const CDataColumn* reference = frame.FindColumnByID(id);
    if (reference == nullptr || !reference->IsCalculated()) {
      continue;
    }
    for (const CDataColumn* source : reference->GetInputColumns()) {
      // A calculated column can also have inputs of another kind, which could not stand in for the
      // destination's values.
      if (source != nullptr && source->GetType() == kind.m_iType && source->GetSubtype() == kind.m_iSubtype) {
        AddOnce(extended, source);
      }
    }
  }
  return extended;
}

// The references, then the other columns to fill of the kind from which no
// calculated reference is computed.
std::vector<const CDataColumn*> FindCandidates(const CDataFrame& frame, const CDataColumn& destination,
                                               const std::vector<std::string>& references,
                                               const std::vector<std::string>& others) {
  std::vector<const CDataColumn*> candidates;
  for (const std::string& id : references) {
    AddOnce(candidates, frame.FindColumnByID(id));
  }
  // Taken before the other columns are appended, so that these are tested against the references
  // alone and not against one another.
  const std::size_t referenceCount = candidates.size();
  for (const std::string& id : others) {
    const CDataColumn* column = frame.FindColumnByID(id);
    if (column == nullptr || column == &destination) {
      continue;
    }
    // Without references the range is empty and any_of gives false, so the other columns that are
    // found, apart from the destination, become candidates.
    const bool feedsAReference =
        std::any_of(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(referenceCount),
                    [column](const CDataColumn* reference) { return reference->DependsOn(column); });
    if (!feedsAReference) {
      AddOnce(candidates, column);
    }
  }
  return candidates;
}

// The frame's steps at which the column passes the filter, a flag a step.
std::vector<char> GetValidity(const CDataFrame& frame, const CDataColumn& column, const CFilterCriteria& filter) {
  // Starts as all zeros and has the length of the frame: a column passing at steps 3 and 5 of 8
  // gives 0 0 0 1 0 1 0 0. Indices outside the frame are dropped.
  std::vector<char> valid(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), 0);
  std::vector<std::int64_t> steps;
  GetFilteredSegmentChainForColumn(column, filter).GetTimeStepIndices(frame, steps);
  for (const std::int64_t i : steps) {
    if (i >= 0 && static_cast<std::size_t>(i) < valid.size()) {
      valid[static_cast<std::size_t>(i)] = 1;
    }
  }
  return valid;
}

// Gives the first match in the frame's column order, or null if there is none; the caller then
// keeps to the fixed displacement height of the metadata.
const CDataColumn* FindDisplacementHeightColumn(const CDataFrame& frame) {
  for (const CDataColumn* column : frame.GetColumns()) {
    if (column->GetType() == ToCode(EMeasurementType::DISPLACEMENT_HEIGHT) &&
        column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)) {
      return column;
    }
  }
  return nullptr;
}

}  // namespace

// Returns the number of steps filled by both stages together. If the column, its status or its gap
// chain is missing, it returns 0 before anything is changed and adds no record to the results.
std::int64_t CWorkhorseReconstruction::ReconstructColumnFromOtherSensors(IDataFrameChangerBase& changer,
                                                                         const std::string& columnID,
                                                                         CVizadivaObservedPatterns& patterns,
                                                                         const CModSettingsReconstruction& settings,
                                                                         CColumnStatusCollection& statuses,
                                                                         CModResultsReconstruction& results) const {
  CDataFrame& frame = changer.GetDataFrame();
  CDataColumn* destination = frame.FindColumnByID(columnID);
  SColumnStatus* status = statuses.GetColumnStatus(columnID);
  if (destination == nullptr || status == nullptr || status->m_pGaps == nullptr) {
    return 0;
  }
  const CFilterCriteria filter(frame);
  const STypeSubtypeKey kind{destination->GetType(), destination->GetSubtype()};
  SReconstructionResultsIntraDataset sameHeight;
  sameHeight.m_iKind = kResultsKindSameHeight;
  // Has to be read before the first stage writes to the column.
  sameHeight.m_statsBefore = GetStatsForRecord(frame, columnID, filter);
  sameHeight.m_statsAfter = sameHeight.m_statsBefore;
  SReconstructionResultsIntraDataset otherHeights;
  otherHeights.m_iKind = kResultsKindOtherHeights;

  const std::vector<std::string> references = settings.GetPatternReferenceColumns(frame, kind);
  // Calculated references may be stale here, and the first stage reads them.
  changer.RecalculateStaleCalculatedColumns();
  const std::vector<const CDataColumn*> extended = ExtendReferences(frame, references, kind);
  const std::vector<std::string> colocated = FindColocatedSensors(frame, *destination, extended);
  CSegmentChain filledHere(frame);
  // The regression takes exactly one colocated sensor. With none, or with two or more, the other
  // method gets the list as it is, even if empty.
  if (destination->GetType() == ToCode(EMeasurementType::HWS) && colocated.size() == 1) {
    ReconstructBySectorRegression(changer, columnID, colocated.front(), statuses, filledHere);
  } else {
    ReconstructFromColocatedSensors(changer, columnID, colocated, statuses, filledHere);
  }

  // Built from the plain references, not from the extended list used for the colocated sensors,
  // and joined by the other columns to fill of the kind.
  const std::vector<const CDataColumn*> candidates =
      FindCandidates(frame, *destination, references, settings.GetColumnsToReconstructOfKind(frame, kind));
  // Each candidate's steps are read alone, on every core.
  std::vector<std::vector<char>> validity(candidates.size());
  // The outer vector already has its full size, so a piece assigns its own element and nothing
  // moves under the other pieces.
  task_manager::RunPieces(task_manager::g_ThreadPool, candidates.size(), platform::GetUsableProcessorCount(),
                          [&](std::size_t c) { validity[c] = GetValidity(frame, *candidates[c], filter); });
  // The first record is completed before the second stage writes, so that its steps and statistics
  // cover the colocated fills alone.
  sameHeight.m_filledSteps = filledHere;
  sameHeight.m_statsAfter = GetStatsForRecord(frame, columnID, filter);
  sameHeight.m_statsInserted = GetStatsForRecord(frame, columnID, CFilterCriteria(filledHere));
  changer.UnflagColumn(columnID, filledHere, false);
  changer.RecalculateStaleCalculatedColumns();
  // The second record begins where the first one ended.
  otherHeights.m_statsBefore = sameHeight.m_statsAfter;
  otherHeights.m_statsAfter = sameHeight.m_statsAfter;

  CSegmentChain filledFromOthers(frame);
  // Keyed by column ID, which also sets the order of the report lines at the end.
  std::map<std::string, std::int64_t> bySource;
  {
    CDataColumnChangerForSettingDataPoints points(*destination);
    if (!status->m_pGaps->IsEmpty()) {
      std::vector<float>& values = points.GetValues();
      // The target has two heights here: the one in metres goes to the patterns, while the plain
      // one is compared with the candidates' GetHeight, so that both sides of the difference come
      // from the same call.
      const float targetHeight = CDataFrameQuery(&frame).GetColumnHeightInMetres(columnID);
      const float height = destination->GetHeight();
      const float fixedDisplacement = frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
      const CDataColumn* displacementColumn = FindDisplacementHeightColumn(frame);
      std::vector<std::int64_t> gaps;
      status->m_pGaps->GetTimeStepIndices(frame, gaps);
      // The steps are independent: ranges of them run on every core, each
      // step writing only its own value and the candidate it came from, and
      // the steps and counts are gathered in order afterwards, so that the
      // result is the one-thread result. The table is built first, so that
      // the ranges only read it.
      if (!candidates.empty()) {
        patterns.BuildTableOfKind(kind);
      }
      // Holds an index into the candidates for a filled gap; -1 means that the gap stays open.
      std::vector<std::ptrdiff_t> sourceOfGap(gaps.size(), -1);
      // Rounds up: 5000 gaps give 7047 / 2048 = 3 ranges, the last one holding 904 steps, and no
      // gaps give no range.
      const std::size_t ranges = (gaps.size() + kStepsPerRange - 1) / kStepsPerRange;
      // Cancelling is looked at once a range, so a range that has begun runs to its end. The code
      // after the ranges still records and flags what was filled by then.
      utilities::RunPieces(ranges, true, [&](std::size_t range) {
        // A cancelled run leaves the rest of its steps as they were.
        if (IsCancelled()) {
          return;
        }
        const std::size_t end = std::min(gaps.size(), (range + 1) * kStepsPerRange);
        // Made inside the range, so that no two threads share a finder.
        CDayHourCellFinder cells(frame);
        for (std::size_t g = range * kStepsPerRange; g < end; ++g) {
          const std::int64_t t = gaps[g];
          const auto at = static_cast<std::size_t>(t);
          if (t < 0 || at >= values.size()) {
            continue;
          }
          std::ptrdiff_t nearest = -1;
          float distance = 0.0f;
          for (std::size_t c = 0; c < candidates.size(); ++c) {
            // The references may include the destination itself, which at distance 0 would win
            // over the others, so it is passed over here.
            if (candidates[c] == destination || at >= validity[c].size() || validity[c][at] == 0) {
              continue;
            }
            const float d = std::abs(candidates[c]->GetHeight() - height);
            // The comparison is strict, so a tie keeps the earlier candidate: for a target at 60
            // m, columns at 40 m and 80 m both give 20, and the one listed first serves.
            if (nearest < 0 || d < distance) {
              nearest = static_cast<std::ptrdiff_t>(c);
              distance = d;
            }
          }
          if (nearest < 0) {
            continue;
          }
          const CDataColumn& source = *candidates[static_cast<std::size_t>(nearest)];
          float displacement = fixedDisplacement;
          // A displacement column overrides the fixed height step by step; past its last value the
          // fixed height stands.
          if (displacementColumn != nullptr && at < displacementColumn->GetValues().size()) {
            displacement = displacementColumn->GetValues()[at];
          }
          const std::int32_t cell = cells.CellOf(t);
          float carried = 0.0f;
          // The cell number is split into a row counted from 1 and a column from 0 to 23: cell 50
          // gives 3 and 2. If the patterns give no value, the step is left untouched and stays a
          // gap.
          if (patterns.GetValueAtHeight(kind, source.GetValues()[at], source.GetHeightInMetres(), targetHeight,
                                        displacement, cell / 24 + 1, cell % 24, carried)) {
            values[at] = carried;
            sourceOfGap[g] = nearest;
          }
        }
      });
      for (std::size_t g = 0; g < gaps.size(); ++g) {
        if (sourceOfGap[g] >= 0) {
          filledFromOthers.AddTimeStep(gaps[g]);
          ++bySource[candidates[static_cast<std::size_t>(sourceOfGap[g])]->GetID()];
        }
      }
    }
  }
  // Takes the steps just filled out of the column's gaps, so that the caller's collection keeps
  // those still open.
  status->m_pGaps->Not(filledFromOthers);
  changer.UnflagColumn(columnID, filledFromOthers, false);
  // The earlier flags of the filled steps are cleared before this point, because the clearing
  // names no flag and would not spare the new ones.
  if (settings.m_bFlagReconstructedData) {
    changer.FlagColumn(columnID, settings.m_idFlagWithinDataset, filledHere, false);
    changer.FlagColumn(columnID, settings.m_idFlagWithinDataset2, filledFromOthers, false);
  }
  changer.RecalculateStaleCalculatedColumns();
  otherHeights.m_filledSteps = filledFromOthers;
  // Read after the flagging, so a filter that excludes the flag does not count the new values.
  otherHeights.m_statsAfter = GetStatsForRecord(frame, columnID, filter);
  otherHeights.m_statsInserted = GetStatsForRecord(frame, columnID, CFilterCriteria(filledFromOthers));
  // Both records are added even if a stage filled nothing, the colocated one first.
  results.AddIntraDatasetResults(frame, columnID, sameHeight);
  results.AddIntraDatasetResults(frame, columnID, otherHeights);

  const std::string flagged =
      settings.m_bFlagReconstructedData ? "(and flagged with '" + settings.m_idFlagWithinDataset2 + "')" : "";
  // One line a source column, for the second stage alone; the colocated fills are not reported
  // here.
  for (const auto& [sourceID, count] : bySource) {
    const CDataColumn* source = frame.FindColumnByID(sourceID);
    AddReportLine("Reconstructed " + flagged + " " + utilities::Int64ToString(count, true) +
                  " time steps by shearing from '" + (source != nullptr ? source->GetLabel(true) : std::string()) +
                  "'");
  }
  return filledHere.GetNumberOfTimeSteps() + filledFromOthers.GetNumberOfTimeSteps();
}

}  // namespace aeolyx_engine_lib
