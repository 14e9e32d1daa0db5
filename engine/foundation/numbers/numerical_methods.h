#pragma once
// Numerical methods on float data: combinations of indices, Brent's root
// finder, the regularised incomplete beta function with Student's two-sample
// t-test, autocorrelation and a weighted straight-line fit. A method that
// fails returns NaN rather than a number that looks like a result.

#include <cstddef>
#include <functional>
#include <vector>

namespace utilities {

// Steps `current` to the next k-combination of 0 ... n-1 in lexicographic
// order; a `current` of another length starts at 0, 1, ..., k-1. False after
// the last combination, and for k > n.
bool NextCombination(std::size_t n, std::size_t k, std::vector<std::size_t>& current);
// Every combination of sizes k, k-1, ..., 1, each size in lexicographic order.
std::vector<std::vector<std::size_t>> GetAllCombinations(std::size_t n, std::size_t k);

// A root of f in [x1, x2] by Brent's method; NaN when f(x1) and f(x2) have
// the same sign or 100 iterations do not converge.
float FindRootBrent(const std::function<float(float)>& f, float x1, float x2, float tolerance);
// I_x(a, b); NaN for x outside [0, 1], a or b not positive, or when the
// continued fraction does not converge.
float GetIncompleteBeta(float a, float b, float x);
// Pooled-variance t statistic and its two-sided p-value in percent, summed
// in double. Without degrees of freedom, or without spread and difference,
// nothing tells the samples apart: t 0 and p 100. Without spread but with a
// difference: t infinite and p 0.
void GetTwoSampleTTest(const std::vector<float>& a, const std::vector<float>& b, float& t, float& pPercent);

// 1 for no values or no spread, 0 when lag >= the number of values.
float GetAutocorrelation(const std::vector<float>& values, std::size_t lag);
// Fits y = c x - d with weights (expected to sum to 1) and returns it solved
// for x: x = scale y + mode. rSquared is R squared of the fitted line.
bool FitWeightedLeastSquares(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& w,
                             float& scale, float& mode, float& rSquared);

}  // namespace utilities
