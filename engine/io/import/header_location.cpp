#include "engine/io/import/header_location.h"

#include <optional>
#include <utility>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/elevation_text.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/site/site_not_known.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kQuotedTextLength = 80;

}  // namespace

void SHeaderCoordinate::Offer(bool taken, const std::string& value) {
  if (taken) {
    m_bTaken = true;
  } else if (m_sPassedOver.empty() && utilities::HasDigit(value)) {
    m_sPassedOver = utilities::Trim(value);
  }
}

void SHeaderCoordinate::PassOver(const std::string& value) {
  if (!m_bTaken && m_sPassedOver.empty()) {
    m_sPassedOver = utilities::Trim(value);
    m_bNamedAnyway = true;
  }
}

bool SHeaderCoordinate::Read(CLocation& location, const std::string& field, bool latitude) {
  if (utilities::HasDigit(field)) {
    return Try(location, field, latitude);
  }
  PassOver(field);
  return false;
}

bool SHeaderCoordinate::Try(CLocation& location, const std::string& text, bool latitude) {
  const bool taken = latitude ? location.ParseLatitude(text) : location.ParseLongitude(text);
  Offer(taken, text);
  return taken;
}

bool ReadHeaderPosition(CLocation& location, const std::optional<std::string>& latitude,
                        const std::optional<std::string>& longitude, const callbacks::CCallbackTransmitter& reporter) {
  location = location.GetElevationOnly();
  SHeaderCoordinate latitudeRead;
  SHeaderCoordinate longitudeRead;
  if (latitude) {
    latitudeRead.Read(location, *latitude, true);
  }
  if (longitude) {
    longitudeRead.Read(location, *longitude, false);
  }
  return SettleHeaderLocation(location, latitudeRead, longitudeRead, reporter);
}

std::optional<CLocation> ReadPositionField(const std::string& field) {
  const std::optional<SCoordinatePairText> pair = ReadCoordinatePairText(field);
  if (!pair) {
    return std::nullopt;
  }
  CLocation location;
  location.SetLatitudeLongitude(pair->m_latitude.SignedDegrees(), pair->m_longitude.SignedDegrees());
  return location;
}

void ReportUnreadPosition(const std::string& field, const callbacks::CCallbackTransmitter& reporter) {
  reporter.ReportException(
      callbacks::general_exception("WARNING_IMPORT_POSITION_NOT_READ", QuotedHeaderText(utilities::Trim(field)), 1));
}

bool NamesNoElevation(const std::string& field) {
  const std::string trimmed = utilities::Trim(field);
  return trimmed.empty() || trimmed == kSiteNotKnownText;
}

bool ReadHeaderElevation(CLocation& location, const std::string& field,
                         const callbacks::CCallbackTransmitter& reporter) {
  if (NamesNoElevation(field)) {
    return false;
  }
  if (const std::optional<SElevationText> elevation = ParseElevationText(field)) {
    location.SetElevation(elevation->m_fValue, elevation->m_iUnit);
    return true;
  }
  ReportUnreadElevation(field, reporter);
  return false;
}

std::string QuotedHeaderText(const std::string& text) {
  return std::string("'").append(utilities::CutUtf8(text, kQuotedTextLength)).append("'");
}

bool SettleHeaderLocation(CLocation& location, const SHeaderCoordinate& latitude, const SHeaderCoordinate& longitude,
                          const callbacks::CCallbackTransmitter& reporter) {
  if (latitude.m_bTaken && longitude.m_bTaken) {
    return true;
  }
  std::string passedOver;
  // Beside a coordinate taken, the other one is missing even where the
  // header gives nothing for it.
  const bool oneAlone = latitude.m_bTaken || longitude.m_bTaken;
  for (const auto& [name, coordinate] : {std::pair{"latitude ", &latitude}, std::pair{"longitude ", &longitude}}) {
    if (!coordinate->m_bTaken && (oneAlone || coordinate->m_bNamedAnyway || !coordinate->m_sPassedOver.empty())) {
      const std::string value =
          coordinate->m_sPassedOver.empty() ? "not given" : QuotedHeaderText(coordinate->m_sPassedOver);
      passedOver += (passedOver.empty() ? "" : ", ") + std::string(name) + value;
    }
  }
  if (!passedOver.empty()) {
    reporter.ReportException(callbacks::general_exception("WARNING_IMPORT_LOCATION_NOT_A_POINT", passedOver, 1));
  }
  location = location.GetElevationOnly();
  return false;
}

void ReportUnreadElevation(const std::string& value, const callbacks::CCallbackTransmitter& reporter) {
  reporter.ReportException(
      callbacks::general_exception("WARNING_IMPORT_ELEVATION_NOT_READ", QuotedHeaderText(utilities::Trim(value)), 1));
}

}  // namespace aeolyx_engine_lib
