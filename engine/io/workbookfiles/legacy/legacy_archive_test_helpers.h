#pragma once
// Writes bytes as version 4 and earlier laid them out, so that the tests
// can make the older files that no longer exist: raw little-endian
// numbers, texts in each of the three length forms, counts in both forms,
// dates, and the "akz" container around a zlib stream.

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"

namespace LegacyFileOpen::testing {

enum class ETextForm { Short, Medium, Long };

class CLegacyWriter {
 public:
  template <class T>
  CLegacyWriter& Put(T value) {
    static_assert(std::is_arithmetic_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    m_sBytes.append(bytes, sizeof(T));
    return *this;
  }
  CLegacyWriter& I32(std::int32_t value) { return Put(value); }
  CLegacyWriter& Byte(std::uint8_t value) { return Put(value); }
  CLegacyWriter& F32(float value) { return Put(value); }
  CLegacyWriter& F64(double value) { return Put(value); }
  CLegacyWriter& Raw(const std::string& bytes) {
    m_sBytes += bytes;
    return *this;
  }
  // The shortest form that holds the text unless a longer one is asked for.
  CLegacyWriter& Text(const std::string& text, ETextForm form = ETextForm::Short) {
    if (form == ETextForm::Short && text.size() < 255) {
      Put(static_cast<std::uint8_t>(text.size()));
    } else if (form != ETextForm::Long && text.size() < 65535) {
      Put(std::uint8_t{255}).Put(static_cast<std::uint16_t>(text.size()));
    } else {
      Put(std::uint8_t{255}).Put(std::uint16_t{65535}).Put(static_cast<std::uint32_t>(text.size()));
    }
    return Raw(text);
  }
  CLegacyWriter& ArchiveCount(std::uint32_t count, bool wide = false) {
    if (!wide && count < 65535) {
      return Put(static_cast<std::uint16_t>(count));
    }
    return Put(std::uint16_t{65535}).Put(count);
  }
  CLegacyWriter& Date(const SLegacyDate& date) { return I32(date.m_iStatus).F64(date.m_dDays); }

  const std::string& Bytes() const { return m_sBytes; }

 private:
  std::string m_sBytes;
};

// The "akz" container around `content`; `announced` replaces the true
// length when given, and the two uninterpreted fields hold noise.
inline std::string Container(const std::string& content, std::int64_t announced = -1) {
  uLongf compressedLength = compressBound(static_cast<uLong>(content.size()));
  std::string compressed(compressedLength, '\0');
  if (compress(reinterpret_cast<Bytef*>(compressed.data()), &compressedLength,
               reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size())) != Z_OK) {
    throw std::runtime_error("compress failed");
  }
  compressed.resize(compressedLength);
  CLegacyWriter header;
  header.Raw("akz").Byte(0x5A);
  header.Put(static_cast<std::uint32_t>(announced < 0 ? content.size() : static_cast<std::uint64_t>(announced)));
  header.Put(std::uint32_t{0xDEADBEEF});
  return header.Bytes() + compressed;
}

// An archive over bytes in memory, as a file would be read.
struct SArchiveOver {
  explicit SArchiveOver(const std::string& bytes) : m_stream(bytes), m_archive(m_stream, "", true) {}
  std::istringstream m_stream;
  CLegacyArchive m_archive;
};

// The record read from the bytes, which it must use up (else
// std::runtime_error).
template <typename TRecord>
TRecord ReadWholeRecord(const std::string& bytes) {
  SArchiveOver over(bytes);
  TRecord record;
  record.Read(over.m_archive);
  if (over.m_archive.GetBytesLeft() != 0) {
    throw std::runtime_error(std::to_string(over.m_archive.GetBytesLeft()) + " bytes left unread");
  }
  return record;
}

// The key that `read` throws, "" when it returns.
inline std::string ThrownKey(const std::function<void()>& read) {
  try {
    read();
  } catch (const callbacks::general_exception& e) {
    return e.what();
  }
  return "";
}

// The key that reading `bytes` with `read` throws, "" when it returns.
inline std::string KeyOfReading(const std::string& bytes, const std::function<void(CLegacyArchive&)>& read) {
  SArchiveOver over(bytes);
  return ThrownKey([&] { read(over.m_archive); });
}

}  // namespace LegacyFileOpen::testing
