#pragma once
// Writes known coordinates and elevations in every form the place grammar
// accepts, and breaks each form in every way a file may damage it, for the
// tests of the grammar and of every reader. The forms are made from the
// grammar's own tables (hemisphere words, minus characters, length units),
// so a word the grammar learns is written here without a change.

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/elevation_text.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib::place_spellings {

// A text and what it means: signed degrees (or metres) and the precision
// its form writes them with.
struct SSpelling {
  std::string m_sText;
  double m_dValue;
  double m_dTolerance;
  std::string m_sForm;
};

// A broken spelling: refused, or read as the spelling it was made from.
struct SBroken {
  std::string m_sText;
  std::string m_sBreak;
};

struct SForm {
  int m_iParts;             // 1 decimal degrees, 2 and minutes, 3 and seconds
  int m_iSeparators;        // index into kSeparators
  int m_iSigning;           // index into Signings()
  bool m_bComma;            // decimal comma
  std::string Name() const;
};

// The separators of the parts: after degrees, after minutes, after seconds.
struct SSeparators {
  const char* m_sName;
  const char* m_sDegrees;   // after the degrees of decimal degrees too
  const char* m_sBetween1;  // after degrees before minutes
  const char* m_sMinutes;   // after minutes (last part)
  const char* m_sBetween2;  // after minutes before seconds
  const char* m_sSeconds;   // after seconds
  // The last mark is a letter or a word, which a word glued after it
  // would join.
  bool m_bLettered = false;
  // Degrees, minutes and seconds packed into one number, no separator.
  bool m_bPacked = false;
};
inline constexpr SSeparators kSeparators[] = {
    {"blanks", "", " ", "", " ", ""},
    {"marks", "\xC2\xB0", "\xC2\xB0", "'", "'", "\""},
    {"marks and blanks", "\xC2\xB0", "\xC2\xB0 ", "'", "' ", "\""},
    {"typographic marks", "\xC2\xB0", "\xC2\xB0", "\xE2\x80\xB2", "\xE2\x80\xB2", "\xE2\x80\xB3"},
    {"ordinal marks", "\xC2\xBA", "\xC2\xBA", "'", "'", "''"},
    {"colons", "", ":", "", ":", ""},
    {"letters", "d", "d", "m", "m", "s", true},
    {"word processor quotes", "\xC2\xB0", "\xC2\xB0", "\xE2\x80\x99", "\xE2\x80\x99", "\xE2\x80\x9D"},
    {"ring and accents", "\xCB\x9A", "\xCB\x9A ", "\xC2\xB4", "\xC2\xB4 ", "\xC2\xB4\xC2\xB4"},
    {"words", " deg", " deg ", " min", " min ", " sec", true},
    {"long words", " degrees", " degrees ", " minutes", " minutes ", " seconds", true},
    {"packed", "", "", "", "", "", false, true},
};

// A form the grammar has: packed numbers hold all three parts.
inline bool IsForm(int parts, int separators) { return !kSeparators[separators].m_bPacked || parts == 3; }

// How the hemisphere is written: by a sign (a minus character or plus
// before a negative or positive value, nothing before a positive one), or
// by a hemisphere letter or word before or after.
struct SSigning {
  enum EKind { MINUS, PLUS, NOTHING, WORD_BEFORE, WORD_AFTER } m_eKind;
  std::string m_sMinus;   // MINUS
  int m_iWord = 0;        // WORD_*: the n-th word of the hemisphere in the table
  bool m_bBlank = true;   // WORD_*: a blank between the word and the number
  bool m_bLower = false;  // WORD_*: in lower case
};

inline std::vector<SSigning> Signings() {
  std::vector<SSigning> signings;
  for (const std::string_view minus : MinusSigns()) {
    signings.push_back({SSigning::MINUS, std::string(minus)});
  }
  signings.push_back({SSigning::PLUS, {}});
  signings.push_back({SSigning::NOTHING, {}});
  // Every word of the table is written once before and once after.
  std::size_t most = 0;
  for (const char letter : {'N', 'S', 'E', 'W'}) {
    std::size_t count = 0;
    for (const SHemisphereWord& word : HemisphereWords()) {
      count += word.m_cLetter == letter ? 1 : 0;
    }
    most = std::max(most, count);
  }
  for (int word = 0; word < static_cast<int>(most); ++word) {
    for (const auto kind : {SSigning::WORD_BEFORE, SSigning::WORD_AFTER}) {
      signings.push_back({kind, {}, word, true, false});
      signings.push_back({kind, {}, word, false, word % 2 == 1});
    }
  }
  return signings;
}

// The n-th word (cycling) of a hemisphere in the grammar's table.
inline std::string HemisphereWord(char letter, int n) {
  std::vector<std::string> words;
  for (const SHemisphereWord& word : HemisphereWords()) {
    if (word.m_cLetter == letter) {
      words.emplace_back(word.m_sWord);
    }
  }
  return words[static_cast<std::size_t>(n) % words.size()];
}

inline std::string Lowered(std::string text) {
  for (char& c : text) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return text;
}

// Every form: the product of parts, separators, signings and decimal marks.
inline std::vector<SForm> AllForms() {
  std::vector<SForm> forms;
  const int signings = static_cast<int>(Signings().size());
  for (int parts = 1; parts <= 3; ++parts) {
    for (int separators = 0; separators < static_cast<int>(std::size(kSeparators)); ++separators) {
      if (!IsForm(parts, separators)) {
        continue;
      }
      for (int signing = 0; signing < signings; ++signing) {
        for (const bool comma : {false, true}) {
          forms.push_back({parts, separators, signing, comma});
        }
      }
    }
  }
  return forms;
}

inline std::string SForm::Name() const {
  static const std::vector<SSigning> signings = Signings();
  const SSigning& s = signings[static_cast<std::size_t>(m_iSigning)];
  static const char* const kKinds[] = {"minus", "plus", "unsigned", "word before", "word after"};
  std::string name = std::to_string(m_iParts) + " parts, " + kSeparators[m_iSeparators].m_sName + ", " +
                     kKinds[s.m_eKind];
  if (s.m_eKind == SSigning::MINUS) {
    name += " '" + s.m_sMinus + "'";
  } else if (s.m_eKind >= SSigning::WORD_BEFORE) {
    name += " " + std::to_string(s.m_iWord) + (s.m_bBlank ? " apart" : " glued") + (s.m_bLower ? " lower" : "");
  }
  return name + (m_bComma ? ", decimal comma" : "");
}

// Known places: latitudes and longitudes of both signs, near the bounds.
inline constexpr double kLatitudes[] = {-33.925, 45.504167, -0.75, 89.5, 12.3456};
inline constexpr double kLongitudes[] = {18.42, -73.2, -179.5, 7.5125, 151.2093};

inline std::string Comma(std::string text, bool comma) {
  if (comma) {
    for (char& c : text) {
      c = c == '.' ? ',' : c;
    }
  }
  return text;
}

inline std::string Fixed(double value, int decimals, bool comma) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return Comma(buffer, comma);
}

// The parts of a magnitude as the form writes them (degrees, minutes,
// seconds), and the precision of the form in degrees.
struct SParts {
  double m_dDegrees;
  double m_dMinutes;
  double m_dSeconds;
};

constexpr int kDegreeDecimals = 6;
constexpr int kMinuteDecimals = 4;
constexpr int kSecondDecimals = 2;

// Split in whole units of the last digit written, so that no part is
// written as 60.
inline SParts Split(double magnitude, int parts) {
  if (parts == 1) {
    return {magnitude, 0.0, 0.0};
  }
  if (parts == 2) {
    const auto units = static_cast<long long>(std::llround(magnitude * 60.0 * 1e4));
    return {static_cast<double>(units / 600000), static_cast<double>(units % 600000) / 1e4, 0.0};
  }
  const auto units = static_cast<long long>(std::llround(magnitude * 3600.0 * 100.0));
  return {static_cast<double>(units / 360000), static_cast<double>((units % 360000) / 6000),
          static_cast<double>(units % 6000) / 100.0};
}

inline double Precision(int parts) {
  // Half the last digit written, and the location's own rounding.
  const double written = parts == 1 ? 0.5e-6 : parts == 2 ? 0.5e-4 / 60.0 : 0.005 / 3600.0;
  return written + 1e-6;
}

// The number of a form from its parts, without its hemisphere.
inline std::string Number(const SForm& form, const SParts& p, bool latitude) {
  const SSeparators& s = kSeparators[form.m_iSeparators];
  if (s.m_bPacked) {
    // Degrees of a longitude in three digits ("0071500"), of a latitude in two.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.0f%02.0f%0*.*f", latitude ? 2 : 3, p.m_dDegrees, p.m_dMinutes,
                  kSecondDecimals + 3, kSecondDecimals, p.m_dSeconds);
    return Comma(buffer, form.m_bComma);
  }
  if (form.m_iParts == 1) {
    return Fixed(p.m_dDegrees, kDegreeDecimals, form.m_bComma) + s.m_sDegrees;
  }
  const std::string degrees = Fixed(p.m_dDegrees, 0, false) + s.m_sBetween1;
  if (form.m_iParts == 2) {
    return degrees + Fixed(p.m_dMinutes, kMinuteDecimals, form.m_bComma) + s.m_sMinutes;
  }
  return degrees + Fixed(p.m_dMinutes, 0, false) + s.m_sBetween2 + Fixed(p.m_dSeconds, kSecondDecimals, form.m_bComma) +
         s.m_sSeconds;
}

// The form's text of `parts` on the side `negative` of the axis; empty
// when the form cannot write that side (a plus or nothing before a
// negative value).
inline std::string Written(const SForm& form, const SParts& parts, bool negative, bool latitude) {
  static const std::vector<SSigning> signings = Signings();
  const SSigning& s = signings[static_cast<std::size_t>(form.m_iSigning)];
  const std::string number = Number(form, parts, latitude);
  switch (s.m_eKind) {
    case SSigning::MINUS:
      return negative ? s.m_sMinus + number : number;
    case SSigning::PLUS:
      return negative ? std::string() : "+" + number;
    case SSigning::NOTHING:
      return negative ? std::string() : number;
    case SSigning::WORD_BEFORE:
    case SSigning::WORD_AFTER: {
      const char letter = latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
      std::string word = HemisphereWord(letter, s.m_iWord);
      word = s.m_bLower ? Lowered(word) : word;
      // A word glued after a lettered number of seconds would read as
      // its mark: glued words stand apart from letters.
      const bool glued = !s.m_bBlank && !(kSeparators[form.m_iSeparators].m_bLettered && s.m_eKind == SSigning::WORD_AFTER);
      const std::string gap = glued ? "" : " ";
      return s.m_eKind == SSigning::WORD_BEFORE ? word + gap + number : number + gap + word;
    }
  }
  return {};
}

// The spellings of one form: every known coordinate it can write.
inline std::vector<SSpelling> Spellings(const SForm& form, bool latitude) {
  std::vector<SSpelling> spellings;
  for (const double value : latitude ? std::vector<double>(std::begin(kLatitudes), std::end(kLatitudes))
                                     : std::vector<double>(std::begin(kLongitudes), std::end(kLongitudes))) {
    const std::string text = Written(form, Split(std::fabs(value), form.m_iParts), value < 0.0, latitude);
    if (!text.empty()) {
      spellings.push_back({text, value, Precision(form.m_iParts), form.Name()});
    }
  }
  return spellings;
}

// The one spelling of a form used where a single one is enough: the first
// known coordinate it can write.
inline SSpelling FirstSpelling(const SForm& form, bool latitude) { return Spellings(form, latitude).front(); }

// Words that are no hemisphere of the axis: the other axis's words, words
// that hold a hemisphere word inside them, and a lone letter of none.
inline std::vector<std::string> ForeignWords(bool latitude) {
  std::vector<std::string> words = {"O", "Oestes", "Estate", "Nordic", "Westerly", "Southern", "x", "abc"};
  for (const SHemisphereWord& word : HemisphereWords()) {
    const bool latitudeWord = word.m_cLetter == 'N' || word.m_cLetter == 'S';
    if (latitudeWord != latitude) {
      words.emplace_back(word.m_sWord);
    }
  }
  return words;
}

// Every break of a spelling of `form` of the value `value`.
inline std::vector<SBroken> Breaks(const SForm& form, double value, bool latitude) {
  static const std::vector<SSigning> signings = Signings();
  const SSigning& signing = signings[static_cast<std::size_t>(form.m_iSigning)];
  const bool negative = value < 0.0;
  const SParts parts = Split(std::fabs(value), form.m_iParts);
  const std::string text = Written(form, parts, negative, latitude);
  std::vector<SBroken> broken;
  if (text.empty()) {
    return broken;
  }
  // A second number, after or before; a second coordinate.
  broken.push_back({text + " 7.5", "a second number after"});
  broken.push_back({"7.5 " + text, "a second number before"});
  broken.push_back({text + " " + text, "the coordinate twice"});
  broken.push_back({text + " 1", "a whole number after"});
  // Stray and foreign words, after and before.
  for (const std::string& word : ForeignWords(latitude)) {
    broken.push_back({text + " " + word, "the word '" + word + "' after"});
    broken.push_back({word + " " + text, "the word '" + word + "' before"});
  }
  // A separator written twice.
  const SSeparators& s = kSeparators[form.m_iSeparators];
  const std::string first = form.m_iParts == 1 ? s.m_sDegrees : s.m_sBetween1;
  const std::string number = Number(form, parts, latitude);
  if (const std::size_t numberAt = text.find(number); !first.empty() && first != " " && numberAt != std::string::npos) {
    const std::size_t at = number.find(first);
    if (at != std::string::npos) {
      broken.push_back({std::string(text).insert(numberAt + at, first), "a separator twice"});
    }
  }
  const std::string mark = form.m_bComma ? "," : ".";
  if (const std::size_t at = text.find(mark); at != std::string::npos) {
    broken.push_back({std::string(text).insert(at, mark), "a decimal mark twice"});
    broken.push_back({std::string(text).insert(at + 2, mark), "a second decimal mark"});
  }
  // A sign against the hemisphere.
  const char other = latitude ? (negative ? 'N' : 'S') : (negative ? 'E' : 'W');
  if (signing.m_eKind >= SSigning::WORD_BEFORE) {
    broken.push_back({(negative ? "+" : "-") + text, "a sign against the hemisphere"});
    broken.push_back({(negative ? "+ " : "\xE2\x88\x92") + text, "a sign against the hemisphere, apart"});
  } else {
    broken.push_back({(negative ? text : "+" + text) + " " + std::string(1, other), "a hemisphere against the sign"});
    broken.push_back({std::string(1, other) + " " + (negative ? text : "+" + text), "a hemisphere before, against the sign"});
  }
  // A part out of its range.
  const double limit = latitude ? 90.0 : 180.0;
  SParts beyond = parts;
  if (form.m_iParts == 1) {
    beyond.m_dDegrees = limit + 0.5;
    broken.push_back({Written(form, beyond, negative, latitude), "degrees beyond the range"});
  } else {
    beyond.m_dDegrees = limit;
    broken.push_back({Written(form, beyond, negative, latitude), "minutes past the bound"});
    beyond = parts;
    beyond.m_dMinutes = form.m_iParts == 2 ? parts.m_dMinutes + 60.0 : 60.0;
    broken.push_back({Written(form, beyond, negative, latitude), "minutes of 60 or more"});
    if (form.m_iParts == 3) {
      beyond = parts;
      beyond.m_dSeconds = parts.m_dSeconds + 60.0;
      broken.push_back({Written(form, beyond, negative, latitude), "seconds of 60 or more"});
    }
  }
  return broken;
}

// Elevation spellings: each known elevation with every sign, decimal mark
// and unit word of the grammar's table, glued or apart, with or without a
// reference after it.
inline constexpr double kElevations[] = {250.0, -12.5, 0.0, 1234.5, 3.2};

// The number of an elevation with its thousands apart by a blank
// ("1 234.5").
inline std::string WithThousandsBlank(std::string number) {
  const std::size_t whole = number.find_first_of(".,");
  for (std::size_t at = (whole == std::string::npos ? number.size() : whole); at > 3; at -= 3) {
    number.insert(at - 3, " ");
  }
  return number;
}

inline std::vector<SSpelling> ElevationSpellings() {
  std::vector<SSpelling> spellings;
  // The unit word, its factor to metres and the factor of the unit it is
  // kept in (kilometres are written as thousandths of the metres).
  struct SUnit {
    std::string m_sWord;
    double m_dMetres;
    double m_dFactor;
  };
  std::vector<SUnit> units = {{"", 1.0, 1.0}};
  for (const SLengthUnitWord& unit : LengthUnitWords()) {
    const double metres = unit.m_iUnit == ToCode(EUnit::FEET) ? 0.3048 : 1.0;
    units.push_back({unit.m_sWord, unit.m_dFactor * metres, unit.m_dFactor});
  }
  const std::span<const std::string_view> minuses = MinusSigns();
  const char* const references[] = {"", " ASL", " a.s.l."};
  int n = 0;
  for (const double value : kElevations) {
    for (const SUnit& unit : units) {
      for (const bool comma : {false, true}) {
        for (const bool glued : {false, true}) {
          const std::string sign = value < 0.0 ? std::string(minuses[static_cast<std::size_t>(n) % minuses.size()])
                                               : (n % 2 == 0 ? "+" : "");
          const std::string reference = unit.m_sWord.empty() ? "" : references[n % std::size(references)];
          const bool bracketed = !unit.m_sWord.empty() && n % 5 == 0;
          const std::string unitText = bracketed ? "(" + unit.m_sWord + ")" : unit.m_sWord;
          const std::string gap = glued || unitText.empty() ? "" : " ";
          const double written = std::fabs(value) / unit.m_dFactor;
          std::string number = Fixed(written, unit.m_dFactor > 1.0 ? 4 : 1, comma);
          number = n % 2 == 1 ? WithThousandsBlank(number) : number;
          const std::string text = sign + number + gap + unitText + reference;
          const double metres = value / unit.m_dFactor * unit.m_dMetres;
          spellings.push_back(
              {text, metres, 1e-3 + std::fabs(metres) * 1e-6, unit.m_sWord.empty() ? "number" : unit.m_sWord});
          ++n;
        }
      }
    }
  }
  return spellings;
}

inline std::vector<SBroken> ElevationBreaks(const SSpelling& spelling) {
  return {
      {spelling.m_sText + " 100", "a second number"},
      {"about " + spelling.m_sText, "a word before"},
      {spelling.m_sText + " m/s", "a unit of no length"},
      {spelling.m_sText + " furlongs", "an unknown unit"},
      {spelling.m_sText + " ft m", "two units"},
      {(spelling.m_sText.front() >= '0' && spelling.m_sText.front() <= '9' ? "+-" : "-") + spelling.m_sText,
       "a sign twice"},
      {spelling.m_sText + "..5", "a decimal mark twice"},
      {std::string(39, '9') + " m", "a number too large to hold"},
      {"1" + std::string(40, '0'), "a number too large to hold, no unit"},
      {"9001 m", "above every site"},
      {"-501", "below every site"},
      {"2.5e2 m", "an exponent"},
      {"1 20 m", "a blank that groups no thousands"},
      {"12 m 50", "a number after the unit"},
  };
}

}  // namespace aeolyx_engine_lib::place_spellings
