#pragma once
// The station of a weather file: its coordinates, elevation in metres and
// standard time zone in hours, each a field of the file's own, read by the
// one coordinate and elevation parsers onto the section's site.

#include <cstdint>
#include <string>

namespace callbacks {
class CCallbackTransmitter;
}

namespace aeolyx_engine_lib {

class CMemoryMappedImportFile;
class CTextFileReadSettings;
struct SFileTimeSeriesSection;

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

// The file's first line is the station's, its second the names and the
// rows follow; false for a file of one line.
bool LocateStationAndNames(CMemoryMappedImportFile& file);

// The stamp of an hourly row that marks the end of its hour ("01:00" to
// "24:00", minute 0 or 60), or of a row `minute` minutes into hour
// `hour` (1 to 24), as "2021-01-01T01:00:00"; empty for fields that make
// no date-time.
std::string WeatherRowStamp(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                            std::int32_t minute);

}  // namespace aeolyx_engine_lib
