#include "engine/model/column/hash_keyed_table.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

using aeolyx_engine_lib::CHashKeyedTable;

// Keys that share their home slot or sit side by side (0, small integers,
// single high bits, the ends of the range) and random ones, added through
// several doublings: each is found with its own value, absent keys are not,
// and a cleared table holds nothing and fills again.
TEST(HashKeyedTable, FindsEveryKeyAddedThroughItsGrowthAndNoOther) {
  std::vector<std::uint64_t> keys{0, 1, 2, 3, 16, 17, ~0ull, ~0ull - 1};
  for (int bit = 0; bit < 64; ++bit) {
    keys.push_back(1ull << bit);
  }
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 5'000; ++i) {
    keys.push_back(random());
  }
  CHashKeyedTable<std::shared_ptr<std::string>> table;
  std::map<std::uint64_t, std::string> expected;
  for (int round = 0; round < 2; ++round) {
    for (const std::uint64_t key : keys) {
      std::shared_ptr<std::string>& value = table.FindOrAdd(key);
      if (value == nullptr) {
        value = std::make_shared<std::string>(std::to_string(key));
      }
      expected.emplace(key, std::to_string(key));
    }
    ASSERT_EQ(table.GetCount(), expected.size());
    for (const auto& [key, text] : expected) {
      std::shared_ptr<std::string>* found = table.Find(key);
      ASSERT_NE(found, nullptr) << key;
      ASSERT_EQ(**found, text) << key;
    }
    for (int i = 0; i < 1'000; ++i) {
      const std::uint64_t absent = random();
      if (expected.count(absent) == 0) {
        ASSERT_EQ(table.Find(absent), nullptr) << absent;
      }
    }
    const std::weak_ptr<std::string> kept = *table.Find(keys.front());
    table.Clear();
    EXPECT_TRUE(kept.expired());  // the values go with the entries
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.Find(keys.front()), nullptr);
    expected.clear();
  }
}

// A value's address holds while the table grows: every value added (across
// the first block's end and many later ones) stays where it was handed out,
// holding what was written there, and each key's value is its own.
TEST(HashKeyedTable, ValuesStayWhereTheyWereHandedOutWhileTheTableGrows) {
  CHashKeyedTable<std::uint64_t> table;
  std::vector<std::uint64_t*> places;
  for (std::uint64_t key = 0; key < 3'000; ++key) {
    std::uint64_t& value = table.FindOrAdd(key * 7919);
    ASSERT_EQ(value, 0u) << key;  // a new entry's value is a default one
    value = key + 1;
    places.push_back(&value);
  }
  for (std::uint64_t key = 0; key < places.size(); ++key) {
    ASSERT_EQ(table.Find(key * 7919), places[key]) << key;
    ASSERT_EQ(*places[key], key + 1) << key;
  }
}

}  // namespace
