#include "engine/io/import/formats/loggers/c99_formats.h"

#include <charconv>
#include <fstream>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kTestedLines = 5;
constexpr std::size_t kFirstValueField = 7;
// Any code other than 1 to 5 fails the conversion with the handler's error.

bool ReadInteger(const std::string& text, std::int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "2012-07-04T13:20:00"; empty when the six fields do not make a date-time.
std::string FormatRowStamp(const utilities::StringList& fields) {
  SDateTimeFields stamp;
  std::int32_t parts[6] = {};
  for (std::size_t i = 0; i < 6; ++i) {
    if (!ReadInteger(fields[i], parts[i])) {
      return {};
    }
  }
  stamp.tm_year = parts[0] - 1900;
  stamp.tm_mon = parts[1] - 1;
  stamp.tm_mday = parts[2];
  stamp.tm_hour = parts[3];
  stamp.tm_min = parts[4];
  stamp.tm_sec = parts[5];
  const STimePoint point = date_time_functions::CalendarFieldsToTicks(stamp);
  if (!point.m_bValid) {
    return {};
  }
  return date_time_functions::FormatDateTime(SDateTime::FromTicks(point.m_iTicks), date_time_functions::kDateStyleISO,
                                             5, 'T', false, false);
}

// The labels of the last line of "ColumnHeaders.txt" with at least eight,
// from the eighth on; empty without such a line.
utilities::StringList ReadColumnHeaders(const std::string& folder) {
  std::ifstream input(platform::NativePath(folder + "ColumnHeaders.txt"), std::ios::binary);
  utilities::StringList labels;
  utilities::StringList pieces;
  std::string line;
  while (ReadConversionLine(input, line)) {
    if (utilities::SplitAtCharacter(line, pieces, '\t', true) > kFirstValueField) {
      labels.assign(pieces.begin() + kFirstValueField, pieces.end());
    }
  }
  return labels;
}

EConversionResult ClaimAndFail(bool testOnly, const std::string& path, const char* pattern) {
  if (!utilities::RegexMatch(path, pattern, false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  return testOnly ? EConversionResult::CONVERTS : kConversionFailed;
}

}  // namespace

EConversionResult CFileTypeTextC99::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string path = settings.m_sFilePath;
  if (!utilities::RegexMatch(path, R"(^.*\.C99$)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  std::ifstream input(platform::NativePath(path), std::ios::binary);
  if (!input) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  std::string line;
  for (std::size_t n = 0; n < kTestedLines && ReadConversionLine(input, line); ++n) {
    if (line.find_first_not_of("0123456789 -.") != std::string::npos) {
      return EConversionResult::NOTHING_TO_CONVERT;
    }
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }

  const utilities::StringList labels = ReadColumnHeaders(file_functions::GetDirectoryFromPath(path));
  if (!m_output.Open(file_functions::GetFileNameFromPath(path))) {
    return kConversionFailed;
  }
  std::ostream& output = m_output.Stream();
  if (!labels.empty()) {
    output << "Date/Time";
    for (const std::string& label : labels) {
      output << '\t' << label;
    }
    output << '\n';
  }
  input.clear();
  input.seekg(0);
  utilities::StringList fields;
  while (ReadConversionLine(input, line)) {
    if (utilities::SplitAtCharacter(line, fields, ' ', true) <= kFirstValueField) {
      continue;
    }
    const std::string stamp = FormatRowStamp(fields);
    if (stamp.empty()) {
      continue;
    }
    output << stamp;
    for (std::size_t i = kFirstValueField; i < fields.size(); ++i) {
      output << '\t';
      if (fields[i] != "999") {
        output << fields[i];
      }
    }
    output << '\n';
  }
  if (!m_output.Close()) {
    return kConversionFailed;
  }

  RecordConvertedFile(settings, m_output.GetPath(), EFileTypes::C99, EFileTypes::C99);
  auto& zone = settings.m_timeSeriesConfig.m_timeZone;
  if (zone.how_value_zid_set != EHowValueZidSet::BY_USER) {
    zone.Set(0, EHowValueZidSet::FILETYPE);
  }
  return EConversionResult::CONVERTED;
}

bool CFileTypeTextC99::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                       CTextFileReadSettings& settings) {
  if (!file.ScanForDelimiter("\t", scan, settings.m_iLineWhereDelimiterDetected)) {
    return false;
  }
  if (settings.m_cDelimiter.how_value_zid_set != EHowValueZidSet::BY_USER) {
    settings.m_cDelimiter.Set('\t', EHowValueZidSet::FILETYPE);
  }
  // Rows of different lengths: the longest decides the number of columns.
  if (const TimedScanCounts* counts = scan.FindCandidate('\t'); counts != nullptr && counts->size() > 1) {
    file.SetDelimitersPerLine(counts->rbegin()->first);
  }
  return true;
}

bool CFileTypeTextC99::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                         CTimedScanResults& /*scan*/) {
  file.MoveToLineAt(file.GetFirstChar());
  const char* first = file.GetCursor();
  file.SetFirstLine(first);
  file.SetLabelLine(first);
  if (file.MoveToNextLine()) {
    file.SetDataStart(file.GetCursor());
  }
  return true;
}

EConversionResult CFileTypeTextMGM_D::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  return ClaimAndFail(testOnly, settings.m_sFilePath, R"(^.*\.mgm$)");
}

EConversionResult CFileTypeTextMGM_R::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  return ClaimAndFail(testOnly, settings.m_sFilePath, R"(^.*\.mgm$)");
}

EConversionResult CFileTypeTextNSD::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  return ClaimAndFail(testOnly, settings.m_sFilePath, R"(^.*\.nsd$)");
}

}  // namespace aeolyx_engine_lib
