/*
 * Compresses what is written to a stream buffer into a target stream, and inflates a block whose
 * compressed and plain lengths are known. Small writes gather in the put area until DrainInput
 * hands them to Deflate; large ones go to Deflate directly, after the gathered bytes. Finish has
 * to come last, as it writes the end of the zlib stream.
 */
#include "engine/workbookfiles/zlib_streams.h"

#include <zlib.h>

#include <algorithm>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <vector>

namespace utilities {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 18;
// The most zlib takes or gives in one call.
constexpr std::uint64_t kMaximumCall = std::numeric_limits<uInt>::max();

}  // namespace

// Lives on the heap so that the z_stream keeps its address: zlib's internal state points back to
// it.
struct CDeflatingStreambuf::SState {
  z_stream m_z{};
  std::vector<char> m_abInput = std::vector<char>(kChunkBytes);
  std::vector<char> m_abOutput = std::vector<char>(kChunkBytes);
};

CDeflatingStreambuf::CDeflatingStreambuf(std::ostream& target) : m_pTarget(&target), m_pState(new SState) {
  if (deflateInit(&m_pState->m_z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    m_pState.reset();
    throw std::bad_alloc();
  }
  setp(m_pState->m_abInput.data(), m_pState->m_abInput.data() + m_pState->m_abInput.size());
}

// Releases zlib's memory but compresses nothing: bytes still in the put area are lost unless
// Finish ran before.
CDeflatingStreambuf::~CDeflatingStreambuf() {
  if (m_pState) {
    deflateEnd(&m_pState->m_z);
  }
}

// Bytes waiting in the put area are not counted until they are drained.
std::uint64_t CDeflatingStreambuf::GetBytesIn() const { return m_pState->m_z.total_in; }

std::uint64_t CDeflatingStreambuf::GetBytesOut() const { return m_pState->m_z.total_out; }

bool CDeflatingStreambuf::Deflate(const char* bytes, std::size_t count, bool finish) {
  z_stream& z = m_pState->m_z;
  // Runs at least once, so Finish can pass no bytes at all. Longer input is split: with a 32-bit
  // uInt, 5000000000 bytes go as 4294967295 and then 705032705.
  do {
    const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaximumCall));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    z.avail_in = static_cast<uInt>(part);
    const bool last = finish && part == count;
    int result = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(m_pState->m_abOutput.data());
      z.avail_out = static_cast<uInt>(m_pState->m_abOutput.size());
      result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      // Z_BUF_ERROR is no failure here: it means that a call had nothing left to do, as after
      // output that exactly filled the buffer.
      if (result == Z_STREAM_ERROR) {
        m_bFailed = true;
        return false;
      }
      const std::size_t produced = m_pState->m_abOutput.size() - z.avail_out;
      if (produced > 0 && !m_pTarget->write(m_pState->m_abOutput.data(), static_cast<std::streamsize>(produced))) {
        m_bFailed = true;
        return false;
      }
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    bytes += part;
    count -= part;
  } while (count > 0);
  return true;
}

bool CDeflatingStreambuf::DrainInput() {
  if (m_bFailed || m_bFinished) {
    return false;
  }
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Resetting the put area leaves its bytes in place, and Deflate consumes them before anything
  // new is written there.
  setp(m_pState->m_abInput.data(), m_pState->m_abInput.data() + m_pState->m_abInput.size());
  return pending == 0 || Deflate(m_pState->m_abInput.data(), pending, false);
}

CDeflatingStreambuf::int_type CDeflatingStreambuf::overflow(int_type ch) {
  if (!DrainInput()) {
    return traits_type::eof();
  }
  // An eof argument asks for a drain alone; not_eof then returns a value that doesn't read as
  // failure.
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

// Large blocks (column values) are compressed where they are, not copied.
std::streamsize CDeflatingStreambuf::xsputn(const char* bytes, std::streamsize count) {
  if (count < static_cast<std::streamsize>(epptr() - pptr())) {
    std::copy(bytes, bytes + count, pptr());
    pbump(static_cast<int>(count));
    return count;
  }
  // Draining first keeps the byte order. With 50 bytes free, a block of 100 follows the gathered
  // bytes straight into Deflate.
  if (!DrainInput() || !Deflate(bytes, static_cast<std::size_t>(count), false)) {
    return 0;
  }
  return count;
}

bool CDeflatingStreambuf::Finish() {
  if (m_bFinished) {
    return !m_bFailed;
  }
  const bool drained = DrainInput();
  // Set after the drain, because DrainInput refuses once this is true. A repeated call returns the
  // first outcome.
  m_bFinished = true;
  return drained && Deflate(nullptr, 0, true) && !m_bFailed;
}

// The output needs room for outputLength bytes and may be partly filled when the result is false.
bool InflateExactly(std::istream& input, std::uint64_t compressedLength, char* output, std::uint64_t outputLength) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    throw std::bad_alloc();
  }
  // Never larger than the block itself: a block of 100 bytes gets a buffer of 100.
  std::vector<char> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(compressedLength, kChunkBytes)));
  std::uint64_t inputLeft = compressedLength;
  std::uint64_t outputLeft = outputLength;
  int result = Z_OK;
  while (result == Z_OK) {
    if (z.avail_in == 0) {
      if (inputLeft == 0) {
        break;  // the block ended before the zlib stream did
      }
      const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(inputLeft, chunk.size()));
      if (!input.read(chunk.data(), static_cast<std::streamsize>(part))) {
        break;
      }
      inputLeft -= part;
      z.next_in = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_in = static_cast<uInt>(part);
    }
    if (z.avail_out == 0) {
      const std::uint64_t part = std::min(outputLeft, kMaximumCall);
      outputLeft -= part;
      z.next_out = reinterpret_cast<Bytef*>(output);
      z.avail_out = static_cast<uInt>(part);
      output += part;
    }
    result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_BUF_ERROR && z.avail_out == 0 && outputLeft == 0) {
      break;  // more output than stored
    }
    if (result == Z_BUF_ERROR && z.avail_in == 0) {
      result = Z_OK;  // needs the next chunk
    }
  }
  // Leftovers on either side count as failure: if the zlib stream ends after 96 of 100 bytes, the
  // result is false.
  const bool exact = result == Z_STREAM_END && z.avail_in == 0 && inputLeft == 0 && z.avail_out == 0 &&
                     outputLeft == 0 && z.total_out == outputLength;
  inflateEnd(&z);
  return exact;
}

}  // namespace utilities
