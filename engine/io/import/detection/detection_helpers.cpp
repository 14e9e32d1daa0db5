/*
 * Guesses the layout of a delimited text file from its lines: which character separates the
 * fields, where the labels stand and what text precedes the rest of a time stamp. Delimiter choice
 * and label search both rest on DetectDateTimeInFields, which notes the date and time columns of a
 * split line. The member functions read through the shared cursor m_pCursor and move it, so a
 * caller that needs its old position has to save it. A result of 0, false or null means that
 * nothing was decided.
 */
#include "engine/io/import/detection/detection_helpers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::SDateTimeParser;

namespace {

// Fields split by ChooseDelimiterForLine and FindLabelLineAboveFirstDate.
constexpr std::uint64_t kFieldsOfDatedLine = 10;
constexpr std::uint64_t kLinesAboveFirstDate = 5;

// Filled once per candidate that splits the line. The two fractions are shares of digitFields:
// with 3 numbers among 4 digit fields they are 0.75 and 0.25. Without any digit field both stay 0,
// so such a candidate can still hold the lowest otherDigitFraction.
struct SLineStatistics {
  char delimiter = 0;
  float digitFields = 0.0f;
  float numberFraction = 0.0f;
  float otherDigitFraction = 0.0f;
};

// Within a relative 0.001 of `reference`; absolutely when it is 0.
bool IsNear(float value, float reference) {
  return std::fabs(value - reference) <= 0.001f * (reference == 0.0f ? 1.0f : std::fabs(reference));
}

}  // namespace

// Splits the line at each candidate and prefers the one whose digit fields are most often plain
// numbers, with the number of digit fields as second measure. Returns 0 when neither measure
// singles out a candidate. A sole candidate is returned without looking at the line, even if it
// does not occur there.
char ChooseDelimiterForLine(std::int32_t dateKindHint, std::string_view candidates, const std::string& line) {
  if (candidates.empty()) {
    return 0;
  }
  if (candidates.size() == 1) {
    return candidates.front();
  }
  std::vector<SLineStatistics> statistics;
  utilities::StringList pieces;
  for (const char candidate : candidates) {
    utilities::SplitAtCharacter(line, pieces, candidate, candidate == ' ');
    if (pieces.size() <= 1) {
      continue;
    }
    CDateTimeConfiguration configuration;
    // The result is ignored on purpose: a date column found without a time is still in the
    // configuration and must be left out of the counts below.
    DetectDateTimeInFields(pieces, configuration, dateKindHint);
    SLineStatistics candidateStatistics{candidate};
    float numbers = 0.0f;
    float others = 0.0f;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (configuration.GetParsers().count(i) != 0 || !utilities::HasDigit(pieces[i])) {
        continue;
      }
      candidateStatistics.digitFields += 1.0f;
      (utilities::IsNumber(pieces[i]) ? numbers : others) += 1.0f;
    }
    if (candidateStatistics.digitFields > 0.0f) {
      candidateStatistics.numberFraction = numbers / candidateStatistics.digitFields;
      candidateStatistics.otherDigitFraction = others / candidateStatistics.digitFields;
    }
    statistics.push_back(candidateStatistics);
  }
  if (statistics.empty()) {
    return 0;
  }
  const SLineStatistics* mostNumbers = &statistics.front();
  const SLineStatistics* fewestOthers = &statistics.front();
  const SLineStatistics* mostDigits = &statistics.front();
  for (const SLineStatistics& s : statistics) {
    if (s.numberFraction > mostNumbers->numberFraction) {
      mostNumbers = &s;
    }
    if (s.otherDigitFraction < fewestOthers->otherDigitFraction) {
      fewestOthers = &s;
    }
    if (s.digitFields > mostDigits->digitFields) {
      mostDigits = &s;
    }
  }
  const float n = mostNumbers->numberFraction;
  const float o = fewestOthers->otherDigitFraction;
  const float d = mostDigits->digitFields;
  // Without a single plain number there is no evidence for any candidate. From here on n is above
  // 0, which the rival test below relies on.
  if (d == 0.0f || n == 0.0f) {
    return 0;
  }
  const auto nearNumbers = std::count_if(statistics.begin(), statistics.end(),
                                         [n](const SLineStatistics& s) { return IsNear(s.numberFraction, n); });
  const auto nearOthers = std::count_if(statistics.begin(), statistics.end(),
                                        [o](const SLineStatistics& s) { return IsNear(s.otherDigitFraction, o); });
  // A unique best number share still needs support. Shares 1.0 and 0.6 with other shares 0 and 0.4
  // agree on the first. Add a third candidate without digit fields, and two tie at other share 0
  // while 0.6 is at least half of 1.0, so the field count decides.
  if (nearNumbers == 1) {
    const bool othersAgree = nearOthers == 1 && fewestOthers == mostNumbers;
    const bool othersUndecided = nearOthers == static_cast<std::ptrdiff_t>(statistics.size());
    const bool noRival = std::none_of(statistics.begin(), statistics.end(), [&](const SLineStatistics& s) {
      return &s != mostNumbers && s.numberFraction >= 0.5f * n;
    });
    if (othersAgree || othersUndecided || noRival) {
      return mostNumbers->delimiter;
    }
  }
  // Exact comparison works here because digitFields holds small whole numbers. A tie for the most
  // digit fields gives 0.
  const auto mostDigitCount = std::count_if(statistics.begin(), statistics.end(),
                                            [d](const SLineStatistics& s) { return s.digitFields == d; });
  return mostDigitCount == 1 ? mostDigits->delimiter : 0;
}

// Goes through the fields from the left and stops once a time of day is known, either from one
// field or from separate columns. On false the configuration may still hold a date column. A hint
// of 0 admits every parser type; the hint does not restrict pure time fields.
bool DetectDateTimeInFields(const std::vector<std::string>& fields, CDateTimeConfiguration& configuration,
                            std::int32_t dateKindHint) {
  const date_time_parsing::ParserFilter filter = [dateKindHint](const SDateTimeParser& parser) {
    return dateKindHint == 0 || static_cast<std::int32_t>(parser.m_eType) == dateKindHint;
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SDateTimeParser first;
    SDateTimeParser second;
    aeolyx_engine_lib::SDateTimeFields calendar;
    // The combined parse has to come first: TryParseDate also accepts a field with text left over,
    // and would take the date and drop the time behind it.
    if (date_time_parsing::ParseDateAndTime(fields[i], first, second, calendar, filter)) {
      // One field that holds both replaces whatever earlier columns had contributed.
      configuration.SetParsers({});
      if (!second.m_aeParts.empty()) {
        configuration[i] = {first, second};
      } else if (first.m_eType == EDateTimeParserType::DateTime) {
        configuration[i] = {first, SDateTimeParser()};
      }
      return true;
    }
    std::string remainder;
    if (date_time_parsing::TryParseDate(fields[i], first, calendar, remainder, filter)) {
      configuration.SetDateParser(i, first);
    } else if (date_time_parsing::TryParseTime(fields[i], first, calendar) &&
               first.m_eType == EDateTimeParserType::Time) {
      // Older time columns go first, so that one pure time column at most remains.
      configuration.RemoveParsersOfType(EDateTimeParserType::Time);
      configuration[i] = {first, SDateTimeParser()};
    }
    if (configuration.HasTimeOfDay()) {
      return true;
    }
  }
  return false;
}

// Ties keep the entry visited first: 10 lines of 3 delimiters and 15 lines of 2 score the same,
// and 2 is returned. For empty counts the result is 0 and run is null. Otherwise run points into
// counts and is valid only as long as that entry lives.
std::uint64_t GetDominantCount(const TimedScanCounts& counts, const STimedScanRun*& run) {
  run = nullptr;
  std::uint64_t dominant = 0;
  std::uint64_t bestScore = 0;
  for (const auto& entry : counts) {
    if (run == nullptr || GetRunScore(entry) > bestScore) {
      dominant = entry.first;
      bestScore = GetRunScore(entry);
      run = &entry.second;
    }
  }
  return dominant;
}

// ---- Members of CMemoryMappedImportFile -----------------------------------------

const char* CMemoryMappedImportFile::FindLabelLineAboveFirstDate(const CTimedScanResults& results,
                                                                 const CTextFileReadSettings& settings) {
  const char delimiter = settings.m_cDelimiter.value;
  const std::int32_t hint = GetDateKindHint(settings.m_dateTimeConfiguration.value);
  // The search also changes m_pFirstLine, not just the cursor, and overwrites m_asScratchFields.
  m_pFirstLine = results.GetEarliestPosition();
  MoveToLineAt(m_pFirstLine);
  const auto countLetterFields = [this, delimiter] {
    SplitLine(m_asScratchFields, delimiter, kFieldsOfDatedLine);
    return std::count_if(m_asScratchFields.begin(), m_asScratchFields.end(), HasAsciiLetter);
  };

  const import_scanning::CDetectionWindow window(*this);
  while (!IsPastEnd() && !window.IsLeft()) {
    const char* line = m_pCursor;
    SplitLine(m_asScratchFields, delimiter, kFieldsOfDatedLine);
    CDateTimeConfiguration configuration;
    if (!DetectDateTimeInFields(m_asScratchFields, configuration, hint)) {
      // Back to the line start, so that the step does not depend on where SplitLine left the
      // cursor.
      m_pCursor = line;
      MoveToNextLine();
      continue;
    }
    // The topmost of the lines above the first dated one that hold at
    // least as many fields with letters as the line below them.
    m_pCursor = line;
    // A dated line with nothing above it means that there is no label line.
    if (!MoveToPreviousLine()) {
      return nullptr;
    }
    const char* candidate = m_pCursor;
    auto letters = countLetterFields();
    // Equal counts keep climbing: with 3, 3 and 1 letter fields, read upwards from the dated line,
    // the second line is returned. The first candidate is not counted as a step, so up to six
    // lines are looked at.
    for (std::uint64_t n = 0; n < kLinesAboveFirstDate; ++n) {
      m_pCursor = candidate;
      if (!MoveToPreviousLine()) {
        break;
      }
      const char* above = m_pCursor;
      const auto aboveLetters = countLetterFields();
      if (aboveLetters < letters) {
        break;
      }
      candidate = above;
      letters = aboveLetters;
    }
    return candidate;
  }

  // No dated line: the first of the lines whose last non-empty field lies
  // furthest right.
  MoveToLineAt(m_pFirstLine);
  // emplace keeps the first line for each index, and the map's order puts the largest index last.
  // Last indexes 0, 4, 4, 2 therefore give the second line.
  std::map<std::uint64_t, const char*> firstLineByLastField;
  while (!IsPastEnd() && !window.IsLeft()) {
    const char* line = m_pCursor;
    std::uint64_t count = 0;
    std::uint64_t lastIndex = 0;
    CountNonEmptyFields(delimiter, count, lastIndex);
    firstLineByLastField.emplace(lastIndex, line);
    m_pCursor = line;
    MoveToNextLine();
  }
  return firstLineByLastField.empty() ? nullptr : firstLineByLastField.rbegin()->second;
}

// Counts from the current cursor position on, so the caller has to place the cursor first. Lines
// without a prefix are not counted.
std::map<std::string, std::uint64_t> CMemoryMappedImportFile::CountTimeStampPrefixes(
    const CTextFileReadSettings& settings) {
  std::map<std::string, std::uint64_t> counts;
  if (settings.m_dateTimeConfiguration.value.IsEmpty()) {
    return counts;
  }
  const import_scanning::CDetectionWindow window(*this);
  std::string prefix;
  while (!IsPastEnd() && !window.IsLeft()) {
    if (ReadTimeStampPrefix(settings, prefix) > 0) {
      ++counts[prefix];
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return counts;
}

// Reads the field with the day of month on the cursor's line and returns the length of the prefix.
// It is 0 without such a column, without a date, or when the date leaves no rest. Lower case makes
// spellings that differ only in case share one counter.
std::uint64_t CMemoryMappedImportFile::ReadTimeStampPrefix(const CTextFileReadSettings& settings, std::string& prefix) {
  prefix.clear();
  const auto column =
      settings.m_dateTimeConfiguration.value.GetColumnOfPart(date_time_parsing::EDateTimePart::DayOfMonth);
  if (column == CDateTimeConfiguration::kNoColumn) {
    return 0;
  }
  std::string field;
  ReadFieldAt(field, column, settings.m_cDelimiter.value);
  utilities::ToLowerCase(field);
  SDateTimeParser parser;
  aeolyx_engine_lib::SDateTimeFields calendar;
  std::string rest;
  if (date_time_parsing::TryParseDate(field, parser, calendar, rest) && !rest.empty()) {
    // If the parser leaves "00:00" of "2020-01-01 00:00", the rest is found at 11 and the prefix
    // is the first 11 characters, blank included.
    const std::size_t at = field.find(rest);
    if (at != std::string::npos) {
      prefix = field.substr(0, at);
    }
  }
  return prefix.size();
}

// Plain ranges keep the test independent of the locale. Accented letters do not count, but the
// exponent in "5e3" does.
bool HasAsciiLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace aeolyx_engine_lib
