/*
 * Builds a year-by-month table of one column's statistics by asking the column cache the same
 * question under many narrowed copies of the caller's filter. Generate finds the column and its
 * frame, takes the calendar years from the filter's date range, then fills twelve months and a
 * total per year, and the same for all years together. The number of decimals comes last, because
 * it may depend on the means just gathered. GetYearText reads m_Years and so gives a text only
 * after Generate has filled them.
 */
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Four decimals for means of about 1 (4 - their order of magnitude).
constexpr int kYearMonthDigits = 5;

// The basic figures of the column's cached statistics under the filter.
CStatsBasic GetBasicStats(const CDataColumn& column, const CFilterCriteria& filter) {
  // The cached result is copied out by value, so a table entry keeps its own figures and no tie to
  // the cache.
  return *GetCachedStatsOfColumn(column, filter, false);
}

// The means of the entry's months and of its total that were made.
void GatherMeans(const CVizadivaStatisticsByYearAndMonth::CYearlyStats& entry, std::vector<float>& means) {
  // Periods without a known mean are skipped; the 0 that an empty month shows as its mean is no
  // measured value and should not affect the decimals.
  for (const CStatsBasic& month : entry.m_aMonths) {
    if (const std::optional<float> mean = GetKnownMean(month)) {
      means.push_back(*mean);
    }
  }
  if (const std::optional<float> mean = GetKnownMean(entry.m_Total)) {
    means.push_back(*mean);
  }
}

}  // namespace

CVizadivaStatisticsByYearAndMonth::CYearlyStats::~CYearlyStats() = default;

CVizadivaStatisticsByYearAndMonth::~CVizadivaStatisticsByYearAndMonth() = default;

bool CVizadivaStatisticsByYearAndMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const TriKey& key = settings.m_kValueColumn;
  const CDataColumn* column = workbook.GetDataColumn(key);
  if (column == nullptr) {
    return false;
  }
  m_sLabel = column->GetLabel(true);
  m_iUnits = column->GetUnits().m_iUnits;
  m_sUnitsLabel = column->GetUnits().m_sUnits;
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  // A missing dataset and an unknown revision both end as a null frame, so the one check below
  // covers them.
  CDataFrame* frame = dataset != nullptr && dataset->HasRevision(key.m_sRevisionID)
                          ? dataset->GetDataFrame(key.m_sRevisionID)
                          : nullptr;
  if (frame == nullptr) {
    return false;
  }
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  const CDateRange range = filter.GetDateRange(*frame);
  const auto years = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarYears(range));
  m_Years.resize(years);
  // tm_year counts from 1900, so 2019 arrives as 119. Without years the loop below does not run
  // and the 0 is not used.
  const std::int32_t firstYear =
      years > 0 ? date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900 : 0;
  for (std::size_t i = 0; i < years; ++i) {
    CYearlyStats& entry = m_Years[i];
    entry.m_nYear = firstYear + static_cast<std::int64_t>(i);
    for (std::size_t m = 0; m < 12; ++m) {
      // A fresh copy for each month keeps the caller's other criteria, while its year and month
      // are replaced. A filter for June 2020 therefore still gives January to December of 2020.
      CFilterCriteria month(filter);
      month.GetTimeCriterionForChange().SetYear(entry.m_nYear);
      // The array starts at 0 and the criterion at 1: January is m = 0 and month 1.
      month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
      entry.m_aMonths[m] = GetBasicStats(*column, month);
    }
    CFilterCriteria year(filter);
    // Lifts a month set in the caller's filter; with June left in place the year's total would
    // cover June alone.
    year.GetTimeCriterionForChange().SetMonth(-1);
    year.GetTimeCriterionForChange().SetYear(entry.m_nYear);
    entry.m_Total = GetBasicStats(*column, year);
  }
  m_AllYears.m_nYear = -1;
  for (std::size_t m = 0; m < 12; ++m) {
    CFilterCriteria month(filter);
    month.GetTimeCriterionForChange().SetYear(-1);
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    m_AllYears.m_aMonths[m] = GetBasicStats(*column, month);
  }
  // The filter is used unchanged here, so this total need not equal the sum of the twelve months
  // above: for June 2020 it holds June only.
  m_AllYears.m_Total = GetBasicStats(*column, filter);

  const std::int32_t preferred = column->GetPreferredUnits();
  // A value of zero or more is taken as the number of decimals; a negative one means they are
  // derived from the means.
  if (preferred >= 0) {
    m_nDecimals = preferred;
  } else {
    std::vector<float> means;
    for (const CYearlyStats& entry : m_Years) {
      GatherMeans(entry, means);
    }
    GatherMeans(m_AllYears, means);
    m_nDecimals = utilities::GetDecimalPlacesForSignificantDigits(means, kYearMonthDigits);
  }
  return true;
}

std::string CVizadivaStatisticsByYearAndMonth::GetYearText(std::int32_t index) const {
  // The sign is tested before the cast to an unsigned type. With three years, 0 to 2 are valid,
  // and -1 and 3 give the empty text.
  if (index < 0 || static_cast<std::size_t>(index) >= m_Years.size()) {
    return std::string();
  }
  return utilities::IntToString(static_cast<std::int32_t>(m_Years[static_cast<std::size_t>(index)].m_nYear));
}

}  // namespace aeolyx_engine_lib
