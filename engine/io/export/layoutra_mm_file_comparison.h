#pragma once
// What the MM2 export page shows beside its scaling option: the reference
// speed column's statistics before and after scaling (in m/s) and the means
// of its 1 m/s distribution, plain and seasonally unbiased. The MM2 export
// fills it when the reference column is the speed column of a group.

#include <string>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CLayoutraMMFileComparison {
 public:
  std::string m_sReferenceLabel;
  CStatsDataColumn m_referenceStats;
  CStatsDataColumn m_scaledReferenceStats;
  float m_fDistributionMean = -1.0f;          // m/s, scaled
  float m_fUnbiasedDistributionMean = -1.0f;  // m/s, scaled, months weighted by length
};

}  // namespace aeolyx_engine_lib
