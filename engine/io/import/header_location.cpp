/*
 * Reads a site's coordinates and elevation from header texts, and cleans the header lines and
 * values such texts come from. Each coordinate has an SHeaderCoordinate that remembers whether a
 * value was taken and, if not, the first text worth quoting. SettleHeaderLocation must come after
 * the attempts: it keeps the position when both coordinates were taken, and otherwise strips the
 * location to its elevation and reports what was passed over. Combined position fields take a
 * separate path, which replaces the location only on success.
 */
#include "engine/io/import/header_location.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/elevation_text.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using utilities::IsDigit;

constexpr std::size_t kQuotedTextLength = 80;

}  // namespace

// A failure is not final: a later value can still be taken, and m_bTaken is not reset here. The
// first failed text with a digit is kept for the warning; texts without one are ignored.
void SHeaderCoordinate::Offer(bool taken, const std::string& value) {
  if (taken) {
    m_bTaken = true;
  } else if (m_sPassedOver.empty() && utilities::HasDigit(value)) {
    m_sPassedOver = utilities::Trim(value);
  }
}

// Unlike Offer, this also records a text without digits, because the header did name the
// coordinate. An empty text sets m_bNamedAnyway alone, which later reads as "not given".
void SHeaderCoordinate::PassOver(const std::string& value) {
  if (!m_bTaken && m_sPassedOver.empty()) {
    m_sPassedOver = utilities::Trim(value);
    m_bNamedAnyway = true;
  }
}

// A text without a digit, such as "N/A", skips the parser but is still remembered for the warning.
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
  // Old coordinates go first, so that a new latitude cannot pair with an earlier longitude. The
  // elevation stays.
  location = location.GetElevationOnly();
  SHeaderCoordinate latitudeRead;
  SHeaderCoordinate longitudeRead;
  // No value and an empty text differ: without a value the record stays untouched, and two such
  // records settle to false without a warning, while an empty text is reported.
  if (latitude) {
    latitudeRead.Read(location, *latitude, true);
  }
  if (longitude) {
    longitudeRead.Read(location, *longitude, false);
  }
  return SettleHeaderLocation(location, latitudeRead, longitudeRead, reporter);
}

std::optional<CLocation> ReadPositionField(const std::string& field) {
  const auto readPair = [](std::string_view text) -> std::optional<CLocation> {
    const std::optional<SCoordinatePairText> pair = ReadCoordinatePairText(text);
    if (!pair) {
      return std::nullopt;
    }
    CLocation location;
    location.SetLatitudeLongitude(pair->m_latitude.SignedDegrees(), pair->m_longitude.SignedDegrees());
    return location;
  };
  const std::string trimmed = utilities::Trim(field);
  // The whole field is tried as a pair before any of its end is taken for an elevation.
  if (std::optional<CLocation> location = readPair(trimmed)) {
    return location;
  }
  // The elevation closes the field: its last item or two ("271.8m",
  // "271.8 m"), with a unit, since a third bare number could be anything.
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t cut = trimmed.size();
  // The tail grows leftwards by one item a pass but always runs to the end of the field. For a
  // pair followed by "271.8 m", the first pass tries "m" and the second "271.8 m"; "271.8m" is
  // already complete on the first.
  for (int items = 0; items < 2; ++items) {
    while (cut > 0 && !isBlank(trimmed[cut - 1])) {
      --cut;
    }
    // The tail now covers the whole field, which leaves no text for a pair.
    if (cut == 0) {
      break;
    }
    const std::string tail = trimmed.substr(cut);
    const std::optional<SElevationText> elevation = ParseElevationText(tail);
    const bool hasUnit = std::any_of(tail.begin(), tail.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (elevation && hasUnit) {
      if (std::optional<CLocation> location = readPair(utilities::Trim(trimmed.substr(0, cut)))) {
        location->SetElevation(elevation->m_fValue, elevation->m_iUnit);
        return location;
      }
    }
    while (cut > 0 && isBlank(trimmed[cut - 1])) {
      --cut;
    }
  }
  return std::nullopt;
}

bool TakePositionField(CLocation& location, const std::string& field) {
  std::optional<CLocation> read = ReadPositionField(field);
  if (!read) {
    return false;
  }
  // A field without an elevation must not erase one read earlier, so value and unit are carried
  // over before the location is replaced.
  if (!read->HasElevation() && location.HasElevation()) {
    read->SetElevation(location.GetElevation(), location.GetElevationUnit());
  }
  location = *read;
  return true;
}

void ReportUnreadPosition(const std::string& field, const callbacks::CCallbackTransmitter& reporter) {
  reporter.ReportException(
      callbacks::general_exception("WARNING_IMPORT_POSITION_NOT_READ", QuotedHeaderText(utilities::Trim(field)), 1));
}

bool NamesNoElevation(const std::string& field) {
  const std::string trimmed = utilities::Trim(field);
  return trimmed.empty() || trimmed == kSiteNotKnownText;
}

// False has two meanings: nothing was given, which is silent, or the text could not be parsed,
// which is reported. The location keeps its earlier elevation in both cases.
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

bool TakeRecordElevation(CLocation& location, double value, std::int32_t unit,
                         const callbacks::CCallbackTransmitter& reporter) {
  constexpr double kMetresPerFoot = 0.3048;
  // Metres serve the range check alone: 1000 feet are checked as 304.8 m but stored as 1000 with
  // their own unit. Any unit other than feet is checked as if it were metres.
  const double metres = unit == ToCode(EUnit::FEET) ? value * kMetresPerFoot : value;
  if (!IsSiteElevation(metres)) {
    ReportUnreadElevation(utilities::FormatRoundTripFloat(static_cast<float>(value)), reporter);
    return false;
  }
  location.SetElevation(static_cast<float>(value), unit);
  return true;
}

// Strips padding from both ends, then one pair of enclosing quotes, then the padding inside them.
// With `beforeKey`, list separators count as padding too, so `" 43.25 ",` gives `43.25`. A
// delimiter of '\0' stands for none.
std::string HeaderFieldText(std::string_view value, char delimiter, bool beforeKey) {
  const auto isPadding = [delimiter, beforeKey](char c) {
    return c == ' ' || c == '\t' || c == '\r' || (delimiter != '\0' && c == delimiter) ||
           (beforeKey && (c == ',' || c == ';' || c == '|'));
  };
  const auto trimmed = [&isPadding](std::string_view text) {
    while (!text.empty() && isPadding(text.front())) {
      text.remove_prefix(1);
    }
    while (!text.empty() && isPadding(text.back())) {
      text.remove_suffix(1);
    }
    return text;
  };
  value = trimmed(value);
  // A value in quotes of its own ("\"43.25\""); a double quote that only
  // closes it is the seconds' mark (45°30'15").
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = trimmed(value.substr(1, value.size() - 2));
  }
  return std::string(value);
}

// Looks for a ':' or '=' at most 60 characters past the first letter, with nothing but key-like
// characters before it. "Latitude: 45" passes, "12:30" fails on its first digit, and a comma ahead
// of the separator ends the search.
bool OpensWithHeaderKey(std::string_view cell) {
  constexpr std::size_t kLongestKey = 60;
  const auto isLetter = [](char c) {
    // Bytes from 0x80 up count as letters, so keys with accented UTF-8 letters are accepted.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
  };
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t' || cell.front() == '"')) {
    cell.remove_prefix(1);
  }
  if (cell.empty() || !isLetter(cell.front())) {
    return false;
  }
  for (std::size_t at = 1; at < cell.size() && at <= kLongestKey; ++at) {
    const char c = cell[at];
    if (c == ':' || c == '=') {
      return true;
    }
    if (!isLetter(c) && !IsDigit(c) && std::string_view(" _./#()[]'&-").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return false;
}

// Works on the whole line or not at all: a quote left open, or text between a closing quote and
// the delimiter, returns the line as it came. With a comma as delimiter, `"Site","A ""B""",3`
// becomes `Site,A "B",3`.
std::string UnquotedHeaderLine(const std::string& line, char delimiter) {
  if (delimiter == '\0' || delimiter == '"' || line.find('"') == std::string::npos) {
    return line;
  }
  std::string unquoted;
  std::size_t at = 0;
  while (true) {
    std::size_t start = at;
    while (start < line.size() && line[start] == ' ') {
      ++start;
    }
    std::size_t next = 0;
    if (start < line.size() && line[start] == '"') {
      // A quoted cell: up to the quote before the delimiter or the end,
      // with "" for a quote inside.
      std::string cell;
      std::size_t in = start + 1;
      for (;; ++in) {
        if (in >= line.size()) {
          return line;
        }
        if (line[in] == '"') {
          // A doubled quote is one quote of the text; the extra step keeps its second half from
          // closing the cell.
          if (in + 1 < line.size() && line[in + 1] == '"') {
            cell += '"';
            ++in;
            continue;
          }
          break;
        }
        cell += line[in];
      }
      std::size_t end = in + 1;
      while (end < line.size() && line[end] == ' ') {
        ++end;
      }
      if (end < line.size() && line[end] != delimiter) {
        return line;
      }
      unquoted += cell;
      next = end;
    } else {
      // An unquoted cell is copied from `at`, not `start`, so its leading spaces stay. The minimum
      // turns "not found" into the end of the line.
      next = std::min(line.find(delimiter, at), line.size());
      unquoted.append(line, at, next - at);
    }
    if (next >= line.size()) {
      return unquoted;
    }
    unquoted += delimiter;
    // After a trailing delimiter `at` equals the line's size, and one more pass adds an empty cell
    // and returns.
    at = next + 1;
  }
}

std::string QuotedHeaderText(const std::string& text) {
  return std::string("'").append(utilities::CutUtf8(text, kQuotedTextLength)).append("'");
}

// A latitude taken beside a missing longitude yields the warning text "longitude not given", and
// the latitude is dropped as well, since half a position is no point. When neither coordinate was
// named or offered a number, the result is false without a warning.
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
