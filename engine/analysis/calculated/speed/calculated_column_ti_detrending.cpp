// The de-trending of turbulence intensities after Larsen and Hansen (2014),
// Method 2, onshore: a piecewise cubic speed curve through three
// neighbouring averaging intervals, whose linear trend and turbulence
// intensity are iterated until they agree.

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>

#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"

namespace aeolyx_engine_lib {
namespace {

using Complex = std::complex<double>;

constexpr double kRootOfOneTwelfth = 0.28867513459481287;
constexpr double kRootOfTwelve = 3.4641016151377544;
constexpr int kMaximumPasses = 200;
constexpr double kSettled = 0.00001;

// The coefficients of the three cubics from the three means and the three
// trend terms A (the matrix's other columns multiply zeros): per row the
// factors of U1, U2, U3, A1, A2, A3.
constexpr std::array<std::array<double, 6>, 12> kCubicCoefficients{{
    {2.0757079965568743, -1.811542255512152, 1.6276151625530126, -4.75839821593477, 1.389708113966547,
     -0.638857586632068},
    {0.0001948823815574092, 0.0007292352665800924, -0.0007043640634840457, -0.000580018967398927,
     -0.00039884598609878086, 0.0002674099512775911},
    {-6.900803776889, 5.4927874459157175, -4.614148509613665, 13.396582156916937, -3.404943916300434,
     1.7725158546316533},
    {3.9082464503100836, -2.384104665062067, 1.9788683996171184, -5.439452565386811, 1.4052276040732434,
     -0.7564501233126381},
    {-3.696497359202168, 3.298462068192942, -3.1342067258699657, 9.243368764838227, -3.0101387248238574,
     1.3703062886783453},
    {17.31651399259497, -15.330318313840845, 14.285944108554643, -42.0049993358216, 13.199694351709654,
     -6.027672658784978},
    {-24.216751794176737, 20.823921174491705, -18.90399996964448, 55.39993429608753, -16.604860392847048,
     7.801661612222526},
    {9.691440044658199, -7.4461732588849205, 6.7107222419295525, -19.47411852153571, 5.777684651417124,
     -2.754182697624264},
    {1.6207949988756647, -1.486876832876201, 1.5066024821015302, -4.4849879504340855, 1.6204033413136305,
     -0.7314526739417586},
    {-14.587050287185468, 13.381933054279033, -13.560301403530548, 40.36458995942965, -14.583592605109954,
     6.583405025754833},
    {39.590522062303236, -36.59852749931492, 36.79012490574133, -109.33971997632003, 38.96033047976111,
     -17.421102080084516},
    {-32.851108921219, 30.84114125750305, -30.371435295103478, 90.36468269706498, -31.272668522976247,
     14.043225757900522},
}};

// +1, -1 or 0; NaN gives 0.
double Sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// A division by zero gives NaN parts, so that the change measure of a
// pass with a zero slope or intensity is not a number.
Complex Divide(const Complex& a, const Complex& b) {
  if (b == Complex(0.0, 0.0)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  return a / b;
}

Complex Mean(const std::array<Complex, 3>& values) { return (values[0] + values[1] + values[2]) / 3.0; }

// The de-trended intensity of the middle step of the window, or nothing
// when the iteration does not settle.
bool DetrendStep(const std::array<double, 5>& u, const std::array<double, 3>& t, double& result) {
  std::array<double, 3> uk{u[1], u[2], u[3]};
  std::array<double, 3> sk{};
  std::array<double, 3> gk{};
  for (std::size_t k = 0; k < 3; ++k) {
    sk[k] = t[k] * uk[k];
    gk[k] = Sign(u[k + 2] - u[k]);
  }
  const double m = std::min({t[0] * t[0], t[1] * t[1], t[2] * t[2]});
  Complex z = 0.9025 * t[1] * t[1];
  if (m < z.real()) {
    z = 0.96 * m;
  }
  std::array<Complex, 3> previousIntensity{};
  std::array<Complex, 3> previousSlope{};
  for (int pass = 1; pass <= kMaximumPasses; ++pass) {
    std::array<Complex, 6> v{uk[0], uk[1], uk[2]};
    for (std::size_t k = 0; k < 3; ++k) {
      const double start = static_cast<double>(k);
      v[3 + k] = uk[k] * (start + 0.5) + gk[k] * kRootOfOneTwelfth * std::sqrt(Complex(sk[k] * sk[k]) - z * uk[k] * uk[k]);
    }
    std::array<Complex, 12> c{};
    for (std::size_t r = 0; r < 12; ++r) {
      for (std::size_t col = 0; col < 6; ++col) {
        c[r] += kCubicCoefficients[r][col] * v[col];
      }
    }
    std::array<Complex, 3> intensity{};
    std::array<Complex, 3> slope{};
    for (std::size_t k = 0; k < 3; ++k) {
      const double s = static_cast<double>(k);
      const Complex integral = c[4 * k] * (1 + 5 * s + 10 * s * s + 10 * s * s * s + 5 * s * s * s * s) / 5.0 +
                               c[4 * k + 1] * (1 + 4 * s + 6 * s * s + 4 * s * s * s) / 4.0 +
                               c[4 * k + 2] * (1 + 3 * s + 3 * s * s) / 3.0 + c[4 * k + 3] * (2 * s + 1) / 2.0;
      Complex b = 12.0 * (integral - (s + 0.5) * uk[k]);
      const double limit = kRootOfTwelve * sk[k];
      const auto limitSlope = [&] {
        if (std::abs(b) > limit) {
          b = Sign(b.real()) * 0.98 * limit;
        }
      };
      // The last interval's intensity uses the limited slope; the first
      // two use the slope as computed.
      if (k == 2) {
        limitSlope();
      }
      intensity[k] = std::sqrt(Complex(sk[k] * sk[k]) - b * b / 12.0) / uk[k];
      if (k != 2) {
        limitSlope();
      }
      gk[k] = Sign(b.real());
      slope[k] = b;
      if (intensity[k].imag() != 0.0 || std::isnan(intensity[k].real()) || std::isnan(intensity[k].imag())) {
        intensity[k] = sk[k] / uk[k];
      }
    }
    const Complex mu = Mean(intensity);
    const Complex previousMu = Mean(previousIntensity);
    const Complex relative = Divide(mu - previousMu, mu);
    Complex change = relative * relative;
    for (std::size_t k = 0; k < 3; ++k) {
      const Complex di = Divide(intensity[k] - previousIntensity[k], intensity[k]);
      const Complex ds = Divide(slope[k] - previousSlope[k], slope[k]);
      change += di * di + ds * ds;
    }
    previousIntensity = intensity;
    previousSlope = slope;
    z = mu * mu;
    if (m < z.real()) {
      z = m;
    }
    if (pass == kMaximumPasses) {
      return false;
    }
    // A measure that is not a number ends the iteration too.
    if (!(std::abs(change) > kSettled)) {
      result = intensity[1].real();
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<double> DetrendTurbulenceIntensities(const std::vector<double>& intensities,
                                                 const std::vector<double>& means, const std::vector<bool>& valid) {
  std::vector<double> result = intensities;
  const std::size_t n = std::min({intensities.size(), means.size(), valid.size()});
  for (std::size_t j = 2; j + 2 < n; ++j) {
    if (!(valid[j - 2] && valid[j - 1] && valid[j] && valid[j + 1] && valid[j + 2])) {
      continue;
    }
    if (!(means[j - 1] > 0.0 && means[j] > 0.2 && means[j + 1] > 0.0)) {
      continue;
    }
    const std::array<double, 5> u{means[j - 2], means[j - 1], means[j], means[j + 1], means[j + 2]};
    const std::array<double, 3> t{intensities[j - 1], intensities[j], intensities[j + 1]};
    double detrended = 0.0;
    if (DetrendStep(u, t, detrended)) {
      result[j] = detrended;
    }
  }
  return result;
}

}  // namespace aeolyx_engine_lib
