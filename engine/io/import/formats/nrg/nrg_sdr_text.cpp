// The SDR text file of NRG Symphonie loggers: nine-line channel blocks in
// the header, columns named CH<channel>Avg, CH<channel>SD ...
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/skipped_header_items.h"
#include "engine/io/import/formats/nrg/nrg_labels.h"
#include "engine/io/import/formats/nrg/nrg_sdr_formats.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The lines are found by their distance from the "Channel #" line: type 1, description 2, serial
// number 4, height 5, scale 6, offset 7, units 8. The line at distance 3 is not read.
constexpr std::size_t kBlockLines = 9;
// Stands in the label for a height that was not read. While a block is applied it also marks such
// a column, whose stored height of 0 would otherwise look like a real one.
constexpr const char* kNoHeightLabel = "10";

// What one channel block of the header says.
struct SSdrChannel {
  std::int32_t m_nChannel = 0;
  // With -1 the column keeps the measurement type it already had.
  std::int32_t m_nNrgType = -1;
  std::string m_sDescription;
  std::string m_sSerialNumber;
  // Negative until a height is read. The height patterns accept digits and dots but no sign, so a
  // height that was read is not negative.
  float m_fHeight = -1.0f;
  std::string m_sHeightText;
  std::int32_t m_nHeightUnit = 0;
  float m_fScale = 1.0f;
  float m_fOffset = 0.0f;
  std::string m_sUnits;
};

std::regex Pattern(const char* pattern, bool ignoreCase = false) {
  return std::regex(pattern, ignoreCase ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript);
}

// Group 1 (and 2) of a whole-line match of line `index`; false for a line
// beyond the header.
bool MatchLine(const std::vector<std::string>& lines, std::size_t index, const std::regex& pattern, std::smatch& match,
               std::string& bounded) {
  if (index >= lines.size()) {
    return false;
  }
  // The groups in `match` point into this string, so the caller owns it and must copy what it
  // needs before the next call overwrites it.
  bounded = utilities::BoundForRegex(lines[index]);
  return std::regex_match(bounded, match, pattern);
}

// A number of the block; nothing when the text does not read as one.
std::optional<float> ReadSdrNumber(const std::string& text) {
  const double number = utilities::StringToDouble(text);
  // The limit lies below the largest float, about 3.4e38, which keeps the cast in range.
  if (!std::isfinite(number) || std::fabs(number) > 3.0e38) {
    return std::nullopt;
  }
  return static_cast<float>(number);
}

// The type an anemometer or analog channel's description names; when no
// rule names one, the quantity of its unit. `type` stays otherwise.
void TypeFromDescription(const CColumnLabelRules& rules, const std::string& description, std::int32_t units,
                         std::int32_t& type) {
  // The first matching rule decides. "NRG #40 Anem, m/s" gives 3 through "#40"; "Custom sensor"
  // with units "V" matches no rule, and the quantity of its unit leads to 16.
  for (const SColumnLabelRule& rule : rules.GetRules()) {
    if (!utilities::RegexMatch(utilities::BoundForRegex(description), rule.m_sPattern, false)) {
      continue;
    }
    if (rule.m_nMeasurementType != 0) {
      type = rule.m_nMeasurementType;
      return;
    }
    // A description that reads like a column name, such as "CH1Avg", clears the type and does not
    // fall back to the units.
    if (rule.m_nStatisticSubtype != 0) {
      type = 0;
      return;
    }
    break;
  }
  // Quantity codes of units on the left, measurement types on the right. A quantity that is not
  // listed leaves the type as it was.
  static const std::map<std::int32_t, std::int32_t> kTypeOfQuantity = {{2, 3}, {4, 6},  {5, 5},
                                                                       {6, 7}, {9, 12}, {10, 16}};
  if (const auto found = kTypeOfQuantity.find(utilities::GetUnitCategory(units)); found != kTypeOfQuantity.end()) {
    type = found->second;
  }
}

}  // namespace

bool CFileTypeTextSDRText::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("SDR", 5);
}

bool CFileTypeTextSDRText::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                             CTimedScanResults& /*scan*/) {
  return LocateDateTimeLabelLine(file);
}

// One table serves two inputs: the rows with a type are for sensor descriptions, the rows with
// type 0 take the statistic from column names, so "CH1SD" gives 2. Both loops over it stop at the
// first match, so the order counts: "vertical anemometer" gives 4 and not 3, because the row with
// "vert" comes first.
CColumnLabelRules CFileTypeTextSDRText::GetColumnLabelRules() const {
  return CColumnLabelRules({
      {4, 0, "^.*(vert|young).*$"},
      {3, 0, "^.*(#40|anem|windsensor|speed|m/s|mph|km/hr|(vect.*100|100.*vect)).*$"},
      {5, 0, "^.*(wind vane|#200p|vane).*$"},
      {6, 0, "^.*(temp|tmp).*$"},
      {7, 0, "^.*(pressure|baro|BP |BP-).*$"},
      {8, 0, "^.*(humidity|%rh|rh).*$"},
      {16, 0, "^.*(volt).*$"},
      {12, 0, "^.*(pyra).*$"},
      {18, 0, "^.*(rain).*$"},
      {0, 1, "^CH([0-9]+)Avg$"},
      {0, 2, "^CH([0-9]+)SD$"},
      {0, 3, "^CH([0-9]+)Min$"},
      {0, 4, "^CH([0-9]+)Max$"},
  });
}

bool CFileTypeTextSDRText::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  // The separator may hold neither signs nor digits, or it would swallow the minus. "Time offset
  // (hrs)\t-05:00" splits into "-" and "05:00" and is parsed as "UTC-05:00", which is -300
  // minutes. A missing sign counts as plus.
  static const std::regex offsetLine = Pattern(R"(Time offset[^0-9+\-]+([+-]?)([0-9:]+).*)", true);
  std::smatch match;
  for (const std::string& line : section.m_asHeaderLines) {
    const std::string bounded = utilities::BoundForRegex(line);
    if (!std::regex_match(bounded, match, offsetLine)) {
      continue;
    }
    const std::string sign = match[1].length() == 0 ? std::string("+") : match[1].str();
    const std::optional<std::int32_t> offset = date_time_functions::ParseTimeZoneText("UTC" + sign + match[2].str());
    auto& zone = settings.m_timeSeriesConfig.m_timeZone;
    if (offset && zone.how_value_zid_set != EHowValueZidSet::BY_USER) {
      zone.Set(offset, EHowValueZidSet::FILETYPE);
    } else if (!offset) {
      WriteToLog("Passed over the time offset of the header line '" + std::string(utilities::CutUtf8(line, 80)) + "'");
    }
    // The first matching line ends the search, even when its offset did not parse or the user's
    // zone was kept.
    break;
  }
  return true;
}

// Works in passes that build on each other. The blocks are copied to their columns first, leaving
// only a key such as "Speed 60" in the label. Then columns without a sensor are removed, and last
// the remaining ones get letters by key and their full labels. Removing before lettering keeps a
// dropped column from using up a letter.
void CFileTypeTextSDRText::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/, SFileTimeSeriesSection& section) {
  static const std::regex channelLine = Pattern("^Channel #[,\t]([0-9]+)");
  static const std::regex typeLine = Pattern("^Type[\t,]([0-9]+)");
  static const std::regex descriptionLine = Pattern("^Description[\t,](.+)");
  static const std::regex serialLine = Pattern("^Serial Number[\t,](.+)");
  static const std::regex heightWithText = Pattern(R"(^Height[\t,]([0-9.]+)[ \t]*([^\t ]+).*)");
  static const std::regex heightOnly = Pattern(R"(^Height[ \t,]*([0-9\.]+))");
  static const std::regex heightTextOnly = Pattern(R"(^Height[ \t,]*([^\t\. 0-9]+))");
  static const std::regex scaleLine = Pattern(R"(^Scale Factor[\t,]([0-9.\-+]+))");
  static const std::regex offsetLine = Pattern(R"(^Offset[\t,]([0-9.\-+]+))");
  static const std::regex unitsLine = Pattern("^Units[\t,](.+)");

  const CColumnLabelRules rules = GetColumnLabelRules();
  const std::vector<std::string>& lines = section.m_asHeaderLines;
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  std::optional<std::int32_t> fixedHeightUnit;
  // Keys of the columns that a block was applied to. Only these get letters and full labels; the
  // set is sorted, so letters follow the column order.
  std::set<std::size_t> described;
  std::smatch match;
  std::string bounded;
  CSkippedHeaderItems skipped;
  // On failure the value keeps its default and the line in `bounded` is noted as skipped, so this
  // must run before the next MatchLine replaces that line.
  const auto number = [&skipped, &bounded](const std::string& text, float& value) {
    if (const std::optional<float> read = ReadSdrNumber(text)) {
      value = *read;
    } else {
      skipped.Skip(bounded);
    }
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!MatchLine(lines, i, channelLine, match, bounded)) {
      continue;
    }
    SSdrChannel block;
    const std::optional<float> channel = ReadSdrNumber(match[1].str());
    // The bound of 1e9 keeps the cast to 32 bits in range. Only this one line is passed over; the
    // search for a channel goes on at the next line.
    if (!channel || *channel > 1e9f) {
      skipped.Skip(bounded);
      continue;
    }
    block.m_nChannel = static_cast<std::int32_t>(*channel);
    // A block cut short by the end of the header is reported but still used: MatchLine refuses the
    // lines beyond the end, and their fields keep defaults such as scale 1 and offset 0.
    if (i + kBlockLines > lines.size()) {
      skipped.Skip(bounded);
    }
    if (MatchLine(lines, i + 1, typeLine, match, bounded)) {
      float type = -1.0f;
      number(match[1].str(), type);
      block.m_nNrgType = type <= 1e9f ? static_cast<std::int32_t>(type) : -1;
    }
    if (MatchLine(lines, i + 2, descriptionLine, match, bounded)) {
      block.m_sDescription = match[1].str();
    }
    if (MatchLine(lines, i + 4, serialLine, match, bounded)) {
      block.m_sSerialNumber = match[1].str();
    }
    bool heightAndText = false;
    // The order of the patterns matters. "60 m" gives 60 and "m" here; a lone "3" is too short for
    // this pattern and is read by the second; "--" fits only the third, where the test for dashes
    // turns it away, so neither height nor text is set.
    if (MatchLine(lines, i + 5, heightWithText, match, bounded)) {
      // A height that does not read takes its unit text with it.
      number(match[1].str(), block.m_fHeight);
      heightAndText = block.m_fHeight >= 0.0f;
      block.m_sHeightText = heightAndText ? match[2].str() : std::string();
    } else if (MatchLine(lines, i + 5, heightOnly, match, bounded)) {
      number(match[1].str(), block.m_fHeight);
    } else if (MatchLine(lines, i + 5, heightTextOnly, match, bounded) &&
               match[1].str().find("--") == std::string::npos) {
      block.m_sHeightText = match[1].str();
    }
    if (MatchLine(lines, i + 6, scaleLine, match, bounded)) {
      number(match[1].str(), block.m_fScale);
    }
    if (MatchLine(lines, i + 7, offsetLine, match, bounded)) {
      number(match[1].str(), block.m_fOffset);
    }
    if (MatchLine(lines, i + 8, unitsLine, match, bounded)) {
      block.m_sUnits = match[1].str();
    }
    // The first height written with a unit of length sets the unit of
    // every later block.
    const std::int32_t ownUnit = utilities::GetUnitFromText(block.m_sHeightText);
    if (!fixedHeightUnit && heightAndText && utilities::GetUnitCategory(ownUnit) == ToCode(EUnitQuantity::LENGTH)) {
      fixedHeightUnit = ownUnit;
    }
    block.m_nHeightUnit = fixedHeightUnit ? *fixedHeightUnit : ownUnit;

    // Requiring a non-digit after the number keeps channel 1 from claiming "CH10Avg".
    const std::regex ownColumns("CH" + std::to_string(block.m_nChannel) + "[^0-9]+");
    bool named = false;
    for (auto& [column, record] : columns) {
      if (record.m_asHeaderTexts.empty() ||
          !std::regex_match(utilities::BoundForRegex(record.m_asHeaderTexts.back()), ownColumns)) {
        continue;
      }
      named = true;
      described.insert(column);
      record.m_sColumnID = record.m_asHeaderTexts.back();
      // Kept on the column because the removal pass below reads the description again.
      record.m_asCarriedTexts[0] = block.m_sDescription;
      record.m_sUnits = block.m_sUnits;
      record.m_nUnits = utilities::GetUnitFromText(block.m_sUnits);
      record.m_calibrationEvent.m_sSerialNumber = block.m_sSerialNumber;
      record.m_calibrationEvent.m_sSensorModel.clear();
      record.m_calibrationEvent.m_fScale = block.m_fScale;
      record.m_calibrationEvent.m_fOffset = block.m_fOffset;
      // The channel number later links the SD, Min and Max columns to the mean of the same
      // channel.
      record.m_nFamily = block.m_nChannel;
      record.m_sHeightText = block.m_sHeightText;
      record.m_nHeightUnit = block.m_nHeightUnit;
      record.m_sLabel.clear();
      if (block.m_fHeight >= 0.0f) {
        record.m_fHeight = block.m_fHeight;
      } else {
        record.m_fHeight = 0.0f;
        record.m_sLabel = kNoHeightLabel;
      }
      // Types 1 and 4 do not settle the quantity, so the description or the units must; other
      // codes besides 3 leave the column's type unchanged.
      if (block.m_nNrgType == 1 || block.m_nNrgType == 4) {
        TypeFromDescription(rules, block.m_sDescription, record.m_nUnits, record.m_nMeasurementType);
      } else if (block.m_nNrgType == 3) {
        record.m_nMeasurementType = ToCode(EMeasurementType::WD);
      }
      for (const SColumnLabelRule& rule : rules.GetRules()) {
        if (utilities::RegexMatch(utilities::BoundForRegex(record.m_sColumnID), rule.m_sPattern, true)) {
          record.m_nStatisticSubtype = rule.m_nStatisticSubtype;
          break;
        }
      }
      const std::string key = GetNrgMeasurementTypeName(record.m_nMeasurementType);
      // The unit text stays out of this key and is added at the end. Sensors at "60 m" and "60 ft"
      // therefore share "Speed 60" and are told apart by letters too.
      record.m_sLabel = record.m_sLabel == kNoHeightLabel ? key + " " + kNoHeightLabel
                                                          : key + " " + FormatNrgHeight(record.m_fHeight);
    }
    if (!named) {
      skipped.Skip(lines[i]);
    }
    // Eight here and one from the loop step lead past the nine lines of the block.
    i += kBlockLines - 1;
  }
  skipped.Report(*this);

  // Channels without a sensor.
  for (auto it = columns.begin(); it != columns.end();) {
    SColumnDataAndMetaData& column = it->second;
    // A column without values always goes. Otherwise two of three signs are needed: a vane
    // described "No Sensor" that has a type and data shows one and stays, while an uninstalled
    // channel without a type shows two and goes. Columns that no block describes are tested as
    // well.
    bool remove = !column.m_pValues;
    if (!remove) {
      const int noSensor = utilities::RegexMatch(utilities::BoundForRegex(column.m_asCarriedTexts[0]),
                                                 "(No SCM Installed|No Sensor)", false)
                               ? 1
                               : 0;
      const int untyped = column.m_nMeasurementType == 0 ? 1 : 0;
      const int allMissing = !column.m_pValues->empty() && column.GetStats().m_fMissingFraction >= 1.0f ? 1 : 0;
      remove = noSensor + untyped + allMissing >= 2;
    }
    if (remove) {
      // Must come before the erase, which ends the life of `it->first`. The passes below look up
      // each key with at(), which would throw for a removed column.
      described.erase(it->first);
      it = columns.erase(it);
    } else {
      ++it;
    }
  }

  // Letters tell apart the sensors of one label key: "Speed 60m A", "Speed 60m B".
  std::map<std::size_t, std::int32_t> letters;
  std::map<std::string, std::vector<std::size_t>> meansByKey;
  for (const std::size_t c : described) {
    if (columns.at(c).m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN)) {
      meansByKey[columns.at(c).m_sLabel].push_back(c);
    }
  }
  for (const auto& [key, means] : meansByKey) {
    // A mean that is alone with its key gets no letter.
    if (means.size() > 1) {
      std::int32_t letter = 0;
      for (const std::size_t c : means) {
        letters[c] = ++letter;
      }
    }
  }
  for (const std::size_t c : described) {
    const SColumnDataAndMetaData& column = columns.at(c);
    if (column.m_nFamily < 0 || column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN)) {
      continue;
    }
    // The other statistics take the letter of their channel's mean: with "A" for CH1Avg, CH1SD
    // gets "A" as well. Without a lettered mean they stay at 0, which stands for no letter.
    for (const std::size_t m : described) {
      const SColumnDataAndMetaData& mean = columns.at(m);
      if (mean.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN) && mean.m_nFamily == column.m_nFamily) {
        letters[c] = letters[m];
        break;
      }
    }
  }
  for (const std::size_t c : described) {
    SColumnDataAndMetaData& column = columns.at(c);
    std::string label = column.m_sLabel + column.m_sHeightText;
    // Letter 1 becomes 'A' (64 + 1) and 26 becomes 'Z'; sensors beyond the 26th get none.
    if (const std::int32_t letter = letters[c]; letter > 0 && letter < 27) {
      label += " ";
      label += static_cast<char>(64 + letter);
    }
    static constexpr const char* kSuffixes[] = {"", "", " SD", " Min", " Max"};
    // The statistic code is the index, so a mean gets no suffix. For CH1SD the parts are "Speed
    // 60", "m", " A" and " SD", giving "Speed 60m A SD".
    if (column.m_nStatisticSubtype >= 2 && column.m_nStatisticSubtype <= 4) {
      label += kSuffixes[column.m_nStatisticSubtype];
    }
    column.m_sLabel = std::move(label);
  }
}

}  // namespace aeolyx_engine_lib
