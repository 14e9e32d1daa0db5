#include "engine/io/import/formats/text/weather_station.h"

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"

namespace aeolyx_engine_lib {

void TakeWeatherStation(const SWeatherStation& station, SFileTimeSeriesSection& section,
                        CTextFileReadSettings& settings, const callbacks::CCallbackTransmitter& reporter) {
  CLocation location;
  ReadHeaderPosition(location, utilities::Trim(station.m_sLatitude), utilities::Trim(station.m_sLongitude), reporter);
  // The formats give metres without a unit.
  const std::string elevation = utilities::Trim(station.m_sElevationMetres);
  ReadHeaderElevation(location, NamesNoElevation(elevation) ? elevation : elevation + " m", reporter);
  section.m_location = location;
  if (const std::optional<double> hours = ReadWholeDouble(utilities::Trim(station.m_sTimeZoneHours))) {
    OfferTimeZoneHours(settings, *hours, EHowValueZidSet::FILETYPE);
  }
}

}  // namespace aeolyx_engine_lib
