/*
 * Sets the turbine-spacing settings to their defaults for a frame and checks the speed range. The
 * constructor takes the frame's filter first, because Initialise carries over whatever filter it
 * finds.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

CVizadivaSettingsTurbineSpacing::CVizadivaSettingsTurbineSpacing(const CDataFrame& frame) : m_filterCriteria(frame) {
  Initialise(frame);
}

CVizadivaSettingsTurbineSpacing::~CVizadivaSettingsTurbineSpacing() = default;

void CVizadivaSettingsTurbineSpacing::Initialise(const CDataFrame& frame) {
  // The filter is saved first because the assignment below replaces the whole object.
  CFilterCriteria filter(m_filterCriteria);
  *this = CVizadivaSettingsTurbineSpacing();
  m_filterCriteria = filter;
  const CDataFrameQuery query(&frame);
  m_kSpeedColumn = query.GetPrimaryColumnKey(ToCode(EMeasurementType::HWS));
  m_kDirectionColumn = query.GetPrimaryColumnKey(ToCode(EMeasurementType::WD));
  m_nSectors = GetDefaultDirectionSectors();
}

bool CVizadivaSettingsTurbineSpacing::IsSpeedRangeValid() const {
  // Equal ends fail, and so does a NaN at either end, since its comparisons are false.
  return m_fMinSpeed >= 0.0f && m_fMaxSpeed >= 0.0f && m_fMinSpeed < m_fMaxSpeed;
}

}  // namespace aeolyx_engine_lib
