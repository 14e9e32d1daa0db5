/*
 * Works out what labels, values and text lines say about data columns: units, groups of similar
 * values and field positions. DetectUnitsInLabel takes a candidate text for each unit, adds
 * brackets where the label has them, and lets three checks reject false hits before the longest
 * text wins. ClusterValues rests on CompareWithTolerance. The fixed-width functions work on counts
 * of non-blank bytes per position, where a zero marks a gap between fields.
 */
#include "engine/vocabulary/columns/column_vocabulary.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

constexpr float kVocabularyRelativeTolerance = 1e-4f;

// Independent of the locale. Bytes of UTF-8 characters are not letters, so a degree sign delimits
// a unit text like a blank does.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where `text` stands in `label`, comparing ASCII letters without case when
// asked; npos when nowhere.
std::size_t FindText(const std::string& label, const std::string& text, bool caseSensitive) {
  if (caseSensitive) {
    return label.find(text);
  }
  const auto found = std::search(label.begin(), label.end(), text.begin(), text.end(),
                                 [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
  return found == label.end() ? std::string::npos : static_cast<std::size_t>(found - label.begin());
}

// Whether a unit text that ends in a letter runs on into a word wherever it
// stands in the label: "mm/h" in "mm/hour" is no unit there, and taking it
// for one would cut the label.
bool EndsInsideAWord(const std::string& label, const std::string& unitText) {
  if (unitText.empty() || !IsAsciiLetter(unitText.back())) {
    return false;
  }
  bool found = false;
  for (std::size_t at = label.find(unitText); at != std::string::npos; at = label.find(unitText, at + 1)) {
    const std::size_t end = at + unitText.size();
    // One occurrence that ends cleanly is enough to accept the text: "mm/h, not mm/hour" returns
    // false here, while "mm/hour" alone returns true.
    if (end == label.size() || !IsAsciiLetter(label[end])) {
      return false;
    }
    found = true;
  }
  return found;
}

}  // namespace

bool IsUnitOfColumnType(const SUnits& units, std::int32_t type) {
  const std::int32_t quantity = GetQuantityOfColumnType(type);
  // A type without a quantity puts no limit on its units, so every unit suits it.
  if (quantity == 0) {
    return true;
  }
  const std::vector<std::int32_t> suitable = utilities::GetUnitsOfCategory(quantity);
  return std::find(suitable.begin(), suitable.end(), units.m_iUnits) != suitable.end();
}

SUnits MakeUnitsForColumnType(const std::string& text, std::int32_t type) {
  const std::int32_t unit = utilities::GetUnitFromText(text);
  // The code replaces the text only when the text is recognised and the type has a quantity;
  // otherwise the text is kept unchanged with code 0. Whether the unit suits the type is not
  // checked here but by IsUnitOfColumnType.
  if (unit != 0 && GetQuantityOfColumnType(type) != 0) {
    return SUnits{unit, {}};
  }
  return SUnits{0, text};
}

// Returns 0 for values within the tolerance, else -1 or 1 as a is below b or not.
int CompareWithTolerance(float a, float b, float tolerance) {
  const float difference = std::fabs(a - b);
  if (tolerance > difference) {
    return 0;
  }
  // Differences that reach the tolerance also count as equal, with some room for rounding: 80 and
  // 80.5 at tolerance 0.5 give 0. The room is relative to the difference, but absolute when the
  // tolerance or the difference is zero, which also keeps the division away from zero. With
  // tolerance 0, equal values end up in the last case.
  const bool equal = (difference != 0.0f && tolerance != 0.0f &&
                      std::fabs((difference - tolerance) / difference) <= kVocabularyRelativeTolerance) ||
                     (difference != 0.0f && tolerance == 0.0f && difference <= kVocabularyRelativeTolerance) ||
                     (difference == 0.0f && std::fabs(tolerance) <= kVocabularyRelativeTolerance);
  if (equal) {
    return 0;
  }
  return a < b ? -1 : 1;
}

// Each value joins the first group it fits, so the result depends on the order of the input. With
// tolerance 0.5, the values 80, 80.5, 81 give the means 80.25 and 81, because 81 is a whole unit
// away from 80.
std::vector<float> ClusterValues(const std::vector<float>& values, float tolerance) {
  struct SGroup {
    float first;
    float sum;
    std::size_t count;
  };
  std::vector<SGroup> groups;
  for (const float value : values) {
    const auto group = std::find_if(groups.begin(), groups.end(), [value, tolerance](const SGroup& g) {
      // Compared with the group's first value and not its running mean, so a group cannot drift as
      // values join it.
      return CompareWithTolerance(g.first, value, tolerance) == 0;
    });
    if (group == groups.end()) {
      groups.push_back({value, value, 1});
    } else {
      group->sum += value;
      ++group->count;
    }
  }
  std::vector<float> means;
  means.reserve(groups.size());
  for (const SGroup& group : groups) {
    means.push_back(group.sum / static_cast<float>(group.count));
  }
  // Groups stand in the order in which they were first met, so the means need sorting.
  std::sort(means.begin(), means.end());
  return means;
}

// Returns the code of the unit with the longest acceptable text in the label and puts that text,
// with its brackets, into unitText. Without a match it returns 0 and leaves unitText empty.
std::int32_t DetectUnitsInLabel(const std::string& label, std::int32_t quantity, bool otherQuantities,
                                std::string& unitText) {
  unitText.clear();
  if (label.empty()) {
    return 0;
  }
  const std::string bounded = utilities::BoundForRegex(label);
  // An underscore separates words in labels ("Avg_hPa"), where the
  // patterns look for word boundaries.
  std::string spaced = bounded;
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  std::int32_t result = 0;
  for (const std::int32_t unit : utilities::GetRecognisableUnits()) {
    // With otherQuantities false this skips units outside the given quantity; with true it skips
    // those inside it.
    if (unit == ToCode(EUnit::NOT_AVAILABLE) || unit == ToCode(EUnit::METRES_PER_SECOND_PER_100M) ||
        (utilities::GetUnitCategory(unit) == quantity) == otherQuantities) {
      continue;
    }
    // The text with its case when it is there so, else without; a unit
    // that is not there without case is not there with it either.
    std::string found = utilities::FindUnitTextIn(spaced, unit, false);
    if (found.empty()) {
      continue;
    }
    if (std::string exact = utilities::FindUnitTextIn(spaced, unit, true); !exact.empty()) {
      found = std::move(exact);
    }
    // The text as the label writes it.
    if (const std::size_t at = spaced.find(found); !found.empty() && at != std::string::npos) {
      // Replacing underscores one for one keeps all positions, so an offset found in the spaced
      // copy also holds in the bounded text.
      found = bounded.substr(at, found.size());
    }
    // A lone lower-case c, f or k is too common to name a temperature.
    if (found.empty() || found == "c" || found == "f" || found == "k") {
      continue;
    }
    if (std::string bracketed = FindBracketedText(label, found); !bracketed.empty()) {
      found = std::move(bracketed);
    }
    // A bracketed text holds non-letters, so it passes the checks for embedded and compound texts
    // at once. Brackets count towards the length, and the strict comparison leaves a tie with the
    // unit met first.
    if (!IsUnitTextEmbeddedInWord(label, found, unit) && !EndsInsideAWord(label, found) &&
        !IsPartOfCompoundUnit(label, found) && found.size() > unitText.size()) {
      unitText = found;
      result = unit;
    }
  }
  return result;
}

// Tries round, square and curly brackets in that order. A single character must match in case;
// longer texts need not, and the result then has the case of the text passed in: "m/s" finds
// "(M/S)" and returns "(m/s)".
std::string FindBracketedText(const std::string& label, const std::string& text) {
  if (text.empty()) {
    return {};
  }
  for (const auto& [opening, closing] : {std::pair{'(', ')'}, std::pair{'[', ']'}, std::pair{'{', '}'}}) {
    const std::string bracketed = opening + text + closing;
    if (FindText(label, bracketed, text.size() == 1) != std::string::npos) {
      return bracketed;
    }
  }
  return {};
}

bool IsUnitTextEmbeddedInWord(const std::string& label, const std::string& unitText, std::int32_t unit) {
  if (unitText.empty() || !std::all_of(unitText.begin(), unitText.end(), IsAsciiLetter)) {
    return false;
  }
  const bool oneCharacter = unitText.size() == 1;
  // When the unit text is as long as the label there is nothing around it to judge by, so the
  // unit's own pattern decides.
  if (unitText.size() == label.size()) {
    return !utilities::MatchesUnitPattern(label, unit, oneCharacter);
  }
  if (oneCharacter && !utilities::MatchesUnitPattern(unitText, unit, true)) {
    return true;
  }
  // A unit only where non-letters (or an end of the label and a non-letter)
  // delimit it.
  for (std::size_t at = label.find(unitText); at != std::string::npos; at = label.find(unitText, at + 1)) {
    const std::size_t end = at + unitText.size();
    const bool leftOpen = at == 0 || !IsAsciiLetter(label[at - 1]);
    const bool rightOpen = end == label.size() || !IsAsciiLetter(label[end]);
    // One free-standing occurrence is enough. For "m", the label "Temp" returns true, while "Temp
    // at 2 m" returns false thanks to the last letter.
    if (leftOpen && rightOpen) {
      return false;
    }
  }
  return true;
}

// True when every free-standing occurrence of the text is joined to another unit or raised to a
// power. "m" in "Speed m/s" is compound, but in "W/m2 at 10 m" the last "m" stands alone and the
// answer is false. A text that never stands free gives false as well.
bool IsPartOfCompoundUnit(const std::string& label, const std::string& unitText) {
  if (unitText.empty() || !std::all_of(unitText.begin(), unitText.end(), IsAsciiLetter)) {
    return false;
  }
  const auto joins = [](char c) { return c == '/' || c == '^' || c == '*'; };
  // The UTF-8 superscripts two and three (C2 B2, C2 B3), or a plain 2 or 3
  // after a denominator ("W/m2").
  const auto power = [&label](std::size_t at, bool denominator) {
    if (at + 1 < label.size() && label[at] == '\xC2' && (label[at + 1] == '\xB2' || label[at + 1] == '\xB3')) {
      return true;
    }
    // A plain digit counts as a power only after a slash; elsewhere, as in "Area m2", it does not
    // make the text compound.
    return denominator && at < label.size() && (label[at] == '2' || label[at] == '3');
  };
  bool compound = false;
  for (std::size_t at = label.find(unitText); at != std::string::npos; at = label.find(unitText, at + 1)) {
    const std::size_t end = at + unitText.size();
    const bool leftOpen = at == 0 || !IsAsciiLetter(label[at - 1]);
    const bool rightOpen = end == label.size() || !IsAsciiLetter(label[end]);
    if (!leftOpen || !rightOpen) {
      continue;
    }
    const bool denominator = at > 0 && label[at - 1] == '/';
    if (!denominator && !(at > 0 && joins(label[at - 1])) && !(end < label.size() && joins(label[end])) &&
        !power(end, denominator)) {
      return false;
    }
    compound = true;
  }
  return compound;
}

// Positions are bytes, so a UTF-8 character may take several, and a tab counts as non-blank. The
// result is as long as the longest line; shorter lines add nothing beyond their end.
std::vector<std::uint64_t> CountNonSpaceCharactersByPosition(const std::vector<std::string>& lines) {
  std::vector<std::uint64_t> counts(lines.empty() ? 0 : lines.front().size(), 0);
  for (const std::string& line : lines) {
    if (line.size() > counts.size()) {
      counts.resize(line.size(), 0);
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != ' ') {
        ++counts[i];
      }
    }
  }
  return counts;
}

// A field starts where a used position follows an unused one or the start of the line. The lines
// "ab  cd" and " b   d" give the counts 1, 2, 0, 0, 1, 2 and so the starts 0 and 4.
std::vector<std::uint64_t> FindFixedWidthFieldStarts(const std::vector<std::string>& lines) {
  const std::vector<std::uint64_t> counts = CountNonSpaceCharactersByPosition(lines);
  std::vector<std::uint64_t> starts;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] != 0 && (i == 0 || counts[i - 1] == 0)) {
      starts.push_back(i);
    }
  }
  return starts;
}

// Reports the first blank position of each gap that has fields on both sides; the counts 1, 2, 0,
// 0, 1, 2 give 2. Blanks before the first field or after the last are no gap. Returns false when
// no gap is found.
bool FindFixedWidthFieldGaps(const std::vector<std::uint64_t>& counts, std::vector<std::uint64_t>& gaps) {
  gaps.clear();
  if (counts.size() < 2) {
    return false;
  }
  bool pending = false;
  std::uint64_t gap = 0;
  for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
    // Closing the old gap must come before opening a new one: in 1, 0, 1, 0, 1 the middle field
    // does both, and the reverse order would overwrite gap 1 with 3.
    if (pending && counts[i] != 0) {
      gaps.push_back(gap);
      pending = false;
    }
    if (counts[i] != 0 && counts[i + 1] == 0) {
      pending = true;
      gap = i + 1;
    }
  }
  // The loop stops before the last position, so a last field of one character closes its gap here.
  if (pending && counts.back() != 0) {
    gaps.push_back(gap);
  }
  return !gaps.empty();
}

// Digits alone pass as well, while an empty text, a blank or a lower-case letter does not.
bool IsMessageKey(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_';
  });
}

std::string FormatValueWithUnits(float value, std::int32_t unit) {
  return utilities::FormatSignificantValue(value, 3) + ' ' + GetDomainPreferences().GetUnitsText(unit);
}

}  // namespace aeolyx_engine_lib
