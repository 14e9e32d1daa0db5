#pragma once
// zlib streams of the workbook file: an output buffer that compresses what
// an archive writes into it on the way to a file, on every core, and the
// exact inflation of a stored block. The compressed bytes form one zlib
// stream (header, deflate data, Adler-32 check) that zlib's uncompress
// reads.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <streambuf>

#include "engine/io/workbookfiles/parallel_deflate.h"

namespace utilities {

class CDeflatingStreambuf final : public std::streambuf {
 public:
  // Blocks of `blockBytes` go to the process-wide thread pool. Throws
  // std::bad_alloc when the first block cannot be had.
  explicit CDeflatingStreambuf(std::ostream& target, std::size_t blockBytes = kWorkbookDeflateBlockBytes);
  CDeflatingStreambuf(const CDeflatingStreambuf&) = delete;
  CDeflatingStreambuf& operator=(const CDeflatingStreambuf&) = delete;
  ~CDeflatingStreambuf() override;

  // Ends the zlib stream and writes its rest; false when zlib or the target
  // failed at any point.
  bool Finish();
  std::uint64_t GetBytesIn() const;
  std::uint64_t GetBytesOut() const;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;

 private:
  // Hands the bytes put so far to the deflater and puts the next ones into
  // its free room; false once it failed.
  bool PassOn();

  std::unique_ptr<CParallelDeflater> m_pDeflater;
};

// Serves the bytes that the next `compressedLength` bytes of the source
// inflate to, at most `outputLength` of them, without holding them all: a
// thread of its own reads the source and inflates a few pieces ahead of
// the reader, so that inflating overlaps with what the reader does with
// the bytes. The source belongs to that thread until EndedExactly answers
// or the buffer is destroyed. Positions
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
bool InflateExactly(std::istream& input, std::uint64_t compressedLength, char* output, std::uint64_t outputLength);

}  // namespace utilities
