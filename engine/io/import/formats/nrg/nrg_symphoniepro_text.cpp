// The SymphoniePRO text export: channel blocks in the header, columns named
// Ch<channel>_<sensor>_<height><unit>_<orientation>_<statistic>_<units>.
#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/skipped_header_items.h"
#include "engine/io/import/formats/nrg/nrg_labels.h"
#include "engine/io/import/formats/nrg/nrg_symphoniepro_formats.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The lines of a cloud export's header within which its logger is named.
constexpr std::uint64_t kCloudExportLoggerLines = 40;

// The lines of a channel block, in the order they are tried.
enum class EBlockLine {
  DATE,
  TYPE,
  DEVICE,
  MEASURAND,
  DESCRIPTION,
  SERIAL,
  HEIGHT,
  BEARING,
  SCALE,
  OFFSET,
  TOTAL_OFFSET,
  UNITS
};

struct SBlockPattern {
  EBlockLine m_eLine;
  std::regex m_regex;
};

// The patterns are compiled once, on the first call, and shared by every later block. Each one is
// anchored at the line's start and holds its label with the tab, so "Total Direction Offset:"
// cannot be taken for "Offset:". A line whose label has no value after the tab matches nothing and
// leaves the record as it was.
const std::vector<SBlockPattern>& BlockPatterns() {
  static const std::vector<SBlockPattern> patterns = [] {
    const auto make = [](EBlockLine line, const char* pattern) {
      return SBlockPattern{line, std::regex(pattern, std::regex::ECMAScript)};
    };
    return std::vector<SBlockPattern>{
        make(EBlockLine::DATE, "^Effective Date:\t([0-9 -:T]+).*"),
        make(EBlockLine::TYPE, "^Type:\t(.+)"),
        make(EBlockLine::DEVICE, "^Device:\t(.+)"),
        make(EBlockLine::MEASURAND, "^Measurand:\t(.+)"),
        make(EBlockLine::DESCRIPTION, "^Description:\t(.+)"),
        make(EBlockLine::SERIAL, "^Serial Number:\t(.+)"),
        make(EBlockLine::HEIGHT, "^Height:\t([0-9.]+).*"),
        make(EBlockLine::BEARING, "^Bearing:\t([0-9.]+).*"),
        make(EBlockLine::SCALE, "^Scale Factor:\t([0-9.\\-+]+).*"),
        make(EBlockLine::OFFSET, "^Offset:\t([0-9.\\-+]+).*"),
        make(EBlockLine::TOTAL_OFFSET, "^Total Direction Offset:\t([0-9.\\-+]+).*"),
        make(EBlockLine::UNITS, "^Units:\t(.+)"),
    };
  }();
  return patterns;
}

// The channel number of a channel line; none for another line.
std::optional<std::int32_t> ChannelOfLine(const std::string& line) {
  static const std::regex channel("^(Channel:\t([0-9]+)).*", std::regex::ECMAScript);
  std::smatch match;
  // The match holds iterators into this string, so it needs a name and must live until group 2 has
  // been copied out.
  const std::string bounded = utilities::BoundForRegex(line);
  if (!std::regex_match(bounded, match, channel)) {
    return std::nullopt;
  }
  const double number = utilities::StringToDouble(match[2].str());
  // The cast below is undefined for a number outside the range of int32. The digits may be of any
  // length, and 1e9 lies well under the limit of 2147483647.
  if (!std::isfinite(number) || number > 1e9) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

// The next channel line at or after `from`; the end of the lines when none.
std::size_t FindChannelLine(const std::vector<std::string>& lines, std::size_t from) {
  while (from < lines.size() && !ChannelOfLine(lines[from])) {
    ++from;
  }
  return from;
}

std::string TrimmedText(const std::string& text) { return utilities::Trim(text); }

// Only the text is lowered, in its own copy, so callers must give the part in lower case, as in
// "_gust_".
bool ContainsIgnoringCase(std::string text, const std::string& part) {
  utilities::ToLowerCase(text);
  return text.find(part) != std::string::npos;
}

// One group of a case-insensitive search in the column ID; empty when the
// pattern does not match.
std::string SearchGroup(const std::string& id, const std::regex& pattern) {
  std::smatch match;
  const std::string bounded = utilities::BoundForRegex(id);
  return std::regex_search(bounded, match, pattern) && match.size() > 1 ? match[1].str() : std::string();
}

// The type of the first type rule that the whole text matches, without
// regard to case; 0 when none does.
std::int32_t TypeOfText(const CColumnLabelRules& rules, const std::string& text) {
  // The order of the rules decides when several fit. Statistic rules carry type 0 and are passed
  // over. "NRG T60 Temp" gives 6, while "Analog" fits no rule and gives 0.
  for (const SColumnLabelRule& rule : rules.GetRules()) {
    if (rule.m_nMeasurementType != 0 && utilities::RegexMatch(utilities::BoundForRegex(text), rule.m_sPattern, false)) {
      return rule.m_nMeasurementType;
    }
  }
  return 0;
}

}  // namespace

// Both markers are searched with their case: "nrg systems" is not taken. In the first kind of
// export they must stand within three lines, so a logger name on the fourth line does not count.
bool CFileTypeTextSymphoniePROText::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                       CTextFileReadSettings& /*settings*/) {
  if (file.ContainsTextInFirstLines("NRG Systems", 3) && file.ContainsTextInFirstLines("SymphoniePRO", 3)) {
    return true;
  }
  // The export of NRG's cloud service writes the same channel blocks after
  // a longer header, which names the logger among its histories.
  return file.ContainsTextInFirstLines("NRG Export Service", 1) &&
         file.ContainsTextInFirstLines("SymphoniePRO", kCloudExportLoggerLines);
}

bool CFileTypeTextSymphoniePROText::LocateHeaderLines(CMemoryMappedImportFile& file,
                                                      CTextFileReadSettings& /*settings*/,
                                                      CTimedScanResults& /*scan*/) {
  return LocateDateTimeLabelLine(file);
}

// Each row is a measurement type, a statistic and a pattern, with 0 for the one it does not tell.
// TypeOfText and StatisticOfId each walk the table in order and take the first fit, so moving a
// row can change the result: a text with both "vert" and "anem" is type 4 because that row stands
// first. "_GustDir_" fits none of the statistic rows.
CColumnLabelRules CFileTypeTextSymphoniePROText::GetColumnLabelRules() const {
  return CColumnLabelRules({
      {4, 0, "^.*(vert|young).*$"},
      {3, 0, "^.*(#40|anem|windsensor|speed|m/s|mph|km/hr|(vect.*100|100.*vect)).*$"},
      {5, 0, "^.*(wind vane|#200p|vane).*$"},
      {6, 0, "^.*(temp|tmp).*$"},
      {7, 0, "^.*(pressure|baro|BP |BP-).*$"},
      {8, 0, "^.*(humidity|%rh|rh).*$"},
      {16, 0, "^(iPackBatt_Avg_V).*$"},
      {12, 0, "^.*(pyra|GHI|irradiance).*$"},
      {18, 0, "^.*(rain).*$"},
      {0, 1, "^Ch([0-9]+)_.*_Avg_.*$"},
      {0, 2, "^Ch([0-9]+)_.*_SD_.*$"},
      {0, 3, "^Ch([0-9]+)_.*_Min_.*$"},
      {0, 4, "^Ch([0-9]+)_.*_(?:Gust|Max)_.*$"},
  });
}

namespace {

// Reads the channel blocks and gives their columns what they describe.
class CSymphonieProChannels {
 public:
  CSymphonieProChannels(const CColumnLabelRules& rules, SFileTimeSeriesSection& section)
      : m_rules(rules), m_section(section) {}

  // Numbers that did not read and channels that name no column.
  const CSkippedHeaderItems& GetSkipped() const { return m_skipped; }

  // Walks the header from channel line to channel line, gathers the blocks of one channel in one
  // record and then writes that record to the channel's columns. A channel number of 0 ends the
  // walk.
  void Run() {
    const std::vector<std::string>& lines = m_section.m_asHeaderLines;
    std::size_t at = FindChannelLine(lines, 0);
    while (at < lines.size()) {
      // The optional holds a value here, since `at` is always a line where FindChannelLine stopped
      // before the end.
      const std::int32_t channel = *ChannelOfLine(lines[at]);
      if (channel < 1) {
        break;
      }
      // A new record for each channel keeps one channel's serial number or height from reaching
      // the next, while the periods of one channel share it.
      SColumnDataAndMetaData record;
      record.m_nFamily = channel;
      // A channel with several calibration periods has one block per period.
      const std::size_t first = at;
      // Only blocks that follow one another are joined. Each turn moves `at` to the next channel
      // line or to the end, so the loop finishes.
      while (at < lines.size() && ChannelOfLine(lines[at]) == channel) {
        const std::size_t next = FindChannelLine(lines, at + 1);
        ReadBlock(lines, at + 1, next, record);
        at = next;
      }
      // A channel without columns is logged once, by its first channel line, however many periods
      // it has.
      if (!Apply(channel, record)) {
        m_skipped.Skip(lines[first]);
      }
    }
  }

 private:
  // Adds one block to the channel's record. Values the block does not give stay as an earlier
  // block of the channel left them, but the date and the total offset flag start anew, so each
  // period needs its own date to become an event.
  void ReadBlock(const std::vector<std::string>& lines, std::size_t begin, std::size_t end,
                 SColumnDataAndMetaData& record) {
    SDateTime date;
    bool totalOffset = false;
    // A reference into the record, not a copy: this is how a later period inherits. If the second
    // block of channel 3 gives only a date and the scale 0.352, its event still has serial number
    // V77 and offset 12.5 from the first.
    CCalibrationEvent& event = record.m_calibrationEvent;
    std::smatch match;
    for (std::size_t i = begin; i < end; ++i) {
      const std::string line = utilities::BoundForRegex(lines[i]);
      for (const SBlockPattern& pattern : BlockPatterns()) {
        if (!std::regex_match(line, match, pattern.m_regex)) {
          continue;
        }
        const std::string value = match[1].str();
        switch (pattern.m_eLine) {
          case EBlockLine::DATE:
            date = date_time_parsing::ParseDateTimeText(TrimmedText(value));
            break;
          case EBlockLine::TYPE: {
            const std::string type = TrimmedText(value);
            // Only these two words settle the type. Another, such as "Analog", leaves it at 0
            // unless an earlier block set it, and Apply then looks further.
            if (utilities::AreEqualIgnoringCase(type, "anemometer")) {
              record.m_nMeasurementType = ToCode(EMeasurementType::HWS);
            } else if (utilities::AreEqualIgnoringCase(type, "vane")) {
              record.m_nMeasurementType = ToCode(EMeasurementType::WD);
            }
            break;
          }
          case EBlockLine::DEVICE:
            // The carried texts have fixed places: 0 for the description, 1 for the device, 2 for
            // the measurand. Apply copies place 0 to the columns, and TypeFromTexts reads all of
            // them.
            record.m_asCarriedTexts[1] = TrimmedText(value);
            break;
          case EBlockLine::MEASURAND:
            record.m_asCarriedTexts[2] = TrimmedText(value);
            break;
          case EBlockLine::DESCRIPTION:
            record.m_asCarriedTexts[0] = TrimmedText(value);
            break;
          case EBlockLine::SERIAL:
            event.m_sSerialNumber = TrimmedText(value);
            break;
          case EBlockLine::HEIGHT:
            ReadNumber(value, line, record.m_fHeight);
            break;
          case EBlockLine::BEARING:
            ReadNumber(value, line, event.m_fBoomOrientation);
            break;
          case EBlockLine::SCALE:
            ReadNumber(value, line, event.m_fScale);
            break;
          case EBlockLine::OFFSET:
            // The total direction offset wins in either order. With 12.5 read first, a later
            // offset of -1.46 is passed over; with -1.46 read first, 12.5 replaces it.
            if (!totalOffset) {
              ReadNumber(value, line, event.m_fOffset);
            }
            break;
          case EBlockLine::TOTAL_OFFSET:
            // ReadNumber stands first so that it runs even when the flag is already set. A total
            // that does not read leaves the flag alone, so the plain offset can still count.
            totalOffset = ReadNumber(value, line, event.m_fOffset) || totalOffset;
            break;
          case EBlockLine::UNITS:
            record.m_sUnits = TrimmedText(value);
            record.m_nUnits = utilities::GetUnitFromText(record.m_sUnits);
            break;
        }
        // Leaves the loop over the patterns, not the one over the lines: a line is taken by the
        // first pattern that fits.
        break;
      }
    }
    // Chosen after the loop because device and description may come in either order, and before
    // the event is added so that the dated event has the model. The description stands in when no
    // device is given.
    event.m_sSensorModel = record.m_asCarriedTexts[1].empty() ? record.m_asCarriedTexts[0] : record.m_asCarriedTexts[1];
    if (date.IsValid()) {
      record.m_calibrationSequence.AddEvent(event, date);
    }
  }

  // A number of a block line; one that does not read ("1.2.3") is passed
  // over and logged, and the value stays.
  bool ReadNumber(const std::string& text, const std::string& line, float& value) {
    const double number = utilities::StringToDouble(text);
    // The bound lies just under the largest float, about 3.4e38; casting a double beyond that
    // range to float is undefined.
    if (!std::isfinite(number) || std::fabs(number) > 3.0e38) {
      m_skipped.Skip(line);
      return false;
    }
    value = static_cast<float>(number);
    return true;
  }

  // False when no column belongs to the channel.
  bool Apply(std::int32_t channel, const SColumnDataAndMetaData& record) {
    // The closing underscore keeps channel 1 from claiming the columns of channel 13: "Ch13_" does
    // not start with "Ch1_".
    const std::string prefix = "Ch" + std::to_string(channel) + "_";
    bool named = false;
    for (auto& [number, column] : m_section.m_columnData.m_mapColumns) {
      // The last header text is the column's label. The map is walked to its end, since a channel
      // has one column per statistic and each gets the same record.
      if (column.m_asHeaderTexts.empty() || !column.m_asHeaderTexts.back().starts_with(prefix)) {
        continue;
      }
      named = true;
      column.m_sColumnID = column.m_asHeaderTexts.back();
      column.m_asCarriedTexts[0] = record.m_asCarriedTexts[0];
      column.m_fHeight = record.m_fHeight;
      column.m_nUnits = record.m_nUnits;
      column.m_sUnits = record.m_sUnits;
      column.m_nFamily = channel;
      // The unit is taken from the column's name because the block's height pattern keeps only the
      // number.
      column.m_nHeightUnit = HeightUnitOfId(column.m_sColumnID);
      // With dated blocks the column gets their whole history; without any it gets the one
      // calibration gathered in the record.
      if (!record.m_calibrationSequence.IsEmpty()) {
        column.m_calibrationSequence = record.m_calibrationSequence;
      } else {
        column.m_calibrationEvent = record.m_calibrationEvent;
      }
      // The block's own type comes first, then a type the column already has, and only then a
      // guess from the texts and the unit.
      if (record.m_nMeasurementType != 0) {
        column.m_nMeasurementType = record.m_nMeasurementType;
      } else if (column.m_nMeasurementType == 0) {
        column.m_nMeasurementType = TypeFromTexts(record);
      }
      if (const std::int32_t subtype = StatisticOfId(column.m_sColumnID); subtype != 0) {
        column.m_nStatisticSubtype = subtype;
      } else {
        // Without a known statistic, as in "_GustDir_", the column must not pass for a mean, gust
        // or deviation of the channel, so this replaces the type and the family set above.
        column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
        column.m_nFamily = -1;
      }
      // Must come last: the label is made from the type, statistic, height and height unit set
      // above.
      column.m_sLabel = MakeLabel(channel, prefix, column);
    }
    return named;
  }

  // Takes the letters right after the height number: "Ch1_Anem_60.00m_N_Avg_m/s" gives "m". A name
  // without a height, or with a unit that is not known, counts as metres.
  static std::int32_t HeightUnitOfId(const std::string& id) {
    static const std::regex unit("^Ch[0-9]+_.*_[0-9.]+([^0-9_]+)_.*$", std::regex::ECMAScript | std::regex::icase);
    std::smatch match;
    const std::string bounded = utilities::BoundForRegex(id);
    if (!id.empty() && std::regex_search(bounded, match, unit)) {
      if (const std::int32_t code = utilities::GetUnitFromText(match[1].str()); code != 0) {
        return code;
      }
    }
    return ToCode(EUnit::METRES);
  }

  std::int32_t StatisticOfId(const std::string& id) const {
    for (const SColumnLabelRule& rule : m_rules.GetRules()) {
      // Unlike the type rules, these are matched with regard to case.
      if (rule.m_nStatisticSubtype != 0 && utilities::RegexMatch(utilities::BoundForRegex(id), rule.m_sPattern, true)) {
        return rule.m_nStatisticSubtype;
      }
    }
    return 0;
  }

  // The type the channel's texts agree on, when its unit measures that
  // type's quantity; else the first type of the unit's quantity.
  std::int32_t TypeFromTexts(const SColumnDataAndMetaData& record) const {
    std::int32_t agreed = 0;
    bool disagree = false;
    for (const std::string& text : record.m_asCarriedTexts) {
      if (text.empty()) {
        continue;
      }
      if (const std::int32_t type = TypeOfText(m_rules, text); type != 0) {
        // The first type found is kept and a later, different one only raises the flag, so it must
        // be compared before `agreed` is set. Texts of types 6 and 7 disagree and end as OTHER;
        // texts that fit no rule have no say.
        disagree = disagree || (agreed != 0 && agreed != type);
        agreed = agreed == 0 ? type : agreed;
      }
    }
    const std::int32_t quantity = utilities::GetUnitCategory(record.m_nUnits);
    if (agreed != 0) {
      // For "NRG T60 Temp" in C the text gives 6 and the unit is one of temperature, so 6 stands.
      // The same text with a unit of another quantity gives OTHER.
      return !disagree && GetQuantityOfColumnType(agreed) == quantity ? agreed : ToCode(EMeasurementType::OTHER);
    }
    for (const SQuantityTypes& entry : QuantityTypeTable) {
      if (entry.m_iQuantity == quantity) {
        return entry.m_aTypes.empty() || entry.m_aTypes.front() == 0 ? ToCode(EMeasurementType::OTHER)
                                                                     : entry.m_aTypes.front();
      }
    }
    return ToCode(EMeasurementType::OTHER);
  }

  // Puts the label together from the finished column rather than copying the name:
  // "Ch1_Anem_60.00m_N_SD_m/s" of type 3 becomes "Ch1_Speed_60m_N_SD". A mean of a known type gets
  // no ending.
  static std::string MakeLabel(std::int32_t channel, const std::string& prefix, const SColumnDataAndMetaData& column) {
    // The orientation is the fourth part between underscores, "N" in "Ch1_Anem_60.00m_N_Avg_m/s".
    static const std::regex orientationPattern("^Ch[0-9]+_[^_]*_[^_]*_([^_]*)_.*$",
                                               std::regex::ECMAScript | std::regex::icase);
    const std::string& id = column.m_sColumnID;
    const std::string orientation = SearchGroup(id, orientationPattern);
    const std::string height = FormatNrgHeight(column.m_fHeight) + utilities::GetUnitText(column.m_nHeightUnit);
    const std::int32_t type = column.m_nMeasurementType;
    const std::int32_t subtype = column.m_nStatisticSubtype;
    std::string label = "Ch" + std::to_string(channel) + "_" + GetNrgMeasurementTypeName(type);
    // These codes are the wind, temperature, pressure and humidity types; others, such as the
    // irradiance type 12, are labelled without a height.
    if (type >= 3 && type <= 8) {
      label += "_" + height;
    }
    label += "_" + orientation;
    if (subtype == ToCode(EMeasurementSubtype::SD)) {
      return label + "_SD";
    }
    if (subtype == ToCode(EMeasurementSubtype::MIN)) {
      return label + "_Min";
    }
    // Maxima of wind speed are held back here because "Gust" and "Max" columns share this
    // statistic; the name tells them apart below.
    if (subtype == ToCode(EMeasurementSubtype::MAX) && type != ToCode(EMeasurementType::HWS)) {
      return label + "_Max";
    }
    if ((subtype == ToCode(EMeasurementSubtype::MAX) && type == ToCode(EMeasurementType::HWS)) ||
        type == ToCode(EMeasurementType::OTHER)) {
      const bool direction = ContainsIgnoringCase(id, "_gustdir_");
      // Starts the label again, since the type's name does not say what an OTHER column holds.
      // "Ch3_Vane_58.00m_W_GustDir_Deg" becomes "Ch3_Direction_58m_W_GustDir".
      label = prefix + (direction ? "Direction" : "Speed") + "_" + height + "_" + orientation;
      if (direction) {
        label += "_GustDir";
      } else if (ContainsIgnoringCase(id, "_gust_")) {
        label += "_Gust";
      } else if (ContainsIgnoringCase(id, "_max_")) {
        label += "_Max";
      }
    }
    return label;
  }

  // Rules and section are held by reference, so both must outlive this object.
  const CColumnLabelRules& m_rules;
  SFileTimeSeriesSection& m_section;
  CSkippedHeaderItems m_skipped;
};

}  // namespace

void CFileTypeTextSymphoniePROText::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/,
                                                          SFileTimeSeriesSection& section) {
  // Kept in a named variable because the channels object refers to it and the battery search below
  // uses its iterators.
  const CColumnLabelRules rules = GetColumnLabelRules();
  CSymphonieProChannels channels(rules, section);
  channels.Run();
  channels.GetSkipped().Report(*this);
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;

  // The logger's battery.
  const auto battery = std::find_if(rules.GetRules().begin(), rules.GetRules().end(), [](const SColumnLabelRule& rule) {
    return rule.m_nMeasurementType == ToCode(EMeasurementType::BATTV);
  });
  // The battery's name has no channel prefix, so the channel blocks never reach it. Only the first
  // column that fits is taken. Giving it a type before the removal below also keeps it there when
  // all its values are missing.
  for (auto& [number, column] : columns) {
    if (battery == rules.GetRules().end()) {
      break;
    }
    const std::string& text = column.m_asHeaderTexts.empty() ? column.m_sColumnID : column.m_asHeaderTexts.back();
    if (utilities::RegexMatch(utilities::BoundForRegex(text), battery->m_sPattern, true)) {
      column.m_sColumnID = text;
      column.m_nMeasurementType = ToCode(EMeasurementType::BATTV);
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      column.m_nUnits = ToCode(EUnit::VOLTS);
      break;
    }
  }

  // Columns of no channel that hold nothing.
  for (auto it = columns.begin(); it != columns.end();) {
    SColumnDataAndMetaData& column = it->second;
    // A column without a value array, like the time stamps, always goes. One with values goes only
    // if it has no family, no type and nothing but missing values, so an empty column described by
    // a channel block stays. This relies on the families and types set above.
    const bool remove =
        !column.m_pValues || (column.m_nFamily < 0 && column.m_nMeasurementType == 0 && !column.m_pValues->empty() &&
                              column.GetStats().m_fMissingFraction >= 1.0f);
    it = remove ? columns.erase(it) : std::next(it);
  }

  // A maximum beside a gust of the same channel is another quantity.
  std::map<std::int32_t, std::size_t> maximaPerFamily;
  // All maxima are counted before any is changed, as the next loop moves columns out of their
  // family. Counting after the removal leaves out the columns that are gone.
  for (const auto& [number, column] : columns) {
    if (column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MAX)) {
      ++maximaPerFamily[column.m_nFamily];
    }
  }
  for (auto& [number, column] : columns) {
    // With "Max" and "Gust" in channel 1 the count is 2, and only the "_Max_" column is changed. A
    // channel whose one maximum is named "_Max_" has a count of 1 and keeps it. The label made
    // earlier stays, as in "Ch2_Speed_85m_S_Max".
    if (column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MAX) && maximaPerFamily[column.m_nFamily] > 1 &&
        column.m_sColumnID.find("_Max_") != std::string::npos) {
      column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      column.m_nFamily = -1;
    }
  }
}

}  // namespace aeolyx_engine_lib
