#pragma once
// What the weather-file formats share: the station (its coordinates,
// elevation in metres and standard time zone in hours, each a field of the
// file's own, read by the one coordinate and elevation parsers onto the
// section's site), the claim of a file by its name or the user's choice,
// the tab-delimited copy their conversion writes, its layout of station
// line, names and rows, and the stamp of an hourly row.

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"
#include "engine/io/import/reading/row_problems.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace callbacks {
class CCallbackTransmitter;
}

namespace aeolyx_engine_lib {

class CMemoryMappedImportFile;
class CTextFileReadSettings;

struct SWeatherStation {
  std::string m_sLatitude;
  std::string m_sLongitude;
  std::string m_sElevationMetres;
  std::string m_sTimeZoneHours;
};

// The station's site replaces the section's; a field that gives no value
// leaves its item not known, with a word through `reporter`. The time zone
// is the format's unless the user chose one.
void TakeWeatherStation(const SWeatherStation& station, SFileTimeSeriesSection& section,
                        CTextFileReadSettings& settings, const callbacks::CCallbackTransmitter& reporter);

// Whether the format's conversion takes up the file by its name (the
// whole path matching `namePattern`, in any case): the user's choice of a
// format decides where there is one, the name where there is none.
bool IsWeatherFileToConvert(const CTextFileReadSettings& settings, EFileTypes type, const char* namePattern);

// The file name of the copy of the file at `path`.
std::string WeatherCopyName(const std::string& path);

// The copy opened under the file's name, its first line the station's,
// its second "Date/Time" and the names of the fields (each with a name);
// false when it cannot be opened.
template <typename TField, std::size_t kCount>
bool StartWeatherCopy(CConversionOutput& copy, const std::string& path, const std::string& station,
                      const TField (&fields)[kCount]) {
  if (!copy.Open(WeatherCopyName(path))) {
    return false;
  }
  std::ostream& output = copy.Stream();
  output << station << "\nDate/Time";
  for (const TField& field : fields) {
    output << '\t' << field.m_sName;
  }
  output << '\n';
  return true;
}
// The copy closed and the settings pointed at it, and the rows the copy
// left out (`rows`, of a file of `columns` fields) told through `reporter`;
// failed (6) when it was not written whole.
EConversionResult FinishWeatherCopy(CConversionOutput& copy, const CRowProblems& rows, std::uint64_t columns,
                                    CTextFileReadSettings& settings, EFileTypes type,
                                    const callbacks::CCallbackTransmitter& reporter);

// A data row the copy leaves out because its stamp cannot be read: its
// 1-based line and its text, for the import's warning.
void LeaveOutWeatherRow(CRowProblems& rows, std::uint64_t line, const std::string& text);

// The whole text as a decimal integer; false for anything else.
bool ReadWeatherInteger(const std::string& text, std::int32_t& value);

// The file's first line is the station's, its second the names and the
// rows follow; false for a file of one line.
bool LocateStationAndNames(CMemoryMappedImportFile& file);

// The stamp of an hourly row that marks the end of its hour ("01:00" to
// "24:00", minute 0 or 60), or of a row `minute` minutes into hour
// `hour` (1 to 24), as "2021-01-01T01:00:00"; empty for fields that make
// no date-time.
std::string WeatherRowStamp(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                            std::int32_t minute);

// Every column named as one of the layout's fields (each with a name and
// a type) gets that field's type.
template <typename TField, std::size_t kCount>
void TypeColumnsByFieldName(SFileTimeSeriesSection& section, const TField (&fields)[kCount]) {
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    for (const TField& field : fields) {
      if (!column.m_asHeaderTexts.empty() && column.m_asHeaderTexts.front() == field.m_sName) {
        column.m_nMeasurementType = ToCode(field.m_eType);
      }
    }
  }
}

}  // namespace aeolyx_engine_lib
