#pragma once
// Statistics of float vectors shared by the statistics units, the MCP code
// and the plots: histograms, cumulative percentages, percentiles, quantile
// samples, correlations and coefficients of determination (also for
// directions, which wrap at 360 degrees), threshold counts, the normal curve
// and the inverse complementary error function. Single precision, sums in
// index order, unless a function says otherwise.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace utilities {

// Sorts ascending, as std::sort does for values without NaN; large vectors
// by a three-pass radix sort of the bit patterns (a NaN sorts by its bits:
// after +inf, or before -inf with the sign set).
void SortAscending(std::vector<float>& values);
// The same order of the values, stable (equal values keep their order,
// -0 before +0), each tag moving with its value; lists of different
// lengths are cut to the shorter.
void SortAscendingWithTags(std::vector<float>& values, std::vector<std::uint32_t>& tags);
// Bin centres: the midpoints of adjacent edges; empty below two edges.
std::vector<float> GetMidpoints(const std::vector<float>& edges);
// Counts per bin (a value belongs to the bin of its lower bracketing edge)
// and their percentages of all values, the outside ones included. With
// fewer than 2 edges only outsideCount is set (to 0).
void CalculateHistogram(const std::vector<float>& values, const std::vector<float>& edges,
                        std::vector<float>& percentages, std::vector<std::uint64_t>& counts,
                        std::uint64_t& outsideCount);
// out[j]: percentage of the sorted sample at or below the sorted query j.
void GetCumulativePercentages(const std::vector<float>& sortedSample, const std::vector<float>& sortedQueries,
                              std::vector<float>& out);
// Up to `count` evenly spaced values of a sorted vector with their
// percentiles; false (and a placeholder spread) below 2 values or count 2.
bool GetQuantileSample(const std::vector<float>& sortedValues, std::size_t count, std::vector<float>& outValues,
                       std::vector<float>& outPercents);
void GetPercentileValues(const std::vector<float>& values, const std::vector<float>& percents,
                         std::vector<float>& out);
// The values at the ranks (0-based positions in ascending order, each below
// the count; `out` takes one per rank) as SortAscending orders them, found
// by bucketing the bit patterns instead of sorting: linear time, the values
// left as they are, and only the few values that share a wanted bucket
// copied.
void SelectRanks(std::span<const float> values, std::span<const std::size_t> ranks, std::span<float> out);
// The nearest-rank index of |percent| among n > 0 sorted values: n x |p| /
// 100 in single precision, truncated, at most n - 1 (and 0 for a NaN).
std::size_t GetPercentileIndex(std::size_t n, float percent);
// The mean of a binned distribution: the sum of the bin mid-points weighted
// by the frequencies in percent. False, with the mean -1, unless there are
// at least two edges and exactly one more edge than frequencies.
bool GetMeanFromBins(const std::vector<float>& edges, const std::vector<float>& frequencies, float& mean);

float GetCovarianceSum(const std::vector<float>& x, const std::vector<float>& y);
float GetCorrelation(const std::vector<float>& x, const std::vector<float>& y);  // Pearson's r
float GetDirectionCorrelation(const std::vector<float>& x, const std::vector<float>& y);
// -1 when the lengths differ, 0 for no values or no spread.
float GetCoefficientOfDetermination(const std::vector<float>& observed, const std::vector<float>& predicted);
float GetLinearFitCoefficientOfDetermination(float offset, float slope, const std::vector<float>& x,
                                             const std::vector<float>& y, float meanOfY);
float GetProportionalFitCoefficientOfDetermination(float slope, const std::vector<float>& x,
                                                   const std::vector<float>& y, float meanOfY);
float GetDirectionCoefficientOfDetermination(const std::vector<float>& observed,
                                             const std::vector<float>& predicted);

// Values strictly above (below) x; NaN values count in neither.
std::size_t CountGreaterThan(float x, const float* values, std::size_t n);
std::size_t CountLessThan(float x, const float* values, std::size_t n);

// The normal curve over mean ± 3 sd in `count` points: density in percent
// per unit of x and the distribution function in percent. Empty outputs for
// count below 2.
void GetNormalCurve(float mean, float sd, std::size_t count, std::vector<float>& x, std::vector<float>& density,
                    std::vector<float>& cumulative);
// Inverse complementary error function for 0 < x < 2; NaN outside.
float InverseErfc(float x);

}  // namespace utilities
