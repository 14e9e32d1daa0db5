/*
 * Builds a table of monthly and whole-period statistics for the environmental columns of one
 * dataset. The column keys are chosen first, because the period is the overall date range of those
 * columns narrowed by the filter's time criterion. That period is then cut into calendar months
 * shared by all entries, so the same index means the same month in every column.
 */
#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/monthly_decimals.h"
#include "engine/analysis/statistics/base/months_of_period.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kEnvUnknownColor = 255;
constexpr std::int32_t kEnvUnknownDecimals = 3;

// Temperatures, humidities, then pressures, each group highest first, then
// the primary air density.
std::vector<TriKey> SelectEnvironmentalColumns(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return {};
  }
  const CDataFrameQuery query(dataset->m_pDataFrame.get());
  std::vector<TriKey> keys;
  // The order of this list is the order of the table: columns at 80 m and 2 m for temperature and
  // one each for the others come out as T80, T2, RH2, P2, then the density.
  for (const EMeasurementType type : {EMeasurementType::TMP, EMeasurementType::RH, EMeasurementType::PRES}) {
    for (const CDataColumn* column : query.GetColumnsOfTypeAndSubtype(
             ToCode(type), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::HEIGHT_DESCENDING)) {
      keys.push_back(column->GetTriKey());
    }
  }
  // At most one density column is added, and it is not limited to the MEAN subtype as the groups
  // above are. A primary column of another subtype is therefore possible.
  if (const CDataColumn* density = query.GetPrimaryColumn(ToCode(EMeasurementType::AIR_DENSITY))) {
    keys.push_back(density->GetTriKey());
  }
  return keys;
}

}  // namespace

CVizadivaKESTRANEnvSummaryByMonth::CDataColumnStats::~CDataColumnStats() = default;

CVizadivaKESTRANEnvSummaryByMonth::~CVizadivaKESTRANEnvSummaryByMonth() = default;

bool CVizadivaKESTRANEnvSummaryByMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const std::vector<TriKey> keys = SelectEnvironmentalColumns(workbook, settings.m_idDataset);
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  // With no keys the range is not empty but covers all datasets of the workbook, so the start year
  // and month are still set when the dataset is missing.
  const CDateRange record = CWorkbookQuery(&workbook).GetOverallDateRangeOfColumns(keys);
  const SMonthsOfPeriod months = GetMonthsOfPeriod(filter.GetTimeCriterion().NarrowDateRange(&workbook, record));
  m_iStartYear = static_cast<std::int32_t>(months.m_iStartYear);
  m_iStartMonth = static_cast<std::int32_t>(months.m_iStartMonth);
  m_aColumnStats.clear();
  m_aColumnStats.reserve(keys.size());
  for (const TriKey& key : keys) {
    CDataColumnStats& entry = m_aColumnStats.emplace_back();
    // Sized before the column is looked up, so that an entry whose column is not found still has
    // one element per month and lines up with the others.
    entry.m_aMonthlyStats.resize(static_cast<std::size_t>(months.m_nMonths));
    const CDataColumn* column = workbook.GetDataColumn(key);
    if (column == nullptr) {
      entry.m_iColor = kEnvUnknownColor;
      entry.m_nDecimals = kEnvUnknownDecimals;
      continue;
    }
    entry.m_sLabel = column->GetLabel(false);
    entry.m_sUnits = column->GetUnitsText();
    entry.m_iColor = GetMeanTypeColor(*column);
    for (std::int64_t i = 0; i < months.m_nMonths; ++i) {
      // Month i counts from the start month, not from January: in a period starting in November, i
      // = 2 is January of the next year.
      entry.m_aMonthlyStats[static_cast<std::size_t>(i)] =
          GetCachedStatsForKey(workbook, key, GetFilterForMonthOfPeriod(filter, months, i), false, GetReceiver());
    }
    entry.m_AllStats = GetCachedStatsForKey(workbook, key, filter, false, GetReceiver());
    // Has to follow the monthly loop, since the number of decimals is worked out from the monthly
    // statistics just stored.
    entry.m_nDecimals = GetMonthlyTableDecimals(*column, entry.m_aMonthlyStats);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
