#pragma once
// Text helpers used across the system. Texts are UTF-8 byte strings unless a
// function takes UTF-16 (std::u16string).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace utilities {

// The default white space of every trim: bytes 0x01 to 0x20 and 0x7F.
inline constexpr std::string_view ControlCharacters =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20\x7F";
// Put between the parts of compound texts (a frame's nickname and a label).
inline constexpr std::string_view CompoundTextSeparator = "~";

using StringList = std::vector<std::string>;

// Trimming, removing, replacing.
std::string Trim(std::string_view text, std::string_view set = ControlCharacters);
void TrimControlCharacters(std::string& text);
// Remove the leading (trailing) run of a character unless the text is made
// of nothing else.
void TrimLeft(std::string& text, char character);
void TrimRight(std::string& text, char character);
bool RemoveCharacter(std::string& text, char character);
bool RemoveCharacters(std::string& text, std::string_view set);
// Scans left to right and continues after each inserted replacement.
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);
void ReplaceAllInPlace(std::string& text, std::string_view search, std::string_view replacement);

// Splitting; each clears the list and returns the number of pieces.
std::size_t SplitString(std::string_view text, StringList& pieces, std::string_view delimiters,
                        bool skipEmpty);
std::size_t SplitAtCharacter(std::string_view text, StringList& pieces, char delimiter, bool skipEmpty);
// Skips empty pieces exactly when the delimiter is the space.
StringList SplitAtCharacter(std::string_view text, char delimiter);
// Double quotes toggle quoting and are dropped; delimiters inside quotes
// belong to the piece. The text after the last delimiter is the last piece.
std::size_t SplitQuoted(std::string_view text, StringList& pieces, char delimiter, bool skipEmpty);
// "WindSpeed80m" gives "Wind", "Speed", "80m"; one-character pieces are dropped.
std::size_t SplitAtCapitals(std::string_view text, StringList& pieces);

// Joining and list texts.
std::string JoinStrings(const StringList& items, std::string_view separator, std::string_view lastSeparator = {});
std::string JoinAsList(const StringList& items);  // "a, b and c"
std::string JoinWithCharacter(const StringList& items, char character);
std::string GetQuotedList(const StringList& items);  // 'a', 'b', and 'c'
std::string GetQuotedListFromText(std::string_view barSeparated);
// "12 columns" when empty or longer than the maximum, else "columns a, b and c".
std::string GetCountedListText(const StringList& items, std::string_view singular, std::string_view plural,
                               std::size_t maximum);
std::string GetLabelledListText(const StringList& items, std::string_view noun, std::size_t maximum);
std::string AppendWithComma(std::string_view text, std::string_view extra);
std::string AppendUnit(std::string_view text, std::string_view unit);
std::string AppendInParentheses(std::string_view text, std::string_view extra);

// Brackets and quotes.
std::string EncloseInBrackets(std::string_view text, char opening);
std::string QuoteUnlessNumeric(std::string_view text);
bool SplitNameAndParenthesis(std::string_view text, std::string& name, std::string& detail);

// Regular expressions (ECMAScript). An invalid pattern matches nothing.
bool RegexMatch(const std::string& text, const std::string& pattern, bool caseSensitive);
bool RegexSearch(const std::string& text, const std::string& pattern, bool caseSensitive);
std::string RegexSearchLastGroup(const std::string& text, const std::string& pattern, bool caseSensitive);
// The whole match first, then every group; the count of texts.
std::size_t RegexMatchGroups(const std::string& text, const std::string& pattern, bool caseSensitive,
                             StringList& groups);
// The same for the first match found anywhere in the text (an unmatched
// group gives an empty text); 0 and no texts when nothing matches.
std::size_t RegexSearchGroups(const std::string& text, const std::string& pattern, bool caseSensitive,
                              StringList& groups);
// The text with every character that means something in a pattern escaped,
// so that the result matches the text itself.
std::string EscapeRegex(std::string_view text);
// The regular-expression engine recurses per character: text read from a
// file is cut to this many bytes before a pattern runs on it.
inline constexpr std::size_t MaxRegexSubjectLength = 4096;
// The text cut to MaxRegexSubjectLength bytes (never inside a character).
std::string BoundForRegex(std::string_view text);

// A pattern that comes from stored data (a settings file, a workbook),
// compiled once and matched against many texts. Such a pattern is refused,
// and then matches nothing, when it is longer than MaxStoredPatternLength
// bytes or invalid. It runs on the standard library's polynomial automaton
// (the libstdc++ __polynomial option), whose number of states the library
// caps and whose time grows with that number times the text's length, so no
// pattern can exhaust the stack or backtrack without end; back-references
// need backtracking and make a pattern invalid here, as does a pattern whose
// automaton exceeds the cap. Texts are cut by BoundForRegex before they are
// matched.
inline constexpr std::size_t MaxStoredPatternLength = 1024;
class CStoredPattern {
 public:
  CStoredPattern(const std::string& pattern, bool caseSensitive);
  CStoredPattern(const CStoredPattern&) = delete;
  CStoredPattern& operator=(const CStoredPattern&) = delete;
  ~CStoredPattern();

  bool IsValid() const { return m_pCompiled != nullptr; }
  // The whole (bounded) text matches; false for a refused pattern.
  bool Matches(std::string_view text) const;

 private:
  struct SCompiled;
  std::unique_ptr<const SCompiled> m_pCompiled;
};

// Case, through the system's own table of letter pairs.
void ToLowerCase(std::string& text);
bool AreEqualIgnoringCase(std::string_view a, std::string_view b);
bool StringToBool(std::string_view text);  // "yes", "true" or "1"
void LowerCaseFirstLetter(std::string& text);
void ToUpperCaseAscii(std::string& text);
bool SortIgnoringCase(StringList& items);

// Cleaning and conversion. Bytes that are not valid UTF-8 are read as
// Latin-1 characters, so that such names stay distinct instead of vanishing.
std::string KeepNameCharacters(std::string_view text);
std::string CleanLabel(std::string_view text);
// An identifier made from free text: bytes 0x20 to 0x7E and 0x80 to 0xFF
// kept, "+*_ =." trimmed from both ends, then trailing "-" unless the text
// is nothing else; text that is not UTF-8 becomes empty.
std::string CleanIDText(std::string_view text);
void NormaliseUtf8(std::string& text);
// The first `limit` bytes, backed off so that no character is cut in two.
std::string_view CutUtf8(std::string_view text, std::size_t limit);
// Lenient conversions: an empty text when the input is malformed.
std::string UTF8FromWChar(std::u16string_view text);
std::u16string WCharFromUTF8(std::string_view text);

// Debugging aids.
void OutputDebugText(std::string_view text);
// Whether debug texts go anywhere; a caller whose text costs work to make
// asks first.
bool IsDebugTextWanted();
void TraceTimePoint(std::u16string_view text, bool showElapsed);

}  // namespace utilities
