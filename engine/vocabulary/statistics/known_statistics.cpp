/*
 * Lets a figure through only when it has values behind it and is not NaN; otherwise the caller
 * gets an empty optional.
 */
#include "engine/vocabulary/statistics/known_statistics.h"

#include <cmath>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

bool IsFigureMade(float figure) { return !std::isnan(figure); }

std::optional<float> GetKnownFigure(float figure, std::uint64_t count) {
  // A 0 with a count of 0 is not NaN, so only the count rejects it.
  return count > 0 && IsFigureMade(figure) ? std::optional<float>(figure) : std::nullopt;
}

std::optional<float> GetKnownMean(const CStatsBasic& stats) { return GetKnownFigure(stats.m_fMean, stats.m_nCount); }

std::optional<float> GetKnownMoMM(const CStatsDataColumn& stats, bool withCompletenessFactors) {
  return GetKnownFigure(stats.GetMoMM(withCompletenessFactors), stats.m_nCount);
}

}  // namespace aeolyx_engine_lib
