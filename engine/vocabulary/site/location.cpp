/*
 * Keeps the three forms of one point in step, with decimal degrees as the hub: a setter of the
 * location stores the form it is given, derives the others through the degrees and rounds last.
 * The form classes have public fields, and a write to one of them alone leaves the other forms as
 * they were. Bearing and distance read the decimal degrees, while equality compares all three
 * forms. The elevation travels beside the point with a flag for being given, which the binary
 * record folds into the sign of a zero, so saving and loading must change together.
 */
#include "engine/vocabulary/site/location.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/initial_bearing.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/site/utm_conversion.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Relative, so at 50 degrees it allows about 0.005 degree; the UTM comparison in
// HasSameCoordinates is the finer test of position.
constexpr double kDegreeTolerance = 1e-4;
// Eastings and northings are rounded to 0.1 m; two that are one rounding
// step apart differ, whatever the binary representation of the step.
constexpr double kUtmStep = 0.1 - 1e-9;
// The unit code of metres.

double DecimalDegrees(std::int32_t degrees, std::int32_t minutes, float seconds) {
  // Dividing by floating-point constants keeps the fractions: 45, 30, 0 gives 45.5. The result is
  // a magnitude; callers apply the hemisphere letter.
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Degrees and minutes must match exactly and seconds to within 0.001. The letters count just for a
// coordinate above 1e-5 degree, which is 0.036 seconds, so N and S at zero are the same place.
bool DiffersAt(std::int32_t degreesA, std::int32_t minutesA, float secondsA, char letterA, std::int32_t degreesB,
               std::int32_t minutesB, float secondsB, char letterB) {
  if (degreesA != degreesB || minutesA != minutesB || std::fabs(secondsA - secondsB) >= 0.001f) {
    return true;
  }
  // At zero the hemisphere letter carries no sign.
  return letterA != letterB && DecimalDegrees(degreesA, minutesA, secondsA) > 1e-5;
}

// Each form writes its own hemisphere letter.
std::string FormatCoordinate(std::int32_t style, char decimalLetter, double decimalDegrees, char dmsLetter,
                             std::int32_t degrees, std::int32_t minutes, float seconds) {
  // Every style other than DD takes the degrees, minutes and seconds below, UTM included.
  if (style == CLocation::DD) {
    return std::string{decimalLetter, ' '} + utilities::FormatFixed(decimalDegrees, 6, 8);
  }
  return std::string{dmsLetter, ' '} + std::to_string(degrees) + "\u00B0 " + std::to_string(minutes) + "' " +
         utilities::FormatFixed(seconds, 3, 5) + '"';
}

// Any letter other than 'S' counts as north. The conversions and the bearing take signed values,
// so the stored magnitude must pass through here first.
double SignedLatitude(const CLocation::CLocationDD& dd) {
  return dd.m_cLatitudeHemisphere == 'S' ? -dd.m_dLatitude : dd.m_dLatitude;
}

double SignedLongitude(const CLocation::CLocationDD& dd) {
  return dd.m_cLongitudeHemisphere == 'W' ? -dd.m_dLongitude : dd.m_dLongitude;
}

// A 16-bit zero stands before the location and before each of its three forms. LoadSchema must be
// called at the same four places, or every later field is read from the wrong bytes.
void SaveSchema(cereal::BinaryOutputArchive& ar) { ar(std::uint16_t{0}); }

void LoadSchema(cereal::BinaryInputArchive& ar, const char* className) {
  utilities::LoadArchiveSchema(ar, 0, className);
}

}  // namespace

// Stores the values as they are, unrounded, and leaves the angular forms alone; CLocation::SetUTM
// is the call that brings those along.
void CLocation::CLocationUTM::Set(std::int32_t ellipsoid, const std::string& zone, double easting, double northing) {
  m_iEllipsoid = ellipsoid;
  m_strZone = zone;
  m_dEasting = easting;
  m_dNorthing = northing;
}

// The outputs start as the present values, so whatever the conversion does not write keeps its old
// content. The ellipsoid is an input here and stays.
void CLocation::CLocationUTM::SetFromLatitudeLongitude(double latitude, double longitude) {
  double northing = m_dNorthing;
  double easting = m_dEasting;
  std::string zone = m_strZone;
  GeodeticToUTM(m_iEllipsoid, latitude, longitude, northing, easting, zone);
  Set(m_iEllipsoid, zone, easting, northing);
}

std::string CLocation::CLocationUTM::FormatEasting() const { return utilities::FormatFixed(m_dEasting, 1, 3); }

std::string CLocation::CLocationUTM::FormatNorthing() const { return utilities::FormatFixed(m_dNorthing, 1, 3); }

std::string CLocation::CLocationUTM::Format() const {
  return m_strZone + ' ' + FormatEasting() + "E " + FormatNorthing() + 'N';
}

// The letters are derived anew from the signed value, so a zero is always N or E: S 0° 0' 0" gives
// -0.0, which is not below 0.0, and becomes N 0. S 33° 30' 0" becomes 33.5 with S.
void CLocation::CLocationDD::SetFromDMS(const CLocationDMS& dms) {
  const double latitude = (dms.m_cLatitudeHemisphere == 'S' ? -1.0 : 1.0) *
                          DecimalDegrees(dms.m_iLatitudeDegrees, dms.m_iLatitudeMinutes, dms.m_fLatitudeSeconds);
  const double longitude = (dms.m_cLongitudeHemisphere == 'W' ? -1.0 : 1.0) *
                           DecimalDegrees(dms.m_iLongitudeDegrees, dms.m_iLongitudeMinutes, dms.m_fLongitudeSeconds);
  m_dLatitude = std::fabs(latitude);
  m_cLatitudeHemisphere = latitude < 0.0 ? 'S' : 'N';
  m_dLongitude = std::fabs(longitude);
  m_cLongitudeHemisphere = longitude < 0.0 ? 'W' : 'E';
}

// The letter takes the sign before the split, so the helper works on a magnitude and the degrees
// and minutes carry no sign.
void CLocation::CLocationDMS::SetFromDecimalDegrees(double latitude, double longitude) {
  m_cLatitudeHemisphere = latitude < 0.0 ? 'S' : 'N';
  utilities::DecimalToDegreesMinutesSeconds(std::fabs(latitude), m_iLatitudeDegrees, m_iLatitudeMinutes,
                                            m_fLatitudeSeconds);
  m_cLongitudeHemisphere = longitude < 0.0 ? 'W' : 'E';
  utilities::DecimalToDegreesMinutesSeconds(std::fabs(longitude), m_iLongitudeDegrees, m_iLongitudeMinutes,
                                            m_fLongitudeSeconds);
}

// Expects the decimal and the degrees-minutes-seconds forms to agree already. UTM is computed
// before the rounding: rounding to 6 decimals first could shift a latitude by 5e-7 degree, about
// 0.06 m, and change the last digit of the northing.
void CLocation::UpdateFromDecimalDegrees() {
  m_UTM.SetFromLatitudeLongitude(SignedLatitude(m_DD), SignedLongitude(m_DD));
  RoundCoordinates();
}

const char* CLocation::GetCoordinateSystemName(std::int32_t system) {
  switch (system) {
    case UTM:
      return "UTM";
    case DD:
      return "DD";
    case DMS:
      return "DMS";
    default:
      return "<unknown>";
  }
}

// The match is exact and case-sensitive, so "dd" is UNKNOWN. "<unknown>" is not among the names
// tried and reaches the same result through the last return.
std::int32_t CLocation::CoordinateSystemFromName(const std::string& name) {
  for (const std::int32_t system : {UTM, DD, DMS}) {
    if (name == GetCoordinateSystemName(system)) {
      return system;
    }
  }
  return UNKNOWN;
}

// Each form is rounded on its own and none is derived again, so afterwards they agree just to
// about a decimetre: the last decimal of a latitude in degrees is some 0.11 m on the ground.
void CLocation::RoundCoordinates() {
  m_UTM.m_dEasting = utilities::RoundToDecimals(m_UTM.m_dEasting, 1);
  m_UTM.m_dNorthing = utilities::RoundToDecimals(m_UTM.m_dNorthing, 1);
  m_DD.m_dLatitude = utilities::RoundToDecimals(m_DD.m_dLatitude, 6);
  m_DD.m_dLongitude = utilities::RoundToDecimals(m_DD.m_dLongitude, 6);
  // The rounding is done in double and narrowed to float at the end.
  m_DMS.m_fLatitudeSeconds = static_cast<float>(utilities::RoundToDecimals(m_DMS.m_fLatitudeSeconds, 3));
  m_DMS.m_fLongitudeSeconds = static_cast<float>(utilities::RoundToDecimals(m_DMS.m_fLongitudeSeconds, 3));
}

namespace {

// One coordinate in its two angular forms; `negative` is the letter of the
// negative half ('S' or 'W').
struct SCoordinateForms {
  // References into a location's own fields: the setters below write straight through to it, so
  // this object must not outlive that location.
  double& m_dDecimal;
  char& m_cDecimalLetter;
  std::int32_t& m_iDegrees;
  std::int32_t& m_iMinutes;
  float& m_fSeconds;
  char& m_cDmsLetter;
  char m_cNegative;
  char m_cPositive;

  // Keeps the decimal magnitude and letter as given and derives the other form from the signed
  // value. The two letters can therefore differ at zero: 0 with 'S' keeps S in decimal degrees and
  // gets N in degrees, minutes and seconds.
  void SetDecimal(double magnitude, char hemisphere) {
    m_dDecimal = magnitude;
    m_cDecimalLetter = hemisphere;
    const double signedValue = hemisphere == m_cNegative ? -magnitude : magnitude;
    m_cDmsLetter = signedValue < 0.0 ? m_cNegative : m_cPositive;
    utilities::DecimalToDegreesMinutesSeconds(std::fabs(signedValue), m_iDegrees, m_iMinutes, m_fSeconds);
  }
  // The mirror of SetDecimal: here the degrees, minutes, seconds and letter stay as given, and the
  // decimal letter follows the sign, so S 0° 0' 0" has the decimal form N 0.
  void SetDms(std::int32_t degrees, std::int32_t minutes, float seconds, char hemisphere) {
    m_iDegrees = degrees;
    m_iMinutes = minutes;
    m_fSeconds = seconds;
    m_cDmsLetter = hemisphere;
    const double value = (hemisphere == m_cNegative ? -1.0 : 1.0) * DecimalDegrees(degrees, minutes, seconds);
    m_dDecimal = std::fabs(value);
    m_cDecimalLetter = value < 0.0 ? m_cNegative : m_cPositive;
  }
};

SCoordinateForms LatitudeForms(CLocation& l) {
  // The initialisers are matched by position with the fields of SCoordinateForms. The negative
  // letter comes before the positive one; swapped, they would still compile and mirror every
  // latitude.
  return {l.m_DD.m_dLatitude,       l.m_DD.m_cLatitudeHemisphere, l.m_DMS.m_iLatitudeDegrees,
          l.m_DMS.m_iLatitudeMinutes, l.m_DMS.m_fLatitudeSeconds, l.m_DMS.m_cLatitudeHemisphere,
          'S',                        'N'};
}

SCoordinateForms LongitudeForms(CLocation& l) {
  return {l.m_DD.m_dLongitude,       l.m_DD.m_cLongitudeHemisphere, l.m_DMS.m_iLongitudeDegrees,
          l.m_DMS.m_iLongitudeMinutes, l.m_DMS.m_fLongitudeSeconds, l.m_DMS.m_cLongitudeHemisphere,
          'W',                         'E'};
}

}  // namespace

// Replaces both coordinates at once. The seconds are derived from the arguments, not from rounded
// degrees.
void CLocation::SetLatitudeLongitude(double latitude, double longitude) {
  m_eCoordinateSystem = DD;
  m_DD.m_dLatitude = std::fabs(latitude);
  m_DD.m_cLatitudeHemisphere = latitude < 0.0 ? 'S' : 'N';
  m_DD.m_dLongitude = std::fabs(longitude);
  m_DD.m_cLongitudeHemisphere = longitude < 0.0 ? 'W' : 'E';
  m_DMS.SetFromDecimalDegrees(latitude, longitude);
  UpdateFromDecimalDegrees();
}

// Changes one coordinate and keeps the other, but UTM is computed anew from both. On a location
// never set, the longitude is still 0 at that point, and the location counts as known from here
// on.
void CLocation::SetLatitude(double latitude, char hemisphere) {
  if (hemisphere != '\0') {
    LatitudeForms(*this).SetDecimal(latitude, hemisphere);
    m_eCoordinateSystem = DD;
    UpdateFromDecimalDegrees();
  }
}

void CLocation::SetLongitude(double longitude, char hemisphere) {
  if (hemisphere != '\0') {
    LongitudeForms(*this).SetDecimal(longitude, hemisphere);
    m_eCoordinateSystem = DD;
    UpdateFromDecimalDegrees();
  }
}

void CLocation::SetLatitudeDMS(std::int32_t degrees, std::int32_t minutes, float seconds, char hemisphere) {
  if (hemisphere != '\0') {
    // SetDms also fills the decimal degrees, which the UTM update below reads; without that step
    // UTM would describe the former latitude.
    LatitudeForms(*this).SetDms(degrees, minutes, seconds, hemisphere);
    m_eCoordinateSystem = DMS;
    UpdateFromDecimalDegrees();
  }
}

void CLocation::SetLongitudeDMS(std::int32_t degrees, std::int32_t minutes, float seconds, char hemisphere) {
  if (hemisphere != '\0') {
    LongitudeForms(*this).SetDms(degrees, minutes, seconds, hemisphere);
    m_eCoordinateSystem = DMS;
    UpdateFromDecimalDegrees();
  }
}

void CLocation::SetUTM(std::int32_t ellipsoid, const std::string& zone, double easting, double northing) {
  m_eCoordinateSystem = UTM;
  m_UTM.Set(ellipsoid, zone, easting, northing);
  // The angles are derived before the rounding, from the easting and northing as given. An easting
  // of 512345.67 is then stored as 512345.7, while the degrees come from the .67.
  UpdateFromUTM();
  RoundCoordinates();
}

void CLocation::UpdateFromUTM() {
  // Starting from the present degrees leaves the point where it is when the conversion writes
  // nothing, as for an ellipsoid outside the table.
  double latitude = SignedLatitude(m_DD);
  double longitude = SignedLongitude(m_DD);
  UTMToGeodetic(m_UTM.m_iEllipsoid, m_UTM.m_dNorthing, m_UTM.m_dEasting, m_UTM.m_strZone, latitude, longitude);
  m_DD.m_dLatitude = std::fabs(latitude);
  m_DD.m_cLatitudeHemisphere = latitude < 0.0 ? 'S' : 'N';
  m_DD.m_dLongitude = std::fabs(longitude);
  m_DD.m_cLongitudeHemisphere = longitude < 0.0 ? 'W' : 'E';
  m_DMS.SetFromDecimalDegrees(latitude, longitude);
}

bool CLocation::ParseCoordinate(const std::string& text, bool latitude) {
  const std::optional<SCoordinateText> read = ReadCoordinateText(text, latitude);
  // Returns before any setter runs, which is what keeps the location unchanged on text that does
  // not read.
  if (!read) {
    return false;
  }
  // The number of parts in the text decides the coordinate system: one part sets DD, more set DMS.
  if (read->m_iParts == 1) {
    latitude ? SetLatitude(read->m_dDegrees, read->m_cHemisphere) : SetLongitude(read->m_dDegrees, read->m_cHemisphere);
    return true;
  }
  // Decimal minutes carry their fraction into the seconds.
  const double minutes = std::trunc(read->m_dMinutes);
  // With two parts, 45 and 30.2, the minutes are 30 and the remaining 0.2 becomes 12 seconds.
  const double seconds = read->m_iParts == 3 ? read->m_dSeconds : (read->m_dMinutes - minutes) * 60.0;
  const auto wholeDegrees = static_cast<std::int32_t>(read->m_dDegrees);
  const auto wholeMinutes = static_cast<std::int32_t>(minutes);
  if (latitude) {
    SetLatitudeDMS(wholeDegrees, wholeMinutes, static_cast<float>(seconds), read->m_cHemisphere);
  } else {
    SetLongitudeDMS(wholeDegrees, wholeMinutes, static_cast<float>(seconds), read->m_cHemisphere);
  }
  return true;
}

bool CLocation::ParseLatitude(const std::string& text) { return ParseCoordinate(text, true); }

bool CLocation::ParseLongitude(const std::string& text) { return ParseCoordinate(text, false); }

std::string CLocation::FormatLatitude(std::int32_t style) const {
  // The test is on the style passed in, not on the location: a caller that passes DD for a
  // location never set gets "N 0.000000".
  if (style == UNKNOWN) {
    return kSiteNotKnownText;
  }
  return FormatCoordinate(style, m_DD.m_cLatitudeHemisphere, m_DD.m_dLatitude, m_DMS.m_cLatitudeHemisphere,
                          m_DMS.m_iLatitudeDegrees, m_DMS.m_iLatitudeMinutes, m_DMS.m_fLatitudeSeconds);
}

std::string CLocation::FormatLongitude(std::int32_t style) const {
  if (style == UNKNOWN) {
    return kSiteNotKnownText;
  }
  return FormatCoordinate(style, m_DD.m_cLongitudeHemisphere, m_DD.m_dLongitude, m_DMS.m_cLongitudeHemisphere,
                          m_DMS.m_iLongitudeDegrees, m_DMS.m_iLongitudeMinutes, m_DMS.m_fLongitudeSeconds);
}

void CLocation::SetElevation(float elevation, std::int32_t unit) {
  // Adding positive zero turns -0 into 0 and changes no other number. Left in, a -0 would be saved
  // as it is and loaded again as no elevation.
  m_fElevation = elevation + 0.0f;  // -0 is the stored form of no elevation
  m_eElevationUnits = unit;
  m_bElevationGiven = true;
}

void CLocation::ClearElevation(std::int32_t unit) {
  // The value goes back to 0, as GetElevation and GetElevationInMetres return it without looking
  // at the flag.
  m_fElevation = 0.0f;
  m_eElevationUnits = unit;
  m_bElevationGiven = false;
}

// A value already in metres is returned untouched, free of any conversion rounding.
float CLocation::GetElevationInMetres() const {
  return m_eElevationUnits == ToCode(EUnit::METRES)
             ? m_fElevation
             : utilities::ConvertUnitsOfValue(m_fElevation, m_eElevationUnits, ToCode(EUnit::METRES));
}

std::optional<float> CLocation::FindElevationInMetres() const {
  if (!HasElevation()) {
    return std::nullopt;
  }
  const float metres = GetElevationInMetres();
  // A unit that does not convert gives not-a-number, which becomes none here, as does an infinite
  // result.
  return std::isfinite(metres) ? std::optional<float>(metres) : std::nullopt;
}

CLocation CLocation::GetElevationOnly() const {
  CLocation elevationOnly;
  // A 0 given before the site is located stays given: once the site is
  // located it is a measured 0 m.
  if (m_bElevationGiven) {
    elevationOnly.SetElevation(m_fElevation, m_eElevationUnits);
  }
  return elevationOnly;
}

std::string CLocation::GetElevationText() const {
  if (!HasElevation()) {
    return kSiteNotKnownText;
  }
  return utilities::FormatRoundTripFloat(GetElevationInMetres());
}

std::string CLocation::FormatElevation() const {
  if (!HasElevation()) {
    return kSiteNotKnownText;
  }
  const double metres = GetElevationInMetres();
  const double magnitude = std::fabs(metres);
  // Fewer decimals as the number grows: 1234 has order 3, so 2 - 3 is held at 0 and gives "1,234
  // m"; 0.25 has order -1 and may have 3 decimals, of which it needs 2.
  const int most = std::clamp(2 - utilities::GetOrderOfMagnitude(magnitude), 0, 12);
  std::string text =
      utilities::FormatFixed(metres, static_cast<std::int32_t>(utilities::GetDecimalPlacesNeeded(magnitude, most)));
  // Grouping comes before the unit is appended, so it works on the number alone.
  utilities::InsertDigitGrouping(text);
  return text + " m";
}

// A declared destructor leaves these classes without an implicit move, so moving a location copies
// it, zone text included.
CLocation::CLocationUTM::~CLocationUTM() = default;
CLocation::CLocationDD::~CLocationDD() = default;
CLocation::CLocationDMS::~CLocationDMS() = default;
CLocation::~CLocation() = default;

bool CLocation::CLocationUTM::operator!=(const CLocationUTM& other) const {
  // Near 5,000,000 m neighbouring doubles lie about 9e-10 apart, so two northings one step apart
  // can subtract to slightly under 0.1. The step constant is lowered by 1e-9 to count them as
  // different.
  return m_iEllipsoid != other.m_iEllipsoid || m_strZone != other.m_strZone ||
         std::fabs(m_dEasting - other.m_dEasting) >= kUtmStep || std::fabs(m_dNorthing - other.m_dNorthing) >= kUtmStep;
}

std::string CLocation::CLocationUTM::FormatZoneWithHemisphere() const {
  // The first number of the text, read as a C conversion would.
  const std::size_t start = m_strZone.find_first_of("+-.0123456789");
  double number = 0.0;
  if (start != std::string::npos) {
    char* end = nullptr;
    number = std::strtod(m_strZone.c_str() + start, &end);
  }
  // A fraction such as 33.5 gives 0. The bound of 1e9 also keeps the conversion to a 64-bit
  // integer below within range.
  const double zone = std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e9 ? number : 0.0;
  double latitude = 0.0;
  double longitude = 0.0;
  // The hemisphere comes from the latitude the coordinates convert to, not from the band letter
  // read here. Both values start at 0, so a conversion that writes nothing gives N.
  UTMToGeodetic(m_iEllipsoid, m_dNorthing, m_dEasting, m_strZone, latitude, longitude);
  return std::to_string(static_cast<std::int64_t>(zone)) + (latitude < 0.0 ? "S" : "N");
}

bool CLocation::CLocationDMS::operator!=(const CLocationDMS& other) const {
  return DiffersAt(m_iLatitudeDegrees, m_iLatitudeMinutes, m_fLatitudeSeconds, m_cLatitudeHemisphere,
                   other.m_iLatitudeDegrees, other.m_iLatitudeMinutes, other.m_fLatitudeSeconds,
                   other.m_cLatitudeHemisphere) ||
         DiffersAt(m_iLongitudeDegrees, m_iLongitudeMinutes, m_fLongitudeSeconds, m_cLongitudeHemisphere,
                   other.m_iLongitudeDegrees, other.m_iLongitudeMinutes, other.m_fLongitudeSeconds,
                   other.m_cLongitudeHemisphere);
}

// Works from the decimal degrees of both sites, and so from values rounded to 6 decimals; a
// location not known is taken as 0, 0, so callers test IsKnown first where that matters.
float CLocation::GetBearingTo(const CLocation& other) const {
  return static_cast<float>(GetInitialBearing(SignedLatitude(m_DD), SignedLongitude(m_DD), SignedLatitude(other.m_DD),
                                              SignedLongitude(other.m_DD)));
}

float CLocation::GetDistanceTo(const CLocation& other) const {
  constexpr double kRadiansPerDegree = 0.01745329252;
  constexpr double kEarthRadiusKm = 6371.0;
  // One helper serves both coordinates, as S and W are the two negative letters.
  const auto signedDegrees = [](double magnitude, char hemisphere) {
    return hemisphere == 'S' || hemisphere == 'W' ? -magnitude : magnitude;
  };
  const double lat1 = signedDegrees(m_DD.m_dLatitude, m_DD.m_cLatitudeHemisphere) * kRadiansPerDegree;
  const double lon1 = signedDegrees(m_DD.m_dLongitude, m_DD.m_cLongitudeHemisphere) * kRadiansPerDegree;
  const double lat2 = signedDegrees(other.m_DD.m_dLatitude, other.m_DD.m_cLatitudeHemisphere) * kRadiansPerDegree;
  const double lon2 =
      signedDegrees(other.m_DD.m_dLongitude, other.m_DD.m_cLongitudeHemisphere) * kRadiansPerDegree;
  // The cosine of the angle between the sites as seen from the Earth's centre. From 0, 0 to 0, 90
  // it is 0, the angle is a quarter turn and the distance about 10,007.5 km.
  const double cosine = std::cos(lon2 - lon1) * std::cos(lat1) * std::cos(lat2) + std::sin(lat1) * std::sin(lat2);
  return static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * kEarthRadiusKm);
}

bool CLocation::HasSameCoordinates(const CLocation& other) const {
  // The UTM and degrees-minutes-seconds classes define just !=, hence the negations.
  return !(m_UTM != other.m_UTM) &&
         utilities::AreAlmostEqual(m_DD.m_dLatitude, other.m_DD.m_dLatitude, kDegreeTolerance) &&
         m_DD.m_cLatitudeHemisphere == other.m_DD.m_cLatitudeHemisphere &&
         utilities::AreAlmostEqual(m_DD.m_dLongitude, other.m_DD.m_dLongitude, kDegreeTolerance) &&
         m_DD.m_cLongitudeHemisphere == other.m_DD.m_cLongitudeHemisphere && !(m_DMS != other.m_DMS);
}

bool CLocation::operator==(const CLocation& other) const {
  // The elevations compare in single precision.
  const float elevation = m_fElevation;
  const float otherElevation = other.m_fElevation;
  // A relative difference needs a divisor other than zero, so an elevation of 0 is compared
  // absolutely, to 1e-4. Otherwise 1000 and 1000.05 are equal, at 5e-5, and 1000 and 1000.2 are
  // not, at 2e-4.
  const bool elevationsEqual = elevation == 0.0f        ? std::fabs(otherElevation) <= 1e-4f
                               : otherElevation == 0.0f ? std::fabs(elevation) <= 1e-4f
                                                        : std::fabs((elevation - otherElevation) / elevation) <= 1e-4f;
  // Units compare by code, so one height held in metres and in feet is unequal. The last test
  // tells a measured 0 m from no elevation, whose value is 0 too.
  return m_eCoordinateSystem == other.m_eCoordinateSystem && HasSameCoordinates(other) && elevationsEqual &&
         m_eElevationUnits == other.m_eElevationUnits && HasElevation() == other.HasElevation();
}

void CLocation::ThrowIfNotStorable() const {
  // No site has an elevation in a unit the table lacks, or a coordinate
  // that is not a number: a damaged record.
  if (FindUnitRecord(m_eElevationUnits) == nullptr) {
    throw std::runtime_error("A site record with an elevation unit code outside the vocabulary");
  }
  // The floats are widened to double so that one list holds all seven values. Infinities are
  // refused along with not-a-number.
  for (const double coordinate : {double{m_fElevation}, m_UTM.m_dEasting, m_UTM.m_dNorthing, m_DD.m_dLatitude,
                                  m_DD.m_dLongitude, double{m_DMS.m_fLatitudeSeconds}, double{m_DMS.m_fLongitudeSeconds}}) {
    if (!std::isfinite(coordinate)) {
      throw std::runtime_error("A site record with a coordinate or elevation that is not a number");
    }
  }
}

void CLocation::save(cereal::BinaryOutputArchive& ar) const {
  // Comes before the first byte, so a refused location writes nothing to the archive.
  ThrowIfNotStorable();
  SaveSchema(ar);
  // No elevation is -0; a site never located says it with 0 already, as
  // the older writer wrote it, so that its record keeps the older bytes.
  const float noElevation = IsKnown() ? -0.0f : 0.0f;
  // The order and the types of the fields are the file format; load reads them back in the same
  // order. HasElevation also sends a 0 given at an unknown site down the branch for none.
  ar(HasElevation() ? m_fElevation : noElevation, m_eElevationUnits, m_eCoordinateSystem);
  SaveSchema(ar);
  ar(m_UTM.m_iEllipsoid, m_UTM.m_strZone, m_UTM.m_dEasting, m_UTM.m_dNorthing);
  SaveSchema(ar);
  ar(m_DD.m_dLatitude, m_DD.m_cLatitudeHemisphere, m_DD.m_dLongitude, m_DD.m_cLongitudeHemisphere);
  SaveSchema(ar);
  ar(m_DMS.m_iLatitudeDegrees, m_DMS.m_iLatitudeMinutes, m_DMS.m_fLatitudeSeconds, m_DMS.m_cLatitudeHemisphere,
     m_DMS.m_iLongitudeDegrees, m_DMS.m_iLongitudeMinutes, m_DMS.m_fLongitudeSeconds, m_DMS.m_cLongitudeHemisphere);
}

void CLocation::load(cereal::BinaryInputArchive& ar) {
  LoadSchema(ar, "CLocation");
  ar(m_fElevation, m_eElevationUnits, m_eCoordinateSystem);
  LoadSchema(ar, "utm location");
  ar(m_UTM.m_iEllipsoid, m_UTM.m_strZone, m_UTM.m_dEasting, m_UTM.m_dNorthing);
  LoadSchema(ar, "DD location");
  ar(m_DD.m_dLatitude, m_DD.m_cLatitudeHemisphere, m_DD.m_dLongitude, m_DD.m_cLongitudeHemisphere);
  LoadSchema(ar, "DMS location");
  ar(m_DMS.m_iLatitudeDegrees, m_DMS.m_iLatitudeMinutes, m_DMS.m_fLatitudeSeconds, m_DMS.m_cLatitudeHemisphere,
     m_DMS.m_iLongitudeDegrees, m_DMS.m_iLongitudeMinutes, m_DMS.m_fLongitudeSeconds, m_DMS.m_cLongitudeHemisphere);
  // The fields are read straight into this object, so when this throws the location already holds
  // the damaged values and must be discarded.
  ThrowIfNotStorable();
  // Needs the coordinate system read above. At a known site 0 is given and -0 is not; at an
  // unknown one neither is; any other value, such as 12, is given at both.
  m_bElevationGiven = !(m_fElevation == 0.0f && (std::signbit(m_fElevation) || !IsKnown()));
  // Turns -0 into 0, and must follow the line above, which reads the sign that this removes.
  m_fElevation += 0.0f;
}

void CLocation::load(cereal::XMLInputArchive& ar) {
  // Without the element, SetElevation is not called and the present elevation stays, flag
  // included.
  if (utilities::HasXmlChild(ar, "elevation")) {
    float elevation = 0.0f;
    ar(cereal::make_nvp("elevation", elevation));
    SetElevation(elevation, ToCode(EUnit::METRES));
  }
  // Reads from whichever element is open when it is called, so it serves both the direct children
  // and those inside "coordinates".
  const auto readCoordinates = [this, &ar] {
    const bool hasLatitude = utilities::HasXmlChild(ar, "latitude");
    const bool hasLongitude = utilities::HasXmlChild(ar, "longitude");
    if (!hasLatitude && !hasLongitude) {
      return;  // no point given: the location stays as it was
    }
    double latitude = 0.0;
    double longitude = 0.0;
    if (hasLatitude) {
      ar(cereal::make_nvp("latitude", latitude));
    }
    if (hasLongitude) {
      ar(cereal::make_nvp("longitude", longitude));
    }
    SetLatitudeLongitude(latitude, longitude);
  };
  if (!utilities::HasXmlChild(ar, "coordinates")) {
    readCoordinates();
    return;
  }
  ar.setNextName("coordinates");
  ar.startNode();
  // The child is looked for before its text is loaded, so a missing "system" skips the
  // coordinates, as does any name other than "DD".
  if (utilities::HasXmlChild(ar, "system") && CoordinateSystemFromName(utilities::LoadXmlText(ar, "system")) == DD) {
    readCoordinates();
  }
  // Runs for a skipped system too: the archive must be back at the caller's element before
  // anything else is read from it.
  ar.finishNode();
}

}  // namespace aeolyx_engine_lib
