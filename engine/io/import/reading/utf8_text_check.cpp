#include "engine/io/import/reading/utf8_text_check.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/reading/line_scanning.h"
#include "platform/mapped_file.h"
#include "platform/processes.h"
#include "platform/text_conversion.h"

namespace aeolyx_engine_lib {
namespace {

// Small enough that the jobs share out the text beyond the window evenly.
constexpr std::size_t kPieceBytes = std::size_t{2} << 20;
// The blocks a piece is read and checked in: small enough to stay in a
// core's cache.
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;
constexpr std::size_t kLongestSequence = 4;

}  // namespace

struct CUtf8TextCheck::SPieces {
  const platform::CMappedFile* file = nullptr;
  // In text order, with the blocks each was checked in.
  std::vector<std::string_view> pieces;
  std::vector<std::vector<SLineBlock>> blocks;
  // The order in which the pieces are taken: those of the window first.
  std::vector<std::size_t> order;
  std::size_t windowPieces = 0;
  std::atomic<bool> utf8{true};
  // Of the window's pieces alone, so that the verdict on the window does
  // not hang on how far the jobs got beyond it.
  std::atomic<bool> windowUtf8{true};
  std::atomic<bool> lineBlocks{true};

  std::mutex mutex;
  std::condition_variable checked;
  std::size_t taken = 0;  // of `order`
  std::size_t running = 0;
  std::size_t windowDone = 0;
  std::size_t done = 0;
  bool stopped = false;
  std::exception_ptr failure;

  // The next piece in `order` before `limit`; false when none is left or
  // the check stopped.
  bool Take(std::size_t limit, std::size_t& position) {
    std::lock_guard lock(mutex);
    if (stopped || taken >= limit) {
      return false;
    }
    position = taken++;
    ++running;
    return true;
  }

  void Finish(std::size_t position, std::exception_ptr thrown) {
    bool awaited = false;
    {
      std::lock_guard lock(mutex);
      --running;
      ++done;
      if (position < windowPieces) {
        ++windowDone;
      }
      if (thrown && !failure) {
        failure = std::move(thrown);
      }
      // Only a waiter that can go on is woken.
      awaited = (position < windowPieces && windowDone == windowPieces) || done == order.size() ||
                (stopped && running == 0);
    }
    if (awaited) {
      checked.notify_all();
    }
  }

  // Takes and checks the window's pieces, or all, in turn, then waits
  // until they are checked; rethrows what a check threw.
  void CheckUntilDone(bool windowOnly, std::vector<char>& block) {
    const std::size_t count = windowOnly ? windowPieces : order.size();
    for (std::size_t position = 0; Take(count, position);) {
      CheckTaken(position, block);
    }
    std::unique_lock lock(mutex);
    checked.wait(lock, [&] { return (windowOnly ? windowDone : done) == count; });
    if (failure) {
      std::rethrow_exception(failure);
    }
  }

  void CheckTaken(std::size_t position, std::vector<char>& block) {
    std::exception_ptr thrown;
    try {
      if (!CheckPiece(order[position], block) && position < windowPieces) {
        windowUtf8.store(false, std::memory_order_relaxed);
      }
    } catch (...) {
      thrown = std::current_exception();
    }
    Finish(position, std::move(thrown));
  }

  // False when the piece is not UTF-8; true too when another piece's check
  // found a byte that is not and this one stopped.
  bool CheckPiece(std::size_t index, std::vector<char>& block) {
    std::string_view piece = pieces[index];
    while (!piece.empty() && utf8.load(std::memory_order_relaxed)) {
      // A block with the first bytes of the next, cut after its last line
      // feed, else before the start of the last sequence it may hold in
      // part (a byte that does not continue a sequence): well-formed
      // pieces side by side are the well-formed whole, and no sequence is
      // longer than four bytes or spans a line break.
      const std::size_t read = std::min(piece.size(), block.size());
      file->CopyBytes(piece.data(), piece.data() + read, block.data());
      std::size_t cut = read;
      if (read > kBlockBytes) {
        const std::size_t lineFeed = std::string_view(block.data(), kBlockBytes).rfind('\n');
        if (lineFeed != std::string_view::npos) {
          cut = lineFeed + 1;
        } else {
          lineBlocks.store(false, std::memory_order_relaxed);
          cut = kBlockBytes;
          while (cut > kBlockBytes - kLongestSequence && (static_cast<unsigned char>(block[cut]) & 0xC0) == 0x80) {
            --cut;
          }
        }
      }
      if (platform::FindNonUtf8Byte(std::string_view(block.data(), cut)) != cut) {
        utf8.store(false, std::memory_order_relaxed);
        return false;
      }
      blocks[index].push_back(
          {piece.data(), piece.data() + cut, import_scanning::CountLinesOfPiece(block.data(), block.data() + cut)});
      piece.remove_prefix(cut);
    }
    return true;
  }
};

CUtf8TextCheck::CUtf8TextCheck(std::string_view text, const platform::CMappedFile& file, const char* windowEnd,
                               const char* windowTail)
    : m_pPieces(std::make_shared<SPieces>()) {
  SPieces& pieces = *m_pPieces;
  pieces.file = &file;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t lineEnd = text.find('\n', begin + kPieceBytes);
    const std::size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    pieces.pieces.push_back(text.substr(begin, end - begin));
    begin = end;
  }
  // Finding the ends mapped a little around each of them.
  file.Release(text.data(), text.data() + text.size());
  pieces.blocks.resize(pieces.pieces.size());
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < pieces.pieces.size(); ++i) {
    const std::string_view piece = pieces.pieces[i];
    const bool inWindow = piece.data() < windowEnd || piece.data() + piece.size() > windowTail;
    (inWindow ? pieces.order : rest).push_back(i);
  }
  pieces.windowPieces = pieces.order.size();
  pieces.order.insert(pieces.order.end(), rest.begin(), rest.end());

  // One job of the pool runs the others on every core at once: the pool
  // starts its jobs one after the other, a worker waking the next, which on
  // a busy machine takes milliseconds a job.
  const std::size_t jobs = std::min<std::size_t>(platform::GetUsableProcessorCount(), pieces.order.size()) - 1;
  if (jobs > 0) {
    task_manager::g_ThreadPool.AddJob([shared = m_pPieces, jobs] {
      utilities::RunPieces(jobs, true, [&shared](std::size_t) {
        std::vector<char> block(kBlockBytes + kLongestSequence);
        for (std::size_t position = 0; shared->Take(shared->order.size(), position);) {
          shared->CheckTaken(position, block);
        }
      });
    });
  }
}

CUtf8TextCheck::~CUtf8TextCheck() {
  std::unique_lock lock(m_pPieces->mutex);
  m_pPieces->stopped = true;
  m_pPieces->checked.wait(lock, [this] { return m_pPieces->running == 0; });
}

bool CUtf8TextCheck::IsWindowUtf8() {
  std::vector<char> block(kBlockBytes + kLongestSequence);
  m_pPieces->CheckUntilDone(true, block);
  return m_pPieces->windowUtf8.load();
}

bool CUtf8TextCheck::IsUtf8Throughout(std::vector<SLineBlock>& blocks) {
  blocks.clear();
  std::vector<char> block(kBlockBytes + kLongestSequence);
  m_pPieces->CheckUntilDone(false, block);
  if (!m_pPieces->utf8.load()) {
    return false;
  }
  if (m_pPieces->lineBlocks.load()) {
    for (const std::vector<SLineBlock>& ofPiece : m_pPieces->blocks) {
      blocks.insert(blocks.end(), ofPiece.begin(), ofPiece.end());
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
