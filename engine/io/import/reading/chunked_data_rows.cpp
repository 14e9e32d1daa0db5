// The numeric reader in chunks: the data rows after the header are split
// at line starts into chunks that are parsed on the engine's thread pool
// into time stamps and column values, then joined in file order. A chunk
// parses only the rows that need nothing of the rows before them (a
// readable stamp); from the first row that does, the chunk is read row by
// row when it is joined, so that the result is the row by row reader's.
//
// The values are parsed straight into the section's columns: the columns
// are sized to an estimate of the rows, and each chunk writes from the row
// after the most rows the chunks before it can hold (one per line). The
// join moves a chunk's rows down to the rows before it only where chunks
// before it held fewer rows than lines. Chunks past the estimate are
// parsed into rows of their own and copied when joined. A chunk of a
// mapped file is parsed from a copy of its bytes read from the file, so
// that the threads neither map the file's pages in nor drop them again
// (work on one mapping that they would wait on each other for). Where the
// open's check gave the text's line blocks, a chunk is whole blocks, read
// and parsed one block at a time with the lines the check counted: each
// thread holds a block's copy (kLineBlockBytes) instead of a chunk's.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/reading/line_scanning.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/reading/numeric_read_pass.h"
#include "engine/io/import/reading/short_decimal.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/processes.h"
#include "platform/run_processors.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimePart;
using import_scanning::FindLineEnd;
using import_scanning::IsLineBreak;

// The row by row reader checks the series once after this many lines.
constexpr std::uint64_t kPlausibilityLines = 10'000;
// Chunks parsed ahead of the one being joined, per thread: enough to keep
// every thread busy while the one parsing the next chunk to join is held up
// (another program on its core), while bounding the memory of parsed chunks
// (a chunk waiting to be joined holds its time stamps, 8 bytes a row).
constexpr std::size_t kChunksAheadPerThread = 4;
// The bytes after a chunk that its copy holds too.
constexpr std::ptrdiff_t kChunkTextTail = 64;

// The chunks of one pass and who parses which. Chunks are claimed in file
// order by the pool's jobs and by the joining thread; a job that starts
// after the pass ended finds nothing to claim, so it never touches the file.
class CChunkClaims {
 public:
  CChunkClaims(std::size_t count, std::size_t window, std::size_t firstRow)
      : m_abDone(count, false), m_anLines(count, 0), m_anFirstRows(count + 1, 0), m_nWindow(window) {
    m_anFirstRows[0] = firstRow;
  }

  // The next chunk to parse within the window; waits while the window is
  // full. False when the pass ended or every chunk is claimed.
  bool ClaimForJob(std::size_t& index) {
    std::unique_lock lock(m_mutex);
    m_cvWindow.wait(lock,
                    [this] { return m_bEnded || m_nNext >= m_abDone.size() || m_nNext < m_nJoined + m_nWindow; });
    return ClaimLocked(index);
  }
  // While the chunk to join is not parsed, the joining thread parses too:
  // that chunk when no job has claimed it, else the next within the
  // window. False when the chunk is parsed or nothing is left to claim.
  bool ClaimForJoin(std::size_t index, std::size_t& claimed) {
    std::lock_guard lock(m_mutex);
    return !m_abDone[index] && (m_nNext <= index || m_nNext < m_nJoined + m_nWindow) && ClaimLocked(claimed);
  }
  // The first row of a claimed chunk that holds at most `lines` rows: past
  // the most rows of the chunks before it, once each of those told its
  // lines (they are claimed before it and tell at once).
  std::size_t PlaceAfterEarlierChunks(std::size_t index, std::uint64_t lines) {
    std::unique_lock lock(m_mutex);
    m_anLines[index] = lines + 1;  // 0: not told yet
    const std::size_t placedBefore = m_nPlaced;
    while (m_nPlaced < m_anLines.size() && m_anLines[m_nPlaced] != 0) {
      m_anFirstRows[m_nPlaced + 1] = m_anFirstRows[m_nPlaced] + m_anLines[m_nPlaced] - 1;
      ++m_nPlaced;
    }
    if (m_nPlaced > placedBefore + 1) {
      // Later chunks that told their lines first may be waiting.
      m_cvPlaced.notify_all();
    }
    m_cvPlaced.wait(lock, [&] { return m_nPlaced >= index; });
    return m_anFirstRows[index];
  }
  void MarkDone(std::size_t index, std::exception_ptr failure) {
    bool awaited = false;
    {
      std::lock_guard lock(m_mutex);
      m_abDone[index] = true;
      if (failure && !m_pFailure) {
        m_pFailure = std::move(failure);
      }
      --m_nRunning;
      // The joining thread waits for the chunk after the last it joined,
      // and the end for the last parse.
      awaited = index == m_nJoined || (m_bEnded && m_nRunning == 0);
    }
    // Only a waiter that can go on is woken: every wake-up of a sleeping
    // thread costs the system more than the parse of a few lines.
    if (awaited) {
      m_cvDone.notify_all();
    }
  }
  // Waits until the chunk is parsed; rethrows what a job's parse threw.
  // The chunk is the one after the last joined.
  void WaitUntilDone(std::size_t index) {
    std::unique_lock lock(m_mutex);
    m_cvDone.wait(lock, [&] { return static_cast<bool>(m_abDone[index]); });
    if (m_pFailure) {
      std::rethrow_exception(m_pFailure);
    }
  }
  void MarkJoined(std::size_t index) {
    bool windowWasFull = false;
    {
      std::lock_guard lock(m_mutex);
      windowWasFull = m_nNext >= m_nJoined + m_nWindow && m_nNext < m_abDone.size();
      m_nJoined = index + 1;
    }
    if (windowWasFull) {
      m_cvWindow.notify_all();
    }
  }
  // Ends the pass: nothing more is claimed, and chunks being parsed are
  // waited for.
  void End() {
    std::unique_lock lock(m_mutex);
    m_bEnded = true;
    m_cvWindow.notify_all();
    m_cvDone.wait(lock, [this] { return m_nRunning == 0; });
  }

 private:
  bool ClaimLocked(std::size_t& index) {
    if (m_bEnded || m_nNext >= m_abDone.size()) {
      return false;
    }
    index = m_nNext++;
    ++m_nRunning;
    return true;
  }

  std::mutex m_mutex;
  std::condition_variable m_cvWindow;  // jobs waiting for room in the window
  std::condition_variable m_cvPlaced;  // chunks waiting for the lines of the chunks before them
  std::condition_variable m_cvDone;    // the joining thread and the end, waiting for parses
  std::vector<bool> m_abDone;
  std::vector<std::uint64_t> m_anLines;
  std::vector<std::size_t> m_anFirstRows;
  std::size_t m_nPlaced = 0;
  std::size_t m_nWindow;
  std::size_t m_nNext = 0;
  std::size_t m_nJoined = 0;
  std::size_t m_nRunning = 0;
  bool m_bEnded = false;
  std::exception_ptr m_pFailure;
};

// However the joining thread leaves: the claims end, then the placed
// columns are cut to their rows.
class CEndPassOnExit {
 public:
  CEndPassOnExit(CChunkClaims& claims, SFileTimeSeriesSection& section) : m_claims(claims), m_section(section) {}
  CEndPassOnExit(const CEndPassOnExit&) = delete;
  CEndPassOnExit& operator=(const CEndPassOnExit&) = delete;
  ~CEndPassOnExit() {
    m_claims.End();
    CRawDataContainer::EndPlacedRows(m_section);
  }

 private:
  CChunkClaims& m_claims;
  SFileTimeSeriesSection& m_section;
};

// The numeric columns of the section, in column order, as the container
// adds a row's numbers to them.
std::vector<SColumnDataAndMetaData*> NumericColumns(SFileTimeSeriesSection& section) {
  std::vector<SColumnDataAndMetaData*> columns;
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      columns.push_back(&column);
    }
  }
  return columns;
}

std::vector<std::size_t> NumericColumnNumbers(const SFileTimeSeriesSection& section) {
  std::vector<std::size_t> numbers;
  for (const auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

}  // namespace

const char* CMemoryMappedImportFile::NextVisitedLine(const char* p) const {
  return NextVisitedLineIn(p, m_pFirstChar, m_pEnd);
}

namespace {

// What the row reader skips before the next line it visits.
bool IsSkippedBeforeALine(char c) { return c == '\0' || c == '\t' || c == ' ' || IsLineBreak(c); }

}  // namespace

const char* CMemoryMappedImportFile::NextVisitedLineIn(const char* p, const char* first, const char* end) const {
  while (p < end && IsSkippedBeforeALine(*p)) {
    ++p;
  }
  return p < end ? FindLineStartIn(p, first, end) : end;
}

const char* CMemoryMappedImportFile::NextVisitedLineAfterBlock(const char* blockEnd) const {
  // A block ends after a line feed: a line the reader visits starts right
  // there unless its first byte is skipped. That byte is read from the
  // file, so that cutting the chunks maps no page of the file in.
  char first = '\0';
  CopyText(blockEnd, blockEnd + 1, &first);
  return IsSkippedBeforeALine(first) ? NextVisitedLine(blockEnd) : blockEnd;
}

CMemoryMappedImportFile::SChunkText CMemoryMappedImportFile::GetChunkText(const char* begin, const char* end,
                                                                          std::vector<char>& copy) const {
  if (!IsTextMapped()) {
    return {m_pFirstChar, begin, end, m_pEnd, m_pFirstChar};
  }
  // The byte before the text tells whether its first line ends with a
  // delimiter; the bytes after it let a cell at its end be read as one
  // elsewhere is.
  const char* from = begin > m_pFirstChar ? begin - 1 : begin;
  const char* to = end + std::min<std::ptrdiff_t>(kChunkTextTail, m_pEnd - end);
  const auto size = static_cast<std::size_t>(to - from);
  if (copy.capacity() < size) {
    // Room for the texts after it too, whose sizes differ by a line or so,
    // without the doubling of a vector grown by resizing.
    std::vector<char>().swap(copy);
    copy.reserve(size + size / 16);
  }
  copy.resize(size);
  CopyText(from, to, copy.data());
  const char* first = copy.data();
  return {first, first + (begin - from), first + (end - from), first + copy.size(), from};
}

std::vector<CMemoryMappedImportFile::SRowChunk> CMemoryMappedImportFile::CutRowChunks(std::uint64_t chunkBytes) const {
  std::vector<SRowChunk> chunks;
  const std::vector<SLineBlock>& blocks = GetLineBlocks();
  if (IsTextMapped() && !blocks.empty() && blocks.back().end == m_pEnd) {
    // Whole line blocks of the open's check, as many as make the chunk's
    // bytes: a chunk is read one block at a time, so that a thread holds a
    // block's copy rather than the chunk's, and its lines are the blocks'.
    auto block = blocks.begin();
    for (const char* begin = m_pCursor; begin < m_pEnd;) {
      while (block->end <= begin) {
        ++block;
      }
      SRowChunk& chunk = chunks.emplace_back();
      chunk.begin = begin;
      chunk.blocks = &*block;
      // A chunk that starts inside its first block (the first rows, or
      // after blank lines) counts that block's lines from its start.
      chunk.lineBound = begin == block->begin ? block->lines : import_scanning::CountLinesOfPiece(begin, block->end);
      std::uint64_t bytes = static_cast<std::uint64_t>(block->end - begin);
      for (++block, chunk.blockCount = 1; bytes < chunkBytes && block != blocks.end(); ++block, ++chunk.blockCount) {
        chunk.lineBound += block->lines;
        bytes += static_cast<std::uint64_t>(block->end - block->begin);
      }
      // The next chunk starts at the next line the row reader visits: the
      // blank lines before it are this chunk's, and hold no rows.
      const char* blocksEnd = chunk.blocks[chunk.blockCount - 1].end;
      chunk.end = blocksEnd < m_pEnd ? NextVisitedLineAfterBlock(blocksEnd) : m_pEnd;
      begin = chunk.end;
    }
    return chunks;
  }
  for (const char* begin = m_pCursor; begin < m_pEnd;) {
    const char* target = begin + std::min<std::uint64_t>(chunkBytes - 1, static_cast<std::uint64_t>(m_pEnd - begin));
    const auto* newline =
        static_cast<const char*>(std::memchr(target, '\n', static_cast<std::size_t>(m_pEnd - target)));
    const char* end = newline == nullptr ? m_pEnd : NextVisitedLine(newline + 1);
    SRowChunk& chunk = chunks.emplace_back();
    chunk.begin = begin;
    chunk.end = end;
    begin = end;
  }
  return chunks;
}

bool CMemoryMappedImportFile::CanReadRowsInChunks(bool stampsInRows, std::int64_t timeLimitMs) const {
  // Header text below the data, fixed-width columns, a time limit or
  // stamps that are not read from the rows: row by row.
  const bool headerBelowData = m_pFirstLine != nullptr && m_pDataStart != nullptr && m_pFirstLine > m_pDataStart;
  return m_rowReadOptions.m_bInChunks && stampsInRows && timeLimitMs == 0 && m_anFixedWidthBreaks.empty() &&
         !headerBelowData;
}

namespace {

// The fields of a line without double quotes and NUL bytes, as the
// splitter of the reader finds them, as views of the text; false, with the
// views incomplete, at a quote or a NUL (the splitter then reads the line).
// `p` ends on the line's end.
bool SplitPlainFields(const char*& p, const char* end, const import_scanning::CFieldStopFinder& stops,
                      char delimiter, std::vector<std::string_view>& views) {
  views.clear();
  if (delimiter == ' ') {
    // Runs of blanks are one delimiter: field by field.
    while (p < end && *p == ' ') {
      ++p;
    }
    while (p < end && !IsLineBreak(*p)) {
      const char* q = stops.Find(p, end);
      if (q < end && (*q == '"' || *q == '\0')) {
        return false;
      }
      views.emplace_back(p, static_cast<std::size_t>(q - p));
      p = q;
      while (p < end && *p == ' ') {
        ++p;
      }
    }
    return true;
  }
  // Every stop of the line in one pass: a delimiter ends a field, the line
  // break the last one (a delimiter before it gives no empty field).
  const char* fieldStart = p;
  enum class EStop { FIELD, LINE_END, QUOTE_OR_NUL };
  const auto stopAt = [&](const char* q) {
    if (*q == delimiter) {
      views.emplace_back(fieldStart, static_cast<std::size_t>(q - fieldStart));
      fieldStart = q + 1;
      return EStop::FIELD;
    }
    if (*q == '"' || *q == '\0') {
      return EStop::QUOTE_OR_NUL;
    }
    if (q > fieldStart) {
      views.emplace_back(fieldStart, static_cast<std::size_t>(q - fieldStart));
    }
    p = q;
    return EStop::LINE_END;
  };
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16) {
    for (unsigned mask = stops.FindAll16(p); mask != 0; mask &= mask - 1) {
      const EStop stop = stopAt(p + __builtin_ctz(mask));
      if (stop != EStop::FIELD) {
        return stop == EStop::LINE_END;
      }
    }
  }
#endif
  for (; p < end; ++p) {
    if (stops.IsStop(*p)) {
      const EStop stop = stopAt(p);
      if (stop != EStop::FIELD) {
        return stop == EStop::LINE_END;
      }
    }
  }
  if (end > fieldStart) {
    views.emplace_back(fieldStart, static_cast<std::size_t>(end - fieldStart));
  }
  return true;
}

}  // namespace

void CMemoryMappedImportFile::ParseRowChunk(const SChunkLayout& layout, const SChunkText& firstText, SRowChunk& chunk,
                                            std::vector<char>& copy) const {
  const CDateTimeConfiguration& configuration = *layout.configuration;
  const CDateTimeConfiguration::Column hourColumn = configuration.GetColumnOfPart(EDateTimePart::Hour);
  const shared_constants::ENumberStyle style = layout.style;
  const bool shortDecimals = style == shared_constants::ENumberStyle::WESTERN;
  const std::vector<std::size_t>& numbers = layout.numericColumns;
  const std::uint64_t columnCount = layout.columnCount;
  const char delimiter = layout.delimiter;
  const import_scanning::CFieldStopFinder stops(delimiter);
  const date_time_parsing::CRowStampReader stampReader(configuration);
  // Where each column's rows go.
  const auto rowCapacity = static_cast<std::size_t>(chunk.lineBound);
  std::vector<float*> targets(numbers.size());
  if (!chunk.placed) {
    chunk.values.assign(numbers.size(), std::vector<float>(rowCapacity));
  }
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    targets[k] = chunk.placed ? layout.placedColumns[k] + chunk.first : chunk.values[k].data();
  }
  chunk.ticks.reserve(rowCapacity);
  std::vector<std::string_view> views;
  FieldList fields;
  SDateTimeFields calendar;
  date_time_parsing::EDateTimeParserType failed = date_time_parsing::EDateTimeParserType::None;
  SChunkText text = firstText;
  const char* p = text.begin;
  bool stopped = false;
  for (std::size_t block = 0;; ++block) {
    if (block > 0) {
      // A line block ends after a line feed: no line spans two of them.
      // Blank lines at its start are skipped as the whole text's reader
      // skips them.
      text = GetChunkText(chunk.blocks[block].begin, chunk.TextEnd(block), copy);
      p = NextVisitedLineIn(text.begin, text.first, text.last);
    }
    while (p < text.end) {
      if (chunk.ticks.size() >= rowCapacity) {
        stopped = true;
        break;
      }
      const char* lineEnd = p;
      const bool plain = SplitPlainFields(lineEnd, text.last, stops, delimiter, views);
      if (!plain) {
        // Quotes or NULs: the fields as the reader's splitter makes them
        // (quotes end at the line's end too).
        std::uint64_t count = 0;
        lineEnd = SplitFields(p, text.last, fields, delimiter, kNoLimit, count);
        views.assign(fields.begin(), fields.end());
      }
      if (!stampReader.Read(views, calendar, failed)) {
        stopped = true;
        break;
      }
      const std::size_t row = chunk.ticks.size();
      chunk.ticks.push_back(date_time_functions::CalendarFieldsToTicks(calendar).m_iTicks);
      if (hourColumn < views.size()) {
        if (const std::optional<std::int32_t> zone = date_time_functions::FindTimeStampOffset(views[hourColumn])) {
          chunk.zones.emplace_back(row, *zone);
        }
      }
      // The field count, as NoteFieldCount judges it.
      const bool endsWithDelimiter = delimiter != ' ' && lineEnd > text.first && lineEnd[-1] == delimiter;
      const bool placeable = views.size() <= columnCount;
      if (!placeable) {
        chunk.problems.push_back({ERowProblem::EXTRA_FIELDS, row, text.InText(p), 1});
      } else if (views.size() + (endsWithDelimiter ? 1 : 0) < columnCount && !views.empty()) {
        chunk.problems.push_back({ERowProblem::MISSING_FIELDS, row, text.InText(p), 1});
      }
      // The values, as the container converts them; a cell of the text may
      // be read up to the end of the text.
      std::uint64_t notFinite = 0;
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        float value = MissingValue;
        const std::size_t number = numbers[k];
        if (placeable && number < views.size() && !views[number].empty()) {
          const std::string_view cell = views[number];
          const char* readableEnd = plain ? text.last : cell.data() + cell.size();
          // The usual short decimal inline (always finite); any other text
          // the general way.
          if (!shortDecimals ||
              !import_numbers::ConvertShortDecimal(cell.data(), cell.data() + cell.size(), readableEnd, value)) {
            value = ReadCellNumber(cell, style, static_cast<std::size_t>(readableEnd - cell.data()));
            if (!std::isfinite(value)) {
              value = MissingValue;
              ++notFinite;
            }
          }
        }
        targets[k][row] = value;
      }
      if (notFinite > 0) {
        chunk.problems.push_back({ERowProblem::NOT_FINITE_VALUE, row, text.InText(p), notFinite});
      }
      p = NextVisitedLineIn(FindLineEnd(lineEnd, text.last), text.first, text.last);
    }
    if (stopped || block + 1 >= chunk.blockCount) {
      break;
    }
  }
  chunk.stop = text.InText(std::min(p, text.end));
}

void CMemoryMappedImportFile::AppendChunkRows(SNumericPass& pass, const SRowChunk& chunk, std::size_t from,
                                              std::size_t to) {
  if (from >= to) {
    return;
  }
  SFileTimeSeriesSection& section = *pass.container.GetLastSection();
  auto zone = std::lower_bound(chunk.zones.begin(), chunk.zones.end(), std::make_pair(from, std::int32_t{0}),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t row = from; row < to; ++row) {
    std::int64_t ticks = chunk.ticks[row];
    if (zone != chunk.zones.end() && zone->first == row) {
      ticks = m_stampTimeZone.ApplyOffset(zone->second, ticks);
      ++zone;
    }
    section.AddTimeStampWithStep({ticks, (ticks - pass.previousTicks) / 10});
    pass.previousTicks = ticks;
  }
  pass.previousStep = section.m_aTimeStamps.back().m_iStep;
  pass.unreadableInRow = 0;
  // The values follow the rows before them: moved down in the placed
  // columns where chunks before held fewer rows than lines, copied from a
  // chunk's own rows (which only chunks past the placed rows have, so that
  // growing the columns moves no chunk's rows).
  std::size_t& rows = *section.m_onPlacedRows;
  const std::size_t count = to - from;
  const std::vector<SColumnDataAndMetaData*> columns = NumericColumns(section);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    std::vector<float>& target = columns[k]->GetValuesToEdit();
    if (!chunk.placed && rows + count > target.size()) {
      target.resize(rows + count);
    }
    const float* source = chunk.placed ? target.data() + chunk.first + from : chunk.values[k].data() + from;
    if (source != target.data() + rows) {
      std::memmove(target.data() + rows, source, count * sizeof(float));
    }
  }
  rows += count;
  for (const SRowChunk::SProblem& problem : chunk.problems) {
    if (problem.row >= from && problem.row < to) {
      m_pCursor = problem.line;
      NoteRowProblem(problem.problem, problem.count);
    }
  }
}

bool CMemoryMappedImportFile::JoinRowChunk(SNumericPass& pass, const SChunkLayout& layout, SRowChunk& chunk) {
  std::size_t rows = chunk.ticks.size();
  // Lines gathered before the chunk may start a new series at its first
  // row, and a new section cannot take the values parsed for the placed
  // one: row by row.
  if (rows > 0 && (!pass.buffered.empty() || pass.container.GetLastSection() != layout.section)) {
    rows = 0;
    chunk.stop = chunk.begin;
  }
  std::size_t from = 0;
  if (!pass.checked && pass.processed + rows > kPlausibilityLines + 1) {
    // The row after which the row by row reader checks the series.
    const std::size_t checkedRow =
        pass.processed > kPlausibilityLines ? 0 : static_cast<std::size_t>(kPlausibilityLines + 1 - pass.processed);
    AppendChunkRows(pass, chunk, 0, checkedRow + 1);
    pass.processed += checkedRow;
    if (!PassesPlausibilityCheck(pass)) {
      return false;
    }
    ++pass.processed;
    from = checkedRow + 1;
  }
  AppendChunkRows(pass, chunk, from, rows);
  pass.processed += rows - from;
  if (chunk.stop < chunk.end) {
    m_pCursor = chunk.stop;
    if (!ReadNumericLines(pass, chunk.end)) {
      return false;
    }
  }
  m_pCursor = chunk.end;
  ThrowIfTruncated();
  ThrowIfCancelled();
  pass.progress.SetProgress(static_cast<std::uint64_t>(GetFractionRead() * static_cast<float>(pass.lines)));
  return true;
}

bool CMemoryMappedImportFile::ReadNumericRowsInChunks(SNumericPass& pass) {
  // The header and label lines row by row, up to the first line past all
  // of them.
  const char* rowsStart = m_pFirstChar;
  for (const char* block : {m_pFirstLine, m_pLabelLine, m_pDataStart}) {
    if (block != nullptr) {
      rowsStart = std::max(rowsStart, block);
    }
  }
  if (!ReadNumericLines(pass, rowsStart)) {
    return false;
  }
  if (IsPastEnd()) {
    return true;
  }

  std::vector<SRowChunk> chunks = CutRowChunks(std::max<std::uint64_t>(m_rowReadOptions.m_nChunkBytes, 1));
  // Finding the ends mapped the file's pages around each of them, a large
  // piece per chunk: they leave memory again (the chunks are parsed from
  // copies), so that no more of the file is resident than before.
  ReleaseText(m_pCursor, m_pEnd);

  std::uint32_t threads = m_rowReadOptions.m_nThreads;
  if (threads == 0) {
    threads = platform::GetUsableProcessorCount();
  }
  // The columns sized for the rows the rest of the file is estimated to
  // hold (the room the section was made with when that is more).
  SFileTimeSeriesSection& section = *pass.container.GetLastSection();
  const std::size_t capacity = section.m_aTimeStamps.size() + static_cast<std::size_t>(EstimateLines(m_pCursor, m_pEnd));
  pass.container.BeginPlacedRows(section, capacity, threads);
  section.ReserveTimeSteps(capacity);
  SChunkLayout layout{&pass.settings.m_dateTimeConfiguration.value,
                      pass.container.GetNumberStyle(),
                      NumericColumnNumbers(section),
                      pass.columnCount,
                      pass.delimiter,
                      &section,
                      {},
                      0};
  for (SColumnDataAndMetaData* column : NumericColumns(section)) {
    std::vector<float>& values = column->GetValuesToEdit();
    layout.placedRows = layout.placedColumns.empty() ? values.size() : std::min(layout.placedRows, values.size());
    layout.placedColumns.push_back(values.data());
  }
  const auto claims =
      std::make_shared<CChunkClaims>(chunks.size(), kChunksAheadPerThread * threads, *section.m_onPlacedRows);
  const CEndPassOnExit endPass(*claims, section);
  const std::size_t jobs = std::min<std::size_t>(threads, chunks.size());
  // A thread that waited (for a chunk to claim, for the lines of the chunks
  // before its own) may wake beside another of them; it moves before it
  // parses.
  const auto processors = std::make_shared<platform::CRunProcessors>(std::max<std::size_t>(jobs, 1));
  // Each thread parses its chunks from a copy of its own (see SChunkText).
  const auto parse = [this, &layout, &chunks, claims, processors](std::size_t index, std::vector<char>& copy,
                                                                  std::size_t place) {
    std::exception_ptr failure;
    try {
      SRowChunk& chunk = chunks[index];
      const SChunkText text = GetChunkText(chunk.begin, chunk.TextEnd(0), copy);
      if (chunk.blockCount == 0) {
        // A chunk that ends after a line feed starts no line at its end:
        // the bound is then its lines exactly, so that the chunks' rows
        // follow each other in the placed columns and the join moves none
        // of them.
        chunk.lineBound = import_scanning::CountLinesOfPiece(text.begin, text.end);
      }
      chunk.first = claims->PlaceAfterEarlierChunks(index, chunk.lineBound);
      processors->KeepApart(place);
      chunk.placed = !layout.placedColumns.empty() && chunk.first + chunk.lineBound <= layout.placedRows;
      ParseRowChunk(layout, text, chunk, copy);
    } catch (...) {
      failure = std::current_exception();
    }
    claims->MarkDone(index, std::move(failure));
  };
  // The joining thread is one of the threads; a job runs until no chunk is
  // left to claim.
  const std::size_t joining = processors->Join();
  task_manager::g_ThreadPool.AddJobs(jobs == 0 ? 0 : jobs - 1, [claims, parse, processors] {
    const std::size_t place = processors->Join();
    std::vector<char> copy;
    std::size_t index = 0;
    while (claims->ClaimForJob(index)) {
      parse(index, copy, place);
    }
    processors->Leave(place);
  });
  std::vector<char> copy;
  for (std::size_t index = 0; index < chunks.size(); ++index) {
    std::size_t claimed = 0;
    while (claims->ClaimForJoin(index, claimed)) {
      parse(claimed, copy, joining);
    }
    claims->WaitUntilDone(index);
    // The joining thread too: the rows are joined in file order on it alone.
    processors->KeepApart(joining);
    if (!JoinRowChunk(pass, layout, chunks[index])) {
      return false;
    }
    ReleaseTextBefore(chunks[index].end);
    chunks[index] = SRowChunk();  // its memory back before the next is parsed
    claims->MarkJoined(index);
    if (m_rowReadOptions.m_onChunkJoined) {
      m_rowReadOptions.m_onChunkJoined(index);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
