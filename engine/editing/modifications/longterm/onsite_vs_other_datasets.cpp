/*
 * Compares the target of a long-term adjustment with the workbook's candidate reference datasets,
 * in two tables that are filled while their objects are constructed. Both take the candidates from
 * GetReferenceCandidateIDs, resample them to the target's comparison grid and leave out any that
 * cannot be resampled, so rows are matched by dataset ID and not by position. The first table
 * pairs concurrent speeds, fits lines through them and carries the candidate's long-term mean
 * through the line to a predicted onsite mean with its uncertainty. The second compares speed
 * distributions and wind roses and repeats the adjustment's own regression in its rows. The
 * adjustment's date range narrows the statistics just when the table is made for the filtered
 * side.
 */
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/analysis/statistics/longterm/long_term_mean_uncertainty.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/log_file.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_column_spy.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The order matters: the key arrays below are filled in this order and read by position, 0 for
// speed, 1 for direction and 2 for temperature.
constexpr std::int32_t kTypes[] = {ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD),
                                   ToCode(EMeasurementType::TMP)};

// The user's preference selects the variant of the mean. The candidate's and the onsite value both
// come through here, so the predicted change compares two means of the same kind.
float PreferredMoMM(const CStatsDataColumn& stats) {
  return stats.GetMoMM(GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
}

// A column that is not there gives a default key, which keeps the three slots of the key arrays in
// step with kTypes.
TriKey KeyOf(const CDataColumn* column) { return column != nullptr ? column->GetTriKey() : TriKey(); }

// The adjustment's date filter when this side applies it.
const CDateRange* SideFilter(const CLongTermAdjustment& adjustment, bool filteredSide) {
  // The pointer leads into the adjustment and holds as long as the adjustment does. Null means
  // that no date filter applies, either because this is the unfiltered side or because no range is
  // set.
  return filteredSide && adjustment.m_comparisonDateRange.IsSet() ? &adjustment.m_comparisonDateRange.GetRange()
                                                                  : nullptr;
}

// The candidate's parameter in percent of the onsite one; none unless
// both distributions were fitted.
std::optional<float> GetWeibullDifference(const CWeibullDistribution& candidate, const CWeibullDistribution& onsite,
                                          float CWeibullDistribution::*parameter) {
  // The onsite value goes in first, as the base of the change. The member pointer lets one
  // function serve both parameters of the distribution.
  return candidate.IsFitted() && onsite.IsFitted() ? utilities::GetPercentChange(onsite.*parameter, candidate.*parameter)
                                                   : std::nullopt;
}

// The method's rule of the line's pairs; enough pairs without spread make
// no line either.
CFigureOutcome GetLineOutcome(EMCPAlgorithm method, const CRegressionResultsBasic& line) {
  // The method's rule is asked first, so too few pairs are reported as such and not as a line that
  // could not be made.
  const CFigureOutcome relation = GetMCPRelationOutcome(method, line.m_iCount, kNoLeastPerDivision);
  return relation.IsMade() ? line.GetOutcome() : relation;
}

}  // namespace

CFigureOutcome SReferenceCandidateResults::GetSpeedFitOutcome(bool totalLeastSquares) const {
  // The flag selects the line and the method's rule together; the pair count is judged by the rule
  // of the method that the line belongs to.
  return totalLeastSquares ? GetLineOutcome(EMCPAlgorithm::TOTAL_LEAST_SQUARES, m_regressionOrthogonal)
                           : GetLineOutcome(EMCPAlgorithm::LINEAR_LEAST_SQUARES, m_regressionLLS);
}

CFigureOutcome SReferenceCandidateExtraResults::GetSpeedFitOutcome() const {
  return GetLineOutcome(EMCPAlgorithm::LINEAR_LEAST_SQUARES, m_regressionLLS);
}

// Keeps the workbook's order, which becomes the row order of both tables. The onsite dataset is
// dropped because it may be among the references itself and would then be compared with itself.
std::vector<std::string> GetReferenceCandidateIDs(const CWorkbook& workbook, const std::string& onsiteID) {
  std::vector<std::string> ids;
  for (const std::string& id : workbook.GetLongTermReferenceDatasetIDs()) {
    if (id != onsiteID) {
      ids.push_back(id);
    }
  }
  return ids;
}

CVizadivaOnsiteVsAllOtherDatasets::CVizadivaOnsiteVsAllOtherDatasets(
    const CLongTermAdjustment& adjustment, bool filteredSide,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
    : m_nTimeStepMinutes(adjustment.m_nTimeStepOfComparisonMinutes), m_bFilteredSide(filteredSide) {
  // The receiver has to be set before Compute, which hands it to the progress task and to the
  // resampling. The time step and the side are already set by the initialisers, and Compute reads
  // both.
  SetCallbackReceiver(receiver);
  Compute(adjustment);
}

CVizadivaOnsiteVsAllOtherDatasets::~CVizadivaOnsiteVsAllOtherDatasets() = default;

void CVizadivaOnsiteVsAllOtherDatasets::Compute(const CLongTermAdjustment& adjustment) {
  const CWorkbook* workbook = adjustment.m_pWorkbook;
  CDataset* onsite = workbook != nullptr ? workbook->GetDataset(adjustment.GetTargetDatasetID()) : nullptr;
  // Without a target that has a frame in a workbook there is nothing to compare; the object stays
  // constructed with no candidates.
  if (onsite == nullptr || onsite->m_pDataFrame == nullptr || onsite->m_pDataFrame->GetDataset() == nullptr) {
    return;
  }
  const std::vector<std::string> candidates = GetReferenceCandidateIDs(*workbook, onsite->m_sDatasetID);
  if (candidates.empty()) {
    return;
  }
  const CDataset* current = adjustment.GetReferenceDataset();
  WriteToLog("\nLog file " + callbacks::GetLocalNowText(5) + " " + std::string(48, '-') + "\n");
  WriteToLog("Current reference dataset: '" +
             (current != nullptr ? CDataFrameQuery(current->m_pDataFrame.get()).GetDatasetName() : "<none") + "'\n");
  ReportStatus("Creating CVizadivaOnsiteVsAllOtherDatasets");
  // The onsite speed statistics come from the target's own frame, not from the comparison grid, as
  // do the candidates' long-term statistics below. The second table uses the comparison grid for
  // both.
  m_statsOnsite = adjustment.GetResultsBlock(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME, 0,
                                             m_bFilteredSide)
                      .GetDataFrameStats(adjustment)
                      .m_speedStats;
  m_aCandidates.clear();
  m_aCandidates.reserve(candidates.size());
  const CDataFrame* onGrid =
      adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
  if (onGrid == nullptr) {
    return;
  }
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaOnsiteVsAllOtherDatasets", candidates.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  m_drOnsitePeriodOfRecord = onsite->m_pDataFrame->GetDateRange();
  TriKey onsiteKeys[3];
  for (std::size_t t = 0; t < 3; ++t) {
    // Keys are taken from the own frame, but their column IDs are looked up again in the frame on
    // the comparison grid, so the lookup relies on both frames using the same IDs.
    onsiteKeys[t] = KeyOf(adjustment.GetColumn(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME, kTypes[t]));
  }
  const CWorkbookQuery query(workbook);
  const CDateRange* dateFilter = SideFilter(adjustment, m_bFilteredSide);
  const float minCoverage = GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month();
  // Widened before the multiplication, so that the product is formed in 64 bits.
  const std::int64_t stepTicks = static_cast<std::int64_t>(m_nTimeStepMinutes) * kTicksPerMinute;

  for (const std::string& id : candidates) {
    CDataset* candidate = workbook->GetDataset(id);
    const CDataFrame* own = candidate != nullptr ? candidate->m_pDataFrame.get() : nullptr;
    const CDataFrame* resampled = own != nullptr ? candidate->GetResampledDataFrame(*onGrid, GetReceiver()) : nullptr;
    if (resampled == nullptr) {
      // Skipped candidates count as progress too, since the task was given the number of
      // candidates and not of rows.
      progress.Step();
      continue;
    }
    SReferenceCandidateResults entry;
    // The span that both records cover, then narrowed by the adjustment's own restriction. With
    // the target in 2015 to 2017 and a candidate in 2013 to 2018 it is 2015 to 2017; a restriction
    // to 2016 and later leaves 2016 and 2017. The candidate's long-term statistics still use 2013
    // to 2018.
    CDateRange concurrent =
        CDateRange::Intersection({query.GetEffectiveDateRange(*onGrid), query.GetEffectiveDateRange(*resampled)});
    if (adjustment.m_concurrentDataRestriction.IsSet() && concurrent.IsValid()) {
      concurrent.Intersect(adjustment.m_concurrentDataRestriction.GetRange(), true);
    }
    // This narrowed copy serves the log text. The calculations get the date filter through the
    // filter criteria instead.
    CDateRange displayed = concurrent;
    if (dateFilter != nullptr) {
      displayed.Intersect(*dateFilter, false);
    }
    TriKey keys[3];
    const CDataFrameQuery ownQuery(own);
    for (std::size_t t = 0; t < 3; ++t) {
      // The adjustment's current reference is compared through the columns chosen in the
      // adjustment, so that its row agrees with the adjustment; other candidates use their primary
      // columns.
      keys[t] = id == adjustment.GetReferenceDatasetID()
                    ? KeyOf(adjustment.GetColumn(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::OWN_FRAME,
                                                 kTypes[t]))
                    : ownQuery.GetPrimaryColumnKey(kTypes[t]);
    }
    // Three criteria grow from the candidate's own filter. This one covers its whole record,
    // within the date filter if there is one, and feeds the long-term mean and the variability
    // between years.
    CFilterCriteria wholeRecord = query.GetFilterCriteriaForDataFrame(*own);
    if (dateFilter != nullptr) {
      wholeRecord.GetTimeCriterionForChange().RestrictToDateRange(*dateFilter);
    }
    // Copied after the date filter was added, so it carries that too. It is moved to the target's
    // grid and limited to the concurrent range, and serves the pairs, the r² values and the mean
    // direction.
    CFilterCriteria onConcurrent = wholeRecord;
    onConcurrent.SetTimeContext(*onGrid);
    if (concurrent.IsValid()) {
      onConcurrent.GetTimeCriterionForChange().RestrictToDateRange(concurrent);
    }
    // Begins again from the frame's own filter, on the resampled grid. The count it yields is
    // turned into years with the comparison step, so it has to count records of that step.
    CFilterCriteria atStep = query.GetFilterCriteriaForDataFrame(*own);
    atStep.SetTimeContext(*resampled);

    // Declared ahead of the column check because the log prints it even when a speed column is
    // missing.
    CSegmentChain chain(static_cast<const ITimeContext&>(*onGrid));
    std::vector<float> x;
    std::vector<float> y;
    const CDataColumn* onsiteSpeed = onGrid->FindColumnByID(onsiteKeys[0].m_sColumnID);
    const CDataColumn* candidateSpeed = resampled->FindColumnByID(keys[0].m_sColumnID);
    if (onsiteSpeed != nullptr && candidateSpeed != nullptr) {
      // One chain made for both keys reads both columns, so the same index stands for the same
      // time step in the two value lists.
      chain = GetFilteredSegmentChainForKeys(*workbook, {onsiteKeys[0], keys[0]}, onConcurrent, GetReceiver());
      const std::vector<float> onsiteValues = onsiteSpeed->GetValues(chain, true);
      const std::vector<float> candidateValues = candidateSpeed->GetValues(chain, true);
      // A step counts when both sides have a value. Onsite speeds 6, missing, 7 against candidate
      // speeds 5, 4, 8 give x = 5, 8 and y = 6, 7.
      for (std::size_t i = 0; i < onsiteValues.size() && i < candidateValues.size(); ++i) {
        if (onsiteValues[i] != MissingValue && candidateValues[i] != MissingValue) {
          // The candidate is x and the onsite speed is y. The prediction below depends on this
          // direction, as it puts the candidate's mean into the line to get an onsite mean.
          x.push_back(candidateValues[i]);
          y.push_back(onsiteValues[i]);
        }
      }
    }
    const CLocation& from = onGrid->GetMetadata().m_location;
    entry.m_location = resampled->GetMetadata().m_location;
    // Distance and bearing need both positions; otherwise the fields keep their defaults.
    if (from.IsKnown() && entry.m_location.IsKnown()) {
      entry.m_fDistanceKm = from.GetDistanceTo(entry.m_location);
      entry.m_fAzimuth = from.GetBearingTo(entry.m_location);
    }
    // Uses the candidate's own record and not the resampled one. The result is in percent.
    if (const CDataColumn* column = own->FindColumnByID(keys[0].m_sColumnID)) {
      const auto annual = CDataColumnSpy(column).GetAnnualStatsForFilter(wholeRecord);
      // Below two years of coverage there is no variability between years.
      if (annual != nullptr && annual->GetMeansWithCoverage(minCoverage).size() > 1) {
        entry.m_fInterAnnualVariability = annual->GetInterAnnualVariability(minCoverage);
      }
    }
    entry.m_regressionLLS = CRegressionResultsLLS(x, y);
    entry.m_regressionOrthogonal = CRegressionResultsBasic(x, y);
    const CDataFrameSpy& spy = own->GetSpy();
    entry.m_statsLongTerm = spy.GetColumnStats(keys[0].m_sColumnID, wholeRecord, true);
    entry.m_statsAtAdjustmentStep = spy.GetColumnStats(keys[0].m_sColumnID, atStep, true);
    // Without enough concurrent pairs no adjustment is made (as the
    // adjustment itself would not be), and without a concurrent direction
    // there is no mean of it.
    const bool adjusted = entry.GetSpeedFitOutcome(false).IsMade();
    if (adjusted) {
      // The line is linear, so applying it to the mean equals the mean of applying it to the
      // single speeds. A candidate mean of 7.0 m/s with slope 0.9 and intercept 0.4 predicts 6.7
      // m/s onsite.
      entry.m_fPredictedOnsiteMoMM =
          PreferredMoMM(entry.m_statsLongTerm) * entry.m_regressionLLS.m_fSlope + entry.m_regressionLLS.m_fIntercept;
      entry.m_ofOnsiteMoMMChange =
          utilities::GetPercentChange(PreferredMoMM(m_statsOnsite), entry.m_fPredictedOnsiteMoMM);
    }
    entry.m_rsqDirection = query.GetRSquared(keys[1], onsiteKeys[1], onConcurrent, *onGrid, GetReceiver());
    // An invalid concurrent range was not put into the filter above, so the mean would be that of
    // a longer period than the concurrent one.
    if (concurrent.IsValid()) {
      const CStatsDataColumn direction = spy.GetColumnStats(keys[1].m_sColumnID, onConcurrent, false);
      if (direction.m_nCount > 0) {
        entry.m_fMeanDirection = direction.m_fMean;
      }
    }
    entry.m_rsqTemperature = query.GetRSquared(keys[2], onsiteKeys[2], onConcurrent, *onGrid, GetReceiver());
    using date_time_functions::GetYearsFromRecordCount;
    // Both lengths come from record counts and not from calendar spans, so gaps shorten them: 730
    // daily pairs are about two years even when spread over three.
    const float concurrentYears = GetYearsFromRecordCount(entry.m_regressionLLS.m_iCount, stepTicks);
    const float longTermYears = GetYearsFromRecordCount(entry.m_statsAtAdjustmentStep.m_nCount, stepTicks);
    // The rule of thumb is proportional to the variability: where that is
    // not known (a record shorter than two years), nor is the uncertainty,
    // which would otherwise read as a certain 0.
    if (adjusted && std::isfinite(entry.m_fInterAnnualVariability)) {
      // The variability is held in percent and passed on as a fraction: 6 becomes 0.06.
      entry.m_fUncertainty = ComputeLongTermMeanUncertainty(entry.m_regressionLLS.m_fR2, concurrentYears,
                                                            longTermYears, entry.m_fInterAnnualVariability / 100.0f);
    }
    entry.m_drPeriodOfRecord = query.GetEffectiveDateRange(*resampled);
    entry.m_idDataset = resampled->GetDatasetID();
    entry.m_strName = CDataFrameQuery(resampled).GetDatasetName();
    if (HasLogFile()) {  // the chain's text is long: made only for an open log
      WriteToLog("Reference candidate '" + entry.m_strName + "'\n  reference POR=" +
                 date_time_functions::GetTimeSpanText(entry.m_drPeriodOfRecord, true, false, false) +
                 "'\n  drConcurrentDisplayed = " + date_time_functions::GetTimeSpanText(displayed, true, false, false) +
                 "\n  concurrent=" + chain.ToText() + "'\n");
    }
    // Without a date filter the filtered period equals the period of record.
    entry.m_drFilteredPeriod = entry.m_drPeriodOfRecord;
    if (dateFilter != nullptr) {
      entry.m_drFilteredPeriod.Intersect(*dateFilter, true);
    }
    m_aCandidates.push_back(std::move(entry));
    progress.Step();
  }
  ClearProgressMessage();
  CloseLogFile();
}

CVizadivaOnsiteVsAllOtherDatasetsExtra::CVizadivaOnsiteVsAllOtherDatasetsExtra(
    const CLongTermAdjustment& adjustment, std::size_t sectors, bool filteredSide,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // As in the first table, the receiver comes before Compute, which passes it to the resampling.
  SetCallbackReceiver(receiver);
  Compute(adjustment, sectors, filteredSide);
}

CVizadivaOnsiteVsAllOtherDatasetsExtra::~CVizadivaOnsiteVsAllOtherDatasetsExtra() = default;

void CVizadivaOnsiteVsAllOtherDatasetsExtra::Compute(const CLongTermAdjustment& adjustment, std::size_t sectors,
                                                     bool filteredSide) {
  const CWorkbook* workbook = adjustment.m_pWorkbook;
  const CDataset* onsite = workbook != nullptr ? workbook->GetDataset(adjustment.GetTargetDatasetID()) : nullptr;
  const CDataFrame* onGrid =
      onsite != nullptr ? adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME)
                        : nullptr;
  // A frame here implies that the onsite dataset and the workbook exist too, so both are used
  // below without another check.
  if (onGrid == nullptr || onGrid->GetDataset() == nullptr) {
    return;
  }
  m_strOnsiteName = CDataFrameQuery(onGrid).GetDatasetName();
  const std::vector<std::string> candidates = GetReferenceCandidateIDs(*workbook, onsite->m_sDatasetID);
  if (candidates.empty()) {
    return;
  }
  // The comparison frame is chosen so that the onsite distribution and wind rose rest on the same
  // time step as those of the resampled candidates.
  CFascinatingDataByType& block =
      adjustment.GetResultsBlock(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, 0, filteredSide);
  m_onsite.m_statsSpeed = block.GetDataFrameStats(adjustment).m_speedStats;
  m_onsite.m_frequencyBySector = block.GetFrequencyBySector(adjustment, sectors);
  m_aCandidates.clear();
  m_aCandidates.reserve(candidates.size());

  const CWorkbookQuery query(workbook);
  const CDateRange* dateFilter = SideFilter(adjustment, filteredSide);
  // A set restriction takes the place of the target's effective range here; the date filter then
  // narrows whichever was taken.
  CDateRange period = adjustment.m_concurrentDataRestriction.IsSet() ? adjustment.m_concurrentDataRestriction.GetRange()
                                                                     : query.GetEffectiveDateRange(*onGrid);
  if (dateFilter != nullptr) {
    period.Intersect(*dateFilter, false);
  }
  // The adjustment's own regression: the same for every row.
  const CRegressionResultsLLS regression = adjustment.GetSpeedRegression(period);
  // A reference into the onsite entry, read in every turn of the loop, so that entry must not be
  // replaced while the candidates are worked through.
  const CWeibullDistribution& onsiteFit = m_onsite.m_statsSpeed.m_Weibull;
  for (const std::string& id : candidates) {
    CDataset* candidate = workbook->GetDataset(id);
    const CDataFrame* resampled = candidate != nullptr && candidate->m_pDataFrame != nullptr
                                      ? candidate->GetResampledDataFrame(*onGrid, GetReceiver())
                                      : nullptr;
    if (resampled == nullptr) {
      continue;
    }
    SReferenceCandidateExtraResults entry;
    // Built for the resampled frame, because the columns below are read from that frame and not
    // from the candidate's own.
    CFilterCriteria filter = query.GetFilterCriteriaForDataFrame(*resampled);
    if (dateFilter != nullptr) {
      filter.GetTimeCriterionForChange().RestrictToDateRange(*dateFilter);
    }
    const CDataFrameQuery frameQuery(resampled);
    // Without a primary speed column the speed statistics and both distribution differences keep
    // their defaults, but the row is still added.
    if (const CDataColumn* speed = frameQuery.GetPrimaryColumn(ToCode(EMeasurementType::HWS))) {
      entry.m_statsSpeed = resampled->GetSpy().GetColumnStats(speed->GetID(), filter, true);
      const CWeibullDistribution& fit = entry.m_statsSpeed.m_Weibull;
      entry.m_ofWeibullKDifference = GetWeibullDifference(fit, onsiteFit, &CWeibullDistribution::m_fK);
      entry.m_ofWeibullADifference = GetWeibullDifference(fit, onsiteFit, &CWeibullDistribution::m_fA);
    }
    // Each row gets its own copy, so GetSpeedFitOutcome can judge a row without the adjustment. It
    // describes the adjustment's reference and not this row's candidate.
    entry.m_regressionLLS = regression;
    if (const CDataColumn* direction = frameQuery.GetPrimaryColumn(ToCode(EMeasurementType::WD))) {
      // The sector count has to be the one used for the onsite wind rose, since the next step sets
      // the two tables against each other.
      entry.m_frequencyBySector.CalculateForKey(*workbook, direction->GetTriKey(), filter, sectors, true);
      entry.m_ofWindRoseDifference = m_onsite.m_frequencyBySector.GetTotalDifference(entry.m_frequencyBySector);
    }
    entry.m_idDataset = id;
    entry.m_strName = frameQuery.GetDatasetName();
    m_aCandidates.push_back(std::move(entry));
  }
}

}  // namespace aeolyx_engine_lib
