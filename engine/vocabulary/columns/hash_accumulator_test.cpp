/*
 * Checks the accumulator against known hashes and by feeding the same content to two accumulators
 * along different routes. Most cases start with a fresh accumulator, because the first value
 * becomes the running hash while later ones are mixed into it.
 */
#include "engine/vocabulary/columns/hash_accumulator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"

namespace {

using aeolyx_engine_lib::CHashAccumulator;
using aeolyx_engine_lib::TriKey;

// Restates the mixing step apart from the class, so a change to the formula there makes the tests
// fail.
std::uint64_t Combine(std::uint64_t running, std::uint64_t hash) {
  return running ^ (hash + 0x9e3779b9ull + (running << 6) + (running >> 2));
}

TEST(HashAccumulator, TextsAreFnv1aHashesFoldedInOrder) {
  CHashAccumulator accumulator;
  EXPECT_EQ(accumulator.AddText("abc"), 0xe71fa2190541574bull);
  CHashAccumulator other;
  // An empty text has no bytes to hash and yields the FNV offset basis. It still counts as the
  // first value, so "abc" after it is mixed in.
  const std::uint64_t empty = other.AddText("");
  EXPECT_EQ(empty, 0xcbf29ce484222325ull);
  EXPECT_EQ(other.AddText("abc"), Combine(empty, 0xe71fa2190541574bull));
  EXPECT_EQ(accumulator.GetValue(), 0xe71fa2190541574bull);
}

TEST(HashAccumulator, IntegersHashTheirBytesLowestFirst) {
  CHashAccumulator bytes;
  CHashAccumulator integer;
  // Lowest byte first, 0x00636261 is 61 62 63 00, the text "abc" and a zero byte; the length 4
  // keeps that zero in the string.
  EXPECT_EQ(integer.Add(std::int32_t{0x00636261}), bytes.AddText(std::string("abc\0", 4)));
  CHashAccumulator a;
  CHashAccumulator b;
  EXPECT_NE(a.Add(std::int64_t{-1}), b.Add(std::int32_t{-1}));  // the width counts
  // 64-bit FNV-1a over eight bytes, lowest first, computed apart.
  const struct {
    std::int64_t m_iValue;
    std::uint64_t m_nHash;
  } wide[] = {{0x0123456789abcdefll, 0x37eb3f3347761c55ull}, {-525959, 0x77e865b390b3f3f9ull},
              {0, 0xa8c7f832281a39c5ull},           {1, 0x89cd31291d2aefa4ull},
              {525959, 0x0dff63f60388ac88ull},      {0xffffff, 0xa7d9e4d70e1499bcull},
              {0x1000000, 0x9c191507aacacf62ull}};
  // 0xffffff is the largest value on the three-step path for small numbers and 0x1000000 the
  // smallest on the full loop; both must give plain FNV-1a.
  for (const auto& entry : wide) {
    CHashAccumulator first;
    EXPECT_EQ(first.Add(entry.m_iValue), entry.m_nHash) << entry.m_iValue;
    CHashAccumulator later;
    const std::uint64_t seed = later.Add(std::uint8_t{7});
    EXPECT_EQ(later.Add(entry.m_iValue), Combine(seed, entry.m_nHash)) << entry.m_iValue;
  }
  CHashAccumulator c;
  CHashAccumulator d;
  EXPECT_EQ(c.Add(true), d.Add(std::uint8_t{1}));
  CHashAccumulator plusZero;
  CHashAccumulator minusZero;
  EXPECT_EQ(plusZero.Add(0.0f), minusZero.Add(-0.0f));
}

// Lists of every length up to two groups of four and a remainder, of small,
// large and negative values: AddEach folds each as Add does, in order.
TEST(HashAccumulator, AListHashesAsItsValuesOneByOne) {
  const std::vector<std::int64_t> values{0, 525959, -1, 0xffffff, 0x1000000, 7, 0x0123456789abcdefll, 144, -525959};
  for (std::size_t count = 0; count <= values.size(); ++count) {
    CHashAccumulator each;
    CHashAccumulator list;
    // With a value folded in beforehand, a count of 0 must return the running hash unchanged.
    each.Add(std::uint8_t{3});
    list.Add(std::uint8_t{3});
    for (std::size_t i = 0; i < count; ++i) {
      each.Add(values[i]);
    }
    EXPECT_EQ(list.AddEach(count, [&values](std::size_t i) { return values[i]; }), each.GetValue()) << count;
  }
}

TEST(HashAccumulator, KeysFeedColumnRevisionDataset) {
  CHashAccumulator key;
  CHashAccumulator texts;
  texts.AddText("S80");
  texts.AddText("");
  texts.AddText("D7");
  // The constructor takes the dataset first and the column last, the reverse of the order in which
  // the parts are hashed.
  EXPECT_EQ(key.Add(TriKey("D7", "", "S80")), texts.GetValue());
  CHashAccumulator swapped;
  EXPECT_NE(swapped.Add(TriKey("S80", "", "D7")), texts.GetValue());
  CHashAccumulator set;
  CHashAccumulator ordered;
  ordered.AddText("Icing");
  ordered.AddText("Invalid");
  // The set sorts "Icing" before "Invalid", so the order of insertion does not reach the hash.
  EXPECT_EQ(set.Add(std::set<std::string>{"Invalid", "Icing"}), ordered.GetValue());
}

}  // namespace
