// The query view's generated shear and veer columns: made by the frame's
// generated-column container and kept there until the caches are cleared.

#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_conditions.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

// The reference points into a set held by the container, so callers must not keep it past
// ClearCaches. A selector of 1 gives the exponent and any other value the roughness, both here and
// in the choice of what to fit.
const CDataColumn& CDataFrameSpy::GetShearColumn(std::int32_t selector, const CVizadivaSettingsWindShear& settings,
                                                 bool fitSelectedOnly) const {
  CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer();
  const EShearParameters parameters = !fitSelectedOnly ? EShearParameters::BOTH
                                      : selector == 1  ? EShearParameters::EXPONENT
                                                       : EShearParameters::ROUGHNESS;
  const SShearParameterColumns& columns = container.GetShearEntry(container.GetOrCreateShearColumn(settings, parameters))
                                              .GetPairForHeightPair(settings.m_iSpecificHeightPair);
  return selector == 1 ? columns.m_columnPowerLawExponent : columns.m_columnSurfaceRoughness;
}

// A shear-direction column of the frame itself comes first, the earliest in slot order, and then
// nothing is generated. The caller gets a borrowed pointer, or null when there is neither such a
// column nor enough vanes.
const CDataColumn* CDataFrameSpy::GetVeerColumn() const {
  for (const auto& column : m_pDataFrame->GetColumnSlots()) {
    if (column->GetType() == ToCode(EMeasurementType::SHEAR_DIR)) {
      return column.get();
    }
  }
  const std::vector<CDataColumn*> directions = m_pDataFrame->FindColumnsByIDs(GetVisibleColumnIDsOfType(
      STypeSubtypeKey{ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN)}));
  // Veer is a turn of the wind between heights, so two vanes on one level are not enough.
  // Returning here also leaves the container without an entry.
  if (CountDistinctHeights(directions) < 2) {
    return nullptr;
  }
  CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer();
  return &container.GetVeerEntry(container.GetOrCreateVeerColumn(CVizadivaSettingsWindVeer(*m_pDataFrame), false))
              .m_column;
}

// The registered function captures nothing and asks the view of whichever frame it is given, so
// its result is the column GetVeerColumn serves directly.
void RegisterBuiltVeerColumns() {
  RegisterVeerColumnBuilder([](const CDataFrame& frame) { return frame.GetSpy().GetVeerColumn(); });
}

}  // namespace aeolyx_engine_lib
