/*
 * Calls the registration functions of the calculated-column definitions one after another, inside
 * a single std::call_once. A family whose function is missing from this list is not registered by
 * RegisterAnalysisKinds(), so a new one needs both its include and its call here.
 */
#include "engine/analysis/analysis_kinds.h"

#include <mutex>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_displacement_height.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_profiles.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_sd.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_speed_ratio.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_wpd.h"
#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"

namespace aeolyx_engine_lib {

void RegisterAnalysisKinds() {
  static std::once_flag once;
  // A second caller that arrives during the first run waits until the list is finished, so it does
  // not return to half-filled registries. If a registration throws, the flag stays unset and the
  // next call starts the whole list again from the top. None of the functions below may call
  // RegisterAnalysisKinds() itself, as re-entering call_once on the same flag is undefined
  // behaviour.
  std::call_once(once, [] {
    RegisterAirDensityDefinitions();
    RegisterDisplacementHeightDefinition();
    RegisterSDDefinition();
    RegisterShearProfileDefinitions();
    RegisterShearSpeedDefinitions();
    RegisterSpeedRatioDefinitions();
    RegisterTIDefinition();
    RegisterWPDDefinitions();
    RegisterCombineColumnsDefinition();
    RegisterTimeSeriesDefinitions();
    RegisterDewPointDefinition();
    RegisterFunctionDefinitions();
    RegisterSolarDefinition();
    RegisterDateTimeDefinition();
    RegisterBoomOrientationDefinition();
    RegisterReconstructDefinitions();
    RegisterREWSDefinition();
  });
}

}  // namespace aeolyx_engine_lib
