/*
 * Turns an EPW weather file into a tab-separated copy with one time stamp and one cell per entry
 * of kFields, and later completes the import of that copy. ConvertFile checks the path and the
 * LOCATION line, skips the rest of the header and writes the rows, collecting those it leaves out.
 * When the copy is read, the station data come from its first header line and the column types
 * from kFields. The table thus ties the conversion to the typing, and its order must follow the
 * source fields.
 */
#include <fstream>
#include <string_view>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text/weather_file_formats.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

using T = EMeasurementType;

// The comma belongs to the test, so a longer first field that merely begins with LOCATION does not
// match.
constexpr std::string_view kLocationStart = "LOCATION,";
// Eight header lines stand above the rows.
constexpr std::size_t kHeaderLines = 8;
// Year, month, day, hour, minute, then the data source and uncertainty
// flags: the values start at the seventh field.
constexpr std::size_t kFirstValueField = 6;
// The LOCATION line's fields: city, state, country, source, WMO number,
// latitude, longitude, time zone, elevation.
constexpr std::size_t kLocationFields = 10;

// One value column of the copy. The position in kFields gives the source field: entry i is read
// from field kFirstValueField + i, so Wind Speed, entry 15, comes from field 21. Inserting or
// moving an entry shifts the source of those after it.
struct SEpwField {
  const char* m_sName;
  // The value the format writes for a missing reading.
  double m_dMissing;
  T m_eType;
};

// The fields from the seventh on, in the order the format documents.
constexpr SEpwField kFields[] = {
    {"Dry Bulb Temperature (C)", 99.9, T::TMP},
    {"Dew Point Temperature (C)", 99.9, T::TMP},
    {"Relative Humidity (%)", 999.0, T::RH},
    {"Atmospheric Station Pressure (Pa)", 999999.0, T::PRES},
    {"Extraterrestrial Horizontal Radiation (Wh/m2)", 9999.0, T::OTHER},
    {"Extraterrestrial Direct Normal Radiation (Wh/m2)", 9999.0, T::OTHER},
    {"Horizontal Infrared Radiation Intensity (Wh/m2)", 9999.0, T::OTHER},
    {"Global Horizontal Radiation (Wh/m2)", 9999.0, T::GHI},
    {"Direct Normal Radiation (Wh/m2)", 9999.0, T::DNI},
    {"Diffuse Horizontal Radiation (Wh/m2)", 9999.0, T::DHI},
    {"Global Horizontal Illuminance (lux)", 999999.0, T::OTHER},
    {"Direct Normal Illuminance (lux)", 999999.0, T::OTHER},
    {"Diffuse Horizontal Illuminance (lux)", 999999.0, T::OTHER},
    {"Zenith Luminance (Cd/m2)", 9999.0, T::OTHER},
    {"Wind Direction (degrees)", 999.0, T::WD},
    {"Wind Speed (m/s)", 999.0, T::HWS},
    {"Total Sky Cover (tenths)", 99.0, T::OTHER},
    {"Opaque Sky Cover (tenths)", 99.0, T::OTHER},
    {"Visibility (km)", 9999.0, T::OTHER},
    {"Ceiling Height (m)", 99999.0, T::OTHER},
    {"Present Weather Observation", 9.0, T::OTHER},
    {"Present Weather Codes", 999999999.0, T::OTHER},
    {"Precipitable Water (mm)", 999.0, T::OTHER},
    {"Aerosol Optical Depth (thousandths)", 0.999, T::OTHER},
    {"Snow Depth (cm)", 999.0, T::OTHER},
    {"Days Since Last Snowfall", 99.0, T::OTHER},
    {"Albedo", 999.0, T::OTHER},
    {"Liquid Precipitation Depth (mm)", 999.0, T::RAINFALL},
    {"Liquid Precipitation Quantity (hr)", 99.0, T::OTHER},
};

// Compares numbers and not text, so "99.90" counts as missing where the marker is 99.9. Text that
// does not read as a number is not missing and is copied as it stands.
bool IsMissing(const std::string& text, double missing) {
  const std::optional<double> value = ReadWholeDouble(utilities::Trim(text));
  return value && *value == missing;
}

}  // namespace

EConversionResult CFileTypeTextEPW::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string path = settings.m_sFilePath;
  if (!IsWeatherFileToConvert(settings, EFileTypes::EPW, R"(^.*\.epw$)")) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  std::ifstream input(platform::NativePath(path), std::ios::binary);
  std::string line;
  if (!input || !ReadConversionLine(input, line)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  // A byte-order mark may open the file.
  if (line.starts_with("\xEF\xBB\xBF")) {
    // The three bytes must go before the test below, which would otherwise fail, and before the
    // line is handed to the copy.
    line.erase(0, 3);
  }
  if (!line.starts_with(kLocationStart)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  // This has to come before the header is skipped, because the line variable still holds the
  // LOCATION line here and the loop below overwrites it.
  if (!StartWeatherCopy(m_output, path, line, kFields)) {
    return kConversionFailed;
  }
  std::ostream& output = m_output.Stream();
  std::uint64_t lineNumber = 1;
  for (; lineNumber < kHeaderLines && ReadConversionLine(input, line); ++lineNumber) {
  }
  utilities::StringList fields;
  CRowProblems leftOut;
  while (ReadConversionLine(input, line)) {
    // Counted before blank lines are skipped, so a row left out is reported with its line number
    // in the source file.
    ++lineNumber;
    if (utilities::Trim(line).empty()) {
      continue;
    }
    // A row needs at least seven fields, that is, one value after the date parts and the flags.
    if (utilities::SplitAtCharacter(line, fields, ',', false) <= kFirstValueField) {
      LeaveOutWeatherRow(leftOut, lineNumber, line);
      continue;
    }
    std::int32_t parts[5] = {};
    bool whole = true;
    for (std::size_t i = 0; i < 5 && whole; ++i) {
      whole = ReadWeatherInteger(utilities::Trim(fields[i]), parts[i]);
    }
    // An empty stamp stands both for a part that is no integer and for parts that give no stamp,
    // so one test below leaves out either kind of row.
    const std::string stamp = whole ? WeatherRowStamp(parts[0], parts[1], parts[2], parts[3], parts[4]) : "";
    if (stamp.empty()) {
      LeaveOutWeatherRow(leftOut, lineNumber, line);
      continue;
    }
    output << stamp;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
      output << '\t';
      const std::size_t at = kFirstValueField + i;
      // The tab is already written, so a missing or absent value leaves an empty cell and the
      // later columns keep their place. A row of 20 fields fills the first 14 entries and leaves
      // the other 15 empty.
      if (at < fields.size() && !IsMissing(fields[at], kFields[i].m_dMissing)) {
        output << utilities::Trim(fields[at]);
      }
    }
    output << '\n';
  }
  // The full width of a row is 6 + 29 = 35 fields.
  return FinishWeatherCopy(m_output, leftOut, kFirstValueField + std::size(kFields), settings, EFileTypes::EPW, *this);
}

bool CFileTypeTextEPW::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  utilities::StringList fields;
  // A short or absent line is only logged. The method still returns true, so an import without
  // station data is not turned down here.
  if (section.m_asHeaderLines.empty() ||
      utilities::SplitAtCharacter(section.m_asHeaderLines.front(), fields, ',', false) < kLocationFields) {
    WriteToLog("The file has no LOCATION line of ten fields");
    return true;
  }
  // Elevation, field 9, is passed before the time zone, field 8, which is not their order in the
  // file.
  TakeWeatherStation({fields[6], fields[7], fields[9], fields[8]}, section, settings, *this);
  return true;
}

void CFileTypeTextEPW::ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) {
  // The general handling runs first, so the types from the table are applied to its outcome.
  SFileImportFormatText::ProcessColumnMetadata(layout, section);
  TypeColumnsByFieldName(section, kFields);
}

}  // namespace aeolyx_engine_lib
