#pragma once
// Whether a statistic of counted values was made. A direction's mean is
// that of its wind vectors, weighted by the vane's speed: where no step
// has both, values were counted but no mean could be made. The statistics
// hold such a figure as not a number, so that nothing worked from it is
// made either and no text shows it (as 0, which would read as north); what
// reads a mean or a mean of monthly means asks here.

#include <cstdint>
#include <limits>
#include <optional>

namespace aeolyx_engine_lib {

class CStatsBasic;
class CStatsDataColumn;

// The figure of values counted that could not be made.
inline constexpr float kFigureNotMade = std::numeric_limits<float>::quiet_NaN();

// Whether the figure was made (whatever the values it was made of).
bool IsFigureMade(float figure);
// The figure when it was made of `count` values; none of no value or when
// it could not be made.
std::optional<float> GetKnownFigure(float figure, std::uint64_t count);
// The mean; the means of monthly means, with or without completeness
// factors.
std::optional<float> GetKnownMean(const CStatsBasic& stats);
std::optional<float> GetKnownMoMM(const CStatsDataColumn& stats, bool withCompletenessFactors);

}  // namespace aeolyx_engine_lib
