#pragma once
// What a text must hold for a regular expression to match in it: testing
// a few plain texts first spares the expression engine most of the labels
// of a file, on which the import tries dozens of patterns each.

#include <string>
#include <string_view>
#include <vector>

namespace utilities {

// Texts in lower case of which every match of the pattern holds at least
// one: of the first group that every match passes through (a pattern
// "^.*(...)...", "\b(...)\b" or "((?:...)...)"), the longest run of plain
// characters of each alternative. Empty when the pattern does not tell:
// an alternative without a plain character, an alternation outside the
// group, an optional group, or a construct other than plain characters,
// classes, groups, "?", "*", "+", "{n,m}", ".", "^", "$" and the escapes
// \b, \xHH and escaped punctuation.
std::vector<std::string> FindRequiredTexts(std::string_view pattern);

// Whether the text, lower-cased, holds one of the texts; true for none.
bool HoldsOneOf(std::string_view text, const std::vector<std::string>& required);

}  // namespace utilities
