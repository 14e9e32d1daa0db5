/*
 * Reads the Kintech record, a header line split at '#' whose last fields hold JSON arrays of
 * channels and datasets, and describes the site and the columns from it. The line-placing code
 * finds that record and sets the label and data lines below it. Header processing then parses it
 * into a member of the shared header format, and Orbit's column processing looks up each column's
 * channel there, so the header has to be processed before the columns. The Zenith format adds its
 * own marker and label rules.
 */
#include "engine/io/import/formats/loggers/kintech_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <regex>
#include <sstream>

#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The arrays hold objects in objects: deeper texts are no Kintech header.
constexpr int kMostNesting = 8;

// Whether the brackets outside strings nest no deeper than the limit.
bool IsNestedWithin(std::string_view json, int limit) {
  int depth = 0;
  bool quoted = false;
  bool escaped = false;
  for (const char c : json) {
    if (quoted) {
      escaped = !escaped && c == '\\';
      quoted = escaped || c != '"';
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      // The bracket is counted before the comparison: with a limit of 7 the eighth open level
      // fails. Only depth is judged here; whether the brackets pair up is left to the JSON reader.
      if (++depth > limit) {
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The text is consumed even when it is no valid date, so the members after it keep their places. A
// member that is no string throws, which ends the reading in ReadJsonArray.
std::optional<SDateTime> ReadIsoDateTime(cereal::JSONInputArchive& ar) {
  std::string text;
  ar(text);
  const SDateTime value = date_time_functions::ParseISO8601DateTime(text);
  return value.IsValid() ? std::optional<SDateTime>(value) : std::nullopt;
}

float ReadFloat(cereal::JSONInputArchive& ar) {
  float value = 0.0f;
  utilities::LoadJsonFloat(ar, nullptr, value);
  return value;
}

// The members of a sensor configuration, in order; `inline` ones stop
// after the offset.
void ReadConfiguration(cereal::JSONInputArchive& ar, SKintechSensorConfiguration& configuration, bool full) {
  // The members are taken by position, not by name: each call reads the next one in the object.
  // The order of these lines is the order in the file, and a swapped or missing line would shift
  // all that follow.
  ar(configuration.m_sName);
  ar(configuration.m_sUnits);
  configuration.m_fHeight = ReadFloat(ar);
  configuration.m_fBoomOrientation = ReadFloat(ar);
  ar(configuration.m_iSensorType);
  configuration.m_fSlope = ReadFloat(ar);
  configuration.m_fOffset = ReadFloat(ar);
  if (full) {
    configuration.m_oValidFrom = ReadIsoDateTime(ar);
    configuration.m_oValidTo = ReadIsoDateTime(ar);
    ar(configuration.m_sSerialNumber);
  }
}

// Reads the array of the wrapped text into the list, element by element:
// the list first takes the array's length, so that entries not read stay
// empty when a member fails.
template <typename T, typename Read>
void ReadJsonArray(const std::string& name, const std::string& json, std::vector<T>& list, Read read) {
  // One level is kept back for the object that is wrapped around the array below: 7 levels of the
  // text and that brace make 8.
  if (!IsNestedWithin(json, kMostNesting - 1)) {
    return;
  }
  try {
    // The field holds a bare array. Wrapped as {"Channels": [...]} it becomes a named member that
    // the archive can look up and enter.
    std::istringstream stream("{\"" + name + "\": " + json + "}");
    utilities::CJSONInputArchive ar(stream, false);
    ar.setNextName(name.c_str());
    ar.startNode();
    cereal::size_type size = 0;
    ar.loadSize(size);
    // Never more entries than the text has characters.
    list.resize(static_cast<std::size_t>(std::min<cereal::size_type>(size, json.size())));
    // Each element is entered and left as a node of its own. Leaving it moves on to the next
    // element even when some of its members were not read, so extra members at its end do no harm.
    for (T& entry : list) {
      ar.startNode();
      read(ar, entry);
      ar.finishNode();
    }
  } catch (...) {
    // A member that cannot be read ends the reading; what was read stays.
  }
}

void ReadChannel(cereal::JSONInputArchive& ar, SKintechChannel& channel) {
  ar(channel.m_sName);
  ar(channel.m_iNumber);
  // The name of the third member tells the two forms apart: an array of configurations, or one
  // configuration written straight into the channel, starting with its own "Name". With neither,
  // the list stays empty and ApplyChannel passes on the channel's name only.
  const char* next = ar.getNodeName();
  if (next != nullptr && std::string_view(next) == "SensorConfigurations") {
    ar.startNode();
    cereal::size_type size = 0;
    ar.loadSize(size);
    // The count comes from the file, so it is capped before memory is taken. Entries past 4096 are
    // not read; the closing finishNode leaves the array all the same.
    channel.m_aConfigurations.resize(static_cast<std::size_t>(std::min<cereal::size_type>(size, 4096)));
    for (SKintechSensorConfiguration& configuration : channel.m_aConfigurations) {
      ar.startNode();
      ReadConfiguration(ar, configuration, true);
      ar.finishNode();
    }
    ar.finishNode();
  } else if (next != nullptr && std::string_view(next) == "Name") {
    // The inline form gives exactly one configuration, without validity dates or serial number.
    channel.m_aConfigurations.resize(1);
    ReadConfiguration(ar, channel.m_aConfigurations.front(), false);
  }
}

// The position's members by their names when it uses the logger's
// ("Lat", "Lon", "Elev"), else by place, as three values in order.
void ReadPosition(cereal::JSONInputArchive& ar, SKintechDatasetInfo& dataset) {
  std::vector<utilities::SJsonNumberMember> members;
  utilities::LoadJsonNumberMembers(ar, members);
  static const char* const kNames[] = {"Lat", "Lon", "Elev"};
  // One known name is enough to read the whole position by name, and a missing one then leaves its
  // slot untouched. Without a known name, members 0, 1 and 2 fill slots 0, 1 and 2.
  const bool named = std::any_of(members.begin(), members.end(), [](const utilities::SJsonNumberMember& member) {
    return std::find(std::begin(kNames), std::end(kNames), member.m_sName) != std::end(kNames);
  });
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const auto member =
        named ? std::find_if(members.begin(), members.end(),
                             [&](const utilities::SJsonNumberMember& m) { return m.m_sName == kNames[i]; })
              : (i < members.size() ? members.begin() + static_cast<std::ptrdiff_t>(i) : members.end());
    if (member == members.end()) {
      continue;
    }
    // The text is preferred to the number, so the digits stay as the file has them.
    if (!member->m_sText.empty()) {
      dataset.m_asPosition[i] = member->m_sText;
    } else if (member->m_odValue) {
      // Fixed notation writes no exponent, so 1e300 would need 301 digits and overflow the 64
      // characters. The slot then gets a text that is no number, and the position reading gets
      // that instead of cut-off digits.
      std::array<char, 64> buffer{};
      const auto written =
          std::to_chars(buffer.data(), buffer.data() + buffer.size(), *member->m_odValue, std::chars_format::fixed);
      dataset.m_asPosition[i] = written.ec == std::errc() ? std::string(buffer.data(), written.ptr) : "not a number";
    }
  }
}

void ReadDataset(cereal::JSONInputArchive& ar, SKintechDatasetInfo& dataset) {
  // By position again: name, texts, number, position, start, end. The size of the text array
  // decides how many strings are consumed before the number.
  ar(dataset.m_sName);
  for (std::string& text : dataset.m_asTexts) {
    ar(text);
  }
  ar(dataset.m_iNumber);
  ReadPosition(ar, dataset);
  dataset.m_oStart = ReadIsoDateTime(ar);
  dataset.m_oEnd = ReadIsoDateTime(ar);
}

// Over non-blank lines from the first, each trimmed: the first that
// matches whole; null at the end or past the detection window.
const char* FindKintechLine(CMemoryMappedImportFile& file, const std::regex& pattern) {
  const import_scanning::CDetectionWindow window(file);
  file.MoveToFirstNonEmptyLine();
  std::string line;
  while (!file.IsPastEnd() && !window.IsLeft()) {
    // The start is kept for two uses: it is the result on a match, and otherwise the walk goes on
    // from it, wherever ReadLine left the cursor.
    const char* start = file.GetCursor();
    file.ReadLine(line);
    if (std::regex_match(utilities::BoundForRegex(utilities::Trim(line)), pattern)) {
      return start;
    }
    file.MoveToLineAt(start);
    if (!file.MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return nullptr;
}

}  // namespace

bool PlaceLinesAfterKintechLine(CMemoryMappedImportFile& file, bool ignoreCase) {
  static const std::regex exact("^Kintech.*", std::regex::ECMAScript);
  static const std::regex anyCase("^kintech.*", std::regex::ECMAScript | std::regex::icase);
  const std::regex& pattern = ignoreCase ? anyCase : exact;
  // Set before the search, so the first line is the start of the file even when no Kintech line is
  // found.
  file.SetFirstLine(file.GetFirstChar());
  const char* kintech = FindKintechLine(file, pattern);
  if (kintech == nullptr) {
    return false;
  }
  file.MoveToLineAt(kintech);
  // A Kintech line with nothing below it is a failure, as there would be no label line to record.
  if (!file.MoveToNextLine() || file.IsPastEnd()) {
    return false;
  }
  file.SetLabelLine(file.GetCursor());
  for (int line = 0; line < 2; ++line) {
    if (!file.MoveToNextLine()) {
      break;
    }
  }
  file.SetDataStart(file.GetCursor());
  return true;
}

CColumnLabelRules KintechSubtypeRules(const CColumnLabelRules& rules) {
  std::vector<SColumnLabelRule> subtypes;
  for (const SColumnLabelRule& rule : rules.GetRules()) {
    // Keeps the rules that tell a statistic without a quantity. Of the Zenith rules the three with
    // type 0 for the endings "-STDev", "-Max" and "-Min" would stay, while {3, 1, ...} would go.
    // The order is kept.
    if (rule.m_nMeasurementType == 0 && rule.m_nStatisticSubtype != 0) {
      subtypes.push_back(rule);
    }
  }
  return CColumnLabelRules(std::move(subtypes));
}

std::int32_t KintechSensorType(std::int32_t code) {
  switch (code) {
    case 1:
      return ToCode(EMeasurementType::HWS);
    case 2:
      return ToCode(EMeasurementType::WD);
    case 3:
      return ToCode(EMeasurementType::TMP);
    case 4:
      return ToCode(EMeasurementType::PRES);
    case 5:
      return ToCode(EMeasurementType::RH);
    case 6:
      return ToCode(EMeasurementType::RAINFALL);
    case 7:
      return ToCode(EMeasurementType::VWS);
    case 8:
      return ToCode(EMeasurementType::DNI);
    // Codes outside 1 to 8, 0 among them, still give a type, so a configured channel is not left
    // without one.
    default:
      return ToCode(EMeasurementType::OTHER);
  }
}

SKintechHeaderInfo ReadKintechHeaderLine(const std::string& line) {
  SKintechHeaderInfo header;
  utilities::StringList fields;
  utilities::SplitAtCharacter(line, fields, '#', false);
  // Every field is guarded by the count, so a short line gives a partly filled header and no
  // error. An empty zone field leaves the offset unset, which differs from an offset of 0.
  if (fields.size() > 2 && !fields[2].empty()) {
    header.m_oiUtcOffsetMinutes = date_time_functions::ParseTimeZoneText(fields[2]);
  }
  // Fields 1 to 10 without the zone in 2, so the list holds nine entries at most and its indices
  // are shifted: field 1 is entry 0, field 3 entry 1, field 10 entry 8. Fields 4 to 6 keep their
  // first character only; an empty one stays empty.
  for (std::size_t i = 1; i < fields.size() && i <= 10; ++i) {
    if (i != 2) {
      header.m_asFields.push_back(i >= 4 && i <= 6 ? fields[i].substr(0, 1) : fields[i]);
    }
  }
  if (fields.size() > 11 && !fields[11].empty()) {
    ReadJsonArray("Channels", fields[11], header.m_aChannels, ReadChannel);
  }
  if (fields.size() > 12 && !fields[12].empty()) {
    ReadJsonArray("DatasetInfo", fields[12], header.m_aDatasets, ReadDataset);
  }
  return header;
}

// ---- Shared by the Orbit and WXT formats -------------------------------------------------

bool CKintechHeaderFormat::GivesOwnCoordinates(const SFileTimeSeriesSection& /*section*/) const {
  // Answers from the parsed record, so it is meaningful only after ProcessHeaderMetadata has run
  // for the section.
  return !m_sKintechHeader.m_aDatasets.empty();
}

bool CKintechHeaderFormat::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  // The Kintech line first: its dataset record's position, when there is
  // one, is the site, and the JSON text around it no header coordinate.
  m_sKintechHeader = {};
  const auto isRecord = [](const std::string& line) { return line.starts_with("Kintech") || line.starts_with("KinTech"); };
  const auto record = std::find_if(section.m_asHeaderLines.begin(), section.m_asHeaderLines.end(), isRecord);
  // Without a record the header stays empty as reset above, so nothing of an earlier section is
  // carried over, and the base reads the lines as plain header text.
  if (record != section.m_asHeaderLines.end()) {
    m_sKintechHeader = ReadKintechHeaderLine(*record);
  }
  // The record's members are read below, each as a field: read as free
  // header text its elevation would be named twice, or another member's.
  if (m_sKintechHeader.m_aDatasets.empty()) {
    SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  } else {
    // The base reads the section's own lines, so the record is taken out for that call only. The
    // copy puts back the full list in its old order for later readers.
    const std::vector<std::string> lines = section.m_asHeaderLines;
    std::erase_if(section.m_asHeaderLines, isRecord);
    SFileImportFormatText::ProcessHeaderMetadata(section, settings);
    section.m_asHeaderLines = lines;
  }
  auto& zone = settings.m_timeSeriesConfig.m_timeZone;
  if (zone.how_value_zid_set != EHowValueZidSet::BY_USER) {
    // Overrides a zone the base found in the header text. When the record names none, the empty
    // value is stored as well.
    zone.Set(m_sKintechHeader.m_oiUtcOffsetMinutes, EHowValueZidSet::FILETYPE);
  }
  if (!m_sKintechHeader.m_aDatasets.empty()) {
    // With several datasets the last one in the record describes the site.
    const SKintechDatasetInfo& dataset = m_sKintechHeader.m_aDatasets.back();
    // A null elevation leaves none, never a measured 0 m; a text that is
    // no elevation leaves none with a word. A coordinate null or missing
    // leaves the site not known, never 0, 0.
    // The header line is the logger's record: read as free text it would
    // give another dataset's elevation.
    CLocation location;
    if (const std::string& elevation = dataset.m_asPosition[2]; elevation != "null") {
      ReadHeaderElevation(location, elevation, *this);
    }
    ReadHeaderPosition(location, dataset.m_asPosition[0], dataset.m_asPosition[1], *this);
    // The whole location is replaced, so nothing the base read from the other header lines is
    // mixed with the record's position.
    section.m_location = location;
    section.m_columnData.m_sName = dataset.m_sName;
  }
  return true;
}

void CKintechHeaderFormat::ApplyChannel(const SKintechChannel& channel, SColumnDataAndMetaData& column,
                                        bool battery) const {
  // Set before the check, so the channel's name reaches the column even when the record holds no
  // configuration for it.
  column.m_asCarriedTexts[0] = channel.m_sName;
  if (channel.m_aConfigurations.empty()) {
    return;
  }
  // The first configuration decides height, type and unit; later ones add calibrations only.
  const SKintechSensorConfiguration& first = channel.m_aConfigurations.front();
  column.m_fHeight = first.m_fHeight;
  column.m_nHeightUnit = ToCode(EUnit::METRES);
  column.m_nMeasurementType = battery && channel.m_sName.find("Battery") != std::string::npos
                                  ? ToCode(EMeasurementType::BATTV)
                                  : KintechSensorType(first.m_iSensorType);
  column.m_sUnits = first.m_sUnits;
  // Wind direction is in degrees whatever the unit text says; for other types the text decides.
  // The text itself is kept beside the code.
  column.m_nUnits = column.m_nMeasurementType == ToCode(EMeasurementType::WD)
                        ? ToCode(EUnit::DEGREES)
                        : utilities::GetUnitFromText(first.m_sUnits);
  const auto event = [](const SKintechSensorConfiguration& configuration) {
    CCalibrationEvent calibration;
    calibration.m_sSerialNumber = configuration.m_sSerialNumber;
    calibration.m_fScale = configuration.m_fSlope;
    calibration.m_fOffset = configuration.m_fOffset;
    calibration.m_fBoomOrientation = configuration.m_fBoomOrientation;
    return calibration;
  };
  // A single configuration holds for the whole column, so its start date is not consulted. Several
  // become a sequence ordered by their starts.
  if (channel.m_aConfigurations.size() == 1) {
    column.m_calibrationEvent = event(first);
    return;
  }
  for (const SKintechSensorConfiguration& configuration : channel.m_aConfigurations) {
    // Without a start there is no point in time at which this calibration could begin.
    if (!configuration.m_oValidFrom) {
      continue;
    }
    // On the header's clock.
    SDateTime from = *configuration.m_oValidFrom;
    // A start with an offset is converted: 10:00 at +00:00 under a header of +60 minutes becomes
    // 11:00. One without an offset is taken to be on the header's clock already, so it only
    // receives the offset and its hour stays.
    if (from.HasOffset()) {
      from = date_time_functions::ConvertTimeZone(from.m_tp, from.m_oiUTCOffsetMinutes,
                                                  m_sKintechHeader.m_oiUtcOffsetMinutes);
    } else {
      from.m_oiUTCOffsetMinutes = m_sKintechHeader.m_oiUtcOffsetMinutes;
    }
    column.m_calibrationSequence.AddEvent(event(configuration), from);
  }
}

// ---- Zenith ---------------------------------------------------------------------------

bool CFileTypeTextKintechWNDZenith::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                       CTextFileReadSettings& /*settings*/) {
  return file.FindLineMatching("^KinTech.*EOL.*", 2, true);
}

CColumnLabelRules CFileTypeTextKintechWNDZenith::GetColumnLabelRules() const {
  // Rows with type 0 give the statistic alone. "WS(80)" fits the first row, but "WS(80)-Max" does
  // not, because that pattern ends at the bracket; it gets subtype 4 from its ending.
  return CColumnLabelRules({
      {3, 1, R"(^(WS\([0-9]+\))$)"},
      {10, 1, R"(^(.+\([0-9]+\)-TI30)$)"},
      {5, 1, R"(^(WD\([0-9]+\))$)"},
      {0, 2, "^.+-STDev$"},
      {0, 4, "^.+-Max$"},
      {0, 3, "^.+-Min$"},
  });
}

// ---- Orbit ----------------------------------------------------------------------------

bool CFileTypeTextKintechWNDOrbit::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                                   CTextFileReadSettings& settings) {
  // The lines are placed first, so that the label and data lines are known when the base looks for
  // the delimiter. The result is not needed: the base tries in either case.
  LocateHeaderLines(file, settings, scan);
  return SFileImportFormatText::DetectDelimiter(file, scan, settings);
}

bool CFileTypeTextKintechWNDOrbit::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                      CTextFileReadSettings& /*settings*/) {
  return file.FindLineMatching("^Kintech.*#.*", 2, true);
}

bool CFileTypeTextKintechWNDOrbit::LocateHeaderLines(CMemoryMappedImportFile& file,
                                                     CTextFileReadSettings& /*settings*/,
                                                     CTimedScanResults& /*scan*/) {
  // DetectDelimiter may have placed the lines before; a known data start is kept and the file is
  // not searched again.
  if (file.GetDataStart() != nullptr) {
    return true;
  }
  return PlaceLinesAfterKintechLine(file, false);
}

CColumnLabelRules CFileTypeTextKintechWNDOrbit::GetColumnLabelRules() const {
  // No row names a quantity: a column's type comes from its channel in the record, and the label
  // adds only the statistic.
  return CColumnLabelRules({
      {0, 2, "^.+-Stdev$"},
      {0, 4, "^.+-Max$"},
      {0, 3, "^.+-Min$"},
  });
}

void CFileTypeTextKintechWNDOrbit::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/,
                                                         SFileTimeSeriesSection& section) {
  static const std::regex ti30("^.*-TI30$", std::regex::ECMAScript | std::regex::icase);
  const CColumnLabelRules subtypes = KintechSubtypeRules(GetColumnLabelRules());
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_asHeaderTexts.empty() || column.m_sColumnID == "Column skipped") {
      continue;
    }
    const std::string& first = column.m_asHeaderTexts.front();
    // The second heading text names the column when there is one. The first remains the key to the
    // channel.
    column.m_sColumnID = column.m_asHeaderTexts.size() > 1 ? column.m_asHeaderTexts[1] : first;
    column.m_nHeightUnit = ToCode(EUnit::METRES);
    const SKintechChannel* channel = nullptr;
    // The first channel that fits is taken. The hyphen keeps similar names apart: "WS1" accepts
    // "WS1-Max" but not "WS10-Max". Battery headings are matched loosely, to the first channel
    // whose name begins with "Battery".
    for (const SKintechChannel& candidate : m_sKintechHeader.m_aChannels) {
      if (first == candidate.m_sName || first.starts_with(candidate.m_sName + "-") ||
          (first.find("Battery") != std::string::npos && candidate.m_sName.starts_with("Battery"))) {
        channel = &candidate;
        break;
      }
    }
    if (channel == nullptr) {
      continue;
    }
    // Has to run before the statistics below, because the turbulence branch replaces the type and
    // unit that it sets from the sensor.
    ApplyChannel(*channel, column, true);
    if (channel->m_aConfigurations.empty()) {
      continue;
    }
    // A heading longer than the channel's name is one of its statistics. "WS1-Max" gets subtype 4
    // and the channel's number as its family, the same number the plain "WS1" column gets below,
    // which ties the two together. A subtype found earlier is left alone.
    if (first != channel->m_sName && column.m_nStatisticSubtype == 0) {
      std::int32_t subtype = 0;
      if (subtypes.DetectStatisticSubtype(first, subtype, false) && subtype != 0) {
        column.m_nStatisticSubtype = subtype;
        column.m_nFamily = channel->m_iNumber;
      } else if (std::regex_match(utilities::BoundForRegex(first), ti30)) {
        // "WS1-TI30" is a quantity of its own and not a statistic of the speed, so type and unit
        // are replaced and no family is set.
        column.m_nMeasurementType = ToCode(EMeasurementType::TI);
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
        column.m_nUnits = ToCode(EUnit::UNITLESS);
      }
    } else if (first == channel->m_sName && column.m_nStatisticSubtype == 0) {
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      column.m_nFamily = channel->m_iNumber;
    }
  }
}

}  // namespace aeolyx_engine_lib
