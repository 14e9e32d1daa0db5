/*
 * Checks the conversions on empty input, on order and repeats, and on names with a zero byte
 * inside.
 */
#include "engine/vocabulary/settings/text_lists.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(TextListsTest, ListsAndSetsConvertBothWays) {
  EXPECT_TRUE(utilities::CopyStringList({}).empty());
  EXPECT_TRUE(utilities::StringListFromSet({}).empty());
  EXPECT_TRUE(utilities::StringSetFromList({}).empty());

  const std::set<std::string> set = utilities::StringSetFromList({"b", "a", "b"});
  EXPECT_EQ(set, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(utilities::StringListFromSet(set), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(utilities::CopyStringList({"b", "a", "b"}), (std::vector<std::string>{"b", "a", "b"}));
}

// A zero byte inside a name is part of it: cutting there would merge
// distinct names.
TEST(TextListsTest, TextsKeepEmbeddedZeroBytes) {
  // The s suffix keeps all five bytes; a plain literal would convert to a string that ends at the
  // zero, just "ab".
  const std::string withZero = "ab\0cd"s;
  EXPECT_EQ(utilities::CopyStringList({withZero}).front(), withZero);
  const std::set<std::string> set = utilities::StringSetFromList({withZero, "ab"});
  EXPECT_EQ(set.size(), 2u);
  // "ab" is a prefix of the longer name and sorts before it, so the longer one comes last.
  EXPECT_EQ(utilities::StringListFromSet(set).back(), withZero);
}

}  // namespace
