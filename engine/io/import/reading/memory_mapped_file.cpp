#include "engine/io/import/reading/memory_mapped_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/reading/line_scanning.h"
#include "platform/processes.h"
#include "platform/text_conversion.h"

namespace aeolyx_engine_lib {

using import_scanning::FindLineEnd;
using import_scanning::IsLineBreak;

namespace {

// Characters sampled from the middle of a file to tell text from binary
// data, and the share of them outside tab to '~' that makes it binary.
constexpr std::size_t kShortBinarySample = 100;
constexpr std::size_t kLongBinarySample = 500;
constexpr float kBinaryFraction = 0.1f;
// UTF-16 units decoded at a time.
constexpr std::size_t kUnitsPerChunk = 1 << 20;
// Positions of the middle of a file searched for CR CR LF line ends.
constexpr std::size_t kLineEndSample = 9999;
// The detection window of a long text: as much as detection reads of its
// start, and the end where some formats keep their configuration.
constexpr std::size_t kDetectionStartBytes = std::size_t{8} << 20;
constexpr std::size_t kDetectionEndBytes = std::size_t{1} << 20;
// The pieces in which a long 8-bit text is checked to be UTF-8, side by
// side.
constexpr std::size_t kUtf8CheckPieceBytes = std::size_t{8} << 20;
// The blocks a piece is read and checked in.
constexpr std::size_t kUtf8CheckBlockBytes = CMemoryMappedFile::kLineBlockBytes;
constexpr std::size_t kUtf8LongestSequence = 4;

// The raw characters of the file before decoding: `width` bytes each from
// `start`, of which the byte at `low` is examined (the low byte of a
// UTF-16 unit).
struct SRawText {
  const unsigned char* start;
  const unsigned char* end;
  std::size_t width;
  std::size_t low;

  unsigned char At(const unsigned char* character) const { return character[low]; }
};

// From the start of the line that holds the middle of the file: the share
// of the first `n` characters other than NUL that lie outside 9 to 126;
// NaN when there are none. In 8-bit text a well-formed UTF-8 sequence is
// one character of text.
float FractionOfNonTextCharacters(const SRawText& raw, std::size_t n) {
  const std::size_t characters = static_cast<std::size_t>(raw.end - raw.start) / raw.width;
  if (characters == 0) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const unsigned char* p = raw.start + (characters / 2) * raw.width;
  while (p > raw.start && !IsLineBreak(static_cast<char>(raw.At(p - raw.width)))) {
    p -= raw.width;
  }
  std::size_t counted = 0;
  std::size_t bad = 0;
  for (; counted < n && raw.end - p >= static_cast<std::ptrdiff_t>(raw.width); p += raw.width) {
    const unsigned char c = raw.At(p);
    if (c == 0) {
      continue;
    }
    ++counted;
    if (raw.width == 1 && c > 126) {
      const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(raw.end - p));
      if (const std::size_t length = platform::GetUtf8SequenceLength(rest, 0); length > 0) {
        p += length - 1;
        continue;
      }
    }
    if (c < 9 || c > 126) {
      ++bad;
    }
  }
  return counted == 0 ? std::numeric_limits<float>::quiet_NaN()
                      : static_cast<float>(bad) / static_cast<float>(counted);
}

// Whether 8-bit text is UTF-8 throughout. A long text is checked in
// pieces on every core; each piece ends at a line break, which no sequence
// spans. A piece of a mapped file is read from the file in blocks rather
// than through the mapping, so that the check maps none of the file's
// pages in (many threads mapping and dropping pages of one mapping wait on
// each other) and no more of the file is resident than before its rows
// are read. The blocks end after their last line feed, and `blocks` gets
// them with their lines (left empty for a short text, or when a block
// holds no line feed). Beside detection the check leaves one core to the
// thread that detects: otherwise that thread waits for a core while the
// check's threads take turns on all of them.
bool IsUtf8Throughout(std::string_view bytes, const platform::CMappedFile& file,
                      std::vector<CMemoryMappedFile::SLineBlock>& blocks, CMemoryMappedFile::ETextCheck when) {
  blocks.clear();
  if (bytes.size() <= kUtf8CheckPieceBytes) {
    return platform::FindNonUtf8Byte(bytes) == bytes.size();
  }
  std::vector<std::string_view> pieces;
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t lineEnd = bytes.find('\n', begin + kUtf8CheckPieceBytes);
    const std::size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
    pieces.push_back(bytes.substr(begin, end - begin));
    begin = end;
  }
  // Finding the ends mapped a little around each of them.
  file.Release(bytes.data(), bytes.data() + bytes.size());
  std::atomic<bool> utf8{true};
  std::atomic<bool> lineBlocks{true};
  std::vector<std::vector<CMemoryMappedFile::SLineBlock>> blocksOfPieces(pieces.size());
  const auto check = [&](std::size_t i) {
    std::string_view piece = pieces[i];
    std::vector<char> block(kUtf8CheckBlockBytes + kUtf8LongestSequence);
    while (!piece.empty() && utf8.load(std::memory_order_relaxed)) {
      // A block with the first bytes of the next, cut after its last line
      // feed, else before the start of the last sequence it may hold in
      // part (a byte that does not continue a sequence): well-formed
      // pieces side by side are the well-formed whole, and no sequence is
      // longer than four bytes or spans a line break.
      const std::size_t read = std::min(piece.size(), block.size());
      file.CopyBytes(piece.data(), piece.data() + read, block.data());
      std::size_t cut = read;
      if (read > kUtf8CheckBlockBytes) {
        const std::size_t lineFeed = std::string_view(block.data(), kUtf8CheckBlockBytes).rfind('\n');
        if (lineFeed != std::string_view::npos) {
          cut = lineFeed + 1;
        } else {
          lineBlocks.store(false, std::memory_order_relaxed);
          cut = kUtf8CheckBlockBytes;
          while (cut > kUtf8CheckBlockBytes - kUtf8LongestSequence &&
                 (static_cast<unsigned char>(block[cut]) & 0xC0) == 0x80) {
            --cut;
          }
        }
      }
      // The lines and the ASCII test in one pass over the block; only a
      // block with other bytes is checked sequence by sequence.
      bool ascii = false;
      const std::uint64_t lines = import_scanning::CountLinesOfPiece(block.data(), block.data() + cut, ascii);
      if (!ascii && platform::FindNonUtf8Byte(std::string_view(block.data(), cut)) != cut) {
        utf8.store(false, std::memory_order_relaxed);
      }
      blocksOfPieces[i].push_back({piece.data(), piece.data() + cut, lines});
      piece.remove_prefix(cut);
    }
  };
  if (when == CMemoryMappedFile::ETextCheck::BESIDE_DETECTION) {
    const std::uint32_t cores = platform::GetUsableProcessorCount();
    task_manager::RunPieces(task_manager::g_ThreadPool, pieces.size(), cores > 1 ? cores - 1 : 1, check);
  } else {
    utilities::RunPieces(pieces.size(), true, check);
  }
  if (utf8.load() && lineBlocks.load()) {
    for (std::vector<CMemoryMappedFile::SLineBlock>& ofPiece : blocksOfPieces) {
      blocks.insert(blocks.end(), ofPiece.begin(), ofPiece.end());
    }
  }
  return utf8.load();
}

bool LooksBinary(const SRawText& raw) {
  // NaN (nothing counted) compares false: not binary.
  return FractionOfNonTextCharacters(raw, kShortBinarySample) > kBinaryFraction &&
         FractionOfNonTextCharacters(raw, kLongBinarySample) > kBinaryFraction;
}

}  // namespace

// The check of a long text beside detection: run by a job of the pool, or
// by the thread that waits for it when no job started it (the pool may be
// busy with other work).
class CMemoryMappedFile::CTextCheck {
 public:
  CTextCheck(std::string_view bytes, const platform::CMappedFile& file) : m_bytes(bytes), m_file(file) {}

  void RunUnlessStarted() {
    if (m_bStarted.exchange(true)) {
      return;
    }
    bool utf8 = false;
    std::vector<SLineBlock> blocks;
    try {
      utf8 = IsUtf8Throughout(m_bytes, m_file, blocks, ETextCheck::BESIDE_DETECTION);
    } catch (...) {
      // Unsettled: the caller opens the file again, and that open's check
      // meets what this one met.
      utf8 = false;
    }
    {
      std::lock_guard lock(m_mutex);
      m_bUtf8 = utf8;
      m_aBlocks = std::move(blocks);
      m_bDone = true;
    }
    m_cvDone.notify_all();
  }
  // Whether the text is UTF-8 throughout; `blocks` gets its line blocks.
  bool Await(std::vector<SLineBlock>& blocks) {
    RunUnlessStarted();
    std::unique_lock lock(m_mutex);
    m_cvDone.wait(lock, [this] { return m_bDone; });
    blocks = m_bUtf8 ? std::move(m_aBlocks) : std::vector<SLineBlock>();
    return m_bUtf8;
  }

 private:
  const std::string_view m_bytes;
  const platform::CMappedFile& m_file;
  std::atomic<bool> m_bStarted{false};
  std::mutex m_mutex;
  std::condition_variable m_cvDone;
  bool m_bDone = false;
  bool m_bUtf8 = false;
  std::vector<SLineBlock> m_aBlocks;
};

// ---- CMemoryMappedFile ------------------------------------------------------

CMemoryMappedFile::CMemoryMappedFile() = default;

CMemoryMappedFile::~CMemoryMappedFile() { Close(); }

bool CMemoryMappedFile::Open(const std::string& path, ETextCheck check) {
  Close();
  Reset();
  m_eTextCheck = check;
  m_bBinaryFile = false;
  m_sFilePath = path;
  if (!m_file.Open(path)) {
    return false;
  }
  m_pData = m_file.GetData();
  m_nFileSize = m_file.GetSize();
  if (m_nFileSize < 4) {
    Close();
    Reset();
    return false;
  }
  m_pEnd = m_pData + m_nFileSize;

  // The encoding, from the byte-order mark or from zero bytes in the first
  // ten.
  const auto* b = reinterpret_cast<const unsigned char*>(m_pData);
  std::size_t offset = 0;
  m_eEncoding = EFileTextEncoding::UTF8;
  if (b[0] == 0xFF && b[1] == 0xFE) {
    if (b[2] == 0 && b[3] == 0) {
      Close();
      Reset();
      return false;  // 32-bit text
    }
    m_eEncoding = EFileTextEncoding::UTF16_LE;
    offset = 2;
  } else if (b[0] == 0xFE && b[1] == 0xFF) {
    m_eEncoding = EFileTextEncoding::UTF16_BE;
    offset = 2;
  } else if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) {
    Close();
    Reset();
    return false;  // 32-bit text
  } else if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    offset = 3;
  } else if (m_nFileSize > 10) {
    if (b[0] == 0 && b[2] == 0 && b[4] == 0 && b[6] == 0 && b[8] == 0) {
      m_eEncoding = EFileTextEncoding::UTF16_BE;
    } else if (b[1] == 0 && b[3] == 0 && b[5] == 0 && b[7] == 0 && b[9] == 0) {
      m_eEncoding = EFileTextEncoding::UTF16_LE;
    }
  }
  const bool wide = m_eEncoding == EFileTextEncoding::UTF16_LE || m_eEncoding == EFileTextEncoding::UTF16_BE;
  const SRawText raw{b + offset, b + m_nFileSize, wide ? 2u : 1u,
                     m_eEncoding == EFileTextEncoding::UTF16_BE ? 1u : 0u};
  if (LooksBinary(raw)) {
    m_bBinaryFile = true;
    Close();
    Reset();
    return false;
  }

  DecodeContents(offset);
  SetDetectionWindow();
  DetectCRCRLFLineEnds();
  m_pCursor = m_pFirstChar;
  return true;
}

void CMemoryMappedFile::Close() {
  // A check beside detection reads the mapping.
  AwaitTextCheck();
  m_file.Close();
}

bool CMemoryMappedFile::IsTextAsDetected() const {
  AwaitTextCheck();
  return m_bTextAsDetected;
}

const std::vector<CMemoryMappedFile::SLineBlock>& CMemoryMappedFile::GetLineBlocks() const {
  AwaitTextCheck();
  return m_aLineBlocks;
}

void CMemoryMappedFile::AwaitTextCheck() const {
  if (!m_pTextCheck) {
    return;
  }
  m_bTextAsDetected = m_pTextCheck->Await(m_aLineBlocks);
  m_pTextCheck.reset();
}

bool CMemoryMappedFile::StartCheckBesideDetection(std::string_view bytes) {
  if (m_eTextCheck != ETextCheck::BESIDE_DETECTION || bytes.size() <= kUtf8CheckPieceBytes || !m_file.IsMapped()) {
    return false;
  }
  m_pFirstChar = bytes.data();
  SetDetectionWindow();
  // The window's parts start after a line feed and end after one: no
  // sequence spans their ends.
  const std::string_view start(m_pFirstChar, static_cast<std::size_t>(m_pDetectionEnd - m_pFirstChar));
  const std::string_view end(m_pDetectionTail, static_cast<std::size_t>(m_pEnd - m_pDetectionTail));
  if (m_pDetectionEnd == m_pEnd || platform::FindNonUtf8Byte(start) != start.size() ||
      platform::FindNonUtf8Byte(end) != end.size()) {
    m_pFirstChar = nullptr;
    return false;
  }
  m_pTextCheck = std::make_shared<CTextCheck>(bytes, m_file);
  task_manager::g_ThreadPool.AddJobs(1, [check = m_pTextCheck] { check->RunUnlessStarted(); });
  return true;
}

void CMemoryMappedFile::Reset() {
  AwaitTextCheck();
  m_bTextAsDetected = true;
  m_pData = nullptr;
  m_nFileSize = 0;
  m_pFirstChar = nullptr;
  m_pEnd = nullptr;
  m_sFilePath.clear();
  std::string().swap(m_sFileCopy);
  m_pCursor = nullptr;
  m_pDetectionEnd = nullptr;
  m_pDetectionTail = nullptr;
  m_bCRCRLFLineEnds = false;
  m_eEncoding = EFileTextEncoding::UTF8;
  m_aLineBlocks.clear();
}

void CMemoryMappedFile::DecodeContents(std::size_t offset) {
  const std::string_view bytes(m_pData + offset, m_nFileSize - offset);
  std::string text;
  bool decoded = false;
  if (m_eEncoding == EFileTextEncoding::UTF16_LE || m_eEncoding == EFileTextEncoding::UTF16_BE) {
    // In chunks, so that a large file never exists as UTF-16 units too; a
    // chunk never ends between the two units of a surrogate pair.
    const bool bigEndian = m_eEncoding == EFileTextEncoding::UTF16_BE;
    const std::size_t unitCount = bytes.size() / 2;
    text.reserve(unitCount);
    std::u16string units;
    for (std::size_t i = 0; i < unitCount;) {
      units.clear();
      for (; i < unitCount && (units.size() < kUnitsPerChunk || (units.back() >= 0xD800 && units.back() <= 0xDBFF));
           ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
      }
      text += platform::Utf8FromUtf16Replacing(units);
    }
    decoded = true;
  } else if (StartCheckBesideDetection(bytes)) {
    return;  // the text as it is, until the check says otherwise
  } else if (!IsUtf8Throughout(bytes, m_file, m_aLineBlocks, ETextCheck::BEFORE_DETECTION) &&
             platform::RepairUtf8AsWindows1252(bytes, text)) {
    m_eEncoding = EFileTextEncoding::WINDOWS_1252;
    decoded = true;
  }
  if (!decoded) {
    m_pFirstChar = m_pData + offset;
    return;
  }
  TakeDecodedText(std::move(text));
}

void CMemoryMappedFile::TakeDecodedText(std::string text) {
  // The text is held in memory from now on, whatever the file's size.
  Close();
  m_aLineBlocks.clear();
  m_sFileCopy = std::move(text);
  m_pData = m_sFileCopy.data();
  m_pFirstChar = m_pData;
  m_pEnd = m_pData + m_sFileCopy.size();
  m_pCountedLine = nullptr;
  SetDetectionWindow();
}

void CMemoryMappedFile::SetDetectionWindow() {
  m_pDetectionEnd = m_pEnd;
  m_pDetectionTail = m_pEnd;
  const std::string_view text(m_pFirstChar, static_cast<std::size_t>(m_pEnd - m_pFirstChar));
  if (text.size() <= kDetectionStartBytes + kDetectionEndBytes) {
    return;
  }
  // Whole lines.
  const std::size_t startEnd = text.find('\n', kDetectionStartBytes);
  const std::size_t endStart = text.rfind('\n', text.size() - kDetectionEndBytes);
  if (startEnd == std::string_view::npos || endStart == std::string_view::npos || endStart <= startEnd) {
    return;
  }
  m_pDetectionEnd = m_pFirstChar + startEnd + 1;
  m_pDetectionTail = m_pFirstChar + endStart + 1;
}

void CMemoryMappedFile::DetectCRCRLFLineEnds() {
  m_bCRCRLFLineEnds = false;
  m_pCursor = GetPointerAtFraction(0.5f);
  if (m_pCursor == nullptr) {
    return;
  }
  MoveToStartOfLine();
  const char* last = std::min(m_pEnd, m_pCursor + kLineEndSample);
  for (const char* p = std::max(m_pCursor, m_pFirstChar + 1); p + 1 < last; ++p) {
    if (p[0] == '\r' && p[-1] == '\r' && p[1] == '\n') {
      m_bCRCRLFLineEnds = true;
      return;
    }
  }
}

std::size_t CMemoryMappedFile::GetLineBreakLength(const char* p) const {
  if (*p == '\n') {
    return 1;
  }
  if (m_pEnd - p >= 2 && p[1] == '\n') {
    return 2;
  }
  if (m_bCRCRLFLineEnds && m_pEnd - p >= 3 && p[1] == '\r' && p[2] == '\n') {
    return 3;
  }
  return 1;
}

bool CMemoryMappedFile::IsAtStartOfLine() const { return IsLineStart(m_pCursor); }

bool CMemoryMappedFile::IsLineStart(const char* p) const { return IsLineStartIn(p, m_pFirstChar, m_pEnd); }

bool CMemoryMappedFile::IsLineStartIn(const char* p, const char* first, const char* end) const {
  if (p <= first) {
    return true;
  }
  const char before = p[-1];
  if (before == '\n') {
    return true;
  }
  if (before != '\r') {
    return false;
  }
  if (p >= end) {
    return true;
  }
  // Inside a CR LF, or between the two CRs of CR CR LF.
  const bool insideCRCRLF = m_bCRCRLFLineEnds && *p == '\r' && end - p >= 2 && p[1] == '\n';
  return *p != '\n' && !insideCRCRLF;
}

const char* CMemoryMappedFile::FindLineStart(const char* p) const { return FindLineStartIn(p, m_pFirstChar, m_pEnd); }

const char* CMemoryMappedFile::FindLineStartIn(const char* p, const char* first, const char* end) const {
  if (first == nullptr || first == end) {
    return p;
  }
  if (p >= end) {
    p = end - 1;
  }
  if (*p == '\n' && p > first && p[-1] == '\r') {
    --p;
  }
  while (!IsLineStartIn(p, first, end)) {
    --p;
  }
  return p;
}

bool CMemoryMappedFile::ReadLine(std::string& text) {
  text.clear();
  if (IsPastEnd()) {
    return false;
  }
  MoveToStartOfLine();
  const char* lineEnd = FindLineEnd(m_pCursor, m_pEnd);
  text.assign(m_pCursor, lineEnd);
  std::erase(text, '\0');
  m_pCursor = lineEnd;
  return true;
}

std::uint64_t CMemoryMappedFile::GetLineLength() const {
  if (IsPastEnd()) {
    return 0;
  }
  const char* start = FindLineStart(m_pCursor);
  return import_scanning::CountCharacters(start, FindLineEnd(start, m_pEnd));
}

bool CMemoryMappedFile::MoveToNextLine() {
  if (IsPastEnd()) {
    return false;
  }
  m_pCursor = FindLineEnd(m_pCursor, m_pEnd);
  if (m_pCursor < m_pEnd) {
    m_pCursor += GetLineBreakLength(m_pCursor);
  }
  return !IsPastEnd();
}

bool CMemoryMappedFile::MoveToNextNonEmptyLine() {
  if (IsPastEnd()) {
    return false;
  }
  m_pCursor = FindLineEnd(m_pCursor, m_pEnd);
  while (m_pCursor < m_pEnd &&
         (*m_pCursor == '\0' || *m_pCursor == '\t' || *m_pCursor == ' ' || IsLineBreak(*m_pCursor))) {
    ++m_pCursor;
  }
  if (IsPastEnd()) {
    return false;
  }
  MoveToStartOfLine();
  return true;
}

void CMemoryMappedFile::MoveToStartOfLine() { m_pCursor = FindLineStart(m_pCursor); }

bool CMemoryMappedFile::MoveToPreviousLine() {
  MoveToStartOfLine();
  if (m_pCursor == nullptr || m_pCursor <= m_pFirstChar) {
    return false;
  }
  --m_pCursor;
  MoveToStartOfLine();
  return true;
}

void CMemoryMappedFile::MoveToFirstNonEmptyLine() {
  m_pCursor = m_pFirstChar;
  while (m_pCursor < m_pEnd &&
         (*m_pCursor == '\0' || *m_pCursor == '\t' || *m_pCursor == ' ' || IsLineBreak(*m_pCursor))) {
    ++m_pCursor;
  }
  if (!IsPastEnd()) {
    MoveToStartOfLine();
  }
}

std::uint64_t CMemoryMappedFile::GetLineNumberAt(const char* position) const {
  if (m_pFirstChar == nullptr || m_pFirstChar == m_pEnd) {
    return 0;
  }
  const char* target = FindLineStart(std::clamp(position, m_pFirstChar, m_pEnd));
  if (m_pCountedLine == nullptr || m_pCountedLine < m_pFirstChar || m_pCountedLine > target) {
    m_pCountedLine = m_pFirstChar;
    m_nCountedLine = 1;
  }
  while (m_pCountedLine < target) {
    const char* end = FindLineEnd(m_pCountedLine, m_pEnd);
    if (end >= m_pEnd) {
      break;
    }
    m_pCountedLine = end + GetLineBreakLength(end);
    ++m_nCountedLine;
  }
  return m_nCountedLine;
}

void CMemoryMappedFile::MoveToLineAt(const char* position) {
  if (position == nullptr || position < m_pFirstChar || position >= m_pEnd) {
    return;
  }
  m_pCursor = position;
  MoveToStartOfLine();
}

const char* CMemoryMappedFile::GetPointerAtFraction(float fraction) const {
  if (m_pData == nullptr || m_pFirstChar == m_pEnd) {
    return nullptr;
  }
  if (!(fraction >= 0.0f)) {
    fraction = 0.0f;
  } else if (fraction > 100.0f) {
    fraction = 1.0f;
  } else if (fraction > 1.0f) {
    fraction /= 100.0f;
  }
  const auto size = static_cast<float>(m_pEnd - m_pData);
  const char* position = m_pData + static_cast<std::ptrdiff_t>(size * fraction);
  return std::clamp(position, m_pFirstChar, m_pEnd - 1);
}

float CMemoryMappedFile::GetFractionRead() const {
  if (m_pFirstChar == m_pEnd) {
    return 1.0f;
  }
  const char* cursor = std::min(m_pCursor, m_pEnd);
  return static_cast<float>(cursor - m_pFirstChar) / static_cast<float>(m_pEnd - m_pFirstChar);
}

// ---- CMemoryMappedTimeSeriesFile ---------------------------------------------

CMemoryMappedTimeSeriesFile::~CMemoryMappedTimeSeriesFile() = default;

void CMemoryMappedTimeSeriesFile::SetDataStart(const char* line) {
  if (line != m_pDataStart) {
    m_pDataStart = line;
    m_nDataLineCount.reset();
  }
}

bool CMemoryMappedTimeSeriesFile::IsAtEndOfHeader() const {
  return m_pDataStart != nullptr ? m_pCursor >= m_pDataStart : IsPastEnd();
}

bool CMemoryMappedTimeSeriesFile::ContainsTextInHeader(const std::string& text, std::uint64_t maxLines) {
  MoveToFirstNonEmptyLine();
  std::string line;
  for (std::uint64_t n = 0; n < maxLines && !IsPastEnd() && !IsAtEndOfHeader(); ++n) {
    ReadLine(line);
    if (line.find(text) != std::string::npos) {
      return true;
    }
    MoveToNextNonEmptyLine();
  }
  return false;
}

bool CMemoryMappedTimeSeriesFile::MatchesRegexInHeader(const std::string& pattern, utilities::StringList& matches,
                                                       std::uint64_t maxLines) {
  matches.clear();
  MoveToFirstNonEmptyLine();
  std::string line;
  for (std::uint64_t n = 0; n < maxLines && !IsPastEnd() && !IsAtEndOfHeader(); ++n) {
    ReadLine(line);
    if (utilities::RegexSearchGroups(utilities::BoundForRegex(line), pattern, true, matches) > 0) {
      return true;
    }
    MoveToNextNonEmptyLine();
  }
  return false;
}

}  // namespace aeolyx_engine_lib
