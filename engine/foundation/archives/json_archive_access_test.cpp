#include "engine/foundation/archives/json_archive_access.h"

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
  ASSERT_TRUE(TrySearch(ar, "time"));
  ar(value);
  EXPECT_EQ(value, 20);
  ASSERT_TRUE(TrySearch(ar, "time_step"));
  ar(cereal::make_nvp("time_step", value));
  EXPECT_EQ(value, 10);
}

// Settings that keep a field when its text is not a number: numbers and
// whole number texts are read, the rest leaves the value and reads on.
TEST(JsonArchiveAccess, FloatsKeptOnBadTexts) {
  std::istringstream in(R"({"a": 2.5, "b": "3.25", "c": "3.25 m", "d": "1e39", "e": "", "f": true})");
  cereal::JSONInputArchive ar(in);
  struct Case {
    const char* name;
    bool read;
    float value;
  };
  for (const Case c : {Case{"a", true, 2.5f}, Case{"b", true, 3.25f}, Case{"c", false, 7.0f}, Case{"d", false, 7.0f},
                       Case{"e", false, 7.0f}}) {
    float value = 7.0f;
    EXPECT_EQ(LoadJsonFloatKeepingBadText(ar, c.name, value), c.read) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
  float value = 7.0f;
  EXPECT_THROW(LoadJsonFloatKeepingBadText(ar, "f", value), cereal::Exception);
}

}  // namespace
}  // namespace utilities
