// Opening and recognising a workbook of version 4 and earlier: the file
// header (product word, writer version, format version), then the data
// sequence and the document history.

#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_archive_start.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "platform/files.h"

namespace LegacyFileOpen {
namespace {

constexpr char kProductWord[] = "Aeolyte";
constexpr std::int32_t kNewestReadableFormat = 41;
// Files of this writer up to format 20 laid out modification records
// differently.
constexpr std::string_view kCompatibleWriter{"3.50.0"};
constexpr std::int32_t kLastCompatibleFormat = 20;
// Enough of the content for the header, whose writer version is short.
constexpr std::size_t kHeaderStartBytes = 4096;

struct SHeader {
  std::string m_sProductWord;
  std::string m_sWriterVersion;
  // -1 stands for a format that was not read, outside the 0 to 41 that IsLegacyFile accepts.
  std::int32_t m_iFormatVersion = -1;
};

// Throws kLegacyDamagedKey when the content ends within the header.
SHeader ReadHeader(CLegacyArchive& ar) {
  SHeader header;
  header.m_sProductWord = ar.ReadString();
  // After another product word the layout of what follows is unknown, so nothing more is read;
  // both callers compare the word again.
  if (header.m_sProductWord != kProductWord) {
    return header;
  }
  header.m_sWriterVersion = ar.ReadString();
  header.m_iFormatVersion = ar.Read<std::int32_t>();
  return header;
}

// "A", ..., "Z", "AA", "AB", ...: the letters of the n-th occurrence, from 0.
std::string Letters(std::size_t n) {
  std::string letters;
  // Base 26 without a zero digit, hence the n - 1 in each step. For n = 27 the loop starts at 28:
  // 27 % 26 = 1 gives B, 27 / 26 = 1 remains and puts A in front, so AB.
  for (++n; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

}  // namespace

bool SLegacyWindDataSequence::OpenLegacyFile(const std::string& path) {
  std::ifstream file(platform::NativePath(path), std::ios::binary);
  if (!file.is_open()) {
    throw callbacks::general_exception("ERROR_LFO_OPENING_AEOLYX_FILE");
  }
  if (file.peek() == std::char_traits<char>::eof()) {
    throw callbacks::general_exception("ERROR_LFO_EMPTY_AEOLYX_FILE");
  }
  ReadFrom(file);
  return true;
}

void SLegacyWindDataSequence::ReadFrom(std::istream& stream) {
  CLegacyArchive ar(stream, "", true);
  if (!ar.IsReady()) {
    throw callbacks::general_exception("ERROR_LFO_OPENING_AEOLYX_ARCHIVE");
  }
  const SHeader header = ReadHeader(ar);
  m_sProductWord = header.m_sProductWord;
  if (m_sProductWord != kProductWord) {
    throw callbacks::general_exception("ERROR_LFO_UNKNOWN_AEOLYX_ARCHIVE_FORMAT");
  }
  m_sWriterVersion = header.m_sWriterVersion;
  m_iFormatVersion = header.m_iFormatVersion;
  if (m_sWriterVersion.starts_with(kCompatibleWriter) && m_iFormatVersion <= kLastCompatibleFormat) {
    ar.m_nCompatibility = m_iFormatVersion;
  }
  // Only the upper end is tested, so a negative format is still read here, though IsLegacyFile
  // turns it down.
  if (m_iFormatVersion > m_iNewestReadableFormatVersion) {
    throw callbacks::general_exception("ERROR_LFO_AEOLYX_NEW_FORMAT");
  }
  // A damaged count can ask for more memory than there is; the failed allocation is reported under
  // the key for damaged content. Members filled before a throw keep what they got.
  try {
    ReadDataSequence(*this, ar);
    m_history.Read(ar);
  } catch (const std::bad_alloc&) {
    throw callbacks::general_exception(kLegacyDamagedKey);
  }
}

// Answers false where opening would throw a standard exception, and leaves the reason in the debug
// output. True speaks for the header alone: content further on may still fail to read.
bool SLegacyWindDataSequence::IsLegacyFile(const std::string& path) {
  try {
    std::istringstream start(ReadLegacyArchiveStart(path, kHeaderStartBytes));
    CLegacyArchive ar(start, "", true);
    if (!ar.IsReady()) {
      return false;
    }
    const SHeader header = ReadHeader(ar);
    return header.m_sProductWord == kProductWord && header.m_iFormatVersion >= 0 &&
           header.m_iFormatVersion <= kNewestReadableFormat;
  } catch (const std::exception& e) {
    utilities::OutputDebugText(std::string("IsLegacyFile: ") + e.what());
  }
  return false;
}

void SLegacyWindDataSequence::NameUnnamedColumns() {
  for (std::size_t i = 0; i < m_aColumns.size(); ++i) {
    if (m_aColumns[i].m_sName.empty()) {
      m_aColumns[i].m_sName = "Column_" + std::to_string(i + 1);
    }
  }
  // Counted after the empty names are filled, so that a generated Column_1 is seen to clash with a
  // stored one, and before a letter is added, since the first of a group needs a letter too.
  std::map<std::string, std::size_t> occurrences;
  for (const auto& column : m_aColumns) {
    ++occurrences[column.m_sName];
  }
  std::map<std::string, std::size_t> seen;
  for (auto& column : m_aColumns) {
    if (occurrences[column.m_sName] > 1) {
      // The bare name is kept as the key, so three columns T share one counter and become T A, T B
      // and T C.
      const std::string name = column.m_sName;
      column.m_sName += ' ';
      column.m_sName += Letters(seen[name]++);
    }
  }
}

std::int32_t SLegacyWindDataSequence::GetRelatedColumnIndex(std::int32_t column, std::int32_t key) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. The answer -1
  // covers both a column out of range and a key with no relation.
  if (column < 0 || static_cast<std::size_t>(column) >= m_aColumns.size()) {
    return -1;
  }
  const auto& related = m_aColumns[static_cast<std::size_t>(column)].m_relatedColumns;
  const auto found = related.find(key);
  return found == related.end() ? -1 : found->second;
}

}  // namespace LegacyFileOpen
