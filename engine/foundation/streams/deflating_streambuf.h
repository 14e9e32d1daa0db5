#pragma once
// An output buffer that compresses what an archive writes into it, on
// every core (CParallelDeflater), on the way to a file as one zlib stream.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <streambuf>

#include "engine/foundation/streams/parallel_deflate.h"
#include "engine/foundation/streams/shared_bytes_target.h"

namespace utilities {

class CDeflatingStreambuf final : public std::streambuf, public ISharedBytesTarget {
 public:
  // Blocks of `blockBytes` go to the process-wide thread pool. Throws
  // std::bad_alloc when the first block cannot be had.
  explicit CDeflatingStreambuf(std::ostream& target, std::size_t blockBytes = kWorkbookDeflateBlockBytes);
  CDeflatingStreambuf(const CDeflatingStreambuf&) = delete;
  CDeflatingStreambuf& operator=(const CDeflatingStreambuf&) = delete;
  ~CDeflatingStreambuf() override;

  // Large blocks met again are not compressed again
  // (CParallelDeflater::AppendShared).
  bool PutShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count,
                 long holders) override;
  // Ends the zlib stream and writes its rest; false when zlib or the target
  // failed at any point.
  bool Finish();
  std::uint64_t GetBytesIn() const;
  std::uint64_t GetBytesOut() const;
  // Told the bytes taken in so far each time a block has been handed on,
  // on the writing thread: the progress of a long write.
  void SetBlockListener(std::function<void(std::uint64_t bytesIn)> listener) { m_onBlock = std::move(listener); }
  // The target gives back what it was written (CParallelDeflater::SetReadBack).
  void SetReadBack(CParallelDeflater::FWrittenBytesReader reader) { m_pDeflater->SetReadBack(std::move(reader)); }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;

 private:
  // Hands the bytes put so far to the deflater and puts the next ones into
  // its free room; false once it failed.
  bool PassOn();
  void SetPutArea();

  std::unique_ptr<CParallelDeflater> m_pDeflater;
  std::function<void(std::uint64_t)> m_onBlock;
};

}  // namespace utilities
