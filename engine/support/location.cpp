/*
 * Compares, prints and archives a location that is held in three forms at once: UTM, decimal
 * degrees, and degrees with minutes and seconds. Nothing here converts one form into another; each
 * is handled from its own fields, so code that changes one has to bring the others into step
 * itself. Equality needs all three forms to agree within small tolerances, along with the
 * elevation and its units. The archive is a plain sequence of fields, so save and load have to
 * list the same ones in the same order.
 */
#include "engine/support/location.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"
#include <cmath>

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/number_text.h"
#include "engine/foundation/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kDegreeTolerance = 1e-4;
// Eastings and northings are rounded to 0.1 m; two that are one rounding
// step apart differ, whatever the binary representation of the step.
constexpr double kUtmStep = 0.1 - 1e-9;

// Gives the size only; the sign is left to the hemisphere letter. 12 degrees, 30 minutes and 36
// seconds become 12 + 0.5 + 0.01 = 12.51.
double DecimalDegrees(std::int32_t degrees, std::int32_t minutes, float seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Degrees and minutes have to match exactly, and only the seconds have a tolerance. The letters
// count only for angles above 0.00001 degrees, so 0 degrees N and 0 degrees S are the same.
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
  // Any style other than DD is printed as degrees, minutes and seconds.
  if (style == CLocation::DD) {
    // The braces build a string of two characters; in parentheses the letter would be taken as a
    // repeat count.
    return std::string{decimalLetter, ' '} + utilities::FormatFixed(decimalDegrees, 6, 8);
  }
  return std::string{dmsLetter, ' '} + std::to_string(degrees) + "\u00B0 " + std::to_string(minutes) + "' " +
         utilities::FormatFixed(seconds, 3, 5) + '"';
}

// Written ahead of each of the four parts of a location, so that each part carries its own
// version.
void SaveSchema(cereal::BinaryOutputArchive& ar) { ar(std::uint16_t{0}); }

void LoadSchema(cereal::BinaryInputArchive& ar, const char* className) {
  utilities::LoadArchiveSchema(ar, 0, className);
}

}  // namespace

std::string CLocation::FormatLatitude(std::int32_t style) const {
  return FormatCoordinate(style, m_DD.m_cLatitudeHemisphere, m_DD.m_dLatitude, m_DMS.m_cLatitudeHemisphere,
                          m_DMS.m_iLatitudeDegrees, m_DMS.m_iLatitudeMinutes, m_DMS.m_fLatitudeSeconds);
}

std::string CLocation::FormatLongitude(std::int32_t style) const {
  return FormatCoordinate(style, m_DD.m_cLongitudeHemisphere, m_DD.m_dLongitude, m_DMS.m_cLongitudeHemisphere,
                          m_DMS.m_iLongitudeDegrees, m_DMS.m_iLongitudeMinutes, m_DMS.m_fLongitudeSeconds);
}

CLocation::CLocationUTM::~CLocationUTM() = default;
CLocation::CLocationDD::~CLocationDD() = default;
CLocation::CLocationDMS::~CLocationDMS() = default;
CLocation::~CLocation() = default;

// The zones compare as text. Eastings of 500000.0 and 500000.1 count as different even if their
// difference in binary falls a little short of 0.1.
bool CLocation::CLocationUTM::operator!=(const CLocationUTM& other) const {
  return m_iEllipsoid != other.m_iEllipsoid || m_strZone != other.m_strZone ||
         std::fabs(m_dEasting - other.m_dEasting) >= kUtmStep || std::fabs(m_dNorthing - other.m_dNorthing) >= kUtmStep;
}

bool CLocation::CLocationDMS::operator!=(const CLocationDMS& other) const {
  return DiffersAt(m_iLatitudeDegrees, m_iLatitudeMinutes, m_fLatitudeSeconds, m_cLatitudeHemisphere,
                   other.m_iLatitudeDegrees, other.m_iLatitudeMinutes, other.m_fLatitudeSeconds,
                   other.m_cLatitudeHemisphere) ||
         DiffersAt(m_iLongitudeDegrees, m_iLongitudeMinutes, m_fLongitudeSeconds, m_cLongitudeHemisphere,
                   other.m_iLongitudeDegrees, other.m_iLongitudeMinutes, other.m_fLongitudeSeconds,
                   other.m_cLongitudeHemisphere);
}

// Compares all three forms, whichever one m_eCoordinateSystem selects, so a single form that is
// out of step makes two locations differ.
bool CLocation::HasSameCoordinates(const CLocation& other) const {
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
  // The limit is relative to this elevation: at 1000, a difference of 0.05 (0.00005) passes and
  // one of 0.2 (0.0002) does not. Zero is handled first, with an absolute limit, because the ratio
  // would divide by it.
  const bool elevationsEqual = elevation == 0.0f        ? std::fabs(otherElevation) <= 1e-4f
                               : otherElevation == 0.0f ? std::fabs(elevation) <= 1e-4f
                                                        : std::fabs((elevation - otherElevation) / elevation) <= 1e-4f;
  // Elevations are not converted, so the same height in two units compares as different.
  return m_eCoordinateSystem == other.m_eCoordinateSystem && HasSameCoordinates(other) && elevationsEqual &&
         m_eElevationUnits == other.m_eElevationUnits;
}

// The order is the general part, UTM, decimal degrees, then degrees with minutes and seconds.
// Moving, adding or dropping a field changes the record and makes stored ones unreadable unless
// load can tell them apart by the version of that part.
void CLocation::save(cereal::BinaryOutputArchive& ar) const {
  SaveSchema(ar);
  ar(m_fElevation, m_eElevationUnits, m_eCoordinateSystem);
  SaveSchema(ar);
  ar(m_UTM.m_iEllipsoid, m_UTM.m_strZone, m_UTM.m_dEasting, m_UTM.m_dNorthing);
  SaveSchema(ar);
  ar(m_DD.m_dLatitude, m_DD.m_cLatitudeHemisphere, m_DD.m_dLongitude, m_DD.m_cLongitudeHemisphere);
  SaveSchema(ar);
  ar(m_DMS.m_iLatitudeDegrees, m_DMS.m_iLatitudeMinutes, m_DMS.m_fLatitudeSeconds, m_DMS.m_cLatitudeHemisphere,
     m_DMS.m_iLongitudeDegrees, m_DMS.m_iLongitudeMinutes, m_DMS.m_fLongitudeSeconds, m_DMS.m_cLongitudeHemisphere);
}

// Fills the members as it reads, so an exception on the way leaves the location partly
// overwritten.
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
}

}  // namespace aeolyx_engine_lib
