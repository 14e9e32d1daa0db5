/*
 * Builds the default settings of a temperature-gradient analysis from a frame: a filter with
 * concurrency within datasets and the IDs of the mean temperature columns, in the order the query
 * gives them.
 */
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

CVizadivaSettingsTemperatureGradient::CVizadivaSettingsTemperatureGradient(const CDataFrame& frame)
    : m_FilterCriteria(frame) {
  m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  // IDs are stored instead of column pointers, so these entries stay readable when the frame
  // changes.
  for (const CDataColumn* column : CDataFrameQuery(&frame).GetColumnsOfTypeAndSubtype(
           ToCode(EMeasurementType::TMP), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE)) {
    m_asTemperatureColumnIDs.push_back(column->GetID());
  }
}

CVizadivaSettingsTemperatureGradient::~CVizadivaSettingsTemperatureGradient() = default;

}  // namespace aeolyx_engine_lib
