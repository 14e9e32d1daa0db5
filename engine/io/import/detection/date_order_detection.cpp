// The order of day and month in dates such as 03/04/2021, from how the
// dates change where the time of day wraps around midnight, from the other
// date patterns of the same kind, from a date in the file name, and from
// days above 12.
#include <array>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimePart;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::SDateTimeParser;

// The lines a sample of the dates reads at most, in the detection window;
// a sample that would start between the window's two parts starts at the
// last part. The sample from the middle of a long file reads further.
constexpr std::uint64_t kScanLines = 1'000'000;
constexpr std::uint64_t kMiddleScanLines = 5'000'000;
// From this part of the file read on, the second sample continues where
// the first stopped.
constexpr float kContinueFraction = 0.2f;

bool IsMidnight(const SDateTimeFields& f) {
  return f.tm_hour == 0 && f.tm_min == 0 && f.tm_sec == 0 && f.m_iNanoseconds == 0;
}

// The date moved on by one day: the next day of the month, the first days
// of the next month, or of the next year after the end of December.
bool IsRegularDayChange(const SDateTimeFields& p, const SDateTimeFields& c) {
  if (c.tm_year == p.tm_year) {
    return (c.tm_mon == p.tm_mon && c.tm_mday == p.tm_mday + 1) || (c.tm_mon == p.tm_mon + 1 && c.tm_mday < p.tm_mday);
  }
  return c.tm_year == p.tm_year + 1 && c.tm_mon < p.tm_mon && c.tm_mday < p.tm_mday && p.tm_mday >= 28;
}

bool AreOnSameDay(const SDateTimeFields& a, const SDateTimeFields& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_yday == b.tm_yday;
}

// A day above 12 with a year that cannot be a day, or with four-digit
// years.
bool HasDayEvidence(const SDateStatistics& s, const CDateTimeConfiguration& configuration) {
  const bool fourDigitYears = configuration.GetColumnOfPart(EDateTimePart::Year) != CDateTimeConfiguration::kNoColumn;
  for (const SDateTimeFields* f : {&s.m_firstTimeStamp, &s.m_lastTimeStamp}) {
    if (f->tm_mday > 12 && (fourDigitYears || f->tm_year % 100 > 31)) {
      return true;
    }
  }
  return false;
}

// One day or a run of days without a single wrap of the time of day.
bool IsQuietSample(const SDateStatistics& s) {
  return s.m_nParsedLines > 0 && s.m_nContradictions == 0 && s.m_nRegularDayChanges == 0 &&
         AreOnSameDay(s.m_firstTimeStamp, s.m_lastTimeStamp);
}

// The date pattern of a file name by file type.
const char* FileNameDatePattern(std::int32_t fileType) {
  switch (static_cast<EFileTypes>(fileType)) {
    case EFileTypes::NRG_SDR:
      return "^.{4}([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])(.*)$";
    case EFileTypes::WINDCUBE_1:
    case EFileTypes::WINDCUBE_2:
      return "^.{10}([0-9]{4})[^0-9](0[1-9]|1[0-2])[^0-9](0[1-9]|[1-2][0-9]|3[0-1])[^0-9](.*)$";
    case EFileTypes::ZEPHIR_BINARY:
    case EFileTypes::ZEPHIR_TEXT:
    case EFileTypes::ZEPHIR_TM_TEXT:
      return "^.*Y([0-9]{4})_M(0[1-9]|1[0-2])_D(0[1-9]|[1-2][0-9]|3[0-1])(.*)$";
    case EFileTypes::AMMONIT_M40:
    case EFileTypes::AMMONIT_M32:
    case EFileTypes::AMMONIT_M32_RAW:
      return "^.*[^0-9]([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9](.*)$";
    default:
      return nullptr;
  }
}

}  // namespace

void CMemoryMappedImportFile::CollectDateStatistics(SDateStatistics& statistics, char delimiter,
                                                    const CDateTimeConfiguration& configuration,
                                                    std::uint64_t sampleLines, const char* start) {
  statistics = SDateStatistics();
  if (start != nullptr) {
    MoveToLineAt(IsInDetectionWindow(start) ? start : GetDetectionTail());
  } else {
    MoveToFirstNonEmptyLine();
  }
  const std::uint64_t fields = configuration.GetLastColumn() + 1;
  SDateTimeFields current;
  EDateTimeParserType failed = EDateTimeParserType::None;
  while (!IsPastEnd() && statistics.m_nLinesExamined < sampleLines && IsInDetectionWindow(m_pCursor)) {
    ++statistics.m_nLinesExamined;
    const char* line = m_pCursor;
    SplitLine(m_asScratchFields, delimiter, fields);
    if (date_time_parsing::ParseRowWithConfiguration(m_asScratchFields, configuration, current, failed)) {
      const SDateTimeFields& previous = statistics.m_lastTimeStamp;
      if (statistics.m_nParsedLines == 0) {
        statistics.m_firstTimeStamp = current;
      } else if (previous.tm_hour > current.tm_hour || (IsMidnight(previous) && IsMidnight(current))) {
        // The time of day wrapped: the date must have moved on by a day; an
        // hour that went down while the day of month stayed contradicts the
        // pattern (a stamp repeated at midnight does neither).
        if (IsRegularDayChange(previous, current)) {
          ++statistics.m_nRegularDayChanges;
        } else if (previous.tm_hour > current.tm_hour && current.tm_mday == previous.tm_mday) {
          ++statistics.m_nContradictions;
        }
      }
      ++statistics.m_nParsedLines;
      statistics.m_lastTimeStamp = current;
    }
    if (statistics.m_nRegularDayChanges >= 2 && statistics.m_nContradictions == 0) {
      m_pCursor = line;
      break;
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  statistics.m_fFractionRead = GetFractionRead();
}

bool CMemoryMappedImportFile::ResolveAmbiguousDates(CTextFileReadSettings& settings) {
  if (!settings.m_bAmbiguousDates || settings.m_dateTimeConfiguration.how_value_zid_set == EHowValueZidSet::BY_USER) {
    return true;
  }
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const auto settle = [&settings] {
    settings.m_bAmbiguousDates = false;
    return true;
  };
  if (configuration.GetColumnOfPart(EDateTimePart::DayOfYear) != CDateTimeConfiguration::kNoColumn) {
    return settle();
  }
  if (configuration.IsEmpty()) {
    return false;
  }
  const char delimiter = settings.m_cDelimiter.value;
  SDateStatistics first;
  CollectDateStatistics(first, delimiter, configuration, kScanLines, m_pDataStart);
  if (first.m_nRegularDayChanges > 0 && first.m_nContradictions == 0) {
    return settle();
  }
  if (IsQuietSample(first) && first.m_fFractionRead >= 1.0f && HasDayEvidence(first, configuration)) {
    return settle();
  }
  if (first.m_fFractionRead < 1.0f) {
    // A second sample, further into the file.
    SDateStatistics second;
    if (first.m_fFractionRead >= kContinueFraction) {
      CollectDateStatistics(second, delimiter, configuration, kMiddleScanLines, m_pCursor);
    } else {
      CollectDateStatistics(second, delimiter, configuration, kScanLines,
                            GetPointerAtFraction(1.0f - first.m_fFractionRead));
    }
    if (IsQuietSample(first) && IsQuietSample(second) &&
        AreOnSameDay(first.m_firstTimeStamp, second.m_lastTimeStamp) && HasDayEvidence(second, configuration)) {
      return settle();
    }
  }
  std::map<std::size_t, SDateStatistics> alternatives;
  EvaluateAlternativeDatePatterns(alternatives, first, settings);
  std::size_t withDayChanges = 0;
  const SDateTimeParser* chosen = nullptr;
  for (const auto& [entry, statistics] : alternatives) {
    if (statistics.m_nRegularDayChanges > 0) {
      ++withDayChanges;
      chosen = &date_time_parsing::GetStampParsers()[entry];
    }
  }
  if (withDayChanges == 1) {
    if (!(*chosen == configuration.GetDateParser())) {
      CDateTimeConfiguration reordered = configuration;
      reordered.SetDateParser(configuration.GetColumnOfParserType(configuration.GetDateParserType()), *chosen);
      settings.m_dateTimeConfiguration.Set(reordered, EHowValueZidSet::DETECTED);
    }
    return settle();
  }
  ResolveAmbiguousDatesFromFileName(settings);
  if (settings.m_bAmbiguousDates && first.m_nParsedLines > 0 &&
      HasDayEvidence(first, settings.m_dateTimeConfiguration.value)) {
    return settle();
  }
  return !settings.m_bAmbiguousDates;
}

void CMemoryMappedImportFile::EvaluateAlternativeDatePatterns(std::map<std::size_t, SDateStatistics>& alternatives,
                                                              const SDateStatistics& current,
                                                              CTextFileReadSettings& settings) {
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const SDateTimeParser parser = configuration.GetDateParser();
  const std::uint64_t column = configuration.GetColumnOfParserType(parser.m_eType);
  const std::vector<SDateTimeParser>& table = date_time_parsing::GetStampParsers();
  for (std::size_t entry = 0; entry < table.size(); ++entry) {
    const SDateTimeParser& other = table[entry];
    if (other.m_eType != parser.m_eType || other.m_bSeparated != parser.m_bSeparated ||
        other.m_aeParts == parser.m_aeParts) {
      continue;
    }
    CDateTimeConfiguration alternative = configuration;
    alternative.SetDateParser(column, other);
    SDateStatistics statistics;
    CollectDateStatistics(statistics, settings.m_cDelimiter.value, alternative, kScanLines, m_pDataStart);
    if (statistics.m_nRegularDayChanges > 0) {
      alternatives[entry] = statistics;
    }
  }
  if (current.m_nRegularDayChanges > 0) {
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
      if (table[entry].m_bSeparated == parser.m_bSeparated && table[entry].m_aeParts == parser.m_aeParts) {
        alternatives[entry] = current;
        break;
      }
    }
  }
}

void CMemoryMappedImportFile::ResolveAmbiguousDatesFromFileName(CTextFileReadSettings& settings) {
  const std::string name = file_functions::GetFileNameFromPath(settings.m_sFilePath);
  SDateTimeFields date;
  bool found = false;
  if (const char* pattern = FileNameDatePattern(settings.m_eFileType.value)) {
    const SDateTimeParser parser(
        EDateTimeParserType::Date, false,
        {EDateTimePart::Year, EDateTimePart::Month, EDateTimePart::DayOfMonth, EDateTimePart::Remainder}, pattern);
    std::string remainder;
    found = date_time_parsing::ApplyParser(name, parser, date, remainder, 0);
  }
  if (!found) {
    date = SDateTimeFields();
    SDateTimeParser parser;
    found = date_time_parsing::FindDateInText(name, parser, date);
  }
  if (found) {
    CheckDateOrderAgainstFileDate(settings, date);
  }
}

void CMemoryMappedImportFile::CheckDateOrderAgainstFileDate(CTextFileReadSettings& settings,
                                                            const SDateTimeFields& fileDate) {
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  MoveToDataStart();
  SplitLine(m_asScratchFields, settings.m_cDelimiter.value, configuration.GetLastColumn() + 1);
  SDateTimeFields stamp;
  EDateTimeParserType failed = EDateTimeParserType::None;
  if (!date_time_parsing::ParseRowWithConfiguration(m_asScratchFields, configuration, stamp, failed)) {
    return;
  }
  const SDateTimeParser current = configuration.GetDateParser();
  const auto replaceDateParser = [&](EDateTimePart firstPart) {
    const SDateTimeParser replacement =
        date_time_parsing::FindTableParser(current.m_eType, current.m_bSeparated, firstPart);
    if (replacement.m_eType == EDateTimeParserType::None) {
      return;
    }
    CDateTimeConfiguration reordered = configuration;
    reordered.SetDateParser(configuration.GetColumnOfParserType(current.m_eType), replacement);
    settings.m_dateTimeConfiguration.Set(reordered, EHowValueZidSet::DETECTED);
    settings.m_bAmbiguousDates = false;
  };
  if (stamp.tm_year == fileDate.tm_year) {
    if (stamp.tm_mon == fileDate.tm_mon && stamp.tm_mday == fileDate.tm_mday) {
      settings.m_bAmbiguousDates = false;
    } else if (stamp.tm_mon + 1 == fileDate.tm_mday && stamp.tm_mday == fileDate.tm_mon + 1 &&
               current.m_aeParts.size() >= 2) {
      replaceDateParser(current.m_aeParts[1]);  // day and month exchanged
    }
  } else if (stamp.tm_year == fileDate.tm_mday + 100) {
    replaceDateParser(EDateTimePart::Year2Digit);  // the day was read as a two-digit year
  }
}

}  // namespace aeolyx_engine_lib
