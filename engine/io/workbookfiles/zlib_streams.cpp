#include "engine/io/workbookfiles/zlib_streams.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <istream>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/foundation/streams/forward_seek.h"

namespace utilities {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 18;
// What the inflating thread may be ahead of the reader.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
constexpr std::size_t kPiecesAhead = 8;
// The most zlib takes or gives in one call.
constexpr std::uint64_t kMaximumCall = std::numeric_limits<uInt>::max();

}  // namespace

// The inflating side: the thread that reads the source and inflates into
// pieces, and the pieces handed over to the reader in order.
struct CInflatingStreambuf::SState {
  // The thread's own, until it has ended.
  std::istream* m_pSource = nullptr;
  z_stream m_z{};
  std::uint64_t m_nInputLeft = 0;
  std::uint64_t m_nOutputLength = 0;
  bool m_bEnded = false;   // the zlib stream's end was read
  bool m_bFailed = false;  // zlib or the source failed
  std::vector<char> m_abInput;

  std::mutex m_mutex;
  std::condition_variable m_cvChanged;
  // Inflated pieces not served yet, with their lengths.
  std::deque<std::pair<std::vector<char>, std::size_t>> m_queFull;
  std::vector<std::vector<char>> m_aEmpty;
  bool m_bStop = false;         // the reader gave up
  bool m_bDone = false;         // the thread has ended
  bool m_bEndedExactly = false;  // set before m_bDone
  std::thread m_thread;

  // The reader's: the piece served now and the bytes served before it.
  std::vector<char> m_abServed;
  std::uint64_t m_nServedBefore = 0;
  bool m_bAtEnd = false;  // positioned at the end to measure it

  // Inflates up to `count` bytes into `target`; the bytes made. With
  // `count` 0 it reads on to the stream's end (the trailer).
  std::size_t Inflate(char* target, std::size_t count);
  void InflateAhead();
};

std::size_t CInflatingStreambuf::SState::Inflate(char* target, std::size_t count) {
  z_stream& z = m_z;
  count = static_cast<std::size_t>(std::min<std::uint64_t>({count, m_nOutputLength - z.total_out, kMaximumCall}));
  // The stream's trailer may still wait when the last byte is out.
  char spare = 0;
  z.next_out = reinterpret_cast<Bytef*>(count > 0 ? target : &spare);
  z.avail_out = static_cast<uInt>(count);
  while (!m_bEnded && !m_bFailed && (z.avail_out > 0 || count == 0)) {
    if (z.avail_in == 0) {
      if (m_nInputLeft == 0) {
        m_bFailed = true;  // the block ended before the zlib stream did
        break;
      }
      const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(m_nInputLeft, m_abInput.size()));
      if (!m_pSource->read(m_abInput.data(), static_cast<std::streamsize>(part))) {
        m_bFailed = true;
        break;
      }
      m_nInputLeft -= part;
      z.next_in = reinterpret_cast<Bytef*>(m_abInput.data());
      z.avail_in = static_cast<uInt>(part);
    }
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      m_bEnded = true;
    } else if (result != Z_OK && !(result == Z_BUF_ERROR && z.avail_in == 0)) {
      m_bFailed = true;  // damaged data, or more output than stored
    } else if (count == 0 && z.avail_in > 0) {
      break;  // the output is full and the stream goes on
    }
  }
  return count - z.avail_out;
}

// Pieces are inflated while an empty one is free; the thread ends with the
// bytes, at a failure or when the reader gives up.
void CInflatingStreambuf::SState::InflateAhead() {
  for (;;) {
    std::vector<char> piece;
    {
      std::unique_lock lock(m_mutex);
      m_cvChanged.wait(lock, [this] { return m_bStop || !m_aEmpty.empty(); });
      if (m_bStop) {
        break;
      }
      piece = std::move(m_aEmpty.back());
      m_aEmpty.pop_back();
    }
    const std::size_t made = Inflate(piece.data(), piece.size());
    if (made == 0) {
      break;
    }
    std::lock_guard lock(m_mutex);
    m_queFull.emplace_back(std::move(piece), made);
    m_cvChanged.notify_all();
  }
  const bool exact = !m_bFailed && m_bEnded && m_z.total_out == m_nOutputLength && m_z.avail_in == 0 &&
                     m_nInputLeft == 0;
  std::lock_guard lock(m_mutex);
  m_bEndedExactly = exact;
  m_bDone = true;
  m_cvChanged.notify_all();
}

CInflatingStreambuf::CInflatingStreambuf(std::istream& source, std::uint64_t compressedLength,
                                         std::uint64_t outputLength)
    : m_pState(new SState) {
  SState& state = *m_pState;
  state.m_pSource = &source;
  state.m_nInputLeft = compressedLength;
  state.m_nOutputLength = outputLength;
  state.m_abInput.resize(static_cast<std::size_t>(std::min<std::uint64_t>(compressedLength, kChunkBytes)));
  for (std::size_t i = 0; i < kPiecesAhead; ++i) {
    state.m_aEmpty.emplace_back(kPieceBytes);
  }
  if (inflateInit(&state.m_z) != Z_OK) {
    throw std::bad_alloc();
  }
  try {
    state.m_thread = std::thread([&state] { state.InflateAhead(); });
  } catch (const std::system_error&) {
    inflateEnd(&state.m_z);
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
  inflateEnd(&m_pState->m_z);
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
  std::unique_lock lock(state.m_mutex);
  if (!state.m_abServed.empty()) {
    state.m_aEmpty.push_back(std::move(state.m_abServed));
    state.m_cvChanged.notify_all();
  }
  state.m_abServed.clear();
  setg(nullptr, nullptr, nullptr);
  state.m_cvChanged.wait(lock, [&state] { return state.m_bDone || !state.m_queFull.empty(); });
  if (state.m_queFull.empty()) {
    return traits_type::eof();
  }
  auto [piece, length] = std::move(state.m_queFull.front());
  state.m_queFull.pop_front();
  state.m_abServed = std::move(piece);
  char* first = state.m_abServed.data();
  setg(first, first, first + length);
  return traits_type::to_int_type(*gptr());
}

std::streamsize CInflatingStreambuf::xsgetn(char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count && !m_pState->m_bAtEnd) {
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) {
      break;
    }
    const std::streamsize part = std::min<std::streamsize>(count - done, egptr() - gptr());
    std::copy(gptr(), gptr() + part, bytes + done);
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

bool InflateExactly(std::istream& input, std::uint64_t compressedLength, char* output, std::uint64_t outputLength) {
  CInflatingStreambuf inflater(input, compressedLength, outputLength);
  std::uint64_t done = 0;
  while (done < outputLength) {
    const std::streamsize part = static_cast<std::streamsize>(std::min<std::uint64_t>(outputLength - done, kMaximumCall));
    const std::streamsize read = inflater.sgetn(output + done, part);
    if (read <= 0) {
      return false;
    }
    done += static_cast<std::uint64_t>(read);
  }
  return inflater.EndedExactly();
}

}  // namespace utilities
