#pragma once
// Romberg integration: trapezoid sums with the step halved at each
// refinement, extrapolated by Richardson's rule, until the estimate changes
// by less than a relative tolerance. The integrand counts as 0 at both ends
// of the interval, so that functions with a removable 0/0 there (or an
// upper end where they have died away) integrate without special cases.

#include <functional>

namespace utilities {

// The integral of f over [a, b]; NaN when 20 refinements do not reach the
// tolerance.
double IntegrateRomberg(const std::function<double(double)>& f, double a, double b, double relativeTolerance);

}  // namespace utilities
