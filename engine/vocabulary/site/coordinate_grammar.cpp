#include "engine/vocabulary/site/coordinate_grammar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/foundation/texts/ascii_digit.h"

namespace aeolyx_engine_lib {
namespace {

// No coordinate text comes near this length; a longer one is no coordinate.
constexpr std::size_t kMaxCoordinateTextLength = 512;
// The whole digits of a packed number of degrees, minutes and seconds: one
// to three of degrees and two each of minutes and seconds. A number of
// degrees alone never has so many.
constexpr std::size_t kPackedDigitsLeast = 5;
constexpr std::size_t kPackedDigitsMost = 7;

// English, French, Spanish, Italian, Portuguese and German words. A word
// that stands for two hemispheres in different languages ("O", west in
// Spanish and east in German) is none of them.
constexpr std::array kHemisphereWords = {
    SHemisphereWord{"N", 'N'},       SHemisphereWord{"North", 'N'},  SHemisphereWord{"Nord", 'N'},
    SHemisphereWord{"Norte", 'N'},   SHemisphereWord{"S", 'S'},      SHemisphereWord{"South", 'S'},
    SHemisphereWord{"Sud", 'S'},     SHemisphereWord{"Sur", 'S'},    SHemisphereWord{"S\xC3\xBC""d", 'S'},
    SHemisphereWord{"Sul", 'S'},     SHemisphereWord{"E", 'E'},      SHemisphereWord{"East", 'E'},
    SHemisphereWord{"Est", 'E'},     SHemisphereWord{"Este", 'E'},   SHemisphereWord{"Leste", 'E'},
    SHemisphereWord{"Ost", 'E'},     SHemisphereWord{"W", 'W'},      SHemisphereWord{"West", 'W'},
    SHemisphereWord{"Ouest", 'W'},   SHemisphereWord{"Oeste", 'W'},  SHemisphereWord{"Ovest", 'W'},
};

// Characters written for a minus: hyphen-minus, the minus sign, the
// hyphens and dashes, and the small and full-width hyphen-minus.
constexpr std::array<std::string_view, 10> kMinusSigns = {
    "-",           "\xE2\x88\x92", "\xE2\x80\x90", "\xE2\x80\x91", "\xE2\x80\x92",
    "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\x95", "\xEF\xB9\xA3", "\xEF\xBC\x8D",
};
// Marks of degrees (the degree and masculine ordinal signs, the ring
// above, and the bytes of those signs in an 8-bit text), minutes (the
// apostrophe, prime, the right single quote a word processor writes for
// it, the acute accent and its 8-bit byte) and seconds (the same marks
// twice, the double quote and prime, the right double quote, the double
// acute). Longer marks first: a mark that begins another is tried last.
constexpr std::array<std::string_view, 5> kDegreeMarks = {"\xC2\xB0", "\xC2\xBA", "\xCB\x9A", "\xB0", "\xBA"};
constexpr std::array<std::string_view, 5> kMinuteMarks = {"'", "\xE2\x80\xB2", "\xE2\x80\x99", "\xC2\xB4", "\xB4"};
constexpr std::array<std::string_view, 9> kSecondMarks = {
    "\"",           "''",       "\xE2\x80\xB3", "\xE2\x80\x9D", "\xE2\x80\x99\xE2\x80\x99", "\xE2\x80\xB2\xE2\x80\xB2",
    "\xC2\xB4\xC2\xB4", "\xB4\xB4", "\xCB\x9D"};
// Words written for the marks ("45 deg 30 min"), whole and in any case.
constexpr std::array<std::string_view, 4> kDegreeWords = {"deg", "degs", "degree", "degrees"};
constexpr std::array<std::string_view, 4> kMinuteWords = {"min", "mins", "minute", "minutes"};
constexpr std::array<std::string_view, 4> kSecondWords = {"sec", "secs", "second", "seconds"};
// Datum names of a bracketed note after a coordinate ("(WGS 84)").
constexpr std::array<std::string_view, 9> kDatums = {"wgs", "etrs", "nad", "gda", "ed", "itrf", "epsg", "sirgas", "euref"};

enum class EToken { NUMBER, MINUS, PLUS, DEGREE, MINUTE, SECOND, COLON, WORD, COMMA, SEMICOLON };

struct SToken {
  EToken m_eKind;
  std::string m_sText;
  bool m_bBlankBefore = false;
  // Numbers: the value, whether it is whole and whether a comma is its
  // decimal mark.
  double m_dValue = 0.0;
  bool m_bWhole = true;
  bool m_bComma = false;
  // Numbers: the digits before the decimal mark.
  std::size_t m_nWholeDigits = 0;
};

using utilities::IsDigit;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWordAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

template <std::size_t N>
std::size_t SignLengthAt(std::string_view text, std::size_t at, const std::array<std::string_view, N>& signs) {
  for (const std::string_view sign : signs) {
    if (text.substr(at, sign.size()) == sign) {
      return sign.size();
    }
  }
  return 0;
}

// A letter of a word: ASCII, or a byte of a UTF-8 letter ("Süd"), which
// only a whole word of the table can accept.
bool IsWordByte(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (IsAsciiLetter(text[at])) {
    return true;
  }
  // UTF-8 lead and continuation bytes of letters, not of the signs above.
  return c >= 0xC3 && c <= 0xDF ? true : (c >= 0x80 && c <= 0xBF && at > 0 && IsWordByte(text, at - 1));
}

// The text cut into tokens; none when it holds a character no token has.
std::optional<std::vector<SToken>> Tokens(std::string_view text) {
  std::vector<SToken> tokens;
  bool blank = false;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (IsBlankByte(c)) {
      blank = true;
      ++at;
      continue;
    }
    SToken token{EToken::NUMBER, {}, blank};
    blank = false;
    std::size_t length = 0;
    if (IsDigit(c)) {
      length = 1;
      while (at + length < text.size() && IsDigit(text[at + length])) {
        ++length;
      }
      token.m_nWholeDigits = length;
      const std::size_t mark = at + length;
      if (mark + 1 < text.size() && (text[mark] == '.' || text[mark] == ',') && IsDigit(text[mark + 1])) {
        token.m_bWhole = false;
        token.m_bComma = text[mark] == ',';
        length += 2;
        while (at + length < text.size() && IsDigit(text[at + length])) {
          ++length;
        }
      }
      std::string number(text.substr(at, length));
      std::replace(number.begin(), number.end(), ',', '.');
      token.m_dValue = std::strtod(number.c_str(), nullptr);
    } else if ((length = SignLengthAt(text, at, kSecondMarks)) != 0) {
      token.m_eKind = EToken::SECOND;
    } else if ((length = SignLengthAt(text, at, kMinuteMarks)) != 0) {
      token.m_eKind = EToken::MINUTE;
    } else if ((length = SignLengthAt(text, at, kDegreeMarks)) != 0) {
      token.m_eKind = EToken::DEGREE;
    } else if ((length = SignLengthAt(text, at, kMinusSigns)) != 0) {
      token.m_eKind = EToken::MINUS;
    } else if (c == '+' || c == ':' || c == ',' || c == ';') {
      length = 1;
      token.m_eKind = c == '+' ? EToken::PLUS : c == ':' ? EToken::COLON : c == ',' ? EToken::COMMA : EToken::SEMICOLON;
    } else if (IsWordByte(text, at)) {
      token.m_eKind = EToken::WORD;
      while (at + length < text.size() && IsWordByte(text, at + length)) {
        ++length;
      }
      // A full stop closing a word ("Lat.", "N.") is no part of it.
      if (at + length < text.size() && text[at + length] == '.') {
        token.m_sText = std::string(text.substr(at, length));
        tokens.push_back(std::move(token));
        at += length + 1;
        continue;
      }
    } else {
      return std::nullopt;
    }
    token.m_sText = std::string(text.substr(at, length));
    tokens.push_back(std::move(token));
    at += length;
  }
  return tokens;
}

char HemisphereOf(std::string_view word) {
  for (const SHemisphereWord& known : kHemisphereWords) {
    if (SameWordAnyCase(word, known.m_sWord)) {
      return known.m_cLetter;
    }
  }
  return '\0';
}

// The names of a coordinate, which may stand before it in its own field.
constexpr std::array<std::string_view, 2> kLatitudeLabels = {"Latitude", "Lat"};
constexpr std::array<std::string_view, 3> kLongitudeLabels = {"Longitude", "Long", "Lon"};

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [word](std::string_view w) { return SameWordAnyCase(word, w); });
}

bool IsLabel(std::string_view word, char axis) {
  return (axis == 'N' && IsOneOf(word, kLatitudeLabels)) || (axis == 'E' && IsOneOf(word, kLongitudeLabels));
}

bool IsLatitudeLetter(char letter) { return letter == 'N' || letter == 'S'; }
bool IsNegativeLetter(char letter) { return letter == 'S' || letter == 'W'; }

// Reads one coordinate from tokens [at, end); `axis` is 'N' for a latitude,
// 'E' for a longitude, or 0 to take it from the hemisphere.
class CCoordinateRule {
 public:
  CCoordinateRule(std::vector<SToken> tokens, std::size_t begin, std::size_t end)
      : m_aTokens(std::move(tokens)), m_nAt(begin), m_nEnd(end) {}

  std::optional<SCoordinateText> Read(char axis) {
    // The coordinate's own name before it ("Lat: 45.5").
    if (Is(EToken::WORD) && IsLabel(m_aTokens[m_nAt].m_sText, axis)) {
      ++m_nAt;
      if (Is(EToken::COLON)) {
        ++m_nAt;
      }
    }
    int sign = 0;
    if (Is(EToken::MINUS) || Is(EToken::PLUS)) {
      sign = Is(EToken::MINUS) ? -1 : 1;
      ++m_nAt;
    }
    char letter = '\0';
    if (Is(EToken::WORD)) {
      letter = HemisphereOf(m_aTokens[m_nAt].m_sText);
      if (letter == '\0') {
        return std::nullopt;
      }
      ++m_nAt;
    }
    SCoordinateText read;
    if (!ReadNumberForm(read)) {
      return std::nullopt;
    }
    if (Is(EToken::WORD)) {
      const char after = HemisphereOf(m_aTokens[m_nAt].m_sText);
      if (after == '\0' || letter != '\0') {
        return std::nullopt;
      }
      letter = after;
      ++m_nAt;
    }
    if (m_nAt != m_nEnd) {
      return std::nullopt;
    }
    if (letter != '\0' && sign != 0 && (sign < 0) != IsNegativeLetter(letter)) {
      return std::nullopt;
    }
    if (letter == '\0') {
      if (axis == '\0') {
        return std::nullopt;
      }
      const bool latitude = axis == 'N';
      letter = sign < 0 ? (latitude ? 'S' : 'W') : (latitude ? 'N' : 'E');
    } else if (axis != '\0' && IsLatitudeLetter(letter) != (axis == 'N')) {
      return std::nullopt;
    }
    read.m_cHemisphere = letter;
    const double limit = IsLatitudeLetter(letter) ? 90.0 : 180.0;
    if (read.m_dMinutes >= 60.0 || read.m_dSeconds >= 60.0 || std::fabs(read.SignedDegrees()) > limit) {
      return std::nullopt;
    }
    return read;
  }

 private:
  bool Is(EToken kind) const { return m_nAt < m_nEnd && m_aTokens[m_nAt].m_eKind == kind; }

  // A number glued to the token before it.
  bool IsGluedNumber() const { return Is(EToken::NUMBER) && !m_aTokens[m_nAt].m_bBlankBefore; }

  // A letter used as the mark `mark` right after its number ("45d", "30m",
  // "15s"): taken off the word, whose rest ("sN" -> "N") stays a word.
  bool TakeLetterMark(char mark) {
    if (!Is(EToken::WORD) || m_aTokens[m_nAt].m_bBlankBefore || m_aTokens[m_nAt].m_sText.front() != mark) {
      return false;
    }
    std::string& word = m_aTokens[m_nAt].m_sText;
    word.erase(0, 1);
    if (word.empty()) {
      ++m_nAt;
    }
    return true;
  }

  // A separator after degrees (minutes): its mark, the letter, or a colon,
  // with the next number after it; or blanks alone before the next number.
  // `lettered`: the degrees were marked by a letter, so "s" is the seconds'.
  enum class ESeparator { NONE, MARK, COLON, BLANK };
  template <std::size_t N>
  bool TakeMarkWord(const std::array<std::string_view, N>& words) {
    if (Is(EToken::WORD) && IsOneOf(m_aTokens[m_nAt].m_sText, words)) {
      ++m_nAt;
      return true;
    }
    return false;
  }

  template <std::size_t N>
  ESeparator TakeSeparator(EToken mark, const std::array<std::string_view, N>& words, char letter) {
    if (Is(mark)) {
      ++m_nAt;
      return ESeparator::MARK;
    }
    if (TakeMarkWord(words)) {
      return ESeparator::MARK;
    }
    if (letter != '\0' && TakeLetterMark(letter)) {
      return ESeparator::MARK;
    }
    if (Is(EToken::COLON)) {
      ++m_nAt;
      return ESeparator::COLON;
    }
    if (Is(EToken::NUMBER) && m_aTokens[m_nAt].m_bBlankBefore) {
      return ESeparator::BLANK;
    }
    return ESeparator::NONE;
  }

  // Packed degrees, minutes and seconds ("453012" for 45 30 12,
  // "0071500" for 7 15 0): the last four whole digits are the minutes and
  // the seconds, those before them the degrees, the decimals the seconds'.
  static void ReadPacked(const SToken& number, SCoordinateText& read) {
    const std::size_t degreeDigits = number.m_nWholeDigits - 4;
    const auto digitsValue = [&number](std::size_t from, std::size_t count) {
      double value = 0.0;
      for (std::size_t at = from; at < from + count; ++at) {
        value = value * 10.0 + (number.m_sText[at] - '0');
      }
      return value;
    };
    read.m_iParts = 3;
    read.m_dDegrees = digitsValue(0, degreeDigits);
    read.m_dMinutes = digitsValue(degreeDigits, 2);
    std::string seconds = number.m_sText.substr(degreeDigits + 2);
    std::replace(seconds.begin(), seconds.end(), ',', '.');
    read.m_dSeconds = std::strtod(seconds.c_str(), nullptr);
  }

  bool ReadNumberForm(SCoordinateText& read) {
    if (!Is(EToken::NUMBER)) {
      return false;
    }
    const SToken& degrees = m_aTokens[m_nAt++];
    read.m_dDegrees = degrees.m_dValue;
    if (degrees.m_nWholeDigits >= kPackedDigitsLeast && degrees.m_nWholeDigits <= kPackedDigitsMost) {
      ReadPacked(degrees, read);
      return !Is(EToken::NUMBER);
    }
    bool comma = degrees.m_bComma;
    const bool lettered = Is(EToken::WORD) && !m_aTokens[m_nAt].m_bBlankBefore && m_aTokens[m_nAt].m_sText.front() == 'd';
    const ESeparator first = TakeSeparator(EToken::DEGREE, kDegreeWords, 'd');
    if (!Is(EToken::NUMBER) || first == ESeparator::NONE) {
      // Decimal degrees; a colon promises minutes.
      return first != ESeparator::COLON && !IsGluedNumber();
    }
    const SToken& minutes = m_aTokens[m_nAt++];
    if (!degrees.m_bWhole || (comma && minutes.m_bComma)) {
      return false;
    }
    comma = comma || minutes.m_bComma;
    read.m_iParts = 2;
    read.m_dMinutes = minutes.m_dValue;
    const ESeparator second = TakeSeparator(EToken::MINUTE, kMinuteWords, 'm');
    if (!Is(EToken::NUMBER) || second == ESeparator::NONE) {
      return second != ESeparator::COLON && !IsGluedNumber();
    }
    const SToken& seconds = m_aTokens[m_nAt++];
    if (!minutes.m_bWhole || (comma && seconds.m_bComma)) {
      return false;
    }
    read.m_iParts = 3;
    read.m_dSeconds = seconds.m_dValue;
    if (!Is(EToken::SECOND)) {
      if (!TakeMarkWord(kSecondWords)) {
        TakeLetterMark(lettered ? 's' : '\0');
      }
      return !IsGluedNumber();
    }
    ++m_nAt;
    return true;
  }

  std::vector<SToken> m_aTokens;
  std::size_t m_nAt;
  std::size_t m_nEnd;
};

bool IsDatumName(const SToken& token) { return token.m_eKind == EToken::WORD && IsOneOf(token.m_sText, kDatums); }

// Tokens [from, end) are one datum note: a datum name, and its whole
// number after it, glued or apart by a blank, a hyphen or a colon ("WGS 84",
// "ETRS89", "EPSG:4326").
bool IsDatumNote(const std::vector<SToken>& tokens, std::size_t from) {
  if (from >= tokens.size() || !IsDatumName(tokens[from])) {
    return false;
  }
  std::size_t at = from + 1;
  if (at < tokens.size() && (tokens[at].m_eKind == EToken::MINUS || tokens[at].m_eKind == EToken::COLON)) {
    ++at;
  }
  if (at < tokens.size() && tokens[at].m_eKind == EToken::NUMBER && tokens[at].m_bWhole) {
    ++at;
  }
  return at == tokens.size();
}

// The tokens of a coordinate text, without a bracketed datum note after
// the coordinate; a datum word outside brackets is a word like any other
// ("45 NAD 30" is refused). None when the text holds a character no
// token has, or a bracket that holds no datum note.
std::optional<std::vector<SToken>> CoordinateTokens(std::string_view text) {
  if (text.size() > kMaxCoordinateTextLength) {
    return std::nullopt;
  }
  std::size_t end = text.size();
  while (end > 0 && IsBlankByte(text[end - 1])) {
    --end;
  }
  if (end > 0 && (text[end - 1] == ')' || text[end - 1] == ']')) {
    const std::size_t open = text.rfind(text[end - 1] == ')' ? '(' : '[', end - 1);
    if (open == std::string_view::npos) {
      return std::nullopt;
    }
    const std::optional<std::vector<SToken>> note = Tokens(text.substr(open + 1, end - 2 - open));
    if (!note || !IsDatumNote(*note, 0)) {
      return std::nullopt;
    }
    text = text.substr(0, open);
  }
  return Tokens(text);
}

}  // namespace

std::span<const SHemisphereWord> HemisphereWords() { return kHemisphereWords; }

std::span<const std::string_view> MinusSigns() { return kMinusSigns; }

std::string WithHyphenMinus(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SignLengthAt(text, at, kMinusSigns);
    plain += length != 0 ? std::string_view("-") : text.substr(at, 1);
    at += std::max<std::size_t>(length, 1);
  }
  return plain;
}

double SCoordinateText::SignedDegrees() const {
  const double value = m_dDegrees + m_dMinutes / 60.0 + m_dSeconds / 3600.0;
  return IsNegativeLetter(m_cHemisphere) ? -value : value;
}

std::optional<SCoordinateText> ReadCoordinateText(std::string_view text, bool latitude) {
  std::optional<std::vector<SToken>> tokens = CoordinateTokens(text);
  if (!tokens) {
    return std::nullopt;
  }
  const std::size_t end = tokens->size();
  return CCoordinateRule(std::move(*tokens), 0, end).Read(latitude ? 'N' : 'E');
}

std::optional<SCoordinatePairText> ReadCoordinatePairText(std::string_view text) {
  const std::optional<std::vector<SToken>> tokens = CoordinateTokens(text);
  if (!tokens) {
    return std::nullopt;
  }
  // Every place the text may split: one comma or semicolon, or blanks
  // before a sign, a number or a word; the split must be the only one that
  // reads.
  std::optional<SCoordinatePairText> found;
  const std::size_t size = tokens->size();
  for (std::size_t at = 1; at < size; ++at) {
    const SToken& token = (*tokens)[at];
    const bool punctuation = token.m_eKind == EToken::COMMA || token.m_eKind == EToken::SEMICOLON;
    if (!punctuation && !token.m_bBlankBefore) {
      continue;
    }
    const std::size_t secondAt = punctuation ? at + 1 : at;
    std::optional<SCoordinateText> first = CCoordinateRule(*tokens, 0, at).Read('\0');
    std::optional<SCoordinateText> second = CCoordinateRule(*tokens, secondAt, size).Read('\0');
    // Without hemispheres, the latitude first; a hemisphere on one alone
    // could belong to either number.
    if (!first && !second) {
      first = CCoordinateRule(*tokens, 0, at).Read('N');
      second = CCoordinateRule(*tokens, secondAt, size).Read('E');
    }
    if (!first || !second || IsLatitudeLetter(first->m_cHemisphere) == IsLatitudeLetter(second->m_cHemisphere)) {
      continue;
    }
    // A comma between two numbers of decimal commas could split them anywhere.
    if (token.m_eKind == EToken::COMMA && std::any_of(tokens->begin(), tokens->end(), [](const SToken& t) { return t.m_bComma; })) {
      return std::nullopt;
    }
    if (found) {
      return std::nullopt;
    }
    found = IsLatitudeLetter(first->m_cHemisphere) ? SCoordinatePairText{*first, *second}
                                                   : SCoordinatePairText{*second, *first};
  }
  return found;
}

}  // namespace aeolyx_engine_lib
