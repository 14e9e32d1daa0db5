#pragma once
// The station of a weather file: its coordinates, elevation in metres and
// standard time zone in hours, each a field of the file's own, read by the
// one coordinate and elevation parsers onto the section's site.

#include <string>

namespace callbacks {
class CCallbackTransmitter;
}

namespace aeolyx_engine_lib {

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

}  // namespace aeolyx_engine_lib
