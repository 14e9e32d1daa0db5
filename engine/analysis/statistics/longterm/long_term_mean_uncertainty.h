#pragma once
// The rule-of-thumb uncertainty of a long-term mean predicted from a
// reference through a regression over the concurrent period: what the
// comparison of candidate references shows for each candidate.

namespace aeolyx_engine_lib {

// 100 v sqrt((1 - r2) / Nc + r2 / Nr) percent, for r2 the coefficient of
// determination of the concurrent fit, Nc the concurrent record and Nr the
// reference's record in years, and v the reference's inter-annual
// variability as a fraction of its mean. -100 unless r2 lies in [0, 1], v
// in [0, 0.5], and Nc and Nr above 0 (a NaN lies in no range).
float ComputeLongTermMeanUncertainty(float rSquared, float concurrentYears, float referenceYears, float variability);

}  // namespace aeolyx_engine_lib
