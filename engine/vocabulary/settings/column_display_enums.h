#pragma once
// Choices of the column display settings: how column names are built, how
// columns are ordered and how many decimals their values get.

#include <cstdint>

namespace aeolyx_engine_lib {

// The parts of an assembled column name. Files write the subtype part as
// "MEASUREMENT_HEIGHT" and the height part as "SUBTYPE" (NameComponentNames),
// and files already written depend on it.
enum class EColumnNameComponent : std::int32_t { TYPE = 0, SUBTYPE = 1, MEASUREMENT_HEIGHT = 2, BOOM_ORIENTATION = 3 };
enum class EComponentDisplayOption : std::int32_t { HIDE = 0, SHOW_IF_RELEVANT = 1, SHOW_ALWAYS = 2 };
enum class EPrecedingCharacter : std::int32_t { NOTHING = 0, SPACE = 1, UNDERSCORE = 2 };
enum class EHeightUnitsFormat : std::int32_t {
  HIDE = 0,
  SHOW_WITHOUT_DELIMITER = 1,
  SHOW_AFTER_SPACE = 2,
  SHOW_AFTER_UNDERSCORE = 3,
};
enum class EBoomOrientationFormat : std::int32_t {
  AZIMUTH = 0,
  AZIMUTH_PLUS_SYMBOL = 1,
  AZIMUTH_PLUS_DEG = 2,
  AZIMUTH_SPACE_DEG = 3,
  AZIMUTH_UNDERSCORE_DEG = 4,
  NEAREST_OF_4_COMPASS_PTS = 5,
  NEAREST_OF_8_COMPASS_PTS = 6,
  NEAREST_OF_16_COMPASS_PTS = 7,
  NEAREST_OF_32_COMPASS_PTS = 8,
};
enum class EColumnOrderOption : std::int32_t { NATIVE = 0, BY_PROPERTY = 1 };
enum class EColumnHeightOrder : std::int32_t { TOP_TO_BOTTOM = 0, BOTTOM_TO_TOP = 1 };
enum class EDecimalDisplayOption : std::int32_t {
  FIXED_DECIMALS = 0,
  FIXED_SIGNIFICANT_DIGITS = 1,
  MAX_SIGNIFICANT_DIGITS = 2,
};

}  // namespace aeolyx_engine_lib
