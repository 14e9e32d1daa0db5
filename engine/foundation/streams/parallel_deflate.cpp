#include "engine/foundation/streams/parallel_deflate.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <mutex>
#include <new>
#include <ostream>
#include <type_traits>
#include <utility>

#include "engine/foundation/streams/adler32.h"
#include "engine/foundation/threads/thread_pool.h"
#include "platform/processes.h"
#include "platform/vector_registers.h"

namespace utilities {
namespace {

// Shared bytes shorter than two deflate windows are put as a copy: blocks
// of their own would not pay.
constexpr std::size_t kSmallestSharedBytes = std::size_t{1} << 16;
constexpr int kWindowBits = 15;
// zlib counts a call's bytes in 32 bits.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;
constexpr std::size_t kOutputPieceBytes = std::size_t{1} << 16;
constexpr std::size_t kFirstPieceMarginShare = 16;
constexpr std::size_t kFirstPieceMarginBytes = 1024;
constexpr std::size_t kReadBackPieceBytes = std::size_t{1} << 20;
// A block filled less than this share of its room is copied into a buffer
// of its own size, so that many short blocks out hold little memory.
constexpr std::size_t kShortBlockShare = 4;
// Blocks out at most, per full block's worth of bytes allowed out: short
// blocks each hold their output and a little more.
constexpr std::size_t kBlocksPerFullBlockOut = 8;
// Blocks to compress or to write out at most, per core (see the
// constructor); each holds at most its input and output.
constexpr std::size_t kBlocksOutPerCore = 12;
// Full blocks' worth of output that the blocks compressed and waiting
// for the writer hold at most (a block being compressed counts as its
// input), per block compressed at once, and a few more: the blocks out
// beyond them wait for a core without output of their own. A block's
// output is most of its input for logger values, so the compressed blocks
// waiting while the writer is busy writing (it writes at about the rate
// that five cores compress) were the save's largest memory beside the
// workbook (17 MB on a mast of four times the ten-year rows), for no
// time: a worker that would start a block beyond them waits for the
// writer, which has work of its own. Output bytes rather than blocks, so
// that blocks that compress well, or the short blocks of short columns,
// keep as many blocks ahead of a core held back by the system.
constexpr std::size_t kOutputsHeldPerCore = 5;
constexpr std::size_t kOutputsHeldBeside = 2;


// The output most often fits in one piece a little larger than the input
// (ISA-L slows down when it has to stop for room); what does not comes in
// further pieces.
std::size_t FirstOutputBytes(std::size_t input) {
  return input + input / kFirstPieceMarginShare + kFirstPieceMarginBytes;
}

// Makes the bytes of a piece without zeroing them: ISA-L writes them
// before anything reads them, and zeroing every block's room cost a few
// percent of a save.
template <typename T>
struct SUnzeroedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = SUnzeroedAllocator<U>;
  };
  SUnzeroedAllocator() = default;
  template <typename U>
  SUnzeroedAllocator(const SUnzeroedAllocator<U>& /*other*/) noexcept {}
  template <typename U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... TArgs>
  void construct(U* place, TArgs&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<TArgs>(args)...);
  }
};

using COutputPiece = std::vector<char, SUnzeroedAllocator<char>>;

// ISA-L's level 0, or else its level 3: the levels between give bytes that
// follow where the stream's state lies (kWorkbookDeflateLevel).
int LevelOfTheInputAlone(int level) { return level <= ISAL_DEF_MIN_LEVEL ? ISAL_DEF_MIN_LEVEL : ISAL_DEF_MAX_LEVEL; }

// The two header bytes of a zlib stream at the level (RFC 1950: 32 KiB window,
// no dictionary, the level's flag, the check bits).
std::uint16_t ZlibHeader(int level) {
  // ISA-L's levels are zlib's fastest (0, 1) and fast ones.
  const unsigned levelFlag = level < 2 ? 0 : 1;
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

// ISA-L's stream and the room its level needs (some 400 KiB): made once
// for each block compressed at the same time rather than for every block.
struct CParallelDeflater::SIsalState {
  isal_zstream m_stream{};
  std::vector<std::uint8_t> m_abLevel = std::vector<std::uint8_t>(ISAL_DEF_LVL3_DEFAULT);
};

// Blocks waiting for a core: each job the pool runs compresses its block
// and then the oldest waiting one, until none waits.
// It keeps the ISA-L states of the blocks compressed, for the next ones:
// no more than blocks compressed at once (the workers' and the writer's).
struct CParallelDeflater::SRunQueue {
  std::mutex m_mutex;
  std::deque<std::shared_ptr<SBlock>> m_queWaiting;
  std::size_t m_nRunning = 0;
  std::size_t m_nLimit = 1;
  // The bytes held by the blocks a worker took that the writer has not
  // written yet, and how many there may be (kOutputsHeldPerCore); the
  // full blocks' pieces kept for them.
  std::size_t m_nHeldBytes = 0;
  std::size_t m_nHeldLimitBytes = 1;
  std::size_t m_nSpareOutputsKept = 1;

  // Under the mutex: a worker takes the block.
  void Hold(SBlock& block);
  // Under the mutex: the block's output is made, and counts in place of
  // its input.
  void Made(SBlock& block);
  // Under the mutex: the writer is done with the block.
  void Unhold(SBlock& block);
  std::vector<std::unique_ptr<SIsalState>> m_apSpareStates;
  // First output pieces of full blocks written, for the next full blocks:
  // used again rather than freed, so that no block's output faults in
  // fresh pages. A short block never holds a full one's room.
  std::vector<COutputPiece> m_aSpareOutputs;
  std::size_t m_nSpareOutputBytes = 0;

  std::unique_ptr<SIsalState> TakeState() {
    {
      std::lock_guard lock(m_mutex);
      if (!m_apSpareStates.empty()) {
        std::unique_ptr<SIsalState> state = std::move(m_apSpareStates.back());
        m_apSpareStates.pop_back();
        return state;
      }
    }
    return std::make_unique<SIsalState>();
  }
  void GiveState(std::unique_ptr<SIsalState> state) {
    std::lock_guard lock(m_mutex);
    m_apSpareStates.push_back(std::move(state));
  }
  // A first output piece of `bytes`: a spare one for a full block.
  COutputPiece TakeOutput(std::size_t bytes) {
    COutputPiece piece;
    if (bytes == m_nSpareOutputBytes) {
      std::lock_guard lock(m_mutex);
      if (!m_aSpareOutputs.empty()) {
        piece = std::move(m_aSpareOutputs.back());
        m_aSpareOutputs.pop_back();
      }
    }
    piece.resize(bytes);
    return piece;
  }
  // No more are kept than blocks may hold their output at once: each
  // block written makes room for the next, which takes its piece, and no
  // piece goes back to the allocator to be made afresh by the next block.
  void GiveOutput(COutputPiece piece) {
    if (piece.capacity() < m_nSpareOutputBytes) {
      return;
    }
    std::lock_guard lock(m_mutex);
    if (m_aSpareOutputs.size() < m_nSpareOutputsKept) {
      m_aSpareOutputs.push_back(std::move(piece));
    }
  }
};

struct CParallelDeflater::SBlock {
  // Where its ISA-L state comes from (shared: a worker may outlive the
  // deflater).
  std::shared_ptr<SRunQueue> m_pStates;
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
  std::vector<COutputPiece> m_aOutput;
  std::uint32_t m_nCheck = 1;
  int m_iLevel = 0;
  // Ends the deflate data (else the block ends on a byte boundary).
  bool m_bLast = false;
  // Taken by a worker, counted among the outputs held with these bytes
  // (under the run queue's mutex).
  bool m_bHeld = false;
  std::size_t m_nHeldBytes = 0;
  // Of the output, once compressed.
  std::size_t m_nOutputBytes = 0;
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
    const auto* input =
        reinterpret_cast<const std::uint8_t*>(m_pSharedInput != nullptr ? m_pSharedInput : m_pInput.get());
    m_nCheck = ContinueAdler32(1, input, m_nInput);
    std::unique_ptr<SIsalState> state = m_pStates->TakeState();
    const bool compressed = Deflate(*state, input, m_aOutput);
    // ISA-L leaves the wide registers' upper halves in use.
    platform::ClearWideVectorUppers();
    m_pStates->GiveState(std::move(state));
    if (compressed && m_bKeptForReuse && !m_aOutput.empty()) {
      m_aOutput.back().shrink_to_fit();
    }
    m_nOutputBytes = OutputBytes(m_aOutput);
    return compressed;
  }

  static std::size_t OutputBytes(const std::vector<COutputPiece>& output) {
    std::size_t bytes = 0;
    for (const COutputPiece& piece : output) {
      bytes += piece.size();
    }
    return bytes;
  }

  // The block's bytes deflated at its level into `output`.
  bool Deflate(SIsalState& state, const std::uint8_t* input, std::vector<COutputPiece>& output) const {
    isal_zstream& z = state.m_stream;
    // A stream of its own: nothing before the block's start is matched.
    isal_deflate_init(&z);
    z.level = static_cast<std::uint32_t>(m_iLevel);
    z.level_buf = state.m_abLevel.data();
    z.level_buf_size = static_cast<std::uint32_t>(state.m_abLevel.size());
    z.flush = SYNC_FLUSH;
    z.end_of_stream = m_bLast ? 1 : 0;
    z.next_in = const_cast<std::uint8_t*>(input);
    z.avail_in = static_cast<std::uint32_t>(m_nInput);
    bool compressed = true;
    for (bool first = true; compressed; first = false) {
      COutputPiece& piece = output.emplace_back(first ? m_pStates->TakeOutput(FirstOutputBytes(m_nInput))
                                                      : COutputPiece(kOutputPieceBytes));
      z.next_out = reinterpret_cast<std::uint8_t*>(piece.data());
      z.avail_out = static_cast<std::uint32_t>(piece.size());
      const std::uint32_t takenBefore = z.total_in;
      const auto stateBefore = z.internal_state.state;
      // A call that takes nothing, gives nothing and stands where it stood
      // would never end.
      compressed = isal_deflate(&z) == COMP_OK && (z.total_in != takenBefore || z.avail_out < piece.size() ||
                                                   z.internal_state.state != stateBefore);
      piece.resize(piece.size() - z.avail_out);
      if (piece.empty()) {
        output.pop_back();
      }
      // The flush's empty stored block (or the last block) is out once the
      // stream waits for a new block's header (or has ended).
      if (z.avail_in == 0 && z.internal_state.state == (m_bLast ? ZSTATE_END : ZSTATE_NEW_HDR)) {
        break;
      }
    }
    return compressed;
  }
};

void CParallelDeflater::SRunQueue::Hold(SBlock& block) {
  block.m_bHeld = true;
  block.m_nHeldBytes = block.m_nInput;
  m_nHeldBytes += block.m_nHeldBytes;
}

void CParallelDeflater::SRunQueue::Made(SBlock& block) {
  if (block.m_bHeld) {
    m_nHeldBytes = m_nHeldBytes - block.m_nHeldBytes + block.m_nOutputBytes;
    block.m_nHeldBytes = block.m_nOutputBytes;
  }
}

void CParallelDeflater::SRunQueue::Unhold(SBlock& block) {
  if (block.m_bHeld) {
    m_nHeldBytes -= block.m_nHeldBytes;
    block.m_bHeld = false;
    block.m_nHeldBytes = 0;
  }
}

CParallelDeflater::CParallelDeflater(std::ostream& target, task_manager::CThreadPool& pool, int level,
                                     std::size_t blockBytes)
    : m_pTarget(&target),
      m_pPool(&pool),
      m_iLevel(LevelOfTheInputAlone(level)),
      m_nBlockBytes(std::clamp<std::size_t>(blockBytes, 1, kLargestBlock)),
      // The blocks are written in order, so a worker (or the writer) that
      // the system holds back on a busy machine leaves the other cores
      // without work once the blocks out are used up. A scheduler's slice
      // there (several milliseconds) is a few blocks of every core's work:
      // on five loaded cores, a mast of four times the ten-year rows
      // opened and saved in 0.8-0.9 of the time it took with two per core.
      m_nMaximumOut(kBlocksOutPerCore *
                        std::min<std::size_t>(pool.GetWorkerCount(), platform::GetUsableProcessorCount()) +
                    3),
      m_pRunQueue(std::make_shared<SRunQueue>()),
      m_pCurrent(AllocateBlock()) {
  m_pRunQueue->m_nLimit =
      std::max<std::size_t>(1, std::min<std::size_t>(pool.GetWorkerCount(), platform::GetUsableProcessorCount()));
  m_pRunQueue->m_nHeldLimitBytes = (kOutputsHeldPerCore * m_pRunQueue->m_nLimit + kOutputsHeldBeside) * m_nBlockBytes;
  // As many as blocks may hold output: all of them when the blocks
  // compress well.
  m_pRunQueue->m_nSpareOutputsKept = m_nMaximumOut;
  m_pRunQueue->m_nSpareOutputBytes = FirstOutputBytes(m_nBlockBytes);
}

CParallelDeflater::~CParallelDeflater() {
  for (const std::shared_ptr<SBlock>& block : m_queOut) {
    block->m_bDropped = true;
  }
  // No worker may take them once no writer makes room (and each refers to
  // the queue that holds it).
  std::lock_guard lock(m_pRunQueue->m_mutex);
  m_pRunQueue->m_queWaiting.clear();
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
  block->m_pStates = m_pRunQueue;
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
    if (queue.m_nRunning >= queue.m_nLimit || queue.m_nHeldBytes >= queue.m_nHeldLimitBytes) {
      queue.m_queWaiting.push_back(block);
      return;
    }
    ++queue.m_nRunning;
    queue.Hold(*block);
  }
  StartJob(block);
}

void CParallelDeflater::StartJob(const std::shared_ptr<SBlock>& first) {
  try {
    m_pPool->AddJob([runQueue = m_pRunQueue, first] {
      for (std::shared_ptr<SBlock> next = first; next;) {
        next->Run();
        std::lock_guard lock(runQueue->m_mutex);
        runQueue->Made(*next);
        if (runQueue->m_queWaiting.empty() || runQueue->m_nHeldBytes >= runQueue->m_nHeldLimitBytes) {
          --runQueue->m_nRunning;
          next.reset();
        } else {
          next = std::move(runQueue->m_queWaiting.front());
          runQueue->m_queWaiting.pop_front();
          runQueue->Hold(*next);
        }
      }
    });
  } catch (const std::bad_alloc&) {
    // The writer compresses the block itself when it is its turn.
    std::lock_guard lock(m_pRunQueue->m_mutex);
    --m_pRunQueue->m_nRunning;
    m_pRunQueue->Unhold(*first);
  }
}

void CParallelDeflater::Release(const std::shared_ptr<SBlock>& block) {
  std::shared_ptr<SBlock> start;
  {
    std::lock_guard lock(m_pRunQueue->m_mutex);
    SRunQueue& queue = *m_pRunQueue;
    queue.Unhold(*block);
    // The room made goes to the oldest block waiting, on a worker of its
    // own where fewer are running than may.
    if (queue.m_queWaiting.empty() || queue.m_nRunning >= queue.m_nLimit ||
        queue.m_nHeldBytes >= queue.m_nHeldLimitBytes) {
      return;
    }
    start = std::move(queue.m_queWaiting.front());
    queue.m_queWaiting.pop_front();
    ++queue.m_nRunning;
    queue.Hold(*start);
  }
  StartJob(start);
}

// A block out not taken by a worker yet is the oldest in the queue.
void CParallelDeflater::TakeOutOfQueue(const std::shared_ptr<SBlock>& block) {
  std::lock_guard lock(m_pRunQueue->m_mutex);
  std::deque<std::shared_ptr<SBlock>>& waiting = m_pRunQueue->m_queWaiting;
  if (!waiting.empty() && waiting.front() == block) {
    waiting.pop_front();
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
    block->m_pStates = m_pRunQueue;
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
  if (!block->IsDone()) {
    TakeOutOfQueue(block);
  }
  block->Run();
  Release(block);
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
  for (const COutputPiece& piece : source.m_aOutput) {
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
  // A block whose output is given out again keeps it until its last use.
  if (&source == block.get() && !block->m_bKeptForReuse && !block->m_aOutput.empty()) {
    m_pRunQueue->GiveOutput(std::move(block->m_aOutput.front()));
    block->m_aOutput.clear();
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
