#pragma once
// Choices of vertical extrapolation and of the shear model. Stored by name
// (see engine/vocabulary/settings/settings_enum_names.h).

#include <cstdint>

namespace aeolyx_engine_lib {

// How the shear parameter of a synthesised quantity is obtained.
enum class EShearEvaluationMethod : std::int32_t { CALCULATE_IN_EACH_TIME_STEP = 0, LOOKUP_TABLE = 1 };

// Which table a lookup uses; 3, 5, 6, 7 and 8 are the sector-based ones.
enum class ELookupTableType : std::int32_t {
  CONSTANT = 0,
  BY_MONTH = 1,
  BY_HOUR = 2,
  BY_SECTOR = 3,
  BY_MONTH_AND_HOUR = 4,
  BY_MONTH_AND_SECTOR = 5,
  BY_HOUR_AND_SECTOR = 6,
  BY_SECTOR_TS = 7,
  BY_HOUR_AND_SECTOR_TS = 8,
};

enum class EShearLaw : std::int32_t { UNKNOWN = -1, LOG_LAW = 0, POWER_LAW = 1 };

// How far a calculated shear parameter may go: not limited, between two
// bounds, or within a number of standard deviations of its mean.
enum class EShearParameterRestrictionType : std::int32_t { NONE = 0, ABSOLUTE = 1, RELATIVE = 2 };

// What synthesised values are scaled to at each requested height.
enum class EScaleToOption : std::int32_t { NONE = 0, SCALE_TO_MEAN = 1, SCALE_TO_MOMM = 2 };

// How shear is aggregated over time steps.
enum class EShearAggregationMethod : std::int32_t {
  TIME_SERIES_MEAN = 0,
  TIME_SERIES_MEDIAN = 1,
  AGGREGATE_PROFILE_MEAN = 2,
  AGGREGATE_PROFILE_MOMM = 3,
};

// The stored code of a method.
constexpr std::int32_t ToCode(EShearAggregationMethod method) { return static_cast<std::int32_t>(method); }

}  // namespace aeolyx_engine_lib
