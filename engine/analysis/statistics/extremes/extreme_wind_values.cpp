/*
 * Pairs a column's values with the steps of a chain, reduces ranges of those pairs to summary
 * statistics plus the time of the largest value, and turns such times back into a chain. The
 * constructor loads the pairs once, so several ranges can be described from one run without
 * reading the column again. Ranges are positions in the run, not step indices; the run's grid is
 * needed only to turn the winning step into a time.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_values.h"

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Values of -100 or less still enter the count, mean and extremes but never set the time: -120 and
// -110 give a maximum of -110 and leave the time alone.
constexpr float kRunningMaximumStart = -100.0f;

}  // namespace

SValuesOnChain::SValuesOnChain(const CDataColumn& column, const CSegmentChain& chain)
    : m_grid(chain.GetReferenceDate(), chain.GetTimeStep()),
      m_aiSteps(chain.GetTimeStepIndices()),
      m_afValues(column.GetValues(chain, true)) {
  // Values that do not pair with the steps (a grid the column is not on)
  // are none.
  if (m_afValues.size() != m_aiSteps.size()) {
    m_afValues.clear();
    m_aiSteps.clear();
  }
}

void DescribeExtremeValues(const SValuesOnChain& run, std::size_t first, std::size_t last, CStatsDataColumn& stats,
                           SDateTime& timeOfMaximum) {
  std::vector<float> values;
  values.reserve(last - first);
  float maximum = kRunningMaximumStart;
  std::int64_t maximumStep = 0;
  bool found = false;
  // A `last` beyond the run is cut off here, so an emptied run yields a count of 0.
  for (std::size_t i = first; i < last && i < run.m_afValues.size(); ++i) {
    const float value = run.m_afValues[i];
    if (value == MissingValue) {
      continue;
    }
    values.push_back(value);
    // The strict comparison keeps the earliest of equal maxima: 12, 15, 15 gives the step of the
    // second entry.
    if (value > maximum) {
      maximum = value;
      maximumStep = run.m_aiSteps[i];
      found = true;
    }
  }
  stats.m_nCount = values.size();
  stats.m_fMean = 0.0f;
  stats.m_fMin = 0.0f;
  stats.m_fMax = 0.0f;
  stats.m_fSD = 0.0f;
  if (!values.empty()) {
    utilities::GetMeanMinMax(values, stats.m_fMean, stats.m_fMin, stats.m_fMax);
    stats.m_fSD = utilities::CalculateStandardDeviation(values, false);
  }
  if (found) {
    timeOfMaximum = run.m_grid.GetRecordCentreTime(maximumStep);
  }
}

CSegmentChain GetChainOfTimes(const CSmartSegment& series, const std::vector<SDateTime>& times) {
  CSegmentChain chain{CTimeContext(series.GetReferenceDate(), series.GetTimeStep())};
  if (!series.GetReferenceDate().IsValid() || series.GetTimeStep() < 1) {
    return chain;
  }
  for (const SDateTime& time : times) {
    if (!date_time_functions::IsInTimeSpan(series, time)) {
      continue;
    }
    const std::int64_t index = date_time_functions::GetTimeStepIndex(series, time);
    const std::vector<CSegment>& segments = chain.GetSegments();
    // Only the last kept step is compared, so times must come in ascending order to be kept: steps
    // 5, 5, 4, 6 leave 5 and 6.
    if (!segments.empty() && index <= segments.back().m_iLast) {
      continue;
    }
    chain.AppendSegment(CSegment(index, index));
  }
  return chain;
}

}  // namespace aeolyx_engine_lib
