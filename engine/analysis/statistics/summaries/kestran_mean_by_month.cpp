/*
 * Builds a table of monthly and overall statistics for the mean columns of four measurement types,
 * with a heading over each type. SelectColumns produces the column keys and, in the same pass, the
 * index range of each heading. Generate then makes one record per key in the same order, which is
 * what keeps those ranges valid. The months come from the date range of the selected columns,
 * narrowed by the filter's time criterion.
 */
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/monthly_decimals.h"
#include "engine/analysis/statistics/base/months_of_period.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kUnknownColor = 255;
constexpr float kUnknownHeightInMetres = 2.0f;
constexpr std::int32_t kUnknownDecimals = 3;

}  // namespace

CVizadivaKestranMeanByMonth::CDataColumnStats::~CDataColumnStats() = default;

CVizadivaKestranMeanByMonth::~CVizadivaKestranMeanByMonth() = default;

std::vector<TriKey> CVizadivaKestranMeanByMonth::SelectColumns(const CWorkbook& workbook,
                                                                const CVizadivaSettings& settings) {
  // Cleared before the dataset is checked, so an early return leaves no headings from a previous
  // run.
  m_aGroups.clear();
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return {};
  }
  const struct {
    const char* m_sName;
    EMeasurementType m_eType;
  } groups[] = {{"Wind Speed", EMeasurementType::HWS},
                {"Temperature", EMeasurementType::TMP},
                {"RH", EMeasurementType::RH},
                {"Pressure", EMeasurementType::PRES}};
  const CColumnFinderDF finder(dataset->m_pDataFrame.get());
  std::vector<TriKey> keys;
  for (const auto& group : groups) {
    // Only visible columns are asked for, so hiding a column takes it out of the table and out of
    // its group's range.
    const CColumnExpression expression(settings.m_idDataset, MakeTypeKey(group.m_eType, EMeasurementSubtype::MEAN),
                                       EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                       EColumnSortOrder::HEIGHT_DESCENDING);
    const std::vector<CDataColumn*> columns = finder.FindColumns(expression);
    // A type without columns gets no heading at all. This also keeps m_iLast from falling below
    // m_iFirst.
    if (columns.empty()) {
      continue;
    }
    // The units of the first column, the highest one, stand for the whole group in the heading;
    // each record still carries its own units text.
    const std::string units = columns.front()->GetUnitsText();
    SColumnGroup& heading = m_aGroups.emplace_back();
    heading.m_sHeading = units.empty() ? std::string(group.m_sName) : std::string(group.m_sName) + " (" + units + ")";
    // Both ends are inclusive and must be taken before this group's keys are appended. With two
    // wind speeds and one temperature, the groups span 0 to 1 and 2 to 2.
    heading.m_iFirst = static_cast<std::int64_t>(keys.size());
    heading.m_iLast = static_cast<std::int64_t>(keys.size() + columns.size()) - 1;
    for (const CDataColumn* column : columns) {
      keys.push_back(column->GetTriKey());
    }
  }
  return keys;
}

bool CVizadivaKestranMeanByMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const std::vector<TriKey> keys = SelectColumns(workbook, settings);
  m_aColumns.clear();
  m_aColumns.reserve(keys.size());
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  // The period depends on the selected keys, so the selection has to come first.
  const CDateRange period = filter.GetTimeCriterion().NarrowDateRange(
      &workbook, CWorkbookQuery(&workbook).GetOverallDateRangeOfColumns(keys));
  const SMonthsOfPeriod walk = GetMonthsOfPeriod(period);
  m_iStartYear = walk.m_iStartYear;
  m_iStartMonth = walk.m_iStartMonth;
  const std::int64_t months = walk.m_nMonths;
  CStatsDataColumn empty;
  empty.Reset();
  for (const TriKey& key : keys) {
    CDataColumnStats& record = m_aColumns.emplace_back();
    // Every month starts out with reset statistics. The lower bound of 0 matters because a
    // negative count converted to std::size_t would become an enormous size.
    record.m_aMonths.assign(static_cast<std::size_t>(std::max<std::int64_t>(months, 0)), empty);
    const CDataColumn* column = workbook.GetDataColumn(key);
    // The record is kept, with placeholder values, instead of being dropped: removing it would
    // shift all later records against the group indices.
    if (column == nullptr) {
      record.m_iColor = kUnknownColor;
      record.m_fHeightInMetres = kUnknownHeightInMetres;
      record.m_iDecimals = kUnknownDecimals;
      continue;
    }
    record.m_sLabel = column->GetLabel(false);
    record.m_sUnits = column->GetUnitsText();
    record.m_iColor = GetMeanTypeColor(*column);
    record.m_fHeightInMetres = column->GetHeightInMetres();
    for (std::int64_t i = 0; i < months; ++i) {
      const CFilterCriteria month = GetFilterForMonthOfPeriod(filter, walk, i);
      record.m_aMonths[static_cast<std::size_t>(i)] = GetCachedStatsForKey(workbook, key, month, false, GetReceiver());
    }
    record.m_Overall = GetCachedStatsForKey(workbook, key, filter, false, GetReceiver());
    // Needs the months filled in above, as the decimals are derived from them.
    record.m_iDecimals = GetMonthlyTableDecimals(*column, record.m_aMonths);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
