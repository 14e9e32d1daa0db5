#include "engine/foundation/numbers/float_statistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "engine/foundation/numbers/bin_locator.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace utilities {
namespace {

constexpr std::size_t kRadixSortFrom = 4096;
// Percentiles of lists from this long, up to this many of them, are
// selected rather than read from a sorted copy.
constexpr std::size_t kPercentilesBySelectionFrom = 4096;
constexpr std::size_t kMostRanksSelected = 16;
constexpr int kRadixBits = 11;
constexpr std::uint32_t kRadixMask = (1u << kRadixBits) - 1;

// Bit patterns whose unsigned order is the order of the floats.
std::uint32_t ToOrderedBits(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

float FromOrderedBits(std::uint32_t key) {
  return std::bit_cast<float>((key & 0x80000000u) != 0 ? key & 0x7FFFFFFFu : ~key);
}

// Copies of directions in degrees unwrapped towards the reference series.
std::vector<float> UnwrapTowards(const std::vector<float>& reference, const std::vector<float>& directions) {
  std::vector<float> unwrapped(directions);
  for (std::size_t i = 0; i < unwrapped.size() && i < reference.size(); ++i) {
    if (reference[i] - directions[i] > 180.0f) {
      unwrapped[i] = directions[i] + 360.0f;
    } else if (directions[i] - reference[i] > 180.0f) {
      unwrapped[i] = directions[i] - 360.0f;
    }
  }
  return unwrapped;
}

// Whether the values are not all one value. Without a spread a series has
// no sum of squares, though its mean rounded in single precision may stand
// an ulp off the value (six steps of one hourly reading held on a ten-minute
// grid) and leave it deviations of a like size that would correlate fully.
bool HasSpread(const std::vector<float>& values) {
  return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) != values.end();
}

// R squared of predictions made one by one; -1 when the lengths differ.
template <typename TPredict>
float CoefficientOfDetermination(const std::vector<float>& x, const std::vector<float>& observed, float mean,
                                 TPredict predict) {
  if (x.size() != observed.size()) {
    return -1.0f;
  }
  if (!HasSpread(observed)) {
    return 0.0f;
  }
  float residual = 0.0f;
  float total = 0.0f;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    const float error = observed[i] - predict(i);
    residual += error * error;
    total += (observed[i] - mean) * (observed[i] - mean);
  }
  return total > 0.0f ? 1.0f - residual / total : 0.0f;
}

}  // namespace

namespace {

// Three stable passes of eleven bits over the records' ordered bits.
template <typename TRecord, typename TKey>
void RadixSortRecords(std::vector<TRecord>& records, const TKey& keyOf) {
  const std::size_t n = records.size();
  std::vector<TRecord> other(n);
  std::vector<std::size_t> counts(3 * (kRadixMask + 1), 0);
  for (const TRecord& record : records) {
    const std::uint32_t key = keyOf(record);
    for (int pass = 0; pass < 3; ++pass) {
      ++counts[pass * (kRadixMask + 1) + ((key >> (pass * kRadixBits)) & kRadixMask)];
    }
  }
  for (int pass = 0; pass < 3; ++pass) {
    std::size_t* bucket = counts.data() + pass * (kRadixMask + 1);
    std::size_t start = 0;
    for (std::uint32_t digit = 0; digit <= kRadixMask; ++digit) {
      const std::size_t count = bucket[digit];
      bucket[digit] = start;
      start += count;
    }
    for (const TRecord& record : records) {
      other[bucket[(keyOf(record) >> (pass * kRadixBits)) & kRadixMask]++] = record;
    }
    records.swap(other);
  }
}

}  // namespace

void SortAscending(std::vector<float>& values) {
  const std::size_t n = values.size();
  if (n < kRadixSortFrom) {
    std::sort(values.begin(), values.end());
    return;
  }
  std::vector<std::uint32_t> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = ToOrderedBits(values[i]);
  }
  RadixSortRecords(keys, [](std::uint32_t key) { return key; });
  for (std::size_t i = 0; i < n; ++i) {
    values[i] = FromOrderedBits(keys[i]);
  }
}

void SortAscendingWithTags(std::vector<float>& values, std::vector<std::uint32_t>& tags) {
  const std::size_t n = std::min(values.size(), tags.size());
  // The ordered bits above the tag: one record moves both.
  std::vector<std::uint64_t> records(n);
  for (std::size_t i = 0; i < n; ++i) {
    records[i] = static_cast<std::uint64_t>(ToOrderedBits(values[i])) << 32 | tags[i];
  }
  if (n < kRadixSortFrom) {
    std::stable_sort(records.begin(), records.end(),
                     [](std::uint64_t a, std::uint64_t b) { return a >> 32 < b >> 32; });
  } else {
    RadixSortRecords(records, [](std::uint64_t record) { return static_cast<std::uint32_t>(record >> 32); });
  }
  for (std::size_t i = 0; i < n; ++i) {
    values[i] = FromOrderedBits(static_cast<std::uint32_t>(records[i] >> 32));
    tags[i] = static_cast<std::uint32_t>(records[i]);
  }
}

std::vector<float> GetMidpoints(const std::vector<float>& edges) {
  std::vector<float> midpoints;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    midpoints.push_back((edges[i + 1] + edges[i]) * 0.5f);
  }
  return midpoints;
}

void CalculateHistogram(const std::vector<float>& values, const std::vector<float>& edges,
                        std::vector<float>& percentages, std::vector<std::uint64_t>& counts,
                        std::uint64_t& outsideCount) {
  outsideCount = 0;
  if (edges.size() < 2) {
    return;
  }
  const std::size_t bins = edges.size() - 1;
  percentages.assign(bins, 0.0f);
  counts.assign(bins, 0);
  if (values.empty()) {
    return;
  }
  if (CBinLocator::CanLocate(edges)) {
    const CBinLocator locator(edges);
    for (const float v : values) {
      const std::size_t bin = locator.BinOrOutside(v);
      if (bin < bins) {
        ++counts[bin];
      } else {
        ++outsideCount;
      }
    }
  } else {
    for (const float v : values) {
      std::size_t lower = 0;
      std::size_t upper = 0;
      if (FindBracketingIndices(edges, v, lower, upper)) {
        ++counts[lower];
      } else {
        ++outsideCount;
      }
    }
  }
  const float total = static_cast<float>(values.size());
  for (std::size_t i = 0; i < bins; ++i) {
    percentages[i] = static_cast<float>(counts[i]) * 100.0f / total;
  }
}

void GetCumulativePercentages(const std::vector<float>& sortedSample, const std::vector<float>& sortedQueries,
                              std::vector<float>& out) {
  out.assign(sortedQueries.size(), 0.0f);
  if (sortedSample.empty() || sortedQueries.empty()) {
    return;
  }
  const float n = static_cast<float>(sortedSample.size());
  std::size_t i = 0;
  std::size_t j = 0;
  while (j < sortedQueries.size()) {
    if (i == sortedSample.size()) {
      out[j++] = 100.0f;
    } else if (sortedSample[i] > sortedQueries[j]) {
      out[j++] = static_cast<float>(i) * 100.0f / n;
    } else {
      ++i;
    }
  }
}

bool GetQuantileSample(const std::vector<float>& sortedValues, std::size_t count, std::vector<float>& outValues,
                       std::vector<float>& outPercents) {
  outValues.clear();
  outPercents.clear();
  if (sortedValues.size() < 2 || count < 2) {
    outPercents.assign(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
      outValues.push_back(count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1));
    }
    return false;
  }
  const std::size_t n = sortedValues.size();
  const std::size_t k = std::min(count, n);
  for (std::size_t i = 0; i < k; ++i) {
    // i (n - 1) / (k - 1) rounded half away from zero, in whole numbers.
    const std::size_t index = (2 * i * (n - 1) + (k - 1)) / (2 * (k - 1));
    outValues.push_back(sortedValues[index]);
    outPercents.push_back((static_cast<float>(index) + 0.5f) * 100.0f / static_cast<float>(n));
  }
  return true;
}

void GetPercentileValues(const std::vector<float>& values, const std::vector<float>& percents,
                         std::vector<float>& out) {
  out.clear();
  if (values.empty()) {
    out.assign(percents.size(), 0.0f);
    return;
  }
  std::vector<std::size_t> ranks;
  ranks.reserve(percents.size());
  for (const float p : percents) {
    ranks.push_back(GetPercentileIndex(values.size(), p));
  }
  // A few ranks of a long list are selected, which orders the values as
  // the sort would, without sorting a copy of them all.
  out.resize(ranks.size());
  if (values.size() >= kPercentilesBySelectionFrom && ranks.size() <= kMostRanksSelected) {
    SelectRanks(values, ranks, out);
    return;
  }
  std::vector<float> sorted(values);
  SortAscending(sorted);
  for (std::size_t r = 0; r < ranks.size(); ++r) {
    out[r] = sorted[ranks[r]];
  }
}

namespace {

// Buckets that hold at most this many values, or an eighth of the list, are
// gathered and sorted; fuller ones are counted again on the list itself, so
// that the copies stay small.
constexpr std::size_t kGatherUpTo = 256;

// ToOrderedBits without a branch, so that the passes below vectorise.
inline std::uint32_t OrderedBits(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return bits ^ (static_cast<std::uint32_t>(static_cast<std::int32_t>(bits) >> 31) | 0x80000000u);
}

// The values at ascending ranks among those whose bit patterns lie in
// [low, high] (`inRange` of them; ranks counted within them): the range cut
// into at most 2^11 buckets of a power-of-two width and counted, then the
// wanted buckets gathered in one pass when small, or searched alike on the
// list when full, each level narrowing the range by 2^11.
void SelectInRange(std::span<const float> values, std::uint32_t low, std::uint32_t high, std::size_t inRange,
                   std::span<const std::size_t> ranks, float* out) {
  if (low == high) {
    std::fill(out, out + ranks.size(), FromOrderedBits(low));
    return;
  }
  int shift = 0;
  while (((high - low) >> shift) > kRadixMask) {
    ++shift;
  }
  const bool whole = inRange == values.size();
  std::vector<std::uint32_t> counts(kRadixMask + 1, 0);
  for (const float value : values) {
    const std::uint32_t key = OrderedBits(value);
    if (whole || (key >= low && key <= high)) {
      ++counts[(key - low) >> shift];
    }
  }
  // The wanted buckets with the ranks within each.
  struct SWanted {
    std::uint32_t m_uBucket;
    std::size_t m_nBefore;
    std::size_t m_iFirstRank;
    std::size_t m_iEndRank;
    std::vector<float> m_afGathered;
  };
  std::vector<SWanted> wanted;
  std::size_t before = 0;
  std::uint32_t bucket = 0;
  for (std::size_t r = 0; r < ranks.size(); ++r) {
    while (before + counts[bucket] <= ranks[r]) {
      before += counts[bucket++];
    }
    if (wanted.empty() || wanted.back().m_uBucket != bucket) {
      wanted.push_back({bucket, before, r, r + 1, {}});
    } else {
      wanted.back().m_iEndRank = r + 1;
    }
  }
  const std::size_t gatherUpTo = std::max(kGatherUpTo, values.size() / 8);
  // Each gathered bucket's values go straight into a list of its size, the
  // others to a slot that never moves on: one pass without branches.
  const auto discard = static_cast<std::uint32_t>(wanted.size());
  std::vector<std::uint32_t> slotOf(kRadixMask + 1, discard);
  float discarded = 0.0f;
  std::vector<float*> ends(wanted.size() + 1, &discarded);
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    if (counts[wanted[w].m_uBucket] <= gatherUpTo) {
      slotOf[wanted[w].m_uBucket] = static_cast<std::uint32_t>(w);
      wanted[w].m_afGathered.resize(counts[wanted[w].m_uBucket]);
      ends[w] = wanted[w].m_afGathered.data();
    }
  }
  for (const float value : values) {
    const std::uint32_t key = OrderedBits(value);
    const bool in = whole || (key >= low && key <= high);
    // Bucket 0 stands in for a value out of the range, so that the look-up
    // is always in bounds.
    const std::uint32_t slot = slotOf[in ? (key - low) >> shift : 0];
    const std::uint32_t target = in ? slot : discard;
    *ends[target] = value;
    ends[target] += target != discard ? 1 : 0;
  }
  for (SWanted& w : wanted) {
    const std::size_t count = counts[w.m_uBucket];
    std::vector<std::size_t> local;
    for (std::size_t r = w.m_iFirstRank; r < w.m_iEndRank; ++r) {
      local.push_back(ranks[r] - w.m_nBefore);
    }
    if (slotOf[w.m_uBucket] != discard) {
      // A single rank needs no sort; the plain order of floats serves when
      // the bucket's patterns hold no NaN.
      std::vector<float>& gathered = w.m_afGathered;
      const std::uint32_t bucketLow = low + (w.m_uBucket << shift);
      const std::uint64_t bucketHigh = std::uint64_t{bucketLow} + (std::uint64_t{1} << shift) - 1;
      const bool numbers = bucketLow >= OrderedBits(-std::numeric_limits<float>::infinity()) &&
                           bucketHigh <= OrderedBits(std::numeric_limits<float>::infinity());
      if (local.size() == 1 && numbers) {
        std::nth_element(gathered.begin(), gathered.begin() + static_cast<std::ptrdiff_t>(local.front()),
                         gathered.end());
      } else {
        SortAscending(gathered);
      }
      for (std::size_t r = 0; r < local.size(); ++r) {
        out[w.m_iFirstRank + r] = gathered[local[r]];
      }
      continue;
    }
    const std::uint32_t bucketLow = low + (w.m_uBucket << shift);
    const auto bucketHigh = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(high, std::uint64_t{bucketLow} + (std::uint64_t{1} << shift) - 1));
    SelectInRange(values, bucketLow, bucketHigh, count, local, out + w.m_iFirstRank);
  }
}

}  // namespace

void SelectRanks(std::span<const float> values, std::span<const std::size_t> ranks, std::span<float> out) {
  if (values.empty() || ranks.empty()) {
    return;
  }
  // Ascending ranks, each found once; the answers go back in the given order.
  std::vector<std::size_t> order(ranks.size());
  for (std::size_t r = 0; r < order.size(); ++r) {
    order[r] = r;
  }
  std::stable_sort(order.begin(), order.end(), [&ranks](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
  std::vector<std::size_t> ascending(ranks.size());
  for (std::size_t r = 0; r < order.size(); ++r) {
    ascending[r] = std::min(ranks[order[r]], values.size() - 1);
  }
  std::vector<float> found(ranks.size());
  if (values.size() <= kGatherUpTo) {
    std::vector<float> sorted(values.begin(), values.end());
    SortAscending(sorted);
    for (std::size_t r = 0; r < ascending.size(); ++r) {
      found[r] = sorted[ascending[r]];
    }
  } else {
    std::uint32_t low = OrderedBits(values[0]);
    std::uint32_t high = low;
    for (const float value : values) {
      low = std::min(low, OrderedBits(value));
      high = std::max(high, OrderedBits(value));
    }
    SelectInRange(values, low, high, values.size(), ascending, found.data());
  }
  for (std::size_t r = 0; r < order.size() && r < out.size(); ++r) {
    out[order[r]] = found[r];
  }
}

std::size_t GetPercentileIndex(std::size_t n, float percent) {
  const float position = static_cast<float>(n) * std::fabs(percent) / 100.0f;
  // Compared before the conversion: a NaN or a position beyond the range of
  // the index never reaches the cast.
  if (position >= static_cast<float>(n)) {
    return n - 1;
  }
  return position > 0.0f ? std::min(static_cast<std::size_t>(position), n - 1) : 0;
}

bool GetMeanFromBins(const std::vector<float>& edges, const std::vector<float>& frequencies, float& mean) {
  mean = -1.0f;
  if (edges.size() < 2 || edges.size() != frequencies.size() + 1) {
    return false;
  }
  mean = 0.0f;
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    mean += frequencies[i] / 100.0f * ((edges[i] + edges[i + 1]) * 0.5f);
  }
  return true;
}

float GetCovarianceSum(const std::vector<float>& x, const std::vector<float>& y) {
  if (x.size() != y.size() || x.empty()) {
    return 0.0f;
  }
  const float meanX = GetMean(x);
  const float meanY = GetMean(y);
  float sum = 0.0f;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sum += (x[i] - meanX) * (y[i] - meanY);
  }
  return sum;
}

float GetCorrelation(const std::vector<float>& x, const std::vector<float>& y) {
  if (!HasSpread(x) || !HasSpread(y)) {
    return 0.0f;
  }
  const float sxx = GetCovarianceSum(x, x);
  const float syy = GetCovarianceSum(y, y);
  if (sxx == 0.0f || syy == 0.0f) {
    return 0.0f;
  }
  return GetCovarianceSum(x, y) / std::sqrt(sxx * syy);
}

float GetDirectionCorrelation(const std::vector<float>& x, const std::vector<float>& y) {
  if (x.size() != y.size()) {
    return 0.0f;
  }
  return GetCorrelation(x, UnwrapTowards(x, y));
}

float GetCoefficientOfDetermination(const std::vector<float>& observed, const std::vector<float>& predicted) {
  return CoefficientOfDetermination(predicted, observed, GetMean(observed),
                                    [&](std::size_t i) { return predicted[i]; });
}

float GetLinearFitCoefficientOfDetermination(float offset, float slope, const std::vector<float>& x,
                                             const std::vector<float>& y, float meanOfY) {
  return CoefficientOfDetermination(x, y, meanOfY, [&](std::size_t i) { return slope * x[i] + offset; });
}

float GetProportionalFitCoefficientOfDetermination(float slope, const std::vector<float>& x,
                                                   const std::vector<float>& y, float meanOfY) {
  return CoefficientOfDetermination(x, y, meanOfY, [&](std::size_t i) { return slope * x[i]; });
}

float GetDirectionCoefficientOfDetermination(const std::vector<float>& observed,
                                             const std::vector<float>& predicted) {
  if (observed.size() != predicted.size()) {
    return -1.0f;
  }
  return GetCoefficientOfDetermination(observed, UnwrapTowards(observed, predicted));
}

std::size_t CountGreaterThan(float x, const float* values, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    count += values[i] > x ? 1 : 0;
  }
  return count;
}

std::size_t CountLessThan(float x, const float* values, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    count += values[i] < x ? 1 : 0;
  }
  return count;
}

void GetNormalCurve(float mean, float sd, std::size_t count, std::vector<float>& x, std::vector<float>& density,
                    std::vector<float>& cumulative) {
  if (count < 2) {
    x.clear();
    density.clear();
    cumulative.clear();
    return;
  }
  x.resize(count);
  density.resize(count);
  cumulative.resize(count);
  const float step = 6.0f * sd / static_cast<float>(count - 1);
  const float start = mean - 3.0f * sd;
  const double factor = 100.0 / (std::sqrt(2.0 * std::numbers::pi) * sd);
  for (std::size_t i = 0; i < count; ++i) {
    x[i] = static_cast<float>(i) * step + start;
    const float deviation = x[i] - mean;
    density[i] = static_cast<float>(std::exp(-deviation * deviation / (2.0f * sd * sd)) * factor);
    cumulative[i] = (std::erf(deviation / (std::numbers::sqrt2_v<float> * sd)) + 1.0f) * 50.0f;
  }
}

float InverseErfc(float x) {
  if (!(x > 0.0f && x < 2.0f)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  // Ooura's rational approximation with one correction step.
  const double z = x <= 1.0f ? x : 2.0 - x;
  const double w = 0.916461398268964 - std::log(z);
  double u = std::sqrt(w);
  double s = (std::log(u) + 0.488826640273108) / w;
  double t = 1.0 / (u + 0.231729200323405);
  double y = u * (1.0 - s * (s * 0.124610454613712 + 0.5)) -
             ((((-0.0728846765585675 * t + 0.269999308670029) * t + 0.150689047360223) * t + 0.116065025341614) * t +
              0.499999303439796) *
                 t;
  t = 3.97886080735226 / (y + 3.97886080735226);
  const double v = t - 0.5;
  static constexpr double kCoefficients[] = {
      0.0011264809618897792, 0.00010573929962342305, -0.003512871461291,    -0.000771708358954121,
      0.006856494260745586,  0.0033972191036777586,  -0.011274916933250487, -0.01185981170477711,
      0.014296198869789802,  0.03464942077890999,    0.002209959270121791,  -0.07434243572417848,
      -0.1058721779415955,   0.014729793833148512,   0.3168476385201359,    0.7136576358687303,
      1.0537502497084714,    1.2144873077999523,     1.1637458193156083,    0.956464974744799,
      0.6862659482740978,    0.4343974923314301,     0.24404451059319093};
  s = 0.0;
  for (const double coefficient : kCoefficients) {
    s = s * v + coefficient;
  }
  s = s * t - z * std::exp(y * y - 0.12078223763524522);
  y += s * (y * s + 1.0);
  return static_cast<float>(x <= 1.0f ? y : -y);
}

}  // namespace utilities
