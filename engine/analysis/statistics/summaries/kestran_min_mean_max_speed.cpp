/*
 * Builds one row per mean wind-speed column of a dataset, highest first, with the statistics of
 * that column and of the minimum, maximum and turbulence intensity columns linked to it. All four
 * go through the same helper under the same filter, and a missing link simply gives default
 * statistics. The units and the time step are stored once for the whole table.
 */
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Accepts null, so callers can pass the result of a link lookup without checking it. The result is
// a copy, not a reference into the cache.
CStatsDataColumn SpeedTableStats(const CDataColumn* column, const CFilterCriteria& filter) {
  return column != nullptr ? *GetCachedStatsOfColumn(*column, filter, false) : CStatsDataColumn();
}

}  // namespace

CVizadivaKESTRANMinMeanMaxSpeed::CDataColumnStats::~CDataColumnStats() = default;

CVizadivaKESTRANMinMeanMaxSpeed::~CVizadivaKESTRANMinMeanMaxSpeed() = default;

bool CVizadivaKESTRANMinMeanMaxSpeed::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  // Leaves before the rows are cleared, so a failed call keeps the previous table.
  if (frame == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> columns = CDataFrameQuery(frame).GetColumnsOfTypeAndSubtype(
      ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::HEIGHT_DESCENDING);
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  m_aColumnStats.clear();
  m_aColumnStats.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    CDataColumnStats& entry = m_aColumnStats.emplace_back();
    entry.m_sLabel = column->GetLabel(false);
    entry.m_fHeightInMetres = column->GetHeightInMetres();
    entry.m_MeanStats = SpeedTableStats(column, filter);
    entry.m_MinStats = SpeedTableStats(column->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MIN)), filter);
    entry.m_MaxStats = SpeedTableStats(column->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX)), filter);
    // A directly linked turbulence intensity column takes precedence, and the calculated one is
    // used only without it.
    const CDataColumn* ti = column->GetLinkedColumn(LINK_TO_TI);
    entry.m_TIStats = SpeedTableStats(ti != nullptr ? ti : column->GetLinkedColumn(LINK_TO_CALCULATED_TI), filter);
  }
  // The highest column's units represent the table; 0 is stored when there are no rows.
  m_iUnits = columns.empty() ? 0 : columns.front()->GetUnits().m_iUnits;
  // The division is done in double so that rounding sees the fraction: a step of 100 seconds is
  // 1.67 minutes and gives 2, where integer division would give 1.
  m_iTimeStepMinutes = utilities::RoundToInt(static_cast<double>(frame->GetTimeStep()) /
                                             static_cast<double>(kMicrosecondsPerMinute));
  return true;
}

}  // namespace aeolyx_engine_lib
