/*
 * Checks the text helpers through their public functions, mostly by comparing results with literal
 * texts. Each test builds its own data, so they can run in any order; within a test, a list or
 * text is often reused on purpose to show that a call clears or changes it. Many expectations pin
 * down edge cases that callers may rely on, such as empty input, malformed bytes and texts just at
 * a limit. Characters outside ASCII are mostly written as hex bytes, which keeps the encoding
 * under test visible.
 */
#include "engine/foundation/texts/string_utilities.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/foundation/texts/case_table.h"

namespace {

using utilities::StringList;

TEST(Trim, UsesControlCharactersByDefault) {
  EXPECT_EQ(utilities::Trim("\t  \t "), "");
  // The literal is split because a hex escape takes in all hex digits that follow; without the
  // gap, "abc" would become part of the escape.
  EXPECT_EQ(utilities::Trim("\x7F" "abc\x01"), "abc");
  EXPECT_EQ(utilities::Trim("xxaxx", "x"), "a");
  std::string t = "--a--";
  utilities::TrimLeft(t, '-');
  EXPECT_EQ(t, "a--");
  utilities::TrimRight(t, '-');
  EXPECT_EQ(t, "a");
  // A text made of the trimmed character alone survives both calls unchanged.
  std::string only = "---";
  utilities::TrimLeft(only, '-');
  utilities::TrimRight(only, '-');
  EXPECT_EQ(only, "---");
}

TEST(Replace, RemovesAndReplaces) {
  std::string t = "a,b;c";
  EXPECT_TRUE(utilities::RemoveCharacters(t, ",;"));
  EXPECT_EQ(t, "abc");
  // No character is in an empty set, so nothing is removed and the result reports no change.
  EXPECT_FALSE(utilities::RemoveCharacters(t, ""));
  EXPECT_FALSE(utilities::RemoveCharacter(t, 'x'));
  EXPECT_EQ(utilities::ReplaceAll("aXbX", "X", "XX"), "aXXbXX");  // no re-replacement
  EXPECT_EQ(utilities::ReplaceAll("aaa", "a", ""), "");
}

TEST(Split, CutsAtDelimiters) {
  StringList pieces;
  EXPECT_EQ(utilities::SplitString("a,,b,", pieces, ",", false), 4u);
  EXPECT_EQ(pieces, (StringList{"a", "", "b", ""}));
  EXPECT_EQ(utilities::SplitString("a,,b,", pieces, ",", true), 2u);
  EXPECT_EQ(pieces, (StringList{"a", "b"}));
  EXPECT_EQ(utilities::SplitString("", pieces, ",", false), 0u);
  // This overload picks skipEmpty from the delimiter: two spaces leave no empty piece, while the
  // two semicolons below do.
  EXPECT_EQ(utilities::SplitAtCharacter("a  b", ' '), (StringList{"a", "b"}));
  EXPECT_EQ(utilities::SplitAtCharacter("a;;b", ';'), (StringList{"a", "", "b"}));
}

TEST(Split, QuotedPiecesKeepTheirDelimiters) {
  StringList pieces;
  // The comma inside the quotes stays in the first piece and the quotes are gone; the two commas
  // in a row give the empty third piece.
  EXPECT_EQ(utilities::SplitQuoted("\"2021-01-01, 10:00\",5,,x", pieces, ',', false), 4u);
  EXPECT_EQ(pieces, (StringList{"2021-01-01, 10:00", "5", "", "x"}));
  EXPECT_EQ(utilities::SplitQuoted("a,,b", pieces, ',', true), 2u);
}

TEST(Split, AtCapitals) {
  struct Case {
    const char* text;
    StringList pieces;
  };
  // In "A1" a capital run starts at 0 and a digit run at 1, both one character long, so both are
  // dropped. "HWS" is a single run of capitals and stays whole.
  const Case cases[] = {
      {"WindSpeed80m", {"Wind", "Speed", "80m"}},
      {"windSpeed", {"Speed"}},
      {"A1", {}},
      {"HWS", {"HWS"}},
  };
  for (const Case& c : cases) {
    StringList pieces;
    EXPECT_EQ(utilities::SplitAtCapitals(c.text, pieces), c.pieces.size()) << c.text;
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

TEST(Join, ListTexts) {
  EXPECT_EQ(utilities::JoinStrings({"a", "", "c"}, ", "), "a, c");
  // The empty item has left one separator in "a, c", and that one is replaced.
  EXPECT_EQ(utilities::JoinStrings({"a", "", "c"}, ", ", " and "), "a and c");
  EXPECT_EQ(utilities::JoinStrings({"a"}, ", ", " and "), "a");
  EXPECT_EQ(utilities::JoinAsList({}), "");
  EXPECT_EQ(utilities::JoinAsList({"a", "b", "c"}), "a, b and c");
  EXPECT_EQ(utilities::JoinWithCharacter({"a", "", "b"}, '|'), "a||b");
  EXPECT_EQ(utilities::GetQuotedList({"a"}), "'a'");
  EXPECT_EQ(utilities::GetQuotedList({"a", "b"}), "'a' and 'b'");
  EXPECT_EQ(utilities::GetQuotedList({"a", "b", "c"}), "'a', 'b', and 'c'");
  EXPECT_EQ(utilities::GetQuotedListFromText("a||c"), "'a', '', and 'c'");
  // Three items exceed the maximum of 2, so the count is shown instead of the names.
  EXPECT_EQ(utilities::GetCountedListText({"a", "b", "c"}, "column", "columns", 2), "3 columns");
  EXPECT_EQ(utilities::GetCountedListText({"x"}, "column", "columns", 5), "column x");
  EXPECT_EQ(utilities::GetCountedListText({}, "column", "columns", 5), "0 columns");
  // The count is written with thousands separators.
  EXPECT_EQ(utilities::GetCountedListText(StringList(1234, "x"), "row", "rows", 5), "1,234 rows");
  EXPECT_EQ(utilities::GetLabelledListText({"a", "b"}, "flag", 5), "flags a and b");
  EXPECT_EQ(utilities::AppendWithComma("", "b"), "b");
  EXPECT_EQ(utilities::AppendWithComma("a", "b"), "a, b");
  EXPECT_EQ(utilities::AppendUnit("12", "%"), "12%");
  EXPECT_EQ(utilities::AppendUnit("12", "m/s"), "12 m/s");
  EXPECT_EQ(utilities::AppendInParentheses("Speed", "80 m"), "Speed (80 m)");
  EXPECT_EQ(utilities::AppendInParentheses("Speed", ""), "Speed");
}

TEST(Brackets, EncloseAndQuote) {
  EXPECT_EQ(utilities::EncloseInBrackets("(x)", '('), "(x)");
  EXPECT_EQ(utilities::EncloseInBrackets("x", '|'), "|x|");
  EXPECT_EQ(utilities::EncloseInBrackets("x", '{'), "{x}");
  EXPECT_EQ(utilities::EncloseInBrackets("", '('), "");
  EXPECT_EQ(utilities::QuoteUnlessNumeric("-1.5"), "-1.5");
  // The space is not among the characters a number may hold, so the text is quoted although both
  // parts are digits.
  EXPECT_EQ(utilities::QuoteUnlessNumeric("1 5"), "'1 5'");
  EXPECT_EQ(utilities::QuoteUnlessNumeric(""), "");
  std::string name, detail;
  EXPECT_TRUE(utilities::SplitNameAndParenthesis(" Speed ( m/s ) x", name, detail));
  EXPECT_EQ(name, "Speed");
  EXPECT_EQ(detail, "m/s");
  // The closing bracket comes first here. The detail still holds "m/s" from the call before and
  // has to be emptied.
  EXPECT_FALSE(utilities::SplitNameAndParenthesis("a)b(", name, detail));
  EXPECT_EQ(name, "a)b(");
  EXPECT_EQ(detail, "");
}

TEST(Regex, StoredPatternsAreBoundedAndCannotExhaustTheStack) {
  const utilities::CStoredPattern speed("speed[0-9]+", false);
  EXPECT_TRUE(speed.IsValid());
  EXPECT_TRUE(speed.Matches("Speed80"));
  EXPECT_FALSE(speed.Matches("Speed80 A"));  // the whole text
  EXPECT_FALSE(utilities::CStoredPattern("speed[0-9]+", true).Matches("Speed80"));

  // Groups under repetition recurse per character in the backtracking engine
  // and overflow the stack on long texts; the stored form walks them.
  std::string nested(50, '(');
  // Fifty groups around one 'a', repeated as a whole: 102 characters, well below the length limit,
  // so the pattern is accepted on its size.
  nested += "a" + std::string(50, ')') + "*";
  const utilities::CStoredPattern deep(nested, true);
  EXPECT_TRUE(deep.Matches(std::string(100000, 'a')));  // cut to the bound, still all 'a'
  EXPECT_TRUE(utilities::CStoredPattern("(a*)*b", true).IsValid());
  // A backtracking engine would try the countless ways of dividing the letters between the two
  // stars before giving up for want of a 'b'. The 4000 bytes are under the bound, so the text is
  // matched uncut.
  EXPECT_FALSE(utilities::CStoredPattern("(a*)*b", true).Matches(std::string(4000, 'a')));

  // One byte over the limit is refused although the pattern itself is valid; the check below shows
  // that exactly the limit is still accepted.
  const utilities::CStoredPattern tooLong(std::string(utilities::MaxStoredPatternLength + 1, 'a'), true);
  EXPECT_FALSE(tooLong.IsValid());
  EXPECT_FALSE(tooLong.Matches(std::string(utilities::MaxStoredPatternLength + 1, 'a')));
  EXPECT_TRUE(utilities::CStoredPattern(std::string(utilities::MaxStoredPatternLength, 'a'), true)
                  .Matches(std::string(utilities::MaxStoredPatternLength, 'a')));
  EXPECT_FALSE(utilities::CStoredPattern("(a)\\1", true).IsValid());  // back-references need backtracking
  // A short pattern whose automaton grows past the library's cap is refused.
  EXPECT_FALSE(utilities::CStoredPattern("(?:a?){30000}", true).IsValid());
  // An unclosed bracket does not compile, and the object then matches nothing, not even the same
  // text.
  EXPECT_FALSE(utilities::CStoredPattern("(", true).Matches("("));
}

TEST(Regex, MatchesSearchesAndSurvivesBadPatterns) {
  EXPECT_TRUE(utilities::RegexMatch("Speed80", "speed[0-9]+", false));
  EXPECT_FALSE(utilities::RegexMatch("Speed80", "speed[0-9]+", true));
  EXPECT_FALSE(utilities::RegexMatch("Speed80", "Speed", true));  // whole text
  EXPECT_TRUE(utilities::RegexSearch("Speed80", "d8", true));
  EXPECT_FALSE(utilities::RegexMatch("(", "(", true));
  EXPECT_FALSE(utilities::RegexSearch("(", "(", true));
  // The pattern has two groups, the sign and the time; the last one ends at the space, which its
  // class does not contain.
  EXPECT_EQ(utilities::RegexSearchLastGroup("UTC+02:00 x", "UTC([+-])([0-9:]+)", true), "02:00");
  EXPECT_EQ(utilities::RegexSearchLastGroup("abc", "b", true), "b");
  EXPECT_EQ(utilities::RegexSearchLastGroup("ac", "a(b)?c", true), "");
  StringList groups;
  EXPECT_EQ(utilities::RegexMatchGroups("#1A2B3C", "^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$", true,
                                        groups),
            4u);
  EXPECT_EQ(groups, (StringList{"#1A2B3C", "1A", "2B", "3C"}));
  // The list is still full from the match above, so this also shows that a pattern that does not
  // compile leaves no old texts behind.
  EXPECT_EQ(utilities::RegexMatchGroups("x", "[", true, groups), 0u);
  EXPECT_TRUE(groups.empty());
  // The optional last group finds no 'x', yet it counts: the whole match and three groups make 4
  // texts.
  EXPECT_EQ(utilities::RegexSearchGroups("Spd_80m_avg", "([0-9]+)(m)(x)?", true, groups), 4u);
  EXPECT_EQ(groups, (StringList{"80m", "80", "m", ""}));
  EXPECT_EQ(utilities::RegexSearchGroups("abc", "x", true, groups), 0u);
  EXPECT_TRUE(groups.empty());
}

TEST(Regex, EscapedTextMatchesItselfAndLinesAreBounded) {
  // Between them the texts contain all the characters that EscapeRegex escapes; "m" stands for a
  // text that needs no escaping.
  for (const std::string text : {"(m/s)", "[deg]", "a.b*c+d?", "x^y$z", "{1}|\\", "m"}) {
    std::string pattern = utilities::EscapeRegex(text);
    pattern.insert(0, 1, '^');
    pattern += '$';
    EXPECT_TRUE(utilities::RegexMatch(text, pattern, true)) << text;
    EXPECT_FALSE(utilities::RegexMatch(text + "x", pattern, true)) << text;
  }
  EXPECT_EQ(utilities::EscapeRegex("(m)"), "\\(m\\)");
  const std::string longLine(100000, 'a');
  // The letters take one byte each, so the cut falls exactly on the limit and does not have to
  // back off.
  EXPECT_EQ(utilities::BoundForRegex(longLine).size(), utilities::MaxRegexSubjectLength);
  EXPECT_EQ(utilities::BoundForRegex("short"), "short");
  // A bounded line is safe for patterns that recurse per character.
  EXPECT_FALSE(utilities::RegexSearch(utilities::BoundForRegex(longLine), "^.*(?:[^0-9.]|^)([0-9.]+)\\b.*$", true));
}

TEST(CaseTable, HoldsTheSystemPairs) {
  std::set<char16_t> capitals;
  for (const auto& pair : utilities::UpperLowerPairs) {
    // The set drops repeated capitals, so the number below counts distinct capitals and not pairs.
    capitals.insert(pair.capital);
  }
  EXPECT_EQ(capitals.size(), 851u);
  // Takes its text by value, so that literals can be lowered and compared in one line.
  const auto lower = [](std::string s) {
    utilities::ToLowerCase(s);
    return s;
  };
  EXPECT_EQ(lower("\xC6\x8E"), "\xC9\x98");            // U+018E -> U+0258, not U+01DD
  EXPECT_EQ(lower("\xE1\xB4\xAC"), "\xE1\xB5\x83");    // modifier capital A
  EXPECT_EQ(lower("\xC4\xB0"), "\xC4\xB0");            // U+0130 stays
  EXPECT_EQ(lower("\xEA\x9D\xB9"), "\xEA\x9D\xB9");    // Latin Extended-D stays
  EXPECT_EQ(lower("\xCE\x86\xCE\x8F"), "\xCE\xAC\xCF\x8E");  // Greek with tonos
  EXPECT_EQ(lower("\xEF\xBC\xA1"), "\xEF\xBD\x81");    // fullwidth A
  // These four bytes are U+10400, past the end of the 65,536-entry table, and so come back
  // unchanged.
  EXPECT_EQ(lower("\xF0\x90\x90\x80"), "\xF0\x90\x90\x80");  // outside the BMP stays
}

TEST(Case, LowerCasesAndComparesIgnoringCase) {
  std::string t = "WIND Speed \xC3\x84\xC3\x96\xC3\x9C";
  utilities::ToLowerCase(t);
  EXPECT_EQ(t, "wind speed \xC3\xA4\xC3\xB6\xC3\xBC");
  EXPECT_TRUE(utilities::AreEqualIgnoringCase("\xC3\x84" "BC", "\xC3\xA4" "bc"));
  EXPECT_FALSE(utilities::AreEqualIgnoringCase("\xC4\xB0", "i"));
  EXPECT_FALSE(utilities::AreEqualIgnoringCase("\xE1\xBA\x9E", "\xC3\x9F"));  // lengths differ
  EXPECT_TRUE(utilities::AreEqualIgnoringCase("uTc", "UTC"));
  // '[' directly follows 'Z' in ASCII, so this guards the upper end of the range that is lowered.
  EXPECT_FALSE(utilities::AreEqualIgnoringCase("UTC", "UT["));
  // The first two letters are compared as ASCII; the third makes the function lower copies of both
  // texts, where the last letter still has to be compared. The next line differs in that last
  // letter alone.
  EXPECT_TRUE(utilities::AreEqualIgnoringCase("Ab\xC3\x84z", "aB\xC3\xA4Z"));  // ASCII, then another letter
  EXPECT_FALSE(utilities::AreEqualIgnoringCase("Ab\xC3\x84z", "aB\xC3\xA4y"));
  EXPECT_TRUE(utilities::StringToBool("YES"));
  EXPECT_TRUE(utilities::StringToBool("True"));
  EXPECT_TRUE(utilities::StringToBool("1"));
  EXPECT_FALSE(utilities::StringToBool("on"));
  std::string first = "Speed";
  utilities::LowerCaseFirstLetter(first);
  EXPECT_EQ(first, "speed");
  std::string upper = "ab\xC3\xA4";
  utilities::ToUpperCaseAscii(upper);
  EXPECT_EQ(upper, "AB\xC3\xA4");
}

TEST(Case, InvalidUtf8IsRepairedNotEmptied) {
  // Latin-1 names: different names must stay different.
  std::string a = "M\xFC" "LLER";
  std::string b = "M\xE4" "LLER";
  utilities::ToLowerCase(a);
  utilities::ToLowerCase(b);
  // The single byte FC is read as U+00FC and written as C3 BC, so the text grows by one byte.
  EXPECT_EQ(a, "m\xC3\xBCller");
  EXPECT_EQ(b, "m\xC3\xA4ller");
  EXPECT_FALSE(utilities::AreEqualIgnoringCase("M\xFC" "LLER", "M\xE4" "LLER"));
  // Neither text is valid UTF-8, since C4 and E4 lack the bytes that must follow them. Both are
  // read as Latin-1 and become the same small letter.
  EXPECT_TRUE(utilities::AreEqualIgnoringCase("\xC4" "X", "\xE4" "x"));
  EXPECT_EQ(utilities::CleanLabel("Temp \xB0" "C"), "Temp \xC2\xB0" "C");
  std::string truncated = "ab\xE2\x82";
  utilities::NormaliseUtf8(truncated);
  // E2 announces three bytes but two are left, so E2 and 82 are each read as a character of their
  // own and take two bytes apiece.
  EXPECT_EQ(truncated, "ab\xC3\xA2\xC2\x82");
}

TEST(Case, SortsIgnoringAsciiCase) {
  StringList items{"b", "A", "c"};
  EXPECT_TRUE(utilities::SortIgnoringCase(items));
  EXPECT_EQ(items, (StringList{"A", "b", "c"}));
  // The list is in order after the first call, so the second one reports no change.
  EXPECT_FALSE(utilities::SortIgnoringCase(items));
  StringList ties{"a", "A"};
  // The two are equal once folded, so they keep their places and nothing counts as changed.
  EXPECT_FALSE(utilities::SortIgnoringCase(ties));
}

TEST(Cleaning, NamesAndLabels) {
  EXPECT_EQ(utilities::KeepNameCharacters(" Speed#1 (80m)_a-b "), "Speed1 80m_a-b");
  // The spaces and underscores go from the front; at the end the dashes stop the trim, are then
  // removed themselves, and leave the full stop.
  EXPECT_EQ(utilities::CleanLabel("  __Wind speed.--"), "Wind speed.");
  EXPECT_EQ(utilities::CleanLabel("\x01\x02\x7F"), "");
  EXPECT_EQ(utilities::CleanLabel("+*Speed\tavg=="), "Speedavg");
  EXPECT_EQ(utilities::CleanLabel("---"), "");
}

TEST(Conversion, LenientWrappersGiveEmptyTexts) {
  // A high surrogate without its partner is not valid UTF-16. Here malformed input gives an empty
  // text, unlike in ToLowerCase and NormaliseUtf8, which repair it.
  EXPECT_EQ(utilities::UTF8FromWChar(std::u16string{0xD800}), "");
  EXPECT_EQ(utilities::WCharFromUTF8("\xFF"), u"");
  EXPECT_EQ(utilities::WCharFromUTF8("\xC3\xA4"), u"\u00e4");
  EXPECT_EQ(utilities::UTF8FromWChar(u"\u00e4"), "\xC3\xA4");
}

}  // namespace
