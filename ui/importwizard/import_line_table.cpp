#include "ui/importwizard/import_line_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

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
  while (p != nullptr && p < end && starts.size() < wanted) {
    starts.push_back(p);
    p = FindNextLineStart(p, end, crcrlf);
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
    block.push_back(p);
    p = FindNextLineStart(p, end, crcrlf);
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
