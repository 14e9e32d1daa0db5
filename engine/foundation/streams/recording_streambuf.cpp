/*
 * Passes a bounded run of bytes from a source buffer to a reader and writes the same bytes, in
 * order, to a composing writer. Plain reads are copied through xsgetn and uflow, while float
 * arrays go through ReadSharedValues, which hands the writer the array itself. m_nPosition counts
 * the bytes taken from the source; ReadSource advances it without recording, so its callers must
 * pass the bytes on to the writer. Finish comes last, since it copies what the reader left before
 * it closes the writer.
 */
#include "engine/foundation/streams/recording_streambuf.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/foundation/streams/forward_seek.h"

namespace utilities {
namespace {

// The first bytes of an array pick the offered array it may equal.
constexpr std::size_t kHeadBytes = std::size_t{1} << 12;
// The rest is compared, and the bytes left are copied, a block at a time.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

}  // namespace

CRecordingStreambuf::CRecordingStreambuf(std::streambuf& source, std::uint64_t length, SComposedBytes& target,
                                         std::vector<std::shared_ptr<std::vector<float>>>& offered)
    : m_pSource(&source), m_nLength(length), m_writer(target), m_pOffered(&offered) {
  // With no get area, reading single characters cannot bypass uflow, which records and counts
  // them.
  setg(nullptr, nullptr, nullptr);
}

bool CRecordingStreambuf::ReadSource(char* bytes, std::uint64_t count) {
  while (count > 0) {
    // A source may deliver less than asked, so the loop goes on until count is zero. A request for
    // 5,000,000,000 bytes asks for 2,147,483,647 first.
    const auto part = static_cast<std::streamsize>(
        std::min<std::uint64_t>(count, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
    const std::streamsize read = m_pSource->sgetn(bytes, part);
    if (read <= 0) {
      return false;
    }
    bytes += read;
    count -= static_cast<std::uint64_t>(read);
    m_nPosition += static_cast<std::uint64_t>(read);
  }
  return true;
}

std::shared_ptr<std::vector<float>> CRecordingStreambuf::FindOffered(std::uint64_t count,
                                                                     const std::vector<char>& head) const {
  for (const std::shared_ptr<std::vector<float>>& offered : *m_pOffered) {
    // The size test comes first: head never exceeds count floats, so memcmp stays inside an array
    // of that size. Bits are compared, not values, so 0.0 and -0.0 differ. The first hit is taken.
    if (offered != nullptr && offered->size() == count && std::memcmp(offered->data(), head.data(), head.size()) == 0) {
      return offered;
    }
  }
  return nullptr;
}

std::shared_ptr<std::vector<float>> CRecordingStreambuf::ReadRestAgainst(const std::shared_ptr<std::vector<float>>& match,
                                                                         std::uint64_t done) {
  const std::uint64_t bytes = match->size() * sizeof(float);
  const char* expected = reinterpret_cast<const char*>(match->data());
  while (done < bytes) {
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, bytes - done));
    m_abBlock.resize(part);
    if (!ReadSource(m_abBlock.data(), part)) {
      return nullptr;
    }
    if (std::memcmp(m_abBlock.data(), expected + done, part) != 0) {
      // Everything before done was equal, so it is copied from the match instead of being read
      // again. The differing block follows, and the remainder is read straight into place. The
      // match itself stays untouched, as others may share it.
      auto own = std::make_shared<std::vector<float>>(match->size());
      char* out = reinterpret_cast<char*>(own->data());
      std::memcpy(out, expected, static_cast<std::size_t>(done));
      std::memcpy(out + done, m_abBlock.data(), part);
      done += part;
      if (!ReadSource(out + done, bytes - done)) {
        return nullptr;
      }
      m_pOffered->push_back(own);
      return own;
    }
    done += part;
  }
  return match;
}

std::shared_ptr<std::vector<float>> CRecordingStreambuf::ReadSharedValues(std::uint64_t count) {
  // Dividing what is left avoids overflow in count * sizeof(float). With 10 bytes left, 2 values
  // pass and 3 are refused before any byte is taken.
  if (m_bAtEnd || count > Left() / sizeof(float)) {
    return nullptr;
  }
  if (count == 0) {
    return std::make_shared<std::vector<float>>();
  }
  const std::uint64_t bytes = count * sizeof(float);
  m_abBlock.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes, kHeadBytes)));
  if (!ReadSource(m_abBlock.data(), m_abBlock.size())) {
    return nullptr;
  }
  const std::uint64_t head = m_abBlock.size();
  std::shared_ptr<std::vector<float>> values;
  if (const std::shared_ptr<std::vector<float>> match = FindOffered(count, m_abBlock)) {
    values = ReadRestAgainst(match, head);
  } else {
    values = std::make_shared<std::vector<float>>(static_cast<std::size_t>(count));
    char* out = reinterpret_cast<char*>(values->data());
    std::memcpy(out, m_abBlock.data(), static_cast<std::size_t>(head));
    if (!ReadSource(out + head, bytes - head)) {
      return nullptr;
    }
    m_pOffered->push_back(values);
  }
  // The use count includes this local pointer and the entry in the offered list, so a newly read
  // array arrives with 2.
  if (values == nullptr || !m_writer.PutSharedValues(values, values.use_count())) {
    return nullptr;
  }
  return values;
}

bool CRecordingStreambuf::Finish() {
  // The flag only makes reads report the end; Left still counts the bytes not taken from the
  // source.
  m_bAtEnd = false;
  while (Left() > 0) {
    m_abBlock.resize(static_cast<std::size_t>(std::min<std::uint64_t>(Left(), kBlockBytes)));
    const std::uint64_t before = m_nPosition;
    if (!ReadSource(m_abBlock.data(), m_abBlock.size())) {
      return false;
    }
    m_writer.sputn(m_abBlock.data(), static_cast<std::streamsize>(m_nPosition - before));
  }
  m_writer.Finish();
  return true;
}

CRecordingStreambuf::int_type CRecordingStreambuf::underflow() {
  if (m_bAtEnd || Left() == 0) {
    return traits_type::eof();
  }
  // Peeking neither advances the position nor records; uflow does both once the character is
  // taken.
  return m_pSource->sgetc();
}

CRecordingStreambuf::int_type CRecordingStreambuf::uflow() {
  if (m_bAtEnd || Left() == 0) {
    return traits_type::eof();
  }
  const int_type c = m_pSource->sbumpc();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    m_writer.sputc(traits_type::to_char_type(c));
    ++m_nPosition;
  }
  return c;
}

std::streamsize CRecordingStreambuf::xsgetn(char* bytes, std::streamsize count) {
  if (m_bAtEnd || count <= 0) {
    return 0;
  }
  const std::streamsize read =
      m_pSource->sgetn(bytes, static_cast<std::streamsize>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), Left())));
  if (read <= 0) {
    return 0;
  }
  m_writer.sputn(bytes, read);
  m_nPosition += static_cast<std::uint64_t>(read);
  return read;
}

CRecordingStreambuf::pos_type CRecordingStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode which) {
  // After a seek to the end, relative offsets start from m_nLength, although m_nPosition may be
  // lower.
  return seekpos(ForwardSeekTarget(offset, direction, m_bAtEnd ? m_nLength : m_nPosition, m_nLength), which);
}

CRecordingStreambuf::pos_type CRecordingStreambuf::seekpos(pos_type position, std::ios_base::openmode) {
  return ForwardSeek(position, m_nPosition, m_nLength, m_bAtEnd);
}

}  // namespace utilities
