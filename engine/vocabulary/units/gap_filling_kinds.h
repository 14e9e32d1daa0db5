#pragma once
// The column kinds gap filling fills and its tests report on, in the order
// they are reported.

#include <array>

#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

// Speed mean, speed standard deviation, direction mean, temperature mean.
inline constexpr std::array<STypeSubtypeKey, 4> kGapFillingColumnKinds{
    STypeSubtypeKey{3, 1}, STypeSubtypeKey{3, 2}, STypeSubtypeKey{5, 1}, STypeSubtypeKey{6, 1}};

// Their distinct measurement types, in first-seen order.
inline constexpr std::array<std::int32_t, 3> kGapFillingMeasurementTypes{3, 5, 6};

}  // namespace aeolyx_engine_lib
