/*
 * Collects one record of statistics, units, height and colour for each of five environmental
 * quantities of a dataset. Generate finds the primary column of each measurement type and hands
 * it, or null, to MakeQuantityRecord, which does the reading under the filter. The records are
 * replaced as a whole, so nothing of a previous dataset remains in them after a successful run.
 */
#include "engine/analysis/statistics/summaries/environmental_summary.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

// Puts the statistics in their reset state, which is what a quantity without a column keeps.
CVizadivaEnvironmentalSummary::SQuantityRecord::SQuantityRecord() { m_Stats.Reset(); }

CVizadivaEnvironmentalSummary::~CVizadivaEnvironmentalSummary() = default;

CVizadivaEnvironmentalSummary::SQuantityRecord CVizadivaEnvironmentalSummary::MakeQuantityRecord(
    const CFilterCriteria& filter, const CDataColumn* column, std::int32_t defaultUnits) const {
  SQuantityRecord record;
  // The column key stays empty on this path, so HasColumn() is false and a reader can tell default
  // units from measured ones.
  if (column == nullptr) {
    record.m_iUnits = defaultUnits;
    return record;
  }
  record.m_kColumn = column->GetTriKey();
  // Copied out of the cache's result, so the record holds its own statistics.
  record.m_Stats = *GetCachedStatsOfColumn(*column, filter, false, GetReceiver());
  record.m_iDecimals = column->GetPreferredUnits();
  record.m_iUnits = column->GetUnits().m_iUnits;
  record.m_sUnitsText = column->GetUnits().m_sUnits;
  record.m_fHeight = column->GetHeight(0.0f);
  record.m_iColor = GetMeanTypeColor(*column);
  return record;
}

bool CVizadivaEnvironmentalSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  // Returns before any member is written, so the records of an earlier run stay in place.
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  const CDataFrameQuery query(&frame);
  // Each row ties a member record to its measurement type and to the units used without a column.
  // The loop below needs no code of its own for a further quantity, only another row.
  const struct {
    SQuantityRecord CVizadivaEnvironmentalSummary::*m_pRecord;
    EMeasurementType m_eType;
    EUnit m_eDefaultUnits;
  } quantities[] = {
      {&CVizadivaEnvironmentalSummary::m_Temperature, EMeasurementType::TMP, EUnit::DEGREES_CELSIUS},
      {&CVizadivaEnvironmentalSummary::m_Pressure, EMeasurementType::PRES, EUnit::MILLIBARS},
      {&CVizadivaEnvironmentalSummary::m_Humidity, EMeasurementType::RH, EUnit::PERCENT},
      {&CVizadivaEnvironmentalSummary::m_AirDensity, EMeasurementType::AIR_DENSITY, EUnit::KILOGRAMS_PER_CUBIC_METRE},
      {&CVizadivaEnvironmentalSummary::m_EnergyWeightedAirDensity, EMeasurementType::EWAD,
       EUnit::KILOGRAMS_PER_CUBIC_METRE},
  };
  for (const auto& quantity : quantities) {
    const CDataColumn* column = frame.FindColumnByID(query.GetPrimaryColumnIDOfType(ToCode(quantity.m_eType)));
    this->*quantity.m_pRecord = MakeQuantityRecord(settings.m_FilterCriteria, column, ToCode(quantity.m_eDefaultUnits));
  }
  // The records carry bare height numbers, which can only be read together with these units.
  m_iHeightUnits = frame.GetMetadata().m_iHeightUnits;
  return true;
}

}  // namespace aeolyx_engine_lib
