/*
 * Finds parsers by trying the table's entries on sample texts, in two ways. The searches that need
 * every sample read stop at the first parser or pair that manages it, so table order decides. The
 * scoring searches count the texts read and replace the best only on a strictly higher score, so
 * the earlier candidate keeps a tie. ChooseDateParserByScore differs: it gathers all the top
 * scorers and settles ties by parser type before it changes the configuration.
 */
#include "engine/foundation/stamps/time_stamp_detection.h"

#include <algorithm>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"

namespace date_time_parsing {
namespace {

// Covers ASCII letters only, whatever the locale; bytes beyond ASCII do not count as letters.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Prepared(const std::string& sample) {
  std::string text = utilities::Trim(sample);
  utilities::ToLowerCase(text);
  return text;
}

// Samples prepared once; empty ones left out.
std::vector<std::string> PreparedSamples(const SampleTexts& samples) {
  std::vector<std::string> prepared;
  for (const std::string& sample : samples) {
    std::string text = Prepared(sample);
    if (!text.empty()) {
      prepared.push_back(std::move(text));
    }
  }
  return prepared;
}

// Whether the dual parser reads every prepared sample (at least one).
bool ReadsAll(const std::vector<std::string>& prepared, const SDateTimeDualParser& dualParser) {
  // Each text gets fresh fields, so nothing read from one sample carries over to the next.
  for (const std::string& text : prepared) {
    SDateTimeFields fields;
    if (!ParseWithDualParser(text, dualParser, fields)) {
      return false;
    }
  }
  // With no samples the loop refuses nothing, so the empty list has to be turned down here.
  return !prepared.empty();
}

std::uint64_t CountRead(const std::vector<std::string>& texts, const SDateTimeDualParser& dualParser) {
  return static_cast<std::uint64_t>(std::count_if(texts.begin(), texts.end(), [&dualParser](const std::string& text) {
    SDateTimeFields fields;
    return ParseWithDualParser(text, dualParser, fields);
  }));
}

// The pointers refer to entries of the stamp table itself, in table order, which spares copying
// the parsers for each pairing.
std::vector<const SDateTimeParser*> TimeParsers() {
  std::vector<const SDateTimeParser*> parsers;
  for (const SDateTimeParser& parser : GetStampParsers()) {
    if (parser.m_eType == EDateTimeParserType::Time) {
      parsers.push_back(&parser);
    }
  }
  return parsers;
}

}  // namespace

// One unreadable sample is enough to reject the parser; blank samples neither help nor harm.
bool DoesParserFitSamples(const SampleTexts& samples, const SDateTimeParser& parser) {
  if (samples.empty()) {
    return false;
  }
  const bool monthOnly = parser.m_aeParts == PartList{EDateTimePart::Month};
  bool anyRead = false;
  std::string remainder;
  for (const std::string& sample : samples) {
    std::string text = Prepared(sample);
    if (text.empty()) {
      continue;
    }
    // Zero stands for no month name found, and is also what ApplyParser gets for purely numeric
    // samples.
    std::int32_t requiredMonth = 0;
    // Names are looked for only when the parser has a month and the text has a letter, so the "pm"
    // of a time is left alone for a time parser.
    if (parser.HasPart(EDateTimePart::Month) && std::any_of(text.begin(), text.end(), IsLetter)) {
      requiredMonth = date_time_functions::ReplaceMonthName(text);
      // For a parser whose only part is the month, the name found is already the whole result, so
      // its expression is not applied.
      if (requiredMonth != 0 && monthOnly) {
        anyRead = true;
        continue;
      }
    }
    SDateTimeFields fields;
    if (!ApplyParser(text, parser, fields, remainder, requiredMonth)) {
      return false;
    }
    anyRead = true;
  }
  // Still false when every sample was blank, so a column without values fits no parser.
  return anyRead;
}

// An empty filter accepts every entry. `parser` is assigned only on success and keeps its value
// otherwise.
bool FindParserForAllSamples(const SampleTexts& samples, SDateTimeParser& parser, const ParserFilter& filter) {
  if (samples.empty()) {
    return false;
  }
  for (const SDateTimeParser& candidate : GetStampParsers()) {
    if ((!filter || filter(candidate)) && DoesParserFitSamples(samples, candidate)) {
      parser = candidate;
      return true;
    }
  }
  return false;
}

bool FindDualParserForAllSamples(const SampleTexts& samples, SDateTimeDualParser& dualParser) {
  if (samples.empty()) {
    return false;
  }
  const std::vector<std::string> prepared = PreparedSamples(samples);
  for (const std::string& text : prepared) {
    // A single such sample ends the search: "abc" is all letters, and "9.99" could otherwise pass
    // for a time written with a dot.
    if (std::all_of(text.begin(), text.end(), IsLetter) || utilities::IsDecimalNumber(text)) {
      return false;
    }
  }
  const std::vector<const SDateTimeParser*> timeParsers = TimeParsers();
  // A date parser is tried here only together with each time parser, any other type alone. The
  // first combination that reads all samples ends the search, and its completeness is the result.
  for (const SDateTimeParser& first : GetStampParsers()) {
    dualParser.m_parser1 = first;
    dualParser.m_parser2 = SDateTimeParser();
    if (IsDateType(first.m_eType)) {
      for (const SDateTimeParser* second : timeParsers) {
        dualParser.m_parser2 = *second;
        if (ReadsAll(prepared, dualParser)) {
          return dualParser.IsComplete();
        }
      }
    } else if (ReadsAll(prepared, dualParser)) {
      return dualParser.IsComplete();
    }
  }
  // Dates alone wait for this second pass, so that any pair with a time goes first. The second
  // parser is cleared because the loop above may have left a time parser in it.
  dualParser.m_parser2 = SDateTimeParser();
  for (const SDateTimeParser& first : GetStampParsers()) {
    if (!IsDateType(first.m_eType)) {
      continue;
    }
    dualParser.m_parser1 = first;
    if (ReadsAll(prepared, dualParser)) {
      return dualParser.IsComplete();
    }
  }
  return false;
}

SDateTimeDualParser FindBestDualParser(const SampleTexts& samples, const PartList& leadingParts) {
  SDateTimeDualParser best;
  // Starting from zero means a candidate must read at least one sample; if none does, the default
  // dual parser is returned.
  std::uint64_t bestScore = 0;
  const auto consider = [&](const SDateTimeDualParser& candidate) {
    const std::uint64_t score = CountRead(samples, candidate);
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  };
  const std::vector<const SDateTimeParser*> timeParsers = TimeParsers();
  for (const SDateTimeParser& first : GetStampParsers()) {
    if (first.m_eType != EDateTimeParserType::DateTime && !IsDateType(first.m_eType)) {
      continue;
    }
    // The size checks must come first, as std::equal reads three parts from both lists. With day,
    // month, year imposed, a parser starting month, day, year is passed over.
    if (!leadingParts.empty() &&
        (leadingParts.size() < 3 || first.m_aeParts.size() < 3 ||
         !std::equal(leadingParts.begin(), leadingParts.begin() + 3, first.m_aeParts.begin()))) {
      continue;
    }
    if (first.m_eType == EDateTimeParserType::DateTime) {
      consider(SDateTimeDualParser{first, SDateTimeParser()});
      continue;
    }
    for (const SDateTimeParser* second : timeParsers) {
      consider(SDateTimeDualParser{first, *second});
    }
  }
  return best;
}

bool CompleteDualParser(const SampleTexts& samples, SDateTimeDualParser& dualParser) {
  if (dualParser.IsComplete()) {
    return true;
  }
  const std::vector<std::string> prepared = PreparedSamples(samples);
  // These are copies because `consider` overwrites dualParser during the loops, while the
  // candidates must still be matched against the parts it came with.
  const PartList firstParts = dualParser.m_parser1.m_aeParts;
  const PartList secondParts = dualParser.m_parser2.m_aeParts;
  std::uint64_t bestScore = 0;
  const auto consider = [&](const SDateTimeDualParser& candidate) {
    const std::uint64_t score = CountRead(prepared, candidate);
    if (score > bestScore) {
      bestScore = score;
      dualParser = candidate;
    }
  };
  for (const SDateTimeParser& first : GetStampParsers()) {
    if (!PartsMatch(firstParts, first.m_aeParts)) {
      continue;
    }
    if (secondParts.empty()) {
      consider(SDateTimeDualParser{first, SDateTimeParser()});
    } else if (IsDateType(first.m_eType)) {
      // The second parser is chosen by its parts alone, and only a date type can come first in a
      // pair.
      for (const SDateTimeParser& second : GetStampParsers()) {
        if (PartsMatch(secondParts, second.m_aeParts)) {
          consider(SDateTimeDualParser{first, second});
        }
      }
    }
  }
  // Component parsers compete with the score already reached: if a stamp parser read 5 samples, a
  // component must read at least 6 to replace it.
  if (dualParser.m_parser2.m_aeParts.empty()) {
    for (const SDateTimeParser& component : GetComponentParsers()) {
      if (PartsMatch(firstParts, component.m_aeParts)) {
        consider(SDateTimeDualParser{component, SDateTimeParser()});
      }
    }
  }
  return dualParser.IsComplete();
}

bool ChooseDateParserByScore(const std::map<std::string, std::uint64_t>& weightedTexts,
                             CDateTimeConfiguration& configuration) {
  // Only a date column can take another date parser: a stamp read by a
  // DateTime parser, or a configuration without dates, stays as it is.
  const EDateTimeParserType dateType = configuration.GetDateParserType();
  if (!IsDateType(dateType)) {
    return false;
  }
  const CDateTimeConfiguration::Column column = configuration.GetColumnOfParserType(dateType);
  struct SCandidate {
    std::uint64_t m_nScore;
    const SDateTimeParser* m_pParser;
  };
  std::vector<SCandidate> candidates;
  std::string remainder;
  for (const SDateTimeParser& parser : GetStampParsers()) {
    if (!IsDateType(parser.m_eType)) {
      continue;
    }
    std::uint64_t score = 0;
    // Each distinct text counts as often as it occurs: one seen 40 times adds 40 to the score, so
    // frequent values outweigh rare ones.
    for (const auto& [text, weight] : weightedTexts) {
      SDateTimeFields fields;
      if (ApplyParser(text, parser, fields, remainder, 0)) {
        score += weight;
      }
    }
    if (score > 0) {
      candidates.push_back({score, &parser});
    }
  }
  if (candidates.empty()) {
    return false;
  }
  // The maximum can be dereferenced because an empty candidate list has already returned.
  const std::uint64_t top =
      std::max_element(candidates.begin(), candidates.end(), [](const SCandidate& a, const SCandidate& b) {
        return a.m_nScore < b.m_nScore;
      })->m_nScore;
  std::vector<const SDateTimeParser*> best;
  std::vector<const SDateTimeParser*> bestFourDigit;
  for (const SCandidate& candidate : candidates) {
    if (candidate.m_nScore == top) {
      best.push_back(candidate.m_pParser);
      if (candidate.m_pParser->m_eType == EDateTimeParserType::Date) {
        bestFourDigit.push_back(candidate.m_pParser);
      }
    }
  }
  // A sole top scorer wins outright. In a tie, a sole Date parser wins: with one Date and two
  // DateTwoDigitYear parsers all at 50, the Date parser is set. With two Date parsers at 50
  // neither branch applies, yet the result is still true.
  if (best.size() == 1) {
    configuration.SetDateParser(column, *best.front());
  } else if (bestFourDigit.size() == 1) {
    configuration.SetDateParser(column, *bestFourDigit.front());
  }
  return true;
}

}  // namespace date_time_parsing
