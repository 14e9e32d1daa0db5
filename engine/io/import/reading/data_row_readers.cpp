// The readers of the data rows of a text file: as numbers, one float per
// numeric column and row, or as text cells when the file does not fit the
// numeric model. A file that holds several time series one after the
// other (the stamps begin again, usually below a new label line) gives one
// section per series.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/stamps/time_stamp_detection.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/reading/numeric_read_pass.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimePart;
using date_time_parsing::EDateTimeParserType;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kProgressIntervalMs = 1000;
// Up to this many non-empty cells per column decide whether it is read as numbers.
constexpr std::uint64_t kClassifiedValues = 5;
// Index into GetComponentParsers() of the entry used to recognise a column of month numbers; it
// has to follow that table's order.
constexpr std::size_t kMonthComponentEntry = 2;
// The plausibility check of the numeric model: after this many lines, the
// rows must form a usable series (by lines, not by time, as the reader in
// chunks checks).
constexpr std::uint64_t kReaderPlausibilityLines = 10'000;
// The clock of a reading pass with a time limit is read once per this
// many lines.
constexpr std::uint64_t kLinesPerClockCheck = 256;
// The text reader gives up on ambiguous dates after this many unreadable
// stamps in a row, looked at once per this many lines.
constexpr std::uint64_t kMaxUnreadableAmbiguous = 100;
// 1,048,576 lines, so a shorter file never reaches this check and is read to its end, however many
// stamps fail.
constexpr std::uint64_t kLinesPerUnreadableCheck = std::uint64_t{1} << 20;

// In the other modes the stamps come from the prescribed start time and step, and the cells of a
// row are not searched for one.
bool ReadsStampsFromRows(ETimeContextMode mode) {
  return mode == ETimeContextMode::READ || mode == ETimeContextMode::READ_AMBIGUOUS;
}

}  // namespace

// ---- Shared pieces ----------------------------------------------------------------

bool CMemoryMappedImportFile::ReadRowTimeStamp(const FieldList& row, const date_time_parsing::CRowStampReader& stamps,
                                               const CDateTimeConfiguration& configuration, SDateTimeFields& fields,
                                               EDateTimeParserType& failed, std::int64_t& ticks) {
  // Views of the cells up to the last stamp column: the reader looks at no
  // other.
  const std::size_t viewed =
      configuration.IsEmpty() ? 0 : std::min<std::size_t>(row.size(), configuration.GetLastColumn() + 1);
  // With a last stamp column of 1 and a row of 12 cells, two views are made. They point into the
  // row's strings, so they are valid only while the row is unchanged.
  std::vector<std::string_view> cells(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(viewed));
  // On failure ticks keeps its old value, while fields and failed hold what the reader left there.
  // ReadNumericLines uses both to decide whether the row can still be kept.
  if (!stamps.Read(cells, fields, failed)) {
    return false;
  }
  ticks = date_time_functions::CalendarFieldsToTicks(fields).m_iTicks;
  // A zone written after the time of day.
  const CDateTimeConfiguration::Column hourColumn = configuration.GetColumnOfPart(EDateTimePart::Hour);
  if (hourColumn < row.size()) {
    // The zone is looked for in the hour's cell because it follows the time of day there.
    // m_stampTimeZone carries its state from row to row, and ReadDataRows hands the resulting zone
    // to the sections.
    ticks = m_stampTimeZone.Apply(row[hourColumn], ticks);
  }
  return true;
}

// Can be called from any position within a line. It leaves the cursor at the start of that line,
// not where it was, so a caller that needs the old position must save it.
std::string CMemoryMappedImportFile::ReadWholeLine() {
  MoveToStartOfLine();
  const char* line = m_pCursor;
  std::string text;
  ReadLine(text);
  m_pCursor = line;
  return text;
}

void CMemoryMappedImportFile::ThrowIfCancelled() const {
  if (IsCancelled()) {
    throw callbacks::general_exception("ERROR_IMPORT_CANCELLED");
  }
}

// The file can be shortened by another program while it is mapped. ReadDataRows asks before
// reading and again after it, so that rows from a cut file are not returned as a success.
void CMemoryMappedImportFile::ThrowIfTruncated() const {
  if (WasFileTruncated()) {
    throw callbacks::general_exception("ERROR_MMF_FILE_SHARING_VIOLATION", m_sFilePath, 3);
  }
}

void CMemoryMappedImportFile::MoveToDataStart() {
  if (m_pDataStart != nullptr) {
    MoveToLineAt(m_pDataStart);
  } else {
    MoveToFirstNonEmptyLine();
  }
}

// Each attempt starts with no problems and no zone. Otherwise a numeric pass that gave up halfway
// would add its counts to those of the text pass that reads the same rows again.
void CMemoryMappedImportFile::StartReadingPass() {
  m_rowProblems = CRowProblems();
  m_stampTimeZone.Reset();
}

// The count may exceed one for a single row: AddRowValues passes the number of cells that were not
// finite. The text of the row is kept for the first problem of a kind only.
void CMemoryMappedImportFile::NoteRowProblem(ERowProblem problem, std::uint64_t count) {
  if (m_rowProblems.GetCount(problem) == 0) {
    const char* cursor = m_pCursor;
    m_rowProblems.SetFirstRowText(problem, ReadWholeLine());
    // ReadWholeLine has moved the cursor to the start of the line. Callers may still depend on its
    // position at the end of the row, as the delimiter test in NoteFieldCount does.
    m_pCursor = cursor;
  }
  // Lines are counted only as far as a warning names them.
  m_rowProblems.Add(problem, m_rowProblems.NamesNextLine(problem) ? GetLineNumberAt(m_pCursor) : 0, count);
}

bool CMemoryMappedImportFile::NoteFieldCount(const FieldList& fields, char delimiter) {
  return NoteFieldCount(fields.size(), delimiter);
}

// Call it right after the line is split, while the cursor is still at the row's end. The result
// says whether cells can be assigned to columns by position: too many fields make that impossible,
// too few do not.
bool CMemoryMappedImportFile::NoteFieldCount(std::uint64_t fieldCount, char delimiter) {
  const std::uint64_t columns = m_nDelimitersPerLine + 1;
  // A delimiter that ends the line stands for an empty last field.
  const bool endsWithDelimiter = delimiter != ' ' && m_anFixedWidthBreaks.empty() && m_pCursor > m_pFirstChar &&
                                 IsAtEndOfLine() && m_pCursor[-1] == delimiter;
  if (fieldCount > columns) {
    // A decimal comma in a comma-delimited file, or a row of another
    // table: no value can be placed by its position.
    NoteRowProblem(ERowProblem::EXTRA_FIELDS);
    return false;
  }
  // With 3 delimiters per line, 4 columns are expected. The row "1;2;3" is reported as short, but
  // "1;2;3;" split into three fields is not, since its last delimiter adds one. A row with no
  // fields at all is not reported here.
  if (fieldCount + (endsWithDelimiter ? 1 : 0) < columns && fieldCount != 0) {
    NoteRowProblem(ERowProblem::MISSING_FIELDS);
  }
  return true;
}

// The caller must have added the row's stamp to the section first. A row with too many fields is
// still passed on, but without cells, so that no value lands in a wrong column.
void CMemoryMappedImportFile::AddRowValues(CRawDataContainer& container, SFileTimeSeriesSection& section,
                                           const FieldList& fields, char delimiter) {
  static const FieldList kNoCells;
  const bool placeable = NoteFieldCount(fields, delimiter);
  if (const std::size_t notFinite = container.AddDataRowNumbers(section, placeable ? fields : kNoCells);
      notFinite > 0) {
    NoteRowProblem(ERowProblem::NOT_FINITE_VALUE, notFinite);
  }
}

void CMemoryMappedImportFile::ReportRowProblems() const {
  for (const callbacks::general_exception& warning : m_rowProblems.MakeWarnings(m_nDelimitersPerLine + 1)) {
    ReportException(warning);
  }
}

// Tells a data row with an unreadable stamp from labels or stray text. Mostly numeric rows may
// deviate a little in length: for 10 columns, 9 or 10 fields pass, for 20 columns, 17 to 21. Rows
// that are not mostly numbers need the exact count.
bool CMemoryMappedImportFile::LooksLikeDataRow(const FieldList& fields, std::uint64_t columnCount) {
  const auto count = static_cast<double>(fields.size());
  const auto columns = static_cast<double>(columnCount);
  if (utilities::AreMostlyNumbers(fields) &&
      (fields.size() == columnCount || (count > 0.8 * columns && count < 1.1 * columns))) {
    return true;
  }
  double numbers = 0.0;
  double others = 0.0;
  double withSpace = 0.0;
  double dateLike = 0.0;
  return utilities::ClassifyTexts(fields, numbers, others, withSpace, dateLike) == 0 && fields.size() == columnCount;
}

// Splits the lines gathered before a restart of the stamps into header text and label rows of the
// section just added. It works on the last section, so AddSection has to come first.
void CMemoryMappedImportFile::StartSectionFromBufferedLines(const std::vector<std::string>& lines,
                                                            CRawDataContainer& container, char delimiter) {
  SFileTimeSeriesSection* section = container.GetLastSection();
  if (section == nullptr) {
    return;
  }
  // With 10 delimiters per line, a line needs at least 8 fields to be taken as labels. The product
  // is cut to a whole number, so one delimiter gives 0 and each buffered line becomes a label row.
  const auto labelFields = static_cast<std::size_t>(0.8 * static_cast<double>(m_nDelimitersPerLine));
  std::vector<utilities::StringList> labelRows;
  std::vector<std::string> headerLines;
  std::size_t i = lines.size();
  // From the last line up: label rows while they have enough fields; the
  // first that has not, and every line above it, are header lines.
  for (; i > 0; --i) {
    utilities::StringList pieces = utilities::SplitAtCharacter(lines[i - 1], delimiter);
    if (pieces.size() < labelFields) {
      break;
    }
    // Inserted at the front because the loop runs upwards; the label rows end up in file order.
    labelRows.insert(labelRows.begin(), std::move(pieces));
  }
  headerLines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i));
  for (const utilities::StringList& row : labelRows) {
    // The first label row goes in by AddHeaderRowTexts while the section has no columns; once
    // columns exist, further rows go through AddHeaderRow.
    if (section->m_columnData.m_mapColumns.empty()) {
      container.AddHeaderRowTexts(row);
    } else {
      container.AddHeaderRow(row);
    }
  }
  section->GetHeaderLines() = std::move(headerLines);
}

// A new section needs two signs together: lines buffered since the last readable stamp, and a
// stamp that runs against the order of the current section. A jump back without such lines stays
// in the same section.
bool CMemoryMappedImportFile::StartSectionIfStampsRestart(CRawDataContainer& container,
                                                          std::vector<std::string>& buffered, std::int64_t ticks,
                                                          std::int64_t& previousTicks, const std::vector<bool>& mask,
                                                          std::uint64_t lines, bool numeric, char delimiter) {
  bool started = false;
  if (!buffered.empty()) {
    std::int64_t step = 0;
    const bool descending = container.GetLastSection()->IsDescending(step);
    // In an ascending series an earlier stamp is a restart, in a descending one a later stamp. An
    // equal stamp is neither.
    if (descending ? ticks > previousTicks : ticks < previousTicks) {
      container.AddSection(mask, lines, numeric);
      StartSectionFromBufferedLines(buffered, container, delimiter);
      // The caller computes the step from previousTicks, so the first row of the new section gets
      // step 0 rather than a jump back to the end of the old series.
      previousTicks = ticks;
      started = true;
    }
    // The lines are dropped even if no section was started: they were only an interruption, and
    // must not become labels of a series that begins much later.
    buffered.clear();
  }
  return started;
}

// ---- The dispatcher -------------------------------------------------------------

bool CMemoryMappedImportFile::ReadDataRows(const CTextFileReadSettings& settings, CRawDataContainer& container) {
  ThrowUnlessOpen();
  ThrowIfTruncated();
  if (EstimateDataLines() == 0) {
    throw callbacks::general_exception("ERROR_MMF_FOUND_NO_DATA_ROWS_IN_MAPPED_FILE", m_sFilePath, 3);
  }
  // The numeric or SCADA reader goes first; if it returns false, the rows are read again as text
  // from the beginning. Problems met in rows are reported only after a successful read.
  bool read = false;
  if (settings.m_iScadaUniqueIdColumn.value < 0) {
    ReportStatus("Importing numeric data...");
    read = ReadNumericDataRows(settings, container, 0);
  } else {
    ReportStatus("Importing SCADA data...");
    read = ReadSCADADataRows(settings, container);
  }
  if (!read) {
    ReportStatus("Importing data...");
    read = ReadDataRowsAsText(settings, container, kNoLimit);
  }
  ThrowIfTruncated();
  if (read) {
    ReportRowProblems();
    for (const auto& section : container.GetSections()) {
      section->m_oiStampZone = m_stampTimeZone.GetZone();
    }
  }
  return read;
}

// ---- Numbers ---------------------------------------------------------------------

std::vector<CMemoryMappedImportFile::FieldList> CMemoryMappedImportFile::ReadColumnSamples(
    char delimiter, const std::vector<bool>& wanted, std::uint64_t count) {
  // Takes the first count non-empty cells of each wanted column, trimmed, starting at the data
  // rows. The other columns keep an empty list.
  std::vector<FieldList> samples(wanted.size());
  // Columns that still lack samples. Reading ends as soon as it reaches 0, but a wanted column
  // with too few filled cells makes the loop run to the end of the file.
  auto pending = static_cast<std::uint64_t>(std::count(wanted.begin(), wanted.end(), true));
  MoveToDataStart();
  FieldList fields;
  // Each line is split once for every column, however many there are.
  while (pending > 0 && !IsPastEnd()) {
    SplitLine(fields, delimiter);
    for (std::size_t i = 0; i < fields.size() && i < wanted.size(); ++i) {
      if (!wanted[i] || samples[i].size() >= count) {
        continue;
      }
      std::string trimmed = utilities::Trim(fields[i]);
      if (trimmed.empty()) {
        continue;
      }
      samples[i].push_back(std::move(trimmed));
      // A full column is skipped above, so it reaches the count only once and is subtracted only
      // once.
      pending -= samples[i].size() == count ? 1 : 0;
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return samples;
}

// A true entry excludes the column from the numeric values. All start as true and are cleared only
// for columns judged numeric, so stamp columns stay excluded. A column description that is filled
// in or marked as discarded takes precedence over the samples.
void CMemoryMappedImportFile::MarkNonNumericColumns(const CTextFileReadSettings& settings, std::vector<bool>& mask) {
  const std::uint64_t columns = m_nDelimitersPerLine + 1;
  mask.assign(columns, true);
  const CDateTimeConfiguration::ParserMap& stampColumns = settings.m_dateTimeConfiguration.value.GetParsers();
  const std::vector<SColumnMetaDataForXML>& descriptions = settings.m_vColumns.value;
  std::vector<bool> sampled(columns, false);
  for (std::uint64_t i = 0; i < columns; ++i) {
    if (stampColumns.count(i) != 0) {
      continue;
    }
    if (i < descriptions.size() && (descriptions[i].m_bDiscard || descriptions[i].HasAnyField())) {
      mask[i] = descriptions[i].m_bDiscard;
      continue;
    }
    sampled[i] = true;
  }
  const std::vector<FieldList> samples = ReadColumnSamples(settings.m_cDelimiter.value, sampled, kClassifiedValues);
  for (std::uint64_t i = 0; i < columns; ++i) {
    if (!sampled[i]) {
      continue;
    }
    const FieldList& values = samples[i];
    double numbers = 0.0;
    double others = 0.0;
    double withSpace = 0.0;
    double dateLike = 0.0;
    utilities::ClassifyTexts(values, numbers, others, withSpace, dateLike);
    // One number among the samples is enough to pass this test: four texts and one number do not
    // make a text column.
    if ((others > 0.0 || withSpace > 0.0) && numbers == 0.0) {
      continue;  // text
    }
    if (dateLike > 0.0) {
      date_time_parsing::SDateTimeDualParser dual;
      if (date_time_parsing::FindDualParserForAllSamples(values, dual)) {
        const EDateTimeParserType type = dual.m_parser1.m_eType;
        const bool separatedDateOrTime =
            (type == EDateTimeParserType::Date || type == EDateTimeParserType::DateTwoDigitYear ||
             type == EDateTimeParserType::Time) &&
            dual.m_parser1.m_bSeparated;
        // Values that are clearly stamps stay excluded: date with time, two parsers for one
        // column, or a date or time with separators. A date or time without separators may just as
        // well be a plain number and is read as one.
        if (type == EDateTimeParserType::DateTime || !dual.m_parser2.m_aeParts.empty() || separatedDateOrTime) {
          continue;
        }
      } else if (date_time_parsing::DoesParserFitSamples(
                     values, date_time_parsing::GetComponentParsers()[kMonthComponentEntry])) {
        continue;  // month numbers
      }
    }
    mask[i] = false;
  }
}

// Returns false if the rows do not fit the numeric model, which makes ReadDataRows turn to text. A
// timeLimitMs of 0 means no limit.
bool CMemoryMappedImportFile::ReadNumericDataRows(const CTextFileReadSettings& settings, CRawDataContainer& container,
                                                  std::int64_t timeLimitMs) {
  StartReadingPass();
  std::vector<bool> mask;
  MarkNonNumericColumns(settings, mask);
  const std::uint64_t lines = EstimateDataLines();
  if (!container.BeginTextImport(settings, mask, lines, true)) {
    return false;
  }
  ReportStatus("Parsing text file...");
  ThrowIfCancelled();
  const bool stampsInRows = ReadsStampsFromRows(container.GetTimeContextMode());
  const bool inChunks = CanReadRowsInChunks(stampsInRows, timeLimitMs);
  bool read = false;
  std::uint64_t processed = 0;
  {
    // In chunks, progress is reported once per chunk.
    callbacks::CProgressTask progress(GetReceiver(), "Parsing text file", lines, inChunks ? 0 : kProgressIntervalMs);
    SNumericPass pass(settings, container, progress);
    // The mask moves into the pass because a section started later needs it again; the local one
    // must not be used after this.
    pass.mask = std::move(mask);
    pass.lines = lines;
    pass.timeLimitMs = timeLimitMs;
    pass.stampsInRows = stampsInRows;
    pass.delimiter = settings.m_cDelimiter.value;
    pass.columnCount = m_nDelimitersPerLine + 1;
    MoveToFirstNonEmptyLine();
    pass.start = Clock::now();
    read = inChunks ? ReadNumericRowsInChunks(pass) : ReadNumericLines(pass, m_pEnd);
    processed = pass.processed;
  }
  if (!read) {
    return false;
  }
  ReportStatus("Finished parsing text file");
  // Prescribed stamps are evenly spaced by construction, so there is nothing to check.
  if (!stampsInRows) {
    return true;
  }
  // A pass with a time limit succeeds only if it got through the data lines in time; the series
  // themselves are not checked in that case.
  if (timeLimitMs > 0) {
    return processed >= GetNumberOfDataLines();
  }
  // One inconsistent section rejects the whole numeric result, including the sections that were
  // fine.
  const CRawDataContainer::SectionList& sections = container.GetSections();
  return !sections.empty() && std::all_of(sections.begin(), sections.end(), [](const auto& section) {
    return section->IsConsistentTimeSeries();
  });
}

// Spares a large file a complete numeric pass that would be rejected at the end. It runs once per
// pass, looks at the last section only, and counts header and label lines too.
bool CMemoryMappedImportFile::PassesPlausibilityCheck(SNumericPass& pass) {
  if (pass.stampsInRows && !pass.checked && pass.processed > kReaderPlausibilityLines) {
    pass.checked = true;
    SFileTimeSeriesSection* section = pass.container.GetLastSection();
    if (section == nullptr || !section->IsConsistentTimeSeries()) {
      utilities::OutputDebugText("Quit the float import loop");
      ReportStatus("Data does not appear to be numeric columns with uniform timestamps");
      return false;
    }
  }
  return true;
}

// Reads the lines that begin before stop. The previous stamp, the buffered lines and the counters
// live in the pass, not in locals, so they outlast a single call. A true result may also mean that
// the time limit ended the loop; pass.stopped tells.
bool CMemoryMappedImportFile::ReadNumericLines(SNumericPass& pass, const char* stop) {
  CRawDataContainer& container = pass.container;
  const CTextFileReadSettings& settings = pass.settings;
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const char delimiter = pass.delimiter;
  const std::uint64_t columnCount = pass.columnCount;
  const std::int64_t prescribedStart = settings.m_timeSeriesConfig.m_startTime.value.m_iTicks;
  const std::int64_t prescribedStep = settings.m_timeSeriesConfig.m_timeStep.value;
  FieldList& fields = pass.fields;
  const date_time_parsing::CRowStampReader stamps(configuration);
  const auto record = [&](SFileTimeSeriesSection& section, std::int64_t ticks) {
    // One unit of step is ten ticks: stamps 6,000 ticks apart give a step of 600.
    section.AddTimeStampWithStep({ticks, (ticks - pass.previousTicks) / 10});
    AddRowValues(container, section, fields, delimiter);
    pass.previousTicks = ticks;
    pass.previousStep = section.m_aTimeStamps.back().m_iStep;
  };
  while (!IsPastEnd() && m_pCursor < stop) {
    if (pass.timeLimitMs > 0 && pass.processed % kLinesPerClockCheck == 0 &&
        Clock::now() - pass.start >= std::chrono::milliseconds(pass.timeLimitMs)) {
      pass.stopped = true;
      break;
    }
    if (IsInHeaderText()) {
      ReadLine(pass.line);
      if (SFileTimeSeriesSection* section = container.GetLastSection()) {
        section->GetHeaderLines().push_back(pass.line);
      }
    } else if (IsInLabelLines()) {
      ReadLabelFields(settings, fields);
      container.AddHeaderRow(fields);
    } else if (!pass.stampsInRows) {
      // Stamps prescribed by the settings: the first data row at the start
      // time, each further one a step later.
      SplitLine(fields, delimiter);
      SFileTimeSeriesSection& section = *container.GetLastSection();
      // The row's step must end within the range of dates.
      const auto row = static_cast<std::int64_t>(pass.dataRows);
      // Computed from the start time and the row number, not by adding to the last stamp. Row 0
      // lies at the start itself.
      const std::optional<std::int64_t> stamp = date_time_functions::AddTimeSteps(prescribedStart, row, prescribedStep);
      if (!stamp || !date_time_functions::AddTimeSteps(prescribedStart, row + 1, prescribedStep)) {
        throw callbacks::general_exception("ERROR_IMPORT_PRESCRIBED_DATE_TIME_CONFIG_FAILED", m_sFilePath, 3);
      }
      section.AddTimeStampWithStep({*stamp, prescribedStep});
      AddRowValues(container, section, fields, delimiter);
      // Counts data rows only. pass.processed includes header and label lines and would shift the
      // prescribed stamps.
      ++pass.dataRows;
    } else {
      SplitLine(fields, delimiter);
      std::int64_t ticks = 0;
      if (ReadRowTimeStamp(fields, stamps, configuration, pass.calendar, pass.failed, ticks)) {
        StartSectionIfStampsRestart(container, pass.buffered, ticks, pass.previousTicks, pass.mask, pass.lines, true,
                                    delimiter);
        pass.unreadableInRow = 0;
        // The section is fetched only after the restart check, which may just have added a new
        // one.
        record(*container.GetLastSection(), ticks);
      } else if (date_time_functions::AreCalendarFieldsValid(pass.calendar) && pass.unreadableInRow == 0) {
        // A later stamp column failed: the row stays only when the columns
        // read so far continue the series exactly.
        ticks = date_time_functions::CalendarFieldsToTicks(pass.calendar).m_iTicks;
        SFileTimeSeriesSection& section = *container.GetLastSection();
        // With a previous step of 600, the partly read stamp must lie exactly 6,000 ticks after
        // the previous one. In a section without stamps there is nothing to compare, and the row
        // is accepted.
        if (section.m_aTimeStamps.empty() || ticks == pass.previousTicks + 10 * pass.previousStep) {
          record(section, ticks);
        } else {
          NoteRowProblem(ERowProblem::UNREADABLE_TIME_STAMP);
        }
      } else if (IsInDataSection()) {
        if (LooksLikeDataRow(fields, columnCount)) {
          // Never stored under another row's stamp: left out and reported.
          NoteRowProblem(ERowProblem::UNREADABLE_TIME_STAMP);
          // Only failures of a date parser count. From the first one on, partly read stamps are no
          // longer accepted until a row is read in full.
          pass.unreadableInRow += IsDateParserKind(pass.failed) ? 1 : 0;
        } else {
          double numbers = 0.0;
          double others = 0.0;
          double withSpace = 0.0;
          double dateLike = 0.0;
          utilities::ClassifyTexts(fields, numbers, others, withSpace, dateLike);
          // The limit is strict: 10 columns need 10 texts, 20 columns at least 19. The line is
          // only kept here; the next readable stamp decides whether it labels a new series.
          if (fields.size() == columnCount && others > 0.9 * static_cast<double>(columnCount)) {
            pass.buffered.push_back(ReadWholeLine());  // labels of a series that may follow
          }
        }
      }
    }
    if (!PassesPlausibilityCheck(pass)) {
      return false;
    }
    ThrowIfCancelled();
    pass.progress.SetProgress(static_cast<std::uint64_t>(GetFractionRead() * static_cast<float>(pass.lines)));
    ++pass.processed;
    MoveToNextNonEmptyLine();
  }
  return true;
}

// ---- Text ---------------------------------------------------------------------------

bool CMemoryMappedImportFile::ReadDataRowsAsText(const CTextFileReadSettings& settings, CRawDataContainer& container,
                                                 std::uint64_t maximumRows, std::uint64_t columnsKept) {
  StartReadingPass();
  const std::uint64_t columnCount = m_nDelimitersPerLine + 1;
  // Columns from columnsKept on and the stamp columns are excluded from the text cells; the rest
  // are kept whatever they contain.
  std::vector<bool> mask(columnCount, false);
  for (std::uint64_t column = columnsKept; column < columnCount; ++column) {
    mask[column] = true;
  }
  for (const auto& [column, dual] : settings.m_dateTimeConfiguration.value.GetParsers()) {
    if (column < columnCount) {
      mask[column] = true;
    }
  }
  // Room and progress for the rows expected; without a limit, every line.
  const std::uint64_t expected = maximumRows == kNoLimit ? EstimateDataLines() : maximumRows;
  if (!container.BeginTextImport(settings, mask, expected, false)) {
    return false;
  }
  callbacks::CProgressTask progress(GetReceiver(), "PARSE_TEXTFILE_TO_STRINGS", expected, kProgressIntervalMs);
  MoveToFirstNonEmptyLine();
  const bool stampsInRows = ReadsStampsFromRows(container.GetTimeContextMode());
  const bool ambiguous = container.GetTimeContextMode() == ETimeContextMode::READ_AMBIGUOUS;
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const date_time_parsing::CRowStampReader stamps(configuration);
  const char delimiter = settings.m_cDelimiter.value;
  // Rows without their stamps may differ from the column count by a tenth.
  const auto tolerance = static_cast<std::uint64_t>(0.1 * static_cast<double>(columnCount));

  std::int64_t previousTicks = 0;
  std::uint64_t unreadableInRow = 0;
  std::vector<std::string> buffered;
  std::uint64_t processed = 0;
  FieldList fields;
  std::string line;
  SDateTimeFields calendar;
  EDateTimeParserType failed = EDateTimeParserType::None;
  // The limit is compared with the rows of the last section, not with the sum over all sections.
  while (container.GetLastSection()->m_aasDataRowTexts.size() < maximumRows && !IsPastEnd()) {
    if (IsInHeaderText()) {
      ReadLine(line);
      container.GetLastSection()->GetHeaderLines().push_back(line);
    } else if (IsInLabelLines()) {
      ReadLabelFields(settings, fields);
      container.AddHeaderRowTexts(fields);
    } else if (stampsInRows) {
      const char* lineStart = m_pCursor;
      // The count covers all fields of the line, though only the first columnsKept are stored; the
      // column check below needs the full number.
      const std::uint64_t count = SplitLineKeepingFirst(fields, delimiter, columnsKept);
      std::int64_t ticks = 0;
      if (ReadRowTimeStamp(fields, stamps, configuration, calendar, failed, ticks)) {
        StartSectionIfStampsRestart(container, buffered, ticks, previousTicks, mask, expected, false, delimiter);
        container.GetLastSection()->AddTimeStampWithStep({ticks, (ticks - previousTicks) / 10});
        unreadableInRow = 0;
        if (NoteFieldCount(count, delimiter)) {
          container.AddDataRowTexts(fields);
        } else {
          // The stamp has already been added, so a row of empty cells goes with it. Without it,
          // the texts of all later rows would stand beside the wrong stamps.
          container.AddDataRowTexts(FieldList(columnCount));  // no cell can be placed
        }
        previousTicks = ticks;
      } else {
        unreadableInRow += IsDateParserKind(failed) ? 1 : 0;
        if (count > fields.size()) {
          // Whether the row looks like data is judged on all its fields.
          m_pCursor = lineStart;
          SplitLine(fields, delimiter);
        }
        if (LooksLikeDataRow(fields, columnCount)) {
          NoteRowProblem(ERowProblem::UNREADABLE_TIME_STAMP);
        }
        // Unlike the numeric reader, this keeps each line without a readable stamp, even one that
        // looks like data and was reported. StartSectionIfStampsRestart uses or drops them at the
        // next readable stamp.
        buffered.push_back(ReadWholeLine());
      }
    } else {
      const std::uint64_t count = SplitLineKeepingFirst(fields, delimiter, columnsKept);
      // For 25 columns the tolerance is 2 and 24 to 26 fields pass. Below 20 columns only the
      // exact count does, and below 10 the tolerance is 0, where the strict comparisons can never
      // hold; hence the separate test for equality.
      if (count == columnCount || (count + tolerance > columnCount && count < columnCount + tolerance)) {
        container.AddDataRowTexts(fields);
      }
    }
    progress.SetProgress(static_cast<std::uint64_t>(GetFractionRead() * static_cast<float>(expected)));
    // Gives up only if the run of unreadable dates is still going on at the line where the check
    // falls; a readable stamp just before it resets the counter. Stamps that are not ambiguous are
    // read on regardless.
    if (++processed % kLinesPerUnreadableCheck == 0 && unreadableInRow > kMaxUnreadableAmbiguous && ambiguous) {
      return false;
    }
    MoveToNextNonEmptyLine();
  }
  // False if the last section ended up without rows, for instance when the file holds only header
  // and label lines.
  return !container.GetLastSection()->m_aasDataRowTexts.empty();
}

}  // namespace aeolyx_engine_lib
