// Header lines, file type from column labels and number style of
// CMemoryMappedImportFile.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/kinds/file_types.h"

namespace aeolyx_engine_lib {

namespace {

// Bounds both upward walks from the data start: the search for a label line in DetectHeaderLines
// and the search for an empty line in MoveLabelLineToDataBlock.
constexpr std::uint64_t kLinesAboveData = 5;
// Applied to the delimiter count of a data line. With 10 delimiters per data line, a line with 8
// still passes as a label line and one with 7 does not.
constexpr double kFieldShareOfLabelLine = 0.8;
// Once this many numbers are counted, DetectNumberStyle stops reading, however many fields its
// caller allows.
constexpr std::uint64_t kNumericFieldsForStyle = 100;

// The passes of the data-start search: lines and fields per line. A last
// pass reads as many lines as the file has data lines.
struct SDataStartPass {
  std::uint64_t maxLines;
  std::uint64_t maxFields;
};
// FindDataStart tries the cheap pass first, so the longer ones only run on files whose data starts
// further below the line the search begins at.
constexpr SDataStartPass kQuickPass{5, 5};
constexpr SDataStartPass kLongerPass{20, 10};

// A day of the month, a comma and a four-digit year ("12,2019"): not a
// number.
bool IsDayCommaYear(const std::string& text) {
  const std::size_t comma = text.find(',');
  // The comma follows one or two characters and exactly four come after it: "12,2019" has its
  // comma at 2 and a size of 7.
  if (comma == std::string::npos || comma == 0 || comma > 2 || text.size() != comma + 5) {
    return false;
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // A two-digit day opens with 0 to 3, so "45,2019" is still taken as a number.
  if (comma == 2 && (text[0] < '0' || text[0] > '3')) {
    return false;
  }
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(comma), isDigit) &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(comma) + 1, text.end(), isDigit);
}

// The first entry of the number table that the whole text has the shape
// of; -1 for none.
int FindNumberStyle(const std::string& text) {
  // The table's order decides when a text fits several entries. The caller uses the returned index
  // to look up the entry's style.
  for (std::size_t entry = 0; entry < utilities::NumberStyles.size(); ++entry) {
    if (utilities::MatchesNumberStyle(entry, text)) {
      return static_cast<int>(entry);
    }
  }
  return -1;
}

}  // namespace

// The result tells whether the file type is known, not whether a header was found. A failed header
// search is only reported, and the fixed-width and column label steps run all the same.
bool CMemoryMappedImportFile::DetectHeaderLinesAndFileType(const CImportFileFormatHandler& handler,
                                                           CTimedScanResults& results, CTextFileReadSettings& settings) {
  ReportStatus("Detecting the header lines...");
  const std::int32_t fileType = settings.m_eFileType.value;
  // Type 0 stands for no known type. The header search then runs without a format, which its
  // callees have to accept as a null pointer.
  IFileImportFormat* format = fileType != 0 ? handler.GetFileType(fileType) : nullptr;
  if (!DetectHeaderLines(format, settings, results)) {
    ReportStatus("failed!");
    FlushLog();
  }
  DetectFixedWidth(settings.m_cDelimiter.value, fileType, handler);
  if (settings.m_eFileType.IsSet() && fileType != 0) {
    // Formats that confirm their own type from the column labels.
    if (fileType == static_cast<std::int32_t>(EFileTypes::ZEPHIR_TEXT) ||
        fileType == static_cast<std::int32_t>(EFileTypes::ZEPHIR_TM_TEXT)) {
      if (IFileImportFormat* own = handler.GetFileType(fileType); own != nullptr) {
        // The answer is dropped: a type that is already set stays, whatever the labels say.
        own->IsFileTypeByColumnLabels(*this, settings);
      }
    }
    return true;
  }
  ReportStatus("Scanning column labels for file type...");
  // The handler's order matters, as the first format that accepts the labels ends the search and
  // the later ones are not asked.
  for (const auto& candidate : handler.GetFormats()) {
    if (!candidate->IsFileTypeByColumnLabels(*this, settings)) {
      continue;
    }
    const std::int32_t found = candidate->GetFileTypeID();
    // A format without a type of its own can accept the labels, but that leaves the file type
    // unknown and the settings untouched.
    if (found == 0) {
      return false;
    }
    settings.m_eFileType.Set(found, EHowValueZidSet::DETECTED);
    ReportStatus("Found file type using column labels");
    return true;
  }
  return false;
}

// Tries DetectLabelAndDataLines first and then corrects the label line it found. If that fails but
// there are lines above the data, a label line is guessed from the words in the lines just above
// it.
bool CMemoryMappedImportFile::DetectHeaderLines(IFileImportFormat* format, CTextFileReadSettings& settings,
                                                CTimedScanResults& results) {
  ThrowUnlessOpen();
  const auto firstLineBeforeData = [this] {
    return m_pFirstLine != nullptr && m_pDataStart != nullptr && m_pFirstLine != m_pDataStart;
  };
  bool laidOut = false;
  const char delimiter = settings.m_cDelimiter.value;
  if (DetectLabelAndDataLines(format, settings, results, laidOut)) {
    // A label line found above an empty line belongs to an earlier block
    // of the header: the labels are those at the top of the data block.
    // A format that lays out its own lines knows its heading rows ("Level:"
    // of a BKR file is one).
    if (!laidOut && firstLineBeforeData()) {
      // The order matters: KeepHeaderLinesOutOfTable walks from the label line down to the data,
      // so the label line must already be in the data block.
      MoveLabelLineToDataBlock(delimiter);
      KeepHeaderLinesOutOfTable(delimiter);
    }
    return true;
  }
  // With the data starting on the first line there is nothing above it that could hold labels.
  if (!firstLineBeforeData()) {
    return false;
  }
  if (m_pLabelLine == nullptr || m_pLabelLine == m_pDataStart) {
    // The topmost of the lines just above the data that has about as many
    // fields as a data line and names a quantity or time.
    MoveToLineAt(m_pDataStart);
    std::string text;
    for (std::uint64_t n = 0; n < kLinesAboveData && MoveToPreviousLine(); ++n) {
      const char* line = m_pCursor;
      ReadLine(text);
      // Reading moves the cursor, so it is put back for SplitLine to see the same line, and again
      // at the end of the round for the step to the line above.
      m_pCursor = line;
      SplitLine(m_asScratchFields, delimiter);
      // Compares fields with delimiters: for data lines of 10 delimiters, a line of 8 fields is
      // still examined, while one of 7 ends the walk and hides whatever is above it.
      if (static_cast<double>(m_asScratchFields.size()) <
          kFieldShareOfLabelLine * static_cast<double>(m_nDelimitersPerLine)) {
        break;
      }
      // Each match replaces the one below it, which makes the topmost win. A line that does not
      // match is passed over without ending the walk.
      if (utilities::RegexSearch(utilities::BoundForRegex(text), "(m/s|time|date|year)", false) ||
          AcceptsLabel(format, m_asScratchFields)) {
        m_pLabelLine = line;
      }
      m_pCursor = line;
    }
  }
  KeepHeaderLinesOutOfTable(delimiter);
  // Tested afresh because KeepHeaderLinesOutOfTable may have moved the label line onto the data
  // start, which means that no labels are left.
  return m_pLabelLine != nullptr && m_pDataStart != nullptr && m_pLabelLine != m_pDataStart;
}

// Lets the format of a known type place the lines. Failing that, it makes sure the scan results
// cover just the chosen delimiter and searches from the lines where that delimiter's counts begin.
// laidOut becomes true only when the format placed the lines.
bool CMemoryMappedImportFile::DetectLabelAndDataLines(IFileImportFormat* format, CTextFileReadSettings& settings,
                                                      CTimedScanResults& results, bool& laidOut) {
  ThrowUnlessOpen();
  laidOut = false;
  const auto headerFound = [this] {
    return m_pLabelLine != nullptr && m_pDataStart != nullptr && m_pLabelLine != m_pDataStart;
  };
  const char delimiter = settings.m_cDelimiter.value;
  if (settings.m_eFileType.value != 0 && settings.m_eFileType.IsSet() && format != nullptr &&
      format->LocateHeaderLines(*this, settings, results)) {
    // A format that reports its header without placing the lines.
    if (format->GetFileTypeID() == static_cast<std::int32_t>(EFileTypes::C99)) {
      return true;
    }
    // The delimiter count is taken from the format's own data line, as no scan result is consulted
    // on this path. Fewer than two fields means the delimiter does not split that line, and the
    // general search below takes over.
    if (m_pDataStart != nullptr) {
      MoveToLineAt(m_pDataStart);
    }
    if (SplitLine(m_asScratchFields, delimiter) >= 2) {
      m_nDelimitersPerLine = m_asScratchFields.size() - 1;
      laidOut = true;
      return true;
    }
  }
  laidOut = false;
  if (!settings.m_cDelimiter.IsSet() || delimiter == 0) {
    return false;
  }
  // The scan may have weighed several delimiters or a different one, for instance when the user
  // prescribes ';' after a scan that settled on ','. The counts below must be those of the chosen
  // delimiter alone.
  if (results.GetCandidates() != std::string(1, delimiter)) {
    results.SetSingleCandidate(delimiter);
    TimedScan(results, settings.m_iLineWhereDelimiterDetected);
    if (results.GetNumberOfCandidates() != 1) {
      throw callbacks::general_exception("ERROR_IMPORT_COULD_NOT_DETERMINE_DELIMITER", std::string(1, delimiter), 3);
    }
  }
  // Exactly one candidate is left at this point, which is what allows the result to be
  // dereferenced.
  const TimedScanCounts& counts = *results.FindCandidate(delimiter);
  const STimedScanRun* dominant = nullptr;
  m_nDelimitersPerLine = GetDominantCount(counts, dominant);
  const char* dominantLine = dominant != nullptr ? dominant->m_pFirstLine : nullptr;
  const char* earliest = results.GetEarliestPosition();
  // The first two passes start at the first line with the dominant count, the last one at the
  // earliest position and without a field limit. Each call sets the first line, label line and
  // data start anew, so a failed pass leaves nothing the next one depends on.
  if (FindDataStart(settings, results, dominantLine, kQuickPass.maxLines, kQuickPass.maxFields) ||
      FindDataStart(settings, results, dominantLine, kLongerPass.maxLines, kLongerPass.maxFields) ||
      FindDataStart(settings, results, earliest, GetNumberOfDataLines(), kNoLimit)) {
    // Finding the data is not enough: in a file without a header the label line and the data start
    // are the same line, and the result is false.
    return headerFound();
  }
  // A failed last pass puts the data start on the line it began from. If that is still the
  // earliest position, no counted line lies above it to serve as the label line.
  if (m_pFirstLine == nullptr || m_pDataStart == nullptr || m_pFirstLine == m_pDataStart ||
      m_nDelimitersPerLine == 0 || earliest == m_pDataStart) {
    return false;
  }
  // The label line is the first of the trailing lines that hold about as
  // many delimiters as a data line.
  std::vector<const TimedScanCounts::value_type*> entries;
  for (const auto& entry : counts) {
    entries.push_back(&entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto* a, const auto* b) { return a->second.m_pFirstLine < b->second.m_pFirstLine; });
  const char* label = nullptr;
  // Walks from the lowest run up. With 10 delimiters per data line and runs of 1, 8 and 10 from
  // top to bottom, 10 and 8 pass and 1 ends the walk, so the label line is the first line of the
  // run of 8.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (static_cast<double>((*it)->first) < kFieldShareOfLabelLine * static_cast<double>(m_nDelimitersPerLine)) {
      break;
    }
    label = (*it)->second.m_pFirstLine;
  }
  if (label != nullptr) {
    m_pLabelLine = label;
  }
  return headerFound();
}

// labelLine is where the search starts as well as the provisional label line. FindFirstLine
// replaces it only if that very line turns out to be data.
bool CMemoryMappedImportFile::FindDataStart(CTextFileReadSettings& settings, const CTimedScanResults& results,
                                            const char* labelLine, std::uint64_t maxLines, std::uint64_t maxFields) {
  if (m_nDelimitersPerLine == 0) {
    return false;
  }
  MoveToFirstNonEmptyLine();
  m_pFirstLine = m_pCursor;
  if (results.GetNumberOfCandidates() == 1) {
    const TimedScanCounts& counts = *results.FindCandidate(results.GetCandidates().front());
    // Every line with the delimiter holds it equally often from the first
    // line on: the labels are found above the first time stamp.
    if (counts.size() == 1 && counts.begin()->second.m_pFirstLine == m_pFirstLine) {
      if (const char* above = FindLabelLineAboveFirstDate(results, settings); above != nullptr) {
        labelLine = above;
      }
    }
  }
  m_pLabelLine = labelLine;
  // All lines of the pass are tested for dates before any is tested for numbers, so a dated line
  // wins over a numeric line above it.
  if (FindFirstDateTimeLine(settings, maxLines, maxFields) ||
      FindFirstNumericLine(settings.m_cDelimiter.value, maxLines, maxFields)) {
    return true;
  }
  // Leaves label line and data start equal, which callers read as "no header found".
  SetDataStart(m_pLabelLine);
  return false;
}

// Reads down from the label line to the first line whose fields pass the test and makes it the
// data start. It gives up after maxLines, at the end of the file or on leaving the detection
// window, and then changes neither line.
template <typename Test>
bool CMemoryMappedImportFile::FindFirstLine(char delimiter, std::uint64_t maxLines, std::uint64_t maxFields,
                                            Test test) {
  if (m_pLabelLine == nullptr) {
    return false;
  }
  MoveToLineAt(m_pLabelLine);
  const import_scanning::CDetectionWindow window(*this);
  FieldList fields;
  for (std::uint64_t n = 0; n < maxLines && !IsPastEnd() && !window.IsLeft(); ++n) {
    const char* line = m_pCursor;
    SplitLine(fields, delimiter, maxFields);
    if (!test(fields)) {
      // The split has moved the cursor, possibly past the end of this line. Stepping on from the
      // line's own start keeps the next one from being skipped.
      m_pCursor = line;
      MoveToNextLine();
      continue;
    }
    SetDataStart(line);
    if (m_pDataStart == m_pLabelLine) {
      // Data from the first line on: the line above is the label line when
      // it splits alike and is not data itself.
      m_pCursor = line;
      if (MoveToPreviousLine()) {
        const char* above = m_pCursor;
        // If the line above is missing, splits differently or is numeric itself, the label line
        // stays equal to the data start: the file has no labels.
        if (SplitLine(m_asScratchFields, delimiter, maxFields) == fields.size() &&
            !utilities::AreMostlyNumbers(m_asScratchFields)) {
          m_pLabelLine = above;
        }
      }
    }
    return true;
  }
  return false;
}

bool CMemoryMappedImportFile::FindFirstDateTimeLine(CTextFileReadSettings& settings, std::uint64_t maxLines,
                                                    std::uint64_t maxFields) {
  const std::int32_t hint = GetDateKindHint(settings.m_dateTimeConfiguration.value);
  return FindFirstLine(settings.m_cDelimiter.value, maxLines, maxFields, [&settings, hint](const FieldList& f) {
    date_time_parsing::CDateTimeConfiguration configuration;
    if (!DetectDateTimeInFields(f, configuration, hint)) {
      return false;
    }
    // A date without a time of day is enough to mark the line as data, but the settings keep their
    // previous configuration.
    if (configuration.HasTimeOfDay()) {
      settings.m_dateTimeConfiguration.Set(configuration, EHowValueZidSet::DETECTED);
    }
    return true;
  });
}

bool CMemoryMappedImportFile::FindFirstNumericLine(char delimiter, std::uint64_t maxLines, std::uint64_t maxFields) {
  return FindFirstLine(delimiter, maxLines, maxFields,
                       [](const FieldList& f) { return utilities::AreMostlyNumbers(f); });
}

// Looks for the nearest empty line above the data and moves the label line to just below it. The
// label line only ever moves down; without an empty line in reach it stays.
void CMemoryMappedImportFile::MoveLabelLineToDataBlock(char delimiter) {
  if (m_pLabelLine == nullptr || m_pDataStart == nullptr || m_pLabelLine == m_pDataStart) {
    return;
  }
  MoveToLineAt(m_pDataStart);
  for (std::uint64_t n = 0; n < kLinesAboveData && MoveToPreviousLine(); ++n) {
    const char* line = m_pCursor;
    SplitLine(m_asScratchFields, delimiter);
    // A line of nothing but delimiters and blanks counts as empty too.
    const bool empty = std::all_of(m_asScratchFields.begin(), m_asScratchFields.end(),
                                   [](const std::string& field) { return utilities::Trim(field).empty(); });
    if (empty) {
      // The data block starts on the line below the empty one. An empty
      // line right above the data only parts the labels from it: the
      // labels stay.
      m_pCursor = line;
      MoveToNextLine();
      if (m_pLabelLine < m_pCursor && m_pCursor < m_pDataStart) {
        m_pLabelLine = m_pCursor;
      }
      return;
    }
    m_pCursor = line;
  }
}

// Walks from the label line to the data and moves the label line below the last line that is a
// header entry or a bare title.
void CMemoryMappedImportFile::KeepHeaderLinesOutOfTable(char delimiter) {
  if (m_pLabelLine == nullptr || m_pDataStart == nullptr || m_pLabelLine >= m_pDataStart) {
    return;
  }
  const char* firstOfTable = m_pLabelLine;
  const char* lastOfHeader = nullptr;
  MoveToLineAt(m_pLabelLine);
  while (!IsPastEnd() && m_pCursor < m_pDataStart) {
    const char* line = m_pCursor;
    SplitLine(m_asScratchFields, delimiter);
    // Only the first field is filled, as in "Site,,". Tables with a single delimiter per line are
    // exempt, so a label line there may leave its second column unnamed.
    const bool titleOnly =
        m_nDelimitersPerLine >= 2 && m_asScratchFields.size() > 1 &&
        std::all_of(m_asScratchFields.begin() + 1, m_asScratchFields.end(),
                    [](const std::string& field) { return utilities::Trim(field).empty(); });
    m_pCursor = line;
    const bool header = (!m_asScratchFields.empty() && OpensWithHeaderKey(m_asScratchFields.front())) || titleOnly;
    // The step comes before the marks are set because the table is to begin on the line below the
    // header line.
    if (!MoveToNextLine()) {
      break;
    }
    if (header) {
      lastOfHeader = line;
      firstOfTable = m_pCursor;
    }
  }
  if (lastOfHeader == nullptr) {
    return;
  }
  m_pLabelLine = std::min(firstOfTable, m_pDataStart);
  // The header reached right down to the data, so no label line is left. The warning quotes the
  // last header line to show which one was taken out.
  if (m_pLabelLine == m_pDataStart) {
    MoveToLineAt(lastOfHeader);
    std::string text;
    ReadLine(text);
    ReportException(callbacks::general_exception("WARNING_IMPORT_HEADER_LINE_ABOVE_DATA", QuotedHeaderText(text), 1));
  }
}

// Lets the numbers of the data lines vote for a decimal comma or point. Returns false and leaves
// the settings alone if no field is a number.
bool CMemoryMappedImportFile::DetectNumberStyle(CTextFileReadSettings& settings, std::uint64_t maxFields) {
  ThrowUnlessOpen();
  if (m_pDataStart != nullptr) {
    MoveToLineAt(m_pDataStart);
  } else {
    MoveToLineNumber(settings.m_iLineWhereDelimiterDetected);
  }
  std::uint64_t examined = 0;
  std::uint64_t numbers = 0;
  std::uint64_t pointVotes = 0;
  std::uint64_t commaVotes = 0;
  FieldList fields;
  while (!IsPastEnd() && examined < maxFields && numbers < kNumericFieldsForStyle && IsInDetectionWindow(m_pCursor)) {
    SplitLine(fields, settings.m_cDelimiter.value);
    for (const std::string& field : fields) {
      if (examined >= maxFields || numbers >= kNumericFieldsForStyle) {
        break;
      }
      // Fields that are not numbers use up maxFields as well, which bounds the work on files full
      // of text.
      ++examined;
      const std::string trimmed = utilities::Trim(field);
      if (!utilities::HasDigit(trimmed)) {
        continue;
      }
      const int entry = FindNumberStyle(trimmed);
      if (entry < 0 || IsDayCommaYear(field)) {
        continue;
      }
      ++numbers;
      // Whole numbers such as "3" count as numbers but cast no vote, and neither does a grouped
      // "1,500" that matches an entry of another style.
      if (utilities::NumberStyles[static_cast<std::size_t>(entry)].style == shared_constants::ENumberStyle::EUROPEAN) {
        ++commaVotes;
      } else if (field.find('.') != std::string::npos) {
        ++pointVotes;
      }
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  if (numbers == 0) {
    return false;
  }
  // A tie goes to WESTERN, including the case of no votes at all: a file of whole numbers gives 0
  // against 0.
  settings.m_eNumberStyle.Set(
      pointVotes < commaVotes ? shared_constants::ENumberStyle::EUROPEAN : shared_constants::ENumberStyle::WESTERN,
      EHowValueZidSet::DETECTED);
  return true;
}

}  // namespace aeolyx_engine_lib
