#pragma once
// A block of bytes held as it is, deflated in memory on every core, or
// composed of copies and of large blocks shared with their owners. A
// workbook file being compressed takes deflated bytes in whole instead of
// compressing the same bytes again, and is handed shared blocks with their
// owners (so that it compresses bytes it sees twice once); written to any
// other archive, they are inflated or joined on the way. The deflation
// runs in the background: what reads the bytes waits for it, on whatever
// thread reads first. Deflated and composed bytes are never changed, so
// copies share them.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace utilities {

struct SComposedBytes;
struct SDeflatedBytes;

class CPackedBytes {
 public:
  CPackedBytes() = default;
  // Held as they are.
  explicit CPackedBytes(std::vector<std::uint8_t> bytes);
  CPackedBytes& operator=(std::vector<std::uint8_t> bytes);

  // What `write` puts into the stream, deflated: returns once `write` has
  // ended, while background jobs of the pool compress the bytes. Throws
  // std::bad_alloc when zlib cannot have its memory, here or where the
  // bytes are first read.
  static CPackedBytes Deflate(const std::function<void(std::ostream&)>& write);
  // What `write` puts into the stream, where the blocks handed over with
  // their owners (ISharedBytesTarget) stay shared: a record of a whole data
  // frame kept for undo holds the frame's values without a copy.
  static CPackedBytes Compose(const std::function<void(std::ostream&)>& write);

  // The bytes' count, deflated or not; never waits.
  std::uint64_t GetSize() const;
  bool IsEmpty() const { return GetSize() == 0; }
  bool IsDeflated() const { return m_pDeflated != nullptr; }
  // The room the bytes take in memory (not counting shared blocks).
  std::uint64_t GetHeldBytes() const;
  // Waits until the background deflation has ended (a save does before it
  // writes, so that the deflation's blocks never wait in memory beside the
  // file's); throws as Deflate does.
  void Settle() const;
  // The bytes themselves, inflated when deflated. Throws std::runtime_error
  // when they do not inflate to their count and check.
  std::vector<std::uint8_t> Unpack() const;
  // Reads the bytes from a stream, inflating them on the way when they are
  // deflated, so that they are never held twice. The stream reaches only
  // its current position and its end.
  void Read(const std::function<void(std::istream&)>& read) const;

  // Equal bytes, however each is held.
  bool operator==(const CPackedBytes& other) const;

  // As SaveByteValues writes the bytes themselves: the count and the bytes.
  void save(cereal::BinaryOutputArchive& ar) const;
  // Read as LoadByteValues reads them; held as they are.
  void load(cereal::BinaryInputArchive& ar);

 private:
  struct SDeflation;
  // The deflated bytes, once the background jobs have ended.
  const SDeflatedBytes& GetDeflated() const;

  std::vector<std::uint8_t> m_abPlain;
  std::shared_ptr<SDeflation> m_pDeflated;
  std::shared_ptr<const SComposedBytes> m_pComposed;
};

}  // namespace utilities
