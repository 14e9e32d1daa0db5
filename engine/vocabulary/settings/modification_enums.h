#pragma once
// Choices of the modification settings (deletion, time shift, combining
// anemometers, tower distortion), of the dataset configuration, of dataset
// scaling and of conflict resolution when appending. Stored by name (see
// engine/vocabulary/settings/settings_enum_names.h).

#include <cstdint>

namespace aeolyx_engine_lib {

enum class ETowerDistortionAction : std::int32_t {
  CORRECT_DISTORTION_IEC_ANNEX_S = 0,
  CORRECT_SHADING_BY_COMPARISON_TO_CONTROL = 1,
};

enum class ETimeShiftType : std::int32_t { SHIFT_ENTIRE_DATASET = 0, SHIFT_SPECIFIC_SEGMENT = 1 };

enum class ECombinationMethod : std::int32_t {
  AVERAGE = 0,
  PRIMARY_BACKUP = 1,
  BY_BOOM_ORIENTATION = 2,
  RECONSTRUCT_AND_AVERAGE = 3,
};

enum class EDeleteMechanism : std::int32_t {
  DELETE_COLUMNS = 0,
  DELETE_DATA_WITHIN_DATE_RANGE = 1,
  DELETE_DATA_OUTSIDE_DATE_RANGE = 2,
};

enum class EDeleteMode : std::int32_t { IGNORE_FLAGS = 0, DELETE_FLAGGED_SEGMENTS = 1, DELETE_UNFLAGGED_SEGMENTS = 2 };

// Dataset configuration.
enum class EIECStandardEdition : std::int32_t { SECOND_EDITION = 0, THIRD_EDITION = 1 };

enum class EWeibullFitAlgorithm : std::int32_t {
  UNKNOWN = 0,
  MAXIMUM_LIKELIHOOD = 1,
  LEAST_SQUARES = 2,
  ZIDP = 3,
  LAYOUTRA = 4,
};

// Which column of a type a dataset treats as its primary one.
enum class EPrimaryColumnOption : std::int32_t {
  HIGHEST_VISIBLE_COLUMN = 0,
  LOWEST_VISIBLE_COLUMN = 1,
  VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT = 2,
  VISIBLE_COLUMN_WITH_HIGHEST_DRR = 3,
  SPECIFIC_COLUMN = 4,
};

// Dataset scaling.
enum class EScaleMode : std::int32_t { UNKNOWN = 0, OVERALL = 1, BY_MONTH = 2 };
enum class EOverallScaleFactorSource : std::int32_t {
  UNKNOWN = 0,
  FROM_MEANS = 1,
  FROM_MOMMS = 2,
  ENTERED_MANUALLY = 3,
};
enum class EMonthlyScaleFactorsSource : std::int32_t { UNKNOWN = 0, FROM_MEANS = 1, ENTERED_MANUALLY = 2 };

// Conflict resolution when appending one dataset to another.
enum class EConflictResolutionOption : std::int32_t {
  UNKNOWN = 0,
  STOP_AND_REPORT_ERROR = 1,
  USE_MASTER = 2,
  USE_APPENDED = 3,
};
enum class ETimeSeriesDataConflictOption : std::int32_t {
  UNKNOWN = 0,
  STOP_AND_REPORT_ERROR = 1,
  USE_MASTER = 2,
  USE_MASTER_UNLESS_GAP = 3,
  USE_APPENDED_UNLESS_GAP = 4,
  USE_APPENDED = 5,
};
enum class EFlaggedSegmentsConflictOption : std::int32_t {
  UNKNOWN = 0,
  MOVE_WITH_DATA = 1,
  USE_MASTER = 2,
  USE_APPENDED = 3,
};

}  // namespace aeolyx_engine_lib
