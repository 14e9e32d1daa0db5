/*
 * Fills a calculated column by applying a function of one variable to the usable steps of a source
 * column. The shared base class picks the source and runs the step loop in CalculateWith; the two
 * kinds hand it only their function, a polynomial sum or an interpolation through a list of
 * points. CheckInputs gives the reason why a definition cannot be computed, while Calculate does
 * not call it and returns false only for want of a source. Copying, comparing, saving and loading
 * each have to cover the coefficients or points along with the base part.
 */
#include "engine/analysis/calculated/calculated_column_definition_function.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionPolynomialFunction)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionPiecewiseLinearFunction)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kStatusInvalidDefinition = 2;
constexpr std::int32_t kStatusTooFewPoints = 23;
// Coefficients this small are left out of the function's text.
constexpr float kNegligibleCoefficient = 0.0001f;

}  // namespace

// Both kinds.

CCalculatedColumnDefinitionFunctionOfColumn::CCalculatedColumnDefinitionFunctionOfColumn(std::int32_t typeCode)
    : CCalculatedColumnDefinition(typeCode) {
  SetFirstSourceColumnID("");
}

void CCalculatedColumnDefinitionFunctionOfColumn::ResetToDefaults() {
  CCalculatedColumnDefinition::ResetToDefaults();
  SetFirstSourceColumnID("");
}

// The reset comes first, so a frame without a visible column leaves the definition with the source
// the reset gave it. The coefficients or points are not touched, as neither kind overrides
// ResetToDefaults.
void CCalculatedColumnDefinitionFunctionOfColumn::InitialiseForDataFrame(const CDataFrame& frame) {
  ResetToDefaults();
  const CDataColumn* first = frame.FindFirstColumn(CColumnExpression(
      "", STypeSubtypeKey{}, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  if (first != nullptr) {
    SetFirstSourceColumnID(first->GetID());
  }
}

// The body of this template is visible only in this .cpp, which works because both Calculate
// methods that instantiate it are here too. A call from another file would compile but fail to
// link.
template <typename FFunction>
bool CCalculatedColumnDefinitionFunctionOfColumn::CalculateWith(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const FFunction& function) const {
  const CDataFrame* frame = column.GetDataFrame();
  const CDataColumn* source = frame != nullptr ? FindInputColumn(*frame, INPUT_FIRST_SOURCE) : nullptr;
  if (source == nullptr) {
    return false;
  }
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(*source, CFilterCriteria(*frame), receiver);
  // Created only after the source is known, so the early return above leaves the column untouched.
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  const std::vector<bool> usable = GetStepMembership(chain, values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each step is written, either with f(x) or as missing, so nothing of an earlier calculation
    // survives.
    values[i] = usable[i] ? function(ValueAtStep(source->GetValues(), i)) : MissingValue;
  }
  return true;
}

// Polynomial.

CCalculatedColumnDefinitionPolynomialFunction::CCalculatedColumnDefinitionPolynomialFunction()
    : CCalculatedColumnDefinitionFunctionOfColumn(kCalculatedTypePolynomialFunction) {}

// A definition of another class hands over just the base part, and the coefficients here stay as
// they were. The class test has to come before the static_cast, which checks nothing itself.
void CCalculatedColumnDefinitionPolynomialFunction::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  if (other.BelongsToClass(CALCULATED_CLASS_POLYNOMIAL_FUNCTION)) {
    m_afCoefficients = static_cast<const CCalculatedColumnDefinitionPolynomialFunction&>(other).m_afCoefficients;
  }
}

bool CCalculatedColumnDefinitionPolynomialFunction::IsEqual(const CCalculatedColumnDefinition& other,
                                                            bool compareBase) const {
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) ||
      !other.BelongsToClass(CALCULATED_CLASS_POLYNOMIAL_FUNCTION)) {
    return false;
  }
  const auto& o = static_cast<const CCalculatedColumnDefinitionPolynomialFunction&>(other);
  return utilities::AreEqualWithinTolerance(m_afCoefficients, o.m_afCoefficients, 1e-4f);
}

bool CCalculatedColumnDefinitionPolynomialFunction::CheckInputs(const CDataFrame& frame,
                                                               std::int32_t& status) const {
  // The base check runs first, so its status wins over the one for a coefficient. An empty list
  // has no NaN and passes, giving f = 0.
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  if (std::any_of(m_afCoefficients.begin(), m_afCoefficients.end(), [](float c) { return std::isnan(c); })) {
    status = kStatusInvalidDefinition;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionPolynomialFunction::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return CalculateWith(column, receiver, [this](float x) { return Evaluate(x); });
}

// Each power is computed on its own and added from the constant term up. With coefficients 1, 2
// and 3 and x = 2 the sum is 1 + 4 + 12 = 17; without coefficients it stays 0.
float CCalculatedColumnDefinitionPolynomialFunction::Evaluate(float x) const {
  float sum = 0.0f;
  for (std::size_t k = 0; k < m_afCoefficients.size(); ++k) {
    // x^0 is 1, also for x = 0.
    sum += std::pow(x, static_cast<float>(k)) * m_afCoefficients[k];
  }
  return sum;
}

std::string CCalculatedColumnDefinitionPolynomialFunction::GetFunctionText() const {
  std::string terms;
  for (std::size_t k = 0; k < m_afCoefficients.size(); ++k) {
    const float coefficient = m_afCoefficients[k];
    // The negated comparison also skips a NaN, for which every ordering test is false; a plain
    // "<=" would let it through.
    if (!(std::abs(coefficient) > kNegligibleCoefficient)) {
      continue;
    }
    // Up to 7 significant digits, grouped with ",".
    std::string number = utilities::FormatWithDecimalsNeeded(std::abs(coefficient), 7);
    // A factor of 1 is left out before x, but the constant term keeps it, having no x to stand for
    // it. The test is on the formatted text, so a coefficient that is rounded to "1" counts as
    // well.
    if (k >= 1 && number == "1") {
      number.clear();
    }
    // The number holds the magnitude only, so the sign is written here, as part of the separator.
    // The coefficients 2, 0 and -3 give "y = 2 - 3 x ^2": the zero is skipped, and terms is no
    // longer empty when -3 arrives.
    if (coefficient < 0.0f) {
      terms += terms.empty() ? " -" : " - ";
    } else if (!terms.empty()) {
      terms += " + ";
    }
    terms += number;
    if (k == 1) {
      terms += " x";
    } else if (k >= 2) {
      terms += " x ^" + std::to_string(k);
    }
  }
  return "y = " + (terms.empty() ? std::string("0") : terms);
}

void CCalculatedColumnDefinitionPolynomialFunction::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  utilities::SaveFloatValues(ar, m_afCoefficients);
}

void CCalculatedColumnDefinitionPolynomialFunction::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionPolynomialFunction");
  // The count is checked against the bytes left before anything is allocated.
  utilities::LoadFloatValues(ar, m_afCoefficients);
}

// Piecewise linear.

CCalculatedColumnDefinitionPiecewiseLinearFunction::CCalculatedColumnDefinitionPiecewiseLinearFunction()
    : CCalculatedColumnDefinitionFunctionOfColumn(kCalculatedTypePiecewiseLinearFunction) {}

void CCalculatedColumnDefinitionPiecewiseLinearFunction::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  if (other.BelongsToClass(CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION)) {
    m_aPoints = static_cast<const CCalculatedColumnDefinitionPiecewiseLinearFunction&>(other).m_aPoints;
  }
}

bool CCalculatedColumnDefinitionPiecewiseLinearFunction::IsEqual(const CCalculatedColumnDefinition& other,
                                                                 bool compareBase) const {
  return CCalculatedColumnDefinition::IsEqual(other, compareBase) &&
         other.BelongsToClass(CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION) &&
         m_aPoints == static_cast<const CCalculatedColumnDefinitionPiecewiseLinearFunction&>(other).m_aPoints;
}

bool CCalculatedColumnDefinitionPiecewiseLinearFunction::CheckInputs(const CDataFrame& frame,
                                                                     std::int32_t& status) const {
  // The source is tested before the points, so a definition that lacks both reports the source.
  if (FindInputColumn(frame, INPUT_FIRST_SOURCE) == nullptr) {
    status = kInputStatusInvalidColumn;
    return false;
  }
  if (m_aPoints.size() < kFewestPoints) {
    status = kStatusTooFewPoints;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionPiecewiseLinearFunction::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Points loaded out of order are sorted once here, not at every step;
  // the stored order stays as it was read.
  std::vector<utilities::CurvePoint> points(m_aPoints);
  const auto lessByX = [](const utilities::CurvePoint& a, const utilities::CurvePoint& b) {
    return a.first < b.first;
  };
  if (!std::is_sorted(points.begin(), points.end(), lessByX)) {
    // A descending list only needs turning round, in linear time. Points with the same x swap
    // places as well, whereas the stable sort below keeps them in stored order: (3, 7), (1, 2),
    // (1, 4) becomes (1, 4), (1, 2), (3, 7).
    if (std::is_sorted(points.rbegin(), points.rend(), lessByX)) {
      std::reverse(points.begin(), points.end());
    } else {
      std::stable_sort(points.begin(), points.end(), lessByX);
    }
  }
  // InterpolateOnAscendingCurve is thus called only with two or more points. The lambdas hold the
  // sorted list by reference, which works because CalculateWith has finished with them before this
  // method returns.
  if (points.size() < kFewestPoints) {
    return CalculateWith(column, receiver, [&points](float x) { return utilities::InterpolateOnCurve(points, x); });
  }
  return CalculateWith(column, receiver,
                       [&points](float x) { return utilities::InterpolateOnAscendingCurve(points, x); });
}

bool CCalculatedColumnDefinitionPiecewiseLinearFunction::SetPoints(const std::vector<float>& x,
                                                                   const std::vector<float>& y) {
  if (x.size() != y.size() || x.size() < kFewestPoints || x.size() > kMostPoints) {
    return false;
  }
  m_aPoints.clear();
  for (std::size_t k = 0; k < x.size(); ++k) {
    m_aPoints.emplace_back(x[k], y[k]);
  }
  // x = 10, 0 with y = 1, 5 is stored as (0, 5), (10, 1). The sort is stable, so points with the
  // same x stay in the order given.
  std::stable_sort(m_aPoints.begin(), m_aPoints.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

std::vector<float> CCalculatedColumnDefinitionPiecewiseLinearFunction::GetXValues() const {
  std::vector<float> values;
  for (const auto& point : m_aPoints) {
    values.push_back(point.first);
  }
  return values;
}

std::vector<float> CCalculatedColumnDefinitionPiecewiseLinearFunction::GetYValues() const {
  std::vector<float> values;
  for (const auto& point : m_aPoints) {
    values.push_back(point.second);
  }
  return values;
}

void CCalculatedColumnDefinitionPiecewiseLinearFunction::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  ar(static_cast<std::uint64_t>(m_aPoints.size()));
  for (const auto& [x, y] : m_aPoints) {
    ar(x, y);
  }
}

void CCalculatedColumnDefinitionPiecewiseLinearFunction::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionPiecewiseLinearFunction");
  // Each point takes 8 bytes: a count the bytes left cannot hold is refused
  // before anything is allocated. The points are read without reserving,
  // so an archive that cannot tell its size fails at its end instead.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, 2 * sizeof(float));
  // The old points go only once the count has been accepted. If the archive ends early, reading
  // throws and the points read so far remain.
  m_aPoints.clear();
  for (std::uint64_t k = 0; k < count; ++k) {
    float x = 0.0f;
    float y = 0.0f;
    ar(x, y);
    m_aPoints.emplace_back(x, y);
  }
}

// The factories are passed as function pointers, so no definition is built here. The names are the
// same texts that load passes to LoadRecordStart.
void RegisterFunctionDefinitions() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_POLYNOMIAL_FUNCTION, "CCalculatedColumnDefinitionPolynomialFunction",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionPolynomialFunction>);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION,
                                "CCalculatedColumnDefinitionPiecewiseLinearFunction",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionPiecewiseLinearFunction>);
}

}  // namespace aeolyx_engine_lib
