#pragma once
// The vertical extrapolation of the demo mast's generic file to 60 m, where
// it measures too: every quantity calculated at each step from the sensors
// above and below (the temperature from its one thermometer, with its
// default gradient, -0.65 degrees per 100 m), unrestricted and without a
// flag.

#include <string>
#include <utility>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib::testing {

inline void SetDemoMastExtrapolationTo60m(CModSettingsVerticalExtrapolation& settings, CDataFrame& frame) {
  settings.InitializeFromDataFrame(frame);
  settings.SetRequestedHeights({60.0f});
  settings.apply_flag.clear();
  const auto calculateFrom = [](CVESettingsType& type, std::vector<std::string> columns, const std::string& anchor) {
    type.shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
    type.shear_parameter_restriction_type = EShearParameterRestrictionType::NONE;
    type.layers.resize(1);
    type.layers.front().columns_from_which_to_calculate = std::move(columns);
    type.layers.front().column_from_which_to_extrapolate = anchor;
  };
  calculateFrom(settings.speed_settings, {"Spd40mN", "Spd80mN"}, "Spd80mN");
  calculateFrom(settings.speedSD_settings, {"Spd40mNStd", "Spd80mNStd"}, "Spd80mNStd");
  calculateFrom(settings.direction_settings, {"Dir38mS", "Dir78mS"}, "Dir78mS");
  calculateFrom(settings.temperature_settings, {"T2m"}, "T2m");
}

}  // namespace aeolyx_engine_lib::testing
