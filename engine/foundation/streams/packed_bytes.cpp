/*
 * Holds a block of bytes either as a plain vector or as composed pieces that share large value
 * arrays with their owners. A set m_pComposed decides the form and m_abPlain is then empty, so
 * whatever replaces the contents has to clear the other form. GetPieces and Read hide the
 * difference from comparison and from readers. Two archive forms exist: save writes a length and
 * the bytes, while SaveReferring writes tagged pieces, in which an array met before is named by
 * its place. LoadReferring reads the tagged form back; load and LoadRecorded read the first one.
 */
#include "engine/foundation/streams/packed_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/streams/composed_bytes.h"
#include "engine/foundation/streams/memory_streambuf.h"
#include "engine/foundation/streams/recording_streambuf.h"

namespace utilities {
namespace {

// The kinds of the pieces SaveReferring writes.
constexpr std::uint8_t kBytesPiece = 0;
// These numbers are stored in archives, so changing one would make earlier lists unreadable.
constexpr std::uint8_t kValuesPiece = 1;
constexpr std::uint8_t kReferencePiece = 2;
// A piece's kind and a count or place at the least.
constexpr std::uint64_t kSmallestPieceBytes = 1 + sizeof(std::uint64_t);
// Bytes pieces are read a block at a time.
constexpr std::uint64_t kPieceBlockBytes = std::uint64_t{1} << 16;

// The last bytes of the block moved into `tail` (all of them when the
// block is shorter).
void KeepTail(std::array<char, sizeof(std::uint64_t)>& tail, const std::vector<char>& block) {
  // A block of 3 bytes shifts the tail's last 5 bytes to its front and fills the 3 places behind
  // them; a block of 8 or more replaces the whole tail.
  const std::size_t kept = std::min(block.size(), tail.size());
  std::memmove(tail.data(), tail.data() + kept, tail.size() - kept);
  std::memcpy(tail.data() + tail.size() - kept, block.data() + block.size() - kept, kept);
}

// Kind, count, bytes: the order in which LoadReferring takes them.
void SavePieceBytes(cereal::BinaryOutputArchive& ar, const char* bytes, std::size_t count) {
  ar(kBytesPiece, static_cast<std::uint64_t>(count));
  ar(cereal::binary_data(bytes, count));
}

}  // namespace

CPackedBytes::CPackedBytes(std::vector<std::uint8_t> bytes) : m_abPlain(std::move(bytes)) {}

CPackedBytes& CPackedBytes::operator=(std::vector<std::uint8_t> bytes) {
  m_abPlain = std::move(bytes);
  // Left set, the old pieces would hide the new bytes from every method that asks for the form.
  m_pComposed.reset();
  return *this;
}

CPackedBytes CPackedBytes::Compose(const std::function<void(std::ostream&)>& write) {
  auto composed = std::make_shared<SComposedBytes>();
  {
    CComposingStreambuf buffer(*composed);
    std::ostream stream(&buffer);
    write(stream);
    // Without this, bytes written since the last shared block would be counted in the size but
    // found in no piece.
    buffer.Finish();
  }
  CPackedBytes packed;
  packed.m_pComposed = std::move(composed);
  return packed;
}

std::uint64_t CPackedBytes::GetSize() const { return m_pComposed ? m_pComposed->m_nBytes : m_abPlain.size(); }

// Counts only the room this object causes: shared arrays are left out, while a plain vector counts
// with its full capacity.
std::uint64_t CPackedBytes::GetHeldBytes() const {
  return m_pComposed ? m_pComposed->m_nCopiedBytes : m_abPlain.capacity();
}

// The spans point into the held bytes and are valid only while the contents stay in place. An
// empty plain block still gives one span, of length 0.
std::vector<std::span<const std::uint8_t>> CPackedBytes::GetPieces() const {
  if (!m_pComposed) {
    return {std::span<const std::uint8_t>(m_abPlain)};
  }
  std::vector<std::span<const std::uint8_t>> pieces;
  pieces.reserve(m_pComposed->m_aPieces.size());
  for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
    pieces.emplace_back(reinterpret_cast<const std::uint8_t*>(piece.m_pBytes), piece.m_nCount);
  }
  return pieces;
}

std::vector<std::uint8_t> CPackedBytes::Unpack() const {
  if (!m_pComposed) {
    return m_abPlain;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(m_pComposed->m_nBytes));
  for (const std::span<const std::uint8_t> piece : GetPieces()) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  return bytes;
}

// The stream exists only during the call, so the callback must not keep a reference to it.
void CPackedBytes::Read(const std::function<void(std::istream&)>& read) const {
  if (m_pComposed) {
    CComposedBytesStreambuf buffer(*m_pComposed);
    std::istream stream(&buffer);
    read(stream);
  } else {
    const char* first = reinterpret_cast<const char*>(m_abPlain.data());
    file_import_streambuf buffer(first, first + m_abPlain.size());
    std::istream stream(&buffer);
    read(stream);
  }
}

bool CPackedBytes::operator==(const CPackedBytes& other) const {
  if (GetSize() != other.GetSize()) {
    return false;
  }
  // Copies of one composed block share its pieces, so the same pointer settles the matter without
  // reading a byte.
  if (m_pComposed && m_pComposed == other.m_pComposed) {
    return true;
  }
  // The two lists of pieces side by side, without joining either.
  const std::vector<std::span<const std::uint8_t>> mine = GetPieces();
  const std::vector<std::span<const std::uint8_t>> theirs = other.GetPieces();
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t inMine = 0;
  std::size_t inTheirs = 0;
  while (i < mine.size() && j < theirs.size()) {
    // Compares up to the nearer end of the two current pieces. Pieces of 10 and 4096 bytes against
    // one of 4106 take two steps, the second starting at offset 10 of the long one.
    const std::size_t count = std::min(mine[i].size() - inMine, theirs[j].size() - inTheirs);
    // An empty piece may have a null address, which memcmp must not get even for a count of 0.
    if (count > 0 && std::memcmp(mine[i].data() + inMine, theirs[j].data() + inTheirs, count) != 0) {
      return false;
    }
    inMine += count;
    inTheirs += count;
    if (inMine == mine[i].size()) {
      ++i;
      inMine = 0;
    }
    if (inTheirs == theirs[j].size()) {
      ++j;
      inTheirs = 0;
    }
  }
  // The total sizes are equal, so when one list runs out, every byte has been compared.
  return true;
}

// Writes the total length and then the pieces in order. A shared piece is handed over with its
// owner when the archive's buffer accepts such blocks; otherwise its bytes go through the archive
// like the rest.
void CPackedBytes::save(cereal::BinaryOutputArchive& ar) const {
  if (!m_pComposed) {
    SaveByteValues(ar, m_abPlain);
    return;
  }
  ar(m_pComposed->m_nBytes);
  // Both casts may give null, for another kind of archive or another buffer, and then no piece is
  // handed over.
  const auto* adapter = dynamic_cast<const CBinaryOutputArchive*>(&ar);
  auto* target = adapter != nullptr ? dynamic_cast<ISharedBytesTarget*>(adapter->GetBuffer()) : nullptr;
  for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
    if (target != nullptr && piece.m_bShared) {
      // Counted before a pointer of the array's own type adds a holder.
      const long holders = piece.m_pOwner.use_count();
      const bool put =
          piece.m_bValues
              ? target->PutSharedValues(std::static_pointer_cast<const std::vector<float>>(piece.m_pOwner), holders)
              : target->PutShared(piece.m_pOwner, piece.m_pBytes, piece.m_nCount, holders);
      if (!put) {
        throw std::runtime_error("Compression failed");
      }
    } else {
      ar(cereal::binary_data(piece.m_pBytes, piece.m_nCount));
    }
  }
}

// Writes the total length and the number of pieces, then each piece with its kind. Places count
// arrays of values only: the third one written has place 2, and neither a bytes piece nor a
// reference takes a place. The list of written arrays and the reader's list of offered ones must
// grow in step, or references would name the wrong array.
void CPackedBytes::SaveReferring(cereal::BinaryOutputArchive& ar) const {
  if (!m_pComposed) {
    ar(static_cast<std::uint64_t>(m_abPlain.size()), std::uint64_t{m_abPlain.empty() ? 0u : 1u});
    if (!m_abPlain.empty()) {
      SavePieceBytes(ar, reinterpret_cast<const char*>(m_abPlain.data()), m_abPlain.size());
    }
    return;
  }
  auto* adapter = dynamic_cast<CBinaryOutputArchive*>(&ar);
  ar(m_pComposed->m_nBytes, static_cast<std::uint64_t>(m_pComposed->m_aPieces.size()));
  for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
    // A values piece stores a count of floats, so a shared block of, say, 4098 bytes can only be
    // written as bytes.
    if (!piece.m_bShared || piece.m_nCount % sizeof(float) != 0) {
      SavePieceBytes(ar, piece.m_pBytes, piece.m_nCount);
      continue;
    }
    if (adapter != nullptr) {
      std::vector<CBinaryOutputArchive::SWrittenValues>& written = adapter->GetWrittenValues();
      // Owner, address and length must all agree, since one owner may hold more than one block.
      const auto found = std::find_if(written.begin(), written.end(), [&piece](const auto& values) {
        return values.m_pOwner == piece.m_pOwner.get() && values.m_pBytes == piece.m_pBytes &&
               values.m_nBytes == piece.m_nCount;
      });
      // An archive without values holds none to refer to.
      if (found != written.end() && adapter->IncludesValues()) {
        ar(kReferencePiece, static_cast<std::uint64_t>(found - written.begin()));
        continue;
      }
      // The reader offers every array of values it reads, so this one
      // takes the next place either way.
      written.push_back({piece.m_pOwner.get(), piece.m_pBytes, piece.m_nCount});
    }
    ar(kValuesPiece, static_cast<std::uint64_t>(piece.m_nCount / sizeof(float)));
    ar(cereal::binary_data(piece.m_pBytes, piece.m_nCount));
  }
}

// Rebuilds the pieces in a local object and replaces the members only after the last check, so an
// exception leaves the former contents as they were. Arrays read here are offered to later
// references in the same archive, and a reference shares the offered array instead of copying it.
void CPackedBytes::LoadReferring(cereal::BinaryInputArchive& ar) {
  auto* adapter = dynamic_cast<CBinaryInputArchive*>(&ar);
  std::uint64_t total = 0;
  ar(total);
  const std::uint64_t count = LoadArchiveCount(ar, kSmallestPieceBytes);
  auto composed = std::make_shared<SComposedBytes>();
  CComposingStreambuf buffer(*composed);
  std::vector<char> block;
  bool shared = false;
  // The last bytes read since the last array: the array's count, which
  // the record writes just before its values.
  std::array<char, sizeof(std::uint64_t)> tail{};
  std::uint64_t bytesSinceArray = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint8_t kind = 0;
    ar(kind);
    std::shared_ptr<std::vector<float>> values;
    if (kind == kBytesPiece) {
      const std::uint64_t bytes = LoadArchiveCount(ar, 1);
      for (std::uint64_t done = 0; done < bytes;) {
        // A piece of 150,000 bytes is read as 65,536, 65,536 and 18,928, so the block never takes
        // more than 64 KiB.
        block.resize(static_cast<std::size_t>(std::min(bytes - done, kPieceBlockBytes)));
        ar(cereal::binary_data(block.data(), block.size()));
        buffer.sputn(block.data(), static_cast<std::streamsize>(block.size()));
        KeepTail(tail, block);
        done += block.size();
      }
      bytesSinceArray += bytes;
    } else if (kind == kValuesPiece) {
      values = std::make_shared<std::vector<float>>();
      LoadFloatValues(ar, *values);
      if (adapter != nullptr) {
        // Offered in reading order, which gives the array the place the writer counted for it.
        adapter->GetOfferedValues().push_back(values);
      }
    } else if (kind == kReferencePiece) {
      std::uint64_t place = 0;
      ar(place);
      // A reference can only point back, to an array already offered, and only this program's own
      // input archive keeps such a list.
      if (adapter == nullptr || place >= adapter->GetOfferedValues().size() ||
          adapter->GetOfferedValues()[static_cast<std::size_t>(place)] == nullptr) {
        throw cereal::Exception("A snapshot refers to values the archive does not hold before it.");
      }
      values = adapter->GetOfferedValues()[static_cast<std::size_t>(place)];
    } else {
      throw cereal::Exception("A snapshot holds a piece of unknown kind " + std::to_string(kind) + ".");
    }
    if (values != nullptr) {
      // An array of another length than its record's count reads as
      // bytes the record does not hold: the undo of the revision would
      // fail long after the open.
      std::uint64_t recorded = 0;
      std::memcpy(&recorded, tail.data(), sizeof(recorded));
      // The tail is not cleared after an array, so fewer than 8 bytes since then would mix old
      // bytes into the count. An array of 1024 values passes only if the 8 bytes before it hold
      // 1024.
      if (bytesSinceArray < sizeof(recorded) || recorded != values->size()) {
        throw cereal::Exception("A snapshot's array of " + std::to_string(values->size()) +
                                " values is not the length its record gives.");
      }
      bytesSinceArray = 0;
      shared = true;
      // Arrays under 4096 bytes are copied into the open piece here, though the result still keeps
      // the composed form.
      buffer.PutSharedValues(values, values.use_count());
    }
    // The count includes the copy still open, so an excess is noticed at the piece that causes it
    // rather than at the end.
    if (composed->m_nBytes > total) {
      throw cereal::Exception("A snapshot's pieces exceed its stored length.");
    }
  }
  // The pieces are complete only after this, and both forms below depend on them.
  buffer.Finish();
  if (composed->m_nBytes != total) {
    throw cereal::Exception("A snapshot's pieces fall short of its stored length.");
  }
  m_pComposed.reset();
  m_abPlain.clear();
  if (shared) {
    m_abPlain.shrink_to_fit();
    m_pComposed = std::move(composed);
  } else {
    // Bytes alone are held as they are, as a snapshot taken without values.
    CPackedBytes joined;
    joined.m_pComposed = std::move(composed);
    m_abPlain = joined.Unpack();
  }
}

void CPackedBytes::load(cereal::BinaryInputArchive& ar) {
  // The plain vector becomes the contents, which a remaining composed block would hide.
  m_pComposed.reset();
  LoadByteValues(ar, m_abPlain);
}

// Lets the caller's reader go through the stored record while its bytes are recorded as pieces, so
// that arrays it takes can be shared with this object. A record shorter than fewestShared is read
// as plain bytes, and so is any record from an archive that cannot tell how many bytes remain.
void CPackedBytes::LoadRecorded(cereal::BinaryInputArchive& ar, std::uint64_t fewestShared,
                                const std::function<void(std::istream&)>& read) {
  auto* adapter = dynamic_cast<CBinaryInputArchive*>(&ar);
  if (adapter == nullptr || adapter->GetRemainingBytes() < 0) {
    load(ar);
    return;
  }
  const std::uint64_t length = LoadArchiveCount(ar, 1);
  // Both forms are emptied before reading, so a failure further down leaves this object empty, not
  // with its former contents.
  m_pComposed.reset();
  m_abPlain.clear();
  if (length < fewestShared) {
    m_abPlain.resize(static_cast<std::size_t>(length));
    ar(cereal::binary_data(m_abPlain.data(), m_abPlain.size()));
    return;
  }
  m_abPlain.shrink_to_fit();
  auto composed = std::make_shared<SComposedBytes>();
  // Reads from the archive's own buffer, so the archive moves on as the record is read; the length
  // keeps the recording to this one record.
  CRecordingStreambuf recording(*adapter->GetBuffer(), length, *composed, adapter->GetOfferedValues());
  try {
    std::istream stream(&recording);
    read(stream);
  } catch (const std::exception&) {
    // A record this program cannot read stays as it was stored, as load
    // keeps it: the rest of its bytes are recorded below.
  }
  // Runs whether the reader took the whole record, stopped early or threw, because the archive has
  // to continue behind the record in each case.
  if (!recording.Finish()) {
    throw cereal::Exception("Failed to read " + std::to_string(length) + " bytes from input stream!");
  }
  // Set only now, so an incomplete recording never becomes the contents.
  m_pComposed = std::move(composed);
}

}  // namespace utilities
