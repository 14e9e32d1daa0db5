#pragma once
// Byte-level helpers of the import file's cursor: finding line ends with
// 16-byte vector compares where the processor has them, and stepping over
// the UTF-8 characters of a line. Internal to the import engine.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace aeolyx_engine_lib::import_scanning {

inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Bytes after the first of a UTF-8 character: positions within a line
// count characters, not bytes.
inline bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first CR or LF at or after `p`; `end` when there is none.
inline const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (mask != 0) {
      return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
    p += 16;
  }
#endif
  while (p < end && !IsLineBreak(*p)) {
    ++p;
  }
  return p;
}

// The line breaks of [begin, end), a CR LF counted once, and in
// `highBits` the bytes' high bits or'ed together (0 when every byte is
// ASCII), in one pass.
inline std::uint64_t CountLineBreaks(const char* begin, const char* end, unsigned& highBits) {
  std::uint64_t breaks = 0;
  unsigned high = 0;
  const char* p = begin;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  // A CR counts unless an LF follows it: the LFs of the bytes one further.
  // Each byte lane counts its breaks (a compare gives -1), at most one per
  // vector of 16 bytes, for up to 255 vectors before the lanes are summed:
  // no bit count, which the baseline processor lacks.
  __m128i lanes = zero;
  __m128i highLanes = zero;
  int counted = 0;
  const auto sumLanes = [&] {
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    breaks += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
              static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    lanes = zero;
    counted = 0;
  };
  const auto lonelyCrs = [&](const char* at, __m128i bytes) {
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    return _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr));
  };
  // Four vectors at a time; the CRs are paired with their LFs only where
  // the four hold a CR, which text with LF line ends never does.
  while (end - p > 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    highLanes = _mm_or_si128(highLanes, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    lanes = _mm_sub_epi8(lanes, _mm_add_epi8(_mm_add_epi8(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(b, lf)),
                                             _mm_add_epi8(_mm_cmpeq_epi8(c, lf), _mm_cmpeq_epi8(d, lf))));
    const __m128i crs = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(b, cr)),
                                     _mm_or_si128(_mm_cmpeq_epi8(c, cr), _mm_cmpeq_epi8(d, cr)));
    if (_mm_movemask_epi8(crs) != 0) {
      lanes = _mm_sub_epi8(lanes, _mm_add_epi8(_mm_add_epi8(lonelyCrs(p, a), lonelyCrs(p + 16, b)),
                                               _mm_add_epi8(lonelyCrs(p + 32, c), lonelyCrs(p + 48, d))));
    }
    counted += 4;
    if (counted > 255 - 4) {
      sumLanes();
    }
    p += 64;
  }
  while (end - p > 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    highLanes = _mm_or_si128(highLanes, bytes);
    lanes = _mm_sub_epi8(_mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lf)), lonelyCrs(p, bytes));
    if (++counted == 255) {
      sumLanes();
    }
    p += 16;
  }
  sumLanes();
  high = static_cast<unsigned>(_mm_movemask_epi8(highLanes));
#endif
  for (; p < end; ++p) {
    breaks += *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n')) ? 1 : 0;
    high |= static_cast<unsigned char>(*p) & 0x80U;
  }
  highBits = high;
  return breaks;
}

// An upper bound of the lines that start in [begin, end): one more than
// its line breaks, a CR LF counted once.
inline std::uint64_t CountLinesAtMost(const char* begin, const char* end) {
  unsigned highBits = 0;
  return CountLineBreaks(begin, end, highBits) + 1;
}

// The lines of [begin, end) as a reader of that piece alone finds them:
// those CountLinesAtMost bounds, less the line a final line feed would
// begin. For a piece that ends after a line feed, its lines exactly.
// With `ascii`, whether every byte of the piece is ASCII, from the same
// pass over its bytes.
inline std::uint64_t CountLinesOfPiece(const char* begin, const char* end, bool& ascii) {
  unsigned highBits = 0;
  const std::uint64_t lines = CountLineBreaks(begin, end, highBits) + 1 - (end > begin && end[-1] == '\n' ? 1 : 0);
  ascii = highBits == 0;
  return lines;
}
inline std::uint64_t CountLinesOfPiece(const char* begin, const char* end) {
  bool ascii = false;
  return CountLinesOfPiece(begin, end, ascii);
}

// Finds the first byte that ends the plain text of a field: the delimiter,
// CR, LF, a double quote or NUL.
class CFieldStopFinder {
 public:
  explicit CFieldStopFinder(char delimiter) : m_cDelimiter(delimiter) {
#if defined(__SSE2__)
    m_delimiter = _mm_set1_epi8(delimiter);
#endif
  }

  const char* Find(const char* p, const char* end) const {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i stops =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, m_delimiter), _mm_cmpeq_epi8(bytes, cr)),
                       _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, quote)),
                                    _mm_cmpeq_epi8(bytes, nul)));
      const int mask = _mm_movemask_epi8(stops);
      if (mask != 0) {
        return p + __builtin_ctz(static_cast<unsigned>(mask));
      }
      p += 16;
    }
#endif
    while (p < end && !IsStop(*p)) {
      ++p;
    }
    return p;
  }
  bool IsStop(char c) const { return c == m_cDelimiter || IsLineBreak(c) || c == '"' || c == '\0'; }
#if defined(__SSE2__)
  // One bit per stop among the 16 bytes at `p`, the first byte lowest.
  unsigned FindAll16(const char* p) const {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, m_delimiter), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                     _mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
  }
#endif

 private:
  char m_cDelimiter;
#if defined(__SSE2__)
  __m128i m_delimiter;
#endif
};

// The start of the character after the one at `p`.
inline const char* NextCharacter(const char* p, const char* end) {
  ++p;
  while (p < end && IsContinuationByte(*p)) {
    ++p;
  }
  return p;
}

// The number of characters in [begin, end).
inline std::uint64_t CountCharacters(const char* begin, const char* end) {
  std::uint64_t count = 0;
  for (const char* p = begin; p < end; ++p) {
    count += IsContinuationByte(*p) ? 0 : 1;
  }
  return count;
}

}  // namespace aeolyx_engine_lib::import_scanning
