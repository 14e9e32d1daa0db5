#pragma once
// What the MM2 export page shows beside its scaling option: the reference
// speed column's statistics before and after scaling (in m/s), the means
// of its 1 m/s distribution, plain and seasonally unbiased, and the factor
// the export scaled by. The MM2 export fills it when the reference column
// is the speed column of a group; a figure it could not make (a
// distribution of no value, a target asked of a reference of no mean)
// stays not known. The file itself writes none of these.

#include <optional>
#include <string>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CLayoutraMMFileComparison {
 public:
  std::string m_sReferenceLabel;
  CStatsDataColumn m_referenceStats;
  CStatsDataColumn m_scaledReferenceStats;
  std::optional<float> m_ofDistributionMean;          // m/s, scaled
  std::optional<float> m_ofUnbiasedDistributionMean;  // m/s, scaled, months weighted by length
  // 1 unscaled; not known of no value, or where the target cannot be
  // reached (a mean of 0).
  std::optional<float> m_ofScalingFactor;
};

}  // namespace aeolyx_engine_lib
