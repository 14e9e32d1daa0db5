#include "engine/foundation/streams/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <mutex>
#include <new>
#include <ostream>

#include "engine/foundation/streams/adler32.h"
#include "engine/foundation/threads/thread_pool.h"
#include "platform/processes.h"

namespace utilities {
namespace {

// Shared bytes shorter than two deflate windows are put as a copy: blocks
// of their own would not pay.
constexpr std::size_t kSmallestSharedBytes = std::size_t{1} << 16;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;
// zlib counts a call's bytes in 32 bits.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;
constexpr std::size_t kOutputPieceBytes = std::size_t{1} << 16;
constexpr std::size_t kReadBackPieceBytes = std::size_t{1} << 20;
// A block filled less than this share of its room is copied into a buffer
// of its own size, so that many short blocks out hold little memory.
constexpr std::size_t kShortBlockShare = 4;
// Blocks out at most, per full block's worth of bytes allowed out: short
// blocks each hold their output and a little more.
constexpr std::size_t kBlocksPerFullBlockOut = 8;
// A block's first bytes are deflated at the fast level, and where they come
// out at more than 60 % of their size (values with noise-like low digits)
// the block is deflated at that level: there the asked level's lazy matching
// finds nothing more and takes nearly twice the time (its output was 4.5 %
// larger on such values). Text and logger-like values come out well under
// that share, and continue at the asked level, which matches into the first
// bytes as well.
constexpr int kFastLevel = 1;
constexpr std::size_t kLevelSampleBytes = std::size_t{1} << 12;
constexpr std::uint64_t kNoiseLikePercent = 60;
constexpr std::size_t kLevelChangePieceBytes = 64;
// A noise-like block is deflated again from its start at the fast level
// on zlib's largest hash, looking at one earlier place per byte instead of
// four and skipping the places inside a match: on such values nearly every
// match is three or four bytes found at the first place, so the output is
// the fast level's size (0.1 % smaller) in about three quarters of its
// time. The sample is 1.6 % of a block; the other blocks keep their stream,
// whose smaller hash is as small and no slower at the asked level.
constexpr int kNoiseLikeMemoryLevel = 9;
constexpr int kNoiseLikeChain = 1;
constexpr int kNoiseLikeInsertions = 0;
constexpr int kNoiseLikeGoodLength = 4;
constexpr int kNoiseLikeNiceLength = 8;

// The two header bytes zlib writes for the level (RFC 1950: 32 KiB window,
// no dictionary, the level's flag, the check bits).
std::uint16_t ZlibHeader(int level) {
  if (level == Z_DEFAULT_COMPRESSION) {
    level = 6;
  }
  const unsigned levelFlag = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  unsigned header = ((Z_DEFLATED + ((kWindowBits - 8) << 4)) << 8) | (levelFlag << 6);
  header += 31 - header % 31;
  return static_cast<std::uint16_t>(header);
}

}  // namespace

// Where the compressed bytes of shared bytes met for the first time went in
// the target, filled in as their blocks are written.
struct CParallelDeflater::SWrittenRun {
  std::uint64_t m_nStart = 0;
  std::uint64_t m_nEnd = 0;
  std::uint32_t m_nCheck = 1;
  std::uint64_t m_nInput = 0;
};

// Blocks waiting for a core: each job the pool runs compresses its block
// and then the oldest waiting one, until none waits.
struct CParallelDeflater::SRunQueue {
  std::mutex m_mutex;
  std::deque<std::shared_ptr<SBlock>> m_queWaiting;
  std::size_t m_nRunning = 0;
  std::size_t m_nLimit = 1;
};

struct CParallelDeflater::SBlock {
  std::unique_ptr<char[]> m_pInput;
  // The input is a whole block's room, to be used again once written.
  bool m_bOwnsFullRoom = false;
  // Or the input where its owner holds it.
  const char* m_pSharedInput = nullptr;
  std::shared_ptr<const void> m_pOwner;
  // Or a block of the same input, whose output is given out again.
  std::shared_ptr<SBlock> m_pSameAs;
  // Or the same input as a run already written, read back from the target.
  std::shared_ptr<const SWrittenRun> m_pReadBack;
  // The run whose place in the target this block's output fills, and
  // whether it is the run's first block.
  std::shared_ptr<SWrittenRun> m_pWrittenInto;
  bool m_bStartsRun = false;
  std::size_t m_nInput = 0;
  // In pieces, so that no block holds room for the worst case.
  std::vector<std::vector<char>> m_aOutput;
  std::uint32_t m_nCheck = 1;
  int m_iLevel = 0;
  // Ends the deflate data (else the block ends on a byte boundary).
  bool m_bLast = false;
  // The output waits to be given out again: the last piece's spare room
  // is given back.
  bool m_bKeptForReuse = false;
  bool m_bFailed = false;
  // Set by the writer that gave up the stream: a block not started yet is
  // not compressed.
  std::atomic<bool> m_bDropped{false};
  std::atomic<bool> m_bDone{false};
  std::once_flag m_once;

  // Compresses the block once: a worker and the writer waiting for it may
  // both call it; the second waits for the first.
  void Run() {
    std::call_once(m_once, [this] {
      if (m_pReadBack) {
        // Nothing to compress: the writer reads the bytes back.
      } else if (m_pSameAs) {
        m_pSameAs->Run();
        m_bFailed = m_pSameAs->m_bFailed;
      } else if (!m_bDropped.load()) {
        try {
          m_bFailed = !Compress();
        } catch (...) {
          m_bFailed = true;
        }
        m_pOwner.reset();
      } else {
        m_bFailed = true;
      }
      m_bDone = true;
    });
  }

  bool IsDone() const {
    if (m_pReadBack) {
      return true;
    }
    return m_pSameAs ? m_pSameAs->m_bDone.load() : m_bDone.load();
  }
  // The block whose output and check are this block's.
  const SBlock& GetSource() const { return m_pSameAs ? *m_pSameAs : *this; }

  bool Compress() {
    const auto* input = reinterpret_cast<const Bytef*>(m_pSharedInput != nullptr ? m_pSharedInput : m_pInput.get());
    // A third of zlib's own adler32 time.
    m_nCheck = ContinueAdler32(1, input, m_nInput);
    const bool sampled = m_iLevel > kFastLevel && m_nInput > 0;
    z_stream z{};
    if (deflateInit2(&z, sampled ? kFastLevel : m_iLevel, Z_DEFLATED, -kWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
      return false;
    }
    z.next_in = const_cast<Bytef*>(input);
    bool compressed = true;
    bool noiseLike = false;
    std::size_t rest = m_nInput;
    if (sampled) {
      const std::size_t sample = std::min(kLevelSampleBytes, m_nInput);
      z.avail_in = static_cast<uInt>(sample);
      rest -= sample;
      // The block's end makes the sample's output count exact to the byte.
      compressed = Deflate(z, Z_BLOCK);
      noiseLike = compressed && z.total_out * 100 > sample * kNoiseLikePercent;
      if (compressed && !noiseLike) {
        // A change of level may flush what zlib still holds: into a piece
        // of its own, so that no byte goes uncounted (what does not fit
        // comes out with the next call).
        std::vector<char>& piece = m_aOutput.emplace_back(kLevelChangePieceBytes);
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = static_cast<uInt>(piece.size());
        compressed = deflateParams(&z, m_iLevel, Z_DEFAULT_STRATEGY) == Z_OK;
        piece.resize(piece.size() - z.avail_out);
        if (piece.empty()) {
          m_aOutput.pop_back();
        }
      }
    }
    if (compressed && !noiseLike) {
      z.avail_in = static_cast<uInt>(rest);
      compressed = Deflate(z, m_bLast ? Z_FINISH : Z_SYNC_FLUSH);
    }
    deflateEnd(&z);
    if (noiseLike) {
      m_aOutput.clear();
      compressed = DeflateNoiseLike(input);
    }
    if (compressed && m_bKeptForReuse && !m_aOutput.empty()) {
      m_aOutput.back().shrink_to_fit();
    }
    return compressed;
  }

  // The whole block at the fast level, tuned for noise-like values.
  bool DeflateNoiseLike(const Bytef* input) {
    z_stream z{};
    if (deflateInit2(&z, kFastLevel, Z_DEFLATED, -kWindowBits, kNoiseLikeMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
      return false;
    }
    bool compressed =
        deflateTune(&z, kNoiseLikeGoodLength, kNoiseLikeInsertions, kNoiseLikeNiceLength, kNoiseLikeChain) == Z_OK;
    z.next_in = const_cast<Bytef*>(input);
    z.avail_in = static_cast<uInt>(m_nInput);
    compressed = compressed && Deflate(z, m_bLast ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&z);
    return compressed;
  }

  // Deflates what the stream's input holds, ending it with `flush`.
  bool Deflate(z_stream& z, int flush) {
    for (bool first = true;; first = false) {
      // Short input's output most often fits in a piece its own size.
      std::vector<char>& piece = m_aOutput.emplace_back(
          first ? std::min<std::size_t>(kOutputPieceBytes, z.avail_in + std::size_t{64}) : kOutputPieceBytes);
      z.next_out = reinterpret_cast<Bytef*>(piece.data());
      z.avail_out = static_cast<uInt>(piece.size());
      const int result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) {
        return false;
      }
      piece.resize(piece.size() - z.avail_out);
      if (piece.empty()) {
        m_aOutput.pop_back();
      }
      // A full piece may leave more to flush.
      if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) {
        return true;
      }
    }
  }
};

CParallelDeflater::CParallelDeflater(std::ostream& target, task_manager::CThreadPool& pool, int level,
                                     std::size_t blockBytes)
    : m_pTarget(&target),
      m_pPool(&pool),
      m_iLevel(level),
      m_nBlockBytes(std::clamp<std::size_t>(blockBytes, 1, kLargestBlock)),
      // Two per core and a few: the blocks are written in order, so a
      // worker that the system holds back on a busy machine would otherwise
      // leave the other cores without work while the writer waits for its
      // block. More would only hold memory.
      m_nMaximumOut(2 * std::min<std::size_t>(pool.GetWorkerCount(), platform::GetUsableProcessorCount()) +
                    3),
      m_pRunQueue(std::make_shared<SRunQueue>()),
      m_pCurrent(AllocateBlock()) {
  m_pRunQueue->m_nLimit =
      std::max<std::size_t>(1, std::min<std::size_t>(pool.GetWorkerCount(), platform::GetUsableProcessorCount()));
}

CParallelDeflater::~CParallelDeflater() {
  for (const std::shared_ptr<SBlock>& block : m_queOut) {
    block->m_bDropped = true;
  }
}

std::span<char> CParallelDeflater::GetFreeRoom() {
  if (m_bFailed || m_bFinished) {
    return {};
  }
  return {m_pCurrent.get() + m_nCurrentFill, m_nBlockBytes - m_nCurrentFill};
}

bool CParallelDeflater::Commit(std::size_t count) {
  if (m_bFailed || m_bFinished) {
    return false;
  }
  m_nCurrentFill += std::min(count, m_nBlockBytes - m_nCurrentFill);
  return m_nCurrentFill < m_nBlockBytes || Submit(false);
}

bool CParallelDeflater::Submit(bool last) {
  auto block = std::make_shared<SBlock>();
  block->m_iLevel = m_iLevel;
  block->m_bLast = last;
  block->m_nInput = m_nCurrentFill;
  // The records between two shared arrays make short blocks: they take a
  // copy and leave the room for the next bytes.
  const bool keepRoom = !last && m_nCurrentFill < m_nBlockBytes / kShortBlockShare;
  if (keepRoom) {
    block->m_pInput.reset(new char[std::max<std::size_t>(m_nCurrentFill, 1)]);
    std::copy(m_pCurrent.get(), m_pCurrent.get() + m_nCurrentFill, block->m_pInput.get());
  } else {
    block->m_pInput = std::move(m_pCurrent);
    block->m_bOwnsFullRoom = true;
  }
  m_nBytesIn += m_nCurrentFill;
  m_nCurrentFill = 0;
  PushOut(block);
  Schedule(block);
  if (!last && !keepRoom) {
    if (m_aSpare.empty()) {
      m_pCurrent = AllocateBlock();
    } else {
      m_pCurrent = std::move(m_aSpare.back());
      m_aSpare.pop_back();
    }
  }
  return WriteFinishedBlocks();
}

void CParallelDeflater::Schedule(const std::shared_ptr<SBlock>& block) {
  SRunQueue& queue = *m_pRunQueue;
  {
    std::lock_guard lock(queue.m_mutex);
    if (queue.m_nRunning >= queue.m_nLimit) {
      queue.m_queWaiting.push_back(block);
      return;
    }
    ++queue.m_nRunning;
  }
  try {
    m_pPool->AddJob([runQueue = m_pRunQueue, first = block] {
      // A block the writer has compressed itself meanwhile is passed over
      // at once.
      for (std::shared_ptr<SBlock> next = first; next;) {
        next->Run();
        std::lock_guard lock(runQueue->m_mutex);
        if (runQueue->m_queWaiting.empty()) {
          --runQueue->m_nRunning;
          next.reset();
        } else {
          next = std::move(runQueue->m_queWaiting.front());
          runQueue->m_queWaiting.pop_front();
        }
      }
    });
  } catch (const std::bad_alloc&) {
    // The writer compresses the block itself when it is its turn.
    std::lock_guard lock(queue.m_mutex);
    --queue.m_nRunning;
  }
}

std::size_t CParallelDeflater::WorkOf(const SBlock& block) {
  return block.m_pInput || block.m_pSharedInput != nullptr ? block.m_nInput : 0;
}

void CParallelDeflater::PushOut(const std::shared_ptr<SBlock>& block) {
  m_queOut.push_back(block);
  m_nWorkOut += WorkOf(*block);
}

bool CParallelDeflater::TooMuchOut() const {
  return m_nWorkOut > m_nMaximumOut * m_nBlockBytes || m_queOut.size() > kBlocksPerFullBlockOut * m_nMaximumOut;
}

bool CParallelDeflater::WriteFinishedBlocks() {
  // Finished blocks go out at once; the writer waits only when too much
  // is out.
  while (!m_queOut.empty() && (TooMuchOut() || m_queOut.front()->IsDone())) {
    if (!WriteOldest()) {
      return false;
    }
  }
  return true;
}

bool CParallelDeflater::PutCopy(const char* bytes, std::size_t count) {
  while (count > 0) {
    const std::span<char> room = GetFreeRoom();
    if (room.empty()) {
      return false;
    }
    const std::size_t part = std::min(count, room.size());
    std::copy(bytes, bytes + part, room.data());
    if (!Commit(part)) {
      return false;
    }
    bytes += part;
    count -= part;
  }
  return true;
}

bool CParallelDeflater::AppendShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count,
                                     long holders) {
  if (m_bFailed || m_bFinished) {
    return false;
  }
  if (count < kSmallestSharedBytes) {
    return PutCopy(bytes, count);
  }
  if (m_nCurrentFill > 0 && !Submit(false)) {
    return false;
  }
  const auto found = m_mapSharedRuns.find(bytes);
  SSharedRun* run = found != m_mapSharedRuns.end() && found->second.m_nCount == count ? &found->second : nullptr;
  SSharedRun first;
  const bool keep = run == nullptr && holders > 1;
  if (keep) {
    first.m_pOwner = owner;
    first.m_nCount = count;
    if (m_readBack) {
      first.m_pWritten = std::make_shared<SWrittenRun>();
    }
  }
  if (run != nullptr && run->m_pWritten) {
    // The first time's blocks are all ahead in the queue: by this block's
    // turn they are in the target.
    auto block = std::make_shared<SBlock>();
    block->m_pReadBack = run->m_pWritten;
    block->m_nInput = count;
    m_nBytesIn += count;
    PushOut(block);
    if (--run->m_nUsesLeft <= 0) {
      m_mapSharedRuns.erase(found);
    }
    return WriteFinishedBlocks();
  }
  for (std::size_t offset = 0, k = 0; offset < count; offset += m_nBlockBytes, ++k) {
    auto block = std::make_shared<SBlock>();
    block->m_iLevel = m_iLevel;
    block->m_nInput = std::min(m_nBlockBytes, count - offset);
    if (run != nullptr) {
      block->m_pSameAs = run->m_apBlocks[k];
    } else {
      block->m_pSharedInput = bytes + offset;
      block->m_pOwner = owner;
      block->m_bKeptForReuse = keep && !first.m_pWritten;
      block->m_pWrittenInto = first.m_pWritten;
      block->m_bStartsRun = offset == 0;
      Schedule(block);
    }
    m_nBytesIn += block->m_nInput;
    PushOut(block);
    if (block->m_bKeptForReuse) {
      first.m_apBlocks.push_back(block);
    }
    if (!WriteFinishedBlocks()) {
      return false;
    }
  }
  if (keep) {
    first.m_nUsesLeft = holders - 1;
    m_mapSharedRuns.insert_or_assign(bytes, std::move(first));
  } else if (run != nullptr && --run->m_nUsesLeft <= 0) {
    m_mapSharedRuns.erase(found);
  }
  return true;
}

bool CParallelDeflater::WriteOldest() {
  const std::shared_ptr<SBlock> block = m_queOut.front();
  m_queOut.pop_front();
  m_nWorkOut -= WorkOf(*block);
  block->Run();
  if (block->m_bFailed) {
    m_bFailed = true;
    return false;
  }
  if (!WriteHeader()) {
    return false;
  }
  if (block->m_pReadBack) {
    return WriteReadBack(*block->m_pReadBack);
  }
  SWrittenRun* const place = block->m_pWrittenInto.get();
  if (place != nullptr && block->m_bStartsRun) {
    place->m_nStart = m_nBytesOut;
  }
  const SBlock& source = block->GetSource();
  for (const std::vector<char>& piece : source.m_aOutput) {
    if (!WriteBytes(piece.data(), piece.size())) {
      return false;
    }
  }
  m_nCheck = static_cast<std::uint32_t>(
      adler32_combine(m_nCheck, source.m_nCheck, static_cast<z_off_t>(source.m_nInput)));
  if (place != nullptr) {
    place->m_nEnd = m_nBytesOut;
    place->m_nCheck = static_cast<std::uint32_t>(
        adler32_combine(place->m_nCheck, source.m_nCheck, static_cast<z_off_t>(source.m_nInput)));
    place->m_nInput += source.m_nInput;
  }
  if (block->m_bOwnsFullRoom && m_aSpare.size() < 2) {
    m_aSpare.push_back(std::move(block->m_pInput));
  }
  return true;
}

bool CParallelDeflater::WriteReadBack(const SWrittenRun& run) {
  // The target's own buffer goes out first, so that it can give back all
  // it was written.
  if (!m_pTarget->flush()) {
    m_bFailed = true;
    return false;
  }
  const std::uint64_t length = run.m_nEnd - run.m_nStart;
  m_abReadBack.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadBackPieceBytes, length)));
  for (std::uint64_t at = run.m_nStart; at < run.m_nEnd;) {
    const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(m_abReadBack.size(), run.m_nEnd - at));
    if (!m_readBack(at, m_abReadBack.data(), part)) {
      m_bFailed = true;
      return false;
    }
    if (!WriteBytes(m_abReadBack.data(), part)) {
      return false;
    }
    at += part;
  }
  m_nCheck = static_cast<std::uint32_t>(adler32_combine(m_nCheck, run.m_nCheck, static_cast<z_off_t>(run.m_nInput)));
  return true;
}

std::unique_ptr<char[]> CParallelDeflater::AllocateBlock() const {
  // Not zeroed: every byte is written before it is read.
  return std::unique_ptr<char[]>(new char[m_nBlockBytes]);
}

bool CParallelDeflater::WriteHeader() {
  if (m_bHeaderWritten) {
    return true;
  }
  const std::uint16_t header = ZlibHeader(m_iLevel);
  const char bytes[2] = {static_cast<char>(header >> 8), static_cast<char>(header & 0xFF)};
  m_bHeaderWritten = WriteBytes(bytes, sizeof(bytes));
  return m_bHeaderWritten;
}

bool CParallelDeflater::WriteBytes(const char* bytes, std::size_t count) {
  if (count > 0 && !m_pTarget->write(bytes, static_cast<std::streamsize>(count))) {
    m_bFailed = true;
    return false;
  }
  m_nBytesOut += count;
  return true;
}

bool CParallelDeflater::Finish() {
  if (m_bFinished || m_bFailed) {
    return !m_bFailed && m_bFinished;
  }
  m_bFinished = true;
  if (!Submit(true)) {
    return false;
  }
  while (!m_queOut.empty()) {
    if (!WriteOldest()) {
      return false;
    }
  }
  const char check[4] = {static_cast<char>(m_nCheck >> 24), static_cast<char>(m_nCheck >> 16),
                         static_cast<char>(m_nCheck >> 8), static_cast<char>(m_nCheck)};
  return WriteBytes(check, sizeof(check));
}

}  // namespace utilities
