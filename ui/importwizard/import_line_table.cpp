#include "ui/importwizard/import_line_table.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace ui {

namespace {

// The delimiters the first scan counts; the wizard narrows them later.
constexpr const char* kScanCandidates = "\t, |;";

// The first CR or LF from p; `end` when there is none. Eight bytes are
// tested at a time: a byte that equals CR or LF becomes zero after the
// exclusive or, and the lowest zero byte of a word shows exactly.
const char* FindLineBreak(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  while (end - p >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t lf = word ^ (kOnes * '\n');
    const std::uint64_t cr = word ^ (kOnes * '\r');
    const std::uint64_t hits = ((lf - kOnes) & ~lf & kHighs) | ((cr - kOnes) & ~cr & kHighs);
    if (hits != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return p + (std::countr_zero(hits) >> 3);
      } else {
        return p + (std::countl_zero(hits) >> 3);
      }
    }
    p += 8;
  }
  while (p < end && *p != '\r' && *p != '\n') {
    ++p;
  }
  return p;
}

// The stretch of text whose line breaks are classified at a time: small
// enough to stay in the cache between the check and the search.
constexpr std::ptrdiff_t kIndexChunkBytes = 64 * 1024;

// A CR in [p, stop) that no LF follows (a lone CR, or the first of CR CR
// LF); `end` bounds the byte looked at after `stop`. Sixteen bytes are
// tested at a time where the processor allows it.
bool HasLoneCR(const char* p, const char* stop, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const auto lone = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    return _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr));
  };
  for (; stop - p >= 64 && end - p > 64; p += 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(lone(p), lone(p + 16)), _mm_or_si128(lone(p + 32), lone(p + 48)));
    if (_mm_movemask_epi8(any) != 0) {
      return true;
    }
  }
  for (; stop - p >= 16 && end - p > 16; p += 16) {
    if (_mm_movemask_epi8(lone(p)) != 0) {
      return true;
    }
  }
#endif
  for (; p < stop; ++p) {
    if (*p == '\r' && (end - p < 2 || p[1] != '\n')) {
      return true;
    }
  }
  return false;
}

// The lines of a stretch in which every CR is followed by LF: each line
// ends at its LF. The LFs of sixteen bytes at a time come as the bits of
// one mask, so that no call is made per line.
const char* AppendLineFeedStarts(const char* p, const char* stop, const char* end, bool crcrlf,
                                 std::vector<const char*>& starts, std::size_t maxStarts) {
  starts.push_back(p);
  // A start found after an LF: false when it is not taken (past the
  // stretch, or the vector full), and the caller goes on from it.
  const auto take = [&](const char* next) {
    if (next >= stop || starts.size() >= maxStarts) {
      return false;
    }
    starts.push_back(next);
    return true;
  };
  const char* at = p;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  for (; stop - at >= 16; at += 16) {
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), lf)));
    for (; mask != 0; mask &= mask - 1) {
      const char* next = at + std::countr_zero(mask) + 1;
      if (!take(next)) {
        return next;
      }
    }
  }
#endif
  for (; at < stop; ++at) {
    if (*at == '\n' && !take(at + 1)) {
      return at + 1;
    }
  }
  // The last line taken ends past the stretch, or at the end of the file.
  return FindNextLineStart(starts.back(), end, crcrlf);
}

// Appends the starts of the lines that begin in [p, stop), p being a line
// start, until `starts` holds `maxStarts`; the next line start not
// appended. Where every CR of the stretch is followed by LF, lines end at
// their LF; where no LF occurs (a CR-only file) at the next CR, which
// memchr finds; elsewhere, and for a line running past the stretch, the
// general rule decides.
const char* AppendLineStarts(const char* p, const char* stop, const char* end, bool crcrlf,
                             std::vector<const char*>& starts, std::size_t maxStarts) {
  if (starts.size() >= maxStarts) {
    return p;
  }
  if (!HasLoneCR(p, stop, end)) {
    return AppendLineFeedStarts(p, stop, end, crcrlf, starts, maxStarts);
  }
  const bool crOnly = std::memchr(p, '\n', static_cast<std::size_t>(stop - p)) == nullptr;
  while (p < stop && starts.size() < maxStarts) {
    starts.push_back(p);
    // Two more bytes of the stretch after the CR, neither of them LF: the
    // CR ends its line alone.
    const auto* cr = crOnly ? static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)))
                            : nullptr;
    p = cr != nullptr && stop - cr > 2 ? cr + 1 : FindNextLineStart(p, end, crcrlf);
  }
  return p;
}

// The line starts from `p` until `maxStarts` are held or `end` is reached,
// a stretch at a time; the next line start, or `end`.
const char* AppendLineStartsUpTo(const char* p, const char* end, bool crcrlf, std::vector<const char*>& starts,
                                 std::size_t maxStarts) {
  while (p < end && starts.size() < maxStarts) {
    p = AppendLineStarts(p, p + std::min(kIndexChunkBytes, end - p), end, crcrlf, starts, maxStarts);
  }
  return p;
}

}  // namespace

const char* FindNextLineStart(const char* p, const char* end, bool crcrlfLineEnds) {
  p = FindLineBreak(p, end);
  if (p >= end) {
    return end;
  }
  if (*p == '\n') {
    return p + 1;
  }
  if (crcrlfLineEnds && end - p >= 3 && p[1] == '\r' && p[2] == '\n') {
    return p + 3;
  }
  if (end - p >= 2 && p[1] == '\n') {
    return p + 2;
  }
  return p + 1;
}

std::string DescribeLineCount(std::uint64_t count, bool finished) {
  if (count == 0) {
    return "Found no data in file";
  }
  return "Found " + utilities::UInt64ToString(count, true) + " lines" + (finished ? " in file." : " so far...");
}

std::uint64_t CountColumnsFound(const aeolyx_engine_lib::CTimedScanResults& scan, char delimiter) {
  const aeolyx_engine_lib::TimedScanCounts* counts = scan.FindCandidate(delimiter);
  if (delimiter == 0 || scan.GetNumberOfCandidates() != 1 || counts == nullptr) {
    return 0;
  }
  const aeolyx_engine_lib::STimedScanRun* run = nullptr;
  return aeolyx_engine_lib::GetDominantCount(*counts, run) + 1;
}

CImportLineTable::~CImportLineTable() { Stop(); }

bool CImportLineTable::Scan(aeolyx_engine_lib::CMemoryMappedImportFile& file,
                            aeolyx_engine_lib::CTimedScanResults& scan, std::int64_t skipLines, FNotify notify) {
  Stop();
  if (scan.m_nLinesScanned == 0) {
    if (scan.GetNumberOfCandidates() == 0) {
      scan.SetCandidates(kScanCandidates);
    }
    file.TimedScan(scan, skipLines);
  }
  Collect(file, scan);
  if (scan.m_bEndReached) {
    return true;
  }
  const float fraction = file.GetFractionRead();
  const std::uint64_t estimate =
      fraction > 0.0f ? static_cast<std::uint64_t>(static_cast<double>(GetCount()) / fraction) : 0;
  StartIndexing(file, estimate, std::move(notify));
  return false;
}

void CImportLineTable::Collect(aeolyx_engine_lib::CMemoryMappedImportFile& file,
                               const aeolyx_engine_lib::CTimedScanResults& scan) {
  Stop();
  const char* p = file.GetFirstChar();
  const char* end = file.GetEnd();
  const bool crcrlf = file.HasCRCRLFLineEnds();
  const std::uint64_t wanted = scan.m_bEndReached ? aeolyx_engine_lib::CMemoryMappedImportFile::kNoLimit
                                                  : scan.m_nLinesScanned;
  std::vector<const char*> starts;
  starts.reserve(scan.m_nLinesScanned);
  if (p != nullptr) {
    p = AppendLineStartsUpTo(p, end, crcrlf, starts, static_cast<std::size_t>(wanted));
  }
  {
    const std::lock_guard<std::mutex> lock(m_lineStartsMutex);
    m_aLineStartBlocks.clear();
    m_anBlockFirstLines.clear();
    m_nLineStarts = 0;
  }
  Append(std::move(starts));
  if (p != nullptr) {
    file.MoveToLineAt(p < end ? p : end);
  }
}

void CImportLineTable::StartIndexing(const aeolyx_engine_lib::CMemoryMappedImportFile& file, std::uint64_t estimate,
                                     FNotify notify) {
  Stop();
  m_bStopLineScan = false;
  const char* from = file.GetCursor();
  const char* end = file.GetEnd();
  const bool crcrlf = file.HasCRCRLFLineEnds();
  {
    const std::lock_guard<std::mutex> lock(m_lineStartsMutex);
    m_aLineStartBlocks.reserve(m_aLineStartBlocks.size() + estimate / kBlockLines + 2);
    m_anBlockFirstLines.reserve(m_aLineStartBlocks.capacity());
  }
  auto [future, task] = task_manager::MakeTask([this, from, end, crcrlf, notify = std::move(notify)] {
    IndexLines(from, end, crcrlf, notify);
    return task_manager::TASK_RESULT_COMPLETED;
  });
  m_future = std::move(future);
  task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
}

void CImportLineTable::IndexLines(const char* from, const char* end, bool crcrlf, const FNotify& notify) {
  std::vector<const char*> block;
  block.reserve(kBlockLines);
  const char* p = from;
  while (p != nullptr && p < end) {
    if (m_bStopLineScan.load(std::memory_order_relaxed)) {
      return;
    }
    p = AppendLineStarts(p, p + std::min(kIndexChunkBytes, end - p), end, crcrlf, block, kBlockLines);
    if (block.size() == kBlockLines) {
      Append(std::move(block));
      block = {};
      block.reserve(kBlockLines);
      if (notify) {
        notify(false);
      }
    }
  }
  if (m_bStopLineScan) {
    return;
  }
  Append(std::move(block));
  if (notify) {
    notify(true);
  }
}

void CImportLineTable::Append(std::vector<const char*> block) {
  if (block.empty()) {
    return;
  }
  const std::lock_guard<std::mutex> lock(m_lineStartsMutex);
  m_anBlockFirstLines.push_back(m_nLineStarts);
  m_nLineStarts += block.size();
  m_aLineStartBlocks.push_back(std::move(block));
}

void CImportLineTable::Stop() {
  if (m_future.valid()) {
    m_bStopLineScan = true;
    m_future.wait();
    m_future = {};
  }
}

void CImportLineTable::FinishIndexing() {
  if (m_future.valid()) {
    m_future.wait();
    m_future = {};
  }
}

void CImportLineTable::Clear() {
  Stop();
  const std::lock_guard<std::mutex> lock(m_lineStartsMutex);
  m_aLineStartBlocks.clear();
  m_anBlockFirstLines.clear();
  m_nLineStarts = 0;
}

std::uint64_t CImportLineTable::GetCount() const {
  const std::lock_guard<std::mutex> lock(m_lineStartsMutex);
  return m_nLineStarts;
}

bool CImportLineTable::TryGetLineStart(std::uint64_t index, const char*& start) const {
  const std::unique_lock<std::mutex> lock(m_lineStartsMutex, std::try_to_lock);
  if (!lock.owns_lock() || index >= m_nLineStarts) {
    return false;
  }
  // A handful of blocks: the last whose first line is not after the index.
  const auto after = std::upper_bound(m_anBlockFirstLines.begin(), m_anBlockFirstLines.end(), index);
  const auto block = static_cast<std::size_t>(after - m_anBlockFirstLines.begin()) - 1;
  start = m_aLineStartBlocks[block][index - m_anBlockFirstLines[block]];
  return true;
}

}  // namespace ui
