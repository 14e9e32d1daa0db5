#pragma once
// The workbook file (".aeolyx"): three text lines (the program's name, the
// version that wrote the file, the file format number), then the workbook's
// binary archive, either stored plain or compressed behind a marker line:
//
//   name\n  version\n  format\n  marker\n  u64 N  u64 M  M bytes of zlib
//
// N is the length of the archive, M that of its zlib stream; nothing
// follows. This file reads the container; the saver writes it.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace callbacks {
class CCallbackTransmitter;
}

namespace aeolyx_engine_lib {

class CWorkbook;
struct SSoftwareIdentity;
struct SWorkbookFileHeader;

// The line that marks the compressed form. The same built-in text is one of
// the inputs of the stored database password's key.
inline constexpr std::string_view kCompressionMarker = "Qm7vTz2WpR9xLc4HsN8d";

// The header this program writes and accepts, from its identity (the
// user preferences' GetFileCreatorInfo).
SWorkbookFileHeader MakeWorkbookFileHeader(const SSoftwareIdentity& identity);

// True when the marker line stands at the stream's position: the 20
// characters, then a line feed; the stream is then after the line.
// Otherwise false, with the stream back where it was.
bool ReadCompressionMarker(std::istream& stream);

// The archive bytes of a compressed file. The memory is taken without
// being filled, so a false length stored in a damaged file costs only the
// pages that its real data fills before the damage shows.
struct SDecompressedArchive {
  std::unique_ptr<char[]> m_pBytes;
  std::uint64_t m_nLength = 0;

  const char* data() const { return m_pBytes.get(); }
  std::size_t size() const { return static_cast<std::size_t>(m_nLength); }
  bool empty() const { return m_nLength == 0; }
};

// Finds the marker line at the stream's position or just before it (21
// bytes back) and returns the N bytes of the archive behind it; empty when
// there is no marker. A block whose lengths do not fit the file, whose zlib
// stream does not end exactly at M bytes with N bytes of output, or that is
// followed by other bytes: callbacks::general_exception
// "ERROR_LFO_AEOLYX_DAMAGED"; "ERROR_LFO_NOT_ENOUGH_MEMORY" when the memory
// of a length that fits the block cannot be had.
SDecompressedArchive DecompressWorkbookArchive(std::istream& stream);

// Reads a workbook file into an empty workbook and gives it the file's
// header record. False, with nothing read, when the stream does not begin
// with this program's header (not a workbook file: another reader's turn).
// Throws callbacks::general_exception: "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"
// for a file of a newer format or a record of a newer schema,
// "ERROR_LFO_AEOLYX_DAMAGED" for a damaged container or archive (a length
// that cannot be right among it), "ERROR_LFO_NOT_ENOUGH_MEMORY" when the
// machine cannot give the memory of what the file holds, and the keys of
// the workbook's own reading. The transmitter, when given, hears "Uncompressing `name`..."
// and "Reading file...".
bool ReadWorkbookFile(std::istream& stream, const SWorkbookFileHeader& program, CWorkbook& workbook,
                      const std::string& fileName = {}, const callbacks::CCallbackTransmitter* progress = nullptr);

// The same for a file: null when it does not open or is not a workbook
// file; the workbook, unmodified, otherwise; the keys above on failure.
std::unique_ptr<CWorkbook> OpenWorkbookFile(const std::string& path, const SWorkbookFileHeader& program,
                                            const callbacks::CCallbackTransmitter* progress = nullptr);

// The three header lines as the saver writes them.
std::string MakeWorkbookFileHeaderLines(const SWorkbookFileHeader& header);

}  // namespace aeolyx_engine_lib
