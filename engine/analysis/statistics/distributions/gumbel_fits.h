#pragma once
// Gumbel fits of a sample of periodic wind-speed maxima observed over a
// record of L years, F(v) = exp(-exp(-(v - u) / beta)). Each fit gives the
// mode u and scale beta of the annual-maximum distribution: with a = n / L
// maxima per year the annual reduced variate is the periodic one minus
// ln a. The Harris methods fit against the expected reduced variates of
// the order statistics, weighted by the inverse of their variances.
//
// Every fit returns a status and never throws. The output lists get the
// maxima the fit used, ascending, and the reduced variate each was fitted
// to.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

enum class EGumbelFitStatus : std::int32_t {
  NOT_FITTED = 0,
  FITTED = 1,
  INSUFFICIENT_DATA = 2,   // too few values (or, Harris 1999, too few above its level)
  TOO_MANY_VALUES = 3,     // Harris 1996 beyond the calling unit's limit
  INVALID_INPUTS = 4,      // also: the regression or the moments failed
  ZERO_SLOPE = 5,          // the Simple fit's line is flat
};

// Least squares of -ln(-ln(i / (n + 1))) - ln a on the i-th smallest value.
// beta, u and R2 are 0 first.
EGumbelFitStatus FitGumbelSimple(const std::vector<float>& maxima, float years, std::vector<float>& fitValues,
                                 std::vector<float>& reducedVariates, float& scale, float& mode, float& rSquared);
// Weighted least squares against the exact order-statistic means of n.
EGumbelFitStatus FitGumbelHarris1996(const std::vector<float>& maxima, float years, std::vector<float>& fitValues,
                                     std::vector<float>& reducedVariates, float& scale, float& mode,
                                     float& rSquared);
// The same on the m largest maxima only, m = (1 - (1/11)^(L / n)) (n + 1),
// fewer when their moments cannot be computed; `pointsUsed` gets m.
EGumbelFitStatus FitGumbelHarris1999(const std::vector<float>& maxima, float years, std::vector<float>& fitValues,
                                     std::vector<float>& reducedVariates, float& scale, float& mode,
                                     float& rSquared, std::uint64_t& pointsUsed);

// The means and variances of the reduced variates of the order statistics
// of n Gumbel variates, the largest first, filling both lists (which must
// have the same length; callers give them at least 3 entries). False when
// the lengths differ.
bool GetGumbelOrderStatisticMoments(double n, std::vector<double>& means, std::vector<double>& variances);
// The same for the m largest by the Harris 1999 approximation: the means
// by its series, the variances by a large-n expansion of each order on its
// own (within 5e-4 of the exact ones at the orders its check keeps, even
// for n = 20). Both lists become m long. False when n < 2, m < 2, n < m,
// or its check of the series finds no root.
bool GetGumbelOrderStatisticMomentsAsymptotic(double n, std::size_t m, std::vector<double>& means,
                                              std::vector<double>& variances);

}  // namespace aeolyx_engine_lib
