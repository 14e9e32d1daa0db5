#pragma once
// The site a file's header gives, for every format that reads one: a
// point needs both coordinates, each on the globe. One alone would put the
// site on the equator or the prime meridian, and a value off the globe is
// damage, not a place: either way the location is not known, and a
// coordinate the header gave but no point can take is named in a warning.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace callbacks {
class CCallbackTransmitter;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CLocation;

// One coordinate of a header on its way to the site.
struct SHeaderCoordinate {
  bool m_bTaken = false;
  // The first value with a digit that gave no coordinate, or what the
  // coordinate's own field holds in place of a number (PassOver).
  std::string m_sPassedOver;
  // Named even without a digit, and "not given" when empty (PassOver).
  bool m_bNamedAnyway = false;

  // The value taken, or else (when it has a digit and none is named yet)
  // named as passed over.
  void Offer(bool taken, const std::string& value);
  // The text of the coordinate's own field that gives no number ("null",
  // "abc", or empty for none), named unless a value is named already.
  void PassOver(const std::string& value);
  // The text of the coordinate's own field, as the reader found it, read
  // by the location's one coordinate parser (CLocation::ParseLatitude):
  // taken (true), or named as it stands.
  bool Read(CLocation& location, const std::string& field, bool latitude);
  // The same for a text a keyword found in free header text: taken
  // (true), or named only when it holds a digit (Offer), since words
  // after a keyword are often no value at all.
  bool Try(CLocation& location, const std::string& text, bool latitude);
};

// The field of a header value as its line lays it out: the empty cells
// the file's delimiter pads the line with ("43.25;;;;"), blanks, the item
// separator before another key of the line (`beforeKey`: "43.25, " of
// "latitude: 43.25, longitude: -89.5") and quotes around the whole value
// taken off. What is left is the field, read whole by the grammar.
std::string HeaderFieldText(std::string_view value, char delimiter, bool beforeKey = false);

// Whether a header line's first cell opens with a key: a letter, then up
// to 60 letters, digits, blanks and "_./#()[]'&-" (any byte of a UTF-8
// or Latin-1 letter too), ended by ":" or "=" ("Project: X", "Site:",
// "GPS Localisation=51..."). Whatever follows is the key's value, which
// may hold the file's delimiter ("Location: Hinesburg, VT"), so the line
// is a line of the header whatever its cell count; a row of column names
// or units ("Timestamp", "Time (UTC+01:00)", "m/s") opens with none.
bool OpensWithHeaderKey(std::string_view cell);

// A header line as its cells say it: each cell the file's delimiter and
// quotes make ("\"Latitude: 43.25\",,,") unquoted; a line whose quotes
// open no cell, or without a delimiter, as it stands.
std::string UnquotedHeaderLine(const std::string& line, char delimiter);

// Header texts quoted in a message or the log: cut to 80 bytes, in single
// quotes.
std::string QuotedHeaderText(const std::string& text);

// True, the location as read, when both coordinates were taken. Otherwise
// false, the location keeps only its elevation, and a coordinate not taken
// that was passed over is named ("latitude '95.3'") in
// "WARNING_IMPORT_LOCATION_NOT_A_POINT" through `reporter`, as is one
// missing beside a coordinate taken ("longitude not given").
bool SettleHeaderLocation(CLocation& location, const SHeaderCoordinate& latitude, const SHeaderCoordinate& longitude,
                          const callbacks::CCallbackTransmitter& reporter);

// The position of a format with a field of its own for each coordinate,
// from the fields' texts as the reader found them (none for a field the
// file does not have): the location's coordinates replaced by those the
// one parser reads, its elevation kept, and settled as above. True for a
// point.
bool ReadHeaderPosition(CLocation& location, const std::optional<std::string>& latitude,
                        const std::optional<std::string>& longitude, const callbacks::CCallbackTransmitter& reporter);

// The position of a field that holds both coordinates (a lidar's GPS
// cell), read by the grammar's one rule for a pair: the location as read,
// or none for a field the rule refuses. A field may close with the
// elevation, a number and its length unit apart by blanks
// ("51°20'52.66\"N 9°10'49.03\"E 271.8m"), read by the elevation grammar.
std::optional<CLocation> ReadPositionField(const std::string& field);
// Such a field read onto a site: its coordinates, and its elevation where
// the field closes with one (the site's own kept otherwise). False, the
// site unchanged, for a field the rule refuses.
bool TakePositionField(CLocation& location, const std::string& field);
// Such a field that holds a digit and gives no point, named whole in
// "WARNING_IMPORT_POSITION_NOT_READ" through `reporter`: it holds two
// coordinates, so it is never called one without the other.
void ReportUnreadPosition(const std::string& field, const callbacks::CCallbackTransmitter& reporter);

// An elevation field that gives none on purpose: empty, or "unknown" as
// this program writes a site's elevation not known.
bool NamesNoElevation(const std::string& field);
// The text of an elevation field, as the reader found it, read by the one
// elevation parser (ParseElevationText): set on the location, or, when it
// cannot be read, the location keeps none from it and the field is named
// (ReportUnreadElevation). A field that names none (NamesNoElevation) gives
// nothing and says nothing.
bool ReadHeaderElevation(CLocation& location, const std::string& field,
                         const callbacks::CCallbackTransmitter& reporter);

// An elevation a binary record holds as a number with its unit: set on
// the location when a site may have it (IsSiteElevation), else named in
// "WARNING_IMPORT_ELEVATION_NOT_READ" and not taken. True when set.
bool TakeRecordElevation(CLocation& location, double value, std::int32_t unit,
                         const callbacks::CCallbackTransmitter& reporter);

// An elevation the header gives that is no number with a length unit
// ("abc", "1.2.3", "250 furlongs"),
// named in "WARNING_IMPORT_ELEVATION_NOT_READ" through `reporter`: the
// location takes none from it.
void ReportUnreadElevation(const std::string& value, const callbacks::CCallbackTransmitter& reporter);

}  // namespace aeolyx_engine_lib
