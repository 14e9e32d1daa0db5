/*
 * Converts between latitude and longitude in degrees and UTM northing, easting and zone text, on
 * one of the ellipsoids of a fixed table. Both directions take the radius and squared eccentricity
 * from that table and share the scale, the false offsets and the central meridian of a zone, so a
 * change to one of these must suit both. The zone text links them: the forward conversion writes a
 * number and a band letter, and the inverse takes the meridian from the number and the hemisphere
 * from the letter. An ellipsoid out of the table makes either one return with its outputs
 * untouched.
 */
#include "engine/vocabulary/site/utm_conversion.h"

#include <cctype>
#include <cmath>

#include "engine/vocabulary/site/coordinate_range.h"

namespace aeolyx_engine_lib {

// The conversions index this table by position and do not search for the number in the first
// column, so each row must stay at the index it names. A new row goes at the end and the array
// size grows with it.
const std::array<SEllipsoid, 23> g_aEllipsoids = {{
    {0, "WGS-84", 6378137.0, 0.00669438},
    {1, "Clarke 1866", 6378206.0, 0.006768658},
    {2, "Airy", 6377563.0, 0.00667054},
    {3, "Australian National", 6378160.0, 0.006694542},
    {4, "Bessel 1841", 6377397.0, 0.006674372},
    {5, "Bessel 1841 (Nambia)", 6377484.0, 0.006674372},
    {6, "Clarke 1880", 6378249.0, 0.006803511},
    {7, "Everest", 6377276.0, 0.006637847},
    {8, "Fischer 1960 (Mercury)", 6378166.0, 0.006693422},
    {9, "Fischer 1968", 6378150.0, 0.006693422},
    {10, "GRS 1967", 6378160.0, 0.006694605},
    {11, "GRS 1980", 6378137.0, 0.00669438},
    {12, "Helmert 1906", 6378200.0, 0.006693422},
    {13, "Hough", 6378270.0, 0.00672267},
    {14, "International", 6378388.0, 0.00672267},
    {15, "Krassovsky", 6378245.0, 0.006693422},
    {16, "Modified Airy", 6377340.0, 0.00667054},
    {17, "Modified Everest", 6377304.0, 0.006637847},
    {18, "Modified Fischer 1960", 6378155.0, 0.006693422},
    {19, "South American 1969", 6378160.0, 0.006694542},
    {20, "WGS-60", 6378165.0, 0.006693422},
    {21, "WGS-66", 6378145.0, 0.006694542},
    {22, "WGS-72", 6378135.0, 0.006694318},
}};

namespace {

constexpr double kScaleFactor = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthingSouth = 10000000.0;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

// Must pass before the table is indexed: a negative number cast to size_t would become a huge
// index.
bool IsKnownEllipsoid(std::int32_t ellipsoid) {
  return ellipsoid >= 0 && ellipsoid < static_cast<std::int32_t>(g_aEllipsoids.size());
}

// The middle of a zone 6 degrees wide, in degrees: zone 1 gives -177, zone 31 gives 3, zone 34
// gives 21.
double CentralMeridian(std::int32_t zone) { return 6.0 * zone - 183.0; }

// The decimal integer at the start of the zone text (blanks skipped, a sign
// allowed, 0 without digits) and the position of the character after it.
std::int32_t ReadZoneNumber(const std::string& zone, std::size_t& after) {
  std::size_t i = 0;
  while (i < zone.size() && std::isspace(static_cast<unsigned char>(zone[i])) != 0) {
    ++i;
  }
  const bool negative = i < zone.size() && zone[i] == '-';
  const std::size_t signEnd = i < zone.size() && (zone[i] == '-' || zone[i] == '+') ? i + 1 : i;
  std::int64_t number = 0;
  std::size_t j = signEnd;
  // The limit ends the reading after at most seven digits, so the result fits 32 bits however long
  // the text is.
  while (j < zone.size() && zone[j] >= '0' && zone[j] <= '9' && number < 1000000) {
    number = number * 10 + (zone[j] - '0');
    ++j;
  }
  // Without digits the position falls back to before the sign, so a sign alone is not consumed.
  after = j > signEnd ? j : i;
  return static_cast<std::int32_t>(negative ? -number : number);
}

}  // namespace

// The last band, X, is 12 degrees high instead of 8 and includes 84 itself, so it is tested before
// the division. Latitudes outside the bands, and NaN, which fails both tests, give 'Z'.
char GetUTMLatitudeBand(double latitude) {
  if (latitude >= 72.0 && latitude <= 84.0) {
    return 'X';
  }
  constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVW";  // from -80, 8 degrees each
  if (latitude >= -80.0 && latitude < 72.0) {
    // For -33.925 the quotient is 46.075 / 8 = 5.76, index 5, band H.
    return kBands[static_cast<std::size_t>(std::floor((latitude + 80.0) / 8.0))];
  }
  return 'Z';
}

void GeodeticToUTM(std::int32_t ellipsoid, double latitude, double longitude, double& northing, double& easting,
                   std::string& zone) {
  // A point off the globe (a damaged file's, a value that is not a number)
  // has no zone: its number would be a conversion to int of any value.
  if (!IsKnownEllipsoid(ellipsoid) || !IsOnTheGlobe(latitude, longitude)) {
    return;
  }
  const double a = g_aEllipsoids[static_cast<std::size_t>(ellipsoid)].m_dEquatorialRadius;
  const double e2 = g_aEllipsoids[static_cast<std::size_t>(ellipsoid)].m_dEccentricitySquared;
  const double ep2 = e2 / (1.0 - e2);
  // Brings 180 to -180, so that the antimeridian falls in zone 1 and not in a zone 61.
  const double L = (longitude + 180.0) - std::trunc((longitude + 180.0) / 360.0) * 360.0 - 180.0;
  // For 18.42 this is 198.42 / 6 = 33.07, cut to 33, plus 1: zone 34.
  auto z = static_cast<std::int32_t>(std::trunc((L + 180.0) / 6.0)) + 1;
  // Zone 32 is widened to the west here, off south-west Norway: longitude 5 would otherwise be in
  // zone 31.
  if (latitude >= 56.0 && latitude < 64.0 && L >= 3.0 && L < 12.0) {
    z = 32;
  }
  // Around Svalbard zones 32, 34 and 36 are not used, and their neighbours take over their width.
  if (latitude >= 72.0 && latitude < 84.0) {
    if (L >= 0.0 && L < 9.0) {
      z = 31;
    } else if (L >= 9.0 && L < 21.0) {
      z = 33;
    } else if (L >= 21.0 && L < 33.0) {
      z = 35;
    } else if (L >= 33.0 && L < 42.0) {
      z = 37;
    }
  }
  zone = std::to_string(z) + GetUTMLatitudeBand(latitude);
  const double phi = latitude * kDegreesToRadians;
  // Taken from the zone after the exceptions above, since the inverse knows only the zone number
  // written in the text.
  const double centralMeridian = CentralMeridian(z);
  // Negative west of the meridian: latitude -33.925, longitude 18.42 in zone 34 gives about
  // -0.0374, and so an easting below 500000.
  const double A = std::cos(phi) * (L - centralMeridian) * kDegreesToRadians;
  const double sinPhi = std::sin(phi);
  const double N = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
  const double T = std::tan(phi) * std::tan(phi);
  const double C = ep2 * std::cos(phi) * std::cos(phi);
  // Length of the meridian from the equator to the latitude, negative in the south.
  const double M = a * ((1.0 - e2 / 4.0 - 3.0 * e2 * e2 / 64.0 - 5.0 * e2 * e2 * e2 / 256.0) * phi -
                        (3.0 * e2 / 8.0 + 3.0 * e2 * e2 / 32.0 + 45.0 * e2 * e2 * e2 / 1024.0) * std::sin(2.0 * phi) +
                        (15.0 * e2 * e2 / 256.0 + 45.0 * e2 * e2 * e2 / 1024.0) * std::sin(4.0 * phi) -
                        (35.0 * e2 * e2 * e2 / 3072.0) * std::sin(6.0 * phi));
  easting = kScaleFactor * N *
                (A + (1.0 - T + C) * A * A * A / 6.0 +
                 (5.0 - 18.0 * T + T * T + 72.0 * C - 58.0 * ep2) * std::pow(A, 5) / 120.0) +
            kFalseEasting;
  northing = kScaleFactor * (M + N * std::tan(phi) *
                                     (A * A / 2.0 + (5.0 - T + 9.0 * C + 4.0 * C * C) * std::pow(A, 4) / 24.0 +
                                      (61.0 - 58.0 * T + T * T + 600.0 * C - 330.0 * ep2) * std::pow(A, 6) / 720.0));
  // Keeps southern northings positive; the inverse takes the same offset off again by the band
  // letter.
  if (latitude < 0.0) {
    northing += kFalseNorthingSouth;
  }
}

void UTMToGeodetic(std::int32_t ellipsoid, double northing, double easting, const std::string& zone,
                   double& latitude, double& longitude) {
  if (!IsKnownEllipsoid(ellipsoid)) {
    return;
  }
  const double a = g_aEllipsoids[static_cast<std::size_t>(ellipsoid)].m_dEquatorialRadius;
  const double e2 = g_aEllipsoids[static_cast<std::size_t>(ellipsoid)].m_dEccentricitySquared;
  const double ep2 = e2 / (1.0 - e2);
  const double x = easting - kFalseEasting;
  double y = northing;
  std::size_t after = 0;
  const std::int32_t z = ReadZoneNumber(zone, after);
  // Bands N to X lie north of the equator; lowercase letters count as
  // northern too, as they always have.
  const auto band = static_cast<signed char>(after < zone.size() ? zone[after] : '\0');
  // A zone text that ends after its number yields the null character here and is read as southern.
  if (!(band > 'M')) {
    y -= kFalseNorthingSouth;
  }
  const double root = std::sqrt(1.0 - e2);
  const double e1 = (1.0 - root) / (1.0 + root);
  // Undoes the scale and turns the meridian length into an angle, from which the series below
  // finds the latitude on the central meridian with that same length.
  const double mu = y / kScaleFactor / (a * (1.0 - e2 / 4.0 - 3.0 * e2 * e2 / 64.0 - 5.0 * e2 * e2 * e2 / 256.0));
  const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * std::pow(e1, 3) / 32.0) * std::sin(2.0 * mu) +
                      (21.0 * e1 * e1 / 16.0 - 55.0 * std::pow(e1, 4) / 32.0) * std::sin(4.0 * mu) +
                      (151.0 * std::pow(e1, 3) / 96.0) * std::sin(6.0 * mu);
  const double sinPhi1 = std::sin(phi1);
  const double cosPhi1 = std::cos(phi1);
  const double tanPhi1 = std::tan(phi1);
  const double N1 = a / std::sqrt(1.0 - e2 * sinPhi1 * sinPhi1);
  const double T1 = tanPhi1 * tanPhi1;
  const double C1 = ep2 * cosPhi1 * cosPhi1;
  const double R1 = a * (1.0 - e2) / std::pow(1.0 - e2 * sinPhi1 * sinPhi1, 1.5);
  // Distance from the central meridian over the radius of curvature; at an easting of 500000 it is
  // 0, and the results are phi1 and the meridian itself.
  const double D = x / (N1 * kScaleFactor);
  latitude = (phi1 - (N1 * tanPhi1 / R1) *
                         (D * D / 2.0 -
                          (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) * std::pow(D, 4) / 24.0 +
                          (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) *
                              std::pow(D, 6) / 720.0)) *
             kRadiansToDegrees;
  longitude = CentralMeridian(z) + (D - (1.0 + 2.0 * T1 + C1) * std::pow(D, 3) / 6.0 +
                                    (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 + 24.0 * T1 * T1) *
                                        std::pow(D, 5) / 120.0) /
                                       cosPhi1 * kRadiansToDegrees;
}

}  // namespace aeolyx_engine_lib
