/*
 * Joins the mean direction of each vane from the wind veer profile with the mean speed of its
 * speed column from the wind shear profile, giving one hodograph point per usable pair. Nothing is
 * averaged here: both means come ready from the profiles passed in. Vanes without a usable partner
 * are skipped, so points need not line up with the direction columns, and true is returned even
 * when no point results.
 */
#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

CVizadivaHodographData::CHodographDataPoint::~CHodographDataPoint() = default;
CVizadivaHodographData::~CVizadivaHodographData() = default;

bool CVizadivaHodographData::Generate(const CDataFrame& frame, const CVizadivaWindShearProfile& shear,
                                      const CVizadivaWindVeerProfile& veer) {
  const CVizadivaSettingsWindVeer* settings = veer.GetSettings();
  const CDataFrameQuery query(&frame);
  const std::size_t directions =
      settings != nullptr ? query.GetColumnsByKeys(settings->m_akDirectionColumns).size() : 0;
  m_aPoints.clear();
  m_aPoints.reserve(directions);
  const std::vector<SVeerMeasurement>& entries = veer.GetMeasurements();
  // Bounded by both counts, as the entries may differ in number from the direction columns found
  // in the frame; without settings the count is 0 and no point is made.
  for (std::size_t i = 0; i < directions && i < entries.size(); ++i) {
    const SVeerMeasurement& entry = entries[i];
    if (entry.m_pColumn == nullptr) {
      continue;
    }
    // A vane linked to no speed column falls back to the frame's primary horizontal speed, so
    // several vanes may share one mean speed.
    const CDataColumn* speed = entry.m_pColumn->GetAssociatedColumn();
    if (speed == nullptr) {
      speed = query.GetPrimaryColumn(ToCode(EMeasurementType::HWS));
    }
    // A vane of no mean direction (its weighting speed missing, or its
    // vectors cancelling out) has no arrow to draw.
    if (speed == nullptr || entry.m_iTimeSteps == 0 || entry.m_fDirection == MissingValue) {
      continue;
    }
    // A negative index means the shear profile has no such column; it is tested before the cast to
    // size_t, which would turn it into a huge position.
    const std::int64_t index = shear.FindMeasurementByColumnID(speed->GetID());
    if (index < 0 || !shear.GetMeasurements()[static_cast<std::size_t>(index)].HasData()) {
      continue;
    }
    const CVizadivaWindShearProfile::CMeasurement& measurement = shear.GetMeasurements()[static_cast<std::size_t>(index)];
    CHodographDataPoint& point = m_aPoints.emplace_back();
    point.m_fScalarMeanSpeed = measurement.m_Stats.m_fMean;
    point.m_nSpeedTimeSteps = measurement.m_Stats.m_nCount;
    point.m_fVectorMeanDirection = entry.m_fDirection;
    point.m_nDirectionTimeSteps = static_cast<std::uint64_t>(entry.m_iTimeSteps);
    point.m_fHeight = entry.m_fHeight;
    point.m_iColor = GetDisplayColor(*entry.m_pColumn);
  }
  m_sFilterDescription = settings != nullptr ? DescribeFilterCriteria(settings->m_FilterCriteria, frame, false) : "";
  return true;
}

}  // namespace aeolyx_engine_lib
