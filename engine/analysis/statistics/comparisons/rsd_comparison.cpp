/*
 * Compares the speeds of an RSD with those of a reference in two ranges of the reference speed,
 * from 2 m/s up and from 4 to 16 m/s, and judges the figures against thresholds. Calculate keeps
 * copies of the settings and filter, adds the limits of each range to the filter and lets
 * CalculateRange fill one result set per range with paired speeds, deviations, a regression,
 * dominant sectors and column statistics. Judge and GetAvailability read those stored sets and
 * calculate nothing anew, so Calculate has to succeed first.
 */
#include "engine/analysis/statistics/comparisons/rsd_comparison.h"

#include <cmath>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kRSDSectors = 16;

// The frame of the key's dataset at the key's revision; null when missing.
const CDataFrame* FindFrameOfKey(const CWorkbook& workbook, const TriKey& key) {
  // The revision is asked for before its frame, and an unknown dataset or revision both end as
  // null, which callers must test before they use the frame.
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  return dataset != nullptr && dataset->HasRevision(key.m_sRevisionID) ? dataset->GetDataFrame(key.m_sRevisionID)
                                                                       : nullptr;
}

// A limit in m/s in the units of the frame's speeds (unchanged when those
// do not convert).
float SpeedLimitInFrameUnits(const CDataFrame& frame, float metresPerSecond) {
  // The filter compares values as the frame holds them, so the limit is converted rather than the
  // column: for speeds in knots, 2 m/s becomes about 3.89.
  const std::int32_t units =
      CDataFrameQuery(&frame)
          .GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)))
          .m_iUnits;
  const float converted = utilities::ConvertUnitsOfValue(metresPerSecond, ToCode(EUnit::METRES_PER_SECOND), units);
  return std::isnan(converted) ? metresPerSecond : converted;
}

std::vector<float> SpeedsOnChain(const CWorkbook& workbook, const TriKey& key, const CDataFrame& frame,
                                 const CSegmentChain& chain,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* column = workbook.GetResampledDataColumn(key, chain, receiver);
  // A column that cannot be had gives an empty list, which later means no pairs and a line that is
  // not made.
  std::vector<float> speeds = column != nullptr ? column->GetValues(chain, false) : std::vector<float>();
  // Converted after reading, so that two frames with different units still give deviations in m/s,
  // the unit of the range limits.
  CDataFrameQuery(&frame).ConvertSpeedsToMetresPerSecond(speeds);
  return speeds;
}

// The bounds of these three checks are inclusive, and a NaN compares false with any limit, so it
// fails its test.
bool IsAtLeast(float value, float minimum) { return value >= minimum; }
bool IsAtMost(float value, float maximum) { return value <= maximum; }
bool IsWithin(float value, float minimum, float maximum) { return value >= minimum && value <= maximum; }

}  // namespace

void SSpeedRangeResults::Reset() {
  *this = SSpeedRangeResults();
  // A slope of 1 is the neutral line until a fit replaces it. The regression stays invalid
  // meanwhile, so Judge does not count this slope as passed.
  m_Regression.m_fSlope = 1.0f;
}

CVizadivaValmerosaRSDComparisonTest::CVizadivaValmerosaRSDComparisonTest() = default;

CVizadivaValmerosaRSDComparisonTest::~CVizadivaValmerosaRSDComparisonTest() = default;

bool CVizadivaValmerosaRSDComparisonTest::Calculate(const CWorkbook& workbook, const SRSDComparisonSettings& settings,
                                                    const CFilterCriteria& filter) {
  // Copied before any range is calculated, because CalculateRange and later Judge read the members
  // and not the caller's objects.
  m_pSettings = std::make_unique<SRSDComparisonSettings>(settings);
  m_pFilter = std::make_unique<CFilterCriteria>(filter);
  const TriKey& reference = settings.m_ReferenceDataset.m_kSpeedColumn;
  const CDataFrame* referenceFrame = FindFrameOfKey(workbook, reference);
  // Both frames are checked before either range is touched. CalculateRange fails for the same
  // reason alone, so its return value needs no check below.
  if (referenceFrame == nullptr || FindFrameOfKey(workbook, settings.m_RSDDataset.m_kSpeedColumn) == nullptr) {
    return false;
  }
  CFilterCriteria above2(*m_pFilter);
  // The limit applies to the reference alone: a step with 1.9 m/s there and 2.3 m/s at the RSD is
  // left out. Limiting both would drop steps because of the very deviation that is measured.
  above2.AddDataCriterionAtLeast(reference, SpeedLimitInFrameUnits(*referenceFrame, 2.0f));
  CalculateRange(m_Above2MPS, workbook, above2);
  // Starts again from the caller's filter, so that the two ranges do not share criteria.
  CFilterCriteria from4to16(*m_pFilter);
  from4to16.AddDataCriterionBetween(reference, SpeedLimitInFrameUnits(*referenceFrame, 4.0f),
                                    SpeedLimitInFrameUnits(*referenceFrame, 16.0f), false);
  CalculateRange(m_4to16MPS, workbook, from4to16);
  return true;
}

bool CVizadivaValmerosaRSDComparisonTest::CalculateRange(SSpeedRangeResults& results, const CWorkbook& workbook,
                                                         const CFilterCriteria& rangeFilter) {
  // Comes before the early return, so that a failed run leaves an empty result and not the figures
  // of the run before.
  results.Reset();
  const TriKey& reference = m_pSettings->m_ReferenceDataset.m_kSpeedColumn;
  const TriKey& rsd = m_pSettings->m_RSDDataset.m_kSpeedColumn;
  const TriKey& direction = m_pSettings->m_ReferenceDataset.m_kDirectionColumn;
  const CDataFrame* referenceFrame = FindFrameOfKey(workbook, reference);
  const CDataFrame* rsdFrame = FindFrameOfKey(workbook, rsd);
  if (referenceFrame == nullptr || rsdFrame == nullptr) {
    return false;
  }
  // The time shared by the filter and both frames: a reference from January to June and an RSD
  // from March to September leave March to June, if the filter allows it all.
  const CDateRange common =
      CDateRange::Intersection({rangeFilter.GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true)),
                                referenceFrame->GetDateRange(), rsdFrame->GetDateRange()});
  CFilterCriteria inCommonPeriod(rangeFilter);
  // The chain copied along with the filter belongs to the unrestricted range, so it is dropped
  // before the dates are narrowed.
  inCommonPeriod.ClearSegmentChain();
  inCommonPeriod.GetTimeCriterionForChange().RestrictToDateRange(common);
  // Built from the range filter without the common period: pairs need no such limit, as they exist
  // just where both speeds do.
  const CFilterCriteria onPairingGrid = m_pSettings->ForPairs(workbook, rangeFilter);

  // The sector correlation finds the steps both speeds pass together
  // first: the concurrent steps of the pairs, found once.
  CVizadivaCorrelationBySector sectors;
  sectors.SetCallbackReceiver(GetReceiver());
  sectors.Generate(workbook, reference, rsd, direction, onPairingGrid, kRSDSectors);
  results.m_DominantSectors = sectors.GetDominantSectorsRSquared();
  // A reference into sectors, filled by Generate. Reading both speeds on this one chain is what
  // makes equal indices the same time step.
  const CSegmentChain& concurrent = sectors.m_BothSpeeds;
  results.m_afReferenceSpeeds = SpeedsOnChain(workbook, reference, *referenceFrame, concurrent, GetReceiver());
  results.m_afRSDSpeeds = SpeedsOnChain(workbook, rsd, *rsdFrame, concurrent, GetReceiver());
  // The reference is described over the whole range filter, whereas the RSD below is held to the
  // common period, so that time outside it does not lower its availability.
  results.m_ReferenceStats = GetCachedStatsForKey(workbook, reference, rangeFilter, false, GetReceiver());
  // Without a common period the device's availability is of no step:
  // restricted to no range the period would read as the whole record.
  if (common.IsValid()) {
    results.m_RSDStats = GetCachedStatsForKey(workbook, rsd, inCommonPeriod, false, GetReceiver());
  }

  // If one column could not be read its list is empty, and the shorter length keeps the loop
  // inside both lists.
  const std::size_t pairs = std::min(results.m_afReferenceSpeeds.size(), results.m_afRSDSpeeds.size());
  results.m_afDeviations.reserve(pairs);
  results.m_afAbsoluteDeviations.reserve(pairs);
  for (std::size_t i = 0; i < pairs; ++i) {
    // RSD minus reference, so a positive deviation means that the RSD reads higher.
    results.m_afDeviations.push_back(results.m_afRSDSpeeds[i] - results.m_afReferenceSpeeds[i]);
    // Kept apart because signs cancel in a mean: deviations of 0.3 and -0.3 average 0, their
    // absolute values 0.3.
    results.m_afAbsoluteDeviations.push_back(std::fabs(results.m_afDeviations.back()));
  }
  // The reference is x and the RSD y, so a slope above 1 means that the RSD gains on the reference
  // as speed rises. Lists of different lengths give an invalid line with a count of 0.
  results.m_Regression = CRegressionResultsLLS(results.m_afReferenceSpeeds, results.m_afRSDSpeeds);

  results.m_DeviationStats.Calculate(results.m_afDeviations, false);
  results.m_AbsoluteDeviationStats.Calculate(results.m_afAbsoluteDeviations, false);
  return true;
}

float CVizadivaValmerosaRSDComparisonTest::GetAvailability(bool range4to16) const {
  const CStatsDataColumn& stats = (range4to16 ? m_4to16MPS : m_Above2MPS).m_RSDStats;
  // The count becomes a float before the division, so the share keeps its fraction: 4,211 of 5,000
  // steps give 84.22. Without possible steps the result is 0 instead of a division by zero.
  return stats.m_nPossibleTimeSteps > 0
             ? static_cast<float>(stats.m_nCount) * 100.0f / static_cast<float>(stats.m_nPossibleTimeSteps)
             : 0.0f;
}

std::vector<SRSDTestJudgement> CVizadivaValmerosaRSDComparisonTest::Judge() const {
  std::vector<SRSDTestJudgement> rows;
  // Before the first Calculate there are no thresholds to judge by, so the list is empty.
  if (m_pSettings == nullptr) {
    return rows;
  }
  // A figure that was not made cannot pass, whatever its value: the zero offset of an invalid line
  // could lie within the limits. The row is still added, with the outcome that gives the reason.
  const auto add = [&rows](bool range4to16, ERSDTest test, float value, const CFigureOutcome& outcome,
                           bool passes) { rows.push_back({range4to16, test, value, outcome.IsMade() && passes, outcome}); };
  const auto judgeRange = [&](bool range4to16, const SSpeedRangeResults& results, const SThresholdSet& t) {
    const CFigureOutcome line = results.m_Regression.GetOutcome();
    const CFigureOutcome deviations = CFigureOutcome::OfValues(results.m_afDeviations.size());
    // The spread is counted in pairs and the mean in values, because a single deviation has a mean
    // but no spread.
    const CFigureOutcome spreadOutcome = CFigureOutcome::OfPairs(results.m_afDeviations.size());
    const float r2 = results.m_Regression.m_fR2;
    const float mean = results.m_DeviationStats.m_fMean;
    const float spread = results.m_DeviationStats.m_fSD;
    if (range4to16) {
      // The device's share of the common period's steps: of no step
      // where the period has none.
      const float availability = GetAvailability(true);
      add(true, ERSDTest::AVAILABILITY, availability, CFigureOutcome::OfValues(results.m_RSDStats.m_nPossibleTimeSteps),
          IsAtLeast(availability, t.m_fMinimumDRRInPercent));
      const float slope = results.m_Regression.m_fSlope;
      const float offset = results.m_Regression.m_fIntercept;
      add(true, ERSDTest::SLOPE, slope, line, IsWithin(slope, t.m_fMinimumSlope, t.m_fMaximumSlope));
      add(true, ERSDTest::OFFSET, offset, line, IsWithin(offset, t.m_fMinimumOffset, t.m_fMaximumOffset));
    }
    add(range4to16, ERSDTest::RSQUARED_OVERALL, r2, line, IsAtLeast(r2, t.m_fMinimumRSquaredOverall));
    if (range4to16) {
      // The dominant sectors bring their own outcome, as their R2 may be missing although the line
      // over all pairs is made.
      const float dominant = results.m_DominantSectors.m_RSquared.m_fRSquared;
      add(true, ERSDTest::RSQUARED_DOMINANT_SECTORS, dominant, results.m_DominantSectors.m_RSquared.GetOutcome(),
          IsAtLeast(dominant, t.m_fMinimumRSquaredDominantSectors));
    }
    add(range4to16, ERSDTest::MEAN_DEVIATION, mean, deviations,
        IsWithin(mean, t.m_fMinimumMeanDeviation, t.m_fMaximumMeanDeviation));
    add(range4to16, ERSDTest::STDDEV_OF_DEVIATION, spread, spreadOutcome, IsAtMost(spread, t.m_fMaximumStdDevOfDeviation));
  };
  // The range from 2 m/s comes first with three rows, then the range from 4 to 16 m/s with seven:
  // availability, slope, offset and dominant sectors are judged in the latter alone.
  judgeRange(false, m_Above2MPS, m_pSettings->m_Thresholds.m_Above2MPS);
  judgeRange(true, m_4to16MPS, m_pSettings->m_Thresholds.m_4to16MPS);
  return rows;
}

}  // namespace aeolyx_engine_lib
