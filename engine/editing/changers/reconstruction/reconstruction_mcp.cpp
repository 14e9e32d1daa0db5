/*
 * Fills gaps in measured columns with predictions fitted to columns of other datasets. For each
 * dataset that holds a column to reconstruct, the outer stage picks one target, works out the
 * steps to fill, ranks the candidate sources by R2 and tries them in turn until the gaps are
 * closed or the next source correlates too weakly. Each try narrows a fit period and a fill
 * period, runs the fit and the prediction, then sets flags and records statistics. The chain of
 * steps still to fill is passed by reference and shrinks with each source that succeeds, so a
 * later source gets only what earlier ones left. One algorithm object serves all tries, so its
 * properties must be read before the next try.
 */
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/statistics/correlation/vizadiva_correlation_across_datasets.h"
#include "engine/analysis/statistics/gapfill/vizadiva_valid_before_reconstruction.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The frame's filter in which tower-shaded data count as valid and the
// exclusion flags apply only when flagged data are to be replaced.
CFilterCriteria MakeValidityFilter(const CDataFrame& frame, bool replaceFlaggedData) {
  CFilterCriterionFlag flags(frame);
  const std::string& shading = GetTowerShadingFlagID(frame);
  if (!shading.empty()) {
    flags.IncludeFlag(shading);
  }
  // With the flags switched off, a flagged step that has a value counts as valid. It is then no
  // gap, and its value is not replaced.
  if (!replaceFlaggedData) {
    flags.m_bApply = false;
  }
  CFilterCriteria filter(flags);
  filter.SetTimeContext(frame);
  return filter;
}

// The frame's steps at which neither the target nor any pattern reference
// of its type in its dataset is valid. The target's own valid steps are
// left out so that the count reported and the count left are of steps
// that really lack data, and the stage stops once they are filled.
CSegmentChain GetStepsToFill(const CWorkbook& workbook, const CDataFrame& frame, const TriKey& target,
                             const CWorkbookSettingsReconstruction& settings, std::int32_t type) {
  const std::string& datasetID = target.m_sDatasetID;
  const CFilterCriteria filter = MakeValidityFilter(frame, settings.m_bReplaceFlaggedData);
  // Starts from the target's valid steps and adds those of each usable reference, so one valid
  // column is enough to cover a step. Keys of other datasets, deleted columns and other types add
  // nothing.
  CSegmentChain covered = GetFilteredSegmentChainForKeys(workbook, {target}, filter);
  for (const TriKey& key : settings.m_akPatternReferenceColumns) {
    const CDataColumn* column = key.m_sDatasetID == datasetID ? workbook.GetDataColumn(key) : nullptr;
    if (column != nullptr && column->GetType() == type) {
      covered.Or(GetFilteredSegmentChainForKeys(workbook, {key}, filter));
    }
  }
  CSegmentChain missing(frame);
  // Segments include both ends, so a frame without steps would give the segment 0 to -1. The chain
  // is left empty instead.
  if (frame.GetNumberOfTimeSteps() > 0) {
    missing = CSegmentChain(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  }
  // Of 10 steps, with the target valid at 0 to 3 and a reference at 3 to 6, steps 0 to 6 are
  // covered and 7 to 9 are left to fill.
  missing.Not(covered);
  return missing;
}

// Falls back to the column ID when the key finds no column, so a report line can still name it.
std::string GetLabel(const CWorkbook& workbook, const TriKey& key) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr ? column->GetLabel(true) : key.m_sColumnID;
}

// "0.5", "0.75", "0.123": the decimals the value needs, at most 2 below
// its order of magnitude.
std::string FormatMinimumRSquared(float value) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true);
}

}  // namespace

// Returns -1 after a cancel and 1 otherwise, also when there was no target or no source filled
// anything; 1 is therefore no sign that data changed. What was filled before a cancel stays in the
// workbook and in the results, as this method does not roll it back.
std::int32_t CWorkhorseReconstruction::ReconstructByMCPAcrossDatasets(
    IWorkbookChanger& changer, const CWorkbookSettingsReconstruction& settings, const STypeSubtypeKey& kind,
    const CVizadivaValidBeforeReconstruction& validBefore, CVizadivaCorrelationAcrossDatasets& correlations,
    CMCPAlgorithm& algorithm, CWorkbookResultsReconstruction& results) const {
  if (IsCancelled()) {
    return -1;
  }
  CWorkbook& workbook = changer.GetWorkbook();
  // Targets are matched by type alone; the subtype in the kind serves only for the name in the
  // report. The subtype of the chosen target is what the sources have to match further down.
  std::vector<TriKey> targets;
  for (const TriKey& key : settings.m_akColumnsToReconstruct) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    if (column != nullptr && column->GetType() == kind.m_iType) {
      targets.push_back(key);
    }
  }
  if (targets.empty()) {
    return 1;
  }
  const std::vector<std::string> datasetIDs = GetDatasetIDsOfKeys(targets);

  AddReportLine("Starting reconstruction across datasets of '" + GetDefaultTypeSubtypeNames(kind).m_sName + "'" +
                " using algorithm '" + algorithm.GetName() + "'" + " with minimum R2 of " +
                FormatMinimumRSquared(settings.m_fMinimumRSquared));
  callbacks::CProgressTask progress(GetReceiver(), "MCP Columns", datasetIDs, callbacks::kDefaultProgressIntervalMs);
  for (const std::string& datasetID : datasetIDs) {
    CDataset* dataset = workbook.FindDataset(datasetID);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    std::vector<TriKey> own;
    std::copy_if(targets.begin(), targets.end(), std::back_inserter(own),
                 [&datasetID](const TriKey& key) { return key.m_sDatasetID == datasetID; });
    // One call fills at most one column per dataset: the primary one among the dataset's own
    // targets. The others are left as they are.
    const TriKey target = CDataFrameQuery(&frame).PickPrimaryColumnKey(kind.m_iType, own);
    if (IsEmptyKey(target) || workbook.GetDataColumn(target) == nullptr) {
      continue;
    }
    CSegmentChain toFill = GetStepsToFill(workbook, frame, target, settings, kind.m_iType);
    if (toFill.IsEmpty()) {
      continue;
    }
    if (IsCancelled()) {
      return -1;
    }
    const CDataColumn& targetColumn = *workbook.GetDataColumn(target);
    // Kept as a copy because it is needed again after the fills, which may replace the frame that
    // targetColumn belongs to.
    const std::string targetLabel = targetColumn.GetLabel(true);
    ReportStatus("Reconstructing '" + targetLabel + "' with MCP-based mechanism", true);
    IncreaseReportIndent();
    AddReportLine("Reconstructing '" + targetLabel + "' with MCP-based mechanism to fill " +
                  utilities::Int64ToString(toFill.GetNumberOfTimeSteps(), true) + " missing " +
                  (settings.m_bReplaceFlaggedData ? "or invalid " : "") + "time steps.");
    IncreaseReportIndent();

    // A source must lie in another dataset and share both type and subtype with the target.
    // Reference keys whose column no longer exists are passed over.
    std::vector<TriKey> candidates;
    for (const TriKey& key : settings.m_akMCPReferenceColumns) {
      const CDataColumn* column = workbook.GetDataColumn(key);
      if (column != nullptr && key.m_sDatasetID != datasetID && column->GetType() == targetColumn.GetType() &&
          column->GetSubtype() == targetColumn.GetSubtype()) {
        candidates.push_back(key);
      }
    }
    std::vector<CVizadivaCorrelationAcrossDatasets::SCorrelation> ranked =
        correlations.GetCorrelations(workbook, target, candidates, GetReceiver());
    // A pair within the target's own dataset would be turned down with 0 by
    // ReconstructByMCPFromSource anyway; dropping it here also keeps it out of the list of
    // candidates in the report.
    ranked.erase(std::remove_if(ranked.begin(), ranked.end(),
                                [&datasetID](const auto& pair) { return pair.first.m_sDatasetID == datasetID; }),
                 ranked.end());
    if (GetTextReport() != nullptr) {
      AddReportLine("MCP source candidates:");
      IncreaseReportIndent();
      // Candidates below the minimum R2 are listed too, since the minimum is applied only in the
      // loop that follows. Pairs without a common time step are left out.
      for (const auto& [key, rSquared] : ranked) {
        if (rSquared.m_iCount > 0) {
          std::ostringstream r2;
          r2 << rSquared.m_fRSquared;
          AddReportLine(GetLabel(workbook, key) + " (R2 = " + r2.str() + " based on " +
                        utilities::UInt64ToString(rSquared.m_iCount, true) + " time steps)");
        }
      }
      DecreaseReportIndent();
      AddReportLine("");
    }
    for (const auto& [source, rSquared] : ranked) {
      // Stopping here, rather than skipping one source, relies on the ranking running from the
      // best R2 to the worst. With a minimum of 0.5 and sources at 0.82, 0.5 and 0.41, the first
      // two are tried, as an equal value passes, and the third ends the loop.
      if (settings.m_fMinimumRSquared > rSquared.m_fRSquared) {
        break;
      }
      // Takes the steps it filled out of toFill. A result of 0 means that this source was of no
      // use, and the next one is tried with the same gaps.
      const std::int64_t filled = ReconstructByMCPFromSource(changer, settings, target, source, rSquared,
                                                             validBefore, algorithm, results, toFill);
      if (GetTextReport() != nullptr && filled > 0) {
        AddReportLine("Reconstructed " + utilities::Int64ToString(filled, true) + " time steps using source column '" +
                      GetLabel(workbook, source) + "'");
        IncreaseReportIndent();
        AddReportLine(algorithm.GetPropertiesDescription());
        AddReportLine("");
        DecreaseReportIndent();
      }
      if (toFill.IsEmpty()) {
        break;
      }
      if (IsCancelled()) {
        return -1;
      }
    }
    // Counts what no source could fill, for example steps at which none of the sources tried had
    // valid data.
    const std::int64_t left = toFill.GetNumberOfTimeSteps();
    AddReportLine("Finished reconstructing '" + targetLabel + "' with MCP-based mechanism; " +
                  utilities::Int64ToString(left, true) +
                  (left == 1 ? " time step still requires" : " time steps still require") + " reconstruction.");
    AddReportLine("");
    DecreaseReportIndent();
    DecreaseReportIndent();
    if (IsCancelled()) {
      return -1;
    }
    progress.Step();
  }
  return IsCancelled() ? -1 : 1;
}

// Returns the number of steps filled, or 0 if this source could not be used. On 0, toFill keeps
// its steps and no record is added; at most a notice goes into the results.
std::int64_t CWorkhorseReconstruction::ReconstructByMCPFromSource(
    IWorkbookChanger& changer, const CWorkbookSettingsReconstruction& settings, const TriKey& target,
    const TriKey& source, const CRSquared& rSquared, const CVizadivaValidBeforeReconstruction& validBefore,
    CMCPAlgorithm& algorithm, CWorkbookResultsReconstruction& results, CSegmentChain& toFill) const {
  CWorkbook& workbook = changer.GetWorkbook();
  const CDataColumn* targetColumn = workbook.GetDataColumn(target);
  const CDataColumn* sourceColumn = workbook.GetDataColumn(source);
  if (targetColumn == nullptr || sourceColumn == nullptr || target.m_sDatasetID == source.m_sDatasetID ||
      targetColumn->GetDataFrame() == nullptr || sourceColumn->GetDataFrame() == nullptr) {
    return 0;
  }
  const CDataFrame& targetFrame = *targetColumn->GetDataFrame();
  const CDataFrame& sourceFrame = *sourceColumn->GetDataFrame();

  // The target's validity is worked out again here, so a step that has become valid since toFill
  // was made is not filled a second time.
  CSegmentChain stillMissing = toFill;
  stillMissing.Not(GetFilteredSegmentChainForKeys(
      workbook, {target}, MakeValidityFilter(targetFrame, settings.m_bReplaceFlaggedData)));
  // Both periods start empty and stay so if no earlier validity is known for the source, which
  // ends in a return of 0 below. The chain is asked for in the target frame's steps, so it can be
  // combined with the target's own chains.
  CSegmentChain fitPeriod(targetFrame);
  CSegmentChain fillPeriod(targetFrame);
  if (const CSegmentChain* sourceBefore = validBefore.GetValidSegmentChain(source, targetFrame)) {
    fitPeriod = *sourceBefore;
    fillPeriod = *sourceBefore;
  }
  // The fit uses only steps at which the target was valid before reconstruction, so values filled
  // by an earlier stage or source do not train the next one. The results must already hold an
  // entry for this target: without one the fit period becomes empty and nothing is filled.
  const CModResultsReconstruction* datasetResults = results.FindModResults(target.m_sDatasetID);
  const CReconstructionResultsForOneDestinationColumn* before =
      datasetResults != nullptr ? datasetResults->FindDestinationColumn(target) : nullptr;
  fitPeriod.And(before != nullptr ? before->m_validBefore : CSegmentChain(targetFrame));
  // With the source valid before at steps 0 to 99, the target valid before at 0 to 59 and still
  // missing at 60 to 119, the fit takes 0 to 59 and the fill 60 to 99. Steps 100 to 119 stay in
  // toFill for the next source.
  fillPeriod.And(stillMissing);

  TriKey direction;
  // Only a fit by direction sectors needs a direction column, which is looked up in the source's
  // dataset by the target's height. Steps without a valid direction can then be neither fitted nor
  // predicted, so both periods lose them. If no such column is found, the key stays empty, the
  // periods keep their steps and the run goes ahead without a direction.
  if (algorithm.GetSettings().m_nDirectionSectors > 1) {
    const float height = CWorkbookQuery(&workbook).GetColumnHeightInMetres(target);
    if (const CDataColumn* vane = CDataFrameQuery(&sourceFrame).FindColumnOfTypeAtHeight(
            MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN), height)) {
      direction = TriKey(source.m_sDatasetID, source.m_sRevisionID, vane->GetID());
      CFilterCriteria filter(sourceFrame);
      filter.SetTimeContext(targetFrame);
      const CSegmentChain vaneValid = GetFilteredSegmentChainForKeys(workbook, {direction}, filter);
      fitPeriod.And(vaneValid);
      fillPeriod.And(vaneValid);
    }
  }

  const CWorkbookQuery query(&workbook);
  SReconstructionResultsMCPBased record;
  record.m_filledSteps = CSegmentChain(targetFrame);
  // Has to be taken before the run, which writes into this same column; the state before the fill
  // could not be measured afterwards.
  record.SetStatsBefore(GetRecordStats(targetFrame, target.m_sColumnID, CFilterCriteria(targetFrame)));
  record.m_rSquared = rSquared;
  record.m_sourceDataset = {source.m_sDatasetID, query.GetDatasetNickname(source.m_sDatasetID)};
  record.m_uSourceColor = query.GetDatasetColor(source.m_sDatasetID);
  // Both are needed: without a fit period there is nothing to learn from, without a fill period
  // nothing to predict.
  if (fillPeriod.IsEmpty() || fitPeriod.IsEmpty()) {
    return 0;
  }
  ReportStatus("Reconstructing '" + targetColumn->GetLabel(true) + "' by MCP with '" + sourceColumn->GetLabel(true) +
               "'...");
  // A run cancelled before the fit wrote nothing, so nothing is flagged or
  // recorded as filled; nor did a fit that made no relation, which would
  // have filled the gaps with the source's own values: the next candidate
  // is tried, and the run says why this one filled nothing.
  std::string whyNoRelation;
  if (!RunMCPFromSource(changer, target, source, direction, fitPeriod, fillPeriod, algorithm, whyNoRelation)) {
    // An empty reason means that the run was cancelled or the target column was gone before the
    // fit. That is not the source's doing, so no notice is left.
    if (!whyNoRelation.empty()) {
      const std::size_t pairs = algorithm.GetProperties().GetOverallData().GetCount();
      AddReportLine("No time steps reconstructed using source column '" + sourceColumn->GetLabel(true) +
                    "': algorithm '" + algorithm.GetName() + "' made no relation of " +
                    utilities::UInt64ToString(pairs, true) +
                    (pairs == 1 ? " concurrent time step." : " concurrent time steps."));
      results.m_aNotices.push_back({.m_iCode = kNoticeSourceMadeNoRelation,
                                    .m_iValue = static_cast<std::int32_t>(pairs),
                                    .m_sDatasetID = target.m_sDatasetID,
                                    .m_sKey = whyNoRelation,
                                    .m_sTargetLabel = targetColumn->GetLabel(true),
                                    .m_sSourceLabel = sourceColumn->GetLabel(true),
                                    .m_sTargetColumnID = target.m_sColumnID});
    }
    return 0;
  }
  if (CDataset* dataset = workbook.FindDataset(target.m_sDatasetID)) {
    // Used only through its lifetime: it is made before the flags change and destroyed after them,
    // at the end of this block.
    CDatasetChanger datasetChanger(*dataset);
    CDataFrameChangerReconstruction frameChanger(*dataset->m_pDataFrame);
    // The old flags go before the new one is set. UnflagColumn is given no flag ID, so in the
    // reverse order it could take the new flag off the same steps.
    if (settings.m_bReplaceFlaggedData) {
      frameChanger.UnflagColumn(target.m_sColumnID, fillPeriod, false);
    }
    if (settings.m_bFlagReconstructedData) {
      frameChanger.FlagColumn(target.m_sColumnID, settings.m_idFlagAcrossDatasets, fillPeriod, false);
    }
  }
  // The frame may have been replaced by the changers; take it afresh.
  const CDataFrame& filledFrame = *workbook.GetDataColumn(target)->GetDataFrame();
  record.m_statsAfter = GetRecordStats(filledFrame, target.m_sColumnID, CFilterCriteria(filledFrame));
  // Limited to the steps just filled, whereas the statistics before and after cover the whole
  // frame.
  record.m_statsInserted = GetRecordStats(filledFrame, target.m_sColumnID, CFilterCriteria(fillPeriod));
  record.m_sSourceColumnLabel = sourceColumn->GetLabel(true);
  record.m_filledSteps = fillPeriod;
  results.FindOrAddDatasetResults({target.m_sDatasetID, query.GetDatasetNickname(target.m_sDatasetID)})
      .AddMCPBasedResults(workbook, target, record);
  // This is what tells the caller's loop how much is left; once the chain is empty, no further
  // source is tried.
  toFill.Not(record.m_filledSteps);
  return record.m_filledSteps.GetNumberOfTimeSteps();
}

// False with an empty reason means that the run stopped before the fit; false with a reason means
// that the fit was made but gave no relation. In both cases nothing has been written into the
// target column.
bool CWorkhorseReconstruction::RunMCPFromSource(IWorkbookChanger& changer, const TriKey& target, const TriKey& source,
                                                const TriKey& direction, const CSegmentChain& fitPeriod,
                                                const CSegmentChain& fillPeriod, CMCPAlgorithm& algorithm,
                                                std::string& whyNoRelation) const {
  // The caller decides by this text whether to leave a notice, so a reason from an earlier call
  // must not survive.
  whyNoRelation.clear();
  CWorkbook& workbook = changer.GetWorkbook();
  auto package = std::make_unique<CMCPDataPackage>();
  package->m_kTarget = target;
  package->m_kReference = source;
  if (workbook.GetDataColumn(direction) != nullptr) {
    package->m_kReferenceDirection = direction;
  }
  package->m_ConcurrentPeriod = fitPeriod;
  const CDataColumn* column = workbook.GetDataColumn(target);
  if (column == nullptr) {
    return false;
  }
  // A fitted relation can fall below zero at low values: a slope of 1.1 and an offset of -0.5 turn
  // 0.2 into -0.28. The limit is set for HWS only, as other types may rightly be negative.
  if (column->GetType() == static_cast<std::int32_t>(EMeasurementType::HWS)) {
    package->m_bUseLowerLimit = true;
    package->m_fLowerLimit = 0.0f;
  }
  // The last look at a cancel in this method. From here on the fit and the prediction go through
  // together, so the caller can record and flag the fill period as a whole.
  if (IsCancelled()) {
    return false;
  }
  CDataFrame& frame = *column->GetDataFrame();
  // Comes before Apply so that the spy's background work does not run on the frame while its
  // values are being rewritten.
  frame.GetSpy().StopBackgroundWork();
  if (CDataset* dataset = workbook.FindDataset(target.m_sDatasetID)) {
    CDatasetChanger datasetChanger(*dataset);
    // The package now belongs to the algorithm and must not be used here any more.
    algorithm.Run(&workbook, std::move(package));
    // Must stand between Run, which leaves the properties judged here, and Apply, which would
    // write predictions from them into the column.
    whyNoRelation = WhyNoRelationToPredictFrom(algorithm.GetProperties(), algorithm.GetAlgorithmType(),
                                               algorithm.GetSettings().m_nMinimumTimeStepsPerDivision,
                                               column->GetType());
    if (!whyNoRelation.empty()) {
      return false;
    }
    CMCPAlgorithm::ApplyResult applied;
    // Writes the predictions at the steps of fillPeriod only. The calculated columns follow
    // afterwards, since they have to be worked out from the filled values.
    algorithm.Apply(applied, workbook, algorithm.GetProperties(), fillPeriod, frame, target.m_sColumnID, false);
    // Recalculates only what the predictions made stale.
    CDataFrameChangerReconstruction(frame).RecalculateStaleCalculatedColumns();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
