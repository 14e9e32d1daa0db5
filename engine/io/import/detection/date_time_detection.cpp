// Which columns of a file hold the time stamp, and with which patterns
// they are read.
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "engine/foundation/stamps/time_stamp_detection.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimePart;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::SDateTimeDualParser;
using date_time_parsing::SDateTimeParser;

// The lines the detection steps below read at most, in the detection
// window.
constexpr std::uint64_t kValueDetectionLines = 100'000;
// Successive lines that must give the same configuration.
constexpr std::uint64_t kAgreeingLines = 5;
// At most this many lines examined let the configuration of the most lines
// stand.
constexpr std::uint64_t kFewLines = 7;
// Counts values, not lines: empty fields are skipped, so a sparse column is read further down to
// gather as many.
constexpr std::uint64_t kLabelValues = 500;
// Small, because the search by values samples the columns in turn, each time from the data start.
constexpr std::uint64_t kColumnSampleValues = 10;
constexpr std::uint64_t kCompactHourMinuteLines = 100'000;
// An upper bound: the reading stops sooner at the first hour outside 1 to 24, such as the 0 of a
// midnight stamp.
constexpr std::uint64_t kHourEndingLines = 1'000'000;
// The two-digit hour group that marks the stricter of two time patterns.
constexpr std::string_view kTwoDigitHourGroup = "([0-1][0-9]|2[0-4])";

bool IsFixed(const CTextFileReadSettings& settings) {
  // Relies on the order of the enumerators: FILETYPE and whatever ranks above it count as fixed.
  // The refinements below leave the patterns of such a configuration alone.
  return settings.m_dateTimeConfiguration.how_value_zid_set >= EHowValueZidSet::FILETYPE;
}

// Reads at least a day: a day of month or of year, with or without a time.
bool ReadsADay(const CDateTimeConfiguration& configuration) {
  // Compares enumerator values, so the parts must stay ordered from coarse to fine. Year and month
  // alone fail the test.
  return static_cast<std::int32_t>(configuration.GetFinestPart()) >=
         static_cast<std::int32_t>(EDateTimePart::DayOfMonth);
}

void StoreDetected(CTextFileReadSettings& settings, const CDateTimeConfiguration& configuration) {
  settings.m_dateTimeConfiguration.Set(configuration, EHowValueZidSet::DETECTED);
}

// The index is not checked, and the reference points into the shared table.
const SDateTimeParser& ComponentParser(std::size_t entry) { return date_time_parsing::GetComponentParsers()[entry]; }

// The component table entries by their place in it.
enum EComponentEntry : std::size_t {
  // These numbers index the component table directly, so a pattern inserted or moved there has to
  // be followed here. Entry 5 has no name because no step below asks for it.
  kYearEntry = 0,
  kTwoDigitYearEntry = 1,
  kMonthEntry = 2,
  kDayEntry = 3,
  kDayAndYearEntry = 4,
  kHourEntry = 6,
  kMinuteEntry = 7,
  kSecondAndFractionEntry = 8,
  kSecondEntry = 9,
};

// An hour with text around its two digits ("12h", "[07]").
SDateTimeParser DecoratedHourParser() {
  // Exactly two adjacent digits are needed, with nothing but non-digits around them: "07" and
  // "12h" match, "7h" and "12h30" do not. The hour 24 is accepted.
  return SDateTimeParser(EDateTimeParserType::TimeComponent, false, {EDateTimePart::Hour},
                         "^[^0-9]*([0-1][0-9]|2[0-4])[^0-9]*$");
}

// Identified by its place as the last stamp pattern; a pattern appended to that table would take
// its role here.
const SDateTimeParser& CompactHourMinuteParser() { return date_time_parsing::GetStampParsers().back(); }

// The new time-of-day pattern is the better one: more parts; with as many,
// fields apart where the other runs them together, or a two-digit hour.
bool IsBetterTimeParser(const SDateTimeParser& found, const SDateTimeParser& candidate) {
  // The candidate is the pattern held so far. If it is no time pattern yet, whatever was found
  // wins; otherwise hour, minute and second beat hour and minute.
  if (candidate.m_eType != EDateTimeParserType::Time || found.m_aeParts.size() > candidate.m_aeParts.size()) {
    return true;
  }
  if (found.m_aeParts.size() < candidate.m_aeParts.size()) {
    return false;
  }
  // Reached with equal numbers of parts. The hour group is looked for in the new pattern alone, so
  // a later column with a two-digit hour also replaces an earlier one that has it.
  return (found.m_bSeparated && !candidate.m_bSeparated) ||
         found.m_sRegex.find(kTwoDigitHourGroup) != std::string::npos;
}

bool HasYearPart(const SDateTimeDualParser& dual) {
  return dual.m_parser1.HasPart(EDateTimePart::Year) || dual.m_parser2.HasPart(EDateTimePart::Year);
}

}  // namespace

// ---- The importer's step ---------------------------------------------------------

bool CMemoryMappedImportFile::CheckOrDetectDateTimeParameters(CTextFileReadSettings& settings) {
  const CTimeSeriesConfigParameters& series = settings.m_timeSeriesConfig;
  // With a valid start and a step other than zero the stamps follow from the settings, so no
  // column has to be found for them.
  const bool stampsPrescribed = series.m_startTime.IsSet() && series.m_startTime.value.m_bValid &&
                                series.m_timeStep.IsSet() && series.m_timeStep.value != 0;
  if (settings.m_eFileType.value == static_cast<std::int32_t>(EFileTypes::SINGLE_COLUMN) || stampsPrescribed) {
    return true;
  }
  // A configuration that is set but still ambiguous, or lacks a time of day, is not checked here
  // but goes on to the detection.
  if (settings.m_dateTimeConfiguration.IsSet() && settings.m_dateTimeConfiguration.value.HasTimeOfDay() &&
      !settings.m_bAmbiguousDates) {
    ReportStatus("Checking the date/time parameters...");
    // A failed check ends the step with a warning; it does not fall back to detection, which could
    // replace what was prescribed.
    if (CheckPrescribedDateTimeParameters(settings, EDateTimePart::Hour, true)) {
      return true;
    }
    ReportException(callbacks::general_exception("WARNING_IMPORT_PRESCRIBED_DATETIME_PARAMETERS_FAILED", ""));
    return false;
  }
  // Returns without a warning and without touching the configuration.
  if (m_bWizardRequested) {
    return false;
  }
  ReportStatus("Detecting date/time parameters...");
  if (DetectDateTimeParameters(settings, true)) {
    return true;
  }
  ReportException(callbacks::general_exception("WARNING_IMPORT_COULD_NOT_DETECT_DATE_TIME_PARAMETERS", ""));
  return false;
}

bool CMemoryMappedImportFile::DetectDateTimeParameters(CTextFileReadSettings& settings, bool labelsAllowed) {
  // The steps build on each other through the settings: find the columns, score the date pattern
  // again, settle the time pattern, then read hours and day changes with the result. A false
  // return may come from the last step, with a configuration already stored but its day and month
  // order still open.
  ThrowUnlessOpen();
  if (!settings.m_cDelimiter.IsSet() || settings.m_cDelimiter.value == 0) {
    return false;
  }
  // The labels are consulted when the values alone gave nothing and the caller allows it.
  if (!DetectDateTimeFromValues(settings, kValueDetectionLines) &&
      !(labelsAllowed && DetectDateTimeFromLabels(settings))) {
    return false;
  }
  // A pattern that reads date and time together is left as it is; the new choice by score concerns
  // separate date patterns.
  if (!IsFixed(settings) && settings.m_dateTimeConfiguration.value.GetDateParserType() != EDateTimeParserType::DateTime) {
    // The detection left the cursor somewhere in its sample, so it goes back before the stamps are
    // counted.
    MoveToDataStart();
    CDateTimeConfiguration rechosen = settings.m_dateTimeConfiguration.value;
    date_time_parsing::ChooseDateParserByScore(CountTimeStampPrefixes(settings), rechosen);
    if (!(rechosen == settings.m_dateTimeConfiguration.value)) {
      StoreDetected(settings, rechosen);
    }
  }
  // Must come before the two steps after it: both parse the rows with the stored time pattern and
  // judge by the hours it gives.
  SwitchToCompactHourMinute(settings);
  DetectHourEndingTimeStamps(settings);
  return ResolveAmbiguousDates(settings);
}

// ---- From the values ---------------------------------------------------------------

bool CMemoryMappedImportFile::DetectDateTimeFromValues(CTextFileReadSettings& settings, std::uint64_t sampleLines) {
  if (IsFixed(settings)) {
    return CompleteFixedDateTimeConfiguration(settings);
  }
  // With no data start known, the reading begins at the line where the delimiter was detected.
  if (m_pDataStart != nullptr) {
    MoveToLineAt(m_pDataStart);
  } else {
    MoveToLineNumber(settings.m_iLineWhereDelimiterDetected);
  }
  // Taken from the configuration as it stood before the detection, and handed to the detection of
  // each line.
  const std::int32_t hint = GetDateKindHint(settings.m_dateTimeConfiguration.value);
  const char delimiter = settings.m_cDelimiter.value;
  CDateTimeConfiguration current;
  CDateTimeConfiguration previous;
  // Each configuration found, with the lines that gave it.
  std::vector<std::pair<CDateTimeConfiguration, std::uint64_t>> found;
  bool accepted = false;
  std::uint64_t agreeing = 0;
  std::uint64_t examined = 0;
  bool sampleRead = false;
  bool wholeText = false;
  while (!IsPastEnd() && IsInDetectionWindow(m_pCursor)) {
    if (examined >= sampleLines) {
      // Tells a stop at the line limit from the end of the text; leaving the detection window sets
      // neither this flag nor wholeText.
      sampleRead = true;
      break;
    }
    ++examined;
    // The stamp is looked for in the first three fields of the line. Stamps further right are left
    // to the search by labels and column values.
    SplitLine(m_asScratchFields, delimiter, 3);
    current = CDateTimeConfiguration();
    if (!m_asScratchFields.empty() && DetectDateTimeInFields(m_asScratchFields, current, hint)) {
      // The first line found adds nothing, so seven readable lines alike from the start bring the
      // count to 6, which exceeds kAgreeingLines and ends the loop.
      if (!found.empty() && current == previous) {
        ++agreeing;
      }
      const auto same = std::find_if(found.begin(), found.end(), [&current](const auto& f) { return f.first == current; });
      if (same == found.end()) {
        found.emplace_back(current, 1);
      } else {
        ++same->second;
      }
      previous = current;
      if (agreeing > kAgreeingLines) {
        accepted = true;
        break;
      }
    } else {
      // A line without a stamp breaks the run, but the tallies in found stay for the choice after
      // the loop.
      agreeing = 0;
    }
    if (!MoveToNextNonEmptyLine()) {
      wholeText = true;
      break;
    }
  }
  if (!accepted && !found.empty()) {
    // Without a run of agreeing lines, the configuration of the most lines
    // (the first found of those as many): a line that reads otherwise, one
    // stamp that no pattern reads as a whole, does not decide it, whatever
    // the number of lines.
    const auto most = std::max_element(found.begin(), found.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    previous = most->first;
    // True also when the data start or the first line is unknown, or when no text stands above the
    // data.
    const bool noHeader = m_pDataStart == nullptr || m_pFirstLine == nullptr || m_pFirstLine >= m_pDataStart;
    // A strict majority of the lines examined, blank lines aside: 26 of 50 pass, 25 of 50 do not.
    const bool mostLines = wholeText && 2 * most->second > examined;
    // With a header above the data and the text read to its end, a minority is refused: 15 of 40
    // lines give 30 > 40, which is false, and the labels get their turn. A short text of up to
    // kFewLines lines passes without a majority.
    accepted = ReadsADay(previous) && (noHeader || sampleRead || examined <= kFewLines || mostLines);
  }
  if (!accepted) {
    // Nothing has been stored at this point, so the label search starts from the configuration the
    // settings had before.
    return false;
  }
  StoreDetected(settings, previous);
  if (previous.GetDateParserType() == EDateTimeParserType::DateTime) {
    settings.m_bAmbiguousDates = false;  // the year comes first
  }
  return true;
}

// ---- From the labels ---------------------------------------------------------------

bool CMemoryMappedImportFile::DetectDateTimeFromLabels(CTextFileReadSettings& settings) {
  // A working copy: the settings change when one of the two tests below is passed.
  CDateTimeConfiguration configuration = settings.m_dateTimeConfiguration.value;
  DetectDateTimeColumnsByLabels(configuration, settings);
  if (ReadsADay(configuration)) {
    StoreDetected(settings, configuration);
    return true;
  }
  // Adds to what the labels gave. This second attempt must yield a time of day, where a day was
  // enough for the first.
  DetectDateAndTimeColumnsByValues(settings.m_cDelimiter.value, configuration);
  if (configuration.HasTimeOfDay()) {
    StoreDetected(settings, configuration);
    return true;
  }
  return false;
}

void CMemoryMappedImportFile::DetectDateTimeColumnsByLabels(CDateTimeConfiguration& configuration,
                                                            const CTextFileReadSettings& settings) {
  // Without delimiters there is one column, and no label can tell columns apart.
  if (m_nDelimitersPerLine == 0) {
    return;
  }
  const char delimiter = settings.m_cDelimiter.value;
  FieldList values;
  const auto valuesOfLabel = [&](const std::string& expression, std::uint64_t& column) {
    // On false the list still holds the values of an earlier column, so callers must leave before
    // using it.
    if (!FindColumnByLabel(expression, settings, column)) {
      return false;
    }
    ReadColumnValues(delimiter, column, values, kLabelValues);
    return true;
  };
  // A single part in its own column: the first of the patterns that reads
  // every value takes the column from any column read alike.
  const auto componentStep = [&](const std::string& expression, std::initializer_list<SDateTimeParser> patterns) {
    std::uint64_t column = 0;
    if (!valuesOfLabel(expression, column)) {
      return;
    }
    // The order of the list is a preference: a four-digit year is tried before a two-digit one,
    // and a later pattern counts when the earlier ones fail on some value.
    for (const SDateTimeParser& pattern : patterns) {
      if (date_time_parsing::DoesParserFitSamples(values, pattern)) {
        // Removed first, so that the same pattern does not stay on another column as well.
        configuration.RemoveParser(pattern);
        configuration[column] = SDateTimeDualParser{pattern, SDateTimeParser()};
        return;
      }
    }
  };
  componentStep("^(year|yyyy|yy|années|año).*$", {ComponentParser(kYearEntry), ComponentParser(kTwoDigitYearEntry)});
  componentStep("^(month|mon:|mm|mois|mes)$", {ComponentParser(kMonthEntry)});
  componentStep("^(day|date:|dd|dia|jours)$", {ComponentParser(kDayEntry)});
  componentStep("^(date)$", {ComponentParser(kDayAndYearEntry)});
  std::uint64_t timeColumn = 0;
  if (valuesOfLabel("^(local_time|time|hora)$", timeColumn)) {
    SDateTimeParser time;
    const date_time_parsing::ParserFilter timeOfDay = [](const SDateTimeParser& parser) {
      return parser.m_eType == EDateTimeParserType::Time;
    };
    if (date_time_parsing::FindParserForAllSamples(values, time, timeOfDay)) {
      // Clears an earlier time pattern, which may sit on a different column, before the new one is
      // entered.
      configuration.RemoveParsersOfType(EDateTimeParserType::Time);
      configuration[timeColumn] = SDateTimeDualParser{time, SDateTimeParser()};
    }
  }
  // Once an hour is known, from the time column or from the configuration passed in, separate
  // hour, minute and second columns are not searched for.
  if (configuration.GetColumnOfPart(EDateTimePart::Hour) != CDateTimeConfiguration::kNoColumn) {
    return;
  }
  componentStep("^(hour|hour:|hh|hr|heures|hora|hh24)$", {DecoratedHourParser(), ComponentParser(kHourEntry)});
  componentStep("^(minutes|minute|min:|min|mi|mm).*$", {ComponentParser(kMinuteEntry)});
  // Seconds with a fraction are tried first, whole seconds after them.
  componentStep("^(second|sec:|sec)$", {ComponentParser(kSecondAndFractionEntry), ComponentParser(kSecondEntry)});
}

bool CMemoryMappedImportFile::FindColumnByLabel(const std::string& expression, const CTextFileReadSettings& settings,
                                                std::uint64_t& column) {
  // A label line that is itself the data start holds values, not labels.
  if (m_pLabelLine == nullptr || m_pLabelLine == m_pDataStart) {
    return false;
  }
  // These are the columns of the stored configuration; those entered during the present search are
  // in the caller's copy and do not count as taken.
  const CDateTimeConfiguration::ParserMap& taken = settings.m_dateTimeConfiguration.value.GetParsers();
  // Serves both as "not found" and as the bound of the column loop, so the first line is searched
  // in full.
  std::uint64_t found = std::numeric_limits<std::uint64_t>::max();
  MoveToLineAt(m_pLabelLine);
  FieldList labels;
  do {
    ReadLabelFields(settings, labels);
    // The bound shrinks with each match, so the leftmost column over the header lines wins: after
    // a match in column 4, a later line can still give column 2 but not column 5.
    for (std::uint64_t i = 0; i < labels.size() && i < found; ++i) {
      if (taken.count(i) == 0 && utilities::RegexMatch(utilities::BoundForRegex(labels[i]), expression, false)) {
        found = i;
      }
    }
    // Without a known data start the label line alone is read.
  } while (m_pDataStart != nullptr && MoveToNextNonEmptyLine() && m_pCursor < m_pDataStart);
  if (found == std::numeric_limits<std::uint64_t>::max()) {
    return false;
  }
  column = found;
  return true;
}

std::uint64_t CMemoryMappedImportFile::ReadColumnValues(char delimiter, std::uint64_t column, FieldList& values,
                                                        std::uint64_t count) {
  values.clear();
  // Moves the shared cursor, so a caller reading lines of its own has to position it again.
  MoveToDataStart();
  std::string value;
  while (!IsPastEnd() && values.size() < count && IsInDetectionWindow(m_pCursor)) {
    ReadFieldAt(value, column, delimiter);
    std::string trimmed = utilities::Trim(value);
    // Gaps are left out, so positions in the list do not correspond to lines, and the list may end
    // up shorter than count, or empty.
    if (!trimmed.empty()) {
      values.push_back(std::move(trimmed));
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return values.size();
}

void CMemoryMappedImportFile::DetectDateAndTimeColumnsByValues(char delimiter,
                                                               CDateTimeConfiguration& configuration) {
  // Starts from the time pattern already configured, so a column must beat it. While timeColumn
  // stays unset, the configured time is left in place at the end.
  SDateTimeParser time = configuration.GetTimeParser();
  std::uint64_t timeColumn = CDateTimeConfiguration::kNoColumn;
  SDateTimeDualParser date;
  std::uint64_t dateColumn = CDateTimeConfiguration::kNoColumn;
  FieldList values;
  // The bound is inclusive because n delimiters separate n + 1 columns.
  for (std::uint64_t i = 0; i <= m_nDelimitersPerLine; ++i) {
    ReadColumnValues(delimiter, i, values, kColumnSampleValues);
    SDateTimeDualParser found;
    if (!date_time_parsing::FindDualParserForAllSamples(values, found)) {
      continue;
    }
    const EDateTimeParserType type = found.m_parser1.m_eType;
    if (type == EDateTimeParserType::DateTime || found.HasSecondParser()) {
      // A column that holds date and time together settles the matter: it replaces the parsers
      // found so far, those from the labels included, and later columns are not read.
      configuration.SetParsers({{i, found}});
      return;
    }
    if (type == EDateTimeParserType::Time) {
      if (IsBetterTimeParser(found.m_parser1, time)) {
        time = found.m_parser1;
        timeColumn = i;
      }
    } else if (dateColumn == CDateTimeConfiguration::kNoColumn || (HasYearPart(found) && !HasYearPart(date))) {
      // The first date column is kept unless a later one has a year and the kept one has none: day
      // and month in column 0 give way to a full date in column 3.
      date = found;
      dateColumn = i;
    }
  }
  if (dateColumn != CDateTimeConfiguration::kNoColumn) {
    configuration.SetDateParser(dateColumn, date.m_parser1);
  }
  if (time.m_eType == EDateTimeParserType::Time && timeColumn != CDateTimeConfiguration::kNoColumn) {
    configuration.RemoveParsersOfType(EDateTimeParserType::Time);
    configuration[timeColumn] = SDateTimeDualParser{time, SDateTimeParser()};
  }
}

// ---- Refinements -----------------------------------------------------------------------

void CMemoryMappedImportFile::SwitchToCompactHourMinute(CTextFileReadSettings& settings) {
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const SDateTimeParser current = configuration.GetTimeParser();
  // Applies to a detected pattern of hour and minute without a separator; with seconds or
  // separated fields there is nothing to choose between.
  if (IsFixed(settings) || configuration.IsEmpty() ||
      current.m_aeParts != date_time_parsing::PartList{EDateTimePart::Hour, EDateTimePart::Minute} ||
      current.m_bSeparated) {
    return;
  }
  const std::uint64_t column = configuration.GetColumnOfPart(EDateTimePart::Hour);
  const SDateTimeParser& compact = CompactHourMinuteParser();
  std::uint64_t readByCurrent = 0;
  std::uint64_t readByCompact = 0;
  MoveToDataStart();
  SDateTimeFields fields;
  std::string remainder;
  for (std::uint64_t line = 0; !IsPastEnd() && line < kCompactHourMinuteLines && IsInDetectionWindow(m_pCursor);
       ++line) {
    SplitLine(m_asScratchFields, settings.m_cDelimiter.value, configuration.GetLastColumn() + 1);
    if (column < m_asScratchFields.size()) {
      const std::string value = utilities::Trim(m_asScratchFields[column]);
      // Both patterns are tried on the same trimmed value, so the two counts are over the same
      // lines and can be compared directly.
      readByCurrent += date_time_parsing::ApplyParser(value, current, fields, remainder, 0) ? 1 : 0;
      readByCompact += date_time_parsing::ApplyParser(value, compact, fields, remainder, 0) ? 1 : 0;
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  // A tie keeps the current pattern: 100 against 100 changes nothing, 101 against 100 switches.
  if (readByCompact > readByCurrent) {
    CDateTimeConfiguration switched = configuration;
    switched.RemoveParsersOfType(EDateTimeParserType::Time);
    switched[column] = SDateTimeDualParser{compact, SDateTimeParser()};
    StoreDetected(settings, switched);
  }
}

void CMemoryMappedImportFile::DetectHourEndingTimeStamps(CTextFileReadSettings& settings) {
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  if (!settings.m_dateTimeConfiguration.IsSet() || !configuration.HasTimeOfDay()) {
    return;
  }
  MoveToDataStart();
  // Opposite extremes, so that the first hour parsed replaces both; if no line parses, the test at
  // the end fails.
  std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
  std::int32_t largest = std::numeric_limits<std::int32_t>::min();
  SDateTimeFields fields;
  EDateTimeParserType failed = EDateTimeParserType::None;
  for (std::uint64_t line = 0; !IsPastEnd() && line < kHourEndingLines && IsInDetectionWindow(m_pCursor); ++line) {
    SplitLine(m_asScratchFields, settings.m_cDelimiter.value, configuration.GetLastColumn() + 1);
    if (date_time_parsing::ParseRowWithConfiguration(m_asScratchFields, configuration, fields, failed)) {
      smallest = std::min(smallest, fields.tm_hour);
      largest = std::max(largest, fields.tm_hour);
      if (smallest < 1 || largest > 24) {
        break;  // no longer hours from 1 to 24, whatever follows
      }
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  // Both ends must have been seen. Hours from 1 to 23 prove nothing and leave the meaning of the
  // stamps as it was; 1 to 24 marks them as the end of their interval.
  if (smallest == 1 && largest == 24) {
    settings.m_timeSeriesConfig.m_eTimeStampMeaning.Set(ETimeStampMeaning::END, EHowValueZidSet::DETECTED);
  }
}

}  // namespace aeolyx_engine_lib
