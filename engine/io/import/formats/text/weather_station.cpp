/*
 * Turns the texts and rows of a weather file into a site, a time zone, hourly stamps and the
 * outcome of a conversion, through free functions that keep no state between calls. A station's
 * four texts pass through the shared header readers into the section's location and the settings.
 * Rows without a readable stamp are noted in a CRowProblems, which the finishing step turns into
 * warnings, so both steps need the same object.
 */
#include "engine/io/import/formats/text/weather_station.h"

#include <charconv>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"

namespace aeolyx_engine_lib {

void TakeWeatherStation(const SWeatherStation& station, SFileTimeSeriesSection& section,
                        CTextFileReadSettings& settings, const callbacks::CCallbackTransmitter& reporter) {
  // Starts blank, so nothing of the section's earlier site survives, even when no field can be
  // read. An empty latitude still counts as named and is reported as "not given".
  CLocation location;
  ReadHeaderPosition(location, utilities::Trim(station.m_sLatitude), utilities::Trim(station.m_sLongitude), reporter);
  // The formats give metres without a unit.
  const std::string elevation = utilities::Trim(station.m_sElevationMetres);
  // "271" becomes "271 m" for the parser. An empty or not-known text goes through without the
  // unit, since " m" would be reported as unreadable instead of being passed over quietly.
  ReadHeaderElevation(location, NamesNoElevation(elevation) ? elevation : elevation + " m", reporter);
  section.m_location = location;
  if (const std::optional<double> hours = ReadWholeDouble(utilities::Trim(station.m_sTimeZoneHours))) {
    OfferTimeZoneHours(settings, *hours, EHowValueZidSet::FILETYPE);
  }
}

bool IsWeatherFileToConvert(const CTextFileReadSettings& settings, EFileTypes type, const char* namePattern) {
  if (settings.m_eFileType.how_value_zid_set == EHowValueZidSet::BY_USER) {
    return settings.m_eFileType.value == static_cast<std::int32_t>(type);
  }
  return utilities::RegexMatch(settings.m_sFilePath, namePattern, false);
}

std::string WeatherCopyName(const std::string& path) { return file_functions::GetFileNameFromPath(path); }

EConversionResult FinishWeatherCopy(CConversionOutput& copy, const CRowProblems& rows, std::uint64_t columns,
                                    CTextFileReadSettings& settings, EFileTypes type,
                                    const callbacks::CCallbackTransmitter& reporter) {
  // Closing comes first because a failed close must leave the settings untouched; the row warnings
  // are then not sent either.
  if (!copy.Close()) {
    return kConversionFailed;
  }
  RecordConvertedFile(settings, copy.GetPath(), type, type);
  for (const callbacks::general_exception& warning : rows.MakeWarnings(columns)) {
    reporter.ReportException(warning);
  }
  return EConversionResult::CONVERTED;
}

void LeaveOutWeatherRow(CRowProblems& rows, std::uint64_t line, const std::string& text) {
  rows.Add(ERowProblem::UNREADABLE_TIME_STAMP, line);
  rows.SetFirstRowText(ERowProblem::UNREADABLE_TIME_STAMP, text);
}

// The number must fill the text: "12x" and " 12" both give false. `value` may already have been
// overwritten by then (12 for "12x"), so use it only on true.
bool ReadWeatherInteger(const std::string& text, std::int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool LocateStationAndNames(CMemoryMappedImportFile& file) {
  file.MoveToLineAt(file.GetFirstChar());
  const char* station = file.GetCursor();
  if (!file.MoveToNextLine()) {
    return false;
  }
  const char* names = file.GetCursor();
  file.SetFirstLine(station);
  file.SetLabelLine(names);
  // A file of two lines still succeeds, but its data start is left unset here.
  if (file.MoveToNextLine()) {
    file.SetDataStart(file.GetCursor());
  }
  return true;
}

std::string WeatherRowStamp(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                            std::int32_t minute) {
  if (hour < 1 || hour > 24 || minute < 0 || minute > 60) {
    return {};
  }
  SDateTimeFields midnight;
  midnight.tm_year = year - 1900;
  midnight.tm_mon = month - 1;
  midnight.tm_mday = day;
  const STimePoint point = date_time_functions::CalendarFieldsToTicks(midnight);
  // The fields must name a day of the calendar, not one that rolls over.
  if (!point.m_bValid || date_time_functions::BreakDownDateTime(SDateTime::FromTicks(point.m_iTicks)).tm_mday != day) {
    return {};
  }
  // Minute 0 and 60 both mean the end of the hour: hour 1 gives 60 minutes, 01:00. Otherwise the
  // hour has just begun: hour 1, minute 30 gives 00:30. Hour 24 gives 1440, which is midnight of
  // the next day.
  const std::int64_t minutes = minute == 0 || minute == 60 ? hour * 60 : (hour - 1) * 60 + minute;
  return date_time_functions::FormatDateTime(SDateTime::FromTicks(point.m_iTicks + minutes * kTicksPerMinute),
                                             date_time_functions::kDateStyleISO, 5, 'T', false, false);
}

}  // namespace aeolyx_engine_lib
