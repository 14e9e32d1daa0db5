#pragma once
// How far the rows of an import may be spread over its time steps.

#include <cstdint>

namespace aeolyx_engine_lib {

// The most time steps an import lets one row of data fill: a logger file's
// gaps, or a database record's period, beyond a hundred steps a row are
// refused before the frame is sized, so that a stamp years off never turns
// a few rows into gigabytes of missing steps.
inline constexpr std::uint64_t kMostStepsPerImportedRow = 100;

}  // namespace aeolyx_engine_lib
