/*
 * Builds, cuts, compares and cleans UTF-8 texts in free functions, plus one class that holds a
 * compiled pattern. Lowering and UTF-8 repair share one path: a code point is decoded, mapped and
 * encoded again, and a byte that does not decode is taken as Latin-1. The regex functions fetch
 * their pattern from a cache kept per thread, and treat a bad pattern or an exception while
 * matching as no match. The splitting functions clear the caller's list before they fill it.
 * Conversions to and from UTF-16 turn exceptions into empty texts.
 */
#include "engine/foundation/texts/string_utilities.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/case_table.h"
#include "engine/foundation/texts/required_texts.h"
#include "engine/foundation/texts/text_encoding.h"
#include "platform/debug_output.h"

namespace utilities {
namespace {

bool InSet(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// ---- UTF-8 scanning -------------------------------------------------------

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `i` (0 when there is none) and
// its code point; overlong forms, surrogates and values past U+10FFFF are
// not well-formed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  // The cast matters: where char is signed, a byte such as 0xC3 would be negative and fail the
  // range tests below. The caller must pass an index inside the text, because the first byte is
  // read before the remaining length is looked at.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  const std::size_t left = s.size() - i;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  // 0xC0 and 0xC1 are left out because they could encode just values below 0x80, which would be
  // overlong. Example: C3 84 gives (0x03 << 6) | 0x04 = U+00C4.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (left < 2 || !IsContinuation(byte(i + 1))) return 0;
    cp = (char32_t(b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3) return 0;
    const unsigned char b1 = byte(i + 1);
    // The range of the second byte depends on the first. After E0 it starts at A0, since E0 A0 80
    // is U+0800, the smallest value that needs three bytes. After ED it ends at 9F, since ED 9F BF
    // is U+D7FF, the last value before the surrogates.
    const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
    const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;
    if (b1 < lo || b1 > hi || !IsContinuation(byte(i + 2))) return 0;
    cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4) return 0;
    const unsigned char b1 = byte(i + 1);
    // The same narrowing for four bytes: F0 90 80 80 is U+10000, the first value past three bytes,
    // and F4 8F BF BF is U+10FFFF, the last code point there is.
    const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
    if (b1 < lo || b1 > hi || !IsContinuation(byte(i + 2)) || !IsContinuation(byte(i + 3))) return 0;
    cp = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12) | (char32_t(byte(i + 2) & 0x3F) << 6) |
         (byte(i + 3) & 0x3F);
    return 4;
  }
  return 0;
}

// Writes the shortest form for the value, so what DecodeUtf8 accepts comes back as the same bytes.
// It does not check for surrogates or values past U+10FFFF; its callers pass decoded code points,
// single bytes or table entries.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Rewrites a text code point by code point; a byte that starts no
// well-formed sequence is taken as the Latin-1 character of that value.
template <typename Map>
std::string MapCodePoints(std::string_view text, Map map) {
  std::string out;
  // The extra quarter leaves room for growth, since a stray Latin-1 byte becomes two bytes: FC
  // turns into C3 BC.
  out.reserve(text.size() + text.size() / 4);
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t n = DecodeUtf8(text, i, cp);
    // Taking one byte as a character guarantees progress; with n left at 0 the loop would stay on
    // the same byte for good.
    if (n == 0) {
      cp = static_cast<unsigned char>(text[i]);
      n = 1;
    }
    AppendUtf8(out, map(cp));
    i += n;
  }
  return out;
}

// ---- Case table lookup ----------------------------------------------------

const std::array<char16_t, 0x10000>& LowerCaseTable() {
  // Built on the first call and kept for the life of the program; the language makes this
  // initialisation run once even when several threads arrive together. The table has 65,536
  // entries of two bytes, 128 KB, and lives on the heap. Entries start as themselves, so a
  // character without a pair maps to itself.
  static const auto table = [] {
    auto t = std::make_unique<std::array<char16_t, 0x10000>>();
    std::array<bool, 0x10000> seen{};
    for (std::size_t i = 0; i < t->size(); ++i) {
      (*t)[i] = static_cast<char16_t>(i);
    }
    for (const SUpperLowerPair& pair : UpperLowerPairs) {
      // When a capital occurs in several pairs, the first one counts. Without this test the last
      // would win, and the order of the pairs would change results.
      if (!seen[pair.capital]) {
        seen[pair.capital] = true;
        (*t)[pair.capital] = pair.small;
      }
    }
    return t;
  }();
  return *table;
}

char32_t LowerCodePoint(char32_t cp) {
  // The table ends at U+FFFF, so the test also keeps the index in range.
  return cp < 0x10000 ? LowerCaseTable()[cp] : cp;
}

// ---- Regular expressions --------------------------------------------------

// A pattern compiled, with the texts one of which every match holds.
struct SCompiledPattern {
  std::regex m_regex;
  std::vector<std::string> m_asRequiredTexts;
};

// Compiled patterns of this thread, so that callers in loops do not compile
// the same pattern again; nullptr marks a pattern that does not compile.
// The import types each column with some fifty patterns (label rules in
// both cases, heights by unit), which all stay.
const SCompiledPattern* CompiledPattern(const std::string& pattern, bool caseSensitive) {
  constexpr std::size_t kPatternsKept = 256;
  thread_local std::map<std::pair<std::string, bool>, std::unique_ptr<SCompiledPattern>> cache;
  // The case flag belongs to the key because the same pattern compiles to a different regex with
  // and without icase.
  auto key = std::make_pair(pattern, caseSensitive);
  if (auto it = cache.find(key); it != cache.end()) {
    return it->second.get();
  }
  // Emptying the cache destroys the patterns handed out before. A returned pointer must therefore
  // be used before the next call on the same thread and not be stored.
  if (cache.size() >= kPatternsKept) {
    cache.clear();
  }
  std::unique_ptr<SCompiledPattern> compiled;
  try {
    auto flags = std::regex::ECMAScript;
    if (!caseSensitive) {
      flags |= std::regex::icase;
    }
    // The regex constructor throws on an invalid pattern. The catch below leaves a null entry,
    // which is cached like a good one, so a bad pattern in a loop costs one failed compilation
    // instead of one per call.
    compiled = std::make_unique<SCompiledPattern>(SCompiledPattern{std::regex(pattern, flags), FindRequiredTexts(pattern)});
  } catch (const std::exception&) {
    compiled.reset();
  }
  return cache.emplace(std::move(key), std::move(compiled)).first->second.get();
}

// The compiled pattern when the text may hold a match; null otherwise.
const std::regex* PatternFor(const std::string& text, const std::string& pattern, bool caseSensitive) {
  const SCompiledPattern* compiled = CompiledPattern(pattern, caseSensitive);
  // Looking for the required texts first spares the regex run on texts that cannot match. Null
  // stands for both an invalid pattern and a text ruled out here; callers treat the two alike.
  return compiled != nullptr && HoldsOneOf(text, compiled->m_asRequiredTexts) ? &compiled->m_regex : nullptr;
}

// The whole match and every group of a whole-text match or of a search.
std::size_t RegexGroups(const std::string& text, const std::string& pattern, bool caseSensitive, StringList& groups,
                        bool search) {
  // Cleared before the text is read, so the text must not be an element of this list.
  groups.clear();
  try {
    const std::regex* re = PatternFor(text, pattern, caseSensitive);
    std::smatch match;
    if (re == nullptr || !(search ? std::regex_search(text, match, *re) : std::regex_match(text, match, *re))) {
      return 0;
    }
    for (const auto& group : match) {
      // A group that took no part gives an empty text and still gets its place, so index k stays
      // group k of the pattern.
      groups.push_back(group.str());
    }
  } catch (const std::exception&) {
    // Matching itself can throw, for instance when the library finds a match too complex. Texts
    // gathered so far are dropped, so the caller sees no match rather than half of one.
    groups.clear();
  }
  return groups.size();
}

}  // namespace

// ---- Trimming, removing, replacing ----------------------------------------

std::string Trim(std::string_view text, std::string_view set) {
  const std::size_t first = text.find_first_not_of(set);
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(set);
  // Both ends are inclusive, hence the + 1: for "xxaxx" and the set "x", first and last are both 2
  // and the length is 1.
  return std::string(text.substr(first, last - first + 1));
}

void TrimControlCharacters(std::string& text) { text = Trim(text, ControlCharacters); }

void TrimLeft(std::string& text, char character) {
  const std::size_t first = text.find_first_not_of(character);
  // Without this test a text of nothing but the character would give npos, and erase(0, npos)
  // would empty it.
  if (first != std::string::npos) {
    text.erase(0, first);
  }
}

void TrimRight(std::string& text, char character) {
  const std::size_t last = text.find_last_not_of(character);
  // The guard is needed here too: npos + 1 wraps to 0, and erase(0) would remove the whole text.
  if (last != std::string::npos) {
    text.erase(last + 1);
  }
}

bool RemoveCharacter(std::string& text, char character) {
  const auto size = text.size();
  std::erase(text, character);
  return text.size() != size;
}

bool RemoveCharacters(std::string& text, std::string_view set) {
  const auto size = text.size();
  std::erase_if(text, [set](char c) { return InSet(set, c); });
  return text.size() != size;
}

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  std::string result(text);
  ReplaceAllInPlace(result, search, replacement);
  return result;
}

void ReplaceAllInPlace(std::string& text, std::string_view search, std::string_view replacement) {
  // An empty search text is found at every position, the end included, so the loop below would not
  // finish.
  if (search.empty()) {
    return;
  }
  for (std::size_t pos = text.find(search); pos != std::string::npos;
       pos = text.find(search, pos + replacement.size())) {
    text.replace(pos, search.size(), replacement);
  }
}

// ---- Splitting --------------------------------------------------------------

std::size_t SplitString(std::string_view text, StringList& pieces, std::string_view delimiters,
                        bool skipEmpty) {
  pieces.clear();
  // An empty text gives no pieces even when empty ones are wanted, while a text of one delimiter
  // gives two empty pieces.
  if (text.empty()) {
    return 0;
  }
  std::size_t start = 0;
  // The loop runs one step past the last character so that the end of the text closes the last
  // piece like a delimiter. The end test has to come first in the condition below, as it keeps
  // text[i] from being read there.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || InSet(delimiters, text[i])) {
      if (i > start || !skipEmpty) {
        pieces.emplace_back(text.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  return pieces.size();
}

std::size_t SplitAtCharacter(std::string_view text, StringList& pieces, char delimiter, bool skipEmpty) {
  // The view covers the parameter itself, which outlives the call, and its explicit length of 1
  // lets a zero byte serve as delimiter.
  return SplitString(text, pieces, std::string_view(&delimiter, 1), skipEmpty);
}

StringList SplitAtCharacter(std::string_view text, char delimiter) {
  StringList pieces;
  SplitAtCharacter(text, pieces, delimiter, delimiter == ' ');
  return pieces;
}

std::size_t SplitQuoted(std::string_view text, StringList& pieces, char delimiter, bool skipEmpty) {
  pieces.clear();
  std::string piece;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      // The quote is not added to the piece, and nothing checks that quotes are paired: after an
      // unclosed one the rest of the text, delimiters included, goes into the last piece.
      quoted = !quoted;
    } else if (c == delimiter && !quoted) {
      if (!piece.empty() || !skipEmpty) {
        pieces.push_back(piece);
      }
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!text.empty() && (!piece.empty() || !skipEmpty)) {
    pieces.push_back(piece);
  }
  return pieces.size();
}

std::size_t SplitAtCapitals(std::string_view text, StringList& pieces) {
  pieces.clear();
  const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A piece starts at the first character of a run of capitals or of digits. "WindSpeed80m" has
    // starts at 0, 4 and 9; a text before the first start, such as "wind" in "windSpeed", belongs
    // to no piece.
    const bool upperStart = isUpper(text[i]) && (i == 0 || !isUpper(text[i - 1]));
    const bool digitStart = isDigit(text[i]) && (i == 0 || !isDigit(text[i - 1]));
    if (upperStart || digitStart) {
      starts.push_back(i);
    }
  }
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    if (end - starts[k] > 1) {
      pieces.emplace_back(text.substr(starts[k], end - starts[k]));
    }
  }
  return pieces.size();
}

// ---- Joining and list texts -------------------------------------------------

std::string JoinStrings(const StringList& items, std::string_view separator, std::string_view lastSeparator) {
  std::string result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An empty item adds neither text nor separator, so {"a", "", "c"} joins as "a, c".
    if (i > 0 && !items[i].empty()) {
      result += separator;
    }
    result += items[i];
  }
  // The last separator is put in afterwards by replacing the last one found in the joined text.
  // Choosing it inside the loop would need to know whether later items are empty: in {"a", "b",
  // ""} it belongs before "b".
  if (!items.empty() && !lastSeparator.empty() && lastSeparator != separator && !separator.empty()) {
    const std::size_t pos = result.rfind(separator);
    if (pos != std::string::npos) {
      result.replace(pos, separator.size(), lastSeparator);
    }
  }
  return result;
}

std::string JoinAsList(const StringList& items) {
  if (items.empty()) {
    return {};
  }
  // A single item is returned untouched; passed through JoinStrings, an item "x, y" would have its
  // own comma replaced and read "x and y".
  if (items.size() == 1) {
    return items.front();
  }
  return JoinStrings(items, ", ", " and ");
}

// Unlike JoinStrings this keeps the separator for empty items, so {"a", "", "b"} gives "a||b" and
// the positions survive.
std::string JoinWithCharacter(const StringList& items, char character) {
  std::string result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      result += character;
    }
    result += items[i];
  }
  return result;
}

std::string GetQuotedList(const StringList& items) {
  std::string result;
  const std::size_t n = items.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) {
      // Two items are set apart by a space and "and"; from three on, commas come in and one also
      // precedes the "and".
      result += n >= 3 ? ", " : " ";
      if (i == n - 1) {
        result += "and ";
      }
    }
    result += "'" + items[i] + "'";
  }
  return result;
}

std::string GetQuotedListFromText(std::string_view barSeparated) {
  StringList items;
  // Empty parts are kept, so "a||c" lists three items, the middle one as ''.
  SplitAtCharacter(barSeparated, items, '|', false);
  return GetQuotedList(items);
}

std::string GetCountedListText(const StringList& items, std::string_view singular, std::string_view plural,
                               std::size_t maximum) {
  // Only a count of exactly one takes the singular; zero takes the plural, as in "0 columns".
  const std::string noun(items.size() == 1 ? singular : plural);
  if (items.empty() || items.size() > maximum) {
    return UInt64ToString(items.size(), true) + " " + noun;
  }
  return noun + " " + JoinAsList(items);
}

std::string GetLabelledListText(const StringList& items, std::string_view noun, std::size_t maximum) {
  return GetCountedListText(items, noun, std::string(noun) + "s", maximum);
}

std::string AppendWithComma(std::string_view text, std::string_view extra) {
  std::string result(text);
  if (!extra.empty()) {
    if (!result.empty()) {
      result += ", ";
    }
    result += extra;
  }
  return result;
}

std::string AppendUnit(std::string_view text, std::string_view unit) {
  std::string result(text);
  if (!unit.empty()) {
    if (unit != "%") {
      result += ' ';
    }
    result += unit;
  }
  return result;
}

std::string AppendInParentheses(std::string_view text, std::string_view extra) {
  std::string result(text);
  if (!extra.empty()) {
    result += " (";
    result += extra;
    result += ')';
  }
  return result;
}

// ---- Brackets and quotes ----------------------------------------------------

std::string EncloseInBrackets(std::string_view text, char opening) {
  if (text.empty()) {
    return {};
  }
  // Characters without a counterpart below, such as '|' or a quote, close with themselves.
  char closing = opening;
  switch (opening) {
    case '(': closing = ')'; break;
    case '<': closing = '>'; break;
    case '[': closing = ']'; break;
    case '{': closing = '}'; break;
    default: break;
  }
  // A text that already begins and ends with the pair comes back as it is, so enclosing twice does
  // not double the brackets.
  if (text.front() == opening && text.back() == closing) {
    return std::string(text);
  }
  return opening + std::string(text) + closing;
}

std::string QuoteUnlessNumeric(std::string_view text) {
  // This looks at characters and does not parse a number: "2021-01-01" and "1,234" stay unquoted
  // as well, while a space or an exponent letter leads to quotes. An empty text counts as not
  // numeric, but EncloseInBrackets returns it empty without quotes.
  const bool numeric = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.';
  });
  return numeric ? std::string(text) : EncloseInBrackets(text, '\'');
}

bool SplitNameAndParenthesis(std::string_view text, std::string& name, std::string& detail) {
  detail.clear();
  const std::size_t open = text.find('(');
  const std::size_t close = text.find(')');
  // The first '(' and the first ')' decide, in that order. Otherwise the whole text becomes the
  // name, untrimmed, and the detail stays empty.
  if (open == std::string_view::npos || close == std::string_view::npos || open > close) {
    name = std::string(text);
    return false;
  }
  name = Trim(text.substr(0, open), " ");
  // The length leaves out both brackets. What follows the closing one is dropped: " Speed ( m/s )
  // x" gives "Speed" and "m/s".
  detail = Trim(text.substr(open + 1, close - open - 1), " ");
  return true;
}

// ---- Regular expressions ----------------------------------------------------

bool RegexMatch(const std::string& text, const std::string& pattern, bool caseSensitive) {
  try {
    const std::regex* re = PatternFor(text, pattern, caseSensitive);
    return re != nullptr && std::regex_match(text, *re);
  } catch (const std::exception&) {
    return false;
  }
}

bool RegexSearch(const std::string& text, const std::string& pattern, bool caseSensitive) {
  try {
    const std::regex* re = PatternFor(text, pattern, caseSensitive);
    return re != nullptr && std::regex_search(text, *re);
  } catch (const std::exception&) {
    return false;
  }
}

std::string RegexSearchLastGroup(const std::string& text, const std::string& pattern, bool caseSensitive) {
  try {
    const std::regex* re = PatternFor(text, pattern, caseSensitive);
    std::smatch match;
    if (re == nullptr || !std::regex_search(text, match, *re)) {
      return {};
    }
    // Entry 0 is the whole match, so for a pattern without groups the last entry is the match
    // itself; there is at least this one after a successful search.
    const auto& last = match[match.size() - 1];
    return last.matched ? last.str() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

std::size_t RegexMatchGroups(const std::string& text, const std::string& pattern, bool caseSensitive,
                             StringList& groups) {
  return RegexGroups(text, pattern, caseSensitive, groups, false);
}

std::size_t RegexSearchGroups(const std::string& text, const std::string& pattern, bool caseSensitive,
                              StringList& groups) {
  return RegexGroups(text, pattern, caseSensitive, groups, true);
}

std::string EscapeRegex(std::string_view text) {
  // The minus is missing here because it has a meaning just inside a bracket class. The escaped
  // text can thus be placed anywhere in a pattern except between [ and ].
  static constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}";
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 4);
  for (const char c : text) {
    if (kSpecial.find(c) != std::string_view::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string BoundForRegex(std::string_view text) { return std::string(CutUtf8(text, MaxRegexSubjectLength)); }

// Defined here and merely declared in the class, so that users of the header do not pull in
// <regex>.
struct CStoredPattern::SCompiled {
  std::regex m_regex;
};

CStoredPattern::CStoredPattern(const std::string& pattern, bool caseSensitive) {
  // Checked before compiling, so a long pattern costs nothing. The pointer stays null, which is
  // what IsValid and Matches test.
  if (pattern.size() > MaxStoredPatternLength) {
    return;
  }
  // The polynomial flag of the standard library selects its automaton that
  // walks the text once instead of recursing per character.
  auto flags = std::regex::ECMAScript | std::regex_constants::__polynomial;
  if (!caseSensitive) {
    flags |= std::regex::icase;
  }
  try {
    m_pCompiled = std::make_unique<const SCompiled>(SCompiled{std::regex(pattern, flags)});
  } catch (const std::exception&) {
    m_pCompiled.reset();
  }
}

// Defaulted here and not in the class, because unique_ptr needs the complete SCompiled to delete
// it.
CStoredPattern::~CStoredPattern() = default;

bool CStoredPattern::Matches(std::string_view text) const {
  if (m_pCompiled == nullptr) {
    return false;
  }
  try {
    // The match covers the cut text, so whatever lies past the bound has no say in the result. The
    // cut is a view and copies nothing.
    const std::string_view bounded = CutUtf8(text, MaxRegexSubjectLength);
    return std::regex_match(bounded.begin(), bounded.end(), m_pCompiled->m_regex);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Case ---------------------------------------------------------------------

void ToLowerCase(std::string& text) {
  // In place while every letter keeps its encoded length, which is the
  // common case; the rest of the text is rebuilt from the first exception.
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b >= 'A' && b <= 'Z') {
        text[i] = static_cast<char>(b + ('a' - 'A'));
      }
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(text, i, cp);
    const char32_t lower = n == 0 ? cp : LowerCodePoint(cp);
    // A character that has no small letter in the table, or is one already, is stepped over
    // without being encoded.
    if (n != 0 && lower == cp) {
      i += n;
      continue;
    }
    std::string encoded;
    AppendUtf8(encoded, lower);
    if (n == 0 || encoded.size() != n) {
      // Everything before i is lowered already and is kept. A malformed byte ends up here too: "M"
      // FC "LLER" keeps "m" and rebuilds the rest as C3 BC "ller".
      text = text.substr(0, i) + MapCodePoints(std::string_view(text).substr(i), LowerCodePoint);
      return;
    }
    text.replace(i, n, encoded);
    i += n;
  }
}

bool AreEqualIgnoringCase(std::string_view a, std::string_view b) {
  // Lengths are compared in bytes before lowering, so two texts of different length are unequal
  // even if their lowered forms would agree.
  if (a.size() != b.size()) {
    return false;
  }
  if (a == b) {
    return true;
  }
  // Letter by letter while both are ASCII, which nearly every text is:
  // no copies. The first byte of another letter hands over to the whole
  // rule (another letter may change its length when lowered).
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; };
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca >= 0x80 || cb >= 0x80) {
      break;
    }
    if (lower(ca) != lower(cb)) {
      return false;
    }
  }
  if (i == a.size()) {
    return true;
  }
  // The ASCII part before i is known to agree, but both texts are lowered from the start, which
  // keeps the rule for malformed bytes in one place.
  std::string la(a);
  std::string lb(b);
  ToLowerCase(la);
  ToLowerCase(lb);
  return la == lb;
}

bool StringToBool(std::string_view text) {
  return AreEqualIgnoringCase(text, "yes") || AreEqualIgnoringCase(text, "true") ||
         AreEqualIgnoringCase(text, "1");
}

void LowerCaseFirstLetter(std::string& text) {
  if (text.empty()) {
    return;
  }
  std::string first(1, text.front());
  ToLowerCase(first);
  text.replace(0, 1, first);
}

void ToUpperCaseAscii(std::string& text) {
  for (char& c : text) {
    // toupper is defined for unsigned char values and EOF; without the cast, bytes from 0x80 up
    // could arrive as negative numbers. It works byte by byte, so the length does not change.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
}

bool SortIgnoringCase(StringList& items) {
  const auto folded = [](const std::string& s) {
    std::string f(s);
    for (char& c : f) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return f;
  };
  // Each key is the folded text with the item's old index, so folding happens once per item and
  // not in every comparison.
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    keys.emplace_back(folded(items[i]), i);
  }
  // Just the folded text is compared, and the stable sort leaves items that differ in ASCII case
  // alone, such as "a" and "A", in their given order.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  bool changed = false;
  StringList sorted;
  sorted.reserve(items.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    changed = changed || keys[i].second != i;
    // Each old index occurs once among the keys, so no item is moved from twice.
    sorted.push_back(std::move(items[keys[i].second]));
  }
  items = std::move(sorted);
  return changed;
}

// ---- Cleaning and conversion --------------------------------------------------

std::string KeepNameCharacters(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
        c == '_') {
      kept += c;
    }
  }
  // Trimming follows the filter, because a dropped character can leave a space at the end: "Speed
  // (#)" is first reduced to "Speed ".
  return Trim(kept, ControlCharacters);
}

std::string CleanLabel(std::string_view text) {
  std::string kept;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Control bytes and 0x7F vanish wherever they stand, so a tab between two words joins them.
    // Bytes from 0x80 up are kept for NormaliseUtf8 to repair later.
    if ((b >= 0x20 && b <= 0x7E) || b >= 0x80) {
      kept += c;
    }
  }
  if (kept.empty()) {
    return {};
  }
  std::string label = Trim(kept, "+*_ =. ");
  const std::size_t last = label.find_last_not_of('-');
  // Trailing dashes go after the trim, so what they uncover stays: "Wind speed.--" keeps its full
  // stop. A label of nothing but dashes becomes empty, where CleanIDText would keep it.
  label.erase(last == std::string::npos ? 0 : last + 1);
  NormaliseUtf8(label);
  return label;
}

std::string CleanIDText(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 0x20 && b <= 0x7E) || b >= 0x80) {
      kept += c;
    }
  }
  std::string id = Trim(kept, "+*_ =.");
  if (id.find_first_not_of('-') != std::string::npos) {
    id.erase(id.find_last_not_of('-') + 1);
  }
  // The way to UTF-16 and back serves as the validity test: a failed conversion gives an empty
  // text, and that converts to an empty text again. CleanLabel repairs such bytes instead.
  return UTF8FromWChar(WCharFromUTF8(id));
}

void NormaliseUtf8(std::string& text) {
  // The mapping changes nothing; the repair comes from decoding and encoding. Well-formed text
  // keeps its bytes, so a second call has no effect.
  text = MapCodePoints(text, [](char32_t cp) { return cp; });
}

std::string_view CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) {
    return text;
  }
  std::size_t n = limit;
  // text[n] is the first byte to be cut off; if it continues a character, the cut moves back to
  // that character's first byte. With 61 C3 A4 and a limit of 2, n goes from 2 to 1 and "a"
  // remains. The result is a view and lives no longer than the caller's text.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
    --n;
  }
  return text.substr(0, n);
}

std::string UTF8FromWChar(std::u16string_view text) {
  try {
    return UTF8FromWChar_PerOS(text);
  } catch (const std::exception&) {
    return {};
  }
}

std::u16string WCharFromUTF8(std::string_view text) {
  try {
    return WCharFromUTF8_PerOS(text);
  } catch (const std::exception&) {
    return {};
  }
}

// ---- Debugging aids -----------------------------------------------------------

void OutputDebugText(std::string_view text) { platform::WriteDebugOutput(text); }

bool IsDebugTextWanted() { return platform::IsDebugOutputEnabled(); }

void TraceTimePoint(std::u16string_view text, bool showElapsed) {
  static std::atomic<std::int64_t> previous{0};
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  // The value is shared by all threads, and the exchange reads and replaces it in one step, so no
  // two calls measure from the same earlier point. On the first call it is still 0, and the
  // elapsed time shown is the clock's whole reading.
  const std::int64_t before = previous.exchange(now);
  std::ostringstream line;
  line << "tp: " << now;
  if (showElapsed) {
    line << "; elapsed: " << static_cast<double>(now - before) / 1e9 << "sec";
  }
  line << "; " << UTF8FromWChar(text);
  OutputDebugText(line.str());
}

}  // namespace utilities
