#include "engine/io/workbookfiles/workbook_file.h"

#include <cereal/archives/binary.hpp>

#include <fstream>
#include <istream>
#include <limits>
#include <new>

#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/workbookfiles/zlib_streams.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// Deflate never shrinks data by more than about 1032 to 1; a stored length
// beyond that cannot be true and is refused before it is allocated.
constexpr std::uint64_t kMaximumCompressionRatio = 1032;
constexpr std::uint64_t kMarkerLineBytes = kCompressionMarker.size() + 1;

[[noreturn]] void ThrowDamaged(const std::string& detail) {
  throw callbacks::general_exception("ERROR_LFO_AEOLYX_DAMAGED", detail, 3);
}

// The bytes asked for when one request is known (0 otherwise).
[[noreturn]] void ThrowNoMemory(std::uint64_t bytes) {
  throw callbacks::general_exception(
      "ERROR_LFO_NOT_ENOUGH_MEMORY",
      bytes != 0 ? "The archive's " + std::to_string(bytes) + " bytes could not be had." : std::string(), 3);
}

// The bytes from the stream's position to its end; -1 when it cannot seek.
std::int64_t RemainingBytes(std::istream& stream) {
  const std::istream::pos_type position = stream.tellg();
  if (position == std::istream::pos_type(-1) || !stream.seekg(0, std::ios_base::end)) {
    stream.clear();
    return -1;
  }
  const std::istream::pos_type end = stream.tellg();
  stream.seekg(position);
  return static_cast<std::int64_t>(end - position);
}

bool ReadLength(std::istream& stream, std::uint64_t& length) {
  return static_cast<bool>(stream.read(reinterpret_cast<char*>(&length), sizeof(length)));
}

// The marker's characters without their line end: a compressed file
// damaged, not a plain one. The stream stays where it is.
bool StartsWithMarker(std::istream& stream) {
  const std::istream::pos_type position = stream.tellg();
  std::string start(kCompressionMarker.size(), '\0');
  const bool found = stream.read(start.data(), static_cast<std::streamsize>(start.size())) && start == kCompressionMarker;
  stream.clear();
  stream.seekg(position);
  return found;
}

// The plain archive must be all that is left of the file.
void LoadWholeWorkbook(std::istream& stream, CWorkbook& workbook) {
  {
    utilities::CBinaryInputArchive ar(stream);
    workbook.load(ar);
  }
  if (stream.peek() != std::istream::traits_type::eof()) {
    ThrowDamaged("Bytes follow the workbook's archive.");
  }
}

// After the marker line: the lengths of the archive and of its zlib
// stream, which must fill the rest of the file and cannot shrink by more
// than deflate can.
std::pair<std::uint64_t, std::uint64_t> ReadBlockLengths(std::istream& stream) {
  std::uint64_t archiveLength = 0;
  std::uint64_t blockLength = 0;
  if (!ReadLength(stream, archiveLength) || !ReadLength(stream, blockLength)) {
    ThrowDamaged("The file ends within the lengths of the compressed archive.");
  }
  const std::int64_t remaining = RemainingBytes(stream);
  if (remaining >= 0 && blockLength != static_cast<std::uint64_t>(remaining)) {
    ThrowDamaged("The compressed archive's length does not match the file's size.");
  }
  if (archiveLength / kMaximumCompressionRatio > blockLength ||
      archiveLength > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
    ThrowDamaged("The stored length of the archive cannot come from its compressed length.");
  }
  return {archiveLength, blockLength};
}

// The workbook straight from the zlib stream: the archive is never held
// whole, large value blocks are inflated into the columns themselves, and
// a revision's snapshot shares the frame's equal values as it is read.
void LoadCompressedWorkbook(std::istream& stream, CWorkbook& workbook) {
  const auto [archiveLength, blockLength] = ReadBlockLengths(stream);
  utilities::CInflatingStreambuf inflater(stream, blockLength, archiveLength);
  std::istream archive(&inflater);
  try {
    utilities::CBinaryInputArchive ar(archive);
    workbook.load(ar);
  } catch (...) {
    // Bytes that ended for want of memory are no damage of the file.
    if (inflater.RanOutOfMemory()) {
      throw std::bad_alloc();
    }
    throw;
  }
  if (!inflater.EndedExactly()) {
    if (inflater.RanOutOfMemory()) {
      throw std::bad_alloc();
    }
    ThrowDamaged("The compressed archive does not end with the workbook's archive.");
  }
}

}  // namespace

SWorkbookFileHeader MakeWorkbookFileHeader(const SSoftwareIdentity& identity) {
  SWorkbookFileHeader header;
  header.m_sMagicText = identity.strProduct;
  header.m_sVersionText = identity.strVersion;
  header.m_usFormatNumber = identity.nHeaderNumber;
  return header;
}

std::string MakeWorkbookFileHeaderLines(const SWorkbookFileHeader& header) {
  return header.m_sMagicText + '\n' + header.m_sVersionText + '\n' + std::to_string(header.m_usFormatNumber) + '\n';
}

bool ReadCompressionMarker(std::istream& stream) {
  const std::istream::pos_type position = stream.tellg();
  bool found = position != std::istream::pos_type(-1);
  for (std::size_t i = 0; found && i < kCompressionMarker.size(); ++i) {
    char c = 0;
    found = stream.get(c) && c == kCompressionMarker[i];
  }
  if (found) {
    char end = 0;
    found = stream.get(end) && end == '\n';
  }
  if (!found) {
    stream.clear();
    if (position != std::istream::pos_type(-1)) {
      stream.seekg(position);
    }
  }
  return found;
}

SDecompressedArchive DecompressWorkbookArchive(std::istream& stream) {
  if (!ReadCompressionMarker(stream)) {
    const std::istream::pos_type position = stream.tellg();
    if (position == std::istream::pos_type(-1) ||
        static_cast<std::uint64_t>(position) < kMarkerLineBytes ||
        !stream.seekg(position - static_cast<std::istream::off_type>(kMarkerLineBytes)) ||
        !ReadCompressionMarker(stream)) {
      stream.clear();
      if (position != std::istream::pos_type(-1)) {
        stream.seekg(position);
      }
      return {};
    }
  }
  const auto [archiveLength, blockLength] = ReadBlockLengths(stream);
  SDecompressedArchive archive;
  archive.m_pBytes.reset(new (std::nothrow) char[static_cast<std::size_t>(archiveLength)]);
  if (!archive.m_pBytes) {
    // The length fits the compressed block (checked above): the machine is
    // short of memory, the file need not be damaged.
    ThrowNoMemory(archiveLength);
  }
  archive.m_nLength = archiveLength;
  if (!utilities::InflateExactly(stream, blockLength, archive.m_pBytes.get(), archiveLength)) {
    ThrowDamaged("The compressed archive does not decompress to its stored length.");
  }
  return archive;
}

bool ReadWorkbookFile(std::istream& stream, const SWorkbookFileHeader& program, CWorkbook& workbook,
                      const std::string& fileName, const callbacks::CCallbackTransmitter* progress) {
  bool tooRecent = false;
  std::unique_ptr<SWorkbookFileHeader> header = CWorkbook::ReadFileHeader(stream, program, &tooRecent);
  if (tooRecent) {
    throw callbacks::general_exception("ERROR_OPEN_V5_SCHEMA_TOO_RECENT",
                                       "The file was written in a newer format than this version of " +
                                           program.m_sMagicText + " reads.",
                                       3);
  }
  if (!header) {
    return false;
  }
  workbook.m_pFileHeader = std::move(header);
  try {
    if (ReadCompressionMarker(stream)) {
      if (progress != nullptr) {
        progress->ReportStatus("Uncompressing `" + fileName + "`...");
        progress->FlushLog();
      }
      if (progress != nullptr) {
        progress->ReportStatus("Reading file...");
        progress->FlushLog();
      }
      LoadCompressedWorkbook(stream, workbook);
    } else if (StartsWithMarker(stream)) {
      ThrowDamaged("The compression marker's line is broken.");
    } else {
      LoadWholeWorkbook(stream, workbook);
    }
  } catch (const callbacks::general_exception&) {
    throw;
  } catch (const cereal::Exception& exception) {
    ThrowDamaged(exception.what());
  } catch (const std::bad_alloc&) {
    // A count the bytes left cannot hold is refused as damage before its
    // memory is asked for: what fails here is the machine's memory.
    ThrowNoMemory(0);
  } catch (const std::length_error& exception) {
    ThrowDamaged(exception.what());
  } catch (const std::runtime_error& exception) {
    ThrowDamaged(exception.what());
  }
  workbook.m_bWorkbookChangedSinceLastFileSave = false;
  for (const std::unique_ptr<CDataset>& dataset : workbook.m_apDatasets) {
    dataset->m_revisionStack.MarkAsSaved();
  }
  return true;
}

std::unique_ptr<CWorkbook> OpenWorkbookFile(const std::string& path, const SWorkbookFileHeader& program,
                                            const callbacks::CCallbackTransmitter* progress) {
  std::ifstream stream(platform::NativePath(path), std::ios_base::binary);
  if (!stream) {
    return nullptr;
  }
  auto workbook = std::make_unique<CWorkbook>();
  if (!ReadWorkbookFile(stream, program, *workbook, file_functions::GetFileNameFromPath(path), progress)) {
    return nullptr;
  }
  return workbook;
}

}  // namespace aeolyx_engine_lib
