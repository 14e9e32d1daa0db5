#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_steps.h"

#include <cmath>

#include "engine/editing/modifications/extrapolation/ve_settings_type.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

CStepTableLookup::CStepTableLookup(CDataFrame& frame, CVESettingsType& settings, std::size_t layer)
    : m_frame(frame), m_source(settings.layers.at(layer)), m_nLayer(layer), m_bGated(settings.IsSectorLookup()),
      m_eType(settings.lookup_table_type) {
  if (m_bGated) {
    m_pDirection = frame.FindColumnByID(settings.WD_column);
    if (m_pDirection != nullptr) {
      m_directionChain = GetFilteredSegmentChain(frame, {m_pDirection->GetID()}, CFilterCriteria(frame));
    }
  }
}

bool CStepTableLookup::Lookup(std::int64_t step, float& parameter) {
  float theta = 0.0f;
  if (m_bGated) {
    if (m_pDirection == nullptr || !m_directionChain.ContainsTimeStep(step)) {
      return false;
    }
    theta = m_pDirection->GetValues()[static_cast<std::size_t>(step)];
  }
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(m_frame.GetRecordCentreTime(step));
  parameter = m_source.GetShearParameterForTimeStep(m_frame, m_nLayer, fields.tm_mon, fields.tm_hour, theta, m_eType);
  return parameter != CShearParameterSource::NoValue;
}

float ToMetres(const CDataFrame& frame, float height) {
  return utilities::ConvertUnitsOfValue(height, frame.GetMetadata().m_iHeightUnits, ToCode(EUnit::METRES));
}

float AnchorHeight(const CDataFrame& frame, const CVESettingsType& settings, std::size_t layer) {
  if (layer >= settings.layers.size()) {
    return 0.0f;
  }
  const CDataColumn* anchor = frame.FindColumnByID(settings.layers[layer].column_from_which_to_extrapolate);
  return anchor != nullptr ? anchor->GetHeightInMetres() : 0.0f;
}

float PowerLaw(float value, float exponent, float from, float to, float displacement) {
  if (from - displacement > 0.0f && to - displacement > 0.0f) {
    return value * std::pow((to - displacement) / (from - displacement), exponent);
  }
  return value;
}

bool HasLogLawSolution(float roughness, float from, float to, float displacement) {
  return roughness < to - displacement && roughness < from - displacement;
}

}  // namespace aeolyx_engine_lib
