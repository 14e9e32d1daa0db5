#pragma once
// The two-parameter Weibull distribution of a non-negative quantity (in
// practice wind speed) and the four ways the system fits it to a sample.
// Every Weibull figure comes from these fits; the caller chooses the method
// by its code (the dataset's "weibull_fit_algorithm"). A fit that cannot be
// made gives the empty distribution: k 2, A 0, method 0.
//
// The value type and its record live here because the column statistics
// hold one; the fits are defined by the statistics of the analysis layer
// (weibull_fits.cpp), which this layer never calls.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CWeibullDistribution {
 public:
  CWeibullDistribution() = default;
  CWeibullDistribution(float k, float a, std::int32_t method) : m_fK(k), m_fA(a), m_eMethod(method) {}
  CWeibullDistribution(const CWeibullDistribution&) = default;
  CWeibullDistribution& operator=(const CWeibullDistribution&) = default;
  virtual ~CWeibullDistribution();

  // ---- Fits (each gives its own method code, or 0 when it cannot fit) ----
  // The maximum-likelihood estimate, with values below a low threshold
  // replaced by draws from the fit so that calms do not drag k down. A
  // root of the likelihood past the iteration's cap (k 10) is found; equal
  // speeds, whose likelihood has none, keep the cap.
  // `shapeIterations`, when given, gets the number of shape iterations of
  // all its estimates.
  static CWeibullDistribution FitMaximumLikelihood(const std::vector<float>& sample,
                                                   int* shapeIterations = nullptr);
  // ln(-ln(1 - P)) on ln(x) by least squares; `fitQuality` gets R2 (0
  // without a fit).
  static CWeibullDistribution FitLeastSquares(const std::vector<float>& sample, float& fitQuality);
  // Keeps the mean cube and the fraction of values above the mean; where
  // its residual has no root (constant speeds), k 2.
  static CWeibullDistribution FitZIdP(const std::vector<float>& sample);
  // Keeps the mean and the mean cube; where its residual has no root, the
  // end of the searched shapes whose residual is smaller.
  static CWeibullDistribution FitLayoutraMethod(const std::vector<float>& sample);
  // The fit of the method code; the empty distribution for any other code.
  static CWeibullDistribution Fit(const std::vector<float>& sample, std::int32_t method);
  // The same, but the empty distribution where the method found no root
  // and would give its fallback shape (the cap of maximum likelihood, k 2
  // of ZIdP, an end of Layoutra's searched shapes): what a relation built
  // from the fitted shapes asks, since a shape no data chose relates
  // nothing.
  static CWeibullDistribution FitWithRoot(const std::vector<float>& sample, std::int32_t method);

  // The parts of the fits, for their tests and for the callers that
  // compose them.
  static float LowValueThreshold(const std::vector<float>& sample);
  static CWeibullDistribution MaximumLikelihoodEstimate(const std::vector<float>& sample);
  static float ZIdPResidual(float k, float meanValue, float meanCube, float fractionAboveMean);
  static float LayoutraResidual(float k, float meanValue, float meanCube);
  static float ScaleFromMeanCube(const std::vector<float>& sample, float k);

  // ---- Evaluation ----
  // Whether it describes values: a fit of no value, or of values no method
  // could fit, keeps the scale 0 (and k 2), which would read as fitted; a
  // parameter left missing fits nothing either.
  bool IsFitted() const { return m_fA > 0.0f && m_fK > 0.0f; }
  // Percent per unit of x; 0 for x <= 0 or A <= 0.
  float GetProbabilityDensity(float x) const;
  // 200 points at the midpoints of equal steps over [lower, upper], the
  // density times `factor`; the last density.
  float DensityCurve(float lower, float upper, float factor, std::vector<float>& x, std::vector<float>& y) const;
  // How well the fit follows the values: R2 of the per-bin probabilities
  // of the data against those of the fit over a grid of 40 to 80 bins
  // (1 at best, no lower bound; 0 when the data have no spread over it).
  float GetGoodnessOfFit(const std::vector<float>& values) const;
  // "ML", "LS", "ZIdP", "LY"; empty for another code.
  std::string_view GetMethodShortName() const;

  // u16 version 0 (not checked), k, A, method (i32): the record the column
  // statistics have always held.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  float m_fK = 2.0f;
  float m_fA = 0.0f;
  std::int32_t m_eMethod = 0;  // 0 none, 1 maximum likelihood, 2 least squares, 3 ZIdP, 4 Layoutra
};

// "Maximum likelihood", "Least squares", "ZIdP", "Layoutra" for 1 to 4;
// empty otherwise. The names a setting stores are WeibullFitAlgorithmNames
// (settings_enum_names.h).
std::string_view GetWeibullMethodLongName(std::int32_t method);
std::string_view GetWeibullMethodShortName(std::int32_t method);

}  // namespace aeolyx_engine_lib
