#pragma once
// The site location of a dataset and of a column expression: one point held
// in three coordinate forms at once (UTM, decimal degrees, degrees-minutes-
// seconds) with an elevation, and the form in which the point was last given.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

class CLocation {
 public:
  // The form in which the point was last given.
  enum ECoordinateSystem : std::int32_t { UNKNOWN = 0, UTM = 1, DD = 2, DMS = 3 };

  class CLocationDMS;

  class CLocationUTM {
   public:
    virtual ~CLocationUTM();
    void Set(std::int32_t ellipsoid, const std::string& zone, double easting, double northing);
    // Northing, easting and zone of the signed decimal degrees on the part's
    // own ellipsoid.
    void SetFromLatitudeLongitude(double latitude, double longitude);
    // Fixed notation with 1 decimal ("512345.6").
    std::string FormatEasting() const;
    std::string FormatNorthing() const;
    // "33T 512345.6E 5012345.7N".
    std::string Format() const;
    // Different ellipsoids or zone texts, or eastings or northings 0.1 m or
    // more apart.
    bool operator!=(const CLocationUTM& other) const;
    // The zone number and the hemisphere of the point: "33N", "56S". The
    // number is the first number of the zone text when it is whole, else 0.
    std::string FormatZoneWithHemisphere() const;

    std::int32_t m_iEllipsoid = 0;  // 0 is WGS-84
    std::string m_strZone;          // zone number and band letter, such as 33T
    double m_dEasting = 0.0;        // metres, false easting included
    double m_dNorthing = 0.0;       // metres
  };

  // Magnitudes; the sign lives in the hemisphere letter.
  class CLocationDD {
   public:
    virtual ~CLocationDD();
    void SetFromDMS(const CLocationDMS& dms);

    double m_dLatitude = 0.0;
    char m_cLatitudeHemisphere = 'N';
    double m_dLongitude = 0.0;
    char m_cLongitudeHemisphere = 'E';
  };

  class CLocationDMS {
   public:
    virtual ~CLocationDMS();
    // From signed decimal degrees; seconds that round to 60 carry over.
    void SetFromDecimalDegrees(double latitude, double longitude);
    // Different degrees or minutes, seconds 0.001 or more apart, or different
    // letters of a coordinate that is not zero.
    bool operator!=(const CLocationDMS& other) const;

    std::int32_t m_iLatitudeDegrees = 0;
    std::int32_t m_iLatitudeMinutes = 0;
    float m_fLatitudeSeconds = 0.0f;
    char m_cLatitudeHemisphere = 'N';
    std::int32_t m_iLongitudeDegrees = 0;
    std::int32_t m_iLongitudeMinutes = 0;
    float m_fLongitudeSeconds = 0.0f;
    char m_cLongitudeHemisphere = 'E';
  };

  CLocation() = default;
  CLocation(const CLocation&) = default;
  CLocation& operator=(const CLocation&) = default;
  virtual ~CLocation();

  // The site was given a point; a location not known is no place at 0, 0.
  bool IsKnown() const { return m_eCoordinateSystem != UNKNOWN; }
  // All three forms describe the same point (UTM within 0.1 m, degrees
  // relatively within 1e-4, seconds within 0.001).
  bool HasSameCoordinates(const CLocation& other) const;
  // The same coordinate system and coordinates, elevations relatively within
  // 1e-4 and the same elevation unit.
  bool operator==(const CLocation& other) const;
  // Great-circle distance in kilometres by the spherical law of cosines on
  // a sphere of 6371 km, from the decimal degrees (S and W negative). The
  // cosine is held within [-1, 1] first: rounding can push it past 1 for
  // two equal points, whose distance is then 0 rather than not a number.
  float GetDistanceTo(const CLocation& other) const;
  // Initial great-circle bearing to the other site, degrees clockwise from
  // north in [0, 360); 0 for the same point.
  float GetBearingTo(const CLocation& other) const;

  // "<unknown>", "UTM", "DD" and "DMS" by coordinate system; a name that is
  // none of these reads as UNKNOWN.
  static const char* GetCoordinateSystemName(std::int32_t system);
  static std::int32_t CoordinateSystemFromName(const std::string& name);

  // Style UNKNOWN: "unknown" (site_not_known.h); style 2 (decimal degrees):
  // the letter, a blank and the magnitude with 6 decimals ("S 33.500000");
  // any other: the letter, a blank and degrees, minutes and seconds
  // ("N 45° 30' 0.000\""). Callers pass the location's own system as style.
  std::string FormatLatitude(std::int32_t style) const;
  std::string FormatLongitude(std::int32_t style) const;
  // The elevation in metres, with the digits that read back as the same
  // float ("125.5"); "nan" when its unit does not convert to metres;
  // "unknown" (site_not_known.h) when none was given.
  std::string GetElevationText() const;
  // The elevation in metres for display: up to 3 significant digits after
  // the point, digits grouped, " m" appended ("1,234 m", "0.25 m");
  // "unknown" when none was given.
  std::string FormatElevation() const;

  // An elevation is given by a file, a database record or the user; a site
  // never located, or a file that names none, has none, which windows and
  // files show as not known rather than as a measured 0 m. Calculations
  // take such a site at sea level: its elevation value stays 0 m. 0 m at a
  // site never located counts as none, as a stored record cannot tell the
  // two apart.
  bool HasElevation() const { return m_bElevationGiven && !(m_fElevation == 0.0f && !IsKnown()); }
  // The elevation given, in a unit of the vocabulary; -0 is stored as 0.
  void SetElevation(float elevation, std::int32_t unit);
  // No elevation: 0, not given, in the unit a later one would be given in.
  void ClearElevation(std::int32_t unit = ToCode(EUnit::METRES));
  // The elevation held, in its unit: 0 when none was given.
  float GetElevation() const { return m_fElevation; }
  std::int32_t GetElevationUnit() const { return m_eElevationUnits; }
  // The elevation in metres that calculations take: 0 (sea level) when
  // none was given, not a number when its unit does not convert to metres.
  float GetElevationInMetres() const;
  // The elevation in metres; none when none was given or its unit does not
  // convert to metres.
  std::optional<float> FindElevationInMetres() const;
  // A location not known that keeps this one's elevation, given or not.
  CLocation GetElevationOnly() const;

  // The point from signed decimal degrees (system DD); the other forms
  // follow.
  void SetLatitudeLongitude(double latitude, double longitude);
  // One coordinate from signed-by-letter decimal degrees (system DD) or
  // from degrees, minutes and seconds (system DMS); the other forms follow.
  // A hemisphere letter 0 changes nothing.
  void SetLatitude(double latitude, char hemisphere);
  void SetLongitude(double longitude, char hemisphere);
  void SetLatitudeDMS(std::int32_t degrees, std::int32_t minutes, float seconds, char hemisphere);
  void SetLongitudeDMS(std::int32_t degrees, std::int32_t minutes, float seconds, char hemisphere);
  // The point as UTM coordinates (system UTM); the other forms follow.
  void SetUTM(std::int32_t ellipsoid, const std::string& zone, double easting, double northing);
  // The two angular forms from the UTM form, unrounded; the coordinate
  // system stays. Nothing changes for an ellipsoid outside the table.
  void UpdateFromUTM();
  // Easting and northing to 0.1 m, decimal degrees to 6 decimals, seconds
  // to 3.
  void RoundCoordinates();
  // One coordinate read from header text ("Lat: -12.5", "45°30'12\"N",
  // "2,35 Est"); false, with the location unchanged, when the text gives
  // none.
  bool ParseLatitude(const std::string& text);
  bool ParseLongitude(const std::string& text);

  // Binary: u16 schema 0, elevation (f32), its unit (i32), coordinate system
  // (i32), then each form with its own u16 schema 0. An elevation not given
  // is written as -0, which releases that know no such state read as 0 m
  // as they always did; -0, or 0 at a site never located (all a file
  // written before could hold for none), reads back as not given.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // Inside the element the caller opens ("location" of a dataset
  // configuration file): "elevation" in metres, then the coordinates, either
  // inside "coordinates" (read only when its "system" is "DD") or as direct
  // "latitude" and "longitude" children (a missing one counts as 0). Signed
  // decimal degrees; the other forms follow. A location given no coordinate
  // at all stays as it was: unknown, never a point at 0, 0; one given no
  // "elevation" keeps its own.
  void load(cereal::XMLInputArchive& ar);

  std::int32_t m_eCoordinateSystem = UNKNOWN;
  CLocationUTM m_UTM;
  CLocationDD m_DD;
  CLocationDMS m_DMS;

 private:
  // Throws what a stored record of this location would be refused for at
  // its open: an elevation unit outside the vocabulary, a coordinate or
  // elevation that is not a number. A save checks it first, so that no
  // save writes what its own open refuses.
  void ThrowIfNotStorable() const;

  // Written through SetElevation and ClearElevation alone, which keep the
  // state of being given.
  float m_fElevation = 0.0f;
  std::int32_t m_eElevationUnits = ToCode(EUnit::METRES);
  bool m_bElevationGiven = false;

  // The UTM form from the signed decimal degrees, then every form rounded.
  void UpdateFromDecimalDegrees();
  bool ParseCoordinate(const std::string& text, bool latitude);
};

}  // namespace aeolyx_engine_lib
