/*
 * Splits the lines of an opened text into fields, at a delimiter or at fixed-width breaks, and
 * locates, counts and searches lines for the import. The line methods work at the shared cursor
 * m_pCursor: a caller moves it to a line first, and a split leaves it where reading stopped, so
 * splitting a line twice needs a move back. SplitFields and ReadQuotedFieldAt do their walk on
 * bare pointers and leave the cursor to their callers. Fixed-width breaks, where set, replace the
 * delimiter in SplitLine, SplitLineKeepingFirst and ReadFieldAt. The pointers m_pFirstLine,
 * m_pLabelLine and m_pDataStart mark header, labels and data; null means not set.
 */
#include "engine/io/import/reading/memory_mapped_import_file.h"

#include <algorithm>
#include <array>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/loggers/meteo40_format.h"
#include "engine/io/import/formats/loggers/nomad_text_formats.h"
#include "engine/io/import/reading/line_scanning.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {

using import_scanning::FindLineEnd;
using import_scanning::IsLineBreak;
using import_scanning::NextCharacter;

namespace {

// Field `index` of the list, emptied; the list's strings are reused.
std::string& NextField(CMemoryMappedImportFile::FieldList& fields, std::size_t index) {
  if (index < fields.size()) {
    fields[index].clear();
    return fields[index];
  }
  // Fields must be asked for in order: an index beyond the size still appends just one string. The
  // reference holds until the list grows again.
  return fields.emplace_back();
}

// Quotes and NULs are dropped from field text wherever they stand, not just around a field.
bool IsKept(char c) { return c != '\0' && c != '"'; }

// Over the plain fields from `p`, the start of a field (no line break),
// as the splitter walks them with a delimiter other than a blank: where it
// stopped, at the line's end or at the start of a field that holds a quote
// or a NUL (for the splitter's own walk), and the fields passed.
const char* WalkPlainFields(const char* p, const char* end, const import_scanning::CFieldStopFinder& stops,
                            char delimiter, std::uint64_t& passed) {
  const char* fieldStart = p;
  // Tells an empty field between delimiters, which counts, from the nothing after a trailing
  // delimiter, which does not.
  bool afterDelimiter = false;  // the field at `fieldStart` follows a delimiter
  // A stop: false where the walk ends (the line's end, a quote, a NUL).
  const auto stopAt = [&](const char* q) {
    if (*q == delimiter) {
      ++passed;
      fieldStart = q + 1;
      afterDelimiter = true;
      return true;
    }
    if (IsLineBreak(*q)) {
      // A delimiter just before the line's end starts no field.
      passed += q > fieldStart || !afterDelimiter ? 1 : 0;
      p = q;
    } else {
      // Back to the start of the field, since the splitter has to see it whole to know whether a
      // quote opens it. In x,y,a"b the walk passes 2 fields and returns at the a.
      p = fieldStart;
    }
    return false;
  };
#if defined(__SSE2__)
  // Sixteen bytes are tested at once, so this runs while that many remain and the loop below takes
  // the rest. Clearing the lowest set bit visits the stops in text order, which fieldStart relies
  // on.
  for (; end - p >= 16; p += 16) {
    for (unsigned mask = stops.FindAll16(p); mask != 0; mask &= mask - 1) {
      if (!stopAt(p + __builtin_ctz(mask))) {
        return p;
      }
    }
  }
#endif
  for (; p < end; ++p) {
    if (stops.IsStop(*p) && !stopAt(p)) {
      return p;
    }
  }
  // The end of the text closes a line as a break does: "a,b" and "a,b," both give 2 fields.
  passed += end > fieldStart || !afterDelimiter ? 1 : 0;
  return end;
}

}  // namespace

CMemoryMappedImportFile::CMemoryMappedImportFile(const std::string& path, bool wizardRequested,
                                                 const std::shared_ptr<callbacks::ICallbackReceiver>& receiver,
                                                 ETextCheck check)
    : m_bWizardRequested(wizardRequested) {
  // The result of the open is not looked at here; a caller that needs the file calls
  // ThrowUnlessOpen or asks IsOpen.
  Open(path, check);
  SetCallbackReceiver(receiver);
}

CMemoryMappedImportFile::~CMemoryMappedImportFile() = default;

void CMemoryMappedImportFile::ThrowUnlessOpen() const {
  if (!IsOpen()) {
    throw callbacks::general_exception("ERROR_MMF_UNABLE_TO_MAP_MEMORY", m_sFilePath, 3);
  }
}

// ---- Fields ------------------------------------------------------------------

bool CMemoryMappedImportFile::IsAtFieldEnd(char delimiter) const {
  // The test for the end comes first because the other two read the character at the cursor.
  return IsPastEnd() || IsLineBreak(*m_pCursor) || *m_pCursor == delimiter;
}

// Moves past the rest of the current field and its delimiter. At the line's end it returns false
// and stays there, so it does not cross into the next line.
bool CMemoryMappedImportFile::SkipDelimiter(char delimiter) {
  while (!IsAtFieldEnd(delimiter)) {
    ++m_pCursor;
  }
  if (IsAtEndOfLine()) {
    return false;
  }
  // A run of blanks is one delimiter, while two commas in a row enclose an empty field.
  if (delimiter == ' ') {
    while (m_pCursor < m_pEnd && *m_pCursor == ' ') {
      ++m_pCursor;
    }
  } else {
    ++m_pCursor;
  }
  return true;
}

void CMemoryMappedImportFile::ReadQuotedField(std::string& field, char delimiter, bool quoted) {
  m_pCursor = ReadQuotedFieldAt(m_pCursor, m_pEnd, field, delimiter, quoted);
}

const char* CMemoryMappedImportFile::ReadQuotedFieldAt(const char* p, const char* end, std::string& field,
                                                       char delimiter, bool quoted) {
  // While quoted, a delimiter is ordinary text: "a,b",c read from its opening quote gives a,b and
  // stops at the second comma.
  while (quoted || !(p >= end || IsLineBreak(*p) || *p == delimiter)) {
    if (p >= end) {
      break;
    }
    if (IsKept(*p)) {
      field += *p;
    }
    ++p;
    // The next quote or a line break ends the quoting, so an unclosed quote cannot swallow the
    // following line. Quoting does not start again within the field: a doubled quote inside it
    // closes the quoting, and both quotes are dropped.
    if (p >= end || *p == '"' || IsLineBreak(*p)) {
      quoted = false;
    }
  }
  return p;
}

std::uint64_t CMemoryMappedImportFile::SplitLineByDelimiter(FieldList& fields, char delimiter,
                                                            std::uint64_t maxFields) {
  std::uint64_t count = 0;
  m_pCursor = SplitFields(m_pCursor, m_pEnd, fields, delimiter, maxFields, count);
  return count;
}

const char* CMemoryMappedImportFile::SplitFields(const char* p, const char* end, FieldList& fields, char delimiter,
                                                 std::uint64_t maxFields, std::uint64_t& count, std::uint64_t kept) {
  // Count runs over all fields up to maxFields, but the list receives just the first `kept` of
  // them.
  kept = std::min(kept, maxFields);
  // Room is made at one go for up to 150 strings; the cap matters because `kept` may be kNoLimit.
  if (fields.capacity() < 150 && kept > fields.capacity()) {
    fields.reserve(std::min<std::uint64_t>(kept, 150));
  }
  const import_scanning::CFieldStopFinder stops(delimiter);
  // Leading blanks would otherwise give an empty first field.
  if (delimiter == ' ') {
    while (p < end && *p == ' ') {
      ++p;
    }
  }
  count = 0;
  std::string passed;  // a quoted field past the kept ones, walked over
  // WalkPlainFields handles neither runs of blanks nor a limit on the fields, and it needs a
  // delimiter that is distinct from quotes, NULs and line breaks.
  const bool canWalk = delimiter != ' ' && IsKept(delimiter) && !IsLineBreak(delimiter) && maxFields == kNoLimit;
  bool plainWalk = canWalk;
  while (p < end && !IsLineBreak(*p) && count < maxFields) {
    const bool keep = count < kept;
    if (!keep && plainWalk) {
      // The fields past the kept ones are only counted: plain ones in one
      // scan of their stops, then the one with a quote or a NUL field by
      // field below.
      std::uint64_t walked = 0;
      p = WalkPlainFields(p, end, stops, delimiter, walked);
      count += walked;
      // The walk may return at the very field it was given, having passed none. Turning it off for
      // one round makes the code below consume that field, so the loop always advances.
      plainWalk = false;
      continue;
    }
    plainWalk = canWalk;
    // Strings left from an earlier line are reused with their memory. Kept fields are filled in
    // order, so `count` is at most the size of the list here and emplace_back lands at the right
    // index.
    std::string& field = !keep ? passed : count < fields.size() ? fields[count] : fields.emplace_back();
    ++count;
    const char* q = p;
    if (*p != '"') {
      // The plain run of the field in one copy.
      q = stops.Find(p, end);
      if (keep) {
        field.assign(p, q);
      }
    } else {
      field.clear();
    }
    // A quote later in a field opens nothing: a"b,c" splits into ab and c. For a kept field the
    // plain run copied above stays, and the walk appends to it.
    if (q < end && (*q == '"' || *q == '\0')) {
      // Quotes and NULs: the character-wise walk, quoting only from a quote
      // that opens the field.
      if (!keep) {
        field.clear();
      }
      q = ReadQuotedFieldAt(q, end, field, delimiter, q == p && *p == '"');
    }
    p = q;
    // Stepping over the delimiter before the loop tests for the line's end is what makes "a,b,"
    // two fields and "a,,b" three.
    if (p < end && *p == delimiter) {
      ++p;
      while (delimiter == ' ' && p < end && *p == ' ') {
        ++p;
      }
    }
  }
  // Drops strings left over from a longer line split earlier into the same list.
  fields.resize(std::min(count, kept));
  return p;
}

std::uint64_t CMemoryMappedImportFile::SplitLineAtBreaks(FieldList& fields, const std::vector<std::uint64_t>& breaks,
                                                         std::uint64_t maxFields) {
  std::size_t count = 0;
  // Breaks are positions in characters, not bytes, hence the steps by NextCharacter: a degree
  // sign, two bytes in UTF-8, takes one column.
  std::uint64_t offset = 0;  // characters from the line start
  const auto collect = [this, &offset](std::string& field, std::uint64_t limit) {
    while (!IsAtEndOfLine() && offset < limit) {
      const char* next = NextCharacter(m_pCursor, m_pEnd);
      if (IsKept(*m_pCursor)) {
        field.append(m_pCursor, next);
      }
      m_pCursor = next;
      ++offset;
    }
  };
  // Breaks must ascend. With the one break 4, "2020 12.5" gives 2020 and 12.5, and the blank at
  // position 4 is dropped. A line that ends early still gets its remaining fields, empty, so n
  // breaks give n + 1 fields unless maxFields is smaller.
  for (const std::uint64_t position : breaks) {
    if (count >= maxFields) {
      break;
    }
    collect(NextField(fields, count++), position);
    // The character at the break belongs to no field.
    if (!IsAtEndOfLine()) {
      m_pCursor = NextCharacter(m_pCursor, m_pEnd);
      ++offset;
    }
  }
  // The last field runs from the final break to the line's end; without breaks it is the whole
  // line.
  if (count < maxFields) {
    collect(NextField(fields, count++), kNoLimit);
  }
  fields.resize(count);
  return count;
}

std::uint64_t CMemoryMappedImportFile::SplitLine(FieldList& fields, char delimiter, std::uint64_t maxFields) {
  return m_anFixedWidthBreaks.empty() ? SplitLineByDelimiter(fields, delimiter, maxFields)
                                      : SplitLineAtBreaks(fields, m_anFixedWidthBreaks, maxFields);
}

std::uint64_t CMemoryMappedImportFile::SplitLineKeepingFirst(FieldList& fields, char delimiter, std::uint64_t kept) {
  // With fixed-width breaks `kept` has no effect: all fields are stored.
  if (!m_anFixedWidthBreaks.empty()) {
    return SplitLineAtBreaks(fields, m_anFixedWidthBreaks);
  }
  std::uint64_t count = 0;
  m_pCursor = SplitFields(m_pCursor, m_pEnd, fields, delimiter, kNoLimit, count, kept);
  return count;
}

std::string CMemoryMappedImportFile::ReadField(char delimiter, std::uint64_t index) {
  if (delimiter == ' ') {
    while (m_pCursor < m_pEnd && *m_pCursor == ' ') {
      ++m_pCursor;
    }
  }
  // Fields are skipped by the rule that splits them, so that a delimiter
  // inside quotes never shifts the column read.
  std::string field;
  for (std::uint64_t i = 0; i < index; ++i) {
    ReadQuotedField(field, delimiter, *m_pCursor == '"');
    field.clear();
    // A line with too few fields gives an empty string, the same as an empty field does.
    if (!SkipDelimiter(delimiter)) {
      return {};
    }
  }
  if (!IsAtEndOfLine()) {
    ReadQuotedField(field, delimiter, *m_pCursor == '"');
  }
  return field;
}

void CMemoryMappedImportFile::ReadFieldAt(std::string& text, std::uint64_t column, char delimiter) {
  if (m_anFixedWidthBreaks.empty()) {
    text = ReadField(delimiter, column);
    return;
  }
  text.clear();
  // The first test keeps column + 1 within the n + 1 fields that n breaks can give. A column
  // beyond them leaves the text empty.
  if (column <= m_anFixedWidthBreaks.size() &&
      SplitLineAtBreaks(m_asScratchFields, m_anFixedWidthBreaks, column + 1) == column + 1) {
    text = m_asScratchFields[column];
  }
}

std::uint64_t CMemoryMappedImportFile::ReadLabelFields(const CTextFileReadSettings& settings, FieldList& fields) {
  std::uint64_t count = 0;
  // A file of this type read with another delimiter or with fixed-width breaks is split like any
  // other line below.
  if (settings.m_eFileType.value == static_cast<std::int32_t>(EFileTypes::AMMONIT_M40) &&
      settings.m_cDelimiter.value == ';' && m_anFixedWidthBreaks.empty()) {
    std::string line;
    ReadLine(line);
    SplitMeteo40Labels(line, fields);
    count = fields.size();
  } else if (settings.m_eFileType.value == static_cast<std::int32_t>(EFileTypes::NOMAD_FIXED_WIDTH)) {
    count = ReadNomadLabelFields(fields);
  } else {
    count = SplitLine(fields, settings.m_cDelimiter.value);
  }
  for (std::string& field : fields) {
    field = utilities::Trim(field);
  }
  return count;
}

std::uint64_t CMemoryMappedImportFile::ReadNomadLabelFields(FieldList& fields) {
  // The label lines down to the dash line, whose groups mark the columns.
  const char* label = GetCursor();
  std::string line;
  ReadLine(line);
  std::size_t labelLines = 0;
  // Stops at a dash line, at the data start if one is set, or at the end of the text. Starting on
  // a label line followed by a units line and the dash line, labelLines ends at 2.
  while (!line.starts_with('-') && (m_pDataStart == nullptr || GetCursor() < m_pDataStart)) {
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
    ReadLine(line);
    ++labelLines;
  }
  // Without a dash line there are no breaks, and the split below gives the whole label line as one
  // piece.
  const std::vector<std::uint64_t> dashBreaks =
      line.starts_with('-') ? FindDashGroupBreaks(line) : std::vector<std::uint64_t>();
  // The search above moved the cursor down, and the split into words moves it again, so the label
  // line is sought before each split.
  MoveToLineAt(label);
  FieldList words;
  SplitLineByDelimiter(words, ' ');
  MoveToLineAt(label);
  FieldList pieces;
  SplitLineAtBreaks(pieces, dashBreaks);
  fields = MakeNomadFixedWidthLabels(words, pieces, dashBreaks, m_anFixedWidthBreaks, labelLines);
  return fields.size();
}

void CMemoryMappedImportFile::CountNonEmptyFields(char delimiter, std::uint64_t& count, std::uint64_t& lastIndex) {
  // Overwrites the scratch list that ReadFieldAt uses too, and splits by the delimiter even where
  // fixed-width breaks are set.
  SplitLineByDelimiter(m_asScratchFields, delimiter);
  count = 0;
  // Index 0 can mean the first field or none at all; `count` tells which. For "a,,b,," the count
  // is 2 and the last index 2.
  lastIndex = 0;
  for (std::size_t i = 0; i < m_asScratchFields.size(); ++i) {
    if (!m_asScratchFields[i].empty()) {
      ++count;
      lastIndex = i;
    }
  }
}

// ---- Blocks and line numbers ---------------------------------------------------

bool CMemoryMappedImportFile::IsInHeaderText() const {
  if (m_pFirstLine == nullptr || m_pDataStart == nullptr || m_pFirstLine == m_pDataStart) {
    return false;
  }
  const char* end = m_pLabelLine != nullptr ? m_pLabelLine : m_pDataStart;
  // A first line that lies after the data start makes the header run to the end of the text.
  if (m_pFirstLine > m_pDataStart) {
    end = m_pEnd;
  }
  return m_pCursor >= m_pFirstLine && m_pCursor < end;
}

bool CMemoryMappedImportFile::IsInLabelLines() const {
  if (m_pLabelLine == nullptr || m_pDataStart == nullptr || m_pLabelLine == m_pDataStart) {
    return false;
  }
  // The data start is excluded. A label line after the data start leaves this range empty, so the
  // answer is false.
  return m_pCursor >= m_pLabelLine && m_pCursor < m_pDataStart;
}

std::uint64_t CMemoryMappedImportFile::GetNumberOfDataLines() {
  // The count is made once and then reused, so code that moves m_pDataStart has to empty
  // m_nDataLineCount as well.
  if (m_nDataLineCount) {
    return *m_nDataLineCount;
  }
  const char* p = m_pDataStart != nullptr ? FindLineStart(m_pDataStart) : m_pFirstChar;
  std::uint64_t lines = 0;
  // Empty lines count, and so does a last line without a break; a break at the very end starts no
  // further line, so "1\n2\n" has 2.
  while (p != nullptr && p < m_pEnd) {
    p = FindLineEnd(p, m_pEnd);
    ++lines;
    if (p < m_pEnd) {
      p += GetLineBreakLength(p);
    }
  }
  m_nDataLineCount = lines;
  return lines;
}

std::uint64_t CMemoryMappedImportFile::EstimateDataLines() const {
  const char* start = m_pDataStart != nullptr ? FindLineStart(m_pDataStart) : m_pFirstChar;
  return start == nullptr ? 0 : EstimateLines(start, m_pEnd);
}

std::uint64_t CMemoryMappedImportFile::EstimateLines(const char* begin, const char* end) const {
  constexpr std::size_t kSampleBytes = std::size_t{1} << 18;
  if (begin >= end) {
    return 0;
  }
  const auto bytes = static_cast<std::size_t>(end - begin);
  // Up to 768 KiB are counted outright. Beyond that the three samples cannot overlap.
  if (bytes <= 3 * kSampleBytes) {
    return import_scanning::CountLinesAtMost(begin, end);
  }
  // To the end of a text whose lines the open counted block by block:
  // those lines, exactly, so that room made for them is not left over in
  // the columns.
  const std::vector<SLineBlock>& blocks = GetLineBlocks();
  // The blocks serve only if they reach from `begin` or before it to the end of the text.
  if (end == m_pEnd && !blocks.empty() && blocks.back().end == m_pEnd && blocks.front().begin <= begin) {
    // The first block that ends after `begin`. It exists, because the last block ends at m_pEnd
    // and `begin` lies before that. If `begin` falls inside the block, just the part from there on
    // is counted.
    auto block = std::partition_point(blocks.begin(), blocks.end(),
                                      [begin](const SLineBlock& b) { return b.end <= begin; });
    std::uint64_t lines =
        block->begin == begin ? block->lines : import_scanning::CountLinesOfPiece(begin, block->end);
    for (++block; block != blocks.end(); ++block) {
      lines += block->lines;
    }
    return lines;
  }
  // Else the line breaks of the start, the middle and the end, and a
  // little over, so that room made for the estimate mostly suffices.
  std::uint64_t breaks = 0;
  for (const char* sample : {begin, begin + (bytes - kSampleBytes) / 2, end - kSampleBytes}) {
    breaks += import_scanning::CountLinesAtMost(sample, sample + kSampleBytes) - 1;
  }
  // Multiplying before dividing keeps the fraction. With 100 breaks in each sample and 7,864,320
  // bytes, 300 breaks scale to 3000 and give 3001 lines; the margin below adds 46 and 16, making
  // 3063.
  const std::uint64_t lines = breaks * bytes / (3 * kSampleBytes) + 1;
  return lines + lines / 64 + 16;
}

bool CMemoryMappedImportFile::GetBlockStartLineNumbers(std::uint64_t& firstLine, std::uint64_t& labelLine,
                                                       std::uint64_t& dataStart) {
  const std::array<std::pair<const char*, std::uint64_t*>, 3> blocks = {
      {{m_pFirstLine, &firstLine}, {m_pLabelLine, &labelLine}, {m_pDataStart, &dataStart}}};
  const char* last = nullptr;
  // A start that is not set reports kNoLimit; the others begin at 0 and are counted up below.
  for (const auto& [position, number] : blocks) {
    *number = position != nullptr ? 0 : kNoLimit;
    last = std::max(last, position);
  }
  if (last == nullptr) {
    return false;
  }
  // Each line that begins at or before a position adds one to its number, so numbers start at 1
  // and a position inside a line gets that line's number. The walk ends after the furthest
  // position.
  for (const char* p = m_pFirstChar; p != nullptr && p < m_pEnd && p <= last;) {
    for (const auto& [position, number] : blocks) {
      if (position != nullptr && position >= p) {
        ++*number;
      }
    }
    p = FindLineEnd(p, m_pEnd);
    if (p < m_pEnd) {
      p += GetLineBreakLength(p);
    }
  }
  return true;
}

void CMemoryMappedImportFile::MoveToLineNumber(std::int64_t line) {
  // Any negative number asks for the label line, or for the first non-empty line where no label
  // line is set.
  if (line < 0) {
    if (m_pLabelLine != nullptr) {
      MoveToLineAt(m_pLabelLine);
    } else {
      MoveToFirstNonEmptyLine();
    }
  } else {
    // Here lines are numbered from 0 and empty ones count, unlike the numbers from 1 that
    // GetBlockStartLineNumbers gives.
    m_pCursor = m_pFirstChar;
    for (std::int64_t i = 0; i < line && MoveToNextLine(); ++i) {
    }
    if (IsPastEnd()) {
      throw callbacks::general_exception("ERROR_IMPORT_USER_DEFINED_LINE_NOT_VALID", std::to_string(line), 3);
    }
  }
  // Reached past the end just by the negative case, as the other one has thrown already.
  if (IsPastEnd()) {
    throw callbacks::general_exception("ERROR_MMF_FOUND_NO_DATA_IN_MAPPED_FILE", m_sFilePath, 3);
  }
}

bool CMemoryMappedImportFile::FindLineMatching(const std::string& pattern, std::uint64_t maxLines,
                                               bool caseSensitive) {
  // The search restarts from the top whatever the cursor was, and empty lines do not use up
  // maxLines. A match returns before the cursor moves on to the next line; without one the cursor
  // has moved past the lines tried.
  MoveToFirstNonEmptyLine();
  std::string line;
  for (std::uint64_t n = 0; n < maxLines && !IsPastEnd(); ++n) {
    ReadLine(line);
    if (utilities::RegexSearch(utilities::BoundForRegex(line), pattern, caseSensitive)) {
      return true;
    }
    MoveToNextNonEmptyLine();
  }
  return false;
}

bool CMemoryMappedImportFile::ContainsTextInFirstLines(const std::string& text, std::uint64_t maxLines) {
  MoveToFirstNonEmptyLine();
  std::string line;
  for (std::uint64_t n = 0; n < maxLines && !IsPastEnd(); ++n) {
    ReadLine(line);
    // A plain, case-sensitive search within one line, so text that spans a line break is not
    // found.
    if (line.find(text) != std::string::npos) {
      return true;
    }
    MoveToNextNonEmptyLine();
  }
  return false;
}

bool CMemoryMappedImportFile::MatchRegexInFirstLines(const std::string& pattern, utilities::StringList& groups,
                                                     std::uint64_t maxLines) {
  groups.clear();
  MoveToFirstNonEmptyLine();
  std::string line;
  for (std::uint64_t n = 0; n < maxLines && !IsPastEnd(); ++n) {
    ReadLine(line);
    if (utilities::RegexMatchGroups(utilities::BoundForRegex(line), pattern, true, groups) > 0) {
      return true;
    }
    MoveToNextNonEmptyLine();
  }
  // A caller finds groups filled only together with a true result, whatever the last attempt left
  // in the list.
  groups.clear();
  return false;
}

}  // namespace aeolyx_engine_lib
