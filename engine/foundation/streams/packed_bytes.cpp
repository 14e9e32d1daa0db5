#include "engine/foundation/streams/packed_bytes.h"

#include <algorithm>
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

CPackedBytes::CPackedBytes(std::vector<std::uint8_t> bytes) : m_abPlain(std::move(bytes)) {}

CPackedBytes& CPackedBytes::operator=(std::vector<std::uint8_t> bytes) {
  m_abPlain = std::move(bytes);
  m_pComposed.reset();
  return *this;
}

CPackedBytes CPackedBytes::Compose(const std::function<void(std::ostream&)>& write) {
  auto composed = std::make_shared<SComposedBytes>();
  {
    CComposingStreambuf buffer(*composed);
    std::ostream stream(&buffer);
    write(stream);
    buffer.Finish();
  }
  CPackedBytes packed;
  packed.m_pComposed = std::move(composed);
  return packed;
}

std::uint64_t CPackedBytes::GetSize() const { return m_pComposed ? m_pComposed->m_nBytes : m_abPlain.size(); }

std::uint64_t CPackedBytes::GetHeldBytes() const {
  return m_pComposed ? m_pComposed->m_nCopiedBytes : m_abPlain.capacity();
}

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
    const std::size_t count = std::min(mine[i].size() - inMine, theirs[j].size() - inTheirs);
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
  return true;
}

void CPackedBytes::save(cereal::BinaryOutputArchive& ar) const {
  if (!m_pComposed) {
    SaveByteValues(ar, m_abPlain);
    return;
  }
  ar(m_pComposed->m_nBytes);
  const auto* adapter = dynamic_cast<const CBinaryOutputArchive*>(&ar);
  auto* target = adapter != nullptr ? dynamic_cast<ISharedBytesTarget*>(adapter->GetBuffer()) : nullptr;
  for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
    if (target != nullptr && piece.m_bShared) {
      if (!target->PutShared(piece.m_pOwner, piece.m_pBytes, piece.m_nCount, piece.m_pOwner.use_count())) {
        throw std::runtime_error("Compression failed");
      }
    } else {
      ar(cereal::binary_data(piece.m_pBytes, piece.m_nCount));
    }
  }
}

void CPackedBytes::load(cereal::BinaryInputArchive& ar) {
  m_pComposed.reset();
  LoadByteValues(ar, m_abPlain);
}

void CPackedBytes::LoadRecorded(cereal::BinaryInputArchive& ar, std::uint64_t fewestShared,
                                const std::function<void(std::istream&)>& read) {
  auto* adapter = dynamic_cast<CBinaryInputArchive*>(&ar);
  if (adapter == nullptr || adapter->GetRemainingBytes() < 0) {
    load(ar);
    return;
  }
  const std::uint64_t length = LoadArchiveCount(ar, 1);
  m_pComposed.reset();
  m_abPlain.clear();
  if (length < fewestShared) {
    m_abPlain.resize(static_cast<std::size_t>(length));
    ar(cereal::binary_data(m_abPlain.data(), m_abPlain.size()));
    return;
  }
  m_abPlain.shrink_to_fit();
  auto composed = std::make_shared<SComposedBytes>();
  CRecordingStreambuf recording(*adapter->GetBuffer(), length, *composed, adapter->GetOfferedValues());
  try {
    std::istream stream(&recording);
    read(stream);
  } catch (const std::exception&) {
    // A record this program cannot read stays as it was stored, as load
    // keeps it: the rest of its bytes are recorded below.
  }
  if (!recording.Finish()) {
    throw cereal::Exception("Failed to read " + std::to_string(length) + " bytes from input stream!");
  }
  m_pComposed = std::move(composed);
}

}  // namespace utilities
