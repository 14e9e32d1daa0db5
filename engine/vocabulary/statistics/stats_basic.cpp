/*
 * Reduces a set of values to count, mean, extremes and SD, and merges such records without going
 * back to the values. Calculate takes its sums from one pass over the data. Combine and
 * CombineDirections each find their own pooled mean first, then pass it to Pool with a rule for a
 * part's distance from it, and Pool overwrites the fields. The variant with a distribution sorts
 * first, since its quantile sample is taken from sorted values.
 */
#include "engine/vocabulary/statistics/stats_basic.h"

#include <algorithm>
#include <cmath>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// Sums of the values and of their squares after shifting them by the first
// one, in four independent double lanes: the shift keeps the variance free
// of cancellation and the lanes keep the adds from waiting on each other.
struct SShiftedSums {
  // Both sums are of deviations from this shift, so the mean is the shift plus m_dSum / n.
  double m_dShift = 0.0;
  double m_dSum = 0.0;
  double m_dSquares = 0.0;
  float m_fMin = 0.0f;
  float m_fMax = 0.0f;
};

// Reads the first value unchecked, so the values must not be empty; Calculate returns before the
// call when they are.
SShiftedSums GetShiftedSums(const std::vector<float>& values) {
  SShiftedSums sums;
  const std::size_t n = values.size();
  const float* x = values.data();
  sums.m_dShift = x[0];
  sums.m_fMin = x[0];
  sums.m_fMax = x[0];
  double s[4] = {0.0, 0.0, 0.0, 0.0};
  double q[4] = {0.0, 0.0, 0.0, 0.0};
  float lo[4] = {x[0], x[0], x[0], x[0]};
  float hi[4] = {x[0], x[0], x[0], x[0]};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
      const float v = x[i + lane];
      const double d = static_cast<double>(v) - sums.m_dShift;
      s[lane] += d;
      q[lane] += d * d;
      lo[lane] = std::min(lo[lane], v);
      hi[lane] = std::max(hi[lane], v);
    }
  }
  // The last one to three values go to lane 0: of 10 values, two blocks take the first 8 and this
  // loop the other 2.
  for (; i < n; ++i) {
    const double d = static_cast<double>(x[i]) - sums.m_dShift;
    s[0] += d;
    q[0] += d * d;
    lo[0] = std::min(lo[0], x[i]);
    hi[0] = std::max(hi[0], x[i]);
  }
  sums.m_dSum = (s[0] + s[1]) + (s[2] + s[3]);
  sums.m_dSquares = (q[0] + q[1]) + (q[2] + q[3]);
  sums.m_fMin = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
  sums.m_fMax = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
  return sums;
}

}  // namespace

CStatsBasic::~CStatsBasic() = default;

void CStatsBasic::Calculate(const std::vector<float>& values, bool bDirectional) {
  m_nCount = values.size();
  m_fMean = m_fMin = m_fMax = m_fSD = 0.0f;
  if (values.empty()) {
    return;
  }
  const SShiftedSums sums = GetShiftedSums(values);
  const double n = static_cast<double>(values.size());
  m_fMin = sums.m_fMin;
  m_fMax = sums.m_fMax;
  // For 2, 4, 4, 4, 5, 5, 7, 9 the shift is 2, the sum 24 and the squares 104: the mean is 2 + 24
  // / 8 = 5 and the variance (104 - 24² / 8) / 7 = 4.571, an SD of 2.138.
  m_fMean = static_cast<float>(sums.m_dShift + sums.m_dSum / n);
  if (bDirectional) {
    // Replaces the arithmetic mean set above. The extremes stay plain numbers: 350 and 10 give a
    // minimum of 10 and a maximum of 350.
    utilities::GetDirectionMeanAndSpread(values.data(), values.size(), m_fMean, m_fSD);
  } else if (values.size() >= 2) {
    // Rounding can leave a tiny negative difference for nearly constant values, whose root would
    // be not-a-number; the floor of 0 prevents that.
    const double variance = std::max(0.0, (sums.m_dSquares - sums.m_dSum * sums.m_dSum / n) / (n - 1.0));
    m_fSD = std::sqrt(static_cast<float>(variance));
  }
}

bool CStatsBasic::ConvertUnits(std::int32_t from, std::int32_t to) {
  SUnitConversion conversion;
  if (!convert_units(from, to, conversion)) {
    return false;
  }
  m_fMean = conversion.Apply(m_fMean);
  m_fMin = conversion.Apply(m_fMin);
  m_fMax = conversion.Apply(m_fMax);
  m_fSD *= conversion.m_fScale;
  return true;
}

void CStatsBasic::Scale(float factor) {
  m_fMean *= factor;
  m_fMin *= factor;
  m_fMax *= factor;
  m_fSD *= factor;
}

void CStatsBasic::Offset(float offset) {
  m_fMean += offset;
  m_fMin += offset;
  m_fMax += offset;
}

std::string CStatsBasic::FormatFigure(float value) {
  std::string text = utilities::FormatFixed(value, utilities::GetDecimalPlacesForSignificantDigits(value, 3));
  utilities::InsertDigitGrouping(text, false);
  return text;
}

std::string CStatsBasic::GetText() const {
  return "Timesteps = " + utilities::UInt64ToString(m_nCount, true) + "\nMean = " + FormatFigure(m_fMean) +
         "\nMin = " + FormatFigure(m_fMin) + "\nMax = " + FormatFigure(m_fMax) + "\nSD = " + FormatFigure(m_fSD) +
         "\n";
}

float CStatsBasic::GetTimeStepFactor() const { return 1.0f; }

// With a count of 0 the record is passed over by Pool, so its constant never reaches pooled
// extremes.
void CStatsBasic::Reset(float value) {
  m_nCount = 0;
  m_fMean = m_fMin = m_fMax = value;
  m_fSD = 0.0f;
}

// The results are gathered in locals and stored after the loop, so the object may itself be one of
// the parts.
template <class TOffset>
void CStatsBasic::Pool(std::span<const CStatsBasic> parts, double mean, TOffset offset) {
  std::uint64_t count = 0;
  bool any = false;
  float min = 0.0f;
  float max = 0.0f;
  // Each part's SD is a sample SD: its sum of squared deviations is
  // (n - 1) SD², to which its mean's offset from the pooled mean adds n d².
  double squares = 0.0;
  for (const CStatsBasic& part : parts) {
    if (part.m_nCount == 0) {
      continue;
    }
    count += part.m_nCount;
    // The first part with values sets the extremes; starting from the initial 0 would give parts
    // that lie wholly above 5 a minimum of 0.
    min = any ? std::min(min, part.m_fMin) : part.m_fMin;
    max = any ? std::max(max, part.m_fMax) : part.m_fMax;
    any = true;
    const double n = static_cast<double>(part.m_nCount);
    const double sd = part.m_fSD;
    const double d = offset(part);
    // For {1, 2, 3} and {10, 11} the pooled mean is 5.4: the parts add 2 + 3 x 3.4² = 36.68 and
    // 0.5 + 2 x 5.1² = 52.52, and 89.2 / 4 gives an SD of 4.72, that of the five values together.
    squares += (n - 1.0) * sd * sd + n * d * d;
  }
  m_nCount = count;
  m_fMean = count > 0 ? static_cast<float>(mean) : 0.0f;
  m_fMin = min;
  m_fMax = max;
  m_fSD = count >= 2 ? static_cast<float>(std::sqrt(std::max(0.0, squares / (static_cast<double>(count) - 1.0))))
                     : 0.0f;
}

void CStatsBasic::Combine(std::span<const CStatsBasic> parts) {
  std::uint64_t count = 0;
  double weightedMeans = 0.0;
  for (const CStatsBasic& part : parts) {
    count += part.m_nCount;
    weightedMeans += static_cast<double>(part.m_nCount) * part.m_fMean;
  }
  const double mean = count > 0 ? weightedMeans / static_cast<double>(count) : 0.0;
  Pool(parts, mean, [mean](const CStatsBasic& part) { return part.m_fMean - mean; });
}

// A part whose mean was not made (its vane had no weighting speed) adds
// its count and spread but no direction: the mean is that of the parts
// with one, not made where none has or where their means cancel out.
void CStatsBasic::CombineDirections(std::span<const CStatsBasic> parts) {
  double north = 0.0;
  double east = 0.0;
  std::uint64_t count = 0;
  for (const CStatsBasic& part : parts) {
    if (part.m_nCount == 0 || !IsFigureMade(part.m_fMean)) {
      continue;
    }
    float n = 0.0f;
    float e = 0.0f;
    utilities::GetSpeedVectorComponents(1.0f, part.m_fMean, n, e);
    north += static_cast<double>(part.m_nCount) * n;
    east += static_cast<double>(part.m_nCount) * e;
    // Counts only the parts that have a direction, to divide the vector sum; Pool makes its own
    // count over all parts with values. Three values at 90 and two without a mean give 3 here and
    // 5 in m_nCount.
    count += part.m_nCount;
  }
  float direction = kFigureNotMade;  // kept where the means cancel out
  if (count > 0) {
    const double total = static_cast<double>(count);
    utilities::GetDirectionOfMeanVector(north / total, east / total, 1.0, direction);
  }
  const double mean = direction;
  // The remainder takes the short way round: 350 against a mean of 0 is -10, not 350. Where either
  // direction is missing the offset is 0, which keeps not-a-number out of the SD while the part's
  // own spread still counts.
  Pool(parts, mean, [mean](const CStatsBasic& part) {
    return IsFigureMade(part.m_fMean) && IsFigureMade(static_cast<float>(mean))
               ? std::remainder(static_cast<double>(part.m_fMean) - mean, 360.0)
               : 0.0;
  });
}

// Because of the tolerance, a == b and b == c do not ensure a == c.
bool CStatsBasic::operator==(const CStatsBasic& other) const {
  return m_nCount == other.m_nCount && AreStatisticsNear(m_fMean, other.m_fMean) &&
         AreStatisticsNear(m_fMin, other.m_fMin) && AreStatisticsNear(m_fMax, other.m_fMax) &&
         AreStatisticsNear(m_fSD, other.m_fSD);
}

// The order of the fields is the archive's format, and load must read them in the same order.
void CStatsBasic::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_nCount, m_fMean, m_fMin, m_fMax, m_fSD);
}

void CStatsBasic::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  ar(version, m_nCount, m_fMean, m_fMin, m_fMax, m_fSD);
}

CStatsWithDistribution::~CStatsWithDistribution() = default;

// Sorts a copy, as the caller's values are const; callers with sorted values can skip this through
// CalculateSorted.
void CStatsWithDistribution::Calculate(const std::vector<float>& values, bool bDirectional) {
  std::vector<float> sorted(values);
  utilities::SortAscending(sorted);
  CalculateSorted(sorted, bDirectional);
}

void CStatsWithDistribution::CalculateSorted(const std::vector<float>& sorted, bool bDirectional) {
  // The qualified name calls the base version directly. A virtual call would land in the override
  // above, which calls this method again without end.
  CStatsBasic::Calculate(sorted, bDirectional);
  // A negative number of points becomes 0 before the cast, which would otherwise turn -1 into a
  // huge unsigned count.
  utilities::GetQuantileSample(sorted, static_cast<std::size_t>(std::max(m_nDistributionPoints, 0)),
                               m_afDistributionValues, m_afDistributionPercentages);
}

// Two figures not made are the same.
bool AreStatisticsNear(float a, float b) {
  // Not-a-number never equals itself, so without the first test a record with such a figure would
  // differ from its own copy.
  return (std::isnan(a) && std::isnan(b)) || utilities::AreAlmostEqualFloat(a, b, 0.0001f);
}

}  // namespace aeolyx_engine_lib
