/*
 * Reduces one column of a data frame to statistics for twelve calendar months, then derives annual
 * means from them on demand. Calculate filters the column's steps once, narrows them month by
 * month and stores the results with the steps per day and, for a mean direction, a mean vector per
 * month. The annual means read this stored state alone, so they need no frame, but Calculate must
 * have succeeded first for them to say anything. They branch on m_bDirection: directions combine
 * as vectors, other columns as numbers.
 */
#include "engine/analysis/statistics/time/single_monthly_profile.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

CVizadivaSingleMonthlyProfile::CVizadivaSingleMonthlyProfile() { Reset(); }

// The bases are default-constructed rather than copied, which leaves the source's receiver behind;
// the assignment then brings over the figures.
CVizadivaSingleMonthlyProfile::CVizadivaSingleMonthlyProfile(const CVizadivaSingleMonthlyProfile& other)
    : CVizadivaUnitBase(), callbacks::CCallbackTransmitter() {
  *this = other;
}

// Members are copied by hand and the transmitter base is left out, so the target keeps its own
// receiver. A field added to the class must be added here too, or copies silently lose it.
CVizadivaSingleMonthlyProfile& CVizadivaSingleMonthlyProfile::operator=(const CVizadivaSingleMonthlyProfile& other) {
  m_iUnits = other.m_iUnits;
  m_sUnitsLabel = other.m_sUnitsLabel;
  m_aMonths = other.m_aMonths;
  m_bDirection = other.m_bDirection;
  m_aMeanVectors = other.m_aMeanVectors;
  m_nPreferredDecimals = other.m_nPreferredDecimals;
  m_sLabel = other.m_sLabel;
  m_fTimeStepsPerDay = other.m_fTimeStepsPerDay;
  m_fMinMonthlyCoverage = other.m_fMinMonthlyCoverage;
  return *this;
}

CVizadivaSingleMonthlyProfile::~CVizadivaSingleMonthlyProfile() = default;

void CVizadivaSingleMonthlyProfile::Reset() {
  for (CStatsDataColumn& month : m_aMonths) {
    month.Reset();
  }
  m_bDirection = false;
  m_aMeanVectors = {};
  m_nPreferredDecimals = 2;
  m_sLabel.clear();
  // A negative figure marks a profile not yet calculated; GetMeanOfMonthlyMeans then gives each
  // month the weight 0.
  m_fTimeStepsPerDay = -1.0f;
  m_fMinMonthlyCoverage = -1.0f;
}

void CVizadivaSingleMonthlyProfile::ResetToUnits(std::int32_t units) {
  Reset();
  m_iUnits = units;
  m_sUnitsLabel.clear();
}

void CVizadivaSingleMonthlyProfile::ConvertUnits(std::int32_t units) {
  m_iUnits = units;
  m_sUnitsLabel.clear();
  for (CStatsDataColumn& month : m_aMonths) {
    month.ConvertToUnits(units);
  }
}

bool CVizadivaSingleMonthlyProfile::Calculate(const CDataFrame& frame, const std::string& columnID,
                                              const CFilterCriteria& filter) {
  // The lookup comes before the first write, so a failed call leaves an earlier result whole.
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return false;
  }
  m_nPreferredDecimals = column->GetPreferredUnits();
  m_iUnits = column->GetUnits().m_iUnits;
  m_sUnitsLabel = column->GetUnits().m_sUnits;
  // The column's filtered steps once; each month narrows them.
  const CSegmentChain steps = GetFilteredSegmentChain(frame, {columnID}, filter, GetReceiver());
  m_fTimeStepsPerDay = GetTimeStepsPerDay(frame);
  CFilterCriteria month(steps);
  // Looked up before a month is set, so one cache serves all twelve passes of the loop.
  const CDataColumnCache& cache = CDataColumnQuery(column).GetCacheForFilter(month);
  for (std::size_t m = 0; m < kMonths; ++m) {
    // SetMonth counts from 1 while m_aMonths counts from 0: m = 1 selects month 2, February.
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    m_aMonths[m] = *GetCachedStats(cache, month, false);
  }
  // A direction's vectors are weighted by its speed, at the steps where
  // both pass the filter.
  m_bDirection = IsDirectionMean(*column);
  // Other columns get empty vectors, so a profile used again keeps none from an earlier direction.
  m_aMeanVectors = m_bDirection ? GetMonthlyMeanVectors(GetMonthlyVectorSums(
                                      *column, column->GetAssociatedColumn(),
                                      GetFilteredVectorSteps(*column, filter, GetReceiver())))
                                : std::array<SMeanWindVector, kMonths>{};
  m_fMinMonthlyCoverage = GetUserPreferences().GetDownsampleMinDataCoverage1Month();
  return true;
}

std::vector<float> CVizadivaSingleMonthlyProfile::GetMonthlyMeans() const { return GetMeansOrMissing(m_aMonths); }

float CVizadivaSingleMonthlyProfile::GetCountWeightedMean() const {
  if (!m_bDirection) {
    return aeolyx_engine_lib::GetCountWeightedMean(m_aMonths);
  }
  std::array<float, kMonths> counts{};
  for (std::size_t m = 0; m < kMonths; ++m) {
    counts[m] = static_cast<float>(m_aMonths[m].m_nCount);
  }
  // As numbers, equal months at 350 and 10 degrees would average 180; as vectors they give north.
  return GetDirectionOfWeightedMonths(m_aMeanVectors, counts);
}

float CVizadivaSingleMonthlyProfile::GetMeanOfMonthlyMeans(bool fractionalCompleteness) const {
  date_time_functions::MonthlyValues means{};
  date_time_functions::MonthlyValues completeness{};
  for (std::size_t m = 0; m < kMonths; ++m) {
    const CStatsDataColumn& month = m_aMonths[m];
    means[m] = month.m_nCount > 0 ? month.m_fMean : MissingValue;
    // The month length is asked by the index from 0, unlike SetMonth. With 144 steps a day
    // February expects 144 x 28.24 = 4,066.56 values; 2,016 values make it 0.496 complete, and a
    // larger count is held at 1.
    const float expected =
        m_fTimeStepsPerDay * date_time_functions::GetAverageMonthLength(static_cast<std::int32_t>(m));
    const auto count = static_cast<float>(month.m_nCount);
    // No values, or a profile never calculated (no steps per day): no weight.
    completeness[m] = month.m_nCount == 0 || !(expected > 0.0f) ? 0.0f : (count > expected ? 1.0f : count / expected);
  }
  if (m_bDirection) {
    return GetDirectionOfWeightedMonths(m_aMeanVectors,
                                        date_time_functions::GetMonthWeights(completeness, fractionalCompleteness));
  }
  return date_time_functions::GetAnnualMeanFromMonths(means, completeness, fractionalCompleteness);
}

}  // namespace aeolyx_engine_lib
