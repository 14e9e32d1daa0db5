#pragma once
// What a calibration change does with the new calibration histories.

#include <cstdint>

namespace aeolyx_engine_lib {

enum class ECalibrationAction : std::int32_t {
  STORE_WITHOUT_CHANGING_TIME_SERIES_DATA = 0,
  STORE_AND_APPLY_TO_TIME_SERIES_DATA = 1,
};

}  // namespace aeolyx_engine_lib
