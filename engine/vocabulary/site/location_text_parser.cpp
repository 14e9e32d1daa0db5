#include "engine/vocabulary/site/location_text_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <string_view>

#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kDegree = '\xB0';

using utilities::IsDigit;

// A part of a coordinate: no part groups its digits, so a lone comma is
// the decimal mark ("33,925" is 33.925, never 33925).
double ReadNumber(const std::string& text) {
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
    std::string decimal = text;
    decimal[decimal.find(',')] = '.';
    return utilities::StringToDouble(decimal, false, -1.0);
  }
  return utilities::StringToDouble(text, false, -1.0);
}

std::string Bounded(const std::string& text) {
  return text.size() <= CLocationTextParser::MaxTextLength ? text : text.substr(0, CLocationTextParser::MaxTextLength);
}

// The letters of a word: the pattern class [A-z].
bool IsWordCharacter(char c) { return c >= 'A' && c <= 'z'; }
// What no word search crosses.
bool IsBreak(char c) { return IsDigit(c) || c == '\n'; }

std::string WordAt(const std::string& text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsWordCharacter(text[end])) {
    ++end;
  }
  return text.substr(at, end - at);
}

// Where the stretch without digits or line feeds that ends at `end` begins.
std::size_t StartOfStretch(const std::string& text, std::size_t end) {
  while (end > 0 && !IsBreak(text[end - 1])) {
    --end;
  }
  return end;
}

// The word before the part: the first run of letters, from the start of the
// text, after which no digit comes until an occurrence of the part. The word
// after: the first run of letters after an occurrence of the part with no
// digit between, the last such occurrence taken. The part is searched as
// plain text; it always holds a digit, so a word never runs into it.
void WordsAroundPart(const std::string& text, const std::string& part, std::string& before, std::string& after) {
  before.clear();
  after.clear();
  const std::string t = Bounded(text);
  if (part.empty()) {
    return;
  }
  for (std::size_t at = t.find(part); at != std::string::npos && before.empty(); at = t.find(part, at + 1)) {
    for (std::size_t i = StartOfStretch(t, at); i < at; ++i) {
      if (IsWordCharacter(t[i])) {
        before = WordAt(t, i);
        break;
      }
    }
  }
  for (std::size_t at = t.rfind(part); at != std::string::npos && after.empty();
       at = at == 0 ? std::string::npos : t.rfind(part, at - 1)) {
    std::size_t i = at + part.size();
    while (i < t.size() && !IsBreak(t[i]) && !IsWordCharacter(t[i])) {
      ++i;
    }
    if (i < t.size() && IsWordCharacter(t[i])) {
      after = WordAt(t, i);
    }
  }
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The word holds one of the alternatives ("North|Nord"), in any case.
bool Holds(const std::string& word, std::string_view alternatives) {
  if (word.empty()) {
    return false;
  }
  const std::string lowered = Lowered(word);
  for (std::size_t from = 0; from <= alternatives.size();) {
    const std::size_t bar = std::min(alternatives.find('|', from), alternatives.size());
    if (lowered.find(Lowered(std::string(alternatives.substr(from, bar - from)))) != std::string::npos) {
      return true;
    }
    from = bar + 1;
  }
  return false;
}

bool IsLetterWord(const std::string& word, char letter, const char* words) {
  return (word.size() == 1 && (word[0] == letter || word[0] == letter - 'A' + 'a')) || Holds(word, words);
}

bool IsEastWord(const std::string& word) {
  return (word == "E" || word == "e") || (Holds(word, "East|Est") && !Holds(word, "West|Ouest"));
}

// A minus sign right before an occurrence of the part and, when a word is
// given, that word (in any case) before the sign with no digit between.
bool HasMinusBefore(const std::string& text, const std::string& word, const std::string& part) {
  const std::string t = Bounded(text);
  const std::string signedPart = "-" + part;
  const std::string lowered = Lowered(t);
  const std::string loweredWord = Lowered(word);
  for (std::size_t at = t.find(signedPart); at != std::string::npos; at = t.find(signedPart, at + 1)) {
    if (word.empty()) {
      return true;
    }
    const std::size_t from = StartOfStretch(t, at);
    const std::size_t found = lowered.find(loweredWord, from);
    if (found != std::string::npos && found + word.size() <= at) {
      return true;
    }
  }
  return false;
}

bool IsValidCoordinate(double degrees, double minutes, double seconds, double maximumDegrees) {
  // Comparisons with NaN are false, so a NaN passes.
  if (degrees < 0.0 || degrees > maximumDegrees || minutes < 0.0 || minutes > 60.0 || seconds < 0.0 ||
      seconds > 60.0) {
    return false;
  }
  if (degrees == maximumDegrees && (minutes != 0.0 || seconds != 0.0)) {
    return false;
  }
  if (minutes == 60.0 && !(degrees == 0.0 && seconds == 0.0)) {
    return false;
  }
  return !(seconds == 60.0 && !(degrees == 0.0 && minutes == 0.0));
}

// A digit followed, blanks aside, by an apostrophe or a double quote.
bool HasMinuteOrSecondMark(const std::string& normalised) {
  for (std::size_t i = 0; i < normalised.size(); ++i) {
    if ((normalised[i] == '\'' || normalised[i] == '"') && i > 0 && IsDigit(normalised[i - 1])) {
      return true;
    }
  }
  return false;
}

}  // namespace

double CLocationTextParser::GetPart(const Parts& parts, EPart part) {
  const auto found = parts.find(part);
  if (found == parts.end() || found->second.empty()) {
    return -1.0;
  }
  return utilities::HasDigit(found->second) ? ReadNumber(found->second) : std::numeric_limits<double>::quiet_NaN();
}

char CLocationTextParser::GetLetter(const Parts& parts) {
  const auto found = parts.find(HEMISPHERE);
  return found == parts.end() || found->second.empty() ? '\0' : found->second.front();
}

bool CLocationTextParser::IsValidLatitude(double degrees, double minutes, double seconds) {
  return IsValidCoordinate(degrees, minutes, seconds, 90.0);
}

bool CLocationTextParser::IsValidLongitude(double degrees, double minutes, double seconds) {
  return IsValidCoordinate(degrees, minutes, seconds, 180.0);
}

bool CLocationTextParser::IsLatitudeDecimalDegrees() const {
  return !HasUTM() && GetLatitudeHemisphere() != 0 && !m_mapLatitudeParts.contains(MINUTES) &&
         !m_mapLatitudeParts.contains(SECONDS) && IsValidLatitude(GetLatitudePart(DEGREES), 0.0, 0.0);
}

bool CLocationTextParser::IsLongitudeDecimalDegrees() const {
  return !HasUTM() && GetLongitudeHemisphere() != 0 && !m_mapLongitudeParts.contains(MINUTES) &&
         !m_mapLongitudeParts.contains(SECONDS) && IsValidLongitude(GetLongitudePart(DEGREES), 0.0, 0.0);
}

bool CLocationTextParser::IsLatitudeDMS() const {
  return !HasUTM() && GetLatitudeHemisphere() != 0 &&
         IsValidLatitude(GetLatitudePart(DEGREES), GetLatitudePart(MINUTES), GetLatitudePart(SECONDS));
}

bool CLocationTextParser::IsLongitudeDMS() const {
  return !HasUTM() && GetLongitudeHemisphere() != 0 &&
         IsValidLongitude(GetLongitudePart(DEGREES), GetLongitudePart(MINUTES), GetLongitudePart(SECONDS));
}

bool CLocationTextParser::IsLatitudeDM() const {
  return !HasUTM() && GetLatitudeHemisphere() != 0 && !m_mapLatitudeParts.contains(SECONDS) &&
         IsValidLatitude(GetLatitudePart(DEGREES), GetLatitudePart(MINUTES), 0.0);
}

bool CLocationTextParser::IsLongitudeDM() const {
  return !HasUTM() && GetLongitudeHemisphere() != 0 && !m_mapLongitudeParts.contains(SECONDS) &&
         IsValidLongitude(GetLongitudePart(DEGREES), GetLongitudePart(MINUTES), 0.0);
}

std::string CLocationTextParser::NormalizeSymbols(const std::string& text) {
  std::string t = text;
  for (const std::string_view sign : {"\xC2\xB0", "\xC2\xBA", "\xC3\xB8", "\xBA", "\xF8"}) {
    utilities::ReplaceAllInPlace(t, sign, "\xB0");
  }
  utilities::ReplaceAllInPlace(t, "\xE2\x80\xB2", "'");
  utilities::ReplaceAllInPlace(t, "\xE2\x80\xB3", "\"");
  return t;
}

std::string CLocationTextParser::RemoveBlanksAndNormalize(const std::string& text) {
  std::string t = text;
  std::erase(t, ' ');
  return NormalizeSymbols(t);
}

CLocationTextParser::EValue CLocationTextParser::ParseValue(const std::string& part, bool latitude, bool numberOnly) {
  struct SForm {
    const char* pattern;
    int parts;   // 1 degrees, 2 and minutes, 3 and seconds
  };
  static const std::string kLatitudeDms = "([0-9]?[0-9])\xB0[ ]*([0-6]?[0-9])'[ ]*([0-6]?[0-9](?:[\\.,][0-9]+|))[\"]";
  static const std::string kLongitudeDms = "([0-9]{1,3})\xB0[ ]*([0-6]?[0-9])'[ ]*([0-6]?[0-9](?:[\\.,][0-9]+|))[\"]";
  const SForm forms[] = {
      {latitude ? kLatitudeDms.c_str() : kLongitudeDms.c_str(), 3},
      {"([0-9]{1,3})\xB0[ ]*([0-6]?[0-9](?:[\\.,][0-9]+|))[']", 2},
      // Any two digits of minutes: the range refuses 75 of them, where no
      // form would match and a piece would be read as plain degrees.
      {"([0-9]{1,3})[ ]([0-9]?[0-9](?:[\\.,][0-9]+|))[']", 2},
      {"([0-9]{1,3}(?:[\\.,][0-9]+|))[\xB0]", 1},
      {"([0-9]{1,3})([0-6][0-9])([0-6][0-9](?:[\\.,][0-9]+|))", 3},
      {"([0-9]{1,3}(?:[\\.,][0-9]+|))", 1},
  };
  const std::string bounded = Bounded(part);
  utilities::StringList groups;
  for (std::size_t i = numberOnly ? 5 : 0; i < std::size(forms); ++i) {
    if (utilities::RegexMatchGroups(bounded, forms[i].pattern, true, groups) != static_cast<std::size_t>(forms[i].parts) + 1) {
      continue;
    }
    const double d = ReadNumber(groups[1]);
    const double m = forms[i].parts > 1 ? ReadNumber(groups[2]) : 0.0;
    const double s = forms[i].parts > 2 ? ReadNumber(groups[3]) : 0.0;
    if (!(latitude ? IsValidLatitude(d, m, s) : IsValidLongitude(d, m, s))) {
      return EValue::OUT_OF_RANGE;
    }
    Parts& parts = PartsOf(latitude);
    for (int k = 0; k < forms[i].parts; ++k) {
      parts[k] = groups[static_cast<std::size_t>(k) + 1];
    }
    return EValue::TAKEN;
  }
  return EValue::NO_FORM;
}

char CLocationTextParser::FindHemisphere(const std::string& text, const std::string& part, bool latitude) const {
  std::string before;
  std::string after;
  WordsAroundPart(text, part, before, after);
  if (latitude) {
    for (const auto& [letter, words] : {std::pair{'N', "North|Nord"}, std::pair{'S', "South|Sud"}}) {
      if (IsLetterWord(before, letter, words) || IsLetterWord(after, letter, words)) {
        return letter;
      }
    }
    if (Holds(before, "Latitude|Lat")) {
      return HasMinusBefore(text, before, part) ? 'S' : 'N';
    }
    return '\0';
  }
  if (IsLetterWord(before, 'W', "West|Ouest") || IsLetterWord(after, 'W', "West|Ouest")) {
    return 'W';
  }
  if (IsEastWord(before) || IsEastWord(after)) {
    return 'E';
  }
  if (Holds(before, "Longitude|Lon")) {
    return HasMinusBefore(text, before, part) ? 'W' : 'E';
  }
  return '\0';
}

void CLocationTextParser::SetHemisphere(const std::string& text, const std::string& part, bool latitude) {
  char letter = FindHemisphere(text, part, latitude);
  if (letter == '\0') {
    const bool negative = HasMinusBefore(text, "", part);
    letter = latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
  }
  PartsOf(latitude)[HEMISPHERE] = std::string(1, letter);
}

bool CLocationTextParser::ParseValueOrNumber(const std::string& part, bool latitude) {
  return ParseValue(part, latitude, false) == EValue::TAKEN || ParseValue(part, latitude, true) == EValue::TAKEN;
}

bool CLocationTextParser::ParseCoordinateWithHemisphere(const std::string& text, const std::string& part,
                                                        bool latitude) {
  if (text.empty() || part.empty()) {
    return false;
  }
  const char letter = FindHemisphere(text, part, latitude);
  if (letter == '\0' || !ParseValueOrNumber(part, latitude)) {
    return false;
  }
  PartsOf(latitude)[HEMISPHERE] = std::string(1, letter);
  return true;
}

bool CLocationTextParser::InterpretPieces(const std::string& firstText, const std::string& first,
                                          const std::string& secondText, const std::string& second) {
  // Latitude first, found by its hemisphere word.
  if (!firstText.empty()) {
    const char letter = FindHemisphere(firstText, first, true);
    if (letter != '\0' && ParseValueOrNumber(first, true)) {
      m_mapLatitudeParts[HEMISPHERE] = std::string(1, letter);
      if (ParseCoordinateWithHemisphere(secondText, second, false)) {
        return true;
      }
    }
  }
  // Longitude first, found by its hemisphere word.
  Clear();
  if (ParseCoordinateWithHemisphere(firstText, first, false) && !secondText.empty()) {
    const char letter = FindHemisphere(secondText, second, true);
    if (letter != '\0' && ParseValueOrNumber(second, true)) {
      m_mapLatitudeParts[HEMISPHERE] = std::string(1, letter);
      return true;
    }
  }
  // No hemisphere words: latitude first, signs from minus signs.
  Clear();
  if (ParseValueOrNumber(first, true) && ParseValueOrNumber(second, false)) {
    SetHemisphere(firstText, first, true);
    SetHemisphere(secondText, second, false);
    return true;
  }
  return false;
}

bool CLocationTextParser::InterpretPair(const std::string& text, const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) {
    return false;
  }
  const std::string t = RemoveBlanksAndNormalize(text);
  if (first == second) {
    return InterpretIdenticalPair(t, first);
  }
  return InterpretPieces(t, first, t, second);
}

bool CLocationTextParser::InterpretIdenticalPair(const std::string& text, const std::string& part) {
  // The same number twice: the latitude is searched up to the end of its
  // first occurrence, the longitude in the rest.
  const std::size_t at = text.find(part);
  if (at == std::string::npos) {
    return false;
  }
  std::size_t end = at + part.size();
  const std::string rest = text.substr(end);
  if (rest.find(part) != std::string::npos && end < text.size()) {
    ++end;
  }
  return InterpretPieces(text.substr(0, end), part, rest, part);
}

bool CLocationTextParser::ParseUTM(const std::string& text) {
  // Zone, then easting and northing with their decimals: a decimal mark
  // never ends a number.
  utilities::StringList groups;
  if (utilities::RegexMatchGroups(Bounded(text),
                                  "[^0-9]*([0-9]{1,2}[A-z])[^0-9]*([0-9]+(?:[\\.,][0-9]+)?)[^0-9\\n]+?"
                                  "([0-9]+(?:[\\.,][0-9]+)?)(?:m?N?)(?:[^0-9].*)?",
                                  true, groups) != 4) {
    return false;
  }
  m_strUTMZone = groups[1];
  m_strUTMEasting = groups[2];
  m_strUTMNorthing = groups[3];
  return true;
}

bool CLocationTextParser::ParseDMSPair(const std::string& text) {
  static const char* const kPatterns[] = {
      "[^0-9]*([0-9]{1,3}\xB0[0-9]{1,2}'[0-9]{1,2}(?:[\\.,][0-9]+|)[\"])[^0-9]*"
      "([0-9]{1,3}\xB0[0-9]{1,2}'[0-9]{1,2}(?:[\\.,][0-9]+|)[\"]).*",
      "[^0-9]*([0-9]{1,3}\xB0[0-9]{1,2}(?:[\\.,][0-9]+|)')[^0-9]*([0-9]{1,3}\xB0[0-9]{1,2}(?:[\\.,][0-9]+|)').*",
      "[^0-9]*([0-9]{1,3}[0-6][0-9][0-6][0-9](?:[\\.,][0-9]+|))[^0-9]*([0-9]{1,3}[0-6][0-9][0-6][0-9](?:[\\.,][0-9]+|)).*",
  };
  const std::string t = RemoveBlanksAndNormalize(Bounded(text));
  utilities::StringList groups;
  for (const char* pattern : kPatterns) {
    if (utilities::RegexMatchGroups(t, pattern, true, groups) == 3) {
      return InterpretPair(t, groups[1], groups[2]);
    }
  }
  return false;
}

bool CLocationTextParser::ParseDecimalPair(const std::string& text) {
  const std::string bounded = Bounded(text);
  utilities::StringList groups;
  const std::string t = RemoveBlanksAndNormalize(bounded);
  if (utilities::RegexMatchGroups(
          t, "[^0-9]*([0-9]{1,3}(?:[\\.,][0-9]+|)\xB0)[^0-9]*([0-9]{1,3}(?:[\\.,][0-9]+|)\xB0).*", true, groups) == 3 &&
      InterpretPair(t, groups[1], groups[2])) {
    return true;
  }
  // Plain numbers: blanks kept, marks as they stand. A text with minute or
  // second marks is no pair of plain numbers: read so, its degrees and
  // minutes would become a latitude and a longitude.
  if (HasMinuteOrSecondMark(t)) {
    return false;
  }
  return utilities::RegexMatchGroups(bounded,
                                     "[^0-9]*([0-9]{1,3}(?:[\\.,][0-9]+|))([^0-9\\n]+)([0-9]{1,3}(?:[\\.,][0-9]+|)).*",
                                     false, groups) == 4 &&
         InterpretPair(bounded, groups[1], groups[3]);
}

void CLocationTextParser::Clear() {
  m_strUTMZone.clear();
  m_strUTMEasting.clear();
  m_strUTMNorthing.clear();
  m_mapLatitudeParts.clear();
  m_mapLongitudeParts.clear();
}

}  // namespace aeolyx_engine_lib
