#include "engine/io/import/formats/text/aeso_format.h"

#include <fstream>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kDateLine = 5;
constexpr std::size_t kFirstRowLine = 12;
// The search for the end of the asset block reads no further.
constexpr std::size_t kLastSearchedLine = 3000;
constexpr std::size_t kFirstHourField = 3;
constexpr std::int64_t kHours = 24;

// The report's day at 00:00 in ticks; false when the text is no date.
bool ReadReportDay(std::string text, std::int64_t& ticks) {
  utilities::RemoveCharacter(text, '"');
  const SDateTime date = date_time_parsing::ParseDateTimeText(text);
  if (!date.IsValid()) {
    return false;
  }
  SDateTimeFields fields = date_time_functions::BreakDownDateTime(date);
  fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
  fields.m_iNanoseconds = 0;
  fields.m_oiUTCOffsetMinutes.reset();
  const STimePoint day = date_time_functions::CalendarFieldsToTicks(fields);
  ticks = day.m_iTicks;
  return day.m_bValid;
}

}  // namespace

EConversionResult CFileTypeTextAESO::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string path = settings.m_sFilePath;
  if (!utilities::RegexMatch(path, R"(^.*AESO.*\.csv$)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  std::ifstream input(platform::NativePath(path), std::ios::binary);
  std::string line;
  if (!input || !ReadConversionLine(input, line)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  utilities::ToLowerCase(line);
  if (line.find("metered volumes") == std::string::npos) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }

  // The date and the asset rows: from line 12 to the line before the first
  // that is empty or has an empty first field.
  std::int64_t day = 0;
  std::vector<utilities::StringList> rows;
  bool ended = false;
  utilities::StringList fields;
  std::size_t number = 1;
  while (number <= kLastSearchedLine && ReadConversionLine(input, line)) {
    if (number == kDateLine && !ReadReportDay(line, day)) {
      return kConversionFailed;
    }
    if (number >= kFirstRowLine) {
      utilities::SplitAtCharacter(line, fields, ',', false);
      if (number > kFirstRowLine && (line.empty() || fields.empty() || fields.front().empty())) {
        ended = true;
        break;
      }
      rows.push_back(fields);
    }
    ++number;
  }
  if (number <= kDateLine) {
    return kConversionFailed;
  }
  if (!ended) {
    rows.clear();
  }

  if (!m_output.Open(file_functions::GetFileNameFromPath(path))) {
    return kConversionFailed;
  }
  std::ostream& output = m_output.Stream();
  output << "TimeStamp";
  for (const utilities::StringList& row : rows) {
    // A row too short to name its asset gives a column without a name.
    output << '\t' << (row.size() > 2 ? row[2] : std::string()) << " [MW]";
  }
  output << '\n';
  for (std::int64_t hour = 0; hour < kHours; ++hour) {
    output << date_time_functions::FormatDateTime(SDateTime::FromTicks(day + hour * kTicksPerHour),
                                                  date_time_functions::kDateStyleISO, 3, ' ', false, false);
    for (const utilities::StringList& row : rows) {
      // The hours a short row lacks stay empty.
      const std::size_t field = kFirstHourField + static_cast<std::size_t>(hour);
      output << '\t' << (field < row.size() ? row[field] : std::string());
    }
    output << '\n';
  }
  if (!m_output.Close()) {
    return kConversionFailed;
  }
  RecordConvertedFile(settings, m_output.GetPath(), EFileTypes::AESO, EFileTypes::IFF_UNKNOWN);
  return EConversionResult::CONVERTED;
}

}  // namespace aeolyx_engine_lib
