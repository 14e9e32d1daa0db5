/*
 * Makes names distinct by suffixes and short by abbreviation, and derives one-character codes from
 * them. ShortenNames joins most of the helpers: it repeatedly shrinks the part the names share,
 * falls back to leading words, initials and cuts, and numbers the names last, because shortening
 * can make two of them equal. Lengths are counted in bytes, while cuts of a name go through
 * CutUtf8 and first characters through CharacterAt, so that multi-byte characters stay whole. The
 * functions share no state beyond the lists passed to them.
 */
#include "engine/foundation/texts/short_unique_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"

namespace utilities {
namespace {

// True for the bytes 0x80 to 0xBF, which in UTF-8 never begin a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte position of the character after the one at `pos`.
std::size_t NextCharacter(std::string_view text, std::size_t pos) {
  // The unconditional step guarantees progress even on a stray continuation byte. For an empty
  // text or a position at the end the result lies past the size, so callers must compare with >=,
  // not ==.
  ++pos;
  while (pos < text.size() && IsContinuationByte(text[pos])) {
    ++pos;
  }
  return pos;
}

// The whole character that begins at `pos`; empty at the end.
std::string CharacterAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) {
    return {};
  }
  return std::string(text.substr(pos, NextCharacter(text, pos) - pos));
}

// A whole number in plain decimal, without exponent or fraction.
std::string WholeNumberText(double value) {
  // Catches negative zero too, which would otherwise be written as "-0".
  if (value == 0.0) {
    return "0";
  }
  // The largest double has 309 digits before the point, so any finite value fits with its sign.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

// 1 gives A, 26 Z, 27 AA, 52 AZ, 53 BA, 702 ZZ, 703 AAA.
std::string LetterSuffix(std::size_t k) {
  // There is no letter for zero, hence the decrement before each division. For 28: 27 % 26 = 1
  // gives B and leaves 1, then 0 gives A, so the result is "AB".
  std::string letters;
  while (k > 0) {
    --k;
    letters.insert(letters.begin(), static_cast<char>('A' + k % 26));
    k /= 26;
  }
  return letters;
}

// Counting starts at 1: with letters, a k of 0 would add nothing after the separator.
std::string SuffixedName(const std::string& name, std::size_t k, bool useLetters, char separator) {
  std::string suffixed = name;
  if (separator != '\0') {
    suffixed += separator;
  }
  suffixed += useLetters ? LetterSuffix(k) : std::to_string(k);
  return suffixed;
}

// Total number of bytes by which the names exceed the maximum. ShortenNames compares it between
// passes to see whether a pass gained anything. The comparison in the loop keeps the unsigned
// subtraction from wrapping.
std::size_t Excess(const StringList& names, std::size_t maximum) {
  std::size_t excess = 0;
  for (const std::string& name : names) {
    excess += name.size() > maximum ? name.size() - maximum : 0;
  }
  return excess;
}

bool AnyLongerThan(const StringList& names, std::size_t maximum) {
  return std::any_of(names.begin(), names.end(), [maximum](const std::string& n) { return n.size() > maximum; });
}

bool ContainsIn(const StringList& names, const std::string& part) {
  return std::any_of(names.begin(), names.end(),
                     [&part](const std::string& n) { return n.find(part) != std::string::npos; });
}

// Unique names of at most `maximum` bytes: a name that the numbering pushes
// over the maximum gives up as much of its end as its number needs, and the
// names are numbered again. Only a maximum too small for the number itself
// leaves a name longer (keeping the names apart matters more).
void MakeNamesUniqueWithin(StringList& names, std::size_t maximum) {
  // Numbers a copy each round, so suffixes never pile up on the names themselves. With "Speed80"
  // twice and a maximum of 7, "Speed801" is too long, both names become "Speed8", and the next
  // round gives "Speed81" and "Speed82". Every further round needs a name that lost at least one
  // byte, so the loop ends.
  for (;;) {
    StringList unique = names;
    MakeNamesUnique(unique, false, '\0');
    bool cut = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (unique[i].size() <= maximum) {
        continue;
      }
      // Zero for a name that was not repeated; such a name is cut to the maximum itself.
      const std::size_t suffix = unique[i].size() - names[i].size();
      if (suffix < maximum) {
        const std::string_view shorter = CutUtf8(names[i], maximum - suffix);
        if (shorter.size() < names[i].size()) {
          names[i] = std::string(shorter);
          cut = true;
        }
      }
    }
    if (!cut) {
      names = std::move(unique);
      return;
    }
  }
}

void TrimSeparatorsAtBothEnds(std::string& name) {
  for (const char c : {' ', '_', '-'}) {
    TrimLeft(name, c);
    TrimRight(name, c);
  }
}

// One pass of the abbreviation of a list; returns the new progress flag,
// or false with `done` set when the names were shortened word by word.
bool AbbreviateCommonPart(StringList& names, std::size_t maximum, bool& done) {
  StringList longNames;
  for (const std::string& name : names) {
    if (name.size() > maximum) {
      longNames.push_back(name);
    }
  }
  std::string common = GetMostCommonSubstring(names);
  // Shrinking a part that no overlong name holds would not help, so the search is then repeated
  // among the overlong names alone. That gives an empty text when there are fewer than two of
  // them.
  if (!ContainsIn(longNames, common)) {
    common = GetMostCommonSubstring(longNames);
  }
  if (common.empty()) {
    for (std::string& name : names) {
      if (name.size() > maximum) {
        name = ShortenName(name, maximum);
      }
    }
    done = true;
    return false;
  }
  const std::string abbreviation = AbbreviateText(common, 3);
  StringList abbreviated = names;
  std::size_t longestChanged = 0;
  bool anyChanged = false;
  for (std::string& name : abbreviated) {
    if (name.find(common) == std::string::npos) {
      continue;
    }
    // Not guaranteed: the abbreviation can be a single character of four bytes, as long as a
    // common part of four bytes.
    if (abbreviation.size() < common.size()) {
      ReplaceAllInPlace(name, common, abbreviation);
    }
    anyChanged = true;
    longestChanged = std::max(longestChanged, name.size());
  }
  bool progress = false;
  // Abbreviating was not enough, so the common part is removed from the original names altogether.
  // If that would leave a name empty, the abbreviated names are kept and progress stays false,
  // which ends the passes.
  if (anyChanged && longestChanged > maximum) {
    StringList removed = names;
    for (std::string& name : removed) {
      ReplaceAllInPlace(name, common, "");
    }
    if (std::none_of(removed.begin(), removed.end(), [](const std::string& n) { return n.empty(); })) {
      names = std::move(removed);
      progress = true;
    } else {
      // Copied, not moved, because the return statement still measures the abbreviated list.
      names = abbreviated;
    }
  } else {
    names = abbreviated;
    progress = AnyLongerThan(abbreviated, maximum);
  }
  for (std::string& name : names) {
    TrimSeparatorsAtBothEnds(name);
  }
  return progress && AnyLongerThan(abbreviated, maximum);
}

}  // namespace

std::string IncrementCopyCounter(const std::string& name) {
  if (name.empty()) {
    return "(1)";
  }
  // The closing bracket must end the name. Nine digits at most keep the raised number, up to
  // 1000000000, within a 32-bit int.
  static const char* const kCounterPatterns[] = {
      "[(](\\d{1,9})[)]$", "[{](\\d{1,9})[}]$", "[\\[](\\d{1,9})[\\]]$", "[<](\\d{1,9})[>]$"};
  std::string digits;
  for (const char* pattern : kCounterPatterns) {
    digits = RegexSearchLastGroup(name, pattern, true);
    if (!digits.empty()) {
      break;
    }
  }
  if (digits.empty()) {
    return name + " (1)";
  }
  // The counter is the last thing before the closing bracket, so the search runs from the end; in
  // "7 (7)" a search from the front would raise the name's own 7.
  const std::size_t at = name.rfind(digits);
  return name.substr(0, at) + std::to_string(StringToInt(digits) + 1) + name.substr(at + digits.size());
}

bool MakeNamesUnique(StringList& names, bool useLetters, char separator) {
  std::unordered_map<std::string, std::size_t> occurrences;
  for (const std::string& name : names) {
    ++occurrences[name];
  }
  if (occurrences.size() == names.size()) {
    return false;
  }
  // The suffixes already given out count as taken too, so that two groups
  // ("x1" twice, "x" eleven times) never meet at the same name.
  std::unordered_set<std::string> taken(names.begin(), names.end());
  // Zero means no suffix. The names are rewritten only after all numbers are given out, because
  // the scans below still compare the original names. For "a", "a1", "a" the suffix 1 is taken, so
  // the two "a" get 2 and 3.
  std::vector<std::size_t> numbers(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (numbers[i] != 0 || occurrences[names[i]] < 2) {
      continue;
    }
    std::size_t n = 1;
    for (std::size_t j = i; j < names.size(); ++j) {
      if (names[j] != names[i]) {
        continue;
      }
      while (taken.contains(SuffixedName(names[i], n, useLetters, separator))) {
        ++n;
      }
      taken.insert(SuffixedName(names[i], n, useLetters, separator));
      numbers[j] = n++;
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (numbers[i] != 0) {
      names[i] = SuffixedName(names[i], numbers[i], useLetters, separator);
    }
  }
  return true;
}

std::string AbbreviateText(const std::string& text, std::size_t maximum) {
  if (text.size() <= maximum) {
    return text;
  }
  const std::string cleaned = ReplaceAll(text, "Copy of", "");
  StringList words;
  SplitString(cleaned, words, " ", true);
  // The first character of the cleaned text may be the blank left behind by "Copy of": "Copy of
  // Wind" gives " ".
  if (words.size() <= 1) {
    return CharacterAt(cleaned, 0);
  }
  std::size_t total = 0;
  std::size_t shortest = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    total += words[i].size();
    // The strict comparison keeps the first of equally short words.
    if (words[i].size() < words[shortest].size()) {
      shortest = i;
    }
  }
  if (total <= maximum) {
    return JoinStrings(words, "");
  }
  const std::string& s = words[shortest];
  if (s.size() > maximum) {
    return CharacterAt(words.front(), 0);
  }
  // An initial is put only before a number that is not the first word and leaves room for it.
  // "Speed 80" with a maximum of 3 gives "S80", while "Speed 80 m" gives just "m".
  if (shortest == 0 || s.size() == maximum || s.find_first_not_of("0123456789+,-. ") != std::string::npos) {
    return s;
  }
  return CharacterAt(words.front(), 0) + s;
}

std::string ShortenName(const std::string& name, std::size_t maximum) {
  StringList words;
  if (SplitString(name, words, " _", false) < 2) {
    SplitAtCapitals(name, words);
  }
  if (words.empty()) {
    return name;
  }
  std::string result = words.front();
  std::size_t length = result.size();
  // Each further word costs its size plus one blank. "Wind speed at 80m" with a maximum of 12
  // counts 4, then 10, then 13, and so stops at "Wind speed". The final cut matters when the first
  // word alone is too long.
  for (std::size_t k = 1; length < maximum && k < words.size(); ++k) {
    length += words[k].size() + 1;
    if (length >= maximum) {
      break;
    }
    result += ' ';
    result += words[k];
  }
  return std::string(CutUtf8(result, maximum));
}

StringList ShortenNames(const StringList& list, std::size_t maximum, const std::string& baseName) {
  StringList names = list;
  if (!AnyLongerThan(names, maximum)) {
    MakeNamesUniqueWithin(names, maximum);
    return names;
  }
  if (names.size() == 1) {
    std::string name = ShortenName(names.front(), maximum);
    // Normalising can lengthen a text that holds invalid bytes, so the cut has to follow it.
    NormaliseUtf8(name);
    return {std::string(CutUtf8(name, maximum))};
  }
  if (names.size() > 50) {
    std::string base = baseName;
    NormaliseUtf8(base);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string number = std::to_string(i + 1);
      // The position number takes its bytes first and the base gets the rest: with a maximum of 4,
      // "Dataset" gives "Dat1" at position 1 but "D120" at position 120. A number that fills the
      // maximum leaves no base at all.
      const std::size_t room = maximum > number.size() ? maximum - number.size() : 0;
      names[i] = std::string(CutUtf8(base, room)) + number;
    }
    return names;
  }
  std::size_t excess = Excess(names, maximum);
  bool progress = true;
  // Runs until nothing is too long, a pass gains no bytes, or 100 passes are done. For "Anemometer
  // 80m North" and the same at 60m and 40m, with a maximum of 8, the first pass drops "Anemometer"
  // and leaves "80m North"; the second turns "0m North" into "0m" and leaves "80m".
  for (int pass = 0; excess > 0 && progress && pass < 100; ++pass) {
    bool done = false;
    progress = AbbreviateCommonPart(names, maximum, done);
    if (done) {
      break;
    }
    const std::size_t before = excess;
    excess = Excess(names, maximum);
    progress = progress && excess < before;
  }
  for (std::string& name : names) {
    if (name.size() > maximum) {
      name = GetInitials(name);
    }
    if (name.size() > maximum) {
      name = std::string(CutUtf8(name, maximum));
    }
    NormaliseUtf8(name);
  }
  // Has to come last: initials and cuts can make names equal, and normalising can push one over
  // the maximum again.
  MakeNamesUniqueWithin(names, maximum);
  return names;
}

StringList MakeSingleLetterCodes(const StringList& names) {
  // Where a name stands in its search for a code. Mode 0 takes word initials, 1 the characters of
  // the cleaned text, 2 those of the original name, 3 the letters A to Z. The position is a word
  // index in mode 0, a byte offset in modes 1 and 2, and a letter index in mode 3.
  struct SSource {
    std::string working;
    StringList words;
    int mode = 0;
    std::size_t position = 0;
  };
  std::vector<SSource> sources(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string working = name;
    // A name made of digits alone keeps them. "80-1" loses its digits and its dash, is then empty
    // and falls back to the full name, so its code is "8".
    if (working.find_first_not_of("0123456789") != std::string::npos) {
      RemoveCharacters(working, "0123456789");
    }
    RemoveCharacter(working, '-');
    working = Trim(working, " ");
    if (working.empty()) {
      working = name;
    }
    SplitString(working, sources[i].words, " ", false);
    sources[i].working = std::move(working);
  }

  const auto codeOf = [&names](const SSource& s, std::size_t i) {
    std::string code;
    switch (s.mode) {
      case 0:
        if (s.position < s.words.size()) {
          code = CharacterAt(s.words[s.position], 0);
        }
        break;
      case 1:
        code = CharacterAt(s.working, s.position);
        break;
      case 2:
        code = CharacterAt(names[i], s.position);
        break;
      default:
        code.push_back(static_cast<char>('A' + s.position));
        break;
    }
    if (code.empty()) {
      code.push_back('X');  // also past the last word
    }
    // Only ASCII letters are raised; a multi-byte character is used as it stands.
    if (code.size() == 1 && code[0] >= 'a' && code[0] <= 'z') {
      code[0] = static_cast<char>(code[0] - 'a' + 'A');
    }
    return code;
  };
  // Moves a name on to its next candidate; false when none is left.
  const auto moveOn = [&names](SSource& s, std::size_t i) {
    switch (s.mode) {
      case 0:
        if (s.position + 1 < s.words.size()) {
          ++s.position;
        } else {
          s.mode = 1;  // the first word's initial was tried already
          s.position = NextCharacter(s.working, 0);
        }
        return true;
      case 1:
        s.position = NextCharacter(s.working, s.position);
        if (s.position >= s.working.size()) {
          s.mode = 2;
          s.position = 0;
        }
        return true;
      case 2:
        s.position = NextCharacter(names[i], s.position);
        if (s.position >= names[i].size()) {
          s.mode = 3;
          s.position = 0;
        }
        return true;
      default:
        if (s.position >= 25) {
          return false;
        }
        ++s.position;
        return true;
    }
  };

  StringList codes(names.size());
  // Each round recomputes all codes and moves a single name on by one candidate. Names only move
  // forward through a finite list, so the search ends; when the name in conflict has no candidate
  // left, the codes are returned with their duplicates. "Speed" and "Sun" both start at S, then
  // "Sun" moves on to U.
  for (;;) {
    std::unordered_map<std::string, std::vector<std::size_t>> holders;
    for (std::size_t i = 0; i < names.size(); ++i) {
      codes[i] = codeOf(sources[i], i);
      holders[codes[i]].push_back(i);
    }
    std::size_t conflict = names.size();
    for (std::size_t i = 0; i < names.size() && conflict == names.size(); ++i) {
      // A blank taken from inside a name is no usable code and counts as a conflict, even if no
      // other name has it.
      if (codes[i].find_first_not_of(' ') == std::string::npos) {
        conflict = i;
      } else if (const auto& held = holders[codes[i]]; held.size() > 1 && held.front() == i) {
        // Holders are listed in ascending order, so the earliest name keeps the code and the
        // second one moves.
        conflict = held[1];
      }
    }
    if (conflict == names.size() || !moveOn(sources[conflict], conflict)) {
      return codes;
    }
  }
}

std::string GetWholeNumberText(const std::string& text) {
  // A text without a digit, sign or separator is turned away before conversion, so that "abc"
  // gives an empty text whatever number the conversion would return.
  if (text.find_first_of("0123456789+,-.") == std::string::npos) {
    return {};
  }
  const float value = static_cast<float>(StringToDouble(text));
  if (!std::isfinite(value) || value != std::trunc(value)) {
    return {};
  }
  return WholeNumberText(value);
}

std::string GetInitials(const std::string& name) {
  std::string initials;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') {
      initials += c;
    }
  }
  if (initials.empty()) {
    const auto letter = std::find_if(name.begin(), name.end(),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    if (letter != name.end()) {
      initials += *letter;
    }
  }
  initials += GetWholeNumberText(name);
  // Reached when there is neither an ASCII letter nor a whole number: "12.5" is rounded to "13",
  // and "..." ends as "0". The result is therefore never empty.
  if (initials.empty()) {
    const double value = StringToDouble(name);
    initials = std::isfinite(value) ? WholeNumberText(RoundToDecimals(value, 0)) : "0";
  }
  return initials;
}

std::string GetCommonPrefix(std::string_view a, std::string_view b) {
  // Stops at the end of the shorter text. The comparison is by bytes, so the prefix can end inside
  // a multi-byte character.
  const auto ends = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return std::string(a.begin(), ends.first);
}

std::string GetLongestCommonSubstring(std::string_view a, std::string_view b) {
  // run[j]: length of the common prefix of a[i..] and b[j..], one row per i
  // from the last to the first; of equal lengths the smallest i, then the
  // smallest j wins, as a scan from the left would find them.
  std::vector<std::size_t> next(b.size() + 1, 0);
  // Two rows are enough, since a run at i depends only on the row for i + 1. The extra last entry
  // stays 0 in both, which spares a bounds check at the end of `b`.
  std::vector<std::size_t> run(b.size() + 1, 0);
  std::size_t bestLength = 0;
  std::size_t bestStart = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    bool rowHasBest = false;
    for (std::size_t j = 0; j < b.size(); ++j) {
      run[j] = a[i] == b[j] ? next[j + 1] + 1 : 0;
      // An equal length replaces the best once per row, so a smaller i wins but a later j in the
      // same row does not. For "abXcd" and "cdYab", "cd" is found first and then gives way to
      // "ab".
      if (run[j] > bestLength || (run[j] == bestLength && run[j] > 0 && !rowHasBest)) {
        bestLength = run[j];
        bestStart = i;
        rowHasBest = true;
      }
    }
    std::swap(run, next);
  }
  return std::string(a.substr(bestStart, bestLength));
}

std::string GetMostCommonSubstring(const StringList& names) {
  if (names.size() < 2) {
    return {};
  }
  struct SCandidate {
    std::string text;
    float rank;
  };
  std::vector<SCandidate> candidates;
  const float count = static_cast<float>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      std::string common = Trim(GetLongestCommonSubstring(names[i], names[j]), " ");
      // Parts of 3 bytes or fewer are skipped, as are parts another pair has already given.
      if (common.size() <= 3 || std::any_of(candidates.begin(), candidates.end(),
                                             [&common](const SCandidate& c) { return c.text == common; })) {
        continue;
      }
      const auto holders = std::count_if(names.begin(), names.end(), [&common](const std::string& n) {
        return n.find(common) != std::string::npos;
      });
      const float share = static_cast<float>(holders) / count;
      // The fourth power lets spread outweigh length. Among "Speed 80m North", "Speed 60m North"
      // and "Dir 80m North", "0m North" is in all three and ranks 8, while the longer "80m North"
      // is in two and ranks about 1.8.
      const float rank = share * share * share * share * static_cast<float>(common.size());
      candidates.push_back({std::move(common), rank});
    }
  }
  // Of equal ranks the first candidate wins, so the order of the names can decide.
  const auto best = std::max_element(candidates.begin(), candidates.end(),
                                     [](const SCandidate& a, const SCandidate& b) { return a.rank < b.rank; });
  return best == candidates.end() ? std::string() : best->text;
}

}  // namespace utilities
