#include "engine/foundation/texts/short_unique_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using utilities::StringList;

TEST(ShortUniqueNames, IncrementCopyCounter) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"Mast", "Mast (1)"},
      {"Mast (1)", "Mast (2)"},
      {"Mast (9)", "Mast (10)"},
      {"Mast(2)", "Mast(3)"},
      {"Mast [007]", "Mast [8]"},
      {"Mast {3} (4)", "Mast {3} (5)"},
      {"Mast {3}", "Mast {4}"},
      {"Mast <12>", "Mast <13>"},
      {"Mast (999999999)", "Mast (1000000000)"},
      {"Mast (1234567890)", "Mast (1234567890) (1)"},
      {"Mast (2) x", "Mast (2) x (1)"},
      {"7 (7)", "7 (8)"},  // the last occurrence of the digits is raised
      {"", "(1)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utilities::IncrementCopyCounter(c.name), c.expected) << c.name;
  }
}

TEST(ShortUniqueNames, MakeNamesUniqueNumbersOrLettersEveryRepeat) {
  StringList names{"a", "a1", "a"};
  EXPECT_TRUE(utilities::MakeNamesUnique(names, false, '\0'));
  EXPECT_EQ(names, (StringList{"a2", "a1", "a3"}));

  names = {"Mast", "Mast"};
  EXPECT_TRUE(utilities::MakeNamesUnique(names, true, ' '));
  EXPECT_EQ(names, (StringList{"Mast A", "Mast B"}));

  names = {"x", "y"};
  EXPECT_FALSE(utilities::MakeNamesUnique(names, false, '\0'));
  EXPECT_EQ(names, (StringList{"x", "y"}));

  // Letters beyond Z continue AA, AZ, BA; far beyond ZZ they stay letters.
  names.assign(800, "n");
  utilities::MakeNamesUnique(names, true, '_');
  EXPECT_EQ(names[25], "n_Z");
  EXPECT_EQ(names[26], "n_AA");
  EXPECT_EQ(names[51], "n_AZ");
  EXPECT_EQ(names[52], "n_BA");
  EXPECT_EQ(names[701], "n_ZZ");
  EXPECT_EQ(names[702], "n_AAA");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(ShortUniqueNames, MakeNamesUniqueNeverLetsTwoGroupsMeet) {
  // "x" eleven times would reach "x11", which the "x1" pair also wants.
  StringList names(11, "x");
  names.push_back("x1");
  names.push_back("x1");
  utilities::MakeNamesUnique(names, false, '\0');
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(ShortUniqueNames, AbbreviateText) {
  const struct {
    const char* text;
    std::size_t maximum;
    const char* expected;
  } cases[] = {
      {"Wind", 4, "Wind"},
      {"Copy of Wind speed", 3, "W"},
      {"Copy of Wind", 3, " "},
      {"Speed 80 m", 3, "m"},
      {"Speed 80", 3, "S80"},
      {"Temperature", 3, "T"},
      {"ab cd", 4, "abcd"},
      {"Copy of", 3, ""},
      {"ab cdef", 3, "ab"},        // the shortest word is the first
      {"abcd 12345", 3, "a"},      // the shortest word is too long
      {"Speed 123", 3, "123"},     // a number as long as the maximum
      {"\xC3\x84rger xyz", 2, "\xC3\x84"},  // initials are whole characters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utilities::AbbreviateText(c.text, c.maximum), c.expected) << c.text;
  }
}

TEST(ShortUniqueNames, ShortenName) {
  const struct {
    const char* name;
    std::size_t maximum;
    const char* expected;
  } cases[] = {
      {"Wind speed at 80m", 8, "Wind"},
      {"Wind speed at 80m", 12, "Wind speed"},
      {"WindSpeed", 6, "Wind"},
      {"Temperature", 4, "Temp"},
      {"Wind_speed", 20, "Wind speed"},
      {"", 4, ""},
      {"a", 4, "a"},
      // Never cut inside a character: the text stays valid UTF-8.
      {"Temp\xC2\xB0" "C", 5, "Temp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utilities::ShortenName(c.name, c.maximum), c.expected) << c.name;
  }
}

TEST(ShortUniqueNames, ShortenNamesByCountOfNames) {
  StringList many;
  for (int i = 0; i < 60; ++i) {
    many.push_back("Very long dataset name " + std::to_string(i));
  }
  const StringList numbered = utilities::ShortenNames(many, 8, "F");
  ASSERT_EQ(numbered.size(), 60u);
  EXPECT_EQ(numbered.front(), "F1");
  EXPECT_EQ(numbered.back(), "F60");

  EXPECT_EQ(utilities::ShortenNames({"Speed80", "Speed60"}, 8, "DS"), (StringList{"Speed80", "Speed60"}));
  EXPECT_EQ(utilities::ShortenNames({"Wind speed at 80m"}, 8, "DS"), StringList{"Wind"});
  EXPECT_TRUE(utilities::ShortenNames({}, 8, "DS").empty());
}

// Every result fits the maximum and the names stay apart, also where the
// numbers that keep them apart are added last.
TEST(ShortUniqueNames, ShortenedNamesStayWithinTheMaximumAfterNumbering) {
  const struct {
    StringList names;
    std::size_t maximum;
  } cases[] = {
      {{"Speed80", "Speed80"}, 7},
      {{"Speed80", "Speed80", "Speed8"}, 7},
      {{"Anemometer North 80m", "Anemometer North 60m", "Anemometer South 80m", "Vane 78m"}, 8},
      {{"Temperature sensor", "Temperature sensor", "Temperature sensor"}, 6},
      {{"ABCDEFGHIJ", "ABCDEFGHIK", "ABCDEFGHIL", "ABCDEFGHIM", "ABCDEFGHIN", "ABCDEFGHIO", "ABCDEFGHIP",
        "ABCDEFGHIQ", "ABCDEFGHIR", "ABCDEFGHIS", "ABCDEFGHIT", "ABCDEFGHIU"},
       3},
      {{"Temp\xC2\xB0" "C top", "Temp\xC2\xB0" "C bottom"}, 5},
      {{"Site \xFF\xFE raw", "Site \xFF\xFE raw"}, 6},  // bytes that are not UTF-8 grow when normalised
  };
  for (const auto& c : cases) {
    const StringList shortened = utilities::ShortenNames(c.names, c.maximum, "DS");
    ASSERT_EQ(shortened.size(), c.names.size());
    for (const std::string& name : shortened) {
      EXPECT_LE(name.size(), c.maximum) << name;
    }
    EXPECT_EQ(std::set<std::string>(shortened.begin(), shortened.end()).size(), shortened.size())
        << c.names.front();
  }

  // Numbered base names give up the end of the base, not the number.
  const StringList numbered = utilities::ShortenNames(StringList(120, "a long name"), 4, "Dataset");
  EXPECT_EQ(numbered[0], "Dat1");
  EXPECT_EQ(numbered[119], "D120");
}

TEST(ShortUniqueNames, ShortenNamesAbbreviatesTheCommonPart) {
  const StringList shortened = utilities::ShortenNames(
      {"Anemometer 80m North", "Anemometer 60m North", "Anemometer 40m North"}, 8, "DS");
  // The shared "m North" and "Anemometer " parts go before anything is cut.
  for (const std::string& name : shortened) {
    EXPECT_LE(name.size(), 8u);
    EXPECT_NE(name.find('0'), std::string::npos) << name;  // the heights survive
  }
  EXPECT_EQ(std::set<std::string>(shortened.begin(), shortened.end()).size(), 3u);
}

TEST(ShortUniqueNames, SingleLetterCodes) {
  EXPECT_EQ(utilities::MakeSingleLetterCodes({"speed", "direction", "temperature"}), (StringList{"S", "D", "T"}));
  // Repeated initials move on to later words, then to other characters.
  EXPECT_EQ(utilities::MakeSingleLetterCodes({"Speed low", "Speed high"}), (StringList{"S", "H"}));
  EXPECT_EQ(utilities::MakeSingleLetterCodes({"Speed", "Sun"}), (StringList{"S", "U"}));
  // Digits and dashes are left out unless nothing else is there.
  EXPECT_EQ(utilities::MakeSingleLetterCodes({"80-1", "-9 x"}), (StringList{"8", "X"}));
  // Identical names run through every source and end on distinct letters.
  const StringList same = utilities::MakeSingleLetterCodes({"ab", "ab", "ab"});
  EXPECT_EQ(std::set<std::string>(same.begin(), same.end()).size(), 3u);
  // More names than letters: the search stops, every name still has a code.
  const StringList crowd = utilities::MakeSingleLetterCodes(StringList(30, "a"));
  ASSERT_EQ(crowd.size(), 30u);
  for (const std::string& code : crowd) {
    EXPECT_EQ(code.size(), 1u);
  }
  EXPECT_TRUE(utilities::MakeSingleLetterCodes({}).empty());
}

TEST(ShortUniqueNames, InitialsAndNumbers) {
  EXPECT_EQ(utilities::GetWholeNumberText("80"), "80");
  EXPECT_EQ(utilities::GetWholeNumberText("Speed 80m"), "80");
  EXPECT_EQ(utilities::GetWholeNumberText("-3.0"), "-3");
  EXPECT_EQ(utilities::GetWholeNumberText("12.5"), "");
  EXPECT_EQ(utilities::GetWholeNumberText("abc"), "");
  EXPECT_EQ(utilities::GetWholeNumberText("-"), "");

  EXPECT_EQ(utilities::GetInitials("Wind Speed 80"), "WS80");
  EXPECT_EQ(utilities::GetInitials("speed 80"), "s80");
  EXPECT_EQ(utilities::GetInitials("12.5"), "13");
  EXPECT_EQ(utilities::GetInitials("-12.5"), "-13");
  EXPECT_EQ(utilities::GetInitials("..."), "0");
}

TEST(ShortUniqueNames, CommonParts) {
  EXPECT_EQ(utilities::GetCommonPrefix("Speed80", "Speed60"), "Speed");
  EXPECT_EQ(utilities::GetCommonPrefix("", "x"), "");
  EXPECT_EQ(utilities::GetLongestCommonSubstring("xxabcyyabcd", "abcd"), "abcd");
  // Of equal lengths the first in `a` wins.
  EXPECT_EQ(utilities::GetLongestCommonSubstring("abXcd", "cdYab"), "ab");
  EXPECT_EQ(utilities::GetLongestCommonSubstring("abc", "xyz"), "");
  EXPECT_EQ(utilities::GetMostCommonSubstring({"Speed 80m North", "Speed 60m North", "Dir 80m North"}),
            "0m North");
  EXPECT_EQ(utilities::GetMostCommonSubstring({"abc", "abc"}), "");  // not longer than 3
  EXPECT_EQ(utilities::GetMostCommonSubstring({"only one"}), "");
}

}  // namespace
