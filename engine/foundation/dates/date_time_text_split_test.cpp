/*
 * Checks the hand-written ISO 8601 splitter against regular expressions on randomly damaged
 * date-time texts. Each round picks a seed text, applies up to three edits and compares the two
 * lists of groups, failures included.
 */
#include "engine/foundation/dates/date_time_text.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;

// The four ISO-like forms as regular expressions: the reference that the
// reader's hand-written matcher must agree with.
utilities::StringList SplitWithRegex(const std::string& text) {
  // Static, since building the expressions for each of the 40,000 texts would be slow. The order
  // matters: "2015-03-01T10:20-30" fits the first form with 30 as seconds and also the third with
  // "-30" as offset, and the form with seconds wins.
  static const std::pair<std::regex, std::size_t> kForms[] = {
      {std::regex("([0-9]{4})[^0-9](0[1-9]|1[0-2])[^0-9](0[1-9]|[1-2][0-9]|3[0-1])[^0-9]([0-1][0-9]|2[0-3])"
                  "[^0-9]([0-5][0-9])[^0-9]([0-5][0-9])([.][0-9]+|)([Zz]|[+-](?:[0-9:]{2,5})|)"),
       9},
      {std::regex("([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]?([0-1][0-9]|2[0-3])([0-5][0-9])"
                  "([0-5][0-9])([.][0-9]+|)([Zz]|[+-](?:[0-9]{2,4})|)"),
       9},
      {std::regex("([0-9]{4})[^0-9](0[1-9]|1[0-2])[^0-9](0[1-9]|[1-2][0-9]|3[0-1])[^0-9]([0-1][0-9]|2[0-3])"
                  "[^0-9.]([0-5][0-9])([Zz]|[+-](?:[0-9:]{2,5})|)"),
       7},
      {std::regex("([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]?([0-1][0-9]|2[0-3])([0-5][0-9])"
                  "([Zz]|[+-](?:[0-9]{2,4})|)"),
       7},
  };
  std::smatch match;
  for (const auto& [re, count] : kForms) {
    if (std::regex_match(text, match, re) && match.size() == count) {
      // An absent fraction or offset matches as an empty text, so the positions in the list stay
      // fixed.
      return utilities::StringList(match.begin(), match.end());
    }
  }
  return {};
}

TEST(DateTimeText, SplitAgreesWithTheRegularExpressions) {
  const std::string seeds[] = {
      "2015-03-01T10:20:30.5+01:00", "20150301T102030.25+0100", "2015-03-01 10:20Z", "201503011020-05",
      "2015/12/31 23:59:59", "20151231235959", "2015-03-01T10:20:30.123456789z", "2015-03-01T10.20",
  };
  const std::string alphabet = "0123456789-:T .Zz+/1239";
  // A fixed seed and plain remainders instead of library distributions give the same texts on
  // every platform, so a failure can be repeated.
  std::mt19937 random(20150301);
  std::size_t matched = 0;
  for (int i = 0; i < 40'000; ++i) {
    std::string text = seeds[random() % std::size(seeds)];
    for (int edits = static_cast<int>(random() % 4); edits > 0; --edits) {
      // May equal the length, which lets an insertion append; erasing and replacing skip that
      // position.
      const std::size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0: text.insert(at, 1, c); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = c; break;
      }
    }
    const utilities::StringList expected = SplitWithRegex(text);
    ASSERT_EQ(SplitISO8601Text(text), expected) << text;
    matched += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(matched, 5'000u);  // the corpus exercises the matches, not only the failures
}

}  // namespace
