/*
 * Checks CStampPattern against std::regex, which serves as the reference for what matches and what
 * each group captures. StampTexts feeds the test over the parser tables, while
 * AgreesWithStandardRegex is the shared comparison for random patterns and for the saved input
 * file. The remaining tests pin single rules with fixed patterns: lazy splitting, refusal at
 * compilation and case folding. The random generators have fixed seeds, so a failing pattern and
 * text come back on the next run with the same library.
 */
#include "engine/foundation/stamps/stamp_pattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>

#include "engine/foundation/stamps/time_stamp_parsing.h"

namespace date_time_parsing {
namespace {

// Texts that exercise the table patterns: stamps of every shape, borders of
// every field, markers, separators that must not count, and junk.
const std::vector<std::string>& StampTexts() {
  // Built on the first call and kept, so that every table pattern runs over the same texts.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> list = {
        "2021-03-04 10:20:00", "2021-03-04 10:20:00.1234567891", "2021-3-4 1:2:3", "2021/03/04 24:00",
        "2021-03-04 10:20:60", "2021-03-04 10:20 pm", "2021-03-04T10:20:00Z", "2021:03:04", "2021-03-04",
        "2021-03-04 10", "2021-13-04 10:20", "2021-02-31 10:20", "20210304 102000", "20210304102000",
        "2021030410", "20210304", "202103041020", "2103041020", "04/03/2021", "4.3.2021 10:20", "13/25/2021",
        "03-04-21", "210304", "040321", "31.04.2021", "29/02/2024", "01.02.69", "01.02.70", "03-03-2021",
        "10:20", "1:05 pm", "12:30 AM", "10:20:30.5 p.m.", "10:20:30.5 P.M.", "10.20.30", "102030", "1020",
        "10 am", "10am", "10", "7", "920", "0920", "2359", "2400", "2460", "24", "25", "", " ", "abc",
        "10:20:30,123", "10:20:30:123 pm", "1:05pm extra", "12 p.m.", "p", "10 a", "10 ab", "10 a.m",
        "1999-12-31 23:59:60", "0", "123", "366", "1234", "12 2021", "5-2021", "5 - 2021", "59", "60", "61",
        "9.99", "30,5", "10:20:30\n", "at 10:20", "time 10:20:30 utc", "10:20_x", "10:20x", "10:205",
        "2021-03-04 10:20:00.", "2021-03-04 10:20:00.5 +01:00", "\xC3\xA9 10:20", "10:20 \xC3\xA9",
    };
    // Random texts over the characters the patterns care about, and near
    // misses: the stamps above with one character changed, added or taken.
    std::mt19937 generator(20210304);
    // The digits 0 to 5 and the dot stand here twice, so they are drawn twice as often as the
    // other characters.
    const std::string alphabet = "0123456789012345:-/. apm.";
    std::uniform_int_distribution<std::size_t> length(1, 22);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 3000; ++i) {
      std::string text;
      for (std::size_t n = length(generator); n > 0; --n) {
        text += alphabet[pick(generator)];
      }
      list.push_back(text);
    }
    // Counts only the written stamps, so the near misses below start from those and not from
    // random texts. The 3000 must stay equal to the count of the loop above.
    const std::size_t fixedCount = list.size() - 3000;
    for (int i = 0; i < 3000; ++i) {
      std::string text = list[generator() % fixedCount];
      // The written stamps include an empty text. It gets position 0, which avoids a modulo by
      // zero and is still valid for the insertion below.
      const std::size_t at = text.empty() ? 0 : generator() % text.size();
      switch (generator() % 3) {
        case 0:
          if (!text.empty()) {
            text[at] = alphabet[pick(generator)];
          }
          break;
        case 1:
          text.insert(at, 1, alphabet[pick(generator)]);
          break;
        default:
          if (!text.empty()) {
            text.erase(at, 1);
          }
      }
      list.push_back(text);
    }
    return list;
  }();
  return texts;
}

// Runs each pattern of both parser tables over each text, comparing the verdict first and then the
// groups.
TEST(StampPattern, AgreesWithStandardRegexOnEveryTablePattern) {
  std::vector<std::size_t> positions;
  std::size_t matches = 0;
  for (const auto* table : {&GetStampParsers(), &GetComponentParsers()}) {
    for (const SDateTimeParser& parser : *table) {
      const std::optional<CStampPattern> compiled = CStampPattern::Compile(parser.m_sRegex, true);
      // A refused pattern would still work for callers through std::regex, but here it fails:
      // table patterns have to stay inside the compiled language.
      ASSERT_TRUE(compiled.has_value()) << parser.m_sRegex;
      const std::regex standard(parser.m_sRegex, std::regex::ECMAScript | std::regex::icase);
      ASSERT_EQ(compiled->GetGroupCount(), standard.mark_count()) << parser.m_sRegex;
      for (const std::string& text : StampTexts()) {
        std::smatch match;
        const bool expected = std::regex_match(text, match, standard);
        ASSERT_EQ(compiled->MatchWhole(text, positions), expected) << parser.m_sRegex << " on '" << text << "'";
        // Group positions are compared only after a match.
        if (!expected) {
          continue;
        }
        ++matches;
        // Group g of the compiled pattern lies in positions 2g and 2g + 1. In std::smatch entry 0
        // is the whole match, so the same group is entry g + 1.
        for (std::size_t g = 0; g < compiled->GetGroupCount(); ++g) {
          const std::size_t begin = positions[2 * g];
          if (!match[g + 1].matched) {
            EXPECT_EQ(begin, CStampPattern::kNoPosition);
            continue;
          }
          // Has to stop the test, because substr throws when it starts at kNoPosition.
          ASSERT_NE(begin, CStampPattern::kNoPosition);
          EXPECT_EQ(text.substr(begin, positions[2 * g + 1] - begin), match[g + 1].str())
              << parser.m_sRegex << " group " << g + 1 << " on '" << text << "'";
        }
      }
    }
  }
  // The comparison is not vacuous: many texts match some pattern.
  EXPECT_GT(matches, 3000u);
}

// Whether the compiled pattern matches what std::regex (ECMAScript, any
// case) matches, with the same groups; a pattern std::regex refuses matches
// nothing. The failing pair in the message.
::testing::AssertionResult AgreesWithStandardRegex(const std::string& pattern, const std::string& text) {
  const std::optional<CStampPattern> compiled = CStampPattern::Compile(pattern, true);
  if (!compiled) {
    return ::testing::AssertionSuccess();  // the caller falls back to std::regex
  }
  // Stays empty when std::regex throws on the pattern. The expected verdict is then false, so a
  // compiled pattern agrees only if it does not match the text.
  std::optional<std::regex> standard;
  try {
    standard.emplace(pattern, std::regex::ECMAScript | std::regex::icase);
  } catch (const std::regex_error&) {
  }
  std::smatch match;
  std::vector<std::size_t> positions;
  const bool expected = standard && std::regex_match(text, match, *standard);
  bool same = compiled->MatchWhole(text, positions) == expected;
  for (std::size_t g = 0; same && expected && g < compiled->GetGroupCount(); ++g) {
    const std::size_t begin = positions[2 * g];
    // Both sides must first agree on whether the group took part. Only then is substr reached, so
    // it never gets kNoPosition as its start.
    same = (begin != CStampPattern::kNoPosition) == match[g + 1].matched &&
           (!match[g + 1].matched || text.substr(begin, positions[2 * g + 1] - begin) == match[g + 1].str());
  }
  if (same) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pattern '" << pattern << "' on '" << text << "'"
                                       << (standard ? "" : " (std::regex refuses the pattern)");
}

// Random patterns of the language's characters (bytes beyond ASCII among
// them) on random texts.
TEST(StampPattern, AgreesWithStandardRegexOnRandomPatterns) {
  std::mt19937 generator(62);
  // The backslash and the b are separate characters here, so a word boundary arises only when they
  // are drawn next to each other.
  const std::string patternAlphabet = "[]-^$.()|*+?{},019aAzZ :\\b\xf5\x80";
  const std::string textAlphabet = "019aAzZ -:]\xf5\x80\n";
  const auto randomText = [&generator](const std::string& alphabet, std::size_t longest) {
    // The length runs from 0 to `longest` inclusive, so empty patterns and empty texts occur too.
    std::string text(generator() % (longest + 1), ' ');
    for (char& c : text) {
      c = alphabet[generator() % alphabet.size()];
    }
    return text;
  };
  std::size_t compiled = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string pattern = randomText(patternAlphabet, 10);
    // Skipped here because the helper reports success for a refused pattern, which would count as
    // agreement without any comparison.
    if (!CStampPattern::Compile(pattern, true)) {
      continue;
    }
    ++compiled;
    for (int k = 0; k < 10; ++k) {
      ASSERT_TRUE(AgreesWithStandardRegex(pattern, randomText(textAlphabet, 8)));
    }
  }
  // Guards against a compiler that refuses nearly everything, with which the loop above would pass
  // while comparing little.
  EXPECT_GT(compiled, 2000u);
}

// The input fuzzing found: a bracket range up to a byte beyond ASCII, which
// std::regex refuses (it compares signed characters). Every split of the
// file into text and pattern agrees.
TEST(StampPattern, SavedReproducerAgrees) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  std::ifstream file(std::string(folder != nullptr ? folder : "testdata") +
                         "/reliability/time_stamp_text/stamp_pattern_accepts_what_std_regex_refuses.bin",
                     std::ios_base::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A file that cannot be opened also gives no bytes, so a wrong folder fails here instead of
  // passing on empty input.
  ASSERT_FALSE(bytes.empty());
  // The bytes before the split are the text and those after it the pattern. Both ends are
  // included, so the text is empty at 0 and the pattern is empty at the full size.
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    EXPECT_TRUE(AgreesWithStandardRegex(bytes.substr(split), bytes.substr(0, split)));
  }
  // As signed characters \xf5 is -11 and '-' is 45, so the range runs backwards; likewise \x80 is
  // -128, below 'a' at 97.
  EXPECT_FALSE(CStampPattern::Compile("[--\xf5]", true).has_value());
  EXPECT_FALSE(CStampPattern::Compile("[a-\x80]", true).has_value());
  // Outside a range the same byte is accepted. The literal is cut in two because the 'a' would
  // otherwise be read as another digit of the hex escape.
  EXPECT_TRUE(CStampPattern::Compile("[\xf5" "a-z]", true).has_value());
}

// On "920" the hour first tries to stay empty, but the minute can then take only the 9 and the end
// is not reached. The hour grows to "9" and the minute takes "20". On "59" the empty hour already
// works, as the minute takes both digits.
TEST(StampPattern, LazyAndGreedyQuantifiersSplitLikeTheStandardLibrary) {
  // Pattern 32 of the table: the lazy hour gives its digits to the minute.
  const auto compiled = CStampPattern::Compile("^([0-2]{0,1}?[0-9]{0,1}?)([0-5]{0,1}[0-9])$", true);
  ASSERT_TRUE(compiled);
  std::vector<std::size_t> positions;
  ASSERT_TRUE(compiled->MatchWhole("920", positions));
  EXPECT_EQ(positions[0], 0u);
  EXPECT_EQ(positions[1], 1u);
  ASSERT_TRUE(compiled->MatchWhole("59", positions));
  EXPECT_EQ(positions[1], 0u);  // empty hour
}

TEST(StampPattern, RefusesWhatItDoesNotMatchLikeTheStandardLibrary) {
  // Some of these, such as (?:ab) and \d+, are valid ECMAScript. Refusal therefore means only that
  // std::regex has to take over, not that the pattern is malformed.
  for (const char* pattern : {"(?:ab)", "\\d+", "(a)*", "(a|)*", "a**", "[a", "a{2,1}", "(a", "a)", "[]", "\\1",
                              "^*", "[z-a]"}) {
    EXPECT_FALSE(CStampPattern::Compile(pattern, true).has_value()) << pattern;
  }
  EXPECT_TRUE(CStampPattern::Compile("", true).has_value());
}

// The text differs in case from both the literal and the bracket range, so folding has to cover
// the two of them.
TEST(StampPattern, IgnoresCaseOnlyWhenAsked) {
  std::vector<std::size_t> positions;
  EXPECT_TRUE(CStampPattern::Compile("a[m-p]", true)->MatchWhole("AP", positions));
  EXPECT_FALSE(CStampPattern::Compile("a[m-p]", false)->MatchWhole("AP", positions));
}

}  // namespace
}  // namespace date_time_parsing
