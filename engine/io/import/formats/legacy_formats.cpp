#include "engine/io/import/formats/legacy_formats.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <string_view>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// An older workbook's archive begins with the product word, written as the
// older archive writes a short text: its length byte, then its bytes.
constexpr std::string_view kOlderWorkbookStart{"\x07"
                                               "Aeolyte"};
// The older archive's compressed container: "akz", three fields of twelve
// bytes in all, then one zlib stream.
constexpr std::string_view kContainerSignature{"akz"};
constexpr std::size_t kContainerHeaderBytes = 12;
constexpr std::size_t kReadPieceBytes = 4096;

bool HasExtension(const std::string& path, std::string_view extension) {
  return path.size() > extension.size() &&
         utilities::AreEqualIgnoringCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

// The first `count` bytes (fewer when it is shorter) of what the file holds
// in the older archive: the file itself, or what its container inflates
// to. Only as much of the file is read and inflated as those bytes need.
std::string ReadOlderArchiveStart(const std::string& path, std::size_t count) {
  std::ifstream file(platform::NativePath(path), std::ios::binary);
  std::string head(kContainerHeaderBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(file.gcount()));
  if (head.size() < kContainerHeaderBytes || !head.starts_with(kContainerSignature)) {
    return head.substr(0, count);
  }
  std::string content(count, '\0');
  z_stream zlib{};
  if (inflateInit(&zlib) != Z_OK) {
    return {};
  }
  zlib.next_out = reinterpret_cast<Bytef*>(content.data());
  zlib.avail_out = static_cast<uInt>(count);
  std::array<char, kReadPieceBytes> piece{};
  int status = Z_OK;
  while (status == Z_OK && zlib.avail_out > 0) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (file.gcount() <= 0) {
      break;
    }
    zlib.next_in = reinterpret_cast<Bytef*>(piece.data());
    zlib.avail_in = static_cast<uInt>(file.gcount());
    while (status == Z_OK && zlib.avail_in > 0 && zlib.avail_out > 0) {
      status = inflate(&zlib, Z_NO_FLUSH);
    }
  }
  content.resize(count - zlib.avail_out);
  inflateEnd(&zlib);
  return content;
}

}  // namespace

// Every file of the workbook extension that reaches the formats is claimed:
// a current workbook has been opened before, so what is left is an older
// workbook, or a damaged file that no other format should read as text.
EBinaryImportResult CFileTypeAeolyxLegacy::ImportBinaryFile(bool testOnly, const std::string& path,
                                                            CRawDataContainer& /*data*/) {
  if (!HasExtension(path, ".aeolyx")) {
    return EBinaryImportResult::NOT_CLAIMED;
  }
  if (testOnly) {
    return EBinaryImportResult::CLAIMED;
  }
  if (ReadOlderArchiveStart(path, kOlderWorkbookStart.size()) != kOlderWorkbookStart) {
    throw callbacks::general_exception("ERROR_LFO_AEOLYX_DAMAGED");
  }
  ThrowFileTypeNotAvailable(GetFileTypeID());
}

EBinaryImportResult CFileTypeAeolyxMCPLegacy::ImportBinaryFile(bool testOnly, const std::string& path,
                                                               CRawDataContainer& /*data*/) {
  if (!HasExtension(path, ".aeolyxMCP")) {
    return EBinaryImportResult::NOT_CLAIMED;
  }
  if (testOnly) {
    return EBinaryImportResult::CLAIMED;
  }
  ThrowFileTypeNotAvailable(GetFileTypeID());
}

}  // namespace aeolyx_engine_lib
