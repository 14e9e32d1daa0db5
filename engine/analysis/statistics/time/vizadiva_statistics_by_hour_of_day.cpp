#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The calculated turbulence-intensity kind, whose decimals have a
// preference of their own.
constexpr std::int32_t kTurbulenceIntensityKind = 4100;

CStatsBasic StatsUnder(const CDataColumn& column, const CFilterCriteria& base, const CSegmentChain* chain,
                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (chain == nullptr) {
    const auto stats = GetCachedStatsOfColumn(column, base, false, receiver);
    return stats != nullptr ? CStatsBasic(*stats) : CStatsBasic();
  }
  CFilterCriteria narrowed(base);
  narrowed.AndSegmentChain(*chain);
  const auto stats = GetCachedStatsOfColumn(column, narrowed, false, receiver);
  return stats != nullptr ? CStatsBasic(*stats) : CStatsBasic();
}

}  // namespace

CVizadivaStatisticsByRowAndHourOfDay::CVizadivaStatisticsByRowAndHourOfDay(std::size_t rows)
    : m_aaCellStats(rows, std::vector<CStatsBasic>(24)), m_aRowStats(rows) {}

CVizadivaStatisticsByRowAndHourOfDay::~CVizadivaStatisticsByRowAndHourOfDay() = default;
CVizadivaStatisticsByDayOfYearAndHourOfDay::~CVizadivaStatisticsByDayOfYearAndHourOfDay() = default;
CVizadivaStatisticsByMonthAndHourOfDay::~CVizadivaStatisticsByMonthAndHourOfDay() = default;

bool CVizadivaStatisticsByRowAndHourOfDay::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const TriKey& key = settings.m_kValueColumn;
  const CDataFrame* frame = FindColumnOfKeyRevision(workbook, key) != nullptr ? FindFrameOfKeyRevision(workbook, key)
                                                                               : nullptr;
  return frame != nullptr && Calculate(*frame, key.m_sColumnID, settings.m_FilterCriteria);
}

void CVizadivaStatisticsByRowAndHourOfDay::Scale(float factor) {
  for (std::vector<CStatsBasic>& row : m_aaCellStats) {
    for (CStatsBasic& cell : row) {
      cell.Scale(factor);
    }
  }
  for (CStatsBasic& stats : m_aRowStats) {
    stats.Scale(factor);
  }
  for (CStatsBasic& stats : m_aHourStats) {
    stats.Scale(factor);
  }
  m_OverallStats.Scale(factor);
  m_iDecimals = ComputeDecimals();
}

std::int64_t CVizadivaStatisticsByRowAndHourOfDay::ComputeDecimals() const {
  std::vector<float> means;
  const auto gather = [&means](const CStatsBasic& stats) {
    if (stats.m_nCount > 0) {
      means.push_back(stats.m_fMean);
    }
  };
  for (const std::vector<CStatsBasic>& row : m_aaCellStats) {
    std::for_each(row.begin(), row.end(), gather);
  }
  std::for_each(m_aRowStats.begin(), m_aRowStats.end(), gather);
  std::for_each(m_aHourStats.begin(), m_aHourStats.end(), gather);
  gather(m_OverallStats);
  if (means.empty()) {
    return 0;
  }
  const auto [smallest, largest] = std::minmax_element(means.begin(), means.end());
  const int order =
      std::max(utilities::GetOrderOfMagnitude(*smallest), utilities::GetOrderOfMagnitude(*largest));
  return std::max(0, 4 - order);
}

template <typename TRowChain>
bool CVizadivaStatisticsByRowAndHourOfDay::CalculateRows(const CDataFrame& frame, const std::string& columnID,
                                                         const CFilterCriteria& base, const char* statusText,
                                                         const TRowChain& rowChain) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return false;
  }
  const SDateTime& zone = frame.GetReferenceDate();
  m_sLabel = column->GetLabel(true);
  m_iUnitsID = column->GetUnits().m_iUnits;
  m_sUnitsText = column->GetUnitsText();
  ReportStatus(std::string(statusText) + m_sLabel + "'", true);
  const std::size_t rows = m_aRowStats.size();
  callbacks::CProgressTask progress(GetReceiver(), "Analyzing statistics", rows + rows * 24 + 24 + 1, 100);
  std::vector<CSegmentChain> hours;
  for (std::int32_t hour = 0; hour < 24; ++hour) {
    hours.push_back(frame.GetHourOfDaySegmentChain(hour, zone));
  }
  for (std::size_t r = 0; r < rows; ++r) {
    const CSegmentChain row = rowChain(static_cast<std::int32_t>(r + 1), zone);
    m_aRowStats[r] = StatsUnder(*column, base, &row, GetReceiver());
    progress.Step();
    for (std::size_t h = 0; h < 24; ++h) {
      CSegmentChain cell = row;
      cell.And(hours[h]);
      m_aaCellStats[r][h] = StatsUnder(*column, base, &cell, GetReceiver());
      progress.Step();
    }
  }
  for (std::size_t h = 0; h < 24; ++h) {
    m_aHourStats[h] = StatsUnder(*column, base, &hours[h], GetReceiver());
    progress.Step();
  }
  m_OverallStats = StatsUnder(*column, base, nullptr, GetReceiver());
  progress.Step();

  const std::int32_t preferred = GetDomainPreferences().GetPreferredDecimals(
      STypeSubtypeKey{column->GetType(), column->GetSubtype()});
  const CColumnCalculator* calculator = column->GetCalculator();
  if (preferred > 0) {
    m_iDecimals = preferred;
  } else if (calculator != nullptr && calculator->GetDefinition() != nullptr &&
             calculator->GetDefinition()->m_iTypeCode == kTurbulenceIntensityKind &&
             GetUserPreferences().GetDecimalsTI() >= 0) {
    m_iDecimals = GetUserPreferences().GetDecimalsTI();
  } else {
    m_iDecimals = ComputeDecimals();
  }
  return true;
}

bool CVizadivaStatisticsByDayOfYearAndHourOfDay::Calculate(const CDataFrame& frame, const std::string& columnID,
                                                           const CFilterCriteria& criteria) {
  return CalculateRows(frame, columnID, criteria, "Analyzing statistics by day and hour for '",
                       [&frame](std::int32_t day, const SDateTime& zone) {
                         return frame.GetDayOfYearSegmentChain(day, zone);
                       });
}

bool CVizadivaStatisticsByMonthAndHourOfDay::Calculate(const CDataFrame& frame, const std::string& columnID,
                                                       const CFilterCriteria& criteria) {
  if (frame.FindColumnByID(columnID) == nullptr) {
    return false;
  }
  const CFilterCriteria base(GetFilteredSegmentChain(frame, {columnID}, criteria, GetReceiver()));
  return CalculateRows(frame, columnID, base, "Analyzing statistics by month and hour for '",
                       [&frame](std::int32_t month, const SDateTime& zone) {
                         return frame.GetMonthOfYearSegmentChain(month, zone);
                       });
}

}  // namespace aeolyx_engine_lib
