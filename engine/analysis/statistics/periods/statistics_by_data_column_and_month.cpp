/*
 * Computes, for the columns of a dataset's current frame, the statistics of the twelve calendar
 * months and of the whole filtered selection. Generate asks GetColumnKeysInMonthlyTableOrder for
 * the keys and appends its entries in that order, so the order of the keys is the order of the
 * table. The figures come from cached statistics, requested with a copy of the filter for a month
 * and with the unchanged filter for the overall column.
 */
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/monthly_decimals.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using EType = EMeasurementType;
using ESubtype = EMeasurementSubtype;

// The order of these entries is the order of the leading columns in the table. A combination that
// the frame lacks finds no columns and leaves no gap.
constexpr STypeSubtypeKey kLeadingColumns[] = {
    MakeTypeKey(EType::HWS, ESubtype::MEAN), MakeTypeKey(EType::HWS, ESubtype::SD),
    MakeTypeKey(EType::HWS, ESubtype::MAX),  MakeTypeKey(EType::HWS, ESubtype::MIN),
    MakeTypeKey(EType::WD, ESubtype::MEAN),  MakeTypeKey(EType::WD, ESubtype::SD),
    MakeTypeKey(EType::WD, ESubtype::MAX),   MakeTypeKey(EType::WD, ESubtype::MIN),
    MakeTypeKey(EType::TMP, ESubtype::MEAN), MakeTypeKey(EType::PRES, ESubtype::MEAN)};

// Twelve months and the overall statistics: 13 steps, so 10 columns make a total of 130. It must
// match the calls of Step in Generate.
constexpr std::size_t kStepsPerColumn = CVizadivaStatisticsByDataColumnAndMonth::kMonths + 1;

// Searches the list itself because the order of insertion matters: a key met again keeps its first
// place.
void AppendOnce(std::vector<TriKey>& keys, const TriKey& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    keys.push_back(key);
  }
}

}  // namespace

std::vector<TriKey> GetColumnKeysInMonthlyTableOrder(const CDataFrame& frame) {
  std::vector<TriKey> keys;
  const CColumnFinderDF finder(&frame);
  for (const STypeSubtypeKey& typeKey : kLeadingColumns) {
    // Visibility and origin are left open, so hidden columns are found as well.
    const CColumnExpression expression(std::string(), typeKey, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                                       EColumnSortOrder::DISPLAY_ORDER);
    for (const CDataColumn* column : finder.FindColumns(expression)) {
      AppendOnce(keys, column->GetTriKey());
    }
  }
  // Goes through the frame's whole list again; the leading columns are already present and are
  // dropped by AppendOnce, so what gets added is the rest in frame order.
  for (const TriKey& key : frame.GetCurrentColumnKeys()) {
    AppendOnce(keys, key);
  }
  return keys;
}

CVizadivaStatisticsByDataColumnAndMonth::CFascinatingStats::~CFascinatingStats() = default;

CVizadivaStatisticsByDataColumnAndMonth::~CVizadivaStatisticsByDataColumnAndMonth() = default;

bool CVizadivaStatisticsByDataColumnAndMonth::Generate(const CWorkbook& workbook,
                                                       const CVizadivaSettings& settings) {
  const CDataFrame* frame = GetCurrentFrame(workbook, settings.m_idDataset);
  if (frame == nullptr) {
    return false;
  }
  const std::vector<TriKey> keys = GetColumnKeysInMonthlyTableOrder(*frame);
  // Has to stay below the check of the frame, so that a call without one leaves the earlier
  // results in place.
  m_aColumnStats.clear();
  m_aColumnStats.reserve(keys.size());
  callbacks::CProgressTask progress(GetReceiver(), "Analyzing statistics", keys.size() * kStepsPerColumn,
                                    callbacks::kDefaultProgressIntervalMs);
  for (const TriKey& key : keys) {
    const CDataColumn* column = FindColumnOfKeyRevision(workbook, key);
    // Such a key leaves no entry, so an index into m_aColumnStats need not be the index of the
    // same column in keys.
    if (column == nullptr) {
      continue;
    }
    CFascinatingStats entry;
    entry.m_sLabel = column->GetLabel(false);
    entry.m_iUnitsID = column->GetUnits().m_iUnits;
    entry.m_sUnitsText = column->GetUnitsText();
    entry.m_iColor = GetMeanTypeColor(*column);
    for (std::size_t month = 0; month < kMonths; ++month) {
      // A new copy for each month, because the settings are const and their filter is needed
      // unchanged for the overall statistics below. Index 0 becomes month 1, January.
      CFilterCriteria ofMonth(settings.m_FilterCriteria);
      ofMonth.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(month + 1));
      entry.m_aMonthlyStats[month] = GetCachedStatsForKey(workbook, key, ofMonth, false, GetReceiver());
      progress.Step();
    }
    // Taken from the data under the full filter, not combined from the twelve monthly results.
    entry.m_OverallStats = GetCachedStatsForKey(workbook, key, settings.m_FilterCriteria, false, GetReceiver());
    progress.Step();
    // Needs all twelve months filled in, as a single number of decimals is chosen for the column
    // from its monthly results.
    entry.m_iDecimals = GetMonthlyTableDecimals(
        *column, std::vector<CStatsDataColumn>(entry.m_aMonthlyStats.begin(), entry.m_aMonthlyStats.end()));
    m_aColumnStats.push_back(std::move(entry));
  }
  return true;
}

}  // namespace aeolyx_engine_lib
