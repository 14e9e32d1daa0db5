/*
 * Builds a table of the twelve calendar months for one column and derives long-term means from it.
 * Generate finds the column, then stores each month's filtered statistics, mean length,
 * completeness and, for a direction, mean wind vector. The other public methods read just that
 * table, so they need a successful Generate first. Scalar columns divide a weighted sum by the sum
 * of its weights, while directions go through GetWeightedDirection.
 */
#include "engine/analysis/statistics/periods/vizadiva_momm.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

CVizadivaMoMM::CMonthlyStats::~CMonthlyStats() = default;

CVizadivaMoMM::~CVizadivaMoMM() = default;

bool CVizadivaMoMM::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const TriKey& key = settings.m_kValueColumn;
  // Frame and column are both looked up before any member is written, so the early return leaves
  // an earlier table whole.
  const CDataFrame* frame = FindFrameOfKeyRevision(workbook, key);
  const CDataColumn* column = frame != nullptr ? workbook.GetDataColumn(key) : nullptr;
  if (column == nullptr) {
    return false;
  }
  const float stepsPerDay = GetTimeStepsPerDay(*frame);
  m_sColumnLabel = column->GetLabel(false);
  m_iUnits = column->GetUnits().m_iUnits;
  m_sUnitsLabel = column->GetUnits().m_sUnits;
  m_bDirection = IsDirectionMean(*column);
  // For a column that is not a direction these stay default, and copying them below clears vectors
  // left by an earlier direction column.
  std::array<SMeanWindVector, 12> vectors{};
  if (m_bDirection) {
    const CSegmentChain steps = GetFilteredVectorSteps(*column, settings.m_FilterCriteria, GetReceiver());
    vectors = GetMonthlyMeanVectors(GetMonthlyVectorSums(*column, column->GetAssociatedColumn(), steps));
  }
  float lowest = 0.0f;
  float highest = 0.0f;
  for (std::size_t m = 0; m < m_aMonths.size(); ++m) {
    // Each month works on its own copy, so the caller's filter keeps its month. SetMonth counts
    // from 1, GetAverageMonthLength from 0.
    CFilterCriteria month = settings.m_FilterCriteria;
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    CMonthlyStats& record = m_aMonths[m];
    record.m_fMonthSizeInDays = date_time_functions::GetAverageMonthLength(static_cast<std::int32_t>(m));
    record.m_fTimeStepsPerDay = stepsPerDay;
    record.m_Stats = *GetCachedStatsOfColumn(*column, month, false, GetReceiver());
    // A frame without a grid expects no steps: no completeness.
    const float expected = stepsPerDay * record.m_fMonthSizeInDays;
    // A complete 28-day February of ten-minute steps has 4032 values against 144 * 28.24 =
    // 4066.56, a factor of 0.9915. With 29 days, or several years of data, the ratio passes 1 and
    // is capped.
    record.m_fCompletenessFactor =
        expected > 0.0f ? std::min(1.0f, static_cast<float>(record.m_Stats.m_nCount) / expected) : 0.0f;
    record.m_MeanVector = vectors[m];
    // January seeds both extremes, so the initial zeros do not take part in the comparison.
    lowest = m == 0 ? record.m_Stats.m_fMean : std::min(lowest, record.m_Stats.m_fMean);
    highest = m == 0 ? record.m_Stats.m_fMean : std::max(highest, record.m_Stats.m_fMean);
  }
  // Means reaching 1234 have order 3 and leave 5 - 3 = 2 decimals; at 250000 the order is 5 and
  // none are left.
  const int order = std::max(utilities::GetOrderOfMagnitude(lowest), utilities::GetOrderOfMagnitude(highest));
  m_iDecimals = std::max(0, 5 - order);
  return true;
}

std::int64_t CVizadivaMoMM::GetTotalValidPoints() const {
  std::int64_t total = 0;
  for (const CMonthlyStats& month : m_aMonths) {
    total += static_cast<std::int64_t>(month.m_Stats.m_nCount);
  }
  return total;
}

float CVizadivaMoMM::GetTotalValidDays() const {
  float days = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    days += static_cast<float>(month.m_Stats.m_nCount) / month.m_fTimeStepsPerDay;
  }
  return days;
}

// Calls weightOf for months with data alone; an empty month gets weight 0, so its vector cannot
// turn the result.
template <typename FWeight>
float CVizadivaMoMM::GetWeightedDirection(FWeight weightOf) const {
  std::array<SMeanWindVector, 12> vectors{};
  std::array<float, 12> weights{};
  for (std::size_t m = 0; m < m_aMonths.size(); ++m) {
    vectors[m] = m_aMonths[m].m_MeanVector;
    weights[m] = m_aMonths[m].m_Stats.m_nCount > 0 ? static_cast<float>(weightOf(m_aMonths[m])) : 0.0f;
  }
  return GetDirectionOfWeightedMonths(vectors, weights);
}

// Weighting by count gives the mean over the single values: 4464 values at 5 and 4032 at 7 make
// 50544 / 8496 = 5.949.
float CVizadivaMoMM::GetSimpleMean() const {
  if (m_bDirection) {
    return GetWeightedDirection([](const CMonthlyStats& month) { return static_cast<double>(month.m_Stats.m_nCount); });
  }
  float sum = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    sum += static_cast<float>(month.m_Stats.m_nCount) * month.m_Stats.m_fMean;
  }
  const std::int64_t count = GetTotalValidPoints();
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float CVizadivaMoMM::GetSumMonthSize() const {
  float sum = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    if (month.m_Stats.m_nCount > 0) {
      sum += month.m_fMonthSizeInDays;
    }
  }
  return sum;
}

// Numerator of GetMoMM. It has to skip the same months as GetSumMonthSize, or the quotient would
// no longer be a weighted mean.
float CVizadivaMoMM::GetSumMonthSizeTimesMean() const {
  float sum = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    if (month.m_Stats.m_nCount > 0) {
      sum += month.m_fMonthSizeInDays * month.m_Stats.m_fMean;
    }
  }
  return sum;
}

float CVizadivaMoMM::GetSumMonthSizeTimesCF() const {
  float sum = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    if (month.m_Stats.m_nCount > 0) {
      sum += month.m_fMonthSizeInDays * month.m_fCompletenessFactor;
    }
  }
  return sum;
}

float CVizadivaMoMM::GetSumMonthSizeTimesCFTimesMean() const {
  float sum = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    if (month.m_Stats.m_nCount > 0) {
      sum += month.m_fMonthSizeInDays * month.m_fCompletenessFactor * month.m_Stats.m_fMean;
    }
  }
  return sum;
}

// January at 5 and February at 7 give (31 * 5 + 28.24 * 7) / 59.24 = 5.953, however many values
// each month holds.
float CVizadivaMoMM::GetMoMM() const {
  if (m_bDirection) {
    return GetWeightedDirection([](const CMonthlyStats& month) { return month.m_fMonthSizeInDays; });
  }
  const float sizes = GetSumMonthSize();
  return sizes > 0.0f ? GetSumMonthSizeTimesMean() / sizes : 0.0f;
}

// Completeness lowers the weight of a sparse month: a 28-day February weighs 28.24 * 0.9915 = 28
// days instead of 28.24.
float CVizadivaMoMM::GetMoMMWithCF() const {
  if (m_bDirection) {
    return GetWeightedDirection(
        [](const CMonthlyStats& month) { return month.m_fMonthSizeInDays * month.m_fCompletenessFactor; });
  }
  // The weight is 0 without data and also for a frame without a grid, whose completeness factors
  // are all 0.
  const float weight = GetSumMonthSizeTimesCF();
  return weight > 0.0f ? GetSumMonthSizeTimesCFTimesMean() / weight : 0.0f;
}

}  // namespace aeolyx_engine_lib
