/*
 * Builds one entry for each mean horizontal speed column of the chosen dataset's frame. A column
 * is measured twelve times under a copy of the filter narrowed to one month, then once under the
 * filter as given; each result is taken from the column statistics cache. The monthly means also
 * feed the choice of decimals, so the months are worked out before that step.
 */
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Two decimals for means of about 1 (2 - their order of magnitude).
constexpr int kSignificantDigits = 3;

// Returns a copy, so an entry keeps its figures whatever later happens to the cached ones.
CStatsDataColumn GetStatsWithDistribution(const CDataColumn& column, const CFilterCriteria& filter) {
  return *GetCachedStatsOfColumn(column, filter, true);
}

}  // namespace

CVizadivaWeibullParametersBySensorAndMonth::CDataColumnStats::~CDataColumnStats() = default;

CVizadivaWeibullParametersBySensorAndMonth::~CVizadivaWeibullParametersBySensorAndMonth() = default;

bool CVizadivaWeibullParametersBySensorAndMonth::Generate(const CWorkbook& workbook,
                                                          const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  if (frame == nullptr) {
    return false;
  }
  const CDataFrameQuery query(frame);
  const std::int32_t speed = ToCode(EMeasurementType::HWS);
  m_iSpeedUnit = query.GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(speed)).m_iUnits;
  const std::vector<CDataColumn*> columns = query.GetColumnsOfType({speed, ToCode(EMeasurementSubtype::MEAN)});
  // A reused object starts over here; without this a second run would append to the entries of the
  // first.
  m_aColumnStats.clear();
  m_aColumnStats.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    CDataColumnStats entry;
    entry.m_sLabel = column->GetLabel(false);
    std::vector<float> means;
    for (std::size_t m = 0; m < 12; ++m) {
      // Each month narrows a new copy: the caller's filter stays whole for the next month and for
      // the all-months figures below. Index 0 becomes month 1, index 11 month 12.
      CFilterCriteria month(settings.m_FilterCriteria);
      month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
      entry.m_aMonthlyStats[m] = GetStatsWithDistribution(*column, month);
      // A month without values has no mean to show, so it takes no part in choosing the decimals.
      if (entry.m_aMonthlyStats[m].m_nCount > 0) {
        means.push_back(entry.m_aMonthlyStats[m].m_fMean);
      }
    }
    entry.m_AllStats = GetStatsWithDistribution(*column, settings.m_FilterCriteria);
    const std::int32_t preferred = column->GetPreferredUnits();
    // The column's own setting wins, zero included; only a negative one lets the monthly means
    // decide.
    entry.m_nDecimals =
        preferred >= 0 ? preferred : utilities::GetDecimalPlacesForSignificantDigits(means, kSignificantDigits);
    m_aColumnStats.push_back(std::move(entry));
  }
  return true;
}

}  // namespace aeolyx_engine_lib
