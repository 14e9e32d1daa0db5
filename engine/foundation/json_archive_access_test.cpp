/*
 * Checks on one in-memory document that a failed search leaves the reading position alone and a
 * successful one moves it.
 */
#include "engine/foundation/json_archive_access.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/json.hpp>

namespace utilities {
namespace {

TEST(JsonArchiveAccess, TrySearchFindsExactNamesOnly) {
  std::istringstream in(R"({"time_step": 10, "time": 20, "other": 30})");
  cereal::JSONInputArchive ar(in);
  EXPECT_FALSE(TrySearch(ar, "tim"));
  EXPECT_FALSE(TrySearch(ar, "time_step_microsec"));
  // Not found: the next value read is still the first.
  int value = 0;
  ar(value);
  EXPECT_EQ(value, 10);
  // A prefix match would stop at "time_step", which comes first, and read 10.
  ASSERT_TRUE(TrySearch(ar, "time"));
  ar(value);
  EXPECT_EQ(value, 20);
  // The search can go back to a member that was already read.
  ASSERT_TRUE(TrySearch(ar, "time_step"));
  ar(cereal::make_nvp("time_step", value));
  EXPECT_EQ(value, 10);
}

}  // namespace
}  // namespace utilities
