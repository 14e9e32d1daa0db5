/*
 * Checks two sides of the prefilter: the exact list of texts drawn from a pattern, and the promise
 * that this list never hides a label the pattern would match. The first test compares lists
 * literally, so order counts; the second runs std::regex over sample labels and asks HoldsOneOf
 * about those that match.
 */
#include "engine/foundation/texts/required_texts.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using utilities::FindRequiredTexts;
using utilities::HoldsOneOf;
using Texts = std::vector<std::string>;

TEST(RequiredTexts, FromTheFirstGroupEveryMatchPassesThrough) {
  // Each expected list follows the order of the alternatives. A class or a "." ends a run: "deg.
  // C" has the runs "deg" and " c", and the longer one, "deg", is kept. The degree text is split
  // into two literals because a "c" right after \xb0 would be read as another hex digit.
  const struct {
    const char* pattern;
    Texts texts;
  } cases[] = {
      {R"(\b(hPa)\b)", {"hpa"}},
      {R"((meter[s]?|metre[s]?|m))", {"meter", "metre", "m"}},
      {R"((knot[s]?|kt[s]?))", {"knot", "kt"}},
      {R"((\bdegrees C|\bdeg. C|\xc2\xb0C|C)\b)", {"degrees c", "deg", "\xc2\xb0" "c", "c"}},
      {R"(\b(w/sqm\b|w/m\^2\b))", {"w/sqm", "w/m^2"}},
      {R"((\bpercent\b|%[ ]?rh\b|%))", {"percent", "rh", "%"}},
      {R"(.*(?:spd[_]?|ws[_]?|dir[_]?|wd[_]?)([0-9.]+).*)", {"spd", "ws", "dir", "wd"}},
      {R"(^.*((?:wind speed|speed|ws|v[0-9]\b)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)", {"wind speed", "speed", "ws", "v"}},
      {R"(^.*(standard|std[^a-zA-Z]*dev|s\.d\.|sd).*$)", {"standard", "std", "s.d.", "sd"}},
      {R"(^.*(ab+c).*$)", {"ab"}},
      // Nothing to tell: an alternative without plain characters, an
      // alternation outside the group, an optional group, a look-ahead.
      {R"(([0-9]+[.]?[0-9]*))", {}},
      {R"(^.*(?:[^0-9.]|^)(([0-9.]+)m)(?:\b|_).*$)", {}},
      {R"((a)|b)", {}},
      {R"((abc)?d)", {}},
      {R"((?=abc)x)", {}},
      {R"(time|date)", {}},
      {R"(^.*(?:(minimum).*|(min)[^a-zA-Z].*|(min))$)", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindRequiredTexts(c.pattern), c.texts) << c.pattern;
  }
}

// Whatever a pattern matches holds one of its texts, in either case.
TEST(RequiredTexts, EveryMatchHoldsOne) {
  const char* const patterns[] = {
      R"((meters/second|m s-1|m/s|mps))",
      R"(^.*((?:temperature|temp|tmp|airT|T[0-9]+)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)",
      R"(^.*(maximum|peak|_max|max|raf|raj|mx).*$)",
  };
  const char* const texts[] = {"WS_80m_m/s", "Speed (M S-1)", "AirT_2m", "T12_Avg", "Temp", "Peak_gust",
                               "WS_MAX",     "x_mx",          "nothing", "",        "MPS"};
  for (const char* pattern : patterns) {
    const std::regex regex(pattern, std::regex::ECMAScript | std::regex::icase);
    const Texts required = FindRequiredTexts(pattern);
    // HoldsOneOf is true for an empty list, so without this check the loop below would pass
    // without testing anything.
    ASSERT_FALSE(required.empty()) << pattern;
    for (const char* text : texts) {
      // Just this direction is promised: a text may hold a required text and still not match.
      if (std::regex_search(std::string(text), regex)) {
        EXPECT_TRUE(HoldsOneOf(text, required)) << pattern << " " << text;
      }
    }
  }
  EXPECT_TRUE(HoldsOneOf("anything", {}));
  EXPECT_FALSE(HoldsOneOf("WS17_Avg", {"hpa", "mbar"}));
}

}  // namespace
