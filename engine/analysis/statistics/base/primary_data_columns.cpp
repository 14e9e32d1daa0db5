/*
 * Walks the primary-column settings in a frame's metadata, asks a query for the column id of each
 * type, and keeps an entry for each id that the frame can resolve.
 */
#include "engine/analysis/statistics/base/primary_data_columns.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

CVizadivaPrimaryDataColumns::~CVizadivaPrimaryDataColumns() = default;

bool CVizadivaPrimaryDataColumns::Generate(const CDataFrame& frame) {
  m_aPrimaryColumns.clear();
  const CDataFrameQuery query(&frame);
  for (const CPrimaryColumnSetting& setting : frame.GetMetadata().m_primaryColumnSettings.m_aSettings) {
    const std::string id = query.GetPrimaryColumnIDOfType(setting.m_iType);
    // A setting without a column is skipped, so an entry's index need not match its setting's
    // index.
    if (const CDataColumn* column = frame.FindColumnByID(id)) {
      m_aPrimaryColumns.push_back(
          {setting.m_iType, std::string(GetDefaultTypeNames(static_cast<EMeasurementType>(setting.m_iType)).m_sName),
           id, column->GetLabel(false)});
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
