#include "engine/io/import/formats/text/modelled_series_formats.h"

#include <cmath>
#include <optional>
#include <regex>
#include <vector>

#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/header_location.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The number in the last group of a whole match of the pattern (case
// matters); none when the line does not match or the group is no number.
std::optional<double> MatchNumber(const std::string& line, const char* pattern) {
  utilities::StringList groups;
  if (utilities::RegexMatchGroups(line, pattern, true, groups) < 2) {
    return std::nullopt;
  }
  return ReadWholeDouble(groups.back());
}

// The text of a Vortex "Key=value" field, the last line's that names it:
// from the "=" to the next key of the line or its end, in any case and
// with blanks on either side of the "=", as the line lays it out (its
// cells unquoted, the padding of the file's delimiter taken off); none
// when no line names it.
std::optional<std::string> FindVortexField(const std::vector<std::string>& lines, const char* key, char delimiter) {
  const std::regex field(
      std::string(R"((?:^|[^A-Za-z-]))") + key + R"(\s*=\s*(.*?)\s*(?:\s[A-Za-z][A-Za-z-]*\s*=.*)?$)",
      std::regex::icase);
  std::optional<std::string> value;
  std::smatch match;
  for (const std::string& rawLine : lines) {
    const std::string line = UnquotedHeaderLine(utilities::BoundForRegex(rawLine), delimiter);
    if (std::regex_search(line, match, field)) {
      value = HeaderFieldText(match[1].str(), delimiter);
    }
  }
  return value;
}

}  // namespace

// ---- Vortex ----------------------------------------------------------------------------

bool CFileTypeTextVORTEX::IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) {
  const CColumnLabelRules rules = GetColumnLabelRules();
  return rules.CountMatchingLabelsInFile(file, settings, {ToCode(EMeasurementType::HWS), 1}) > 0 &&
         rules.CountMatchingLabelsInFile(file, settings, {ToCode(EMeasurementType::WD), 1}) > 0;
}

CColumnLabelRules CFileTypeTextVORTEX::GetColumnLabelRules() const {
  return CColumnLabelRules({
      {3, 1, R"(^(M\([^)]+\))$)"},
      {5, 1, R"(^(D\(deg\))$)"},
      {6, 1, R"(^(T\([^)]+\))$)"},
      {11, 1, R"(^(D\([^d][^)]+\))$)"},
  });
}

bool CFileTypeTextVORTEX::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  const bool result = SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  m_fColumnHeight = 10.0f;
  for (const std::string& rawLine : section.m_asHeaderLines) {
    const std::string line = utilities::BoundForRegex(rawLine);
    // A plain "Height=" is the column's height; not the "Height=" that
    // ends a terrain or ASL height, which is the elevation.
    std::optional<double> height = MatchNumber(line, R"(^.*Hub-Height=([0-9.]+).*)");
    if (!height) {
      height = MatchNumber(line, R"(^(?:.*[^A-Za-z-])?Height=([0-9.]+).*)");
    }
    if (height) {
      m_fColumnHeight = static_cast<float>(*height);
    }
    if (const auto hours = MatchNumber(line, R"(^.*Timezone=([0-9.+-]+).*)")) {
      OfferTimeZoneHours(settings, *hours, EHowValueZidSet::FILETYPE);
    }
  }
  // The format's own position replaces the header's; one that is no point
  // leaves the site not known, with a word.
  const char delimiter = settings.m_cDelimiter.value;
  const std::optional<std::string> latitudeField = FindVortexField(section.m_asHeaderLines, "Lat", delimiter);
  const std::optional<std::string> longitudeField = FindVortexField(section.m_asHeaderLines, "Lon", delimiter);
  // What the text header made of the "Key=value" lines is no part of it.
  if (latitudeField || longitudeField) {
    section.m_location = CLocation();
    ReadHeaderPosition(section.m_location, latitudeField, longitudeField, *this);
  }
  std::optional<std::string> elevationField = FindVortexField(section.m_asHeaderLines, "Terrain-Height", delimiter);
  if (!elevationField) {
    elevationField = FindVortexField(section.m_asHeaderLines, "ASL-Height[^=]*", delimiter);
  }
  if (elevationField) {
    ReadHeaderElevation(section.m_location, *elevationField, *this);
  }
  return result;
}

bool CFileTypeTextVORTEX::GivesOwnCoordinates(const SFileTimeSeriesSection& section) const {
  // Whether a line names a coordinate does not hang on its delimiter.
  return FindVortexField(section.m_asHeaderLines, "Lat", '\0') || FindVortexField(section.m_asHeaderLines, "Lon", '\0');
}

void CFileTypeTextVORTEX::ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) {
  SFileImportFormatText::ProcessColumnMetadata(layout, section);
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    column.m_fHeight = m_fColumnHeight;
    column.m_nHeightUnit = ToCode(EUnit::METRES);
  }
}

// ---- WindPro ---------------------------------------------------------------------------

CFileTypeTextWindPro::CFileTypeTextWindPro() { m_headerPatterns.m_sTimeZone.clear(); }

bool CFileTypeTextWindPro::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("WindPRO Meteo Data Export", 5);
}

bool CFileTypeTextWindPro::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                             CTimedScanResults& /*scan*/) {
  const import_scanning::CDetectionWindow window(file);
  file.MoveToLineAt(file.GetFirstChar());
  const char* first = file.GetCursor();
  const char* label =
      FindLineFromCursor(file, window, [](const std::string& line) { return line.starts_with("TimeStamp"); });
  if (label == nullptr) {
    file.MoveToLineAt(first);
    label = FindLineFromCursor(file, window, [](const std::string& line) {
      std::string text = utilities::Trim(line);
      utilities::ToLowerCase(text);
      const std::size_t at = text.find("time stamp");
      return text.starts_with("timestamp") || (at != std::string::npos && at < 3);
    });
  }
  if (label == nullptr) {
    return false;
  }
  file.MoveToLineAt(label);
  file.MoveToNextLine();
  file.MoveToNextLine();
  file.SetFirstLine(first);
  file.SetLabelLine(label);
  file.SetDataStart(file.GetCursor());
  return true;
}

CColumnLabelRules CFileTypeTextWindPro::GetColumnLabelRules() const {
  std::vector<SColumnLabelRule> rules = GetDefaultColumnLabelRules().GetRules();
  rules.push_back({3, 1, "^.*(?:(meanwindspeed).*)$"});
  rules.push_back({3, 3, "^.*(?:(minwindspeed).*)$"});
  return CColumnLabelRules(std::move(rules));
}

bool CFileTypeTextWindPro::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  utilities::StringList groups;
  for (const std::string& rawLine : section.m_asHeaderLines) {
    const std::string line = utilities::BoundForRegex(rawLine);
    if (utilities::RegexMatchGroups(line, R"(^All time stamps:\t\(([^)]+)\).*)", false, groups) == 2) {
      if (const std::optional<std::int32_t> offset = date_time_functions::ParseTimeZoneText(groups[1])) {
        OfferDetectedTimeZone(settings, *offset, EHowValueZidSet::DETECTED);
      }
      return true;
    }
  }
  for (const std::string& rawLine : section.m_asHeaderLines) {
    const std::string line = utilities::BoundForRegex(rawLine);
    if (utilities::RegexMatchGroups(line, R"(^UTC offset \[minutes\]:\t([+-]?)([0-9]{2,3}).*)", false, groups) ==
        3) {
      // The offset names what is added to local time to reach UTC.
      const std::int32_t minutes = std::stoi(groups[2]);
      OfferDetectedTimeZone(settings, groups[1] == "-" ? minutes : -minutes, EHowValueZidSet::DETECTED);
      break;
    }
  }
  return true;
}

// ---- WindSim TWS -----------------------------------------------------------------------

bool CFileTypeTextWindSimTWS::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("version            :", 10) &&
         file.ContainsTextInFirstLines("measurement period :", 10);
}

// ---- BKR VMM ---------------------------------------------------------------------------

bool CFileTypeTextBKRVVM::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  for (const char* key :
       {"Station Name", "Station Elevation", "Station Roughness", "Station Latitude", "Station Longitude"}) {
    if (!file.ContainsTextInFirstLines(key, 7)) {
      return false;
    }
  }
  return true;
}

bool CFileTypeTextBKRVVM::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                            CTimedScanResults& /*scan*/) {
  file.MoveToLineAt(file.GetFirstChar());
  const char* first = file.GetCursor();
  const char* label = FindLineFromCursor(file, import_scanning::CDetectionWindow(file), [](std::string line) {
    utilities::ToLowerCase(line);
    return line.find("level:") != std::string::npos;
  });
  if (label == nullptr) {
    // The line the search reached.
    file.MoveToStartOfLine();
    label = file.GetCursor();
  }
  file.MoveToLineAt(label);
  file.MoveToNextLine();
  const char* data = FindLineFromCursor(file, import_scanning::CDetectionWindow(file), [](const std::string& line) {
    return line.size() >= 2 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9';
  });
  file.SetFirstLine(first);
  file.SetLabelLine(label);
  if (data != nullptr) {
    file.SetDataStart(data);
  }
  return true;
}

SHeadingRowLayout CFileTypeTextBKRVVM::GetPrescribedHeadingRows() const { return {3, 2, 2, 0, 2}; }

bool CFileTypeTextBKRVVM::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  const bool result = SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  auto& meaning = settings.m_timeSeriesConfig.m_eTimeStampMeaning;
  if (meaning.how_value_zid_set != EHowValueZidSet::BY_USER) {
    meaning.Set(ETimeStampMeaning::MIDDLE, EHowValueZidSet::FILETYPE);
  }
  return result;
}

}  // namespace aeolyx_engine_lib
