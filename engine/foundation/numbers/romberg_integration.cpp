#include "engine/foundation/numbers/romberg_integration.h"

#include <cmath>
#include <limits>
#include <vector>

namespace utilities {
namespace {

// Refinements below this never count as converged: a coarse grid can miss
// a narrow peak entirely and agree with itself by chance.
constexpr int kFewestRefinements = 5;
constexpr int kMostRefinements = 20;

}  // namespace

double IntegrateRomberg(const std::function<double(double)>& f, double a, double b, double relativeTolerance) {
  std::vector<double> previous;
  std::vector<double> current;
  double trapezoid = 0.0;  // the ends count as 0
  double points = 1.0;
  for (int level = 0; level < kMostRefinements; ++level) {
    const double step = (b - a) / (2.0 * points);
    double sum = 0.0;
    for (double i = 0.0; i < points; i += 1.0) {
      sum += f(a + (2.0 * i + 1.0) * step);
    }
    trapezoid = trapezoid / 2.0 + sum * step;
    points *= 2.0;
    current.assign(1, trapezoid);
    double factor = 1.0;
    for (std::size_t j = 0; j < previous.size(); ++j) {
      factor *= 4.0;
      current.push_back(current[j] + (current[j] - previous[j]) / (factor - 1.0));
    }
    if (level >= kFewestRefinements) {
      const double estimate = current.back();
      const double change = std::fabs(estimate - previous.back());
      if (change <= relativeTolerance * std::fabs(estimate) || (estimate == 0.0 && change == 0.0)) {
        return estimate;
      }
    }
    previous.swap(current);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace utilities
