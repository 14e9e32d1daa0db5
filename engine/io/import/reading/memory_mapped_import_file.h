#pragma once
// The import's view of one measurement text file: the line cursor of
// CMemoryMappedTimeSeriesFile with the splitting of lines into fields, the
// detection steps that the importer runs on it in this order: delimiter
// and fixed width, header and label lines with the file type from the
// labels, number style, the time-stamp columns and their patterns with the
// order of day and month, the turbine column of a SCADA file; then the
// readers that put the data rows into a raw data container (as numbers,
// as text or per turbine; numbers are parsed in chunks on the thread pool
// where the file allows). Each detection step reports through the
// callback receiver given at construction and reads at most the file's
// detection window (its first 8 MiB and last MiB), so that detection costs
// about the same on any size of file and finds the same on any machine.
// One thread uses an object at a time.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/import/detection/stamp_time_zone.h"
#include "engine/io/import/reading/memory_mapped_file.h"
#include "engine/io/import/reading/row_problems.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CImportFileFormatHandler;
class CRawDataContainer;
class CTextFileReadSettings;
class CTimedScanResults;
class IFileImportFormat;
struct SFileTimeSeriesSection;
struct SSCADAIdColumnSearch;

// One scan of the time stamps of a file for the order of day and month.
struct SDateStatistics {
  // The part of the file before the line where the scan stopped; 1 at the
  // end.
  float m_fFractionRead = 1.0f;
  std::uint64_t m_nLinesExamined = 0;
  // The date moved on by one day where the time of day wrapped around.
  std::uint64_t m_nRegularDayChanges = 0;
  std::uint64_t m_nParsedLines = 0;
  // The time of day wrapped around while the day of month stayed.
  std::uint64_t m_nContradictions = 0;
  SDateTimeFields m_firstTimeStamp;
  SDateTimeFields m_lastTimeStamp;
};

// A time-stamp column the user assigned in the import wizard: the parser
// kind of its field, or the date and time parts it holds (a date needs
// both: its kind and its first three parts).
// How the numeric reader goes through the data rows. In chunks, the rows
// are split at line starts into pieces of about `m_nChunkBytes` that are
// parsed on the engine's thread pool, at most `m_nThreads` at a time (0:
// one per hardware thread), and joined in file order; the result is the
// same as reading row by row, which stays available.
struct SRowReadOptions {
  static constexpr std::uint64_t kDefaultChunkBytes = 1 << 20;
  bool m_bInChunks = true;
  std::uint32_t m_nThreads = 0;
  std::uint64_t m_nChunkBytes = kDefaultChunkBytes;
  // Called with the chunk's index after each chunk is joined (for tests).
  std::function<void(std::size_t)> m_onChunkJoined;
};

struct SChosenDateTimeColumn {
  date_time_parsing::EDateTimeParserType m_eKind = date_time_parsing::EDateTimeParserType::None;
  date_time_parsing::PartList m_aeParts;
};

class CMemoryMappedImportFile : public CMemoryMappedTimeSeriesFile, public callbacks::CCallbackTransmitter {
 public:
  using FieldList = std::vector<std::string>;
  // No limit on a number of fields or lines.
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  // Opens the file; the caller tests IsOpen (and IsBinaryFile to tell why
  // it did not open). `wizardRequested`: the user will see the import
  // wizard, which shortens the delimiter scan. `check`: when a long text
  // is checked to be UTF-8 (see CMemoryMappedFile::ETextCheck).
  CMemoryMappedImportFile(const std::string& path, bool wizardRequested,
                          const std::shared_ptr<callbacks::ICallbackReceiver>& receiver,
                          ETextCheck check = ETextCheck::BEFORE_DETECTION);
  ~CMemoryMappedImportFile() override;

  std::uint64_t GetDelimitersPerLine() const { return m_nDelimitersPerLine; }
  // A format that knows its rows sets the number of columns itself.
  void SetDelimitersPerLine(std::uint64_t count) { m_nDelimitersPerLine = count; }
  // Character positions where the blank gap after each column of a
  // fixed-width file begins; empty for a delimited file.
  const std::vector<std::uint64_t>& GetFixedWidthBreaks() const { return m_anFixedWidthBreaks; }
  bool IsWizardRequested() const { return m_bWizardRequested; }
  void SetRowReadOptions(const SRowReadOptions& options) { m_rowReadOptions = options; }

  // ---- Fields of the line under the cursor ----------------------------------
  // Double quotes are never part of a field and quote delimiters; NUL bytes
  // are dropped; a blank delimiter merges runs of blanks and ignores
  // leading and trailing ones. Each splitter moves the cursor to the line
  // end and keeps the list's capacity.
  bool IsAtFieldEnd(char delimiter) const;
  // Over the rest of the field and its delimiter; false at a line end.
  bool SkipDelimiter(char delimiter);
  // Two delimiters in a row give an empty field; a delimiter that ends the
  // line gives none.
  std::uint64_t SplitLineByDelimiter(FieldList& fields, char delimiter, std::uint64_t maxFields = kNoLimit);
  // Fields between the breaks (the character at a break belongs to none);
  // every field is kept, also an empty one, so a field's index is its
  // column: breaks + 1 fields unless `maxFields` is smaller.
  std::uint64_t SplitLineAtBreaks(FieldList& fields, const std::vector<std::uint64_t>& breaks,
                                  std::uint64_t maxFields = kNoLimit);
  // The rule of every reader: at the fixed-width breaks when there are
  // any, otherwise at the delimiter.
  std::uint64_t SplitLine(FieldList& fields, char delimiter, std::uint64_t maxFields = kNoLimit);
  // The same split over the whole line, keeping the texts of its first
  // `kept` fields alone: the count of all its fields (the splitter's), the
  // cursor on the line end. A wide line's other fields are walked over,
  // not copied.
  std::uint64_t SplitLineKeepingFirst(FieldList& fields, char delimiter, std::uint64_t kept);
  // Field `index` (0-based) of the rest of the line; empty past its last.
  std::string ReadField(char delimiter, std::uint64_t index);
  // A column of the line by the reading rule; NUL bytes and quotes dropped.
  void ReadFieldAt(std::string& text, std::uint64_t column, char delimiter);
  // The labels of the line: split by the reading rule, each trimmed.
  std::uint64_t ReadLabelFields(const CTextFileReadSettings& settings, FieldList& fields);
  // The labels of a fixed-width Nomad table's label line, placed by the
  // dash line below it (MakeNomadFixedWidthLabels).
  std::uint64_t ReadNomadLabelFields(FieldList& fields);
  // The number of non-empty fields and the index of the last one (0 when
  // none).
  void CountNonEmptyFields(char delimiter, std::uint64_t& count, std::uint64_t& lastIndex);

  // ---- Blocks and line numbers ----------------------------------------------
  bool IsInHeaderText() const;
  bool IsInLabelLines() const;
  // Lines from the data start (the first character when unknown) to the
  // end, blank ones too; counted once. The cursor stays.
  std::uint64_t GetNumberOfDataLines();
  // The same estimated from samples of the lines (see EstimateLines), for
  // room and progress; 0 only when there is no line.
  std::uint64_t EstimateDataLines() const;
  // 1-based numbers of the lines holding the first line, the label line and
  // the data start; all ones for an unknown one. False when none is known.
  bool GetBlockStartLineNumbers(std::uint64_t& firstLine, std::uint64_t& labelLine, std::uint64_t& dataStart);
  // To line `line` (0-based); a negative number means the label line, or
  // the first non-empty line. Throws "ERROR_IMPORT_USER_DEFINED_LINE_NOT_VALID"
  // beyond the last line, "ERROR_MMF_FOUND_NO_DATA_IN_MAPPED_FILE" when no
  // line is left.
  void MoveToLineNumber(std::int64_t line);
  // Whether the pattern is found in one of the first `maxLines` non-empty
  // lines; an invalid pattern finds nothing.
  bool FindLineMatching(const std::string& pattern, std::uint64_t maxLines, bool caseSensitive);
  // Whether one of the first `maxLines` non-empty lines contains the text
  // (case matters), header or not.
  bool ContainsTextInFirstLines(const std::string& text, std::uint64_t maxLines);
  // Whether one of the first `maxLines` non-empty lines matches the pattern
  // whole (case matters); `groups` gets the whole match and the groups of
  // the first such line.
  bool MatchRegexInFirstLines(const std::string& pattern, utilities::StringList& groups, std::uint64_t maxLines);

  // ---- Delimiter and fixed width ----------------------------------------------
  // Counts, per line, the candidates of `results` over the lines that
  // start in the 4 MiB from line `skipLines` (0-based), or for a negative
  // number from the data start when known, and in the detection window. A
  // run of blanks counts once, leading blanks not.
  void TimedScan(CTimedScanResults& results, std::int64_t skipLines);
  // True when exactly one of the candidate characters remains in `results`;
  // the delimiters per line are then its dominant count.
  bool ScanForDelimiter(const std::string& candidates, CTimedScanResults& results, std::int64_t skipLines);
  // Whether the delimiter occurs from the data start on.
  bool CheckPrescribedDelimiter(char delimiter, CTimedScanResults& results);
  // Narrows several candidates: by score, by the blank's rivals, by votes of
  // lines and by a fixed-width layout.
  void RefineDelimiterCandidates(CTimedScanResults& results);
  void VoteDelimiterByLines(CTimedScanResults& results, const char* start);
  // For a blank-delimited file (not of types 5 and 44): the column breaks
  // of an aligned layout, and the label line above it when unknown.
  void DetectFixedWidth(char delimiter, std::int32_t fileType, const CImportFileFormatHandler& handler);
  bool DetectFixedWidthBreaks(const char* start, std::vector<std::uint64_t>& counts,
                              std::vector<std::uint64_t>& breaks);
  // Per character position, the lines with a non-blank there; the number
  // of lines read.
  std::uint64_t CountNonBlankPositions(std::vector<std::uint64_t>& counts, const char* start);
  bool HasBlanksInsideFields(std::uint64_t lines, const std::vector<std::uint64_t>& breaks, const char* start);
  // Moves breaks that cut into a label to the end of the label.
  void ShiftBreaksPastLabels(const std::vector<std::uint64_t>& dataCounts, std::vector<std::uint64_t>& breaks);

  // ---- Header, labels, file type, number style --------------------------------
  // True when the file type is known afterwards.
  bool DetectHeaderLinesAndFileType(const CImportFileFormatHandler& handler, CTimedScanResults& results,
                                    CTextFileReadSettings& settings);
  // True when the label line and the data start were found and differ.
  bool DetectHeaderLines(IFileImportFormat* format, CTextFileReadSettings& settings, CTimedScanResults& results);
  // `laidOut`: the format placed the lines itself.
  bool DetectLabelAndDataLines(IFileImportFormat* format, CTextFileReadSettings& settings,
                               CTimedScanResults& results, bool& laidOut);
  // The searches read at most `maxLines` lines, in the detection window.
  bool FindDataStart(CTextFileReadSettings& settings, const CTimedScanResults& results, const char* labelLine,
                     std::uint64_t maxLines, std::uint64_t maxFields);
  bool FindFirstDateTimeLine(CTextFileReadSettings& settings, std::uint64_t maxLines, std::uint64_t maxFields);
  bool FindFirstNumericLine(char delimiter, std::uint64_t maxLines, std::uint64_t maxFields);
  // A label line separated from the data by an empty line moves down to
  // the top of the data block.
  void MoveLabelLineToDataBlock(char delimiter);
  // A line of the header is never the table's names nor a heading row:
  // the names line is the first line below the last header line above the
  // data (one that opens with a key, OpensWithHeaderKey, or whose only text
  // is its first cell, a title padded to the table's width). A header line
  // right above the data leaves the table without names, which the open
  // cannot tell from a names line and so names in a warning.
  void KeepHeaderLinesOutOfTable(char delimiter);
  // Decimal point or decimal comma, from the numbers of the data lines.
  bool DetectNumberStyle(CTextFileReadSettings& settings, std::uint64_t maxFields);

  // ---- Detection helpers -------------------------------------------------------
  // The label line above the first line with a time stamp; null when no
  // line was read.
  const char* FindLabelLineAboveFirstDate(const CTimedScanResults& results, const CTextFileReadSettings& settings);
  // From the cursor: how many lines share each text in front of the date
  // of the day column (in the detection window).
  std::map<std::string, std::uint64_t> CountTimeStampPrefixes(const CTextFileReadSettings& settings);
  std::uint64_t ReadTimeStampPrefix(const CTextFileReadSettings& settings, std::string& prefix);

  // ---- Time-stamp columns and patterns -----------------------------------------
  // The importer's step: nothing to do for a single-column file or
  // prescribed stamps; a prescribed configuration is checked, else (unless
  // the wizard will ask) the configuration is detected. A failure is
  // reported as a warning.
  bool CheckOrDetectDateTimeParameters(CTextFileReadSettings& settings);
  // From the values line by line, else from the labels; then the date
  // pattern from the prefixes of the stamps, compact hours and minutes,
  // stamps that end their interval and the order of day and month.
  bool DetectDateTimeParameters(CTextFileReadSettings& settings, bool labelsAllowed);
  bool DetectDateTimeFromValues(CTextFileReadSettings& settings, std::uint64_t sampleLines);
  bool DetectDateTimeFromLabels(CTextFileReadSettings& settings);
  // Columns labelled year, month, day, date, time, hour, minute, second
  // whose values their pattern reads.
  void DetectDateTimeColumnsByLabels(date_time_parsing::CDateTimeConfiguration& configuration,
                                     const CTextFileReadSettings& settings);
  // The smallest column, not yet a time-stamp column, whose label in one of
  // the label lines matches the expression (ignoring case).
  bool FindColumnByLabel(const std::string& expression, const CTextFileReadSettings& settings,
                         std::uint64_t& column);
  // Every column's first values: a date and time, else the best date and
  // time-of-day columns.
  void DetectDateAndTimeColumnsByValues(char delimiter, date_time_parsing::CDateTimeConfiguration& configuration);
  // Hours and minutes written as one number ("930").
  void SwitchToCompactHourMinute(CTextFileReadSettings& settings);
  // Hours from 1 to 24: the stamps mark the end of their interval.
  void DetectHourEndingTimeStamps(CTextFileReadSettings& settings);
  // The first `count` non-empty values of a column from the data start,
  // trimmed.
  std::uint64_t ReadColumnValues(char delimiter, std::uint64_t column, FieldList& values, std::uint64_t count);

  // ---- Order of day and month ---------------------------------------------------
  // True when the dates are not, or no longer, ambiguous.
  bool ResolveAmbiguousDates(CTextFileReadSettings& settings);
  // How the dates change where the time of day wraps around midnight, from
  // the line at `start` (the first character when null) until the end or
  // `sampleLines` lines.
  void CollectDateStatistics(SDateStatistics& statistics, char delimiter,
                             const date_time_parsing::CDateTimeConfiguration& configuration, std::uint64_t sampleLines,
                             const char* start);
  // The other date patterns of the same kind that show regular day
  // changes, by their index in the stamp table.
  void EvaluateAlternativeDatePatterns(std::map<std::size_t, SDateStatistics>& alternatives,
                                       const SDateStatistics& current, CTextFileReadSettings& settings);
  void ResolveAmbiguousDatesFromFileName(CTextFileReadSettings& settings);
  void CheckDateOrderAgainstFileDate(CTextFileReadSettings& settings, const SDateTimeFields& fileDate);

  // ---- Prescribed and chosen configurations ------------------------------------
  // Whether the configuration reaches the unit (an hour, or a day) and
  // reads a line within a second from the line where the delimiter was
  // detected.
  bool CheckPrescribedDateTimeParameters(CTextFileReadSettings& settings, date_time_parsing::EDateTimePart unit,
                                         bool checkAmbiguity);
  // For a fixed configuration: completes columns described by their parts
  // only and checks the result; false when every column is complete.
  // Throws "ERROR_IMPORT_PRESCRIBED_DATE_TIME_CONFIG_FAILED" when the
  // values cannot complete them.
  bool CompleteFixedDateTimeConfiguration(CTextFileReadSettings& settings);
  bool CompleteDateTimeColumnsFromValues(CTextFileReadSettings& settings);
  // The configuration of the columns the user assigned (-1 for none).
  void ApplyChosenDateTimeColumns(CTextFileReadSettings& settings,
                                  const std::map<std::int64_t, SChosenDateTimeColumn>& chosen);

  // ---- Data rows ----------------------------------------------------------------------
  // Numbers, else per turbine for a SCADA file, else text; throws
  // "ERROR_MMF_FOUND_NO_DATA_ROWS_IN_MAPPED_FILE" without data lines.
  // Rows left out because their time stamp or turbine could not be read
  // are reported as warnings.
  bool ReadDataRows(const CTextFileReadSettings& settings, CRawDataContainer& container);
  // One float per numeric column and row; a new section where the time
  // stamps begin again. False when the file does not fit (the text reader
  // then runs). `timeLimitMs` 0 for none. Throws "ERROR_IMPORT_CANCELLED".
  bool ReadNumericDataRows(const CTextFileReadSettings& settings, CRawDataContainer& container,
                           std::int64_t timeLimitMs);
  // A set flag per column not read as numbers: time-stamp, discarded and
  // text columns.
  void MarkNonNumericColumns(const CTextFileReadSettings& settings, std::vector<bool>& mask);
  // For every wanted column, its first `count` non-empty values from the
  // data start, trimmed: the lines are read once for all columns.
  std::vector<FieldList> ReadColumnSamples(char delimiter, const std::vector<bool>& wanted, std::uint64_t count);
  static bool LooksLikeDataRow(const FieldList& fields, std::uint64_t columnCount);
  // The lines gathered before a new series: label rows (the last lines
  // with enough fields) and header lines before them.
  void StartSectionFromBufferedLines(const std::vector<std::string>& lines, CRawDataContainer& container,
                                     char delimiter);
  // Every data row as cells, up to `maximumRows` (kNoLimit: all); true when
  // the last section holds a row. Only the cells of the first
  // `columnsKept` columns are kept, the others count as skipped columns.
  bool ReadDataRowsAsText(const CTextFileReadSettings& settings, CRawDataContainer& container,
                          std::uint64_t maximumRows, std::uint64_t columnsKept = kNoLimit);
  // One section per turbine identifier, in order of appearance, each with
  // the file's header lines and labels. Throws "ERROR_IMPORT_CANCELLED".
  bool ReadSCADADataRows(const CTextFileReadSettings& settings, CRawDataContainer& container);
  // Rows left out by the last reading pass: their time stamp could not be
  // read, or (SCADA) they had no turbine identifier.
  std::uint64_t GetRowsWithoutTimeStamp() const {
    return m_rowProblems.GetCount(ERowProblem::UNREADABLE_TIME_STAMP);
  }
  std::uint64_t GetRowsWithoutIdentifier() const { return m_rowProblems.GetCount(ERowProblem::NO_TURBINE_ID); }
  // What the last reading pass could not take as written.
  const CRowProblems& GetRowProblems() const { return m_rowProblems; }

  // ---- The turbine column of a SCADA file ----------------------------------------
  // True when the column was found and stored in the settings. A file that
  // shows no such column is an ordinary file: false, with a warning when
  // even the search its name asked for found none.
  bool DetectSCADAUniqueIdColumn(CTextFileReadSettings& settings);
  // The lines after which each scan of the file gives up at its next
  // choice; the whole detection window unless set.
  void SetScadaScanLines(std::uint64_t lines) { m_nScadaScanLines = lines; }
  bool TryUniqueIdCandidate(SSCADAIdColumnSearch& search, CTextFileReadSettings& settings, std::int64_t column);
  bool IsUniqueIdCandidateEligible(const CTextFileReadSettings& settings, const std::vector<std::int64_t>& rejected,
                                   std::int64_t column) const;
  // Whether the turbines of the column report over the same period: the
  // time steps (of `stepTicks`) of each identifier overlap.
  bool ValidateUniqueIdColumn(const CTextFileReadSettings& settings, std::int64_t column, std::int64_t stepTicks);
  // Each returns a column, or -1.
  std::int64_t QuickScanForUniqueIdColumn(const CTextFileReadSettings& settings, SSCADAIdColumnSearch& search);
  std::int64_t IntensiveScanForUniqueIdColumn(char delimiter, SSCADAIdColumnSearch& search,
                                              const std::vector<bool>& mask);
  std::int64_t BreakUniqueIdTie(SSCADAIdColumnSearch& search);
  static std::int64_t PickUniqueIdFromChangeCounts(SSCADAIdColumnSearch& search);
  static std::int64_t PickUniqueIdFromDistinctValues(const std::map<std::int64_t, std::set<std::string>>& distinct,
                                                     SSCADAIdColumnSearch& search);

 private:
  struct SNumericPass;
  struct SChunkLayout;
  struct SRowChunk;
  struct SChunkText;

  // Throws "ERROR_MMF_UNABLE_TO_MAP_MEMORY" when nothing is open.
  void ThrowUnlessOpen() const;
  // Appends the field from the cursor to its end; `quoted` when a double
  // quote opens it, which then quotes up to the next double quote (or the
  // line end). Quotes and NUL bytes are dropped.
  void ReadQuotedField(std::string& field, char delimiter, bool quoted);
  // The cursor-free forms of the field readers, safe on several threads:
  // each returns where it stopped.
  static const char* ReadQuotedFieldAt(const char* p, const char* end, std::string& field, char delimiter,
                                       bool quoted);
  // `count` is the fields split, of which the first `kept` are in `fields`.
  static const char* SplitFields(const char* p, const char* end, FieldList& fields, char delimiter,
                                 std::uint64_t maxFields, std::uint64_t& count, std::uint64_t kept = kNoLimit);
  // Adds one per character position of the rest of the line that is not a
  // blank, growing the counts to the line's length; the cursor ends on the
  // line end.
  void CountNonBlanksOfLine(std::vector<std::uint64_t>& counts);
  // The label rules of a format accept one of the fields.
  static bool AcceptsLabel(const IFileImportFormat* format, const FieldList& fields);
  // The label line search of DetectFixedWidth.
  void FindFixedWidthLabelLine(std::int32_t fileType, const CImportFileFormatHandler& handler, const char* dataLine);
  // The common walk of FindFirstDateTimeLine and FindFirstNumericLine.
  template <typename Test>
  bool FindFirstLine(char delimiter, std::uint64_t maxLines, std::uint64_t maxFields, Test test);

  // A new reading pass: no problems, no zone of the stamps yet.
  void StartReadingPass();
  // Counts a problem of the row under the cursor.
  void NoteRowProblem(ERowProblem problem, std::uint64_t count = 1);
  // Counts the row under the cursor (split into `fields`) when it has more
  // or fewer fields than the file has columns; false when it has more, so
  // that none of its cells can be placed by its position.
  bool NoteFieldCount(const FieldList& fields, char delimiter);
  bool NoteFieldCount(std::uint64_t fieldCount, char delimiter);
  // The row's values into the section's numeric columns; a row with more
  // fields than the file has columns gives missing values, one with fewer
  // gives missing values at its end, and values that are not finite are
  // missing. Each is counted. The cursor is on the row's line.
  void AddRowValues(CRawDataContainer& container, SFileTimeSeriesSection& section, const FieldList& fields,
                    char delimiter);
  // The warnings of the pass, to the receiver.
  void ReportRowProblems() const;
  // The row's time stamp by the configuration, read by `stamps` (made of
  // that configuration): ticks when it reads (in the zone of the file's
  // stamps when the stamp names one), else false with the kind of the
  // parser that failed; `fields` keeps what the columns before it gave.
  bool ReadRowTimeStamp(const FieldList& row, const date_time_parsing::CRowStampReader& stamps,
                        const date_time_parsing::CDateTimeConfiguration& configuration, SDateTimeFields& fields,
                        date_time_parsing::EDateTimeParserType& failed, std::int64_t& ticks);
  // The whole line under the cursor; the cursor stays on the line.
  std::string ReadWholeLine();
  // To the data start, or the first non-empty line when it is not known.
  void MoveToDataStart();
  // Throws "ERROR_IMPORT_CANCELLED" when the user asked to stop.
  void ThrowIfCancelled() const;
  // Throws "ERROR_MMF_FILE_SHARING_VIOLATION" when another program
  // shortened the file while it was read.
  void ThrowIfTruncated() const;
  // The lines of [begin, end), blank ones too: counted in a short range
  // and to the end of a text with line blocks, else estimated a little
  // over from three samples; 0 only for an empty range.
  std::uint64_t EstimateLines(const char* begin, const char* end) const;
  // "12.5% of the file (100 lines). Only checked up to column number 4 in
  // the file."
  std::string DescribeScadaSearch(const SSCADAIdColumnSearch& search) const;
  // With label-like lines gathered since the last readable stamp: a stamp
  // before the previous one (after it, for a descending series) starts a
  // new section that takes the lines. The lines are dropped either way.
  bool StartSectionIfStampsRestart(CRawDataContainer& container, std::vector<std::string>& buffered,
                                   std::int64_t ticks, std::int64_t& previousTicks, const std::vector<bool>& mask,
                                   std::uint64_t lines, bool numeric, char delimiter);

  // ---- The numeric reader's passes (row by row, or in chunks) ----
  // Lines from the cursor up to `stop` row by row; false when the rows
  // turned out not to be numeric.
  bool ReadNumericLines(SNumericPass& pass, const char* stop);
  // After a row: whether the series still looks usable (checked once).
  bool PassesPlausibilityCheck(SNumericPass& pass);
  // Whether the rows after the header may be read in chunks.
  bool CanReadRowsInChunks(bool stampsInRows, std::int64_t timeLimitMs) const;
  // The rest of the file from the cursor in chunks; false as
  // ReadNumericLines.
  bool ReadNumericRowsInChunks(SNumericPass& pass);
  // The rows of [begin, end) that need no state of the rows before them;
  // stops at the first row that does. Safe on several threads.
  // From its first text, `text`; the chunk's later line blocks are read
  // into `copy` in turn.
  void ParseRowChunk(const SChunkLayout& layout, const SChunkText& text, SRowChunk& chunk,
                     std::vector<char>& copy) const;
  // The bytes of [begin, end) to parse, copied into `copy` when the text is
  // mapped.
  SChunkText GetChunkText(const char* begin, const char* end, std::vector<char>& copy) const;
  // The rest of the text from the cursor in chunks of about `chunkBytes`
  // that start at the line starts the row reader visits.
  std::vector<SRowChunk> CutRowChunks(std::uint64_t chunkBytes) const;
  // The chunk's rows into the container, then its remaining lines row by
  // row; false as ReadNumericLines.
  bool JoinRowChunk(SNumericPass& pass, const SChunkLayout& layout, SRowChunk& chunk);
  void AppendChunkRows(SNumericPass& pass, const SRowChunk& chunk, std::size_t from, std::size_t to);
  // The start of the first line the row reader visits at or after `p`
  // (a line start); `m_pEnd` when none.
  const char* NextVisitedLine(const char* p) const;
  const char* NextVisitedLineIn(const char* p, const char* first, const char* end) const;
  // The same after a line block of a mapped text (which ends after a line
  // feed), without mapping the byte there in when it starts a line.
  const char* NextVisitedLineAfterBlock(const char* blockEnd) const;

  std::uint64_t m_nDelimitersPerLine = 0;
  std::vector<std::uint64_t> m_anFixedWidthBreaks;
  SRowReadOptions m_rowReadOptions;
  CRowProblems m_rowProblems;
  CStampTimeZone m_stampTimeZone;
  std::uint64_t m_nScadaScanLines = kNoLimit;
  bool m_bWizardRequested = false;
  // Reused by the scans, so that they allocate nothing per line.
  FieldList m_asScratchFields;
};

}  // namespace aeolyx_engine_lib
