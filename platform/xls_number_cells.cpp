#include "platform/xls_number_cells.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/text_conversion.h"

namespace platform {
namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint64_t kHeaderBytes = 512;
constexpr std::uint64_t kHeaderFatSectors = 109;
constexpr std::uint64_t kDirectoryEntryBytes = 128;
constexpr std::uint64_t kMiniSectorBytes = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;
constexpr std::uint8_t kStreamEntry = 2;
// The longest record body of BIFF8.
constexpr std::uint16_t kLongestRecord = 8224;

constexpr std::uint16_t kBOF = 0x0809;
constexpr std::uint16_t kEOF = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXF = 0x00E0;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRK = 0x027E;
constexpr std::uint16_t kMulRK = 0x00BD;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kBIFF8 = 0x0600;
// A BIFF8 worksheet has 256 columns; cells beyond are no cells of it.
constexpr std::uint16_t kColumns = 256;

std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(U16(bytes, at)) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

std::uint64_t U64(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint64_t>(U32(bytes, at)) | static_cast<std::uint64_t>(U32(bytes, at + 4)) << 32;
}

double F64(std::string_view bytes, std::size_t at) { return std::bit_cast<double>(U64(bytes, at)); }

// An RK number: a 30-bit integer or the high bits of a double, perhaps
// times 100.
double RKValue(std::uint32_t rk) {
  const double value = (rk & 2u) != 0 ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                                      : std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
  return (rk & 1u) != 0 ? value / 100.0 : value;
}

// `count` characters at `at`: one byte each (the low bytes of UTF-16) or
// UTF-16LE; none when they pass the end.
std::optional<std::string> ReadCharacters(std::string_view bytes, std::size_t at, std::size_t count, bool wide) {
  if (at > bytes.size() || count > (bytes.size() - at) / (wide ? 2 : 1)) {
    return std::nullopt;
  }
  std::u16string text;
  for (std::size_t n = 0; n < count; ++n) {
    text += wide ? static_cast<char16_t>(U16(bytes, at + 2 * n))
                 : static_cast<char16_t>(static_cast<unsigned char>(bytes[at + n]));
  }
  return Utf8FromUtf16Replacing(text);
}

// The text of a string record part: its flags byte at `at`, the
// characters after it and the run and extension fields it announces.
std::optional<std::string> ReadFlaggedCharacters(std::string_view bytes, std::size_t at, std::size_t count) {
  if (at >= bytes.size()) {
    return std::nullopt;
  }
  const auto flags = static_cast<unsigned char>(bytes[at]);
  std::size_t first = at + 1;
  first += (flags & 0x08) != 0 ? 2 : 0;  // the count of rich-text runs
  first += (flags & 0x04) != 0 ? 4 : 0;  // the size of the phonetic block
  return ReadCharacters(bytes, first, count, (flags & 0x01) != 0);
}

// The stream of a compound file as the file offsets of its sectors (or
// mini sectors), each `m_nUnit` bytes.
struct SStream {
  std::vector<std::uint64_t> m_anOffsets;
  std::uint64_t m_nUnit = 0;
  std::uint64_t m_nSize = 0;

  // The bytes [at, at + count) of the stream into `out`; false past its end.
  bool Read(std::string_view file, std::uint64_t at, std::uint64_t count, std::string& out) const {
    out.clear();
    if (at > m_nSize || count > m_nSize - at) {
      return false;
    }
    while (count > 0) {
      const std::uint64_t unit = at / m_nUnit;
      const std::uint64_t within = at % m_nUnit;
      const std::uint64_t piece = std::min(count, m_nUnit - within);
      const std::uint64_t offset = m_anOffsets[unit] + within;
      if (offset > file.size() || piece > file.size() - offset) {
        return false;
      }
      out.append(file.substr(offset, piece));
      at += piece;
      count -= piece;
    }
    return true;
  }
};

class CCompoundFile {
 public:
  explicit CCompoundFile(std::string_view file) : m_file(file) {}

  bool Open() {
    if (m_file.size() < kHeaderBytes ||
        m_file.substr(0, 8) != std::string_view(reinterpret_cast<const char*>(kSignature), 8)) {
      return false;
    }
    const std::uint16_t shift = U16(m_file, 0x1E);
    if (shift != 9 && shift != 12) {
      return false;
    }
    m_nSector = std::uint64_t{1} << shift;
    m_nSectors = m_file.size() / m_nSector;  // the header fills the first
    return ReadFat() && ReadDirectory();
  }

  // The stream of the named entry ("Workbook"), from the mini stream when
  // it is short.
  std::optional<SStream> FindStream(std::u16string_view name) const {
    for (std::uint64_t at = 0; at + kDirectoryEntryBytes <= m_directory.size(); at += kDirectoryEntryBytes) {
      const std::string_view entry = std::string_view(m_directory).substr(at, kDirectoryEntryBytes);
      const std::uint16_t length = U16(entry, 64);
      if (static_cast<std::uint8_t>(entry[66]) != kStreamEntry || length != 2 * (name.size() + 1)) {
        continue;
      }
      bool same = true;
      for (std::size_t n = 0; n < name.size() && same; ++n) {
        same = Lower(U16(entry, 2 * n)) == Lower(name[n]);
      }
      if (!same) {
        continue;
      }
      const std::uint64_t size = m_nSector == 512 ? U32(entry, 120) : U64(entry, 120);
      return size < kMiniStreamCutoff ? MiniStream(U32(entry, 116), size) : Chain(U32(entry, 116), size);
    }
    return std::nullopt;
  }

 private:
  static char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

  std::uint64_t OffsetOf(std::uint32_t sector) const { return (static_cast<std::uint64_t>(sector) + 1) * m_nSector; }
  bool IsSector(std::uint32_t sector) const { return static_cast<std::uint64_t>(sector) + 1 < m_nSectors; }

  // The sectors of a chain, at most as many as the table has entries.
  std::optional<std::vector<std::uint32_t>> Follow(const std::vector<std::uint32_t>& table, std::uint32_t first) const {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t sector = first; sector != kEndOfChain; sector = table[sector]) {
      if (sector >= table.size() || chain.size() >= table.size()) {
        return std::nullopt;
      }
      chain.push_back(sector);
    }
    return chain;
  }

  std::optional<SStream> Chain(std::uint32_t first, std::uint64_t size) const {
    const auto chain = Follow(m_fat, first);
    if (!chain || size > chain->size() * m_nSector) {
      return std::nullopt;
    }
    SStream stream{{}, m_nSector, size};
    for (const std::uint32_t sector : *chain) {
      if (!IsSector(sector)) {
        return std::nullopt;
      }
      stream.m_anOffsets.push_back(OffsetOf(sector));
    }
    return stream;
  }

  std::optional<SStream> MiniStream(std::uint32_t first, std::uint64_t size) const {
    const auto chain = Follow(m_miniFat, first);
    if (!chain || !m_miniStream || size > chain->size() * kMiniSectorBytes) {
      return std::nullopt;
    }
    SStream stream{{}, kMiniSectorBytes, size};
    for (const std::uint32_t sector : *chain) {
      const std::uint64_t at = sector * kMiniSectorBytes;
      if (at + kMiniSectorBytes > m_miniStream->m_anOffsets.size() * m_nSector) {
        return std::nullopt;
      }
      // A mini sector never straddles two sectors of the mini stream.
      stream.m_anOffsets.push_back(m_miniStream->m_anOffsets[at / m_nSector] + at % m_nSector);
    }
    return stream;
  }

  // The table of the listed sectors, one 32-bit entry each.
  bool AppendTable(const std::vector<std::uint32_t>& sectors, std::vector<std::uint32_t>& table) const {
    for (const std::uint32_t sector : sectors) {
      if (!IsSector(sector)) {
        return false;
      }
      for (std::uint64_t at = OffsetOf(sector); at < OffsetOf(sector) + m_nSector; at += 4) {
        table.push_back(U32(m_file, at));
      }
    }
    return true;
  }

  bool ReadFat() {
    const std::uint32_t count = U32(m_file, 0x2C);
    if (count > m_nSectors) {
      return false;
    }
    std::vector<std::uint32_t> fatSectors;
    for (std::uint64_t n = 0; n < kHeaderFatSectors && fatSectors.size() < count; ++n) {
      fatSectors.push_back(U32(m_file, 0x4C + 4 * n));
    }
    // Further sectors of the list, each ending in the next one.
    std::uint32_t next = U32(m_file, 0x44);
    for (std::uint64_t steps = 0; fatSectors.size() < count; ++steps) {
      if (!IsSector(next) || steps > m_nSectors) {
        return false;
      }
      const std::uint64_t at = OffsetOf(next);
      for (std::uint64_t k = 0; k + 4 < m_nSector && fatSectors.size() < count; k += 4) {
        fatSectors.push_back(U32(m_file, at + k));
      }
      next = U32(m_file, at + m_nSector - 4);
    }
    return AppendTable(fatSectors, m_fat);
  }

  bool ReadDirectory() {
    const auto directory = Chain(U32(m_file, 0x30), 0);
    if (!directory) {
      return false;
    }
    for (const std::uint64_t offset : directory->m_anOffsets) {
      m_directory.append(m_file.substr(offset, m_nSector));
    }
    if (m_directory.size() < kDirectoryEntryBytes) {
      return false;
    }
    // The root entry holds the mini stream; the mini table has its own chain.
    const std::uint64_t miniSize = m_nSector == 512 ? U32(m_directory, 120) : U64(m_directory, 120);
    if (miniSize > 0) {
      m_miniStream = Chain(U32(m_directory, 116), miniSize);
      const auto miniFat = Follow(m_fat, U32(m_file, 0x3C));
      if (!m_miniStream || !miniFat || !AppendTable(*miniFat, m_miniFat)) {
        return false;
      }
    }
    return true;
  }

  std::string_view m_file;
  std::uint64_t m_nSector = 0;
  std::uint64_t m_nSectors = 0;
  std::vector<std::uint32_t> m_fat;
  std::vector<std::uint32_t> m_miniFat;
  std::optional<SStream> m_miniStream;
  std::string m_directory;
};

// The records of a stream from a position.
class CRecords {
 public:
  CRecords(std::string_view file, const SStream& stream, std::uint64_t at)
      : m_file(file), m_stream(stream), m_nAt(at) {}

  // The next record; false at the stream's end or for a record that does
  // not fit.
  bool Next(std::uint16_t& type, std::string& body) {
    std::string header;
    if (!m_stream.Read(m_file, m_nAt, 4, header)) {
      return false;
    }
    type = U16(header, 0);
    const std::uint16_t length = U16(header, 2);
    if (length > kLongestRecord || !m_stream.Read(m_file, m_nAt + 4, length, body)) {
      return false;
    }
    m_nAt += 4 + length;
    return true;
  }

 private:
  std::string_view m_file;
  const SStream& m_stream;
  std::uint64_t m_nAt;
};

bool IsBIFF8Start(CRecords& records) {
  std::uint16_t type = 0;
  std::string body;
  return records.Next(type, body) && type == kBOF && body.size() >= 2 && U16(body, 0) == kBIFF8;
}

struct SGlobals {
  std::vector<std::uint16_t> m_anStyleFormats;  // by cell style (XF) index
  std::optional<std::uint32_t> m_oSheetStart;   // of the named worksheet
};

bool ReadGlobals(CRecords& records, const std::string& worksheet, SGlobals& globals, SXlsNumberCells& cells) {
  if (!IsBIFF8Start(records)) {
    return false;
  }
  std::uint16_t type = 0;
  std::string body;
  while (records.Next(type, body) && type != kEOF) {
    if (type == kDateMode && body.size() >= 2) {
      cells.m_bDate1904 = U16(body, 0) == 1;
    } else if (type == kFormat && body.size() >= 5) {
      // A code cut at the record's end (its rest in a continuation) is left
      // out: its cells read as built-in formats.
      if (const auto code = ReadFlaggedCharacters(body, 4, U16(body, 2))) {
        cells.m_mapCodes[U16(body, 0)] = *code;
      }
    } else if (type == kXF && body.size() >= 4) {
      globals.m_anStyleFormats.push_back(U16(body, 2));
    } else if (type == kBoundSheet && body.size() >= 8 && body[5] == 0) {
      const auto name = ReadFlaggedCharacters(body, 7, static_cast<unsigned char>(body[6]));
      if (name && *name == worksheet && !globals.m_oSheetStart) {
        globals.m_oSheetStart = U32(body, 0);
      }
    }
  }
  return type == kEOF;
}

void ReadSheet(CRecords& records, const SGlobals& globals, std::uint32_t rows, SXlsNumberCells& cells) {
  const auto add = [&](std::uint16_t row, std::uint32_t column, std::uint16_t style, double value) {
    if (column >= kColumns) {
      return;
    }
    const std::uint16_t format = style < globals.m_anStyleFormats.size() ? globals.m_anStyleFormats[style] : 0;
    cells.m_mapCells[{row, column}] = SXlsNumberCell{value, format};
  };
  std::uint16_t type = 0;
  std::string body;
  int nested = 0;  // the substreams of embedded charts
  while (records.Next(type, body)) {
    if (type == kBOF) {
      ++nested;
      continue;
    }
    if (type == kEOF) {
      if (nested-- == 0) {
        return;
      }
      continue;
    }
    if (nested > 0 || body.size() < 6) {
      continue;
    }
    const std::uint16_t row = U16(body, 0);
    if (row >= rows && (type == kNumber || type == kRK || type == kMulRK || type == kFormula)) {
      // The cells come row by row: the rows asked for are all read.
      return;
    }
    if (type == kNumber && body.size() >= 14) {
      add(row, U16(body, 2), U16(body, 4), F64(body, 6));
    } else if (type == kRK && body.size() >= 10) {
      add(row, U16(body, 2), U16(body, 4), RKValue(U32(body, 6)));
    } else if (type == kMulRK) {
      const std::size_t count = (body.size() - 6) / 6;
      for (std::size_t k = 0; k < count; ++k) {
        add(row, U16(body, 2) + static_cast<std::uint32_t>(k), U16(body, 4 + 6 * k), RKValue(U32(body, 6 + 6 * k)));
      }
    } else if (type == kFormula && body.size() >= 20 && U16(body, 12) != 0xFFFF) {
      add(row, U16(body, 2), U16(body, 4), F64(body, 6));
    }
  }
}

}  // namespace

bool ReadXlsNumberCells(std::string_view file, const std::string& worksheet, std::uint32_t rows,
                        SXlsNumberCells& cells) {
  cells = SXlsNumberCells();
  CCompoundFile compound(file);
  if (!compound.Open()) {
    return false;
  }
  const auto stream = compound.FindStream(u"Workbook");
  if (!stream) {
    return false;
  }
  CRecords globalsRecords(file, *stream, 0);
  SGlobals globals;
  if (!ReadGlobals(globalsRecords, worksheet, globals, cells) || !globals.m_oSheetStart) {
    cells = SXlsNumberCells();
    return false;
  }
  CRecords sheetRecords(file, *stream, *globals.m_oSheetStart);
  if (!IsBIFF8Start(sheetRecords)) {
    cells = SXlsNumberCells();
    return false;
  }
  ReadSheet(sheetRecords, globals, rows, cells);
  return true;
}

}  // namespace platform
