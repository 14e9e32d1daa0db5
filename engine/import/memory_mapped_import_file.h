#pragma once
// The import's view of one measurement text file: the line cursor of
// CMemoryMappedTimeSeriesFile with the splitting of lines into fields, and
// the detection steps that the importer runs on it in this order:
// delimiter and fixed width, header and label lines with the file type
// from the labels, number style. Each step reports through the callback
// receiver given at construction and works under a time budget, so that
// detection costs the same on any size of file. One thread uses an object
// at a time.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/callback_transmitter.h"
#include "engine/import/memory_mapped_file.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CImportFileFormatHandler;
class CTextFileReadSettings;
class CTimedScanResults;
class IFileImportFormat;

class CMemoryMappedImportFile : public CMemoryMappedTimeSeriesFile, public callbacks::CCallbackTransmitter {
 public:
  using FieldList = std::vector<std::string>;
  // No limit on a number of fields or lines.
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
  // Files up to this size are read into memory and not held open.
  static constexpr std::uint64_t kMaxBytesToCopy = 500'000'000;

  // Opens the file; the caller tests IsOpen (and IsBinaryFile to tell why
  // it did not open). `wizardRequested`: the user will see the import
  // wizard, which shortens the delimiter scan.
  CMemoryMappedImportFile(const std::string& path, bool wizardRequested,
                          const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
  ~CMemoryMappedImportFile() override;

  std::uint64_t GetDelimitersPerLine() const { return m_nDelimitersPerLine; }
  // Character positions where the blank gap after each column of a
  // fixed-width file begins; empty for a delimited file.
  const std::vector<std::uint64_t>& GetFixedWidthBreaks() const { return m_anFixedWidthBreaks; }
  bool IsWizardRequested() const { return m_bWizardRequested; }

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
  // Field `index` (0-based) of the rest of the line; empty past its last.
  std::string ReadField(char delimiter, std::uint64_t index);
  // A column of the line by the reading rule; NUL bytes and quotes dropped.
  void ReadFieldAt(std::string& text, std::uint64_t column, char delimiter);
  // The labels of the line: split by the reading rule, each trimmed.
  std::uint64_t ReadLabelFields(const CTextFileReadSettings& settings, FieldList& fields);
  // The number of non-empty fields and the index of the last one (0 when
  // none).
  void CountNonEmptyFields(char delimiter, std::uint64_t& count, std::uint64_t& lastIndex);

  // ---- Blocks and line numbers ----------------------------------------------
  bool IsInHeaderText() const;
  bool IsInLabelLines() const;
  // Lines from the data start (the first character when unknown) to the
  // end, blank ones too; counted once. The cursor stays.
  std::uint64_t GetNumberOfDataLines();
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

  // ---- Delimiter and fixed width ----------------------------------------------
  // Counts, per line, the candidates of `results`, for at most `budgetMs`:
  // from line `skipLines` (0-based), or for a negative number from the data
  // start when known. A run of blanks counts once, leading blanks not.
  void TimedScan(CTimedScanResults& results, std::int64_t budgetMs, std::int64_t skipLines);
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
  std::uint64_t CountNonBlankPositions(std::vector<std::uint64_t>& counts, std::int64_t budgetMs, const char* start);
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
  bool FindDataStart(CTextFileReadSettings& settings, const CTimedScanResults& results, const char* labelLine,
                     std::int64_t budgetMs, std::uint64_t maxLines, std::uint64_t maxFields);
  bool FindFirstDateTimeLine(CTextFileReadSettings& settings, std::int64_t budgetMs, std::uint64_t maxLines,
                             std::uint64_t maxFields);
  bool FindFirstNumericLine(char delimiter, std::int64_t budgetMs, std::uint64_t maxLines, std::uint64_t maxFields);
  // A label line separated from the data by an empty line moves down to
  // the top of the data block.
  void MoveLabelLineToDataBlock(char delimiter);
  // Decimal point or decimal comma, from the numbers of the data lines.
  bool DetectNumberStyle(CTextFileReadSettings& settings, std::uint64_t maxFields);

  // ---- Detection helpers -------------------------------------------------------
  // The label line above the first line with a time stamp; null when no
  // line was read.
  const char* FindLabelLineAboveFirstDate(const CTimedScanResults& results, std::int64_t budgetMs,
                                          const CTextFileReadSettings& settings);
  // From the cursor: how many lines share each text in front of the date
  // of the day column (at most 2 seconds).
  std::map<std::string, std::uint64_t> CountTimeStampPrefixes(const CTextFileReadSettings& settings);
  std::uint64_t ReadTimeStampPrefix(const CTextFileReadSettings& settings, std::string& prefix);

 private:
  // Throws "ERROR_MMF_UNABLE_TO_MAP_MEMORY" when nothing is open.
  void ThrowUnlessOpen() const;
  // Appends the field from the cursor to its end; `quoted` when a double
  // quote opens it, which then quotes up to the next double quote (or the
  // line end). Quotes and NUL bytes are dropped.
  void ReadQuotedField(std::string& field, char delimiter, bool quoted);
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
  bool FindFirstLine(char delimiter, std::int64_t budgetMs, std::uint64_t maxLines, std::uint64_t maxFields,
                     Test test);

  std::uint64_t m_nDelimitersPerLine = 0;
  std::vector<std::uint64_t> m_anFixedWidthBreaks;
  bool m_bWizardRequested = false;
  // Reused by the scans, so that they allocate nothing per line.
  FieldList m_asScratchFields;
};

}  // namespace aeolyx_engine_lib
