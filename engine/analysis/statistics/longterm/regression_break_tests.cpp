/*
 * Looks for a single break in a linear trend. One line is fitted to all valid points, then a pair
 * of lines to each allowed split, and the split with the smallest summed squared error becomes the
 * break. Both result classes share the split walk, that choice and the F test against the single
 * line; one makes its two lines meet at the break, the other leaves them free and adds a t test on
 * the phase means. The constructors do the fitting and the getters work from the stored
 * candidates. Points are split by position, so x must ascend for the phases to mean before and
 * after.
 */
#include "engine/analysis/statistics/longterm/regression_break_tests.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// A split needs five points before it and four after.
constexpr std::size_t kFirstSplit = 4;
// With fewer valid pairs a constructor stops before fitting even the single line. Five to eight
// pairs give that line but no split, since the walk needs nine points, so the result stays
// invalid.
constexpr std::size_t kMinimumPoints = 5;
constexpr std::size_t kPointsAfter = 4;

// F test of a break against one line: F with 3 and n - 4 degrees of
// freedom, in percent.
float BreakSignificance(float lineSSE, float breakSSE, std::uint64_t n) {
  const double d = static_cast<double>(n) - 4.0;
  const double gain = static_cast<double>(lineSSE) - breakSSE;
  if (!(breakSSE > 0.0f)) {
    // The break fits exactly: certain when it explains anything at all.
    return gain > 0.0 && d > 0.0 ? 100.0f : 0.0f;
  }
  // The ratio 3F/w formed below reduces to gain / lineSSE, the share of the line's squared error
  // that the break removes. With SSEs of 10 and 4 and n = 24: d = 20, F = (6 / 3) / (4 / 20) = 10,
  // w = 50, and x = 30 / 50 = 0.6, which is 6 / 10.
  const double f = (gain / 3.0) / (breakSSE / d);
  const double w = 3.0 * f + d;
  // -100 marks a significance that could not be computed, here and for a non-finite beta below. It
  // fails every required level from 0 up.
  if (!(w > 0.001)) {
    return -100.0f;
  }
  // 1 - I_{d/w}(d/2, 3/2), taken as I_{3F/w}(3/2, d/2) to keep its digits;
  // a break that fits a rounding worse than the line gains nothing.
  const double x = std::clamp(3.0 * f / w, 0.0, 1.0);
  const float i = utilities::GetIncompleteBeta(1.5f, static_cast<float>(d / 2.0), static_cast<float>(x));
  return std::isfinite(i) ? 100.0f * i : -100.0f;
}

// Index of the smallest SSE, or -1 without candidates. The strict comparison keeps the earliest
// split on a tie.
template <typename TCandidate>
std::int32_t FirstLeastSSE(const std::vector<TCandidate>& candidates) {
  std::int32_t best = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (best < 0 || candidates[i].m_fSSE < candidates[static_cast<std::size_t>(best)].m_fSSE) {
      best = static_cast<std::int32_t>(i);
    }
  }
  return best;
}

// Summed in double to limit rounding over float values; an empty list gives 0 instead of a
// division by zero.
double Mean(const std::vector<float>& values) {
  double sum = 0.0;
  for (const float v : values) {
    sum += v;
  }
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// The two phases of a split: points 0..split and the rest.
struct SPhases {
  std::vector<float> m_afX1, m_afY1, m_afX2, m_afY2;
};

// The point at the split index belongs to the first phase: of nine points, split 4 gives 0..4 and
// 5..8.
SPhases Split(const std::vector<float>& x, const std::vector<float>& y, std::size_t split) {
  const auto middle = static_cast<std::ptrdiff_t>(split + 1);
  return {{x.begin(), x.begin() + middle}, {y.begin(), y.begin() + middle},
          {x.begin() + middle, x.end()},   {y.begin() + middle, y.end()}};
}

// Every split that leaves five points before and four after, with the
// least-squares lines of both phases when both are valid.
template <typename FVisit>
void ForEachSplit(const std::vector<float>& x, const std::vector<float>& y, FVisit visit) {
  // Nine points allow only i = 4; twelve allow i = 4 to 7. Testing i + kPointsAfter instead of
  // subtracting from the unsigned size avoids a wrap-around on short input.
  for (std::size_t i = kFirstSplit; i + kPointsAfter < x.size(); ++i) {
    const SPhases phases = Split(x, y, i);
    const CRegressionResultsLLS first(phases.m_afX1, phases.m_afY1);
    const CRegressionResultsLLS second(phases.m_afX2, phases.m_afY2);
    // A skipped split leaves no candidate, so an index into the candidates is not a split index.
    if (first.m_bValid && second.m_bValid) {
      visit(i, phases, first, second);
    }
  }
}

// Sums of one phase about the join c for the constrained fit.
struct SJoinSums {
  double m_dA = 0.0;  // sum (x - c)^2
  double m_dB = 0.0;  // sum (x - c) x
  double m_dC = 0.0;  // sum (x - c)
  double m_dD = 0.0;  // Sxx about the phase's mean times its count
};

SJoinSums JoinSums(const std::vector<float>& x, double c) {
  SJoinSums sums;
  const double mean = Mean(x);
  double sxx = 0.0;
  for (const float v : x) {
    sums.m_dA += (v - c) * (v - c);
    sums.m_dB += (v - c) * v;
    sums.m_dC += v - c;
    sxx += (v - mean) * (v - mean);
  }
  // With D = n * Sxx, the ratio A / D equals 1/n + (mean - c)^2 / Sxx: how far the line's value at
  // c moves per unit of the multiplier in JoinAt. D is 0 when all x of the phase are equal.
  sums.m_dD = sxx * static_cast<double>(x.size());
  return sums;
}

// Both free lines moved by least squares under the constraint that they
// meet at x = c; false when the constraint cannot be placed.
bool JoinAt(const SPhases& phases, double c, SSolowCandidate& candidate) {
  const SJoinSums first = JoinSums(phases.m_afX1, c);
  const SJoinSums second = JoinSums(phases.m_afX2, c);
  const double p = first.m_dA / first.m_dD + second.m_dA / second.m_dD;
  // A phase without spread in x divides by zero above and ends here as a non-finite p. The
  // candidate is still unchanged at this point.
  if (p == 0.0 || !std::isfinite(p)) {
    return false;
  }
  const double a1 = candidate.m_fInterceptBefore;
  const double b1 = candidate.m_fSlopeBefore;
  const double a2 = candidate.m_fInterceptAfter;
  const double b2 = candidate.m_fSlopeAfter;
  // The gap between the free lines at c, shared out by p. At c the first line drops by lambda *
  // A1/D1 and the second rises by lambda * A2/D2, which closes the gap: with ratios 0.2 and 0.3
  // and a gap of 1, lambda is 2 and the moves are 0.4 and 0.6.
  const double lambda = ((b1 * c + a1) - (b2 * c + a2)) / p;
  const double a1c = a1 - lambda * first.m_dB / first.m_dD;
  const double b1c = b1 + lambda * first.m_dC / first.m_dD;
  const double a2c = a2 + lambda * second.m_dB / second.m_dD;
  const double b2c = b2 - lambda * second.m_dC / second.m_dD;
  // The free lines' SSE no longer holds once they have moved, so it is summed again, with the
  // coefficients still in double.
  double sse = 0.0;
  for (std::size_t k = 0; k < phases.m_afX1.size(); ++k) {
    const double r = phases.m_afY1[k] - (b1c * phases.m_afX1[k] + a1c);
    sse += r * r;
  }
  for (std::size_t k = 0; k < phases.m_afX2.size(); ++k) {
    const double r = phases.m_afY2[k] - (b2c * phases.m_afX2[k] + a2c);
    sse += r * r;
  }
  // The free lines read from the candidate are replaced only now, after their last use. The values
  // are positional and must follow the member order of SSolowCandidate.
  candidate = {static_cast<float>(c),   static_cast<float>(a1c), static_cast<float>(b1c),
               static_cast<float>(a2c), static_cast<float>(b2c), static_cast<float>(sse)};
  return true;
}

}  // namespace

// The value is a year with its fraction, cut down to the period it falls in: 2010.75 passes
// quarter index 3, and 2010.5 passes month index 6, both counted from 0.
std::string GetBreakPointText(float value, std::int32_t periodKind) {
  const auto year = static_cast<std::int32_t>(value);
  const double fraction = static_cast<double>(value) - year;
  switch (periodKind) {
    case TREND_PERIOD_ANNUAL:
      return utilities::ToText(year);
    case TREND_PERIOD_QUARTERLY:
      return date_time_functions::GetYearQuarterText(year, static_cast<std::int32_t>(fraction * 4.0));
    case TREND_PERIOD_MONTHLY:
      return date_time_functions::GetYearAndMonthText(year, static_cast<std::int64_t>(fraction * 12.0));
    default: {
      std::string text = utilities::FormatSignificantValue(value, 3);
      std::erase(text, ',');
      return text;
    }
  }
}

CRegressionResultsSolow::CRegressionResultsSolow(const std::vector<float>& x, const std::vector<float>& y,
                                                 std::int32_t periodKind)
    : m_ePeriodKind(periodKind) {
  std::vector<float> validX;
  std::vector<float> validY;
  KeepNonMissingPairs(x, y, validX, validY);
  if (x.size() != y.size() || validX.size() < kMinimumPoints) {
    return;
  }
  m_lls = CRegressionResultsLLS(validX, validY);
  ForEachSplit(validX, validY, [&](std::size_t i, const SPhases& phases, const CRegressionResultsLLS& first,
                                   const CRegressionResultsLLS& second) {
    // Parallel lines have no single meeting point, and the division below would be by zero.
    if (first.m_fSlope == second.m_fSlope) {
      return;
    }
    // Where the two free lines meet; inside the gap after x_i they join
    // there already.
    const double a1 = first.m_fIntercept;
    const double a2 = second.m_fIntercept;
    const double b1 = first.m_fSlope;
    const double b2 = second.m_fSlope;
    const double meet = (a1 - a2) / (b2 - b1);
    SSolowCandidate candidate{0.0f, first.m_fIntercept, first.m_fSlope, second.m_fIntercept, second.m_fSlope, 0.0f};
    if (validX[i] < meet && meet < validX[i + 1]) {
      candidate.m_fBreakX = static_cast<float>(meet);
      candidate.m_fSSE = static_cast<float>(static_cast<double>(first.m_fSSE) + second.m_fSSE);
    } else if (!JoinAt(phases, validX[i], candidate)) {
      return;
    }
    m_aCandidates.push_back(candidate);
  });
  m_iBestCandidate = FirstLeastSSE(m_aCandidates);
  m_bValid = !m_aCandidates.empty();
}

CRegressionResultsSolow::~CRegressionResultsSolow() = default;

float CRegressionResultsSolow::GetSignificance() const {
  if (m_iBestCandidate < 0 || static_cast<std::size_t>(m_iBestCandidate) >= m_aCandidates.size()) {
    return 0.0f;
  }
  return BreakSignificance(m_lls.m_fSSE, m_aCandidates[static_cast<std::size_t>(m_iBestCandidate)].m_fSSE,
                           m_lls.m_iCount);
}

CRegressionResultsEasterlingPeterson::CRegressionResultsEasterlingPeterson(const std::vector<float>& x,
                                                                           const std::vector<float>& y,
                                                                           std::int32_t periodKind)
    : m_ePeriodKind(periodKind) {
  if (x.size() != y.size()) {
    return;
  }
  // Kept as given, missing values included; GetFittedLines filters them again.
  m_afX = x;
  m_afY = y;
  std::vector<float> validX;
  std::vector<float> validY;
  KeepNonMissingPairs(x, y, validX, validY);
  if (validX.size() < kMinimumPoints) {
    return;
  }
  m_lls = CRegressionResultsLLS(validX, validY);
  ForEachSplit(validX, validY, [&](std::size_t i, const SPhases& phases, const CRegressionResultsLLS& first,
                                   const CRegressionResultsLLS& second) {
    // The step test compares the y values of the two phases, not the lines' gap at the break. Only
    // p is used, in percent: p = 3 gives a significance of 97, and a non-finite p gives 0.
    float t = 0.0f;
    float p = 100.0f;
    utilities::GetTwoSampleTTest(phases.m_afY1, phases.m_afY2, t, p);
    // The break is the last x of the first phase, and both lines stay as fitted, without a join.
    m_aCandidates.push_back({validX[i], first.m_fIntercept, first.m_fSlope, second.m_fIntercept, second.m_fSlope,
                             static_cast<float>(static_cast<double>(first.m_fSSE) + second.m_fSSE),
                             static_cast<float>(Mean(phases.m_afY1)), static_cast<float>(Mean(phases.m_afY2)),
                             std::isfinite(p) ? 100.0f - p : 0.0f});
  });
  m_iBestCandidate = FirstLeastSSE(m_aCandidates);
  m_bValid = !m_aCandidates.empty();
}

CRegressionResultsEasterlingPeterson::~CRegressionResultsEasterlingPeterson() = default;

// The pointer refers into m_aCandidates, so it lasts only as long as that vector is unchanged.
// Null means no split could be fitted.
const SEasterlingPetersonCandidate* CRegressionResultsEasterlingPeterson::GetBestCandidate() const {
  if (m_iBestCandidate < 0 || static_cast<std::size_t>(m_iBestCandidate) >= m_aCandidates.size()) {
    return nullptr;
  }
  return &m_aCandidates[static_cast<std::size_t>(m_iBestCandidate)];
}

float CRegressionResultsEasterlingPeterson::GetSlopeChangeSignificance() const {
  const SEasterlingPetersonCandidate* best = GetBestCandidate();
  return best == nullptr ? 0.0f : BreakSignificance(m_lls.m_fSSE, best->m_fSSE, m_lls.m_iCount);
}

float CRegressionResultsEasterlingPeterson::GetDiscontinuitySignificance() const {
  const SEasterlingPetersonCandidate* best = GetBestCandidate();
  return best == nullptr ? 0.0f : best->m_fStepSignificance;
}

// 0 also stands for no candidate; GetBestCandidate tells the two apart.
float CRegressionResultsEasterlingPeterson::GetMeanAfter() const {
  const SEasterlingPetersonCandidate* best = GetBestCandidate();
  return best == nullptr ? 0.0f : best->m_fMeanAfter;
}

std::string CRegressionResultsEasterlingPeterson::GetConclusion(float requiredLevel) const {
  const SEasterlingPetersonCandidate* best = GetBestCandidate();
  if (!m_bValid || best == nullptr) {
    return "Test failed";
  }
  // The step is asked first and wins when both pass. At a required 95, a step of 97 with a slope
  // change of 99 reads as a discontinuity; a step of 90 with 96 reads as a slope change.
  if (requiredLevel <= best->m_fStepSignificance) {
    return "Discontinuity at " + GetBreakPointText(best->m_fBreakX, m_ePeriodKind);
  }
  if (requiredLevel <= GetSlopeChangeSignificance()) {
    return "Slope change at " + GetBreakPointText(best->m_fBreakX, m_ePeriodKind);
  }
  return "No discontinuity";
}

void CRegressionResultsEasterlingPeterson::GetFittedLines(std::vector<float>& x, std::vector<float>& y) const {
  x.clear();
  y.clear();
  const SEasterlingPetersonCandidate* best = GetBestCandidate();
  if (!m_bValid || best == nullptr) {
    return;
  }
  // The range of the points the lines were fitted to: a missing x is no
  // end of a line.
  std::vector<float> validX;
  std::vector<float> validY;
  KeepNonMissingPairs(m_afX, m_afY, validX, validY);
  if (validX.empty()) {
    return;
  }
  const auto [lowest, highest] = std::minmax_element(validX.begin(), validX.end());
  const float b = best->m_fBreakX;
  // A break on or outside the ends would leave one of the segments without length.
  if (!(*lowest < b && b < *highest)) {
    return;
  }
  const auto before = [best](float v) { return best->m_fSlopeBefore * v + best->m_fInterceptBefore; };
  const auto after = [best](float v) { return best->m_fSlopeAfter * v + best->m_fInterceptAfter; };
  // Two segments in one series, parted by the missing y. For x from 1 to 9 and a break at 5 the x
  // values are 1, 5, 5, 5, 9; the second line is extended back to the break, before its first
  // fitted point.
  x = {*lowest, b, b, b, *highest};
  y = {before(*lowest), before(b), MissingValue, after(b), after(*highest)};
}

}  // namespace aeolyx_engine_lib
