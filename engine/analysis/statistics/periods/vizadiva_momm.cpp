#include "engine/analysis/statistics/periods/vizadiva_momm.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/numbers/curves_and_directions.h"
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
  SMonthlyVectorSums vectors;
  if (m_bDirection) {
    vectors = GetMonthlyVectorSums(*column, column->GetAssociatedColumn(),
                                   GetFilteredVectorSteps(*column, settings.m_FilterCriteria, GetReceiver()));
  }
  float lowest = 0.0f;
  float highest = 0.0f;
  for (std::size_t m = 0; m < m_aMonths.size(); ++m) {
    CFilterCriteria month = settings.m_FilterCriteria;
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    CMonthlyStats& record = m_aMonths[m];
    record.m_fMonthSizeInDays = date_time_functions::GetAverageMonthLength(static_cast<std::int32_t>(m));
    record.m_fTimeStepsPerDay = stepsPerDay;
    record.m_Stats = *GetCachedStatsOfColumn(*column, month, false, GetReceiver());
    // A frame without a grid expects no steps: no completeness.
    const float expected = stepsPerDay * record.m_fMonthSizeInDays;
    record.m_fCompletenessFactor =
        expected > 0.0f ? std::min(1.0f, static_cast<float>(record.m_Stats.m_nCount) / expected) : 0.0f;
    if (const std::uint64_t count = vectors.m_North.m_anCounts[m]; count > 0) {
      const auto n = static_cast<double>(count);
      record.m_fMeanNorth = static_cast<float>(vectors.m_North.m_adSums[m] / n);
      record.m_fMeanEast = static_cast<float>(vectors.m_East.m_adSums[m] / n);
      record.m_fMeanLength = static_cast<float>(vectors.m_Length.m_adSums[m] / n);
    } else {
      record.m_fMeanNorth = record.m_fMeanEast = record.m_fMeanLength = 0.0f;
    }
    lowest = m == 0 ? record.m_Stats.m_fMean : std::min(lowest, record.m_Stats.m_fMean);
    highest = m == 0 ? record.m_Stats.m_fMean : std::max(highest, record.m_Stats.m_fMean);
  }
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

template <typename FWeight>
float CVizadivaMoMM::GetWeightedDirection(FWeight weightOf) const {
  double north = 0.0;
  double east = 0.0;
  double length = 0.0;
  double weights = 0.0;
  for (const CMonthlyStats& month : m_aMonths) {
    if (month.m_Stats.m_nCount > 0) {
      const double weight = weightOf(month);
      north += weight * month.m_fMeanNorth;
      east += weight * month.m_fMeanEast;
      length += weight * month.m_fMeanLength;
      weights += weight;
    }
  }
  float direction = 0.0f;
  if (weights > 0.0) {
    utilities::GetDirectionOfMeanVector(north / weights, east / weights, length / weights, direction);
  }
  return direction;
}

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

float CVizadivaMoMM::GetMoMM() const {
  if (m_bDirection) {
    return GetWeightedDirection([](const CMonthlyStats& month) { return month.m_fMonthSizeInDays; });
  }
  float sizes = 0.0f;
  for (const CMonthlyStats& month : m_aMonths) {
    if (month.m_Stats.m_nCount > 0) {
      sizes += month.m_fMonthSizeInDays;
    }
  }
  return sizes > 0.0f ? GetSumMonthSizeTimesMean() / sizes : 0.0f;
}

float CVizadivaMoMM::GetMoMMWithCF() const {
  if (m_bDirection) {
    return GetWeightedDirection(
        [](const CMonthlyStats& month) { return month.m_fMonthSizeInDays * month.m_fCompletenessFactor; });
  }
  const float weight = GetSumMonthSizeTimesCF();
  return weight > 0.0f ? GetSumMonthSizeTimesCFTimesMean() / weight : 0.0f;
}

}  // namespace aeolyx_engine_lib
