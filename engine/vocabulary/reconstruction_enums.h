#pragma once
// How gap filling fills the steps of a column, and which fit the filling
// across datasets uses; -1 stands for a name the program does not know.

#include <cstdint>

namespace aeolyx_engine_lib {

enum class EReconstructionMechanism : std::int32_t {
  UNKNOWN = -1,
  PATTERN_BASED = 0,
  PATTERN_BASED_AND_MARKOV_BASED = 1,
};

enum class EMCPAlgorithm : std::int32_t {
  UNKNOWN = -1,
  LINEAR_LEAST_SQUARES = 0,
  TOTAL_LEAST_SQUARES = 1,
  VARIANCE_RATIO = 2,
  WEIBULL_FIT = 3,
  SPEEDSORT = 4,
  VERTICAL_SLICE = 5,
  BULK_SPEED_RATIO = 6,
  MATRIX_TIME_SERIES = 7,
  CONSTANT_OFFSET = 8,
};

}  // namespace aeolyx_engine_lib
