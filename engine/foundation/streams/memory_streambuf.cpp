/*
 * Puts stream buffers over memory: one writes into a caller's string, the other reads a caller's
 * byte range. For output the whole string is the put area, spare room included, so its size says
 * nothing about how much was written until the destructor cuts it to the write position. Each
 * resize may move the string's bytes, which is why SetPutArea follows it. Both buffers clamp seeks
 * through the same helper instead of failing on a place out of range.
 */
#include "engine/foundation/streams/memory_streambuf.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace utilities {

namespace {

constexpr std::size_t kFirstExportSize = 1'000'000;

// Where a seek lands, kept within [0, size].
std::streamoff ClampedTarget(std::streamoff offset, std::ios_base::seekdir direction, std::streamoff current,
                             std::streamoff size) {
  // The base lies within [0, size], so the differences below cannot overflow. With size 10 and
  // current 7, an offset of -2 from the current place gives 5, while 100 exceeds the 3 bytes left
  // and gives 10.
  std::streamoff base = 0;
  if (direction == std::ios_base::cur) {
    base = current;
  } else if (direction == std::ios_base::end) {
    base = size;
  }
  // Compared before adding, so that no offset can overflow.
  if (offset < -base) {
    return 0;
  }
  if (offset > size - base) {
    return size;
  }
  return base + offset;
}

}  // namespace

// ---- Output -------------------------------------------------------------------

file_export_streambuf::file_export_streambuf(std::string& target) : m_pTarget(&target) {
  // A string that already has bytes keeps its size as the first room and is overwritten from its
  // start.
  if (m_pTarget->empty()) {
    m_pTarget->resize(kFirstExportSize);
  }
  SetPutArea(0);
}

file_export_streambuf::~file_export_streambuf() {
  // Seeking back before destruction therefore drops everything behind the new position.
  m_pTarget->resize(static_cast<std::size_t>(pptr() - pbase()));
  m_pTarget->shrink_to_fit();
}

void file_export_streambuf::SetPutArea(std::size_t offset) {
  char* first = m_pTarget->data();
  // setp also returns the write position to the start, so the offset has to be applied again
  // afterwards.
  setp(first, first + m_pTarget->size());
  while (offset > 0) {  // pbump moves by int steps only
    const std::size_t step = std::min<std::size_t>(offset, INT_MAX);
    pbump(static_cast<int>(step));
    offset -= step;
  }
}

file_export_streambuf::int_type file_export_streambuf::overflow(int_type ch) {
  if (pptr() == epptr()) {
    // Taken before the resize, after which the old pointers may no longer be valid.
    const std::size_t offset = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t size = m_pTarget->size();
    m_pTarget->resize(size == 0 ? kFirstExportSize : 2 * size);
    SetPutArea(offset);
  }
  if (traits_type::eq_int_type(ch, traits_type::eof())) {
    return traits_type::eof();
  }
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

// Fills the room left, then sends one byte through overflow, which doubles the string, and
// repeats. With 999,999 bytes free, a write of 1,499,999 copies 999,999, passes one through
// overflow and copies the last 499,999.
std::streamsize file_export_streambuf::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize stored = 0;
  while (stored < count) {
    const std::streamsize chunk = std::min<std::streamsize>(epptr() - pptr(), count - stored);
    if (chunk > 0) {
      std::memcpy(pptr(), bytes + stored, static_cast<std::size_t>(chunk));
      // Used in place of a single pbump because a chunk may be longer than an int can tell.
      SetPutArea(static_cast<std::size_t>(pptr() - pbase() + chunk));
      stored += chunk;
    }
    if (stored < count) {
      // to_int_type turns the byte 0xFF into 255; a plain conversion of a signed char would give
      // -1, which reads as eof.
      const int_type next = traits_type::to_int_type(bytes[stored]);
      if (traits_type::eq_int_type(overflow(next), traits_type::eof())) {
        break;
      }
      ++stored;
    }
  }
  return stored;
}

file_export_streambuf::pos_type file_export_streambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                               std::ios_base::openmode which) {
  // pubseekoff names both sides by default, so a caller has to pass the output side alone.
  if ((which & std::ios_base::in) != 0 || (which & std::ios_base::out) == 0) {
    throw std::runtime_error("Not supported");
  }
  // The end is that of the string with its spare room, not of the bytes written so far.
  const std::streamoff target =
      ClampedTarget(offset, direction, pptr() - pbase(), static_cast<std::streamoff>(m_pTarget->size()));
  SetPutArea(static_cast<std::size_t>(target));
  return pos_type(target);
}

file_export_streambuf::pos_type file_export_streambuf::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

// ---- Input --------------------------------------------------------------------

// The range is the base's get area: reads take the base's inline path and
// reach the operations below only at either end of the range.
file_import_streambuf::file_import_streambuf(const char* first, const char* end) {
  // The buffer never writes through these pointers; putting back a
  // different byte fails instead.
  char* begin = const_cast<char*>(first);
  setg(begin, begin, const_cast<char*>(end));
}

file_import_streambuf::~file_import_streambuf() = default;

// The base steps back by itself when the byte matches, so calls come here mainly at the first byte
// or for a different one, and both are refused without moving.
file_import_streambuf::int_type file_import_streambuf::pbackfail(int_type ch) {
  if (gptr() == eback()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(ch, traits_type::eof()) && traits_type::to_char_type(ch) != gptr()[-1]) {
    return traits_type::eof();
  }
  gbump(-1);
  return traits_type::to_int_type(*gptr());
}

std::streamsize file_import_streambuf::showmanyc() {
  // in_avail asks this once the get area is used up, and then gets 0.
  return egptr() - gptr();
}

file_import_streambuf::int_type file_import_streambuf::underflow() {
  // The get area is the whole input, so there is nothing to refill it from.
  return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

file_import_streambuf::int_type file_import_streambuf::uflow() {
  if (gptr() == egptr()) {
    return traits_type::eof();
  }
  const int_type ch = traits_type::to_int_type(*gptr());
  gbump(1);
  return ch;
}

file_import_streambuf::pos_type file_import_streambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                               std::ios_base::openmode /*which*/) {
  const std::streamoff target = ClampedTarget(offset, direction, gptr() - eback(), egptr() - eback());
  // The start of the get area stays at the start of the range, since positions are measured from
  // it.
  setg(eback(), eback() + target, egptr());
  return pos_type(target);
}

file_import_streambuf::pos_type file_import_streambuf::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace utilities
