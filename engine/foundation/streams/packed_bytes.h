#pragma once
// A block of bytes held as it is, or composed of copies and of large
// blocks shared with their owners. A workbook file being compressed is
// handed the shared blocks with their owners (so that it compresses bytes
// it sees twice once); written to any other archive, the pieces are joined
// on the way. Composed bytes are never changed, so copies share them.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace utilities {

struct SComposedBytes;

class CPackedBytes {
 public:
  CPackedBytes() = default;
  // Held as they are.
  explicit CPackedBytes(std::vector<std::uint8_t> bytes);
  CPackedBytes& operator=(std::vector<std::uint8_t> bytes);

  // What `write` puts into the stream, where the blocks handed over with
  // their owners (ISharedBytesTarget) stay shared: a record of a whole data
  // frame kept for undo holds the frame's values without a copy.
  static CPackedBytes Compose(const std::function<void(std::ostream&)>& write);

  // The bytes' count, however they are held.
  std::uint64_t GetSize() const;
  bool IsEmpty() const { return GetSize() == 0; }
  // The room the bytes take in memory (not counting shared blocks).
  std::uint64_t GetHeldBytes() const;
  // The bytes themselves, in one block.
  std::vector<std::uint8_t> Unpack() const;
  // Reads the bytes from a stream, where they are, so that they are never
  // held twice; the stream seeks anywhere within them.
  void Read(const std::function<void(std::istream&)>& read) const;

  // Equal bytes, however each is held; compared where they are.
  bool operator==(const CPackedBytes& other) const;

  // As SaveByteValues writes the bytes themselves: the count and the bytes.
  void save(cereal::BinaryOutputArchive& ar) const;
  // Read as LoadByteValues reads them; held as they are.
  void load(cereal::BinaryInputArchive& ar);
  // Read as load reads them while `read` reads a record from them as they
  // come (a frame kept for undo): the value arrays the record takes shared
  // stay shared pieces of the bytes, and an array equal to one the archive
  // offers (CBinaryInputArchive::GetOfferedValues) is that array, so the
  // values are never held twice. The bytes are the stored ones whether
  // `read` reads them all or fails. Fewer than `fewestShared` bytes, and
  // archives whose end is unknown, are read as load reads them.
  void LoadRecorded(cereal::BinaryInputArchive& ar, std::uint64_t fewestShared,
                    const std::function<void(std::istream&)>& read);

  // The bytes as pieces, each value array once in the archive: an array
  // the archive wrote already (CBinaryOutputArchive::GetWrittenValues) by
  // its place in that list, any other shared block as values that later
  // records may refer to, the rest as bytes. The total count, the count of
  // pieces, then each piece: a byte 0 and the bytes (count first), 1 and
  // the values (count first), or 2 and the array's place.
  void SaveReferring(cereal::BinaryOutputArchive& ar) const;
  // Reads what SaveReferring wrote: an array referred to is the one the
  // archive offers at that place (CBinaryInputArchive::GetOfferedValues),
  // shared, and the arrays read are offered to the records read next. A
  // place the archive does not offer, pieces that do not add up to the
  // total, or an array whose length is not the count the bytes before it
  // end with (a record writes each array's count just before its values)
  // are damage: cereal::Exception (a count the bytes left cannot hold:
  // "ERROR_LFO_AEOLYX_DAMAGED", as LoadArchiveCount refuses it).
  void LoadReferring(cereal::BinaryInputArchive& ar);

 private:
  // The bytes in order, in the blocks where they are.
  std::vector<std::span<const std::uint8_t>> GetPieces() const;

  std::vector<std::uint8_t> m_abPlain;
  std::shared_ptr<const SComposedBytes> m_pComposed;
};

}  // namespace utilities
