/*
 * Checks the float statistics routines and the float matrix with GoogleTest, in two ways. Small
 * inputs are compared with results worked out by hand, while long generated inputs are compared
 * with a reference built in the same test, such as a standard library sort or a value-by-value
 * bracketing search. The random generators have constant seeds, so a failure can be repeated with
 * the same standard library. The tests share no state, but several reuse their output vectors from
 * one call to the next, so leftovers of an earlier result would show. Where the sign of a zero or
 * a NaN matters, bit patterns are compared instead of values.
 */
#include "engine/foundation/numbers/float_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_matrix.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace {

using Floats = std::vector<float>;

TEST(FloatStatistics, MidpointsOfEdges) {
  // (0 + 10) / 2 = 5 and (10 + 30) / 2 = 20, so uneven bins are fine. The braces build a vector of
  // elements, so {1} below is a single edge, not a size.
  EXPECT_EQ(utilities::GetMidpoints({0, 10, 30}), (Floats{5, 20}));
  EXPECT_TRUE(utilities::GetMidpoints({1}).empty());
}

TEST(Histogram, CountsBinsAndOutsideValues) {
  Floats percentages;
  std::vector<std::uint64_t> counts;
  std::uint64_t outside = 9;
  utilities::CalculateHistogram({5, 15, 25}, {0, 10, 20}, percentages, counts, outside);
  EXPECT_EQ(counts, (std::vector<std::uint64_t>{1, 1}));
  EXPECT_EQ(outside, 1u);
  // One of three values is 33.33 %. The value outside still counts in the denominator, so the
  // percentages need not add up to 100.
  EXPECT_NEAR(percentages[0], 33.33f, 0.01f);
  EXPECT_NEAR(percentages[1], 33.33f, 0.01f);

  // Edge values, the tolerance at both ends, NaN and descending edges.
  utilities::CalculateHistogram({0, 10, 20, 20.0001f, -0.00001f, std::nanf("")}, {0, 10, 20}, percentages, counts,
                                outside);
  // Bin 0 takes 0 and -0.00001, which is within the tolerance. Bin 1 takes 10, the top edge 20
  // itself and 20.0001. NaN is the one value outside.
  EXPECT_EQ(counts, (std::vector<std::uint64_t>{2, 3}));
  EXPECT_EQ(outside, 1u);
  utilities::CalculateHistogram({5, 15, 25}, {20, 10, 0}, percentages, counts, outside);
  EXPECT_EQ(counts, (std::vector<std::uint64_t>{1, 1}));  // 15 lies in the bin of edge 20
  EXPECT_EQ(outside, 1u);

  utilities::CalculateHistogram({}, {0, 1}, percentages, counts, outside);
  // Without values there is still one count per bin, and the percentage is a plain 0 instead of
  // the NaN that 0 / 0 would give.
  EXPECT_EQ(counts, (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(percentages, (Floats{0}));
  percentages = {7};
  utilities::CalculateHistogram({1}, {0}, percentages, counts, outside);
  EXPECT_EQ(percentages, (Floats{7}));  // fewer than 2 edges leave the outputs alone
  EXPECT_EQ(outside, 0u);
}

// FindBracketingIndices defines the right bin for each value, and the histogram must give
// identical counts however it finds its bins. Any change to the tolerance or to the treatment of
// repeated edges has to be made in both.
TEST(Histogram, FastBinningAgreesWithBracketing) {
  std::mt19937 random(7);
  // The range reaches 5 beyond the edges 0 and 100 on both sides, so the outside count is
  // exercised too. The three values appended below hit an inner edge, the last edge and, as -0,
  // the first edge exactly.
  std::uniform_real_distribution<float> spread(-5.0f, 105.0f);
  Floats values(20000);
  for (float& v : values) {
    v = spread(random);
  }
  values.push_back(50.0f);
  values.push_back(100.0f);
  values.push_back(-0.0f);
  const std::vector<Floats> edgeSets = {
      {0, 25, 50, 75, 100},
      {0, 0.5f, 1, 2, 3, 3, 3, 10, 40, 41, 99.99f, 100},  // uneven, with repeated edges
      {-1e-3f, 1e-3f, 100},
  };
  for (const Floats& edges : edgeSets) {
    std::vector<std::uint64_t> expected(edges.size() - 1, 0);
    std::uint64_t expectedOutside = 0;
    for (const float v : values) {
      std::size_t lower = 0;
      std::size_t upper = 0;
      if (utilities::FindBracketingIndices(edges, v, lower, upper)) {
        ++expected[lower];
      } else {
        ++expectedOutside;
      }
    }
    Floats percentages;
    std::vector<std::uint64_t> counts;
    std::uint64_t outside = 0;
    utilities::CalculateHistogram(values, edges, percentages, counts, outside);
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(outside, expectedOutside);
  }
}

TEST(FloatStatistics, CumulativePercentagesPercentilesAndQuantiles) {
  Floats out;
  // Of the four sample values none is at or below 0, two are at or below 2 and four at or below
  // 10, giving 0, 50 and 100 %.
  utilities::GetCumulativePercentages({1, 2, 3, 4}, {0, 2, 10}, out);
  EXPECT_EQ(out, (Floats{0, 50, 100}));
  utilities::GetCumulativePercentages({}, {1, 2}, out);
  EXPECT_EQ(out, (Floats{0, 0}));

  utilities::GetPercentileValues({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 50, 100, -50, 250}, out);
  // With n = 10, 50 % gives index 5, the sixth value, which is 6 and not the interpolated 5.5. 100
  // % gives index 10 and 250 % gives 25, both cut to 9. -50 is taken as 50.
  EXPECT_EQ(out, (Floats{1, 6, 10, 6, 10}));
  utilities::GetPercentileValues({}, {5, 6}, out);
  // An empty list yields one 0 per requested percentage, so the output length still matches the
  // request.
  EXPECT_EQ(out, (Floats{0, 0}));
  // A long list's few percentiles are selected: the values of the sorted
  // copy at the same ranks, ties, a NaN percentage and -0 beside 0 included.
  Floats many(20000);
  for (std::size_t k = 0; k < many.size(); ++k) {
    // 1013 is prime and does not divide 7919, so the remainders run through all 1013 values in
    // scrambled order and each occurs 19 or 20 times. Eighths are exact in a float, and remainder
    // 160 gives exactly +0, the neighbour of the -0 set below.
    many[k] = static_cast<float>((k * 7919) % 1013) / 8.0f - 20.0f;
  }
  many[17] = -0.0f;
  const Floats percentages{0, 0.01f, 50, 70, 84, 90, 99.99f, 100, 250, std::nanf("")};
  Floats sorted(many);
  utilities::SortAscending(sorted);
  utilities::GetPercentileValues(many, percentages, out);
  ASSERT_EQ(out.size(), percentages.size());
  for (std::size_t k = 0; k < percentages.size(); ++k) {
    const float expected = sorted[utilities::GetPercentileIndex(sorted.size(), percentages[k])];
    // Comparing bits keeps -0 and +0 apart, which == would treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out[k]), std::bit_cast<std::uint32_t>(expected)) << percentages[k];
  }

  Floats values;
  Floats percents;
  EXPECT_TRUE(utilities::GetQuantileSample({1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, values, percents));
  // Three samples from nine values take the indices 0, 4 and 8. Their percentiles are the middles
  // of the ranks: 0.5 / 9 = 5.56 %, 4.5 / 9 = 50 % and 8.5 / 9 = 94.44 %.
  EXPECT_EQ(values, (Floats{1, 5, 9}));
  ASSERT_EQ(percents.size(), 3u);
  EXPECT_NEAR(percents[0], 5.56f, 0.01f);
  EXPECT_NEAR(percents[1], 50.0f, 0.01f);
  EXPECT_NEAR(percents[2], 94.44f, 0.01f);
  EXPECT_TRUE(utilities::GetQuantileSample({1, 2}, 5, values, percents));  // never more than the values
  EXPECT_EQ(values, (Floats{1, 2}));
  EXPECT_FALSE(utilities::GetQuantileSample({1}, 3, values, percents));
  // On failure the values are an even spread from 0 to 1 in the requested number of points, with
  // percentiles of 0. They do not come from the input, so callers must look at the return value.
  EXPECT_EQ(values, (Floats{0, 0.5f, 1}));
  EXPECT_EQ(percents, (Floats{0, 0, 0}));
  EXPECT_FALSE(utilities::GetQuantileSample({1, 2, 3}, 1, values, percents));
  EXPECT_EQ(values, (Floats{0.5f}));
}

TEST(FloatStatistics, SortAscendingAsStdSort) {
  std::mt19937 random(7);
  std::normal_distribution<float> spread(0.0f, 1000.0f);
  for (const std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{5000}, std::size_t{100000}}) {
    Floats values(n);
    for (float& v : values) {
      v = spread(random);
    }
    if (n > 0) {
      // For n = 5 the last three positions all fall on index 1, so just the denormal stays there.
      // The larger sizes keep all four special values.
      values[n / 2] = -0.0f;
      values[n / 3] = std::numeric_limits<float>::infinity();
      values[n / 4] = -std::numeric_limits<float>::infinity();
      values[n / 5] = std::numeric_limits<float>::denorm_min();
    }
    Floats expected(values);
    std::sort(expected.begin(), expected.end());
    utilities::SortAscending(values);
    EXPECT_EQ(values, expected) << n;
  }
}

// What a comparison cannot tell apart in a long list: zeros of both signs,
// and NaNs, which sort by their bits.
TEST(FloatStatistics, SortAscendingPutsNegativeZerosFirstAndNaNsByTheirSign) {
  // Negating a NaN flips its sign bit, which is how the loop gets both kinds. Both lengths divide
  // by 5, so each case of the switch fills exactly a fifth of the list.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const std::size_t n : {std::size_t{9000}, std::size_t{100005}}) {
    Floats values(n);
    for (std::size_t i = 0; i < n; ++i) {
      switch (i % 5) {
        case 0: values[i] = 0.0f; break;
        case 1: values[i] = -0.0f; break;
        case 2: values[i] = nan; break;
        case 3: values[i] = -nan; break;
        default: values[i] = static_cast<float>(i % 7) - 3.0f; break;
      }
    }
    utilities::SortAscending(values);
    const std::size_t fifth = n / 5;
    for (std::size_t i = 0; i < n; ++i) {
      const float v = values[i];
      // Expected layout: a fifth of NaNs with the sign set, then the ordinary values, then a fifth
      // of positive NaNs.
      if (i < fifth) {
        EXPECT_TRUE(std::isnan(v) && std::signbit(v)) << n << " at " << i;
      } else if (i >= n - fifth) {
        EXPECT_TRUE(std::isnan(v) && !std::signbit(v)) << n << " at " << i;
      } else {
        ASSERT_FALSE(std::isnan(v)) << n << " at " << i;
        // The first ordinary value follows a NaN, which compares false with everything, so the
        // order check starts one later.
        if (i > fifth) {
          const float before = values[i - 1];
          EXPECT_TRUE(before < v || (before == v && (std::signbit(before) || !std::signbit(v)))) << n << " at " << i;
        }
      }
    }
    // The default case yields +0 when i % 7 is 3, never -0, so exactly a fifth must be negative
    // zeros. This catches a sort that loses or alters the sign.
    EXPECT_EQ(std::count_if(values.begin(), values.end(), [](float v) { return v == 0.0f && std::signbit(v); }),
              static_cast<std::ptrdiff_t>(fifth))
        << n;
  }
}

TEST(FloatStatistics, SortAscendingWithTagsIsStableAndCarriesTags) {
  // Few distinct values (many ties), zeros of both signs, infinities; short
  // lists by comparison, long ones by the radix passes.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> few(-3, 3);
  for (const std::size_t n : {std::size_t{0}, std::size_t{7}, std::size_t{5000}, std::size_t{60000}}) {
    Floats values(n);
    std::vector<std::uint32_t> tags(n);
    for (std::size_t i = 0; i < n; ++i) {
      values[i] = i % 11 == 0 ? -0.0f : static_cast<float>(few(random)) * 0.5f;
      // The tag is the original index, so among equal values the tags must come out ascending.
      // That is what makes stability visible.
      tags[i] = static_cast<std::uint32_t>(i);
    }
    if (n > 2) {
      values[1] = std::numeric_limits<float>::infinity();
      values[2] = -std::numeric_limits<float>::infinity();
    }
    std::vector<std::pair<float, std::uint32_t>> expected;
    for (std::size_t i = 0; i < n; ++i) {
      expected.emplace_back(values[i], tags[i]);
    }
    // -0 before +0, ties in their first order.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
      // Only zeros of different sign are ordered beyond the plain comparison. Other equal values
      // stay equivalent, so stable_sort keeps their input order.
      return a.first < b.first || (a.first == b.first && std::signbit(a.first) && !std::signbit(b.first));
    });
    utilities::SortAscendingWithTags(values, tags);
    ASSERT_EQ(values.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(tags[i], expected[i].second) << n << " " << i;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(expected[i].first)) << n << " " << i;
    }
  }
}

TEST(FloatStatistics, SelectedRanksAsSortedValues) {
  // Spread, clustered near 1 with far outliers, few distinct values,
  // negatives and zeros of both signs, a NaN, one binade: every rank as the
  // sort puts it.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
  std::normal_distribution<float> cluster(1.0f, 0.01f);
  std::uniform_int_distribution<int> few(0, 5);
  struct SCase {
    const char* m_sName;
    Floats m_afValues;
  };
  std::uniform_real_distribution<float> binade(1.0f, 2.0f);
  std::vector<SCase> cases = {{"spread", {}}, {"cluster", {}}, {"few", {}}, {"short", {}}, {"one binade", {}}};
  for (int i = 0; i < 20000; ++i) {
    cases[0].m_afValues.push_back(spread(random));
    // About one value in a thousand is an outlier of up to 50000 in size. The rest crowd around 1,
    // so the bit patterns fill the buckets very unevenly.
    cases[1].m_afValues.push_back(i % 997 == 0 ? 1000.0f * spread(random) : cluster(random));
    cases[2].m_afValues.push_back(i % 3 == 0 ? -0.0f : static_cast<float>(few(random)) - 2.0f);
    cases[4].m_afValues.push_back(binade(random));
  }
  // This positive NaN sorts last, so rank n - 1 must return it. It equals nothing, not even
  // itself, hence the comparison of bits below.
  cases[0].m_afValues[5] = std::numeric_limits<float>::quiet_NaN();
  cases[3].m_afValues = {3.0f, -1.0f, 2.0f};
  for (const SCase& c : cases) {
    Floats sorted = c.m_afValues;
    utilities::SortAscending(sorted);
    const std::size_t n = sorted.size();
    // The ranks are unordered and n / 2 is asked for twice, since results must follow the order of
    // the request. For the list of three all of these stay within 0 to 2, and the loop below adds
    // none.
    std::vector<std::size_t> ranks = {n - 1, 0, n / 2, n / 10, n / 2, n * 9 / 10, 1};
    // Also ranks in hundreds of different buckets at once (one binade
    // spreads its values evenly over the buckets).
    for (std::size_t r = 3; r < n; r += 37) {
      ranks.push_back(r);
    }
    // SelectRanks writes into a span and cannot grow it, so the room must exist beforehand.
    Floats found(ranks.size());
    utilities::SelectRanks(c.m_afValues, ranks, found);
    for (std::size_t r = 0; r < ranks.size(); ++r) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(found[r]), std::bit_cast<std::uint32_t>(sorted[ranks[r]]))
          << c.m_sName << " rank " << ranks[r];
    }
  }
}

TEST(FloatStatistics, MeanFromBins) {
  float mean = 0.0f;
  EXPECT_TRUE(utilities::GetMeanFromBins({0, 1, 2}, {50, 50}, mean));
  EXPECT_FLOAT_EQ(mean, 1.0f);
  EXPECT_TRUE(utilities::GetMeanFromBins({0, 2, 6}, {25, 75}, mean));
  // Mid-points 1 and 4 weighted with 25 % and 75 %: 0.25 + 3 = 3.25.
  EXPECT_FLOAT_EQ(mean, 3.25f);
  EXPECT_FALSE(utilities::GetMeanFromBins({0, 1}, {50, 50}, mean));
  EXPECT_EQ(mean, -1.0f);
  // One edge and no frequency satisfies "one more edge than frequencies" but makes no bin, so the
  // edge count is tested on its own.
  EXPECT_FALSE(utilities::GetMeanFromBins({0}, {}, mean));
  EXPECT_EQ(mean, -1.0f);
}

TEST(FloatStatistics, CorrelationsAndDetermination) {
  const Floats x = {1, 2, 3, 4, 5};
  EXPECT_FLOAT_EQ(utilities::GetCorrelation(x, x), 1);
  EXPECT_FLOAT_EQ(utilities::GetCorrelation(x, {5, 4, 3, 2, 1}), -1);
  EXPECT_EQ(utilities::GetCorrelation(x, {3, 3, 3, 3, 3}), 0);
  EXPECT_EQ(utilities::GetCovarianceSum(x, {1, 2}), 0);
  // 350 and 10 are 20 degrees apart, not 340.
  EXPECT_NEAR(utilities::GetDirectionCorrelation({350, 20, 90, 180}, {10, 40, 110, 200}), 1.0f, 1e-5);
  EXPECT_LT(utilities::GetCorrelation({350, 20, 90, 180}, {10, 40, 110, 200}), 0.9f);
  EXPECT_EQ(utilities::GetDirectionCorrelation({1, 2}, {1}), 0);

  EXPECT_FLOAT_EQ(utilities::GetCoefficientOfDetermination(x, x), 1);
  EXPECT_FLOAT_EQ(utilities::GetCoefficientOfDetermination(x, {1, 2}), -1);
  EXPECT_FLOAT_EQ(utilities::GetCoefficientOfDetermination({}, {}), 0);
  EXPECT_FLOAT_EQ(utilities::GetCoefficientOfDetermination({2, 2}, {1, 3}), 0);  // no spread
  // Predicting the mean 2 for both leaves residuals of 1 + 1 = 2, equal to the total spread of 2,
  // so 1 - 2 / 2 = 0.
  EXPECT_FLOAT_EQ(utilities::GetCoefficientOfDetermination({1, 3}, {2, 2}), 0);
  EXPECT_FLOAT_EQ(utilities::GetLinearFitCoefficientOfDetermination(1, 2, {0, 1, 2}, {1, 3, 5}, 3), 1);
  EXPECT_FLOAT_EQ(utilities::GetProportionalFitCoefficientOfDetermination(2, {0, 1, 2}, {1, 3, 5}, 3), 0.625f);
  EXPECT_FLOAT_EQ(utilities::GetDirectionCoefficientOfDetermination({350, 20, 90}, {10, 20, 90}),
                  utilities::GetCoefficientOfDetermination({350, 20, 90}, {370, 20, 90}));
  EXPECT_FLOAT_EQ(utilities::GetDirectionCoefficientOfDetermination({1}, {}), -1);
}

// One reading held over six steps: the single-precision mean of six 233.4s
// (or 220.9s) lies an ulp off the value, so its deviations are all alike,
// not 0, and would correlate fully with any other such series.
TEST(FloatStatistics, SeriesWithoutSpreadNeitherCorrelateNorAreExplained) {
  const Floats held233(6, 233.4f);
  const Floats held220(6, 220.9f);
  const Floats held140(6, 140.2f);
  // Six times 67 is 402, which a float holds exactly, so here the deviations are truly 0 and the
  // division by zero spread must be avoided as well.
  const Floats held67(6, 67.0f);
  const Floats varying = {181.0f, 190.5f, 176.2f, 200.0f, 185.3f, 179.9f};
  struct SCase {
    const char* m_szName;
    Floats m_x;
    Floats m_y;
  };
  const SCase cases[] = {
      {"two held series", held233, held220},
      {"a held series with itself", held233, held233},
      {"held series another pair", held220, held140},
      {"a held series whose mean is exact", held67, held67},
      {"a held first series", held233, varying},
      {"a held second series", varying, held220},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    // The expected value is exactly 0, with no margin: a series without spread has to be
    // recognised as such, not merely come out small.
    EXPECT_EQ(utilities::GetCorrelation(c.m_x, c.m_y), 0.0f);
    EXPECT_EQ(utilities::GetDirectionCorrelation(c.m_x, c.m_y), 0.0f);
  }
  // A fit of a held series explains none of it, whatever it predicts.
  for (const Floats& predicted : {held233, varying, held220}) {
    EXPECT_EQ(utilities::GetCoefficientOfDetermination(held233, predicted), 0.0f);
    EXPECT_EQ(utilities::GetDirectionCoefficientOfDetermination(held233, predicted), 0.0f);
  }
  // The caller supplies the mean, here the rounded one, so deviations from it cannot tell whether
  // y has any spread.
  EXPECT_EQ(utilities::GetLinearFitCoefficientOfDetermination(0.5f, 1.0f, varying, held233,
                                                              utilities::GetMean(held233)),
            0.0f);
  EXPECT_EQ(utilities::GetProportionalFitCoefficientOfDetermination(1.0f, held233, held233,
                                                                    utilities::GetMean(held233)),
            0.0f);
  // A spread of one ulp is a spread.
  Floats nearlyHeld = held233;
  // Next to 233.4 an ulp is 2^-16, about 0.000015. A tolerance for "no spread" as wide as that
  // would wrongly turn this series into a held one.
  nearlyHeld[3] = std::nextafter(233.4f, 300.0f);
  EXPECT_NEAR(utilities::GetCorrelation(nearlyHeld, nearlyHeld), 1.0f, 1e-5f);
}

TEST(FloatStatistics, ThresholdCountsIgnoreNaN) {
  const Floats values = {1, 2, 3, std::nanf(""), 5, 5};
  // 3, 5 and 5 lie above 2. Below 5 there are 1, 2 and 3, since the comparison is strict and both
  // fives drop out.
  EXPECT_EQ(utilities::CountGreaterThan(2, values.data(), values.size()), 3u);
  EXPECT_EQ(utilities::CountLessThan(5, values.data(), values.size()), 3u);
  EXPECT_EQ(utilities::CountLessThan(5, values.data(), 0), 0u);
}

TEST(FloatStatistics, NormalCurveSpansThreeDeviations) {
  Floats x;
  Floats density;
  Floats cumulative;
  utilities::GetNormalCurve(10, 2, 7, x, density, cumulative);
  // Seven points make six steps over 10 - 6 to 10 + 6, each 2 wide, so index 3 is the mean and
  // index 4 lies one deviation above it.
  EXPECT_EQ(x, (Floats{4, 6, 8, 10, 12, 14, 16}));
  EXPECT_NEAR(density[3], 100.0f / (std::sqrt(2.0f * 3.14159265f) * 2.0f), 1e-4);
  EXPECT_NEAR(cumulative[3], 50.0f, 1e-4);
  EXPECT_NEAR(cumulative[4], 84.134f, 1e-3);
  EXPECT_NEAR(density[2], density[4], 1e-6);
  utilities::GetNormalCurve(10, 2, 1, x, density, cumulative);
  // x still held seven points from the call before, so this shows that the old content is cleared.
  EXPECT_TRUE(x.empty());
}

TEST(FloatStatistics, InverseComplementaryErrorFunction) {
  EXPECT_NEAR(utilities::InverseErfc(1), 0.0f, 1e-7);
  EXPECT_NEAR(utilities::InverseErfc(0.5f), 0.476936f, 1e-6);
  EXPECT_NEAR(utilities::InverseErfc(1.5f), -0.476936f, 1e-6);
  // In single precision 1 - 1e-10 rounds to 1, so a detour through the inverse of erf would lose
  // this argument altogether. The far tail needs the small x itself.
  EXPECT_NEAR(utilities::InverseErfc(1e-10f), 4.572824f, 1e-5);
  for (const float x : {0.01f, 0.3f, 0.9f, 1.7f}) {
    // The margin scales with x, so the round trip must hold to about one part in a million even at
    // 0.01.
    EXPECT_NEAR(std::erfc(utilities::InverseErfc(x)), x, 1e-6f * x) << x;
  }
  // The true limits at 0 and 2 are plus and minus infinity, but the ends of the range count as
  // outside and give NaN.
  EXPECT_TRUE(std::isnan(utilities::InverseErfc(0)));
  EXPECT_TRUE(std::isnan(utilities::InverseErfc(2)));
}

TEST(FloatMatrix, ResizesFillsSumsAndFlattens) {
  aeolyx_engine_lib::CFloatMatrix matrix;
  EXPECT_EQ(matrix.GetColumnCount(), 0u);
  // Rows come first, then columns. Elements are flattened row by row, so (1, 0) lands at 1 x 3 + 0
  // = 3.
  matrix.Resize(2, 3);
  EXPECT_EQ(matrix.GetRowCount(), 2u);
  EXPECT_EQ(matrix.GetColumnCount(), 3u);
  matrix.Fill(2);
  EXPECT_FLOAT_EQ(matrix.GetRowSum(1), 6);
  matrix(1, 0) = 7;
  Floats flat;
  matrix.ToVector(flat);
  EXPECT_EQ(flat, (Floats{2, 2, 2, 7, 2, 2}));  // element (1, 0) at index 3
  matrix.SetToZero();
  EXPECT_FLOAT_EQ(matrix.GetRowSum(0), 0);
  matrix.Resize(1, 0);
  // Row 0 exists but has no columns, so its sum is 0. A row index past the end throws instead.
  EXPECT_FLOAT_EQ(matrix.GetRowSum(0), 0);
  EXPECT_THROW(matrix.GetRowSum(5), std::out_of_range);
}

}  // namespace
