/*
 * Recognises AQ500 text exports by their bracketed tags and takes the delimiter, decimal mark,
 * level heights and column meanings from the header. The delimiter found first is needed later to
 * split the column lists of the level fields. Header keys are searched in file order with a cursor
 * that never goes back, so the order of the searches must follow the order of the lines. The
 * no-data value read from the header is kept in the reader object and used after the import, when
 * sentinels are flagged and the raw battery and temperature values are scaled.
 */
#include "engine/io/import/formats/remote/aq500_format.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/import_auto_flags.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kKeyLinesAtMost = 100;
// These two texts serve twice: ProcessHeader stores them as units, and GetPostImportModification
// looks for them in the column's ID, so they must match the header's wording exactly.
constexpr char kBatteryUnits[] = "V * 100";
constexpr char kTemperatureUnits[] = "deg C * 10";
constexpr char kDecimalKey[] = "^ASCIICode.Decimal=([0-9]+).*";
constexpr char kSeparatorKey[] = "^ASCIICode.Data field separator=([0-9]+).*";
// Fields 1 to 5 hold one column each; the later ones list one column number per level. Three
// levels therefore need 3 * 6 + 5 = 23 columns.
constexpr int kSingleFields = 5;
constexpr int kLastLevelField = 12;
constexpr std::size_t kColumnsPerLevel = 6;

// A character code of a header key, when it reads whole and is below 256.
std::optional<char> ReadCharacterCode(const std::string& text) {
  const std::optional<std::int64_t> code = ReadWholeInteger(text);
  if (!code || *code < 0 || *code >= 256) {
    return std::nullopt;
  }
  // Going through unsigned char keeps codes from 128 to 255 in range of the byte. Code 44 gives a
  // comma, 9 a tab.
  return static_cast<char>(static_cast<unsigned char>(*code));
}

// From the cursor, non-blank lines while fewer than the limit were
// examined: the group of the first line that matches the key.
std::optional<std::string> FindKey(CMemoryMappedImportFile& file, const char* pattern, std::uint64_t& examined) {
  std::string line;
  utilities::StringList groups;
  while (examined < kKeyLinesAtMost && !file.IsPastEnd()) {
    // The count belongs to the caller, so the searches for both keys share one allowance of 100
    // lines.
    ++examined;
    file.ReadLine(line);
    const bool found = utilities::RegexMatchGroups(utilities::BoundForRegex(line), pattern, false, groups) == 2;
    if (found) {
      // Returning before the move to the next line means a following search carries on from here,
      // not from the top; a key that stands earlier is not found.
      return groups[1];
    }
    if (!file.MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return std::nullopt;
}

// The header lines searched one key after the other: each search starts
// at the line where the last successful one stopped.
class CHeaderCursor {
 public:
  explicit CHeaderCursor(const std::vector<std::string>& lines) : m_asLines(lines) {}

  // The groups of the next line that matches the pattern whole, ignoring
  // case; the cursor moves there. Empty when none does.
  utilities::StringList Find(const std::string& pattern) {
    utilities::StringList groups;
    // The line of the last match is tested again, and the cursor moves only on a match. An absent
    // key therefore costs nothing, while a key standing above the last match is out of reach.
    for (std::size_t n = m_nLine; n < m_asLines.size(); ++n) {
      if (utilities::RegexMatchGroups(utilities::BoundForRegex(m_asLines[n]), pattern, false, groups) > 0) {
        m_nLine = n;
        return groups;
      }
    }
    return {};
  }

 private:
  // Refers to the caller's lines without copying them, so they must outlive the cursor and stay
  // unchanged.
  const std::vector<std::string>& m_asLines;
  std::size_t m_nLine = 0;
};

// A level key: absent leaves the value as it is (true), a number that does
// not read gives false.
bool ReadLevelKey(CHeaderCursor& cursor, const char* pattern, float& value) {
  const utilities::StringList groups = cursor.Find(pattern);
  if (groups.size() != 2) {
    return true;
  }
  const std::optional<double> number = ReadWholeDouble(groups[1]);
  // The patterns capture any number of digits, so a long run can exceed what a float holds; the
  // cast below needs it ruled out first.
  if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
    return false;
  }
  value = static_cast<float>(*number);
  return true;
}

// The height with the fewest decimals that show it, at most 3 less its
// order of magnitude and never more than 12.
std::string FormatHeight(float height) {
  // Zero is set apart because its logarithm is minus infinity. For 12.5 the magnitude is 1 and the
  // limit 2 decimals; no decimals fails to read back as 12.5, one decimal does, so "12.5" is
  // returned.
  const int magnitude = height != 0.0f ? static_cast<int>(std::floor(std::log10(std::fabs(height)))) : 0;
  const int most = std::min(12, std::max(0, 3 - magnitude));
  for (int decimals = 0; decimals < most; ++decimals) {
    const std::string text = utilities::FormatFixed(height, decimals);
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == height) {
      return text;
    }
  }
  return utilities::FormatFixed(height, most);
}

// The first rule that matches the whole text, ignoring case, and names a
// type or subtype.
const SColumnLabelRule* ClassifyText(const CColumnLabelRules& rules, const std::string& text) {
  const std::string bounded = utilities::BoundForRegex(text);
  for (const SColumnLabelRule& rule : rules.GetRules()) {
    // A rule with neither a type nor a subtype is passed over even where its pattern matches, so
    // the search goes on to the next.
    if ((rule.m_nMeasurementType != 0 || rule.m_nStatisticSubtype != 0) &&
        utilities::RegexMatch(bounded, rule.m_sPattern, false)) {
      return &rule;
    }
  }
  return nullptr;
}

}  // namespace

CFileTypeTextAQ500::CFileTypeTextAQ500() {
  m_headerPatterns = SHeaderMetadataPatterns{};
  m_headerPatterns.m_sSiteDescription = "^Station site name=(.*)$";
}

// Gives false without a decimal key, even where the delimiter is already known. Values set by the
// format or the user are kept; otherwise decimal code 44 sets the European number style and
// separator code 9 sets a tab.
bool CFileTypeTextAQ500::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& /*scan*/,
                                         CTextFileReadSettings& settings) {
  file.MoveToFirstNonEmptyLine();
  std::uint64_t examined = 0;
  const std::optional<std::string> decimal = FindKey(file, kDecimalKey, examined);
  if (!decimal) {
    return false;
  }
  if (const std::optional<char> mark = ReadCharacterCode(*decimal);
      mark && *mark != '.' && !IsSetByFormatOrUser(settings.m_eNumberStyle.how_value_zid_set)) {
    settings.m_eNumberStyle.Set(shared_constants::ENumberStyle::EUROPEAN, EHowValueZidSet::DETECTED);
  }
  if (const std::optional<std::string> separator = FindKey(file, kSeparatorKey, examined)) {
    if (const std::optional<char> delimiter = ReadCharacterCode(*separator);
        delimiter && !IsSetByFormatOrUser(settings.m_cDelimiter.how_value_zid_set)) {
      settings.m_cDelimiter.Set(*delimiter, EHowValueZidSet::DETECTED);
    }
  }
  // A delimiter set beforehand is enough when the separator key is absent or unreadable. Code 0 is
  // refused, as it yields no usable delimiter.
  return settings.m_cDelimiter.how_value_zid_set != EHowValueZidSet::DEFAULT && settings.m_cDelimiter.value != '\0';
}

bool CFileTypeTextAQ500::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  // Both opening tags must stand in the first 5 lines, and one further sign is required: the name
  // in those lines or the header's end tag within 30.
  return file.ContainsTextInFirstLines("[BOF]", 5) && file.ContainsTextInFirstLines("[BOH]", 5) &&
         (file.ContainsTextInFirstLines("AQ500", 5) || file.ContainsTextInFirstLines("[EOH]", 30));
}

bool CFileTypeTextAQ500::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                           CTimedScanResults& /*scan*/) {
  // From the cursor, over non-blank lines: past the first that begins
  // with the tag, onto the next non-blank line; false without one.
  const auto movePast = [&file](const char* tag) {
    std::string line;
    while (!file.IsPastEnd()) {
      file.ReadLine(line);
      // The result is held until the cursor has moved, because callers want the line after the
      // tag. A tag on the last non-blank line counts as not found.
      const bool found = line.starts_with(tag);
      if (!file.MoveToNextNonEmptyLine()) {
        return false;
      }
      if (found) {
        return true;
      }
    }
    return false;
  };
  file.MoveToFirstNonEmptyLine();
  if (!movePast("[BOH]")) {
    return true;
  }
  // Must come before the search for the data tag, which moves the cursor on. Without a data tag
  // the data start is left as it was; the method gives true either way.
  file.SetFirstLine(file.GetCursor());
  if (movePast("[BOD]")) {
    file.SetDataStart(file.GetCursor());
  }
  return true;
}

// Expects the section's columns to be in the map already, keyed from 0, since their number is
// checked against the levels. False means the site line is absent, a number does not read, or the
// levels do not add up.
bool CFileTypeTextAQ500::ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  CHeaderCursor cursor(section.m_asHeaderLines);
  const utilities::StringList site = cursor.Find(m_headerPatterns.m_sSiteDescription);
  if (site.size() != 2) {
    return false;
  }
  section.m_columnData.m_sName = site[1];

  float levels = 0.0f;
  float lowest = 0.0f;
  float highest = 0.0f;
  float interval = 0.0f;
  const utilities::StringList levelKey = cursor.Find("Number of levels=([0-9]+).*");
  if (levelKey.size() == 2) {
    const std::optional<std::int64_t> count = ReadWholeInteger(levelKey[1]);
    if (!count || *count > std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    levels = static_cast<float>(*count);
  }
  // Each call moves the shared cursor, so these keys are asked for in the order in which the
  // header lists them. An absent no-data key leaves the member at its earlier value.
  if (!ReadLevelKey(cursor, R"(Lowest level\(LL m\)=([0-9]+).*)", lowest) ||
      !ReadLevelKey(cursor, R"(Highest level\(HL m\)=([0-9]+).*)", highest) ||
      !ReadLevelKey(cursor, R"(Interval\(m\)=([0-9]+).*)", interval) ||
      !ReadLevelKey(cursor, "No data=([0-9]+).*", m_fNoDataValue)) {
    return false;
  }
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  // With 3 levels from 50 m at an interval of 25 m the highest must be (3 - 1) * 25 + 50 = 100.
  // The keys are whole numbers, so the exact comparison holds for ordinary heights. With every
  // level key absent, all values are 0 and exactly five columns pass.
  if ((levels - 1.0f) * interval + lowest != highest ||
      static_cast<double>(levels) * kColumnsPerLevel + kSingleFields != static_cast<double>(columns.size())) {
    return false;
  }
  const CColumnLabelRules rules = GetColumnLabelRules();

  for (int field = 1; field <= kSingleFields; ++field) {
    const auto found = columns.find(static_cast<std::size_t>(field - 1));
    if (found == columns.end()) {
      continue;
    }
    // The name runs to the first closing bracket and so keeps its unit, as in "Battery voltage (V
    // * 100)". GetPostImportModification relies on that text to know which columns to scale.
    const utilities::StringList groups = cursor.Find("Data field " + std::to_string(field) + R"(: ([^)]*\)).*)");
    SColumnDataAndMetaData& column = found->second;
    if (groups.size() != 2 || column.m_sColumnID == kSkippedColumnID) {
      continue;
    }
    column.m_sColumnID = groups[1];
    const SColumnLabelRule* rule = ClassifyText(rules, column.m_sColumnID);
    if (rule == nullptr) {
      continue;
    }
    column.m_nMeasurementType = rule->m_nMeasurementType;
    column.m_nStatisticSubtype = rule->m_nStatisticSubtype;
    const auto type = static_cast<EMeasurementType>(rule->m_nMeasurementType);
    if (type == EMeasurementType::PRES) {
      column.m_nUnits = ToCode(EUnit::HECTOPASCALS);
    } else if (type == EMeasurementType::OTHER) {
      // The values are still multiples at this point, so the unit stays a text until they are
      // scaled after the import.
      if (column.m_sColumnID.find("Battery") != std::string::npos) {
        column.m_sUnits = kBatteryUnits;
      } else if (column.m_sColumnID.find("Temperature") != std::string::npos) {
        column.m_sUnits = kTemperatureUnits;
      }
    } else {
      column.m_nUnits = GetDefaultUnitOfColumnType(rule->m_nMeasurementType);
    }
  }

  const char delimiter = settings.m_cDelimiter.value;
  for (int field = kSingleFields + 1; field <= kLastLevelField; ++field) {
    // The first group is the list of column numbers, starting with the field's own, and the second
    // the description.
    const utilities::StringList groups = cursor.Find("Data field (" + std::to_string(field) + "[^:]+): (.*)");
    if (groups.size() != 3) {
      continue;
    }
    std::string description = groups[2];
    if (const std::size_t at = description.find("(LL to HL)"); at != std::string::npos) {
      description.resize(at);
    }
    const SColumnLabelRule* rule = ClassifyText(rules, description);
    if (rule == nullptr) {
      continue;
    }
    const utilities::StringList pieces = utilities::SplitAtCharacter(groups[1], delimiter);
    for (std::size_t level = 0; level < pieces.size(); ++level) {
      const std::optional<std::int64_t> number = ReadWholeInteger(pieces[level]);
      // Column numbers start at 1 and map keys at 0. Testing for at least 1 first keeps a 0 from
      // wrapping round to a huge key.
      const auto found = number && *number >= 1 ? columns.find(static_cast<std::size_t>(*number - 1)) : columns.end();
      if (found == columns.end()) {
        WriteToLog("Passed over the column number '" + pieces[level] + "' of the data field " + std::to_string(field));
        continue;
      }
      SColumnDataAndMetaData& column = found->second;
      column.m_nMeasurementType = rule->m_nMeasurementType;
      column.m_nStatisticSubtype = rule->m_nStatisticSubtype;
      // The height comes from the place in the list, not from the column number: with 50 m lowest
      // and 25 m between levels, the third entry is at 100 m. A number passed over still uses up
      // its level.
      column.m_fHeight = static_cast<float>(level) * interval + lowest;
      column.m_nHeightUnit = ToCode(EUnit::METRES);
      column.m_sColumnID = description + " " + FormatHeight(column.m_fHeight) + "m";
      if (description.find("m/s") != std::string::npos) {
        column.m_nUnits = ToCode(EUnit::METRES_PER_SECOND);
      } else if (description.find("degrees") != std::string::npos) {
        column.m_nUnits = ToCode(EUnit::DEGREES);
      } else if (description.find("Quality") != std::string::npos) {
        column.m_nUnits = ToCode(EUnit::UNITLESS);
      }
    }
  }
  return true;
}

// Each rule gives a type code, a statistic code and a pattern. ClassifyText takes the first match,
// and the anchors at the start keep "Std-Speed" from being taken for "Speed".
CColumnLabelRules CFileTypeTextAQ500::GetColumnLabelRules() const {
  return CColumnLabelRules({
      {3, 1, "^Speed.*$"},
      {3, 2, "^Std-Speed.*$"},
      {5, 1, "^Dir degrees.*$"},
      {4, 1, "^Vertical velocity.*$"},
      {4, 2, "^[Ss]td-w.*$"},
      {8, 1, "^Humidity sensor.*$"},
      {7, 1, "^Pressure sensor.*$"},
      {1, 1, "^Quality.*$"},
      {2, 1, "^(?:Battery voltage|Temperature sensor).*$"},
  });
}

std::shared_ptr<IModSettings> CFileTypeTextAQ500::GetPostImportModification(CDataset& dataset) {
  // Flagging has to precede the scaling below: a no-data value of 9999 in a battery column would
  // become 99.99 and no longer be recognised.
  if (const std::shared_ptr<IModSettings> flags = MakeSentinelFlagging(dataset, {m_fNoDataValue})) {
    ApplyImportAutoFlags(dataset, *flags, GetReceiver());
  }
  CDataFrame& frame = *dataset.m_pDataFrame;
  std::vector<CDataColumn*> raw;
  for (CDataColumn* column : frame.GetColumns()) {
    if (utilities::RegexMatch(utilities::BoundForRegex(column->GetID()),
                              "^(?:Battery voltage.*|Temperature sensor.*)", true)) {
      raw.push_back(column);
    }
  }
  if (raw.empty()) {
    return {};
  }
  CDataFrameChangerComplete frameChanger(frame);
  for (CDataColumn* column : raw) {
    const bool battery = column->GetID().find(kBatteryUnits) != std::string::npos;
    // A column whose ID lacks the multiplied unit is left as imported, since its values are not
    // known to be multiples.
    if (!battery && column->GetID().find(kTemperatureUnits) == std::string::npos) {
      continue;
    }
    const float factor = battery ? 0.01f : 0.1f;
    {
      // The inner block ends this changer before the one for the configuration opens on the same
      // column.
      CDataColumnChangerForSettingDataPoints values(*column);
      for (float& value : values.GetValues()) {
        // A scaled missing marker would no longer equal MissingValue and would pass for a reading.
        // Of real values, 1250 becomes 12.5 V and 215 becomes 21.5 degrees.
        if (value != MissingValue) {
          value *= factor;
        }
      }
    }
    CDataColumnChangerForConfigChanges config(*column);
    config.SetType(ToCode(battery ? EMeasurementType::BATTV : EMeasurementType::TMP));
    config.SetUnits(SUnits{ToCode(battery ? EUnit::VOLTS : EUnit::DEGREES_CELSIUS), std::string()});
  }
  // The flags and the scaling are already applied to the dataset, so no modification is handed
  // back.
  return {};
}

}  // namespace aeolyx_engine_lib
