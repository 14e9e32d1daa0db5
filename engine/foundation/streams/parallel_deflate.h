#pragma once
// One zlib stream (header, deflate data, Adler-32 check) compressed on
// every core, as pigz makes its streams: the bytes are cut into blocks,
// each block is deflated on its own by ISA-L on the thread pool and ends on a byte
// boundary (a sync flush; the last block ends the deflate data); the
// blocks' checksums are combined. The blocks are written to the target in
// order, so any zlib reader inflates the result as one stream. No block
// reaches back before its own start (a percent or so of size at 256 KiB
// blocks), so that a reader can inflate them on every core too, and the
// same input always deflates to the same block. Memory stays bounded: at
// most a dozen blocks per core are in the pool or waiting to be written,
// and those compressed hold no more output than five full blocks per
// core. No more blocks are compressed at once than there are cores, oldest
// first, so that the block the writer waits for is never time-sliced with
// younger ones.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace task_manager {
class CThreadPool;
}

namespace utilities {

// ISA-L's level of the workbook file: the one of its levels whose bytes
// depend on the input alone. Its levels 1 and 2 match with a search that,
// on processors with AVX-512, now and then chooses otherwise by where the
// stream's state lies in memory, so that the same bytes deflated in another
// process, or by another of the states kept for the next blocks, came out
// as other bytes (bench/isal_repeat). It takes about a tenth more
// processor time than level 2 (see the workbook file benchmark's sizes and
// times by engine and level).
inline constexpr int kWorkbookDeflateLevel = 3;
// Small enough that the blocks in flight on every core hold little memory.
inline constexpr std::size_t kWorkbookDeflateBlockBytes = std::size_t{1} << 18;

class CParallelDeflater {
 public:
  // Reads `count` bytes of what the deflater wrote to its target, from
  // `offset` counted from the first byte it wrote; false when they cannot
  // be had.
  using FWrittenBytesReader = std::function<bool(std::uint64_t offset, char* bytes, std::size_t count)>;

  // Nothing is written before the first block is full or the stream ends.
  // ISA-L's levels 0 and 3 are taken as they are; 1 and 2, whose bytes
  // follow where the state lies (kWorkbookDeflateLevel), and a level
  // beyond ISA-L's are taken as 3, a level below its as 0. Throws
  // std::bad_alloc when the first block cannot be had.
  CParallelDeflater(std::ostream& target, task_manager::CThreadPool& pool, int level = kWorkbookDeflateLevel,
                    std::size_t blockBytes = kWorkbookDeflateBlockBytes);
  CParallelDeflater(const CParallelDeflater&) = delete;
  CParallelDeflater& operator=(const CParallelDeflater&) = delete;
  // Blocks not started yet are dropped; the target is not written.
  ~CParallelDeflater();

  // The free room of the current block, where the next bytes go; empty
  // once the stream failed or ended.
  std::span<char> GetFreeRoom();
  // `count` bytes were put into the free room; a full block goes to the
  // pool. False when a block or the target failed.
  bool Commit(std::size_t count);
  // Takes in `count` bytes of `owner` after the bytes put so far, without
  // copying them. They are cut into blocks of their own, the first on a
  // block boundary, so the same bytes met again give out the compressed
  // blocks of their first time instead of being compressed again: read
  // back from the target where it can give them (SetReadBack), else kept
  // in memory while another of the `holders` may still come. Small blocks
  // are put as a copy. The owner must not change the bytes until Finish.
  bool AppendShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count, long holders);
  // The target gives back what it was written (a file being written): the
  // compressed bytes of shared bytes met again are read back from it, so
  // that no compressed block is held once it is written. Before the first
  // shared bytes; a failed read fails the stream.
  void SetReadBack(FWrittenBytesReader reader) { m_readBack = std::move(reader); }
  // Ends the stream: the last block, every block still out, the check.
  // False when zlib or the target failed at any point.
  bool Finish();

  // Every byte put so far, compressed or not yet.
  std::uint64_t GetBytesIn() const { return m_nBytesIn + m_nCurrentFill; }
  std::uint64_t GetBytesOut() const { return m_nBytesOut; }

 private:
  struct SBlock;
  struct SWrittenRun;
  struct SRunQueue;
  struct SIsalState;
  // Shared bytes met once, that may come again: their blocks, or where
  // their compressed bytes went in the target.
  struct SSharedRun {
    std::shared_ptr<const void> m_pOwner;
    std::size_t m_nCount = 0;
    std::vector<std::shared_ptr<SBlock>> m_apBlocks;
    std::shared_ptr<SWrittenRun> m_pWritten;
    long m_nUsesLeft = 0;
  };
  std::unique_ptr<char[]> AllocateBlock() const;
  // Hands a block to the pool, or queues it behind the ones running while
  // every core has one.
  void Schedule(const std::shared_ptr<SBlock>& block);
  // A job of the pool that compresses the block and then the oldest
  // waiting ones while outputs may be held.
  void StartJob(const std::shared_ptr<SBlock>& first);
  // The block is on its way to the target: its output no longer counts
  // against those held, and a block waiting may start in its place.
  void Release(const std::shared_ptr<SBlock>& block);
  // The oldest block, not taken by a worker yet, leaves the queue of those
  // waiting: the writer compresses it itself.
  void TakeOutOfQueue(const std::shared_ptr<SBlock>& block);
  // Hands the current block to the pool and starts a new one.
  bool Submit(bool last);
  // The bytes a block still has to have compressed: none for one that
  // gives out other output again.
  static std::size_t WorkOf(const SBlock& block);
  void PushOut(const std::shared_ptr<SBlock>& block);
  // Out are more bytes to compress than a dozen blocks per core, or more
  // blocks than their output should hold. Bytes rather than blocks, so
  // that short blocks (a short column's arrays) keep every core as busy
  // as full ones.
  bool TooMuchOut() const;
  // Writes out the blocks already compressed, and waits for the oldest
  // while too much is out.
  bool WriteFinishedBlocks();
  // Puts a copy of the bytes, as the free room takes them.
  bool PutCopy(const char* bytes, std::size_t count);
  // Writes the oldest block out once it is compressed (compressing it here
  // when no worker has started it).
  bool WriteOldest();
  bool WriteBytes(const char* bytes, std::size_t count);
  // Writes a run's compressed bytes again, as the target gives them back.
  bool WriteReadBack(const SWrittenRun& run);
  // Writes the header once, before the first bytes of the stream.
  bool WriteHeader();

  std::ostream* m_pTarget;
  task_manager::CThreadPool* m_pPool;
  int m_iLevel;
  std::size_t m_nBlockBytes;
  std::size_t m_nMaximumOut;
  // Shared with the pool's jobs, which may outlive the deflater.
  std::shared_ptr<SRunQueue> m_pRunQueue;
  std::unique_ptr<char[]> m_pCurrent;
  std::size_t m_nCurrentFill = 0;
  std::deque<std::shared_ptr<SBlock>> m_queOut;
  std::size_t m_nWorkOut = 0;
  // Input buffers of written blocks, used again.
  std::vector<std::unique_ptr<char[]>> m_aSpare;
  // By the bytes' address.
  std::map<const char*, SSharedRun> m_mapSharedRuns;
  FWrittenBytesReader m_readBack;
  std::vector<char> m_abReadBack;
  std::uint32_t m_nCheck = 1;
  std::uint64_t m_nBytesIn = 0;
  std::uint64_t m_nBytesOut = 0;
  bool m_bHeaderWritten = false;
  bool m_bFailed = false;
  bool m_bFinished = false;
};

}  // namespace utilities
