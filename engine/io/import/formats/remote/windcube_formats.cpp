/*
 * Recognises two generations of lidar text file, which share their leading header keys and differ
 * in label line, GPS key and column names, and interprets their headers and columns. Both classes
 * give their patterns to the text format on construction and pass header processing to one shared
 * function that settles the site and the meaning of the time stamps. The second generation adds a
 * pass over the columns after the text default: heights from the header's altitude line, then
 * units, then labels and IDs. Units come before naming, which replaces the short code they are
 * chosen from.
 */
#include "engine/io/import/formats/remote/windcube_formats.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/header_location.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Height of the columns that stand before the first Vhm column and so belong to no level.
constexpr float kBelowFirstAltitudeMetres = 2.0f;

// Tells these files from other text files but not the two generations from each other; each class
// adds its own test of the label line for that.
bool HasWindcubeHeaderKeys(CMemoryMappedImportFile& file) {
  return (file.ContainsTextInFirstLines("HeaderSize=", 5) || file.ContainsTextInFirstLines("HeaderLength=", 5)) &&
         file.ContainsTextInFirstLines("Version=", 5) && file.ContainsTextInFirstLines("ID System=", 5);
}

// The GPS line's key: a first-generation file writes either spelling.
constexpr char kFirstGpsKey[] = "GPS (?:Location|Localisation)=";
constexpr char kSecondGpsKey[] = "GPS Localisation=";

// The fields of the GPS line ("GPS Location=Lat:48.7N, Long:2.2E"), in
// one group each: the latitude's ends where the longitude's key begins.
// They are found, never read: the coordinate parser reads them.
std::string LatitudeField(const std::string& line) {
  // In "Lat:48.7N, Long:2.2E" the key takes "Lat:" and the lazy group ends at "48.7N", because the
  // separators and the longitude's key are matched after it. A key must open the field or follow a
  // non-letter. The long spelling is tried first; otherwise "Lat" would match within "Latitude"
  // and leave "itude" in the group.
  return "^" + line + R"((?:.*[^A-Za-z])?(?:Latitude|Lat)\s*[:=]?(.*?)[\s,;]*(?:(?:Longitude|Long|Lon)\b.*)?$)";
}

std::string LongitudeField(const std::string& line) {
  return "^" + line + R"((?:.*[^A-Za-z])?(?:Longitude|Long|Lon)\s*[:=]?(.*?)[\s,;]*$)";
}

// The text default, the GPS position by the format's one-group patterns
// or, for a field without coordinate keys, whole as both coordinates and
// an elevation ("51°20'52.66\"N 9°10'49.03\"E 271.8m"), and stamps that
// end their interval.
bool ProcessWindcubeHeader(SFileImportFormatText& format, const std::string& gpsKey, SFileTimeSeriesSection& section,
                           CTextFileReadSettings& settings) {
  // The qualified call runs the text default itself. A virtual call would land in the override
  // that called this function and recurse without end.
  const bool result = format.SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  CLocation location = section.m_location;
  SHeaderCoordinate latitude;
  SHeaderCoordinate longitude;
  utilities::StringList groups;
  bool given = false;
  // The fields as the line lays them out: its cells unquoted, the padding
  // of the file's delimiter taken off.
  const char delimiter = settings.m_cDelimiter.value;
  for (const std::string& rawLine : section.m_asHeaderLines) {
    const std::string line = UnquotedHeaderLine(utilities::BoundForRegex(rawLine), delimiter);
    bool keyed = false;
    // Two groups are the whole match and the field. Latitude and longitude are looked for
    // separately and kept across the loop, so they may stand on different lines.
    if (utilities::RegexMatchGroups(line, format.m_headerPatterns.m_sLatitude, false, groups) == 2) {
      latitude.Read(location, HeaderFieldText(groups[1], delimiter, true), true);
      keyed = true;
    }
    if (utilities::RegexMatchGroups(line, format.m_headerPatterns.m_sLongitude, false, groups) == 2) {
      longitude.Read(location, HeaderFieldText(groups[1], delimiter), false);
      keyed = true;
    }
    given = given || keyed;
    // Tried only when this line has neither coordinate key. A field without a digit is passed over
    // without a report.
    if (!keyed && utilities::RegexMatchGroups(line, "^" + gpsKey + "(.*)$", false, groups) == 2) {
      const std::string field = HeaderFieldText(groups[1], delimiter);
      if (TakePositionField(location, field)) {
        section.m_location = location;
      } else if (utilities::HasDigit(field)) {
        ReportUnreadPosition(field, format);
      }
    }
  }
  // A GPS line whose position is no point leaves the site not known.
  if (given && SettleHeaderLocation(location, latitude, longitude, format)) {
    section.m_location = location;
  }
  auto& meaning = settings.m_timeSeriesConfig.m_eTimeStampMeaning;
  if (meaning.how_value_zid_set != EHowValueZidSet::BY_USER) {
    meaning.Set(ETimeStampMeaning::END, EHowValueZidSet::FILETYPE);
  }
  return result;
}

// The altitudes of the header's first altitude line, lowest index first;
// a piece that is empty or no number keeps its place without a value.
// None when the header has no altitude line.
std::optional<std::vector<std::optional<float>>> ReadAltitudes(const SFileTimeSeriesSection& section) {
  utilities::StringList groups;
  for (const std::string& rawLine : section.m_asHeaderLines) {
    // The tab after the equals sign is matched outside the group; inside it, the split would begin
    // with an empty piece and shift each altitude by one level. The values 40, nothing and 80
    // between tabs give three places, the second without a value.
    if (utilities::RegexMatchGroups(utilities::BoundForRegex(rawLine), R"(^Altitudes[ ]?\(m\)=\t([0-9\t]+))", true,
                                    groups) != 2) {
      continue;
    }
    utilities::StringList pieces;
    utilities::SplitAtCharacter(groups[1], pieces, '\t', false);
    std::vector<std::optional<float>> altitudes;
    for (const std::string& piece : pieces) {
      const std::optional<double> value = ReadWholeDouble(piece);
      // Casting a double beyond float's range is undefined, so the size is tested first. The
      // comparison is also false for NaN.
      const bool fits = value && std::fabs(*value) <= std::numeric_limits<float>::max();
      altitudes.push_back(fits ? std::optional<float>(static_cast<float>(*value)) : std::nullopt);
    }
    return altitudes;
  }
  // Not the same as a list without values: with no altitude line the columns keep the heights they
  // have, while a level whose value is missing loses its columns.
  return std::nullopt;
}

// "level 2 (Vhm2, dVh2); level 4 (Vhm4)": the levels left out, each with
// its columns.
std::string DescribeLevels(const std::map<std::size_t, std::vector<std::string>>& levels) {
  std::string text;
  for (const auto& [level, ids] : levels) {
    text += (text.empty() ? "" : "; ") + std::string("level ") + std::to_string(level) + " (" +
            utilities::JoinStrings(ids, ", ") + ")";
  }
  return text;
}

// Chooses by measurement type or by a piece of the column's code, such as "CNR" in "CNRmin", so it
// has to run before NameWindcubeColumn replaces that code. Zero means that no unit is assumed.
std::int32_t DefaultWindcubeUnit(const SColumnDataAndMetaData& column) {
  const auto type = static_cast<EMeasurementType>(column.m_nMeasurementType);
  const std::string& id = column.m_sColumnID;
  if (type == EMeasurementType::TMP) {
    return ToCode(EUnit::DEGREES_CELSIUS);
  }
  if (type == EMeasurementType::WD) {
    return ToCode(EUnit::DEGREES);
  }
  if (id.find("CNR") != std::string::npos) {
    return ToCode(EUnit::DECIBELS);
  }
  if (id.find("Avail") != std::string::npos) {
    return ToCode(EUnit::PERCENT);
  }
  if (id.find("Count") != std::string::npos) {
    return ToCode(EUnit::COUNT);
  }
  if (type == EMeasurementType::HWS || type == EMeasurementType::VWS) {
    return ToCode(EUnit::METRES_PER_SECOND);
  }
  return 0;
}

// Label and ID of a column named by its code N after `altitudeIndex`
// altitude columns.
void NameWindcubeColumn(SColumnDataAndMetaData& column, std::size_t altitudeIndex) {
  const std::string name = column.m_sColumnID;
  const std::string heightText = utilities::FormatFixed(column.m_fHeight, 0);
  const std::string unitText = utilities::GetUnitText(column.m_nHeightUnit);
  const std::string index = std::to_string(altitudeIndex);
  // At level 2 and 60 m, "Vhm2" loses its "2" and becomes "Vhm60m". A CNR or sigma code without
  // the level number, such as "CNRm", keeps its name and gets the height after an underscore.
  if (name.ends_with(index)) {
    column.m_sLabel = name.substr(0, name.size() - index.size()) + heightText + unitText;
  } else if (name.find("CNR") != std::string::npos || name.find("sigma") != std::string::npos) {
    column.m_sLabel = name + "_" + heightText + unitText;
  } else {
    column.m_sLabel = name;
  }
  const auto type = static_cast<EMeasurementType>(column.m_nMeasurementType);
  std::string id;
  // Temperature is treated like the columns without a specific type and takes its label as ID, so
  // "Tm" stays "Tm".
  if (type != EMeasurementType::NA && type != EMeasurementType::OTHER && type != EMeasurementType::TMP) {
    id = std::string(GetMeasurementTypeAbbreviation(type));
  } else if (utilities::RegexMatch(name, "^um[0-9]+$", true) || utilities::RegexMatch(name, "^du[0-9]+$", true)) {
    id = "Speed X";
  } else if (utilities::RegexMatch(name, "^vm[0-9]+$", true) || utilities::RegexMatch(name, "^dv[0-9]+$", true)) {
    id = "Speed Y";
  } else {
    column.m_sColumnID = column.m_sLabel;
    return;
  }
  id += " " + heightText + unitText;
  // The suffix keeps the statistics of one quantity at one level from sharing an ID; subtype 1
  // goes without.
  if (column.m_nStatisticSubtype > 1) {
    id += " ";
    id += GetMeasurementSubtypeAbbreviation(static_cast<EMeasurementSubtype>(column.m_nStatisticSubtype));
  }
  column.m_sColumnID = id;
}

}  // namespace

// ---- Windcube 1 ------------------------------------------------------------------------

CFileTypeTextWindCube1::CFileTypeTextWindCube1() {
  m_headerPatterns.m_sLatitude = LatitudeField(kFirstGpsKey);
  m_headerPatterns.m_sLongitude = LongitudeField(kFirstGpsKey);
  m_headerPatterns.m_sSiteDescription = "^(?:Location|Localisation)=(.*)$";
}

bool CFileTypeTextWindCube1::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  utilities::StringList groups;
  return HasWindcubeHeaderKeys(file) && file.MatchRegexInFirstLines(R"(^Timestamp \(end of interval\).*)", groups, 50);
}

CColumnLabelRules CFileTypeTextWindCube1::GetColumnLabelRules() const {
  // Each rule is a measurement type, a statistic subtype and a pattern. The letter after the
  // quantity keeps plain values and statistics apart: "40m Wind Speed (m/s)" passes "[^Dm]", while
  // "Dispersion", "min" and "max" fail on D or m and are left to their own rules.
  return CColumnLabelRules({
      {2, 1, "^.*(?:Wiper count|Int Temp|.* CNR [^m]|.* Dopp Spect Broad ).*$"},
      {2, 3, "^.* CNR min .*$"},
      {3, 1, "^.* Wind Speed [^Dm].*$"},
      {3, 2, "^.* Wind Speed Dispersion .*$"},
      {3, 3, "^.* Wind Speed min .*$"},
      {3, 4, "^.* Wind Speed max .*$"},
      {4, 1, "^.* Z-wind [^D].*$"},
      {4, 2, "^.* Z-wind Dispersion .*$"},
      {5, 1, "^.* Wind Direction .*$"},
      {6, 1, "^Ext Temp .*$"},
      {1, 1, "^.* Data Availability .*$"},
  });
}

bool CFileTypeTextWindCube1::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  return ProcessWindcubeHeader(*this, kFirstGpsKey, section, settings);
}

// ---- Windcube 2 ------------------------------------------------------------------------

CFileTypeTextWindCube2::CFileTypeTextWindCube2() {
  m_headerPatterns.m_sLatitude = LatitudeField(kSecondGpsKey);
  m_headerPatterns.m_sLongitude = LongitudeField(kSecondGpsKey);
  m_headerPatterns.m_sSiteDescription = "^Localisation=(.*)$";
}

bool CFileTypeTextWindCube2::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  utilities::StringList groups;
  return HasWindcubeHeaderKeys(file) && (file.MatchRegexInFirstLines("^Date\tWiperCount\tTm.*", groups, 80) ||
                                         file.MatchRegexInFirstLines("^Date\tTm\tVhm[0-9].*", groups, 80));
}

CColumnLabelRules CFileTypeTextWindCube2::GetColumnLabelRules() const {
  // The patterns cover the whole code, so "Vhm1" and "dVh1" share a type but differ in subtype,
  // and "vm1" is not taken for "Vhm1".
  return CColumnLabelRules({
      {2, 1, "^(?:WiperCount|Wiper count|sigmaFreqm|CNRm|vm[0-9]+|um[0-9]+)$"},
      {2, 2, "^(?:dsigmaFreq|dCNR|dv[0-9]+|du[0-9]+)$"},
      {2, 3, "^CNRmin$"},
      {2, 4, "^CNRmax$"},
      {3, 1, "^Vhm([0-9]+)$"},
      {3, 2, "^dVh[0-9]+$"},
      {3, 3, "^VhMin[0-9]+$"},
      {3, 4, "^VhMax[0-9]+$"},
      {4, 1, "^wm[0-9]+$"},
      {4, 2, "^dw[0-9]+$"},
      {5, 1, "^Azim[0-9]+$"},
      {6, 1, "^Tm$"},
      {1, 1, "^Avail.[0-9]+$"},
  });
}

bool CFileTypeTextWindCube2::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  return ProcessWindcubeHeader(*this, kSecondGpsKey, section, settings);
}

void CFileTypeTextWindCube2::ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) {
  SFileImportFormatText::ProcessColumnMetadata(layout, section);
  const std::optional<std::vector<std::optional<float>>> altitudes = ReadAltitudes(section);
  // A level whose altitude the header lacks has no height of its own; its
  // columns are left out rather than given a height from their codes.
  std::map<std::size_t, std::vector<std::string>> levelsWithoutHeight;
  // Counts the Vhm columns met so far and does not read the number in the code, so the columns
  // have to be visited in file order. A Vhm column is counted before its own height is set.
  std::size_t index = 0;
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_sColumnID.empty() || column.m_sColumnID == kSkippedColumnID) {
      continue;
    }
    if (utilities::RegexMatch(column.m_sColumnID, "^Vhm([0-9]+)$", true)) {
      ++index;
    }
    if (index == 0) {
      column.m_fHeight = kBelowFirstAltitudeMetres;
      column.m_nHeightUnit = ToCode(EUnit::METRES);
    } else if (altitudes) {
      // Levels count from 1, the list from 0. With altitudes 40, none and 80, the columns of level
      // 2 are left out and level 3 still gets 80.
      if (index > altitudes->size() || !(*altitudes)[index - 1]) {
        levelsWithoutHeight[index].push_back(column.m_sColumnID);
        // Without its values the column is left out. The jump also skips unit and naming, so the
        // file's own code is what the report shows.
        column.m_pValues.reset();
        continue;
      }
      column.m_fHeight = *(*altitudes)[index - 1];
      column.m_nHeightUnit = ToCode(EUnit::METRES);
    }
    if (column.m_nUnits == 0) {
      column.m_nUnits = DefaultWindcubeUnit(column);
    }
    NameWindcubeColumn(column, index);
  }
  if (!levelsWithoutHeight.empty()) {
    // One report after the loop names all these levels. It is not thrown, so the remaining columns
    // are still imported.
    ReportException(callbacks::general_exception("WARNING_IMPORT_LEVELS_WITHOUT_ALTITUDE_LEFT_OUT",
                                                 DescribeLevels(levelsWithoutHeight)));
  }
}

}  // namespace aeolyx_engine_lib
