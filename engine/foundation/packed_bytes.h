#pragma once
// A block of bytes held as it is, or deflated in memory on every core. A
// record of a whole data frame kept for undo takes about two thirds of its
// room deflated, and a workbook file being compressed takes the deflated
// bytes in whole instead of compressing the same bytes again; written to
// any other archive, they are inflated on the way. Deflated bytes are
// never changed, so copies share them.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/foundation/archive_fwd.h"

namespace utilities {

struct SDeflatedBytes;

class CPackedBytes {
 public:
  CPackedBytes() = default;
  // Held as they are.
  explicit CPackedBytes(std::vector<std::uint8_t> bytes);
  CPackedBytes& operator=(std::vector<std::uint8_t> bytes);

  // What `write` puts into the stream, deflated. Throws std::bad_alloc
  // when zlib cannot have its memory.
  static CPackedBytes Deflate(const std::function<void(std::ostream&)>& write);

  // The bytes' count, deflated or not.
  std::uint64_t GetSize() const;
  bool IsEmpty() const { return GetSize() == 0; }
  bool IsDeflated() const { return m_pDeflated != nullptr; }
  // The room the bytes take in memory.
  std::uint64_t GetHeldBytes() const;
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
  std::vector<std::uint8_t> m_abPlain;
  std::shared_ptr<const SDeflatedBytes> m_pDeflated;
};

}  // namespace utilities
