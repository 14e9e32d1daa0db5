#pragma once
// Empirical distributions, nearest-rank percentiles and the median of lists
// of valid values (no missing-value markers), as the statistics units, the
// probability-of-exceedance tables and the CDF plots share them.

#include <span>
#include <vector>

namespace aeolyx_engine_lib {

// Up to 1,000 evenly spaced values of the sorted values with their
// cumulative percentages ((k + 0.5) x 100 / n at index k). One value gives
// one point at 50 %; no values give the placeholder 0..1 at 0 %.
void GetDistributionSample(const std::vector<float>& values, std::vector<float>& outValues,
                           std::vector<float>& outPercentages);
// Every value, sorted, with its cumulative percentage (i + 0.5) x 100 / n.
void GetEmpiricalDistribution(const std::vector<float>& values, std::vector<float>& outValues,
                              std::vector<float>& outPercentages);
// For each percentage p the sorted value at index n x p / 100 (truncated);
// an index beyond the values, a negative or a NaN percentage take the
// largest value. No values give one 0 per percentage.
void GetPercentilesOfValues(const std::vector<float>& values, const std::vector<float>& percentages,
                            std::vector<float>& out);
// The 50th percentile by the same rule (the upper middle value of an even
// count); 0 for no values. Sorts no copy: a few values are reordered in
// place, many are selected by their bit patterns and left as they are.
float GetMedian(std::span<float> values);

}  // namespace aeolyx_engine_lib
