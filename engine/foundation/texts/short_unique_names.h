#pragma once
// Names of datasets, columns and flags made unique (copy counters, numbered
// or lettered duplicates) or short (labels of limited length, one-letter
// codes). Names are UTF-8; lengths count bytes. None of these fails on
// unusual input, and every loop is bounded.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/foundation/texts/string_utilities.h"

namespace utilities {

// "Mast" gives "Mast (1)", "Mast (1)" gives "Mast (2)"; a counter of one to
// nine digits in (), {}, [] or <> at the very end is raised ("Mast [007]"
// gives "Mast [8]"). Callers repeat it until the name is free.
std::string IncrementCopyCounter(const std::string& name);

// Suffixes every occurrence of a repeated name, the first one included,
// with the first free number (or letters A..Z, AA.. when `useLetters`),
// after `separator` unless it is '\0': "Mast", "Mast" give "Mast1", "Mast2".
// True when a name changed.
bool MakeNamesUnique(StringList& names, bool useLetters, char separator);

// An abbreviation of at most about `maximum` bytes: "Copy of" dropped, then
// the words joined, the shortest word, or an initial and a number.
std::string AbbreviateText(const std::string& text, std::size_t maximum);
// The leading words (split at " " and "_", or at capitals) that fit into
// `maximum` bytes; cut at a character boundary when the first word is longer.
std::string ShortenName(const std::string& name, std::size_t maximum);
// Names of at most `maximum` bytes that stay apart: common parts abbreviated
// or dropped, initials, cuts, numbers; more than 50 names become `baseName`
// and their position. The numbers that keep names apart never push a name
// over the maximum unless the maximum cannot even hold the number.
StringList ShortenNames(const StringList& names, std::size_t maximum, const std::string& baseName);
// A one-character code per name, different from the others where it can be:
// word initials first, then the other characters, then letters A to Z.
StringList MakeSingleLetterCodes(const StringList& names);

// The capitals of a name (or its first letter) and the whole number it holds.
std::string GetInitials(const std::string& name);
// The decimal text of the whole number a text holds; empty when it holds
// none or the number has a fraction.
std::string GetWholeNumberText(const std::string& text);
std::string GetCommonPrefix(std::string_view a, std::string_view b);
// The first longest common substring (positions in `a`, then in `b`).
std::string GetLongestCommonSubstring(std::string_view a, std::string_view b);
// The common substring longer than 3 bytes that is most typical of the list
// (found in many names and long); empty for fewer than two names.
std::string GetMostCommonSubstring(const StringList& names);

}  // namespace utilities
