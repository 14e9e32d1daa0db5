#pragma once
// Bytes held as pieces in order: copies of what was written, and the large
// blocks handed over with their owners (ISharedBytesTarget) kept without a
// copy. A record of a whole data frame kept for undo thus takes only the
// room of its structure while the frame's values stay as they are.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <vector>

#include "engine/foundation/streams/shared_bytes_target.h"
#include "engine/foundation/streams/shared_values_source.h"

namespace utilities {

struct SComposedBytes {
  struct SPiece {
    std::shared_ptr<const void> m_pOwner;
    const char* m_pBytes = nullptr;
    std::size_t m_nCount = 0;
    // Handed over by its owner (else a copy of written bytes).
    bool m_bShared = false;
    // The owner is a value array (std::vector<float>) of these bytes.
    bool m_bValues = false;
  };
  std::vector<SPiece> m_aPieces;
  std::uint64_t m_nBytes = 0;
  // The copies' room.
  std::uint64_t m_nCopiedBytes = 0;
};

// Writes into the pieces; small shared blocks are copied.
class CComposingStreambuf final : public std::streambuf, public ISharedBytesTarget {
 public:
  explicit CComposingStreambuf(SComposedBytes& target) : m_pTarget(&target) {}
  bool PutShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count,
                 long holders) override;
  bool PutSharedValues(const std::shared_ptr<const std::vector<float>>& values, long holders) override;
  // Closes the last copied piece.
  void Finish();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;

 private:
  SComposedBytes* m_pTarget;
  std::shared_ptr<std::vector<char>> m_pCopy;
};

// Reads the pieces in order, where they are; seeks anywhere. A value
// array read where a piece of one starts is that array, shared, so that a
// record read from the bytes holds no copy of the values.
class CComposedBytesStreambuf final : public std::streambuf, public ISharedValuesSource {
 public:
  explicit CComposedBytesStreambuf(const SComposedBytes& bytes);

  std::shared_ptr<std::vector<float>> ReadSharedValues(std::uint64_t count) override;

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* bytes, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  // Makes the piece holding `position` the get area; false at the end.
  bool Enter(std::uint64_t position);
  std::uint64_t GetPosition() const;

  const SComposedBytes* m_pBytes;
  // Where each piece starts.
  std::vector<std::uint64_t> m_anStarts;
  std::size_t m_iPiece = 0;
};

}  // namespace utilities
