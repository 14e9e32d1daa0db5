/*
 * Holds a block of bytes either plain or as shared deflated pieces, and moves it between the two
 * forms and the archives. A non-null m_pDeflated decides which form counts, so code that stores
 * plain bytes must also clear it. Deflate fills the pieces through a stream; Unpack and save read
 * them back through Inflate, which works in bounded pieces and verifies count and checksum at the
 * end. Saving into a deflating stream skips inflation and appends the pieces directly.
 */
#include "engine/foundation/packed_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/binary_archives.h"
#include "engine/foundation/deflating_streambuf.h"

namespace utilities {
namespace {

// Negative bits mean raw deflate to zlib, without header or trailer. zlib then has no checksum to
// compare, which is why Inflate keeps its own.
constexpr int kRawWindowBits = -15;
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// Inflates the deflated bytes in pieces of at most kPieceBytes, handing
// each to `take`; throws std::runtime_error when they do not inflate to
// their count and check.
void Inflate(const SDeflatedBytes& deflated, const std::function<void(const char*, std::size_t)>& take) {
  z_stream z{};
  if (inflateInit2(&z, kRawWindowBits) != Z_OK) {
    throw std::bad_alloc();
  }
  // At least 1 byte, so inflate has room for output even when the count is 0; a block of 1000
  // bytes gets a 1000-byte buffer, a large one 262144.
  std::vector<char> piece(static_cast<std::size_t>(std::clamp<std::uint64_t>(deflated.m_nBytes, 1, kPieceBytes)));
  uLong check = adler32(0, nullptr, 0);
  std::uint64_t made = 0;
  bool failed = false;
  // Passes on what the last inflate call produced. The caller tests the count first, so `take`
  // never receives more than m_nBytes in total.
  const auto hand = [&] {
    const std::size_t count = piece.size() - z.avail_out;
    check = adler32(check, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(count));
    made += count;
    take(piece.data(), count);
  };
  try {
    // One z_stream runs across the pieces: they are consecutive parts of a single stream, and
    // later ones may refer back to earlier output.
    for (const std::vector<char>& input : deflated.m_aPieces) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
      z.avail_in = static_cast<uInt>(input.size());
      while (z.avail_in > 0 && !failed) {
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = static_cast<uInt>(piece.size());
        const int result = inflate(&z, Z_NO_FLUSH);
        // Z_STREAM_END counts as failure too, so the pieces must not contain a final block; the
        // byte count marks the end instead. Z_BUF_ERROR without output means no progress, and
        // going on would loop forever.
        failed = (result != Z_OK && result != Z_BUF_ERROR) || made + (piece.size() - z.avail_out) > deflated.m_nBytes ||
                 (result == Z_BUF_ERROR && z.avail_out == piece.size());
        if (!failed) {
          hand();
        }
      }
    }
  } catch (...) {
    // `take` may throw, and zlib's state has no destructor to release it.
    inflateEnd(&z);
    throw;
  }
  inflateEnd(&z);
  // The checksum is known only after the last piece, so `take` may already have received bytes
  // when this throws.
  if (failed || made != deflated.m_nBytes || check != deflated.m_nCheck) {
    throw std::runtime_error("Deflated bytes damaged");
  }
}

}  // namespace

CPackedBytes::CPackedBytes(std::vector<std::uint8_t> bytes) : m_abPlain(std::move(bytes)) {}

CPackedBytes& CPackedBytes::operator=(std::vector<std::uint8_t> bytes) {
  m_abPlain = std::move(bytes);
  // Without this the old deflated block would still take precedence over the new plain bytes.
  m_pDeflated.reset();
  return *this;
}

CPackedBytes CPackedBytes::Deflate(const std::function<void(std::ostream&)>& write) {
  auto deflated = std::make_shared<SDeflatedBytes>();
  {
    // The buffer writes into `deflated` by reference; the inner scope ends it before the block is
    // handed over as const.
    CDeflatingStreambuf buffer(*deflated);
    std::ostream stream(&buffer);
    write(stream);
    if (!stream || !buffer.Finish()) {
      throw std::bad_alloc();
    }
  }
  CPackedBytes packed;
  packed.m_pDeflated = std::move(deflated);
  return packed;
}

std::uint64_t CPackedBytes::GetSize() const { return m_pDeflated ? m_pDeflated->m_nBytes : m_abPlain.size(); }

std::uint64_t CPackedBytes::GetHeldBytes() const {
  if (!m_pDeflated) {
    // Capacity, not size, since spare room is occupied as well.
    return m_abPlain.capacity();
  }
  std::uint64_t held = 0;
  for (const std::vector<char>& piece : m_pDeflated->m_aPieces) {
    held += piece.capacity();
  }
  return held;
}

std::vector<std::uint8_t> CPackedBytes::Unpack() const {
  if (!m_pDeflated) {
    return m_abPlain;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(m_pDeflated->m_nBytes));
  Inflate(*m_pDeflated, [&bytes](const char* piece, std::size_t count) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(piece);
    bytes.insert(bytes.end(), first, first + count);
  });
  return bytes;
}

bool CPackedBytes::operator==(const CPackedBytes& other) const {
  if (GetSize() != other.GetSize()) {
    return false;
  }
  // Copies share one block, so the same pointer settles equality without inflating. Otherwise both
  // sides are unpacked in full, which costs memory and may throw.
  if (m_pDeflated && m_pDeflated == other.m_pDeflated) {
    return true;
  }
  return Unpack() == other.Unpack();
}

void CPackedBytes::save(cereal::BinaryOutputArchive& ar) const {
  if (!m_pDeflated) {
    SaveByteValues(ar, m_abPlain);
    return;
  }
  // The count goes first in both branches below, so load can read the result without knowing how
  // the bytes were held.
  ar(m_pDeflated->m_nBytes);
  const auto* adapter = dynamic_cast<const CBinaryOutputArchive*>(&ar);
  // Null when the archive is of another type or writes to another kind of buffer; the bytes are
  // then inflated piece by piece.
  auto* deflater = adapter != nullptr ? dynamic_cast<CDeflatingStreambuf*>(adapter->GetBuffer()) : nullptr;
  if (deflater != nullptr) {
    if (!deflater->AppendDeflated(*m_pDeflated)) {
      throw std::runtime_error("Compression failed");
    }
    return;
  }
  Inflate(*m_pDeflated, [&ar](const char* piece, std::size_t count) { ar(cereal::binary_data(piece, count)); });
}

void CPackedBytes::load(cereal::BinaryInputArchive& ar) {
  // Cleared before reading, so the loaded bytes count and a failed load does not leave the old
  // deflated block in force.
  m_pDeflated.reset();
  LoadByteValues(ar, m_abPlain);
}

}  // namespace utilities
