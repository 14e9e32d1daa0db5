#include "engine/io/workbookfiles/zlib_streams.h"

#include <zlib.h>

#include <algorithm>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <vector>

#include "engine/foundation/thread_pool.h"

namespace utilities {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 18;
// The most zlib takes or gives in one call.
constexpr std::uint64_t kMaximumCall = std::numeric_limits<uInt>::max();

}  // namespace

CDeflatingStreambuf::CDeflatingStreambuf(std::ostream& target, std::size_t blockBytes)
    : m_pDeflater(std::make_unique<CParallelDeflater>(target, task_manager::g_ThreadPool, kWorkbookDeflateLevel,
                                                      blockBytes)) {
  const std::span<char> room = m_pDeflater->GetFreeRoom();
  setp(room.data(), room.data() + room.size());
}

CDeflatingStreambuf::~CDeflatingStreambuf() = default;

std::uint64_t CDeflatingStreambuf::GetBytesIn() const { return m_pDeflater->GetBytesIn(); }

std::uint64_t CDeflatingStreambuf::GetBytesOut() const { return m_pDeflater->GetBytesOut(); }

bool CDeflatingStreambuf::PassOn() {
  const bool passed = m_pDeflater->Commit(static_cast<std::size_t>(pptr() - pbase()));
  const std::span<char> room = m_pDeflater->GetFreeRoom();
  setp(room.data(), room.data() + room.size());
  return passed && !room.empty();
}

CDeflatingStreambuf::int_type CDeflatingStreambuf::overflow(int_type ch) {
  if (!PassOn()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

// Large blocks (column values) are copied once, into the blocks that the
// workers compress.
std::streamsize CDeflatingStreambuf::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr() && !PassOn()) {
      break;
    }
    const std::streamsize part = std::min<std::streamsize>(count - done, epptr() - pptr());
    std::copy(bytes + done, bytes + done + part, pptr());
    pbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

bool CDeflatingStreambuf::Finish() {
  const bool passed = m_pDeflater->Commit(static_cast<std::size_t>(pptr() - pbase()));
  setp(nullptr, nullptr);
  return m_pDeflater->Finish() && passed;
}

struct CInflatingStreambuf::SState {
  z_stream m_z{};
  std::uint64_t m_nInputLeft = 0;
  std::uint64_t m_nOutputLength = 0;
  bool m_bEnded = false;   // the zlib stream's end was read
  bool m_bFailed = false;  // zlib or the source failed
  bool m_bAtEnd = false;   // positioned at the end to measure it
  std::vector<char> m_abInput;
  std::vector<char> m_abOutput = std::vector<char>(kChunkBytes);
};

CInflatingStreambuf::CInflatingStreambuf(std::istream& source, std::uint64_t compressedLength,
                                         std::uint64_t outputLength)
    : m_pSource(&source), m_pState(new SState) {
  m_pState->m_nInputLeft = compressedLength;
  m_pState->m_nOutputLength = outputLength;
  m_pState->m_abInput.resize(static_cast<std::size_t>(std::min<std::uint64_t>(compressedLength, kChunkBytes)));
  if (inflateInit(&m_pState->m_z) != Z_OK) {
    m_pState.reset();
    throw std::bad_alloc();
  }
  setg(m_pState->m_abOutput.data(), m_pState->m_abOutput.data(), m_pState->m_abOutput.data());
}

CInflatingStreambuf::~CInflatingStreambuf() {
  if (m_pState) {
    inflateEnd(&m_pState->m_z);
  }
}

std::uint64_t CInflatingStreambuf::GetPosition() const {
  return m_pState->m_z.total_out - static_cast<std::uint64_t>(egptr() - gptr());
}

std::size_t CInflatingStreambuf::Inflate(char* target, std::size_t count) {
  SState& state = *m_pState;
  z_stream& z = state.m_z;
  count = static_cast<std::size_t>(
      std::min<std::uint64_t>({count, state.m_nOutputLength - z.total_out, kMaximumCall}));
  // The stream's trailer may still wait when the last byte is out.
  char spare = 0;
  z.next_out = reinterpret_cast<Bytef*>(count > 0 ? target : &spare);
  z.avail_out = static_cast<uInt>(count);
  while (!state.m_bEnded && !state.m_bFailed && (z.avail_out > 0 || count == 0)) {
    if (z.avail_in == 0) {
      if (state.m_nInputLeft == 0) {
        state.m_bFailed = true;  // the block ended before the zlib stream did
        break;
      }
      const std::size_t part =
          static_cast<std::size_t>(std::min<std::uint64_t>(state.m_nInputLeft, state.m_abInput.size()));
      if (!m_pSource->read(state.m_abInput.data(), static_cast<std::streamsize>(part))) {
        state.m_bFailed = true;
        break;
      }
      state.m_nInputLeft -= part;
      z.next_in = reinterpret_cast<Bytef*>(state.m_abInput.data());
      z.avail_in = static_cast<uInt>(part);
    }
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      state.m_bEnded = true;
    } else if (result != Z_OK && !(result == Z_BUF_ERROR && z.avail_in == 0)) {
      state.m_bFailed = true;  // damaged data, or more output than stored
    } else if (count == 0 && z.avail_in > 0) {
      break;  // the output is full and the stream goes on
    }
  }
  return count - z.avail_out;
}

CInflatingStreambuf::int_type CInflatingStreambuf::underflow() {
  if (m_pState->m_bAtEnd) {
    return traits_type::eof();
  }
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  char* buffer = m_pState->m_abOutput.data();
  const std::size_t made = Inflate(buffer, m_pState->m_abOutput.size());
  setg(buffer, buffer, buffer + made);
  return made == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

// Large blocks (column values) are inflated where the reader wants them.
std::streamsize CInflatingStreambuf::xsgetn(char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count && !m_pState->m_bAtEnd) {
    if (gptr() < egptr()) {
      const std::streamsize part = std::min<std::streamsize>(count - done, egptr() - gptr());
      std::copy(gptr(), gptr() + part, bytes + done);
      gbump(static_cast<int>(part));
      done += part;
    } else if (count - done >= static_cast<std::streamsize>(m_pState->m_abOutput.size())) {
      const std::size_t made = Inflate(bytes + done, static_cast<std::size_t>(count - done));
      if (made == 0) {
        break;
      }
      done += static_cast<std::streamsize>(made);
    } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
      break;
    }
  }
  return done;
}

CInflatingStreambuf::pos_type CInflatingStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode which) {
  const off_type here =
      static_cast<off_type>(m_pState->m_bAtEnd ? m_pState->m_nOutputLength : GetPosition());
  switch (direction) {
    case std::ios_base::beg:
      return seekpos(pos_type(offset), which);
    case std::ios_base::cur:
      return seekpos(pos_type(here + offset), which);
    default:
      return seekpos(pos_type(static_cast<off_type>(m_pState->m_nOutputLength) + offset), which);
  }
}

// The end is visited only to be measured: reading there gives nothing
// until the position is set back.
CInflatingStreambuf::pos_type CInflatingStreambuf::seekpos(pos_type position, std::ios_base::openmode) {
  const auto target = static_cast<std::uint64_t>(static_cast<off_type>(position));
  if (target == GetPosition()) {
    m_pState->m_bAtEnd = false;
  } else if (target == m_pState->m_nOutputLength) {
    m_pState->m_bAtEnd = true;
  } else {
    return pos_type(off_type(-1));
  }
  return position;
}

bool CInflatingStreambuf::EndedExactly() {
  SState& state = *m_pState;
  if (gptr() < egptr() || state.m_z.total_out != state.m_nOutputLength) {
    return false;
  }
  if (!state.m_bEnded) {
    Inflate(nullptr, 0);
  }
  return state.m_bEnded && !state.m_bFailed && state.m_z.avail_in == 0 && state.m_nInputLeft == 0;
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
