/*
 * Keeps a byte sequence as ordered pieces and reads it back without joining them. Ordinary writes
 * gather in one growing vector; a large shared block first closes that vector as a piece, so the
 * list keeps the order of the writes. Finish has to follow the last write, because bytes in the
 * open vector are counted in m_nBytes but belong to no piece yet. The reading buffer notes where
 * each piece starts when it is built and then points its get area at one piece at a time, so the
 * composed bytes must outlive it and stay unchanged.
 */
#include "engine/foundation/streams/composed_bytes.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace utilities {
namespace {

// Below this a shared block is copied: a piece of its own would cost more
// than the bytes.
constexpr std::size_t kSmallestSharedBlock = std::size_t{1} << 12;

}  // namespace

// A block of 4095 bytes joins the open copy, while one of 4096 becomes a piece whose owner pointer
// keeps the bytes alive.
bool CComposingStreambuf::PutShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count,
                                    long /*holders*/) {
  if (count < kSmallestSharedBlock) {
    return xsputn(bytes, static_cast<std::streamsize>(count)) == static_cast<std::streamsize>(count);
  }
  // Bytes copied earlier stand before this block, so their piece has to enter the list first.
  Finish();
  m_pTarget->m_aPieces.push_back({owner, bytes, count, true});
  m_pTarget->m_nBytes += count;
  return true;
}

bool CComposingStreambuf::PutSharedValues(const std::shared_ptr<const std::vector<float>>& values, long holders) {
  const std::size_t count = values->size() * sizeof(float);
  if (!PutShared(values, reinterpret_cast<const char*>(values->data()), count, holders)) {
    return false;
  }
  // Under the limit (1023 floats are 4092 bytes) the values went into the open copy, and the last
  // piece, if there is one, is not this array.
  if (count >= kSmallestSharedBlock) {
    m_pTarget->m_aPieces.back().m_bValues = true;
  }
  return true;
}

void CComposingStreambuf::Finish() {
  if (m_pCopy && !m_pCopy->empty()) {
    // Shrinking may move the bytes, so it comes before their address is taken.
    m_pCopy->shrink_to_fit();
    m_pTarget->m_aPieces.push_back({m_pCopy, m_pCopy->data(), m_pCopy->size(), false});
    // m_nBytes stays as it is here, since xsputn has counted these bytes already.
    m_pTarget->m_nCopiedBytes += m_pCopy->size();
  }
  m_pCopy.reset();
}

// No put area is ever set, so each single character put arrives here; an eof argument adds nothing
// and still succeeds.
CComposingStreambuf::int_type CComposingStreambuf::overflow(int_type ch) {
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    const char c = traits_type::to_char_type(ch);
    xsputn(&c, 1);
  }
  return traits_type::not_eof(ch);
}

std::streamsize CComposingStreambuf::xsputn(const char* bytes, std::streamsize count) {
  if (!m_pCopy) {
    m_pCopy = std::make_shared<std::vector<char>>();
  }
  m_pCopy->insert(m_pCopy->end(), bytes, bytes + count);
  m_pTarget->m_nBytes += static_cast<std::uint64_t>(count);
  return count;
}

CComposedBytesStreambuf::CComposedBytesStreambuf(const SComposedBytes& bytes) : m_pBytes(&bytes) {
  std::uint64_t start = 0;
  for (const SComposedBytes::SPiece& piece : bytes.m_aPieces) {
    m_anStarts.push_back(start);
    start += piece.m_nCount;
  }
  Enter(0);
}

// At the end there is no get area to measure from, so the total length stands for the position.
std::uint64_t CComposedBytesStreambuf::GetPosition() const {
  if (m_iPiece >= m_anStarts.size()) {
    return m_pBytes->m_nBytes;
  }
  return m_anStarts[m_iPiece] + static_cast<std::uint64_t>(gptr() - eback());
}

// With pieces of 10 and 4096 bytes the starts are 0 and 10: position 9 is the last byte of the
// first piece, 10 the first byte of the second, and 4106 the end.
bool CComposedBytesStreambuf::Enter(std::uint64_t position) {
  // The last piece starting at or before the position.
  const auto after = std::upper_bound(m_anStarts.begin(), m_anStarts.end(), position);
  m_iPiece = after == m_anStarts.begin() ? m_anStarts.size() : static_cast<std::size_t>(after - m_anStarts.begin() - 1);
  if (position >= m_pBytes->m_nBytes || m_iPiece >= m_anStarts.size()) {
    m_iPiece = m_anStarts.size();
    setg(nullptr, nullptr, nullptr);
    return false;
  }
  const SComposedBytes::SPiece& piece = m_pBytes->m_aPieces[m_iPiece];
  char* first = const_cast<char*>(piece.m_pBytes);
  setg(first, first + (position - m_anStarts[m_iPiece]), first + piece.m_nCount);
  return true;
}

std::shared_ptr<std::vector<float>> CComposedBytesStreambuf::ReadSharedValues(std::uint64_t count) {
  const std::uint64_t position = GetPosition();
  // Dividing the bytes left, rather than multiplying the count, keeps a huge count from
  // overflowing. The position has not moved when null is returned here.
  if (count > (m_pBytes->m_nBytes - position) / sizeof(float)) {
    return nullptr;
  }
  const std::uint64_t bytes = count * sizeof(float);
  // When a piece has just been read to its end, the position already equals the next piece's
  // start, so the array is found without entering that piece first.
  const auto at = std::lower_bound(m_anStarts.begin(), m_anStarts.end(), position);
  if (at != m_anStarts.end() && *at == position) {
    const SComposedBytes::SPiece& piece = m_pBytes->m_aPieces[static_cast<std::size_t>(at - m_anStarts.begin())];
    if (piece.m_bValues && piece.m_nCount == bytes) {
      Enter(position + bytes);
      // The owner never changes the values while it shares them; a column
      // that takes them copies them before it writes.
      return std::const_pointer_cast<std::vector<float>>(
          std::static_pointer_cast<const std::vector<float>>(piece.m_pOwner));
    }
  }
  // A read that starts inside a piece, or whose length differs from the array's, gets its own
  // copy, gathered across as many pieces as it needs.
  auto values = std::make_shared<std::vector<float>>(static_cast<std::size_t>(count));
  const auto wanted = static_cast<std::streamsize>(bytes);
  if (xsgetn(reinterpret_cast<char*>(values->data()), wanted) != wanted) {
    return nullptr;
  }
  return values;
}

CComposedBytesStreambuf::int_type CComposedBytesStreambuf::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  // The end of the used-up piece is the start of the next, so entering that position moves on by
  // one piece.
  if (m_iPiece >= m_anStarts.size() || !Enter(m_anStarts[m_iPiece] + m_pBytes->m_aPieces[m_iPiece].m_nCount)) {
    return traits_type::eof();
  }
  return traits_type::to_int_type(*gptr());
}

std::streamsize CComposedBytesStreambuf::xsgetn(char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count && !traits_type::eq_int_type(underflow(), traits_type::eof())) {
    // A part ends with the current piece, and is held to the int range because gbump takes an int.
    const std::streamsize part =
        std::min<std::streamsize>({count - done, egptr() - gptr(), std::numeric_limits<int>::max()});
    std::copy(gptr(), gptr() + part, bytes + done);
    gbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

CComposedBytesStreambuf::pos_type CComposedBytesStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                                   std::ios_base::openmode which) {
  const auto base = static_cast<off_type>(direction == std::ios_base::beg   ? 0
                                          : direction == std::ios_base::cur ? GetPosition()
                                                                            : m_pBytes->m_nBytes);
  return seekpos(pos_type(base + offset), which);
}

CComposedBytesStreambuf::pos_type CComposedBytesStreambuf::seekpos(pos_type position, std::ios_base::openmode) {
  const auto target = static_cast<off_type>(position);
  if (target < 0 || static_cast<std::uint64_t>(target) > m_pBytes->m_nBytes) {
    return pos_type(off_type(-1));
  }
  // The result is ignored because the end is a valid target: the next read there gives eof, and a
  // later seek can go back.
  Enter(static_cast<std::uint64_t>(target));
  return position;
}

}  // namespace utilities
