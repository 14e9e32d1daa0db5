#include "engine/foundation/streams/packed_bytes.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/streams/composed_bytes.h"
#include "engine/foundation/streams/memory_streambuf.h"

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

std::vector<std::uint8_t> CPackedBytes::Unpack() const {
  if (!m_pComposed) {
    return m_abPlain;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(m_pComposed->m_nBytes));
  for (const SComposedBytes::SPiece& piece : m_pComposed->m_aPieces) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(piece.m_pBytes);
    bytes.insert(bytes.end(), first, first + piece.m_nCount);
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
  return Unpack() == other.Unpack();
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

}  // namespace utilities
