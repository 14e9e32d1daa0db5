/*
 * Fits a Gumbel distribution to extreme values and answers questions from it. Fit empties the
 * unit, records the inputs, sorts the values, derives their probabilities and powers, hands these
 * to one of three fitting functions and finally builds an empirical density. The outcome is kept
 * in m_eStatus, and the return-period, axis and curve methods ask IsFitted first and give fallback
 * figures otherwise. Two scales run through the code: the values as given, and the values raised
 * to the exponent, in which mode and scale are expressed.
 */
#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kFewestHistogramBins = 25;
constexpr std::uint64_t kMostHistogramBins = 50;
constexpr std::size_t kAxisPoints = 100;
constexpr float kAxisReturnPeriod = 100.0f;
// Used as an absolute limit where the exponent is a divisor and as a relative one where it is
// compared with 1.
constexpr float kExponentTolerance = 0.0001f;
constexpr unsigned kMostLabelDecimals = 2;

}  // namespace

CVizadivaSettingsGumbelFit::~CVizadivaSettingsGumbelFit() = default;

CVizadivaGumbelFit::CVizadivaGumbelFit() { Reset(); }

CVizadivaGumbelFit::~CVizadivaGumbelFit() = default;

// Leaves m_Settings and m_nMaxValuesForHarris1996 alone. Fit calls it first, so no figure of an
// earlier fit survives a refused one.
void CVizadivaGumbelFit::Reset() {
  for (std::vector<float>* list :
       {&m_afValues, &m_afTransformedValues, &m_afPlottingPositions, &m_afAnnualProbabilities,
        &m_afExceedanceProbabilities, &m_afAnnualExceedanceProbabilities, &m_afFitValues, &m_afFitReducedVariates,
        &m_afHistogramBinEdges, &m_afHistogramDensity}) {
    list->clear();
  }
  ClearResult(EGumbelFitStatus::NOT_FITTED);
  m_fYears = 0.0f;
  m_sName.clear();
  m_iUnits = 0;
  m_nDecimals = 0;
}

// The inputs are stored before they are checked, so a refused fit still has its name, units and
// settings for display. The values must come from outside this unit, since Reset empties its own
// lists before the copy is taken.
bool CVizadivaGumbelFit::Fit(const std::vector<float>& values, const CVizadivaSettingsGumbelFit& settings,
                             float years, const std::string& name, std::int64_t units,
                             std::int64_t decimals) {
  Reset();
  m_fYears = years;
  m_sName = name;
  m_iUnits = units;
  m_nDecimals = decimals;
  m_afValues = values;
  const std::size_t n = values.size();
  m_afTransformedValues.assign(n, 0.0f);
  for (std::vector<float>* list : {&m_afPlottingPositions, &m_afAnnualProbabilities, &m_afExceedanceProbabilities,
                                   &m_afAnnualExceedanceProbabilities}) {
    list->assign(n, 0.0f);
  }
  m_Settings = settings;
  const float exponent = m_Settings.m_fExponent;
  // Written as a negated comparison so that NaN is refused as well; the exponent check below does
  // the same. Both return before the histogram is built, with the probability lists at n zeros.
  if (!(years > 0.0f)) {
    m_eStatus = EGumbelFitStatus::INSUFFICIENT_DATA;
    return false;
  }
  if (!(exponent > 0.0f)) {
    m_eStatus = EGumbelFitStatus::INVALID_INPUTS;
    return false;
  }
  // The probability that a whole year stays below a value is the per-event probability to this
  // power, taking events as independent. Two events in one year turn 1/3 into 1/9.
  const double eventsPerYear = static_cast<double>(n) / static_cast<double>(years);
  // A single value or none skips the fit and keeps the status NOT_FITTED.
  if (n > 1) {
    std::sort(m_afValues.begin(), m_afValues.end());
    for (std::size_t i = 1; i <= n; ++i) {
      // Dividing by n + 1 keeps p strictly between 0 and 1 (1/3 and 2/3 for two values), so its
      // logarithm is finite and not 0.
      const double p = static_cast<double>(i) / static_cast<double>(n + 1);
      const double annual = std::pow(p, eventsPerYear);
      m_afPlottingPositions[i - 1] = static_cast<float>(p);
      m_afExceedanceProbabilities[i - 1] = static_cast<float>(1.0 - p);
      m_afAnnualProbabilities[i - 1] = static_cast<float>(annual);
      m_afAnnualExceedanceProbabilities[i - 1] = static_cast<float>(1.0 - annual);
      // A positive exponent keeps non-negative values in ascending order, so the transformed list
      // still lines up with the probabilities.
      m_afTransformedValues[i - 1] = std::pow(m_afValues[i - 1], exponent);
    }
    // Starts at all n values; only the Harris 1999 call is handed it, so only that method can
    // report another count.
    std::uint64_t used = n;
    switch (m_Settings.m_eMethod) {
      case CVizadivaSettingsGumbelFit::SIMPLE:
        m_eStatus = FitGumbelSimple(m_afTransformedValues, years, m_afFitValues, m_afFitReducedVariates, m_fScale,
                                    m_fMode, m_fRSquared);
        break;
      case CVizadivaSettingsGumbelFit::HARRIS_1996:
        m_eStatus = static_cast<std::int64_t>(n) > m_nMaxValuesForHarris1996
                        ? EGumbelFitStatus::TOO_MANY_VALUES
                        : FitGumbelHarris1996(m_afTransformedValues, years, m_afFitValues, m_afFitReducedVariates,
                                              m_fScale, m_fMode, m_fRSquared);
        break;
      case CVizadivaSettingsGumbelFit::HARRIS_1999:
        m_eStatus = FitGumbelHarris1999(m_afTransformedValues, years, m_afFitValues, m_afFitReducedVariates,
                                        m_fScale, m_fMode, m_fRSquared, used);
        break;
      // m_eMethod is a plain integer, so a number outside the enumeration can arrive here.
      default:
        m_eStatus = EGumbelFitStatus::INVALID_INPUTS;
        break;
    }
    if (m_eStatus == EGumbelFitStatus::FITTED) {
      // The probabilities were made annual before the fit, so one event stands for one year and a
      // return period in years needs no conversion.
      m_fFittedEventsPerYear = 1.0f;
      m_nFitValueCount = used;
    }
  }
  // The density is built first in the condition so that it exists whatever the status, for example
  // beside TOO_MANY_VALUES.
  if (!BuildEmpiricalDensity() &&
      (m_eStatus == EGumbelFitStatus::NOT_FITTED || m_eStatus == EGumbelFitStatus::FITTED)) {
    // Values that give no finite bins (infinite, overflowed by the
    // exponent, or spread wider than a float holds) are invalid inputs,
    // and no fitted result stays beside them; an earlier failure keeps its
    // own status.
    ClearResult(EGumbelFitStatus::INVALID_INPUTS);
  }
  return IsFitted();
}

// Only the status and the single figures are touched; the value, probability and fit lists keep
// their contents.
void CVizadivaGumbelFit::ClearResult(EGumbelFitStatus status) {
  m_eStatus = status;
  m_fScale = 0.0f;
  m_fMode = 0.0f;
  m_fFittedEventsPerYear = 0.0f;
  m_nFitValueCount = 0;
  m_fRSquared = 0.0f;
}

// The density of a bin is the rise of the annual probability across it divided by its width: from
// 0.2 to 0.5 over a width of 2 gives 0.15. The probability at an edge is interpolated between the
// sorted values.
bool CVizadivaGumbelFit::BuildEmpiricalDensity() {
  float minimum = 0.0f;
  float maximum = 0.0f;
  utilities::GetMinMax(m_afTransformedValues.data(), m_afTransformedValues.size(), minimum, maximum);
  m_afHistogramDensity.clear();
  if (!CalculateBinEdges(minimum, maximum, kFewestHistogramBins, kMostHistogramBins, CBinSettings(),
                         m_afHistogramBinEdges)) {
    return false;
  }
  const auto annualProbability = [this](float x) {
    return utilities::InterpolateOnCurve(m_afTransformedValues, m_afAnnualProbabilities, x);
  };
  // Comparing j + 1 with the size avoids subtracting 1 from an unsigned size that may be 0.
  for (std::size_t j = 0; j + 1 < m_afHistogramBinEdges.size(); ++j) {
    const float lower = m_afHistogramBinEdges[j];
    const float upper = m_afHistogramBinEdges[j + 1];
    const float width = upper - lower;
    m_afHistogramDensity.push_back(width > 0.0f ? (annualProbability(upper) - annualProbability(lower)) / width
                                                : 0.0f);
  }
  return true;
}

bool CVizadivaGumbelFit::IsFitted() const { return m_eStatus == EGumbelFitStatus::FITTED; }

// Inverts the distribution at the probability 1 - 1/T. With mode 25, scale 3 and 50 years that is
// 0.98, -log(0.98) is 0.0202, its logarithm -3.902, and the result 25 + 3 x 3.902 = 36.71.
float CVizadivaGumbelFit::GetTransformedValueForReturnPeriod(float years) const {
  if (!IsFitted()) {
    return -1.0f;
  }
  const double events = static_cast<double>(years) * m_fFittedEventsPerYear;
  // At exactly one event the probability would be 0 and its logarithm infinite; a NaN period ends
  // here too.
  if (!(events > 1.0)) {
    return 0.0f;
  }
  return static_cast<float>(m_fMode - m_fScale * std::log(-std::log(1.0 - 1.0 / events)));
}

float CVizadivaGumbelFit::GetSpeedForReturnPeriod(float years) const {
  // The marker of an unfitted result is never raised to a power: with
  // exponent 2 it would become NaN.
  if (!IsFitted()) {
    return -1.0f;
  }
  const float exponent = m_Settings.m_fExponent;
  // The settings are public and may change after the fit, so the exponent is checked again before
  // it divides.
  if (!(std::fabs(exponent) > kExponentTolerance)) {
    return 0.0f;
  }
  return std::pow(GetTransformedValueForReturnPeriod(years), 1.0f / exponent);
}

std::string CVizadivaGumbelFit::GetLabel() const {
  const float exponent = m_Settings.m_fExponent;
  // The test for 0 must come first because the exponent is the divisor. An exponent of 1.00005
  // still counts as 1 and gives the bare name.
  const bool isOne = exponent != 0.0f && std::fabs((exponent - 1.0f) / exponent) <= kExponentTolerance;
  if (m_sName.empty() || isOne) {
    return m_sName;
  }
  std::string power = utilities::FormatFixed(
      exponent, static_cast<std::int32_t>(utilities::GetDecimalPlacesNeeded(exponent, kMostLabelDecimals)));
  utilities::InsertDigitGrouping(power);
  return m_sName + "^" + power;
}

void CVizadivaGumbelFit::GetAxis(float lower, float upper, std::vector<float>& axis) const {
  axis.assign(kAxisPoints, 0.0f);
  // 100 points span 99 steps, so both ends belong to the axis.
  const float step = (upper - lower) / static_cast<float>(kAxisPoints - 1);
  for (std::size_t i = 0; i < kAxisPoints; ++i) {
    axis[i] = lower + static_cast<float>(i) * step;
  }
}

void CVizadivaGumbelFit::GetTransformedAxis(std::vector<float>& axis) const {
  if (!IsFitted()) {
    GetAxis(0.0f, 1.0f, axis);
    return;
  }
  // A fitted unit has at least two sorted values, so front() exists and is the smallest.
  GetAxis(m_afTransformedValues.front(), GetTransformedValueForReturnPeriod(kAxisReturnPeriod), axis);
}

void CVizadivaGumbelFit::GetSpeedAxis(std::vector<float>& axis) const {
  if (!IsFitted()) {
    GetAxis(0.0f, 1.0f, axis);
    return;
  }
  GetAxis(m_afValues.front(), GetSpeedForReturnPeriod(kAxisReturnPeriod), axis);
}

void CVizadivaGumbelFit::GetFittedCDF(std::vector<float>& x, std::vector<float>& curve, bool useData) const {
  if (useData) {
    x = m_afTransformedValues;
  } else {
    GetTransformedAxis(x);
  }
  curve.assign(x.size(), 0.0f);
  if (IsFitted()) {
    for (std::size_t i = 0; i < x.size(); ++i) {
      // At the mode the inner exponential is 1, so the curve passes through exp(-1), about 0.368.
      curve[i] = std::exp(-std::exp(-(x[i] - m_fMode) / m_fScale));
    }
  }
}

void CVizadivaGumbelFit::GetFittedPDF(std::vector<float>& x, std::vector<float>& curve, bool useData) const {
  if (useData) {
    x = m_afHistogramBinEdges;
  } else {
    GetTransformedAxis(x);
  }
  // The density is taken at midpoints so that with useData each figure belongs to one histogram
  // bin; the curve is one shorter than x.
  const std::vector<float> midpoints = utilities::GetMidpoints(x);
  curve.assign(midpoints.size(), 0.0f);
  if (IsFitted()) {
    for (std::size_t i = 0; i < midpoints.size(); ++i) {
      const float z = std::exp(-(midpoints[i] - m_fMode) / m_fScale);
      curve[i] = std::exp(-z) * z / m_fScale;
    }
  }
}

void CVizadivaGumbelFit::GetFittedExceedance(std::vector<float>& x, std::vector<float>& curve,
                                             bool useData) const {
  if (useData) {
    x = m_afValues;
  } else {
    GetSpeedAxis(x);
  }
  curve.assign(x.size(), 0.0f);
  if (IsFitted()) {
    const float exponent = m_Settings.m_fExponent;
    for (std::size_t i = 0; i < x.size(); ++i) {
      // The x values are on the original scale, so each is raised to the exponent before it meets
      // mode and scale: with exponent 2 and mode 25, the value 5 gives 1 - exp(-1), about 0.632.
      curve[i] = 1.0f - std::exp(-std::exp(-(std::pow(x[i], exponent) - m_fMode) / m_fScale));
    }
  }
}

}  // namespace aeolyx_engine_lib
