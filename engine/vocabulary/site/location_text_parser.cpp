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

// A word that belongs to a coordinate: a hemisphere letter or word, or
// the name of the coordinate ("N", "Sud", "Lat", "Longitude").
bool IsCoordinateWord(const std::string& word) {
  return (word.size() == 1 && std::string_view("NSEWnsew").find(word[0]) != std::string_view::npos) ||
         Holds(word, "North|Nord|South|Sud|East|Est|West|Ouest|Lat|Lon");
}

// The run of letters that ends right before `at`.
std::string WordBefore(const std::string& text, std::size_t at) {
  std::size_t begin = at;
  while (begin > 0 && IsWordCharacter(text[begin - 1])) {
    --begin;
  }
  return text.substr(begin, at - begin);
}

// The trailing marked number `k` of `t` when it holds numbers apart by
// blanks; a first number glued to a word ("WGS84 45 30") names something
// else and is left out, one glued to a hemisphere letter ("N45 30.500")
// is the degrees.
std::string UnmarkedDegreesAndMinutes(const std::string& t, const std::string& k) {
  const std::size_t at = t.rfind(k);
  if (at == std::string::npos || k.find(' ') == std::string::npos) {
    return {};
  }
  if (at > 0 && IsWordCharacter(t[at - 1]) && !IsCoordinateWord(WordBefore(t, at))) {
    return utilities::Trim(k.substr(k.find(' ')));
  }
  return k;
}

// The end of the whole number that begins at `at`, or npos when the
// number there has a fraction or a mark and so may be a coordinate.
std::size_t EndOfWholeNumber(const std::string& text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) {
    ++end;
  }
  if (end == at) {
    return std::string::npos;
  }
  if (end == text.size()) {
    return end;
  }
  const char next = text[end];
  const bool fraction = (next == '.' || next == ',') && end + 1 < text.size() && IsDigit(text[end + 1]);
  return fraction || next == '\'' || next == '"' || next == kDegree ? std::string::npos : end;
}

// Datum names written apart from their number ("WGS 84", "EPSG:4326").
bool IsDatumWord(const std::string& word) {
  static const char* const kDatums[] = {"wgs", "etrs", "nad", "gda", "ed", "itrf", "epsg", "sirgas", "euref"};
  const std::string lowered = Lowered(word);
  return std::any_of(std::begin(kDatums), std::end(kDatums), [&lowered](const char* d) { return lowered == d; });
}

// Letters used as marks ("45d30m15sN", "45d 30.5m"): degrees, minutes
// and seconds marked as the marked forms read them. A letter is a mark only
// between a number and what follows such a number: the next number, a
// blank, a hemisphere letter or the end.
std::string MarksFromLetters(const std::string& text) {
  // Most texts have no such letter: no pattern runs for them.
  bool lettered = false;
  for (std::size_t i = 0; i + 1 < text.size() && !lettered; ++i) {
    std::size_t next = i + 1;
    while (next < text.size() && text[next] == ' ') {
      ++next;
    }
    lettered = IsDigit(text[i]) && next < text.size() && (text[next] == 'd' || text[next] == 'D');
  }
  if (!lettered) {
    return text;
  }
  static const std::regex degrees(R"(([0-9])[ ]*[dD][ ]*(?=[0-9]))");
  static const std::regex minutes("(\xB0[ ]*[0-9]+(?:[.,][0-9]+)?)[ ]*[mM](?![A-Za-z]{2})");
  static const std::regex seconds(R"(('[ ]*[0-9]+(?:[.,][0-9]+)?)[ ]*[sS](?![A-Za-z]{2}))");
  std::string t = std::regex_replace(text, degrees, "$1\xB0");
  t = std::regex_replace(t, minutes, "$1'");
  return std::regex_replace(t, seconds, "$1\"");
}

// The plain number that ends right before the last occurrence of
// `number`, blanks, commas and semicolons aside ("45.12345 7.5"); empty
// for none.
std::string NumberBefore(const std::string& text, const std::string& number) {
  const std::size_t found = number.empty() ? std::string::npos : text.rfind(number);
  std::size_t at = found;
  if (at == std::string::npos) {
    return {};
  }
  while (at > 0 && std::string_view(" \t,;").find(text[at - 1]) != std::string_view::npos) {
    --at;
  }
  if (at == found || at == 0 || !IsDigit(text[at - 1])) {
    return {};
  }
  return CLocationTextParser::TrailingNumber(text.substr(0, at));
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

std::string CLocationTextParser::WithoutNotes(const std::string& text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char close = text[i] == '(' ? ')' : text[i] == '[' ? ']' : '\0';
    if (close != '\0') {
      if (const std::size_t end = text.find(close, i + 1); end != std::string::npos) {
        kept += ' ';
        i = end;
        continue;
      }
    }
    kept += text[i];
  }
  if (!utilities::HasDigit(kept)) {
    kept = text;
  }
  std::string result;
  for (std::size_t i = 0; i < kept.size();) {
    if (!IsWordCharacter(kept[i]) || (i > 0 && IsWordCharacter(kept[i - 1]))) {
      result += kept[i++];
      continue;
    }
    std::size_t wordEnd = i;
    while (wordEnd < kept.size() && IsWordCharacter(kept[wordEnd])) {
      ++wordEnd;
    }
    const std::string word = kept.substr(i, wordEnd - i);
    std::size_t numberAt = wordEnd;
    const bool apart = numberAt < kept.size() && std::string_view(" -:").find(kept[numberAt]) != std::string_view::npos;
    if (apart) {
      ++numberAt;
    }
    const std::size_t numberEnd = EndOfWholeNumber(kept, numberAt);
    const bool name = word.size() >= 2 && !IsCoordinateWord(word) && (apart ? IsDatumWord(word) : true);
    if (name && numberEnd != std::string::npos) {
      result += ' ';
      i = numberEnd;
    } else {
      result += word;
      i = wordEnd;
    }
  }
  return result;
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

std::string CLocationTextParser::TrailingMarkedNumber(const std::string& text) {
  const std::size_t last = text.find_last_of("0123456789");
  if (last == std::string::npos) {
    return {};
  }
  std::string accepted = std::string("'\"") + kDegree + " ,.0123456789";
  std::size_t end = last + 1;
  if (end < text.size() && (text[end] == '\'' || text[end] == '"' || text[end] == kDegree)) {
    accepted.erase(accepted.find(text[end]), 1);
    ++end;
  }
  std::size_t begin = last + 1;
  while (begin > 0) {
    const char c = text[begin - 1];
    const std::size_t at = accepted.find(c);
    if (at == std::string::npos) {
      break;
    }
    --begin;
    if (c == ',' || c == '.') {
      std::erase_if(accepted, [](char a) { return a == ',' || a == '.'; });
    } else if (!IsDigit(c) && c != ' ') {
      accepted.erase(at, 1);
    }
  }
  while (begin < end && !IsDigit(text[begin])) {
    ++begin;
  }
  return text.substr(begin, end - begin);
}

std::string CLocationTextParser::TrailingNumber(const std::string& text) {
  const std::size_t last = text.find_last_of("0123456789");
  if (last == std::string::npos) {
    return {};
  }
  std::size_t begin = last + 1;
  bool separator = false;
  while (begin > 0) {
    const char c = text[begin - 1];
    if (IsDigit(c)) {
      --begin;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
      --begin;
    } else {
      break;
    }
  }
  std::string number = text.substr(begin, last + 1 - begin);
  if (!number.empty() && number.front() == ',') {
    number.erase(0, 1);
  }
  return number;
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

CLocationTextParser::EValue CLocationTextParser::ParseUnmarkedValue(const std::string& part, bool latitude) {
  static const char* const kDegreesMinutesSeconds =
      "([0-9]{1,3})[ ]+([0-9]?[0-9])[ ]+([0-9]?[0-9](?:[\\.,][0-9]+|))";
  static const char* const kDegreesMinutes = "([0-9]{1,3})[ ]+([0-9]?[0-9](?:[\\.,][0-9]+|))";
  utilities::StringList groups;
  for (const char* pattern : {kDegreesMinutesSeconds, kDegreesMinutes}) {
    const std::size_t count = utilities::RegexMatchGroups(Bounded(part), pattern, true, groups);
    if (count < 3) {
      continue;
    }
    const double d = ReadNumber(groups[1]);
    const double m = ReadNumber(groups[2]);
    const double s = count > 3 ? ReadNumber(groups[3]) : 0.0;
    if (!(latitude ? IsValidLatitude(d, m, s) : IsValidLongitude(d, m, s))) {
      return EValue::OUT_OF_RANGE;
    }
    Parts& parts = PartsOf(latitude);
    for (std::size_t k = 1; k < count; ++k) {
      parts[static_cast<int>(k) - 1] = groups[k];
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

bool CLocationTextParser::ParseCoordinateText(const std::string& text, bool latitude) {
  const std::string t = WithoutNotes(MarksFromLetters(NormalizeSymbols(Bounded(text))));
  // Two numbers where one coordinate stands, the first with a fraction and
  // so no degrees of degrees and minutes ("45.12345 7.5"): which is the
  // coordinate is not known. A whole number before is the degrees of such
  // a pair ("45 30.5") or names something else ("1984 45.5").
  if (const std::string other = NumberBefore(t, TrailingNumber(t));
      other.find_first_of(".,") != std::string::npos) {
    return false;
  }
  if (const std::string k = TrailingMarkedNumber(t); !k.empty()) {
    const EValue value = ParseValue(k, latitude, false);
    if (value == EValue::TAKEN) {
      SetHemisphere(t, k, latitude);
      return true;
    }
    utilities::StringList groups;
    if (utilities::RegexMatchGroups(
            t,
            "[^0-9]*([0-9]{1,3})\xB0[ ]*([0-6]?[0-9])'[ ]*([0-6]?[0-9](?:[\\.,][0-9]+|))[''\"].*", true, groups) == 4) {
      const double d = ReadNumber(groups[1]);
      const double m = ReadNumber(groups[2]);
      const double s = ReadNumber(groups[3]);
      if (!(latitude ? IsValidLatitude(d, m, s) : IsValidLongitude(d, m, s))) {
        return false;
      }
      Parts& parts = PartsOf(latitude);
      parts[DEGREES] = groups[1];
      parts[MINUTES] = groups[2];
      parts[SECONDS] = groups[3];
      SetHemisphere(t, k, latitude);
      return true;
    }
    // A number with a degree sign, or in a form of degrees and minutes, is
    // the coordinate as given: a piece of it read as plain degrees
    // ("95° 19.869'" as 19.869) would be another place. A quote or an
    // apostrophe alone may only enclose a plain number.
    if (value == EValue::OUT_OF_RANGE || k.find(kDegree) != std::string::npos) {
      return false;
    }
    // So are degrees and minutes apart by blanks without marks: the last
    // number alone would be the minutes or the seconds.
    const std::string unmarked = UnmarkedDegreesAndMinutes(t, k);
    if (const EValue parts = ParseUnmarkedValue(unmarked, latitude); parts != EValue::NO_FORM) {
      if (parts == EValue::TAKEN) {
        SetHemisphere(t, unmarked, latitude);
      }
      return parts == EValue::TAKEN;
    }
  }
  if (const std::string n = TrailingNumber(t); !n.empty() && ParseValue(n, latitude, true) == EValue::TAKEN) {
    SetHemisphere(t, n, latitude);
    return true;
  }
  return false;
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

bool CLocationTextParser::ParseLatitudeText(const std::string& text) { return ParseCoordinateText(text, true); }

bool CLocationTextParser::ParseLongitudeText(const std::string& text) { return ParseCoordinateText(text, false); }

}  // namespace aeolyx_engine_lib
