#include "engine/foundation/streams/packed_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <istream>
#include <limits>
#include <mutex>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/streams/composed_bytes.h"
#include "engine/foundation/streams/deflating_streambuf.h"
#include "engine/foundation/streams/forward_seek.h"
#include "engine/foundation/streams/memory_streambuf.h"

namespace utilities {
namespace {

constexpr int kRawWindowBits = -15;
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// Serves deflated bytes, inflated on the reader's thread a piece at a
// time; a large read is inflated straight into the reader's memory. It
// seeks forward only (forward_seek.h).
class CInflatingBytesStreambuf final : public std::streambuf {
 public:
  explicit CInflatingBytesStreambuf(const SDeflatedBytes& deflated)
      : m_pDeflated(&deflated),
        m_abPiece(static_cast<std::size_t>(std::clamp<std::uint64_t>(deflated.m_nBytes, 1, kPieceBytes))) {
    if (inflateInit2(&m_z, kRawWindowBits) != Z_OK) {
      throw std::bad_alloc();
    }
    setg(m_abPiece.data(), m_abPiece.data(), m_abPiece.data());
  }
  CInflatingBytesStreambuf(const CInflatingBytesStreambuf&) = delete;
  CInflatingBytesStreambuf& operator=(const CInflatingBytesStreambuf&) = delete;
  ~CInflatingBytesStreambuf() override { inflateEnd(&m_z); }

  // Every byte served, and they are the ones deflated.
  bool EndedExactly() const {
    return !m_bFailed && GetPosition() == m_pDeflated->m_nBytes && m_nCheck == m_pDeflated->m_nCheck;
  }

 protected:
  int_type underflow() override {
    if (m_bAtEnd) {
      return traits_type::eof();
    }
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    m_nServedBefore += static_cast<std::uint64_t>(egptr() - eback());
    const std::size_t made = Inflate(m_abPiece.data(), m_abPiece.size());
    setg(m_abPiece.data(), m_abPiece.data(), m_abPiece.data() + made);
    return made == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
  }

  std::streamsize xsgetn(char* bytes, std::streamsize count) override {
    if (m_bAtEnd || count <= 0) {
      return 0;
    }
    std::streamsize done = std::min<std::streamsize>(count, egptr() - gptr());
    std::copy(gptr(), gptr() + done, bytes);
    gbump(static_cast<int>(done));
    if (done == count) {
      return done;
    }
    m_nServedBefore += static_cast<std::uint64_t>(egptr() - eback());
    setg(m_abPiece.data(), m_abPiece.data(), m_abPiece.data());
    while (done < count) {
      const std::size_t made = Inflate(bytes + done, static_cast<std::size_t>(count - done));
      if (made == 0) {
        break;
      }
      m_nServedBefore += made;
      done += static_cast<std::streamsize>(made);
    }
    return done;
  }

  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override {
    const std::uint64_t end = m_pDeflated->m_nBytes;
    return seekpos(ForwardSeekTarget(offset, direction, m_bAtEnd ? end : GetPosition(), end), which);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode) override {
    return ForwardSeek(position, GetPosition(), m_pDeflated->m_nBytes, m_bAtEnd);
  }

 private:
  std::uint64_t GetPosition() const { return m_nServedBefore + static_cast<std::uint64_t>(gptr() - eback()); }

  // Inflates up to `count` bytes into `target`; the bytes made, none once
  // all are made or the bytes are damaged.
  std::size_t Inflate(char* target, std::size_t count) {
    count = static_cast<std::size_t>(
        std::min<std::uint64_t>({count, m_pDeflated->m_nBytes - m_z.total_out, std::numeric_limits<uInt>::max()}));
    m_z.next_out = reinterpret_cast<Bytef*>(target);
    m_z.avail_out = static_cast<uInt>(count);
    while (m_z.avail_out > 0 && !m_bFailed) {
      if (m_z.avail_in == 0) {
        if (m_iNextPiece == m_pDeflated->m_aPieces.size()) {
          m_bFailed = true;  // the pieces ended before the bytes did
          break;
        }
        const std::vector<char>& piece = m_pDeflated->m_aPieces[m_iNextPiece++];
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        m_z.avail_in = static_cast<uInt>(piece.size());
        continue;
      }
      const uInt roomBefore = m_z.avail_out;
      const uInt inputBefore = m_z.avail_in;
      const int result = inflate(&m_z, Z_NO_FLUSH);
      m_bFailed = (result != Z_OK && result != Z_BUF_ERROR) ||
                  (m_z.avail_out == roomBefore && m_z.avail_in == inputBefore);
    }
    const std::size_t made = count - m_z.avail_out;
    m_nCheck = static_cast<std::uint32_t>(adler32(m_nCheck, reinterpret_cast<const Bytef*>(target), static_cast<uInt>(made)));
    return made;
  }

  const SDeflatedBytes* m_pDeflated;
  std::vector<char> m_abPiece;
  z_stream m_z{};
  std::size_t m_iNextPiece = 0;
  std::uint64_t m_nServedBefore = 0;
  std::uint32_t m_nCheck = 1;
  bool m_bAtEnd = false;
  bool m_bFailed = false;
};

// Hands the bytes over in pieces of at most kPieceBytes; throws
// std::runtime_error when they do not inflate to their count and check.
void InflateInPieces(const SDeflatedBytes& deflated, const std::function<void(const char*, std::size_t)>& take) {
  CInflatingBytesStreambuf buffer(deflated);
  std::vector<char> piece(static_cast<std::size_t>(std::clamp<std::uint64_t>(deflated.m_nBytes, 1, kPieceBytes)));
  for (;;) {
    const std::streamsize count = buffer.sgetn(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (count <= 0) {
      break;
    }
    take(piece.data(), static_cast<std::size_t>(count));
  }
  if (!buffer.EndedExactly()) {
    throw std::runtime_error("Deflated bytes damaged");
  }
}

}  // namespace

// The deflater that holds the blocks until they are gathered, once, by the
// first reader.
struct CPackedBytes::SDeflation {
  std::uint64_t m_nBytes = 0;
  std::mutex m_mutex;
  std::unique_ptr<CParallelDeflater> m_pDeflater;
  SDeflatedBytes m_bytes;
  bool m_bFailed = false;

  const SDeflatedBytes& Gather() {
    std::lock_guard lock(m_mutex);
    if (m_pDeflater) {
      m_bFailed = !m_pDeflater->Finish();
      m_pDeflater.reset();
    }
    if (m_bFailed) {
      throw std::bad_alloc();
    }
    return m_bytes;
  }
};

CPackedBytes::CPackedBytes(std::vector<std::uint8_t> bytes) : m_abPlain(std::move(bytes)) {}

CPackedBytes& CPackedBytes::operator=(std::vector<std::uint8_t> bytes) {
  m_abPlain = std::move(bytes);
  m_pDeflated.reset();
  m_pComposed.reset();
  return *this;
}

CPackedBytes CPackedBytes::Deflate(const std::function<void(std::ostream&)>& write) {
  auto deflation = std::make_shared<SDeflation>();
  {
    CDeflatingStreambuf buffer(deflation->m_bytes);
    std::ostream stream(&buffer);
    write(stream);
    deflation->m_pDeflater = stream ? buffer.Release() : nullptr;
    if (!deflation->m_pDeflater) {
      throw std::bad_alloc();
    }
  }
  deflation->m_nBytes = deflation->m_pDeflater->GetBytesIn();
  CPackedBytes packed;
  packed.m_pDeflated = std::move(deflation);
  return packed;
}

CPackedBytes CPackedBytes::Compose(const std::function<void(std::ostream&)>& write) {
  auto composed = std::make_shared<SComposedBytes>();
  {
    CComposingStreambuf buffer(*composed);
    std::ostream stream(&buffer);
    write(stream);
    buffer.Finish();
  }
  CPackedBytes packed;
  packed.m_pComposed = std::move(composed);
  return packed;
}

const SDeflatedBytes& CPackedBytes::GetDeflated() const { return m_pDeflated->Gather(); }

void CPackedBytes::Settle() const {
  if (m_pDeflated) {
    GetDeflated();
  }
}

std::uint64_t CPackedBytes::GetSize() const {
  return m_pDeflated ? m_pDeflated->m_nBytes : m_pComposed ? m_pComposed->m_nBytes : m_abPlain.size();
}

std::uint64_t CPackedBytes::GetHeldBytes() const {
  if (m_pComposed) {
    return m_pComposed->m_nCopiedBytes;
  }
  if (!m_pDeflated) {
    return m_abPlain.capacity();
  }
  std::uint64_t held = 0;
  for (const std::vector<char>& piece : GetDeflated().m_aPieces) {
    held += piece.capacity();
  }
  return held;
}

std::vector<std::uint8_t> CPackedBytes::Unpack() const {
  if (m_pComposed) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(m_pComposed->m_nBytes));
    for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
      const auto* first = reinterpret_cast<const std::uint8_t*>(piece.m_pBytes);
      bytes.insert(bytes.end(), first, first + piece.m_nCount);
    }
    return bytes;
  }
  if (!m_pDeflated) {
    return m_abPlain;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(m_pDeflated->m_nBytes));
  CInflatingBytesStreambuf buffer(GetDeflated());
  buffer.sgetn(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!buffer.EndedExactly()) {
    throw std::runtime_error("Deflated bytes damaged");
  }
  return bytes;
}

void CPackedBytes::Read(const std::function<void(std::istream&)>& read) const {
  if (m_pComposed) {
    CComposedBytesStreambuf buffer(*m_pComposed);
    std::istream stream(&buffer);
    read(stream);
  } else if (m_pDeflated) {
    CInflatingBytesStreambuf buffer(GetDeflated());
    std::istream stream(&buffer);
    read(stream);
  } else {
    const char* first = reinterpret_cast<const char*>(m_abPlain.data());
    file_import_streambuf buffer(first, first + m_abPlain.size());
    std::istream stream(&buffer);
    read(stream);
  }
}

bool CPackedBytes::operator==(const CPackedBytes& other) const {
  if (GetSize() != other.GetSize()) {
    return false;
  }
  if ((m_pDeflated && m_pDeflated == other.m_pDeflated) || (m_pComposed && m_pComposed == other.m_pComposed)) {
    return true;
  }
  return Unpack() == other.Unpack();
}

void CPackedBytes::save(cereal::BinaryOutputArchive& ar) const {
  const auto* adapter = dynamic_cast<const CBinaryOutputArchive*>(&ar);
  if (m_pComposed) {
    ar(m_pComposed->m_nBytes);
    auto* target = adapter != nullptr ? dynamic_cast<ISharedBytesTarget*>(adapter->GetBuffer()) : nullptr;
    for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
      if (target != nullptr && piece.m_bShared) {
        if (!target->PutShared(piece.m_pOwner, piece.m_pBytes, piece.m_nCount, piece.m_pOwner.use_count())) {
          throw std::runtime_error("Compression failed");
        }
      } else {
        ar(cereal::binary_data(piece.m_pBytes, piece.m_nCount));
      }
    }
    return;
  }
  if (!m_pDeflated) {
    SaveByteValues(ar, m_abPlain);
    return;
  }
  const SDeflatedBytes& deflated = GetDeflated();
  ar(deflated.m_nBytes);
  auto* deflater = adapter != nullptr ? dynamic_cast<CDeflatingStreambuf*>(adapter->GetBuffer()) : nullptr;
  if (deflater != nullptr) {
    if (!deflater->AppendDeflated(deflated)) {
      throw std::runtime_error("Compression failed");
    }
    return;
  }
  InflateInPieces(deflated, [&ar](const char* piece, std::size_t count) { ar(cereal::binary_data(piece, count)); });
}

void CPackedBytes::load(cereal::BinaryInputArchive& ar) {
  m_pDeflated.reset();
  m_pComposed.reset();
  LoadByteValues(ar, m_abPlain);
}

}  // namespace utilities
