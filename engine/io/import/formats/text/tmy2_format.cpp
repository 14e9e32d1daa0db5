#include <fstream>
#include <string_view>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text/weather_file_formats.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

using T = EMeasurementType;

// A field of the fixed layout: its first column (counted from 1), its
// width, and the power of ten that turns the digits into the named unit.
struct STmy2Field {
  const char* m_sName;
  std::size_t m_nColumn;
  std::size_t m_nWidth;
  std::int32_t m_iPowerOfTen;
  T m_eType;
};

// The readings of a data row, in the order the layout documents; each but
// the present weather is followed by its source and uncertainty codes.
constexpr STmy2Field kFields[] = {
    {"Extraterrestrial Horizontal Radiation (Wh/m2)", 10, 4, 0, T::OTHER},
    {"Extraterrestrial Direct Normal Radiation (Wh/m2)", 14, 4, 0, T::OTHER},
    {"Global Horizontal Radiation (Wh/m2)", 18, 4, 0, T::GHI},
    {"Direct Normal Radiation (Wh/m2)", 24, 4, 0, T::DNI},
    {"Diffuse Horizontal Radiation (Wh/m2)", 30, 4, 0, T::DHI},
    {"Global Horizontal Illuminance (lux)", 36, 4, 2, T::OTHER},
    {"Direct Normal Illuminance (lux)", 42, 4, 2, T::OTHER},
    {"Diffuse Horizontal Illuminance (lux)", 48, 4, 2, T::OTHER},
    {"Zenith Luminance (Cd/m2)", 54, 4, 1, T::OTHER},
    {"Total Sky Cover (tenths)", 60, 2, 0, T::OTHER},
    {"Opaque Sky Cover (tenths)", 64, 2, 0, T::OTHER},
    {"Dry Bulb Temperature (C)", 68, 4, -1, T::TMP},
    {"Dew Point Temperature (C)", 74, 4, -1, T::TMP},
    {"Relative Humidity (%)", 80, 3, 0, T::RH},
    {"Atmospheric Pressure (mbar)", 85, 4, 0, T::PRES},
    {"Wind Direction (degrees)", 91, 3, 0, T::WD},
    {"Wind Speed (m/s)", 96, 3, -1, T::HWS},
    {"Visibility (km)", 101, 4, -1, T::OTHER},
    {"Ceiling Height (m)", 107, 5, 0, T::OTHER},
    {"Precipitable Water (mm)", 124, 3, 0, T::OTHER},
    {"Aerosol Optical Depth", 129, 3, -3, T::OTHER},
    {"Snow Depth (cm)", 134, 3, 0, T::OTHER},
    {"Days Since Last Snowfall", 139, 2, 0, T::OTHER},
};

// Year, month, day and hour: two columns each from the second.
constexpr std::size_t kStampColumn = 2;
// The station line's fields by column: the time zone, the latitude's
// hemisphere, degrees and minutes, the longitude's, and the elevation.
constexpr std::size_t kZoneColumn = 34;
constexpr std::size_t kLatitudeColumn = 38;
constexpr std::size_t kLongitudeColumn = 46;
constexpr std::size_t kElevationColumn = 56;
// Two-digit years from this on are of the 1900s.
constexpr std::int32_t kCenturyPivot = 50;

// The text of columns `column` (from 1) to `column + width - 1`, blanks
// taken off; shorter where the line ends sooner.
std::string Columns(const std::string& line, std::size_t column, std::size_t width) {
  return column - 1 < line.size() ? utilities::Trim(line.substr(column - 1, width), " ") : std::string();
}

// The whole-number text as the value in its unit: "-33" at -1 is "-3.3",
// "52" at 2 is "5200"; empty for a text that is no whole number.
std::string Scaled(const std::string& digits, std::int32_t powerOfTen) {
  std::int32_t value = 0;
  if (!ReadWeatherInteger(digits, value)) {
    return {};
  }
  if (powerOfTen >= 0) {
    return value == 0 ? "0" : std::to_string(value) + std::string(static_cast<std::size_t>(powerOfTen), '0');
  }
  const auto places = static_cast<std::size_t>(-powerOfTen);
  std::string magnitude = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
  if (magnitude.size() <= places) {
    magnitude.insert(0, places + 1 - magnitude.size(), '0');
  }
  // An iterator and one character: GCC 12 at -O3 reads the offset form as a possible overflow.
  magnitude.insert(magnitude.end() - static_cast<std::ptrdiff_t>(places), '.');
  return value < 0 ? '-' + magnitude : magnitude;
}

bool IsStationLine(const std::string& line) {
  const auto letterAt = [&line](std::size_t column, std::string_view letters) {
    return column <= line.size() && letters.find(line[column - 1]) != std::string_view::npos;
  };
  return letterAt(kLatitudeColumn, "NS") && letterAt(kLongitudeColumn, "EW");
}

// "43°34'N" from "N 43 34"; empty, no coordinate, where the degrees or
// the minutes are blank.
std::string Coordinate(const std::string& line, std::size_t column, std::size_t degreeWidth) {
  const std::string degrees = Columns(line, column + 2, degreeWidth);
  const std::string minutes = Columns(line, column + 3 + degreeWidth, 2);
  if (degrees.empty() || minutes.empty()) {
    return {};
  }
  return degrees + "\xC2\xB0" + minutes + "'" + line[column - 1];
}

}  // namespace

EConversionResult CFileTypeTextTMY2::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string path = settings.m_sFilePath;
  if (!IsWeatherFileToConvert(settings, EFileTypes::TM2, R"(^.*\.tm2$)")) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  std::ifstream input(platform::NativePath(path), std::ios::binary);
  std::string station;
  if (!input || !ReadConversionLine(input, station) || !IsStationLine(station)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  if (!StartWeatherCopy(m_output, path, station, kFields)) {
    return kConversionFailed;
  }
  std::ostream& output = m_output.Stream();
  std::string line;
  std::uint64_t lineNumber = 1;
  CRowProblems leftOut;
  while (ReadConversionLine(input, line)) {
    ++lineNumber;
    if (utilities::Trim(line).empty()) {
      continue;
    }
    std::int32_t parts[4] = {};
    bool whole = true;
    for (std::size_t i = 0; i < 4 && whole; ++i) {
      whole = ReadWeatherInteger(Columns(line, kStampColumn + 2 * i, 2), parts[i]);
    }
    const std::int32_t year = parts[0] + (parts[0] >= kCenturyPivot ? 1900 : 2000);
    const std::string stamp = whole ? WeatherRowStamp(year, parts[1], parts[2], parts[3], 0) : "";
    if (stamp.empty()) {
      LeaveOutWeatherRow(leftOut, lineNumber, line);
      continue;
    }
    output << stamp;
    for (const STmy2Field& field : kFields) {
      output << '\t' << Scaled(Columns(line, field.m_nColumn, field.m_nWidth), field.m_iPowerOfTen);
    }
    output << '\n';
  }
  return FinishWeatherCopy(m_output, leftOut, std::size(kFields), settings, EFileTypes::TM2, *this);
}

bool CFileTypeTextTMY2::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  if (section.m_asHeaderLines.empty() || !IsStationLine(section.m_asHeaderLines.front())) {
    WriteToLog("The file has no station line");
    return true;
  }
  const std::string& line = section.m_asHeaderLines.front();
  TakeWeatherStation({Coordinate(line, kLatitudeColumn, 2), Coordinate(line, kLongitudeColumn, 3),
                      Columns(line, kElevationColumn, 4), Columns(line, kZoneColumn, 3)},
                     section, settings, *this);
  return true;
}

void CFileTypeTextTMY2::ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) {
  SFileImportFormatText::ProcessColumnMetadata(layout, section);
  TypeColumnsByFieldName(section, kFields);
}

}  // namespace aeolyx_engine_lib
