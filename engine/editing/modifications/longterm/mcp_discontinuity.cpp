/*
 * Compares the target's quarterly mean speeds with those of other datasets to show where the
 * target's level shifts against them. Generate picks candidate references, cuts them to one shared
 * date range and scores each by how well its quarter-to-quarter changes follow the target's. The
 * changes of the best ones, weighted by score, are walked backwards from the target's last valid
 * quarter to build the level the references imply. The target minus that level is the difference
 * series given to the Easterling-Peterson regression. Quarters are matched by index, which relies
 * on target and references being generated over the same m_range.
 */
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"

#include <algorithm>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Five years: a shorter record says little about the target's quarters.
constexpr std::int64_t kMinimumReferenceQuarters = 20;
// Caps how many references are averaged into the weighted changes; the others are still scored and
// stay in m_aReferences.
constexpr std::size_t kBestReferences = 5;

// The primary speed column's quarters over the range under the frame's
// filter, in m/s; false without the column.
bool FillQuarterly(CVizadivaPeriodStatsQuarterly& quarterly, const CWorkbook& workbook, const CDataFrame& frame,
                   const CDateRange& range) {
  const TriKey key = CDataFrameQuery(&frame).GetPrimaryColumnKey(ToCode(EMeasurementType::HWS));
  if (key.m_sColumnID.empty()) {
    return false;
  }
  // The range has to be set on this local filter before Generate reads it, so that target and
  // references cover the same quarters.
  CFilterCriteria filter = CWorkbookQuery(&workbook).GetFilterCriteriaForDataFrame(frame);
  filter.GetTimeCriterionForChange().RestrictToDateRange(range);
  quarterly.Generate(workbook, key, filter);
  // Changes are later subtracted and averaged across datasets, so each series must be in the same
  // unit.
  quarterly.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  return true;
}

// An index past the last period falls back to the mean of the whole range, so callers check the
// quarter first when they need a real one.
float QuarterMean(const CVizadivaPeriodStatsQuarterly& quarterly, std::size_t quarter) {
  return quarter < quarterly.m_Periods.size() ? quarterly.m_Periods[quarter].m_Stats.m_fMean
                                              : quarterly.m_Total.m_Stats.m_fMean;
}

// r² of the paired values: Sac² / (Saa Scc), 0 without spread.
float SquaredCorrelation(const std::vector<float>& a, const std::vector<float>& c) {
  // Guards the divisions by the size below. The two vectors must be equally long, as Compute fills
  // them in pairs.
  if (a.empty()) {
    return 0.0f;
  }
  double meanA = 0.0;
  double meanC = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    meanA += a[i];
    meanC += c[i];
  }
  meanA /= static_cast<double>(a.size());
  meanC /= static_cast<double>(c.size());
  double sac = 0.0;
  double saa = 0.0;
  double scc = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sac += (a[i] - meanA) * (c[i] - meanC);
    saa += (a[i] - meanA) * (a[i] - meanA);
    scc += (c[i] - meanC) * (c[i] - meanC);
  }
  // For a = 1, 2, 3 and c = 2, 4, 6, sac is 4, saa 2 and scc 8, giving 16 / 16 = 1. Squaring drops
  // the sign, so c = 6, 4, 2 scores 1 as well. A single pair has no spread and scores 0.
  return saa == 0.0 || scc == 0.0 ? 0.0f : static_cast<float>(sac * sac / (saa * scc));
}

}  // namespace

CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData::~CDatasetDiscontinuityData() = default;

float CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData::GetChange(std::size_t quarter) const {
  return quarter == 0 ? 0.0f : QuarterMean(m_quarterly, quarter) - QuarterMean(m_quarterly, quarter - 1);
}

// A quarter counts when it exists, holds data with a mean, and its coverage is at least
// minCoverage; a coverage equal to the limit passes.
bool CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData::IsValidQuarter(std::size_t quarter,
                                                                             float minCoverage) const {
  if (quarter >= m_quarterly.m_Periods.size()) {
    return false;
  }
  const auto& period = m_quarterly.m_Periods[quarter];
  return period.m_Stats.m_nCount > 0 && period.m_Stats.m_fMean != MissingValue &&
         period.m_fDataCoverage >= minCoverage;
}

// A change spans two quarters, so both must be valid; quarter 0 has no predecessor and never
// qualifies.
bool CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData::HasValidChange(std::size_t quarter,
                                                                             float minCoverage) const {
  return quarter > 0 && IsValidQuarter(quarter, minCoverage) && IsValidQuarter(quarter - 1, minCoverage);
}

std::vector<std::size_t> CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData::GetValidQuarters(
    float minCoverage) const {
  std::vector<std::size_t> quarters;
  for (std::size_t i = 0; i < m_quarterly.m_Periods.size(); ++i) {
    if (IsValidQuarter(i, minCoverage)) {
      quarters.push_back(i);
    }
  }
  return quarters;
}

// Scores this reference against a target whose quarters must already be filled. The score and
// quarters are reset first, so on a false return the entry keeps its name but has score 0 and no
// valid change to contribute.
bool CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData::Compute(const CDatasetDiscontinuityData& target,
                                                                      const CDataFrame& frame,
                                                                      const CDateRange& range, float minCoverage) {
  m_sName = CDataFrameQuery(&frame).GetDatasetName();
  m_fScore = 0.0f;
  m_nScorePairs = 0;
  m_quarterly = CVizadivaPeriodStatsQuarterly();
  const CDataset* dataset = frame.GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr ||
      !FillQuarterly(m_quarterly, *dataset->m_pWorkbook, frame, range)) {
    return false;
  }
  // Only changes both series measured: an empty quarter of either would
  // read as a jump.
  std::vector<float> a;
  std::vector<float> c;
  // Starts at 1 because each step looks back one quarter.
  for (std::size_t i = 1; i < target.m_quarterly.m_Periods.size(); ++i) {
    if (target.HasValidChange(i, minCoverage) && HasValidChange(i, minCoverage)) {
      a.push_back(target.GetChange(i));
      c.push_back(GetChange(i));
    }
  }
  m_fScore = SquaredCorrelation(a, c);
  m_nScorePairs = a.size();
  return true;
}

CVizadivaMCPDiscontinuityTest::CVizadivaMCPDiscontinuityTest(float minCoverage) : m_fMinCoverage(minCoverage) {}

CVizadivaMCPDiscontinuityTest::~CVizadivaMCPDiscontinuityTest() = default;

bool CVizadivaMCPDiscontinuityTest::Generate(const CLongTermAdjustment& adjustment, bool restrict) {
  const CWorkbook* workbook = adjustment.m_pWorkbook;
  CDataset* dataset = workbook != nullptr ? workbook->GetDataset(adjustment.GetTargetDatasetID()) : nullptr;
  if (dataset == nullptr) {
    return false;
  }
  ReportStatus("Checking for discontinuity");
  const CDataFrame* frame = dataset->m_pDataFrame.get();
  if (frame == nullptr || frame->GetDataset() == nullptr) {
    return false;
  }

  // The target itself, inactive datasets and those with fewer than 20 calendar quarters are left
  // out. The length is that of the dataset's own record, not of its overlap with the target.
  std::vector<std::string> candidates;
  for (const auto& other : workbook->m_apDatasets) {
    if (other != nullptr && other->m_bActive && other->m_sDatasetID != dataset->m_sDatasetID &&
        date_time_functions::GetNumberOfCalendarQuarters(other->m_pDataFrame->GetDateRange()) >=
            kMinimumReferenceQuarters) {
      candidates.push_back(other->m_sDatasetID);
    }
  }

  const CDataFrame* onGrid =
      adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
  std::vector<CDateRange> ranges{onGrid != nullptr ? onGrid->GetDateRange() : CDateRange()};
  for (const std::string& id : candidates) {
    ranges.push_back(workbook->GetDataset(id)->m_pDataFrame->GetDateRange());
  }
  // The range common to all candidates, so one reference that ends early shortens the test for all
  // of them.
  m_range = CDateRange::Intersection(ranges);
  if (restrict && adjustment.m_comparisonDateRange.IsSet() && m_range.IsValid()) {
    m_range.Intersect(adjustment.m_comparisonDateRange.GetRange(), true);
  }
  m_iQuarters = static_cast<std::uint64_t>(date_time_functions::GetNumberOfCalendarQuarters(m_range));
  // At least four quarters are needed. The range and quarter count are already replaced here,
  // while the series and references are still those of any earlier run.
  if (m_iQuarters <= 3) {
    return false;
  }

  // One step for the target and one per candidate; the step in the loop lies outside the lookup so
  // the total is reached.
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaMCPDiscontinuityTest::Generate", candidates.size() + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  m_target = CDatasetDiscontinuityData();
  m_target.m_sName = CDataFrameQuery(frame).GetDatasetName();
  // The target must be filled before the loop below, since Compute reads its changes.
  m_target.m_fScore = FillQuarterly(m_target.m_quarterly, *workbook, *frame, m_range) ? 1.0f : 0.0f;
  progress.Step();

  m_aReferences.clear();
  for (const std::string& id : candidates) {
    if (CDataset* reference = workbook->GetDataset(id)) {
      CDatasetDiscontinuityData entry;
      if (const CDataFrame* resampled = reference->GetResampledDataFrame(*frame, GetReceiver())) {
        entry.Compute(m_target, *resampled, m_range, m_fMinCoverage);
      }
      m_aReferences.push_back(std::move(entry));
    }
    progress.Step();
  }

  // These point into m_aReferences, which must not grow or be reordered while they are in use.
  std::vector<const CDatasetDiscontinuityData*> best;
  for (const CDatasetDiscontinuityData& reference : m_aReferences) {
    best.push_back(&reference);
  }
  // Stable, so references of equal score keep the workbook's order and the cut to the best ones is
  // repeatable.
  std::stable_sort(best.begin(), best.end(), [](const auto* a, const auto* b) { return a->m_fScore > b->m_fScore; });
  best.resize(std::min(best.size(), kBestReferences));

  const std::size_t quarters = static_cast<std::size_t>(m_iQuarters);
  m_afWeightedChanges.assign(quarters, 0.0f);
  for (std::size_t i = 1; i < quarters; ++i) {
    double sum = 0.0;
    double weights = 0.0;
    for (const CDatasetDiscontinuityData* reference : best) {
      // A reference whose quarter or the one before is empty says nothing
      // about this change.
      if (reference->HasValidChange(i, m_fMinCoverage)) {
        sum += static_cast<double>(reference->GetChange(i)) * reference->m_fScore;
        weights += reference->m_fScore;
      }
    }
    // Changes of 0.4 with score 0.8 and 0.1 with score 0.2 give 0.34. Without a usable reference
    // the change is 0, and the adjusted level carries over flat.
    m_afWeightedChanges[i] = weights != 0.0 ? static_cast<float>(sum / weights) : 0.0f;
  }

  m_afAdjusted.assign(quarters, 0.0f);
  const std::vector<std::size_t> valid = m_target.GetValidQuarters(m_fMinCoverage);
  // The last valid quarter anchors the adjusted series to the target's own mean. The bound
  // protects the write below, as the index comes from the target's periods and not from
  // m_iQuarters.
  if (!valid.empty() && valid.back() < quarters) {
    const std::size_t last = valid.back();
    m_afAdjusted[last] = QuarterMean(m_target.m_quarterly, last);
    for (std::size_t i = last; i-- > 0;) {
      // Undoes the change into the following quarter: from 7.0 with a change of 0.2 the quarter
      // before is 6.8, and a change of -0.1 into that one puts the next earlier at 6.9. Quarters
      // after the anchor stay 0.
      m_afAdjusted[i] = m_afAdjusted[i + 1] - m_afWeightedChanges[i + 1];
    }
  }

  const std::vector<CVizadivaPeriodStats::CVizadivaStatisticsObject>& periods = m_target.m_quarterly.m_Periods;
  m_afDifferences.assign(periods.size(), 0.0f);
  // Subtraction by index needs both series to be equally long; otherwise the differences stay 0.
  if (periods.size() == quarters) {
    for (std::size_t i = 0; i < quarters; ++i) {
      m_afDifferences[i] = periods[i].m_Stats.m_fMean - m_afAdjusted[i];
    }
  }

  std::vector<float> x;
  std::vector<float> y;
  for (const std::size_t i : valid) {
    // Places each value at the middle of its quarter in decimal years: m_nQuarter 0 of 2010
    // becomes 2010.125, and 3 becomes 2010.875. Invalid quarters are skipped, so x may have gaps.
    x.push_back(static_cast<float>(periods[i].m_nYear) + (static_cast<float>(periods[i].m_nQuarter) + 0.5f) * 0.25f);
    y.push_back(m_afDifferences[i]);
  }
  m_easterlingPeterson = CRegressionResultsEasterlingPeterson(x, y, TREND_PERIOD_QUARTERLY);

  ClearProgressMessage();
  return true;
}

// Looks at the last valid quarter alone; gaps before it do not matter.
bool CVizadivaMCPDiscontinuityTest::HasTargetDataUpTo(std::size_t quarter) const {
  const std::vector<std::size_t> valid = m_target.GetValidQuarters(m_fMinCoverage);
  return !valid.empty() && valid.back() >= quarter;
}

// The adjusted series with the zeros after the last valid quarter turned into missing values. With
// quarter 9 the last valid of 12, entries 10 and 11 are blanked; with no valid quarter, all are.
std::vector<float> CVizadivaMCPDiscontinuityTest::GetAdjustedForDisplay() const {
  std::vector<float> values = m_afAdjusted;
  const std::vector<std::size_t> valid = m_target.GetValidQuarters(m_fMinCoverage);
  const std::size_t shown = valid.empty() ? 0 : valid.back() + 1;
  std::fill(values.begin() + static_cast<std::ptrdiff_t>(std::min(shown, values.size())), values.end(), MissingValue);
  return values;
}

// Keeps the order and repeats of the indices but drops those out of range, so the result can be
// shorter than the index list.
std::vector<float> SelectByIndex(const std::vector<float>& values, const std::vector<std::size_t>& indices) {
  std::vector<float> selected;
  selected.reserve(indices.size());
  for (const std::size_t i : indices) {
    if (i < values.size()) {
      selected.push_back(values[i]);
    }
  }
  return selected;
}

}  // namespace aeolyx_engine_lib
