#pragma once
// zlib streams of the workbook file on the reading side: the inflation of
// a stored block, overlapped with its reader or exact. (The writing side is
// engine/foundation/streams/deflating_streambuf.h.)

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <streambuf>

namespace utilities {

// Serves the bytes that the next `compressedLength` bytes of the source (a
// zlib stream) inflate to, at most `outputLength` of them, without holding
// them all: a thread of its own reads the source and inflates a few pieces
// ahead of the reader, so that inflating overlaps with what the reader
// does with the bytes. Where the stream's blocks begin on byte boundaries
// after a sync flush and reach back no further than their own start (as
// the workbook's deflater writes them), stretches of blocks are inflated
// on the process-wide thread pool at once, by ISA-L; any other stream is
// inflated in order by zlib, with the same result. The source belongs to
// that thread until EndedExactly answers or the buffer is destroyed. Positions
// count the bytes served; the end is `outputLength`, so that an archive
// reading from it can check counts against the bytes left. A damaged
// stream ends the bytes early.
class CInflatingStreambuf final : public std::streambuf {
 public:
  // Throws std::bad_alloc when zlib or the thread cannot be had.
  CInflatingStreambuf(std::istream& source, std::uint64_t compressedLength, std::uint64_t outputLength);
  CInflatingStreambuf(const CInflatingStreambuf&) = delete;
  CInflatingStreambuf& operator=(const CInflatingStreambuf&) = delete;
  ~CInflatingStreambuf() override;

  // True when all `outputLength` bytes have been served and the zlib
  // stream ended exactly at the last compressed byte.
  bool EndedExactly();
  // True when the bytes ended early because the inflating thread could not
  // have the memory it needed (the stream may be sound).
  bool RanOutOfMemory();

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* bytes, std::streamsize count) override;
  // Only the current position and the end can be reached; other targets
  // fail.
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  struct SState;
  std::uint64_t GetPosition() const;

  std::unique_ptr<SState> m_pState;
};

// Inflates the next `compressedLength` bytes of the stream into exactly
// `outputLength` bytes at `output`. True only when they are one complete
// zlib stream that ends exactly at the last of those bytes and gives
// exactly that many bytes; the stream is then just after the block.
// Throws std::bad_alloc when the inflation ran out of memory.
bool InflateExactly(std::istream& input, std::uint64_t compressedLength, char* output, std::uint64_t outputLength);

}  // namespace utilities
