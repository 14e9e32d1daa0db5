/*
 * Builds previews of modification results from a dataset's own columns, without running a
 * modification on it. Each maker returns a title and a lambda, and no figures are worked out until
 * that lambda is called with a workbook and a dataset. The lambda makes up plausible results,
 * several of them through GetScaledFirstSpeedResults or MakeRunOfMeanSpeeds, and builds a
 * formatter on them. A shared object that a formatter is built on moves into m_pUnit afterwards,
 * so it lives as long as the instance. A null m_pFormatter stands for a table that could not be
 * made for the dataset.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"
#include "engine/analysis/statistics/gapfill/vizadiva_reconstruction_flows.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/legacy_mod_results_before_and_after.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/gap_fill_statistics_table.h"
#include "grids/formatters/mod_results_before_and_after_table.h"
#include "grids/formatters/new_data_columns_table.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/reconstruction_results_table.h"
#include "grids/formatters/reconstruction_run_tables.h"
#include "grids/formatters/rews_areas_table.h"
#include "grids/formatters/vertical_extrapolation_results_table.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CModResultsBeforeAndAfter;
using aeolyx_engine_lib::EMeasurementType;

// The dataset's mean speeds as a scale of 1.02 on the first one would
// record them: the others unchanged. Empty without a mean speed.
CModResultsBeforeAndAfter GetScaledFirstSpeedResults(const aeolyx_engine_lib::CDataset& dataset) {
  std::vector<std::string> ids;
  for (const aeolyx_engine_lib::CDataColumn* column : GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS)) {
    ids.push_back(column->GetID());
  }
  CModResultsBeforeAndAfter results;
  results.RecordBefore(*dataset.m_pDataFrame, ids);
  // Every column starts with equal figures on both sides, so only the one scaled below shows a
  // change.
  for (CModResultsBeforeAndAfter::SFascinatingData& entry : results.m_aData) {
    entry.m_statsAfter = entry.m_statsBefore;
  }
  // Calling front() on an empty vector is undefined, so a dataset without a mean speed has to skip
  // the scaling.
  if (!results.m_aData.empty()) {
    // A mean of 7.00 before becomes 7.14 after, a change of 2 %.
    results.m_aData.front().m_statsAfter.Scale(1.02f);
  }
  return results;
}

// The same figures in the older workbooks' record.
LegacyFileOpen::SLegacyColumnStats ToLegacyStats(const aeolyx_engine_lib::CStatsDataColumn& stats) {
  LegacyFileOpen::SLegacyColumnStats legacy;
  // The older record counts in 32 bits. A year of 10-minute steps is 52,560, far below that limit.
  legacy.m_nCount = static_cast<std::int32_t>(stats.m_nCount);
  legacy.m_fMean = stats.m_fMean;
  legacy.m_fMin = stats.m_fMin;
  legacy.m_fMax = stats.m_fMax;
  return legacy;
}

// The two flags are captured by value because the lambda runs long after this call has returned.
// They reach the formatter unchanged, so one maker serves several column layouts.
SPreviewTable MakeBeforeAndAfterPreview(const char* title, bool showMinAndMax, bool showValidTimeSteps) {
  return {QString::fromUtf8(title),
          [showMinAndMax, showValidTimeSteps](const aeolyx_engine_lib::CWorkbook& /*workbook*/,
                                              const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            const CModResultsBeforeAndAfter results = GetScaledFirstSpeedResults(dataset);
            // Without a mean speed the formatter stays null, and the caller has to check for that
            // before using the instance.
            if (!results.m_aData.empty()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterModResultsBeforeAndAfter>(
                  results, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS(), showMinAndMax, showValidTimeSteps);
            }
            return instance;
          }};
}

SPreviewTable MakeLegacyBeforeAndAfterPreview() {
  return {QStringLiteral("Before and After (Older Workbook)"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            LegacyFileOpen::SLegacyModResultsBeforeAndAfter legacy;
            // The loop binds directly to a data member of the returned temporary, which keeps the
            // whole temporary alive until the loop ends. Reaching the vector through a function
            // that returns a reference would not extend its life before C++23.
            for (const auto& entry : GetScaledFirstSpeedResults(dataset).m_aData) {
              // The values are matched to the record's fields by position, with the before figures
              // ahead of the after figures. Swapping the last two would still compile and would
              // show the change reversed.
              legacy.m_aColumns.push_back(
                  {0, entry.m_sLabel, "", ToLegacyStats(entry.m_statsBefore), ToLegacyStats(entry.m_statsAfter)});
            }
            if (!legacy.m_aColumns.empty()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterLegacyModResultsBeforeAndAfterSpeed>(legacy);
            }
            return instance;
          }};
}

// The dataset's mean speeds and vanes as if a modification had added them.
SPreviewTable MakeNewDataColumnsPreview() {
  return {QStringLiteral("New Data Columns"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            aeolyx_engine_lib::CModResultsNewDataColumns results;
            // Speeds are recorded ahead of vanes, so the results hold all speed columns first,
            // whatever their order in the data frame.
            for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD}) {
              for (const aeolyx_engine_lib::CDataColumn* column : GetMeanColumns(*dataset.m_pDataFrame, type)) {
                results.RecordNewColumn(*column);
              }
            }
            if (results.HasEffect()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterModResultsNewDataColumns>(
                  results, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS(), true);
            }
            return instance;
          }};
}

// The dataset's mean speeds as a gap filling would record them had it
// filled every possible time step of each.
SPreviewTable MakeReconstructionPreview() {
  return {QStringLiteral("Gap-Filling Results"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pResults = std::make_shared<aeolyx_engine_lib::CModResultsReconstruction>();
            // Only the before figures of these entries are used, so the scaling of the first speed
            // does not show up in this table.
            for (const auto& entry : GetScaledFirstSpeedResults(dataset).m_aData) {
              aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn record;
              record.m_key = aeolyx_engine_lib::TriKey(dataset.m_sDatasetID, "", entry.m_idColumn);
              record.m_kind = {aeolyx_engine_lib::ToCode(EMeasurementType::HWS),
                               aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
              aeolyx_engine_lib::SReconstructionResultsIntraDataset step;
              step.m_statsBefore = entry.m_statsBefore;
              step.m_statsAfter = entry.m_statsBefore;
              // Raising the count alone makes the filling complete: 900 valid steps out of 1,000
              // possible become 1,000 out of 1,000, a recovery of 100 %. The mean and the extremes
              // stay as they were.
              step.m_statsAfter.m_nCount = entry.m_statsBefore.m_nPossibleTimeSteps;
              record.m_aIntraDatasetResults.push_back(step);
              pResults->m_aDestinationColumns.push_back(record);
            }
            if (!pResults->m_aDestinationColumns.empty()) {
              // The formatter gets a raw pointer, so get() must be called before the move below
              // empties pResults. Moving a shared pointer leaves the object at its address, so the
              // formatter's pointer stays valid while m_pUnit holds it.
              instance.m_pFormatter = std::make_unique<CGridFormatterModResultsReconstruction>(pResults.get());
              instance.m_pUnit = std::move(pResults);
            }
            return instance;
          }};
}

// A run over the workbook that filled every missing step of the dataset's
// mean speeds: the earlier half by a fit on the first mean speed of the
// workbook's next dataset (when there is one), the rest by Markov, each
// inserting values at the column's mean.
std::shared_ptr<aeolyx_engine_lib::CWorkbookResultsReconstruction> MakeRunOfMeanSpeeds(
    const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
  auto pRun = std::make_shared<aeolyx_engine_lib::CWorkbookResultsReconstruction>();
  const aeolyx_engine_lib::CDataColumn* source = nullptr;
  for (const aeolyx_engine_lib::CDataset* other : workbook.GetDatasets(workbook.GetDatasetIDs(true))) {
    const auto speeds = GetMeanColumns(*other->m_pDataFrame, EMeasurementType::HWS, 1);
    // Datasets are told apart by address, so the one passed in must be the workbook's own object;
    // a copy could be chosen as its own source. The null check keeps the first match, since the
    // loop runs on to the end.
    if (other != &dataset && source == nullptr && !speeds.empty()) {
      source = speeds.front();
    }
  }
  // This reference points into the run, so the records appended to it below are part of what is
  // returned.
  aeolyx_engine_lib::CModResultsReconstruction& results =
      pRun->FindOrAddDatasetResults({dataset.m_sDatasetID, dataset.m_pDataFrame->GetMetadata().m_sNickname});
  for (const auto& entry : GetScaledFirstSpeedResults(dataset).m_aData) {
    // The ID was read from this same data frame a moment ago, which is why the lookup is
    // dereferenced without a check.
    const aeolyx_engine_lib::CDataColumn& column = *dataset.m_pDataFrame->FindColumnByID(entry.m_idColumn);
    // The chain is copied out of the cache, so the cutting below works on copies and leaves the
    // column's cached gaps alone.
    const aeolyx_engine_lib::CSegmentChain missing =
        *column.GetCache().GetSegmentChain(aeolyx_engine_lib::CDataColumnCache::MISSING);
    aeolyx_engine_lib::CSegmentChain fitted = missing;
    // The cut is the midpoint of the span from the first missing step to the last, not half of the
    // missing count. With gaps at 100 to 199 and 900 to 999 it is (100 + 999) / 2 = 549, so the
    // first gap is fitted and the second is left for Markov. Without a source or without gaps the
    // cut is -1, which removes every index and leaves fitted empty. The IsEmpty test also protects
    // front() and back().
    fitted.RemoveIndicesAbove(source != nullptr && !missing.IsEmpty()
                                  ? (missing.GetSegments().front().m_iFirst + missing.GetSegments().back().m_iLast) / 2
                                  : -1);
    aeolyx_engine_lib::CSegmentChain rest = missing;
    // Taking the fitted steps out of the missing ones leaves two sets that share no step and
    // together cover every gap, so no step is counted twice.
    rest.Not(fitted);
    aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn record;
    record.m_key = column.GetTriKey();
    record.m_kind = {aeolyx_engine_lib::ToCode(EMeasurementType::HWS),
                     aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
    // This is a running total across the steps of one column. The lambda holds it by reference, so
    // each call starts from what the previous call left, and the calls must follow the order in
    // which the steps are meant to have run.
    aeolyx_engine_lib::CStatsDataColumn stats = entry.m_statsBefore;
    const auto fill = [&stats](aeolyx_engine_lib::SReconstructionResultsBase& step,
                               const aeolyx_engine_lib::CSegmentChain& steps) {
      step.m_filledSteps = steps;
      // The before figures have to be stored ahead of the count's increase. With 900 valid steps,
      // 60 fitted and 40 left over, the fit goes from 900 to 960 and Markov from 960 to 1,000.
      // Only the count moves, because values inserted at the mean do not shift it.
      step.m_statsBefore = stats;
      step.m_statsInserted = stats;
      step.m_statsInserted.m_nCount = static_cast<std::uint64_t>(steps.GetNumberOfTimeSteps());
      stats.m_nCount += step.m_statsInserted.m_nCount;
      step.m_statsAfter = stats;
    };
    // Without another dataset to fit on there is no fit step at all, rather than one with nothing
    // filled.
    if (source != nullptr) {
      aeolyx_engine_lib::SReconstructionResultsMCPBased fit;
      fit.m_sourceDataset = {source->GetDataFrame()->GetDatasetID(), source->GetDataFrame()->GetMetadata().m_sNickname};
      fit.m_sSourceColumnLabel = source->GetLabel(true);
      fill(fit, fitted);
      // The step is copied into the record, so it must be filled first; later changes to fit would
      // not reach the copy.
      record.m_aMCPBasedResults.push_back(fit);
    }
    aeolyx_engine_lib::SReconstructionResultsIntraDataset markov;
    markov.m_iKind = 2;
    // Markov comes second so that it starts from the count the fit left. It is recorded for every
    // column, even when no steps remain for it.
    fill(markov, rest);
    record.m_aIntraDatasetResults.push_back(markov);
    results.m_aDestinationColumns.push_back(record);
  }
  return pRun;
}

SPreviewTable MakeRunSummaryPreview() {
  return {QStringLiteral("Gap-Filling Run Summary"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pRun = MakeRunOfMeanSpeeds(workbook, dataset);
            // No check for an empty run comes first, so this formatter is made even for a dataset
            // without a mean speed. The pointer is read before pRun is moved from.
            instance.m_pFormatter = std::make_unique<CGridFormatterReconstructionResultsSummary>(workbook, pRun.get());
            instance.m_pUnit = std::move(pRun);
            return instance;
          }};
}

// The steps that filled the dataset's first mean speed.
SPreviewTable MakeRunStepsPreview() {
  return {QStringLiteral("Gap-Filling Run Steps"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pRun = MakeRunOfMeanSpeeds(workbook, dataset);
            const std::vector<aeolyx_engine_lib::TriKey> keys = pRun->GetDestinationColumnKeys();
            // A run without destination columns has no first key to show, so the instance goes
            // back without a formatter.
            if (!keys.empty()) {
              instance.m_pFormatter =
                  std::make_unique<CGridFormatterReconstructionResultsDetailed>(workbook, *pRun, keys.front());
              instance.m_pUnit = std::move(pRun);
            }
            return instance;
          }};
}

SPreviewTable MakeRunFlowsPreview() {
  return {QStringLiteral("Gap-Filling Run Flows"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            // The flows keep no pointer into the run.
            auto pFlows = std::make_shared<aeolyx_engine_lib::CVizadivaReconstructionFlows>();
            // The run is a temporary that is destroyed once this condition has been evaluated,
            // before the formatter is built. If the flows ever come to refer to the run, it will
            // have to be kept alongside them.
            if (pFlows->Calculate(MakeRunOfMeanSpeeds(workbook, dataset).get())) {
              instance.m_pFormatter = std::make_unique<CGridFormatterReconstructionFlows>(*pFlows);
              instance.m_pUnit = std::move(pFlows);
            }
            return instance;
          }};
}

// The dataset's mean speeds as a vertical extrapolation would record them
// had it made them, scaled by 1.02 when asked.
SPreviewTable MakeVerticalExtrapolationPreview(const char* title, bool scaled) {
  return {QString::fromUtf8(title),
          [scaled](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            aeolyx_engine_lib::CModResultsNewDataColumns results;
            for (const aeolyx_engine_lib::CDataColumn* column :
                 GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS)) {
              results.RecordNewColumn(*column);
              // This is the statistics list of the column just recorded. It is fetched anew in
              // each pass because recording another column may move the stored results.
              std::vector<aeolyx_engine_lib::CStatsDataColumn>& stats = results.m_aResults.back().m_aStatistics;
              if (scaled) {
                // The vector receives a copy of its own first element, which push_back handles
                // correctly even when it has to reallocate. The copy is then scaled and the
                // original stays in front, so a mean of 7.00 is followed by 7.14.
                stats.push_back(stats.front());
                stats.back().Scale(1.02f);
              }
            }
            if (results.HasEffect()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterModResultsVerticalExtrapolationOneType>(
                  results, aeolyx_engine_lib::ToCode(EMeasurementType::HWS),
                  aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
                  aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS());
            }
            return instance;
          }};
}

// The steps a gap filling of the dataset's mean speeds would fill.
SPreviewTable MakeGapFillStatisticsPreview() {
  return {QStringLiteral("Gap-Fill Statistics"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            aeolyx_engine_lib::CModSettingsReconstruction settings;
            for (const aeolyx_engine_lib::CDataColumn* column :
                 GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS)) {
              settings.m_asColumnsToReconstruct.push_back(column->GetID());
            }
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaGapFillStatistics>();
            if (pUnit->Generate(*dataset.m_pDataFrame, settings)) {
              // The flag keeps the default of the settings, and the formatter receives its
              // opposite.
              instance.m_pFormatter =
                  std::make_unique<CGridFormatterGapFillStatistics>(*pUnit, !settings.m_bReplaceFlaggedData);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// A rotor-equivalent speed of the dataset's mean speeds for a rotor from
// the lowest of their heights up to twice the highest's distance above it.
SPreviewTable MakeREWSAreasPreview() {
  return {QStringLiteral("REWS Areas"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pDefinition = std::make_shared<aeolyx_engine_lib::CCalculatedColumnDefinitionREWS>();
            std::vector<const aeolyx_engine_lib::CDataColumn*> speeds =
                GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS);
            // The definition takes its inputs from the highest down.
            std::stable_sort(speeds.begin(), speeds.end(),
                             [](const auto* a, const auto* b) { return a->GetHeight() > b->GetHeight(); });
            std::vector<float> heights;
            for (const aeolyx_engine_lib::CDataColumn* column : speeds) {
              heights.push_back(column->GetHeight());
              pDefinition->AddInputColumnIDs({column->GetID()});
            }
            const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
            // The emptiness test must come first, since both iterators are the end iterator for an
            // empty list and may not be dereferenced. Two different heights are needed as well;
            // with a single one the rotor diameter would be zero.
            if (!heights.empty() && *highest > *lowest) {
              pDefinition->m_fHubHeight = *highest;
              // Heights of 40, 60 and 80 give a hub at 80 and a diameter of 2 * (80 - 40) = 80, so
              // the rotor reaches from 40 to 120.
              pDefinition->m_fRotorDiameter = 2.0f * (*highest - *lowest);
              instance.m_pFormatter = std::make_unique<CGridFormatterREWSAreas>(*pDefinition, *dataset.m_pDataFrame);
              instance.m_pUnit = std::move(pDefinition);
            }
            return instance;
          }};
}

}  // namespace

// The tests take the first table for the plain before-and-after one and find several others by
// title, so a change to that first entry or to those titles has to be made there too.
void RegisterModResultsPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeBeforeAndAfterPreview("Before and After", true, true));
  // The three before-and-after variants differ only in their flags: this one drops the valid time
  // steps, and the next drops the minimum and maximum as well.
  registry.Add(MakeBeforeAndAfterPreview("Before and After (Tower Distortion)", true, false));
  registry.Add(MakeBeforeAndAfterPreview("Before and After (Special Adjustments)", false, false));
  registry.Add(MakeLegacyBeforeAndAfterPreview());
  registry.Add(MakeNewDataColumnsPreview());
  registry.Add(MakeReconstructionPreview());
  registry.Add(MakeGapFillStatisticsPreview());
  registry.Add(MakeRunSummaryPreview());
  registry.Add(MakeRunStepsPreview());
  registry.Add(MakeRunFlowsPreview());
  registry.Add(MakeREWSAreasPreview());
  registry.Add(MakeVerticalExtrapolationPreview("Vertical Extrapolation Results", false));
  registry.Add(MakeVerticalExtrapolationPreview("Vertical Extrapolation Results (Scaled)", true));
}

}  // namespace ui::preview
