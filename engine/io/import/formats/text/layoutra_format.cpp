/*
 * Recognises MM files by their first line and gives their columns a meaning from the header alone.
 * The calls build on each other: IsFileTypeByHeader stores the version, ProcessHeaderMetadata the
 * heights, and ProcessColumnMetadata combines both to number the column groups.
 * GetPostImportModification then relies on the measurement types set there to find the turbulence
 * columns. It flags the invalid values itself and returns the scaling for the caller to apply.
 */
#include "engine/io/import/formats/text/layoutra_format.h"

#include <charconv>
#include <cmath>

#include "engine/editing/flags/import_auto_flags.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Columns 0 to 4 hold the date and time.
constexpr std::size_t kFirstGroupColumn = 5;
constexpr std::int64_t kMostHeights = 9;
constexpr float kInvalidValue = -999.0f;
constexpr float kPercentToFraction = 0.01f;

struct SGroupEntry {
  EMeasurementType m_eType;
  EUnit m_eUnit;
};

// The order is that of the columns within a height's group. Humidity must stay last, because the
// shorter group is made by leaving off the final entry.
constexpr SGroupEntry kGroup[] = {
    {EMeasurementType::HWS, EUnit::METRES_PER_SECOND}, {EMeasurementType::WD, EUnit::DEGREES},
    {EMeasurementType::TMP, EUnit::DEGREES_CELSIUS},   {EMeasurementType::AIR_DENSITY, EUnit::KILOGRAMS_PER_CUBIC_METRE},
    {EMeasurementType::TI, EUnit::UNITLESS},           {EMeasurementType::RH, EUnit::PERCENT},
};

// Checks the characters and not the form: "1-2.3" passes for digits, dot and minus. Empty text
// fails.
bool IsMadeOf(std::string_view text, std::string_view characters) {
  return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

// The length of the leading run of the characters.
std::size_t LeadingRun(std::string_view text, std::string_view characters) {
  const std::size_t end = text.find_first_not_of(characters);
  return end == std::string_view::npos ? text.size() : end;
}

// A delimiter counts only once something has set it; until then, or when it is the zero character,
// a comma is assumed.
char DelimiterOf(const CTextFileReadSettings& settings) {
  const char d = settings.m_cDelimiter.value;
  return settings.m_cDelimiter.how_value_zid_set != EHowValueZidSet::DEFAULT && d != '\0' ? d : ',';
}

// Looks for a parser that reads exactly this one part, so that a column holding just the year does
// not get one that expects a whole date. Without a match the result is a default parser.
date_time_parsing::SDateTimeParser ComponentParser(date_time_parsing::EDateTimePart part) {
  for (const date_time_parsing::SDateTimeParser& parser : date_time_parsing::GetComponentParsers()) {
    if (parser.m_aeParts.size() == 1 && parser.m_aeParts.front() == part) {
      return parser;
    }
  }
  return {};
}

}  // namespace

bool CFileTypeTextLayoutraMM::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) {
  // An empty file has no first line to read, so it is turned down before the position is moved.
  if (!file.IsOpen() || file.GetFirstChar() == nullptr || file.GetFirstChar() >= file.GetEnd()) {
    return false;
  }
  file.MoveToLineAt(file.GetFirstChar());
  std::string line;
  file.ReadLine(line);
  // Zero bytes, such as those between the letters of two-byte text, would keep the start from
  // matching.
  utilities::RemoveCharacter(line, '\0');
  const std::string start = std::string("MM") + DelimiterOf(settings);
  if (!line.starts_with(start)) {
    return false;
  }
  const std::string_view rest = std::string_view(line).substr(start.size());
  // For "MM,3.1,x" the rest is "3.1,x" and the run is three characters long, giving version "3.1".
  // For "MM,v2" the run is empty and the file is not claimed.
  const std::size_t version = LeadingRun(rest, "0123456789.");
  if (version == 0) {
    return false;
  }
  m_sVersion = std::string(rest.substr(0, version));
  return true;
}

// The section's location and the date-time settings are written only after at least one height has
// been found, so a false result leaves both as they were.
bool CFileTypeTextLayoutraMM::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  const std::vector<std::string>& lines = section.m_asHeaderLines;
  const char d = settings.m_cDelimiter.value;
  CLocation location;
  std::size_t room = 0;
  utilities::StringList pieces;
  if (lines.size() > 1 && utilities::SplitAtCharacter(lines[1], pieces, d, false) >= 3 &&
      IsMadeOf(pieces[0], "0123456789.-") && IsMadeOf(pieces[1], "0123456789.-")) {
    const std::size_t digits = LeadingRun(pieces[2], "0123456789");
    SHeaderCoordinate longitude;
    SHeaderCoordinate latitude;
    // Longitude stands first in the line; the last argument tells the two apart, true for
    // latitude.
    longitude.Read(location, pieces[0], false);
    latitude.Read(location, pieces[1], true);
    SettleHeaderLocation(location, latitude, longitude, *this);
    std::int64_t count = 0;
    const char* begin = pieces[2].data();
    const auto [end, error] = std::from_chars(begin, begin + digits, count);
    // Text after the digits of the count is ignored. A number too large for the type sets the
    // error, and a count outside 1 to 9 leaves room at 0, so no heights are read.
    if (digits > 0 && error == std::errc() && count >= 1 && count <= kMostHeights) {
      room = static_cast<std::size_t>(count);
    }
  }
  // Exactly as many heights as the second line announces.
  if (room > 0 && lines.size() > 2 && utilities::SplitAtCharacter(lines[2], pieces, d, false) >= room) {
    // The last height may have text after its number, the earlier ones may not. With two heights,
    // "80,60 m" is accepted, while "80 m,60" gives none at all.
    bool matches = LeadingRun(pieces[room - 1], "0123456789.") > 0;
    for (std::size_t i = 0; i + 1 < room && matches; ++i) {
      matches = IsMadeOf(pieces[i], "0123456789.");
    }
    for (std::size_t i = 0; i < room && matches; ++i) {
      const std::string_view text =
          std::string_view(pieces[i]).substr(0, LeadingRun(pieces[i], "0123456789."));
      float height = 0.0f;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), height);
      // The number must use up the whole run, so "1.2.3" is not taken as 1.2.
      if (error == std::errc() && end == text.data() + text.size() && std::isfinite(height) && height > 0.0f) {
        m_afHeights.push_back(height);
      }
    }
  }
  if (m_afHeights.empty()) {
    return false;
  }
  section.m_location = location;
  // A configuration chosen by the user stays. Otherwise each of the five columns gets a single
  // fixed part, which leaves no doubt about the order of day and month.
  if (settings.m_dateTimeConfiguration.how_value_zid_set != EHowValueZidSet::BY_USER) {
    using date_time_parsing::EDateTimePart;
    date_time_parsing::CDateTimeConfiguration configuration;
    const EDateTimePart parts[] = {EDateTimePart::Year, EDateTimePart::Month, EDateTimePart::DayOfMonth,
                                   EDateTimePart::Hour, EDateTimePart::Minute};
    for (std::int64_t column = 0; column < 5; ++column) {
      configuration[column].m_parser1 = ComponentParser(parts[column]);
    }
    settings.m_dateTimeConfiguration.Set(configuration, EHowValueZidSet::FILETYPE);
    settings.m_bAmbiguousDates = false;
  }
  return true;
}

void CFileTypeTextLayoutraMM::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/,
                                                    SFileTimeSeriesSection& section) {
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  // A version that starts with '3' has six columns per height, any other five. With heights 80 and
  // 60, version 2 puts them at columns 5 to 9 and 10 to 14, version 3.1 at 5 to 10 and 11 to 16.
  const std::size_t groupSize = !m_sVersion.empty() && m_sVersion.front() == '3' ? 6 : 5;
  std::size_t number = kFirstGroupColumn;
  for (const float height : m_afHeights) {
    for (std::size_t entry = 0; entry < groupSize; ++entry) {
      // The index operator adds a column that the section does not have yet, so the groups are
      // complete even where the data are narrower.
      SColumnDataAndMetaData& column = columns[number++];
      column.m_nUnits = ToCode(kGroup[entry].m_eUnit);
      column.m_fHeight = height;
      column.m_nMeasurementType = ToCode(kGroup[entry].m_eType);
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      if (!column.m_asHeaderTexts.empty()) {
        column.m_sColumnID = column.m_asHeaderTexts.front();
      }
    }
  }
  // Covers the columns outside the groups, such as the date and time; an ID that is already set is
  // kept.
  for (auto& [n, column] : columns) {
    if (column.m_sColumnID.empty() && !column.m_asHeaderTexts.empty()) {
      column.m_sColumnID = column.m_asHeaderTexts.front();
    }
  }
}

std::shared_ptr<IModSettings> CFileTypeTextLayoutraMM::GetPostImportModification(CDataset& dataset) {
  SImportAutoFlagValues values;
  values.m_afInvalidData = {kInvalidValue};
  // The sentinel is flagged before the scale would move it off -999.
  if (const std::shared_ptr<IModSettings> flags =
          CreateImportAutoFlagSettings(dataset.m_pDataFrame->GetFlagManager(), values)) {
    // The flags are applied here and now, unlike the scale, because the caller applies only what
    // is returned.
    const std::shared_ptr<IModResults> applied = ApplyImportAutoFlags(dataset, *flags, GetReceiver());
    // The cast gives null for a missing result as well as for one of another type, so the status
    // appears only when points were flagged.
    if (const auto* flagged = dynamic_cast<const CModResultsExecuteFlagRules*>(applied.get());
        flagged != nullptr && flagged->HasEffect()) {
      std::string count = std::to_string(flagged->CountNewlyFlagged());
      utilities::InsertDigitGrouping(count, true);
      ReportStatus("Automatically flagged " + count + " data points");
    }
  }
  auto scale = std::make_shared<CModSettingsApplyScaleAndOffset>();
  scale->m_idDataset = dataset.m_sDatasetID;
  for (const CDataColumn* column : dataset.m_pDataFrame->GetColumns()) {
    if (column->GetMeasurementType() == EMeasurementType::TI) {
      scale->m_asColumnIDs.push_back(column->GetID());
    }
  }
  // Without turbulence columns there is nothing to scale. The flags set above remain.
  if (scale->m_asColumnIDs.empty()) {
    return {};
  }
  // A factor and an offset: 12.5 percent becomes 0.125.
  scale->m_constant = {kPercentToFraction, 0.0f};
  return scale;
}

}  // namespace aeolyx_engine_lib
