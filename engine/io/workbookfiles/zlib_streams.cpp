#include "engine/io/workbookfiles/zlib_streams.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <istream>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/foundation/streams/adler32.h"
#include "engine/foundation/streams/forward_seek.h"
#include "engine/foundation/threads/thread_pool.h"
#include "platform/processes.h"

namespace utilities {
namespace {

// What is read from the source at a time.
constexpr std::size_t kInflateChunkBytes = std::size_t{1} << 16;
// The size of the pieces handed to the reader, and how many may wait
// (6 MiB): enough that the workers go on inflating while the reader makes
// the pages of a column present or builds what it read.
constexpr std::size_t kInflatePieceBytes = std::size_t{1} << 18;
constexpr std::size_t kInflatePiecesAhead = 24;
// Spare pieces kept for the next ones.
constexpr std::size_t kSparePieces = 32;
// The most zlib takes or gives in one call.
constexpr std::uint64_t kMaximumCall = std::numeric_limits<uInt>::max();
// Raw deflate data (the zlib header and check are read here), 32 KiB window.
constexpr int kRawWindowBits = -15;
constexpr std::size_t kInflateWindowBytes = std::size_t{1} << 15;
// The compressed data is cut into segments at the places where a block
// may begin: the first such place after this many bytes or after this many
// such places (each is about one block of the writer, so the bytes a
// segment inflates to stay few).
constexpr std::size_t kSegmentBytes = std::size_t{1} << 18;
constexpr int kStartsPerSegment = 8;
// A segment with no such place ends here.
constexpr std::size_t kLongestSegment = std::size_t{1} << 22;
// The most a segment inflated ahead may give (eight of the writer's blocks
// give 2 MiB); beyond it, it is inflated in order, in pieces, so that a
// damaged file cannot make the segments ahead hold much.
constexpr std::uint64_t kLargestAheadOutput = std::uint64_t{1} << 22;
// After this many segments in a row that do not inflate alone (a stream
// whose blocks reach back before their segment), all is inflated in order.
constexpr int kMissesBeforeInOrder = 4;
// A sync flush ends with an empty stored block: after these bytes the next
// block begins on a byte boundary.
constexpr std::string_view kSyncFlushEnd("\0\0\xff\xff", 4);

struct SPiece {
  std::unique_ptr<char[]> m_pBytes;
  std::size_t m_nLength = 0;
};

// Pieces used again instead of being taken afresh; shared by the workers.
class CPieceStore {
 public:
  SPiece Take() {
    {
      std::lock_guard lock(m_mutex);
      if (!m_aSpare.empty()) {
        SPiece piece{std::move(m_aSpare.back()), 0};
        m_aSpare.pop_back();
        return piece;
      }
    }
    // Not zeroed: only the bytes inflated into it are read.
    return SPiece{std::unique_ptr<char[]>(new char[kInflatePieceBytes]), 0};
  }
  void Give(SPiece piece) {
    if (!piece.m_pBytes) {
      return;
    }
    std::lock_guard lock(m_mutex);
    if (m_aSpare.size() < kSparePieces) {
      m_aSpare.push_back(std::move(piece.m_pBytes));
    }
  }

 private:
  std::mutex m_mutex;
  std::vector<std::unique_ptr<char[]>> m_aSpare;
};

// Where inflating a run of raw deflate data stopped.
enum class ERunEnd {
  kBlockStart,  // all taken, and the next block begins at the next byte
  kWithinBlock,  // all taken, the stream goes on within a block
  kStreamEnd,   // the last block ended with the last byte
  kFailed,      // damaged, more output than allowed, or bytes after the end
};

// Where the next output goes: the rest of the current piece (a full piece
// is given out first), or one spare byte once the limit is reached, so
// that any output there shows a stream that is too long.
struct SOutputRoom {
  char* m_pTarget = nullptr;
  std::size_t m_nRoom = 0;
  bool m_bSpare = false;
  char m_cSpare = 0;

  // False when the reader gave up.
  template <class FGive>
  bool Make(CPieceStore& store, SPiece& current, std::uint64_t limit, std::uint64_t made, FGive& give) {
    if (!current.m_pBytes) {
      current = store.Take();
    } else if (current.m_nLength == kInflatePieceBytes) {
      if (!give(std::move(current))) {
        return false;
      }
      current = store.Take();
    }
    const std::uint64_t room = std::min<std::uint64_t>(kInflatePieceBytes - current.m_nLength, limit - made);
    m_bSpare = room == 0;
    m_pTarget = m_bSpare ? &m_cSpare : current.m_pBytes.get() + current.m_nLength;
    m_nRoom = m_bSpare ? 1 : static_cast<std::size_t>(room);
    return true;
  }

  // Counts the `out` bytes made into the room; false when they went
  // beyond the limit.
  bool Took(std::size_t out, SPiece& current, std::uint64_t& made, std::uint32_t& check) const {
    if (m_bSpare) {
      return out == 0;
    }
    if (out > 0) {
      check = utilities::ContinueAdler32(check, m_pTarget, out);
    }
    current.m_nLength += out;
    made += out;
    return true;
  }
};

// Raw inflation that stops at every block end, so that it can tell whether
// the input ended where a block begins.
class CRawInflater {
 public:
  CRawInflater() {
    if (inflateInit2(&m_z, kRawWindowBits) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  CRawInflater(const CRawInflater&) = delete;
  CRawInflater& operator=(const CRawInflater&) = delete;
  ~CRawInflater() { inflateEnd(&m_z); }

  // Starts again at a block start, after the given bytes.
  bool Restart(const std::vector<char>& window) {
    return inflateReset(&m_z) == Z_OK &&
           (window.empty() || inflateSetDictionary(&m_z, reinterpret_cast<const Bytef*>(window.data()),
                                                   static_cast<uInt>(window.size())) == Z_OK);
  }

  // Inflates all `count` bytes into pieces, giving out each full one; at
  // most `limit` bytes of output. `current` is the piece being filled and
  // stays with the caller. `made` counts the output.
  template <class FGive>
  ERunEnd Inflate(const char* input, std::size_t count, CPieceStore& store, SPiece& current, std::uint64_t limit,
                  std::uint64_t& made, std::uint32_t& check, FGive&& give) {
    z_stream& z = m_z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
    z.avail_in = static_cast<uInt>(count);
    SOutputRoom room;
    for (;;) {
      if (!room.Make(store, current, limit, made, give)) {
        return ERunEnd::kFailed;
      }
      z.next_out = reinterpret_cast<Bytef*>(room.m_pTarget);
      z.avail_out = static_cast<uInt>(room.m_nRoom);
      const int result = inflate(&z, Z_BLOCK);
      if (!room.Took(room.m_nRoom - z.avail_out, current, made, check)) {
        return ERunEnd::kFailed;
      }
      if (result == Z_STREAM_END) {
        return z.avail_in == 0 ? ERunEnd::kStreamEnd : ERunEnd::kFailed;
      }
      if (result != Z_OK && result != Z_BUF_ERROR) {
        return ERunEnd::kFailed;
      }
      // Bit 128: at a block's end (or before the first); bit 64: that
      // block is the last (the next call ends the stream); the low bits:
      // the bits of the last byte not used yet.
      if (z.avail_in == 0 && z.avail_out > 0 && (z.data_type & 192) != 192) {
        return (z.data_type & 128) != 0 && (z.data_type & 7) == 0 ? ERunEnd::kBlockStart : ERunEnd::kWithinBlock;
      }
    }
  }

 private:
  z_stream m_z{};
};

// Raw inflation of a segment on its own, from a block start, by ISA-L
// (about twice zlib's speed; the same deflate data): as CRawInflater's,
// but with no bytes before the segment, so that a block reaching back
// before it fails.
class CAloneInflater {
 public:
  // Not zeroed (85 KiB for every segment): the initialisation sets what
  // inflation reads.
  CAloneInflater() : m_pState(new inflate_state) { isal_inflate_init(m_pState.get()); }

  template <class FGive>
  ERunEnd Inflate(const char* input, std::size_t count, CPieceStore& store, SPiece& current, std::uint64_t limit,
                  std::uint64_t& made, std::uint32_t& check, FGive&& give) {
    inflate_state& state = *m_pState;
    state.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(input));
    state.avail_in = static_cast<std::uint32_t>(count);
    SOutputRoom room;
    for (;;) {
      if (!room.Make(store, current, limit, made, give)) {
        return ERunEnd::kFailed;
      }
      state.next_out = reinterpret_cast<std::uint8_t*>(room.m_pTarget);
      state.avail_out = static_cast<std::uint32_t>(room.m_nRoom);
      const int result = isal_inflate(&state);
      if (!room.Took(room.m_nRoom - state.avail_out, current, made, check) || result != ISAL_DECOMP_OK) {
        return ERunEnd::kFailed;
      }
      if (state.block_state == ISAL_BLOCK_FINISH) {
        // Only the last byte's unused bits may be left.
        return state.avail_in == 0 && state.read_in_length < 8 ? ERunEnd::kStreamEnd : ERunEnd::kFailed;
      }
      if (state.avail_in == 0 && state.avail_out > 0) {
        // Before a block's header with no bit of it read (ISA-L stands in
        // the header state when the output filled just as a block ended).
        const bool beforeHeader = state.block_state == ISAL_BLOCK_NEW_HDR || state.block_state == ISAL_BLOCK_HDR;
        return beforeHeader && state.read_in_length == 0 && state.tmp_in_size == 0 ? ERunEnd::kBlockStart
                                                                                   : ERunEnd::kWithinBlock;
      }
    }
  }

 private:
  // 85 KiB: not on a worker's stack.
  std::unique_ptr<inflate_state> m_pState;
};

// A part of the compressed data, and what it inflated to on its own when
// it was tried ahead.
struct SSegment {
  std::vector<char> m_abInput;
  // It begins where a block may begin (or at the first block).
  bool m_bMayStartBlock = false;
  // It holds the end of the deflate data.
  bool m_bLast = false;
  bool m_bTriedAhead = false;

  std::shared_ptr<CPieceStore> m_pStore;
  std::uint64_t m_nLimit = 0;
  std::vector<SPiece> m_aOutput;
  std::uint64_t m_nMade = 0;
  std::uint32_t m_nCheck = 1;
  // Inflated alone to a block start at its end (the stream's end when
  // last): right when the segment begins at a block start.
  bool m_bInflatedAlone = false;
  std::atomic<bool> m_bDropped{false};
  std::once_flag m_once;

  // A worker and the reader waiting for it may both call it; the second
  // waits for the first.
  void Run() {
    std::call_once(m_once, [this] {
      if (m_bDropped.load()) {
        return;
      }
      try {
        CAloneInflater inflater;
        SPiece current;
        const ERunEnd end = inflater.Inflate(m_abInput.data(), m_abInput.size(), *m_pStore, current, m_nLimit, m_nMade,
                                             m_nCheck, [this](SPiece&& piece) {
                                               m_aOutput.push_back(std::move(piece));
                                               return true;
                                             });
        m_aOutput.push_back(std::move(current));
        m_bInflatedAlone = end == (m_bLast ? ERunEnd::kStreamEnd : ERunEnd::kBlockStart);
      } catch (const std::bad_alloc&) {
        m_bInflatedAlone = false;
      }
      if (!m_bInflatedAlone) {
        for (SPiece& piece : m_aOutput) {
          m_pStore->Give(std::move(piece));
        }
        m_aOutput.clear();
      }
    });
  }
};

}  // namespace

// The inflating side: a thread that reads the source, cuts the compressed
// data into segments, has the workers inflate them ahead on their own
// where they can, inflates the others in order, and hands the pieces to
// the reader in order.
struct CInflatingStreambuf::SState {
  // The thread's own, until it has ended.
  std::istream* m_pSource = nullptr;
  std::uint64_t m_nInputLeft = 0;  // deflate data not read yet
  std::uint64_t m_nCompressedLength = 0;
  std::uint64_t m_nOutputLength = 0;
  std::vector<char> m_abCarry;  // read beyond the last cut
  bool m_bNextMayStartBlock = true;
  std::uint64_t m_nMade = 0;
  std::uint32_t m_nCheck = 1;
  std::vector<char> m_abWindow;  // the last bytes made
  std::shared_ptr<CPieceStore> m_pStore = std::make_shared<CPieceStore>();
  std::size_t m_nSegmentsAhead = 2;

  std::mutex m_mutex;
  std::condition_variable m_cvChanged;
  // Inflated pieces not served yet.
  std::deque<SPiece> m_queFull;
  bool m_bStop = false;          // the reader gave up
  bool m_bDone = false;          // the thread has ended
  bool m_bEndedExactly = false;  // set before m_bDone
  bool m_bOutOfMemory = false;   // set before m_bDone
  std::thread m_thread;

  // The reader's: the piece served now and the bytes served before it.
  SPiece m_served;
  std::uint64_t m_nServedBefore = 0;
  bool m_bAtEnd = false;  // positioned at the end to measure it

  void InflateAll();
  bool InflateSegments();
  std::shared_ptr<SSegment> ReadSegment();
  bool ReadHeader();
  bool ReadCheck();
  // Hands a piece to the reader, waiting while enough wait; false when
  // the reader gave up.
  bool Give(SPiece&& piece);
  void KeepWindow(const SPiece& piece);
};

bool CInflatingStreambuf::SState::ReadHeader() {
  unsigned char header[2] = {0, 0};
  if (m_nCompressedLength < 6 || !m_pSource->read(reinterpret_cast<char*>(header), 2)) {
    return false;
  }
  m_nInputLeft = m_nCompressedLength - 6;
  // Deflate, a window of at most 32 KiB, the check bits, no dictionary.
  return (header[0] & 0x0F) == Z_DEFLATED && (header[0] >> 4) <= 7 && (header[0] * 256u + header[1]) % 31 == 0 &&
         (header[1] & 0x20) == 0;
}

bool CInflatingStreambuf::SState::ReadCheck() {
  unsigned char check[4] = {0, 0, 0, 0};
  if (!m_pSource->read(reinterpret_cast<char*>(check), 4)) {
    return false;
  }
  const std::uint32_t stored = (std::uint32_t{check[0]} << 24) | (std::uint32_t{check[1]} << 16) |
                               (std::uint32_t{check[2]} << 8) | std::uint32_t{check[3]};
  return stored == m_nCheck;
}

std::shared_ptr<SSegment> CInflatingStreambuf::SState::ReadSegment() {
  auto segment = std::make_shared<SSegment>();
  segment->m_bMayStartBlock = m_bNextMayStartBlock;
  segment->m_pStore = m_pStore;
  std::vector<char>& input = segment->m_abInput;
  input.swap(m_abCarry);
  std::size_t scanned = 0;
  int starts = 0;
  for (;;) {
    const std::string_view bytes(input.data(), input.size());
    for (std::size_t found = bytes.find(kSyncFlushEnd, scanned); found != std::string_view::npos;
         found = bytes.find(kSyncFlushEnd, found + 1)) {
      const std::size_t cut = found + kSyncFlushEnd.size();
      if (cut >= kSegmentBytes || ++starts >= kStartsPerSegment) {
        m_abCarry.assign(input.begin() + static_cast<std::ptrdiff_t>(cut), input.end());
        input.resize(cut);
        m_bNextMayStartBlock = true;
        segment->m_bLast = m_nInputLeft == 0 && m_abCarry.empty();
        return segment;
      }
    }
    scanned = input.size() < kSyncFlushEnd.size() ? 0 : input.size() - kSyncFlushEnd.size() + 1;
    if (m_nInputLeft == 0 || input.size() >= kLongestSegment) {
      m_bNextMayStartBlock = false;
      segment->m_bLast = m_nInputLeft == 0;
      return segment;
    }
    const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(m_nInputLeft, kInflateChunkBytes));
    const std::size_t had = input.size();
    input.resize(had + part);
    if (!m_pSource->read(input.data() + had, static_cast<std::streamsize>(part))) {
      return nullptr;
    }
    m_nInputLeft -= part;
  }
}

bool CInflatingStreambuf::SState::Give(SPiece&& piece) {
  if (piece.m_nLength == 0) {
    m_pStore->Give(std::move(piece));
    return true;
  }
  KeepWindow(piece);
  std::unique_lock lock(m_mutex);
  m_cvChanged.wait(lock, [this] { return m_bStop || m_queFull.size() < kInflatePiecesAhead; });
  if (m_bStop) {
    return false;
  }
  m_queFull.push_back(std::move(piece));
  m_cvChanged.notify_all();
  return true;
}

void CInflatingStreambuf::SState::KeepWindow(const SPiece& piece) {
  const char* first = piece.m_pBytes.get();
  const char* end = first + piece.m_nLength;
  if (piece.m_nLength >= kInflateWindowBytes) {
    m_abWindow.assign(end - kInflateWindowBytes, end);
    return;
  }
  m_abWindow.insert(m_abWindow.end(), first, end);
  if (m_abWindow.size() > kInflateWindowBytes) {
    m_abWindow.erase(m_abWindow.begin(), m_abWindow.end() - static_cast<std::ptrdiff_t>(kInflateWindowBytes));
  }
}

// Segments are read a few ahead and given to the workers; each is taken
// from its worker when it inflated alone from a block start, else
// inflated here, in order, with the bytes before it. True when the deflate
// data ended exactly with its last segment.
bool CInflatingStreambuf::SState::InflateSegments() {
  std::deque<std::shared_ptr<SSegment>> ahead;
  bool aheadOn = true;
  int misses = 0;
  bool atBlockStart = true;
  bool ended = false;
  // The inflater here stands where the next segment begins.
  bool inOrder = false;
  CRawInflater inflater;
  SPiece current;
  const auto give = [this](SPiece&& piece) { return Give(std::move(piece)); };
  const auto dropAll = [&ahead] {
    for (const std::shared_ptr<SSegment>& segment : ahead) {
      segment->m_bDropped = true;
    }
  };
  while (!ended) {
    while (ahead.size() < m_nSegmentsAhead && (ahead.empty() || !ahead.back()->m_bLast)) {
      std::shared_ptr<SSegment> segment = ReadSegment();
      if (!segment) {
        dropAll();
        return false;
      }
      // Alone, a segment can come out right only from a block start to
      // another (or to the stream's end).
      if (aheadOn && segment->m_bMayStartBlock && (m_bNextMayStartBlock || segment->m_bLast)) {
        segment->m_bTriedAhead = true;
        segment->m_nLimit = std::min(m_nOutputLength, kLargestAheadOutput);
        try {
          task_manager::g_ThreadPool.AddJob([segment] { segment->Run(); });
        } catch (const std::bad_alloc&) {
          // Inflated here when it is its turn.
        }
      }
      ahead.push_back(std::move(segment));
    }
    const std::shared_ptr<SSegment> segment = std::move(ahead.front());
    ahead.pop_front();
    if (atBlockStart && segment->m_bTriedAhead) {
      segment->Run();
      if (segment->m_bInflatedAlone && segment->m_nMade <= m_nOutputLength - m_nMade) {
        misses = 0;
        m_nCheck = static_cast<std::uint32_t>(
            adler32_combine(m_nCheck, segment->m_nCheck, static_cast<z_off_t>(segment->m_nMade)));
        m_nMade += segment->m_nMade;
        for (SPiece& piece : segment->m_aOutput) {
          if (!Give(std::move(piece))) {
            dropAll();
            return false;
          }
        }
        ended = segment->m_bLast;
        inOrder = false;
        continue;
      }
      aheadOn = ++misses < kMissesBeforeInOrder;
    }
    segment->m_bDropped = true;
    if (!inOrder && !inflater.Restart(m_abWindow)) {
      dropAll();
      return false;
    }
    inOrder = true;
    const ERunEnd end = inflater.Inflate(segment->m_abInput.data(), segment->m_abInput.size(), *m_pStore, current,
                                         m_nOutputLength, m_nMade, m_nCheck, give);
    const bool rightEnd = segment->m_bLast ? end == ERunEnd::kStreamEnd
                                           : end == ERunEnd::kBlockStart || end == ERunEnd::kWithinBlock;
    if (!rightEnd || !Give(std::move(current))) {
      dropAll();
      return false;
    }
    current = SPiece{};
    atBlockStart = end == ERunEnd::kBlockStart;
    ended = segment->m_bLast;
  }
  return true;
}

void CInflatingStreambuf::SState::InflateAll() {
  bool exact = false;
  bool outOfMemory = false;
  try {
    exact = ReadHeader() && InflateSegments() && m_nMade == m_nOutputLength && ReadCheck();
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  }
  std::lock_guard lock(m_mutex);
  m_bEndedExactly = exact;
  m_bOutOfMemory = outOfMemory;
  m_bDone = true;
  m_cvChanged.notify_all();
}

CInflatingStreambuf::CInflatingStreambuf(std::istream& source, std::uint64_t compressedLength,
                                         std::uint64_t outputLength)
    : m_pState(new SState) {
  SState& state = *m_pState;
  state.m_pSource = &source;
  state.m_nCompressedLength = compressedLength;
  state.m_nOutputLength = outputLength;
  // Enough to keep every core busy while the reader takes the oldest.
  state.m_nSegmentsAhead =
      std::min<std::size_t>(task_manager::g_ThreadPool.GetWorkerCount(), platform::GetUsableProcessorCount()) + 2;
  try {
    state.m_thread = std::thread([&state] { state.InflateAll(); });
  } catch (const std::system_error&) {
    throw std::bad_alloc();
  }
  setg(nullptr, nullptr, nullptr);
}

CInflatingStreambuf::~CInflatingStreambuf() {
  {
    std::lock_guard lock(m_pState->m_mutex);
    m_pState->m_bStop = true;
    m_pState->m_cvChanged.notify_all();
  }
  m_pState->m_thread.join();
}

std::uint64_t CInflatingStreambuf::GetPosition() const {
  return m_pState->m_nServedBefore + static_cast<std::uint64_t>(gptr() - eback());
}

CInflatingStreambuf::int_type CInflatingStreambuf::underflow() {
  SState& state = *m_pState;
  if (state.m_bAtEnd) {
    return traits_type::eof();
  }
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  state.m_nServedBefore += static_cast<std::uint64_t>(egptr() - eback());
  state.m_pStore->Give(std::move(state.m_served));
  state.m_served = SPiece{};
  setg(nullptr, nullptr, nullptr);
  std::unique_lock lock(state.m_mutex);
  state.m_cvChanged.notify_all();
  state.m_cvChanged.wait(lock, [&state] { return state.m_bDone || !state.m_queFull.empty(); });
  if (state.m_queFull.empty()) {
    return traits_type::eof();
  }
  state.m_served = std::move(state.m_queFull.front());
  state.m_queFull.pop_front();
  state.m_cvChanged.notify_all();
  char* first = state.m_served.m_pBytes.get();
  setg(first, first, first + state.m_served.m_nLength);
  return traits_type::to_int_type(*gptr());
}

std::streamsize CInflatingStreambuf::xsgetn(char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count && !m_pState->m_bAtEnd) {
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) {
      break;
    }
    const std::streamsize part = std::min<std::streamsize>(count - done, egptr() - gptr());
    std::memcpy(bytes + done, gptr(), static_cast<std::size_t>(part));
    gbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

CInflatingStreambuf::pos_type CInflatingStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode which) {
  const std::uint64_t end = m_pState->m_nOutputLength;
  return seekpos(ForwardSeekTarget(offset, direction, m_pState->m_bAtEnd ? end : GetPosition(), end), which);
}

CInflatingStreambuf::pos_type CInflatingStreambuf::seekpos(pos_type position, std::ios_base::openmode) {
  return ForwardSeek(position, GetPosition(), m_pState->m_nOutputLength, m_pState->m_bAtEnd);
}

bool CInflatingStreambuf::EndedExactly() {
  SState& state = *m_pState;
  if (gptr() < egptr() || GetPosition() != state.m_nOutputLength) {
    return false;
  }
  std::unique_lock lock(state.m_mutex);
  state.m_cvChanged.wait(lock, [&state] { return state.m_bDone || !state.m_queFull.empty(); });
  return state.m_queFull.empty() && state.m_bEndedExactly;
}

bool CInflatingStreambuf::RanOutOfMemory() {
  SState& state = *m_pState;
  std::lock_guard lock(state.m_mutex);
  return state.m_bDone && state.m_bOutOfMemory;
}

bool InflateExactly(std::istream& input, std::uint64_t compressedLength, char* output, std::uint64_t outputLength) {
  CInflatingStreambuf inflater(input, compressedLength, outputLength);
  std::uint64_t done = 0;
  while (done < outputLength) {
    const std::streamsize part = static_cast<std::streamsize>(std::min<std::uint64_t>(outputLength - done, kMaximumCall));
    const std::streamsize read = inflater.sgetn(output + done, part);
    if (read <= 0) {
      if (inflater.RanOutOfMemory()) {
        throw std::bad_alloc();
      }
      return false;
    }
    done += static_cast<std::uint64_t>(read);
  }
  return inflater.EndedExactly();
}

}  // namespace utilities
