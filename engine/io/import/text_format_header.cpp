// The header of a text format: site, project, coordinates, elevation,
// time zone and time-stamp meaning read from the header lines by the
// format's patterns, and the order of the header steps.
#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <vector>

#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/header_location.h"
#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/elevation_text.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// A header pattern compiled once for all lines, at the first (a file
// without header lines compiles none); an empty or invalid pattern
// matches nothing.
class CHeaderPattern {
 public:
  explicit CHeaderPattern(const std::string& pattern) : m_sPattern(pattern) {}

  // Whole-line match: the whole match and every group (empty for a group
  // that took no part); the group count plus one, or 0.
  // `starts`: where each group begins in the line.
  std::size_t Match(const std::string& line, utilities::StringList& groups, std::size_t* endOfFirstGroup = nullptr,
                    std::vector<std::size_t>* starts = nullptr) const {
    groups.clear();
    std::smatch match;
    const std::regex* regex = Compiled();
    if (regex == nullptr || !std::regex_match(line, match, *regex)) {
      return 0;
    }
    for (std::size_t n = 0; n < match.size(); ++n) {
      groups.push_back(match[n].matched ? match[n].str() : std::string());
      if (starts != nullptr) {
        starts->push_back(static_cast<std::size_t>(match.position(n)));
      }
    }
    if (endOfFirstGroup != nullptr && match.size() > 1) {
      *endOfFirstGroup = static_cast<std::size_t>(match.position(1) + match.length(1));
    }
    return groups.size();
  }

 private:
  const std::regex* Compiled() const {
    if (!m_bCompiled) {
      m_bCompiled = true;
      if (!m_sPattern.empty()) {
        try {
          m_oRegex.emplace(m_sPattern, std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
          m_oRegex.reset();
        }
      }
    }
    return m_oRegex ? &*m_oRegex : nullptr;
  }

  const std::string m_sPattern;
  mutable bool m_bCompiled = false;
  mutable std::optional<std::regex> m_oRegex;
};

using utilities::IsDigit;

// The meaning named by the last group of the time-stamp pattern.
std::optional<ETimeStampMeaning> MeaningFromWord(std::string word) {
  utilities::ToLowerCase(word);
  if (word.find("end") != std::string::npos) {
    return ETimeStampMeaning::END;
  }
  if (word.find("center") != std::string::npos || word.find("middle") != std::string::npos) {
    return ETimeStampMeaning::MIDDLE;
  }
  if (word.find("start") != std::string::npos || word.find("begin") != std::string::npos) {
    return ETimeStampMeaning::START;
  }
  return std::nullopt;
}

// A length unit in brackets after the elevation's keyword, before or after
// its number ("Elevation (ft): 350", "Elevation: 350 [m]"), alone or among
// the note's items ("(EGM96, ft)"), as the grammar knows it; empty for none.
std::string BracketedLengthUnit(const std::string& line) {
  std::string lowered = line;
  utilities::ToLowerCase(lowered);
  const std::size_t keyword = lowered.rfind("elev");
  for (std::size_t open = line.find_first_of("([", keyword == std::string::npos ? 0 : keyword);
       open != std::string::npos; open = line.find_first_of("([", open + 1)) {
    const std::size_t close = line.find_first_of(")]", open);
    if (close == std::string::npos) {
      break;
    }
    // Each item of the note on its own ("(EGM96, ft)").
    for (std::size_t from = open + 1; from < close;) {
      const std::size_t end = std::min(line.find_first_of(",;", from), close);
      const std::string item = utilities::Trim(line.substr(from, end - from));
      if (!item.empty() && ParseElevationText("0 " + item)) {
        return item;
      }
      from = end + 1;
    }
  }
  return {};
}

// The elevation field whose number begins at `number` of the line: with
// a sign glued before the number, up to the end of the line's item (a
// tab, semicolon, bar, quote, brace, the file's delimiter, or a comma that
// does not stand between two digits, "250 m, Roughness: 0.03"), its
// padding taken off.
// `line` is the text with hyphen-minus signs, `written` the line as the
// file writes it, whose field is given.
std::string ElevationField(const std::string& written, const std::string& line, std::size_t number, char delimiter) {
  // A sign glued before the number is its own ("+250"); one apart from
  // it may be a dash after the keyword ("Elevation - 40 m").
  const std::size_t begin = number > 0 && (line[number - 1] == '-' || line[number - 1] == '+') ? number - 1 : number;
  std::size_t end = number;
  for (; end < line.size(); ++end) {
    const char c = line[end];
    if (c == ',') {
      if (end > number && IsDigit(line[end - 1]) && end + 1 < line.size() && IsDigit(line[end + 1])) {
        continue;
      }
      break;
    }
    if (c == delimiter || std::string_view("\t;|\"}").find(c) != std::string_view::npos) {
      break;
    }
  }
  // Where each byte of the hyphen-minus text stands in the written line.
  std::vector<std::size_t> writtenAt;
  for (std::size_t at = 0; at < written.size();) {
    writtenAt.push_back(at);
    std::size_t length = 1;
    for (const std::string_view minus : MinusSigns()) {
      if (written.compare(at, minus.size(), minus) == 0) {
        length = minus.size();
        break;
      }
    }
    at += length;
  }
  writtenAt.push_back(written.size());
  if (writtenAt.size() != line.size() + 1) {
    return HeaderFieldText(std::string_view(line).substr(begin, end - begin), delimiter);
  }
  return HeaderFieldText(std::string_view(written).substr(writtenAt[begin], writtenAt[end] - writtenAt[begin]),
                         delimiter);
}

// The best coordinate of one kind found so far and the length of the
// keyword that named it: a longer keyword ("Latitude" over "Lat ") wins.
struct SCoordinateChoice : SHeaderCoordinate {
  std::size_t m_nKeywordLength = 0;
};

}  // namespace

CColumnLabelRules SFileImportFormatText::GetColumnLabelRules() const { return GetDefaultColumnLabelRules(); }

bool SFileImportFormatText::GivesOwnCoordinates(const SFileTimeSeriesSection& /*section*/) const { return false; }

bool SFileImportFormatText::ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  ProcessHeaderMetadata(section, settings);
  ProcessColumnMetadata(FindHeadingRowLayout(section), section);
  return true;
}

bool SFileImportFormatText::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  const CHeaderPattern latitudePattern(m_headerPatterns.m_sLatitude);
  const CHeaderPattern longitudePattern(m_headerPatterns.m_sLongitude);
  const CHeaderPattern elevationPattern(m_headerPatterns.m_sElevation);
  // The field of an elevation named, one item of the line: quoted whole
  // when it gives no elevation.
  const CHeaderPattern elevationFieldPattern(R"(^.*\belev(?:ation)?\b[^:=,\t0-9]*[:=][ \t,]*([^\t,;"]*?)[ \t,]*$)");
  const CHeaderPattern timeZonePattern(m_headerPatterns.m_sTimeZone);
  const CHeaderPattern meaningPattern(m_headerPatterns.m_sTimeStampMeaning);
  const CHeaderPattern siteDescriptionPattern(m_headerPatterns.m_sSiteDescription);
  const CHeaderPattern projectPattern(m_headerPatterns.m_sProject);
  const CHeaderPattern sitePattern(m_headerPatterns.m_sSite);

  CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  std::string& siteDescription = section.m_columnData.m_sName;
  std::string& project = section.m_columnData.m_sProject;
  CLocation location;
  std::string site;
  SCoordinateChoice latitude;
  SCoordinateChoice longitude;
  std::string passedOverElevation;
  utilities::StringList groups;
  utilities::StringList other;

  const auto offer = [this, &location](SCoordinateChoice& choice, const std::string& keyword, const std::string& value,
                                       bool isLatitude) {
    if (keyword.size() <= choice.m_nKeywordLength) {
      return;
    }
    if (choice.Try(location, value, isLatitude)) {
      choice.m_nKeywordLength = keyword.size();
    } else {
      WriteToLog("Passed over the coordinate " + QuotedHeaderText(value) + " of the header");
    }
  };

  const bool ownCoordinates = GivesOwnCoordinates(section);
  const char delimiter = settings.m_cDelimiter.value;
  std::vector<std::size_t> starts;
  for (const std::string& rawLine : section.m_asHeaderLines) {
    const std::string line = utilities::BoundForRegex(rawLine);
    // The place's fields as the line's cells give them.
    const std::string placeLine = UnquotedHeaderLine(line, delimiter);

    // Coordinates; a line may name both ('Latitude: 40.1 Longitude: -105.2'),
    // and then each value runs on into the other.
    const bool hasLatitude = !ownCoordinates && latitudePattern.Match(placeLine, groups) == 3;
    const bool hasLongitude = !ownCoordinates && longitudePattern.Match(placeLine, other) == 3;
    if (hasLatitude && hasLongitude) {
      std::string latitudeValue = groups[2];
      std::string longitudeValue = other[2];
      std::string& longer = latitudeValue.size() >= longitudeValue.size() ? latitudeValue : longitudeValue;
      const std::string& shorter = &longer == &latitudeValue ? longitudeValue : latitudeValue;
      bool cut = false;
      // The other value ends the line ("Latitude: 45.5 Longitude: 5.5"),
      // so it ends the run-on value too, wherever else it stands in it.
      if (!shorter.empty() && longer.ends_with(shorter)) {
        longer.resize(longer.size() - shorter.size());
        cut = true;
        // The other coordinate's keyword is no part of the value.
        const std::string& keyword = &longer == &latitudeValue ? other[1] : groups[1];
        if (const std::size_t key = longer.rfind(keyword); key != std::string::npos && !keyword.empty()) {
          longer.resize(key);
        }
      }
      offer(latitude, groups[1], HeaderFieldText(latitudeValue, delimiter, cut && &longer == &latitudeValue), true);
      offer(longitude, other[1], HeaderFieldText(longitudeValue, delimiter, cut && &longer == &longitudeValue),
            false);
    } else if (hasLatitude) {
      offer(latitude, groups[1], HeaderFieldText(groups[2], delimiter), true);
    } else if (hasLongitude) {
      offer(longitude, other[1], HeaderFieldText(other[2], delimiter), false);
    }

    // Elevation: the field whose number the first or the second branch
    // found (a format's pattern of one branch counts as well), read whole.
    // The patterns' signs are hyphen-minus: every minus character is one.
    const std::string plainLine = WithHyphenMinus(placeLine);
    starts.clear();
    if (const std::size_t texts = elevationPattern.Match(plainLine, groups, nullptr, &starts); texts == 5 || texts == 3) {
      const bool first = texts == 3 || !groups[1].empty();
      const std::string field = ElevationField(placeLine, plainLine, starts[first ? 1 : 3], delimiter);
      // Without a unit of its own, a unit in brackets after the keyword,
      // or metres.
      const std::string unit = ReadElevationNumber(field) ? BracketedLengthUnit(plainLine) : std::string();
      // Digit grouping is read whole ("1,234 m" and "1 234 m" are 1234 m).
      if (const std::optional<SElevationText> read = ParseElevationText(unit.empty() ? field : field + " " + unit)) {
        const float held = location.GetElevation();
        if (!location.HasElevation() ||
            std::fabs(read->m_fValue - held) > 1e-4f * std::max(std::fabs(read->m_fValue), std::fabs(held))) {
          location.SetElevation(read->m_fValue, read->m_iUnit);
        }
      } else {
        passedOverElevation = field;
      }
    } else if (elevationFieldPattern.Match(placeLine, groups) == 2 && !NamesNoElevation(groups[1])) {
      // An elevation field that holds no number first ("n/a", "about 250").
      passedOverElevation = HeaderFieldText(groups[1], delimiter);
    }

    // Time zone. The pattern admits hours up to 14 only; a longer number
    // ("Time Zone: 15") is not taken for its first digit.
    std::size_t groupEnd = 0;
    if (timeZonePattern.Match(line, groups, &groupEnd) == 2) {
      const bool cutNumber = groupEnd < line.size() && IsDigit(line[groupEnd]);
      const std::optional<std::int32_t> offset =
          cutNumber ? std::nullopt : date_time_functions::ParseTimeZoneText(groups[1]);
      if (offset) {
        config.m_timeZone.Set(offset, EHowValueZidSet::DETECTED);
      } else {
        WriteToLog("Passed over the time zone of the header line " + QuotedHeaderText(line));
      }
    }

    // A name may hold the delimiter ("Location: Hinesburg, VT"); the cells
    // that pad the line ("Project: X,,") are none of it.
    if (siteDescription.empty() && siteDescriptionPattern.Match(line, groups) >= 2) {
      siteDescription = HeaderFieldText(groups.back(), delimiter);
    }
    if (project.empty() && projectPattern.Match(line, groups) >= 2) {
      project = HeaderFieldText(groups.back(), delimiter);
    }
    if (site.empty() && sitePattern.Match(line, groups) >= 2) {
      site = HeaderFieldText(groups.back(), delimiter);
    }
    if (config.m_eTimeStampMeaning.how_value_zid_set != EHowValueZidSet::BY_USER &&
        meaningPattern.Match(line, groups) >= 2) {
      if (const std::optional<ETimeStampMeaning> meaning = MeaningFromWord(groups.back())) {
        config.m_eTimeStampMeaning.Set(*meaning, EHowValueZidSet::DETECTED);
      }
    }
  }

  if (siteDescription.empty()) {
    siteDescription = utilities::Trim(site.empty() ? project : site);
  }
  // An elevation that is no number leaves none, with a word, unless
  // another line gave one.
  if (!passedOverElevation.empty() && !location.HasElevation()) {
    ReportUnreadElevation(passedOverElevation, *this);
  }
  const bool located = !ownCoordinates && SettleHeaderLocation(location, latitude, longitude, *this);
  if (located || location.HasElevation()) {
    section.m_location = location;
  }

  // A time zone named in the heading of the hour column ("Time (UTC+2)").
  if (config.m_timeZone.how_value_zid_set != EHowValueZidSet::DEFAULT) {
    return true;
  }
  const auto hourColumn =
      settings.m_dateTimeConfiguration.value.GetColumnOfPart(date_time_parsing::EDateTimePart::Hour);
  if (hourColumn == date_time_parsing::CDateTimeConfiguration::kNoColumn) {
    return true;
  }
  const auto found = section.m_columnData.m_mapColumns.find(static_cast<std::size_t>(hourColumn));
  if (found == section.m_columnData.m_mapColumns.end()) {
    WriteToLog("The hour column " + std::to_string(hourColumn) + " is not among the columns read");
    return true;
  }
  for (const std::string& heading : found->second.m_asHeaderTexts) {
    if (heading.find("UTC") == std::string::npos) {
      continue;
    }
    config.m_timeZone.Set(0, EHowValueZidSet::DETECTED);
    if (utilities::RegexMatchGroups(utilities::BoundForRegex(heading), ".*(UTC[+-][0-9:]*).*", true, groups) == 2) {
      if (const std::optional<std::int32_t> offset = date_time_functions::ParseTimeZoneText(groups[1])) {
        config.m_timeZone.Set(offset, EHowValueZidSet::DETECTED);
      }
    }
    break;
  }
  return true;
}

}  // namespace aeolyx_engine_lib
