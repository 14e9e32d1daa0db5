/*
 * Reads a weather file whose station line stands above a table with a line of names. Recognition
 * looks for the first names of that table, and the placing of the lines is left to a helper shared
 * with the converted weather formats. The site then comes from the station line, and the columns
 * are typed by the text default before those holding codes are corrected.
 */
#include <regex>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text/weather_file_formats.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The station line's fields: number, name, state, time zone, latitude,
// longitude, elevation.
constexpr std::size_t kStationFields = 7;

// "Wspd source", "Wspd uncert (code)", "GHI uncert (%)": codes of the field
// before them.
bool NamesACode(const std::string& name) {
  // Static, so the pattern is built once and not for each column. The word must stand alone:
  // "resource" does not match.
  static const std::regex code(R"((?:^|\s)(?:source|uncert)(?:\s|\(|$))", std::regex::icase);
  return std::regex_search(name, code);
}

}  // namespace

bool CFileTypeTextTMY3::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("Date (MM/DD/YYYY),Time (HH:MM),ETR", 2);
}

bool CFileTypeTextTMY3::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                          CTimedScanResults& /*scan*/) {
  return LocateStationAndNames(file);
}

bool CFileTypeTextTMY3::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  utilities::StringList fields;
  // The empty check comes first because front() needs a line. Too few fields are logged and the
  // import goes on without a site.
  if (section.m_asHeaderLines.empty() ||
      utilities::SplitQuoted(section.m_asHeaderLines.front(), fields, settings.m_cDelimiter.value, false) <
          kStationFields) {
    WriteToLog("The file has no station line of seven fields");
    return true;
  }
  // The helper takes latitude, longitude, elevation and zone, while the line has the zone first:
  // fields 3 to 6 of -7.0, 39.833, -104.650, 1650 are passed as 39.833, -104.650, 1650, -7.0.
  TakeWeatherStation({fields[4], fields[5], fields[6], fields[3]}, section, settings, *this);
  return true;
}

void CFileTypeTextTMY3::ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) {
  // Must run before the loop, which overwrites the type and unit that the default gives to code
  // columns.
  SFileImportFormatText::ProcessColumnMetadata(layout, section);
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_asHeaderTexts.empty() || !NamesACode(column.m_asHeaderTexts.front())) {
      continue;
    }
    // "GHI uncert (%)" becomes a percentage, "Wspd uncert (code)" a plain number without a unit.
    const bool percent = column.m_asHeaderTexts.front().find("(%)") != std::string::npos;
    column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
    column.m_nUnits = ToCode(percent ? EUnit::PERCENT : EUnit::UNITLESS);
  }
}

}  // namespace aeolyx_engine_lib
