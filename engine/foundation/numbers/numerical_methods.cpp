/*
 * Holds the heavier numerical routines: index combinations, root search, the incomplete beta
 * function, a two-sample t-test, autocorrelation and a weighted line fit. The t-test gets its
 * probability from GetIncompleteBeta, which in turn evaluates BetaContinuedFraction on the side
 * where it converges quickly. GetAllCombinations drives NextCombination, whose only state is the
 * vector the caller passes back in. Root search and beta function report failure as NaN, the line
 * fit by returning false.
 */
#include "engine/foundation/numbers/numerical_methods.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace utilities {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Zero has no sign here, so a function value of exactly 0 at one end still counts as a bracketed
// root.
bool HaveSameSign(float a, float b) { return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f); }

// The continued fraction of the incomplete beta function by the modified
// Lentz method; NaN when 100 terms do not converge.
double BetaContinuedFraction(double a, double b, double x) {
  constexpr double kFloor = 1e-30;
  constexpr double kEpsilon = 3e-7;
  constexpr int kMaxTerms = 100;
  // Replaces a vanishing denominator by a tiny number, so the reciprocals and quotients below stay
  // finite.
  const auto floored = [](double v) { return std::fabs(v) < kFloor ? kFloor : v; };
  const double qab = a + b;
  const double qap = a + 1.0;
  const double qam = a - 1.0;
  double c = 1.0;
  double d = 1.0 / floored(1.0 - qab * x / qap);
  double h = d;
  for (int m = 1; m <= kMaxTerms; ++m) {
    const double m2 = 2.0 * m;
    // Each pass applies two terms of the fraction, first the even one and then the odd one,
    // updating d, c and h after each.
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1.0 / floored(1.0 + aa * d);
    c = floored(1.0 + aa / c);
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1.0 / floored(1.0 + aa * d);
    c = floored(1.0 + aa / c);
    const double delta = d * c;
    h *= delta;
    // A factor this close to 1 no longer changes h noticeably.
    if (std::fabs(delta - 1.0) < kEpsilon) {
      return h;
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Steps through the k-element index sets of 0 .. n - 1 in ascending order. A vector whose size is
// not k starts the sequence, so callers begin with an empty one and pass it back unchanged. For n
// = 4, k = 2 it yields {0,1}, {0,2}, {0,3}, {1,2}, {1,3}, {2,3} and then false. With k = 0 an
// empty vector gives false at once.
bool NextCombination(std::size_t n, std::size_t k, std::vector<std::size_t>& current) {
  if (k > n) {
    current.clear();
    return false;
  }
  if (current.size() != k) {
    current.resize(k);
    for (std::size_t i = 0; i < k; ++i) {
      current[i] = i;
    }
    return true;
  }
  for (std::size_t i = k; i-- > 0;) {
    // n - k + i is the highest index position i can hold. The rightmost position below its limit
    // moves up and the ones after it follow consecutively: {0,3} becomes {1,2} for n = 4.
    if (current[i] != n - k + i) {
      ++current[i];
      for (std::size_t j = i + 1; j < k; ++j) {
        current[j] = current[j - 1] + 1;
      }
      return true;
    }
  }
  return false;
}

std::vector<std::vector<std::size_t>> GetAllCombinations(std::size_t n, std::size_t k) {
  std::vector<std::vector<std::size_t>> all;
  if (k == 0 || n < k) {
    return all;
  }
  // Larger sets come first: n = 3, k = 2 lists the three pairs, then the three single indices.
  // Each size needs a new empty vector to start its sequence.
  for (std::size_t size = k; size >= 1; --size) {
    std::vector<std::size_t> combination;
    while (NextCombination(n, size, combination)) {
      all.push_back(combination);
    }
  }
  return all;
}

// Brent's method: b is the best estimate, a the previous one, and c the point that encloses the
// root together with b. d is the current step and e the one before it. x1 and x2 must give values
// of opposite sign, or one of them 0.
float FindRootBrent(const std::function<float(float)>& f, float x1, float x2, float tolerance) {
  constexpr int kMaxIterations = 100;
  constexpr float kEpsilon = 3e-8f;
  float a = x1;
  float b = x2;
  float c = x2;
  float d = 0.0f;
  float e = 0.0f;
  float fa = f(a);
  float fb = f(b);
  if (HaveSameSign(fa, fb)) {
    return kNaN;  // no root bracketed
  }
  float fc = fb;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    // The root no longer lies between b and c, so the previous point takes over as the far end.
    // This also sets c, d and e properly in the first pass, where c starts equal to b.
    if (HaveSameSign(fb, fc)) {
      c = a;
      fc = fa;
      e = d = b - a;
    }
    // Keeps the smaller function value in b, the point that is returned.
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    // The part relative to b keeps a very small tolerance from asking for more than a float can
    // resolve.
    const float bound = 2.0f * kEpsilon * std::fabs(b) + 0.5f * tolerance;
    const float half = 0.5f * (c - b);
    if (std::fabs(half) <= bound || fb == 0.0f) {
      return b;
    }
    if (std::fabs(e) >= bound && std::fabs(fa) > std::fabs(fb)) {
      // Inverse quadratic interpolation, or the secant step when a == c.
      const float s = fb / fa;
      float p = 0.0f;
      float q = 0.0f;
      if (a == c) {
        p = 2.0f * half * s;
        q = 1.0f - s;
      } else {
        const float qa = fa / fc;
        const float r = fb / fc;
        p = s * (2.0f * half * qa * (qa - r) - (b - a) * (r - 1.0f));
        q = (qa - 1.0f) * (r - 1.0f) * (s - 1.0f);
      }
      // Moves the sign into q, so that p can be compared as a magnitude.
      if (p > 0.0f) {
        q = -q;
      }
      p = std::fabs(p);
      const float min1 = 3.0f * half * q - std::fabs(bound * q);
      const float min2 = std::fabs(e * q);
      // Interpolation is trusted only if the step stays within three quarters of the way to c and
      // under half the step before last; otherwise the interval is halved, which guarantees
      // progress.
      if (2.0f * p < std::min(min1, min2)) {
        e = d;
        d = p / q;
      } else {
        d = half;
        e = d;
      }
    } else {
      d = half;
      e = d;
    }
    a = b;
    fa = fb;
    // Moves by at least the bound towards c, since a smaller step might not change b at all.
    b += std::fabs(d) > bound ? d : std::copysign(bound, half);
    fb = f(b);
  }
  return kNaN;  // did not converge
}

float GetIncompleteBeta(float a, float b, float x) {
  // The negated comparisons reject NaN arguments as well.
  if (!(x >= 0.0f && x <= 1.0f) || !(a > 0.0f) || !(b > 0.0f)) {
    return kNaN;
  }
  const double da = a;
  const double db = b;
  const double dx = x;
  double prefactor = 0.0;
  // At 0 and 1 a logarithm would be infinite; the prefactor of 0 gives the exact results 0 and 1
  // there.
  if (x != 0.0f && x != 1.0f) {
    prefactor = std::exp(std::lgamma(da + db) - std::lgamma(da) - std::lgamma(db) + da * std::log(dx) +
                         db * std::log(1.0 - dx));
  }
  // Beyond this point the fraction converges slowly, so the symmetry I_x(a, b) = 1 - I_(1-x)(b, a)
  // is used. For a = b = 2 the switch is at 0.5, and x = 0.8 is evaluated at 0.2.
  if (dx < (da + 1.0) / (da + db + 2.0)) {
    return static_cast<float>(prefactor * BetaContinuedFraction(da, db, dx) / da);
  }
  return static_cast<float>(1.0 - prefactor * BetaContinuedFraction(db, da, 1.0 - dx) / db);
}

void GetTwoSampleTTest(const std::vector<float>& a, const std::vector<float>& b, float& t, float& pPercent) {
  const auto meanAndSquares = [](const std::vector<float>& values, double& mean, double& squares) {
    mean = 0.0;
    for (const float v : values) {
      mean += v;
    }
    mean = values.empty() ? 0.0 : mean / static_cast<double>(values.size());
    squares = 0.0;
    for (const float v : values) {
      squares += (v - mean) * (v - mean);
    }
  };
  double meanA = 0.0;
  double squaresA = 0.0;
  double meanB = 0.0;
  double squaresB = 0.0;
  meanAndSquares(a, meanA, squaresA);
  meanAndSquares(b, meanB, squaresB);
  // A sample of one value has no variance: its sum of squares is 0 anyway.
  const double df = static_cast<double>(a.size()) + static_cast<double>(b.size()) - 2.0;
  const double pooled = df > 0.0 ? (squaresA + squaresB) / df : 0.0;
  const double difference = meanA - meanB;
  // Too few values, or constant samples with equal means, show no difference: t = 0 at 100
  // percent.
  if (!(df > 0.0) || (pooled <= 0.0 && difference == 0.0)) {
    t = 0.0f;
    pPercent = 100.0f;
    return;
  }
  // Constant samples with different means would divide by 0 below, so t becomes infinite with the
  // sign of the difference.
  if (pooled <= 0.0) {
    t = std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(difference));
    pPercent = 0.0f;
    return;
  }
  const double td = difference / std::sqrt(pooled * (1.0 / static_cast<double>(a.size()) + 1.0 / static_cast<double>(b.size())));
  t = static_cast<float>(td);
  // Squaring t makes the probability two-sided. {1, 3} against {5, 7}: df = 2, pooled variance 2,
  // t = -2.83, beta argument 2 / (2 + 8) = 0.2, about 10.6 percent.
  pPercent = 100.0f * GetIncompleteBeta(static_cast<float>(df / 2.0), 0.5f, static_cast<float>(df / (df + td * td)));
}

float GetAutocorrelation(const std::vector<float>& values, std::size_t lag) {
  const std::size_t n = values.size();
  if (n == 0) {
    return 1.0f;
  }
  if (lag >= n) {
    return 0.0f;
  }
  const float mean = GetMean(values);
  float denominator = 0.0f;
  for (const float v : values) {
    denominator += (v - mean) * (v - mean);
  }
  // Constant values have no variance to divide by and count as fully correlated.
  if (!(denominator > 0.0f)) {
    return 1.0f;
  }
  float numerator = 0.0f;
  for (std::size_t i = 0; i + lag < n; ++i) {
    numerator += (values[i] - mean) * (values[i + lag] - mean);
  }
  // The numerator has lag fewer terms than the denominator, which pulls long lags towards 0. {1,
  // 2, 3, 4} at lag 1 gives 1.25 / 5 = 0.25.
  return numerator / denominator;
}

// Fits y = c * x - d and returns it as scale = 1 / c and mode = d / c, the x at which the line
// crosses 0. The weights must sum to 1, because the formulas never divide by their sum. The
// outputs stay untouched when the result is false.
bool FitWeightedLeastSquares(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& w,
                             float& scale, float& mode, float& rSquared) {
  if (x.size() != y.size() || x.size() != w.size() || x.size() < 2) {
    return false;
  }
  double sx = 0.0;
  double sy = 0.0;
  double sxx = 0.0;
  double sxy = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += w[i] * x[i];
    sy += w[i] * y[i];
    sxx += static_cast<double>(w[i]) * x[i] * x[i];
    sxy += static_cast<double>(w[i]) * x[i] * y[i];
  }
  // The weighted variance of x; near 0 the x values practically coincide and no slope can be
  // found.
  const double v = sxx - sx * sx;
  if (std::fabs(v) <= 1e-4) {
    return false;
  }
  const double c = (sxy - sy * sx) / v;  // slope of y on x
  const double d = sx * c - sy;          // minus the intercept
  if (c == 0.0) {
    return false;
  }
  scale = static_cast<float>(1.0 / c);
  // x = {1, 3}, y = {1, 5} with weights of 0.5 give v = 1, c = 2 and d = 1, so scale and mode are
  // both 0.5.
  mode = static_cast<float>(d / c);
  rSquared = GetLinearFitCoefficientOfDetermination(static_cast<float>(-d), static_cast<float>(c), x, y, GetMean(y));
  return true;
}

}  // namespace utilities
