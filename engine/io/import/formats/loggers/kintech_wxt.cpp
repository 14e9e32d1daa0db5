// The WXT format of the Kintech family: a ".wnd" data file joined to the
// ".txt" report beside it, whose fixed-width sensor table names, places and
// calibrates the sensors of columns that no channel of the header line
// describes.
#include <cmath>
#include <fstream>
#include <map>
#include <regex>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/detection/skipped_header_items.h"
#include "engine/io/import/formats/loggers/kintech_formats.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// Length in UTF-16 units, not bytes. A line of 100 units is no sensor row, whatever it contains.
constexpr std::size_t kShortestRow = 101;
constexpr std::size_t kDefaultSlopePosition = 85;
// The rules that give a type must be the first eleven of GetColumnLabelRules, because the row
// search tries just that many from the front. Adding or removing a type rule there means changing
// this count, or a statistic rule would be tried on rows or a type rule left out.
constexpr std::size_t kRuleCountOfRows = 11;
constexpr const char* kLoggerIdPattern = R"(^Logger ID:[ ]*\t.*\([0-9]{6}\).*)";

// (start, length) in characters; length 0 for a field not read.
struct SField {
  std::size_t m_nStart = 0;
  std::size_t m_nLength = 0;
};

// Fields 0, 1, 2, 3, 5, 6 and 7 of a sensor row.
using RowLayout = std::array<SField, 7>;

// Each entry is keyed by the position of "slope" in the heading, which is also the start of its
// slope field. With the heading at 102, the slope is cut from 102 to 116, the offset from 117 to
// 131 and the serial number from 132.
constexpr std::pair<std::size_t, RowLayout> kFixedLayouts[] = {
    {85, {{{0, 10}, {10, 20}, {30, 10}, {40, 20}, {85, 15}, {100, 15}, {115, 50}}}},
    {100, {{{0, 10}, {10, 30}, {40, 10}, {50, 20}, {100, 15}, {115, 15}, {130, 50}}}},
    {102, {{{0, 10}, {10, 30}, {40, 10}, {50, 20}, {102, 15}, {117, 15}, {132, 50}}}},
    {110, {{{0, 10}, {10, 30}, {40, 10}, {50, 30}, {110, 15}, {125, 15}, {140, 50}}}},
};

// The layout of the rows below a heading whose "slope" stands at no known
// position: the starts of the runs of text in the block of rows.
RowLayout DeriveLayout(const std::vector<std::u16string>& rows) {
  // A position counts as used when at least one row has text there. Laying the rows over each
  // other closes gaps inside a single row's words, so what stays blank in the whole block
  // separates two fields.
  std::vector<bool> used;
  for (const std::u16string& row : rows) {
    used.resize(std::max(used.size(), row.size()), false);
    for (std::size_t i = 0; i < row.size(); ++i) {
      used[i] = used[i] || (row[i] != u' ' && row[i] != u'\t');
    }
  }
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (used[i] && (i == 0 || !used[i - 1])) {
      starts.push_back(i);
    }
  }
  RowLayout layout{};
  const std::size_t k = starts.size();
  // Fewer than seven or more than ten runs cannot be matched to the fields. The layout then stays
  // all zero, and since a zero length cuts to an empty text without failing, the rows still give
  // their type and kind.
  if (k < 7 || k > 10) {
    return layout;
  }
  const auto& s = starts;
  layout[0] = {0, s[1]};
  layout[1] = {s[1], s[2] - s[1]};
  layout[2] = {s[2], s[3] - s[2]};
  layout[3] = {s[3], s[4] - s[3]};
  // The fifth run, s[4], belongs to a field that is not read; it serves only to end the kind. For
  // starts 0, 10, 40, 50, 80, 95, 110 and 125 the slope is therefore cut from 95 to 109.
  layout[4] = {s[5], s[6] - s[5]};
  if (k >= 8) {
    layout[5] = {s[6], s[7] - s[6]};
    layout[6] = {s[7], 50};
  } else {
    // With exactly seven runs there is no serial number. The offset has no following start to end
    // it, so it gets a fixed width, and the serial field keeps length 0.
    layout[5] = {s[6], 15};
  }
  return layout;
}

// The field's text, trimmed; false when the line ends before its start.
bool CutField(const std::u16string& line, std::size_t start, std::size_t length, std::string& text) {
  text.clear();
  if (length == 0) {
    return true;
  }
  // A start equal to the line's length is allowed and gives an empty text. Beyond that, substr
  // would throw, so the caller is told that the row is too short.
  if (start > line.size()) {
    return false;
  }
  text = utilities::Trim(utilities::UTF8FromWChar(line.substr(start, length)));
  return true;
}

// The digits after the first run of non-digits; empty without.
std::string NumberIn(const std::string& text, const char* pattern) {
  utilities::StringList groups;
  return utilities::RegexSearchGroups(utilities::BoundForRegex(text), pattern, true, groups) >= 2 ? groups[1]
                                                                                                    : std::string();
}

// The text before a statistic suffix ("-STDev", "-Min", "-Max", "-TI30")
// that ends it; the whole text otherwise.
std::string BaseName(const std::string& text) {
  // The last dash is used, so a name with dashes of its own survives: "A-B-Max" gives "A-B". The
  // comparison is case-sensitive, and any other ending leaves the text whole.
  const std::size_t dash = text.rfind('-');
  if (dash == std::string::npos) {
    return text;
  }
  const std::string suffix = text.substr(dash);
  return suffix == "-STDev" || suffix == "-Min" || suffix == "-Max" || suffix == "-TI30" ? text.substr(0, dash)
                                                                                         : text;
}

// The leading number of a text; `fallback` when it begins with none.
float LeadingNumber(const std::string& text, float fallback) {
  // Text after the number is ignored, so "80 m" gives 80. An empty text, a text without a leading
  // number, and an infinite or NaN value give the fallback.
  const std::string trimmed = utilities::Trim(text);
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  return end == trimmed.c_str() || !std::isfinite(value) ? fallback : static_cast<float>(value);
}

// The measurement type overrides whatever unit the column had; a type not listed keeps its unit.
// It has to run after the types are settled, since a turbulence column may first take its sensor's
// type.
std::int32_t FinalUnit(std::int32_t type, std::int32_t unit) {
  switch (static_cast<EMeasurementType>(type)) {
    case EMeasurementType::HWS:
    case EMeasurementType::VWS:
      return ToCode(EUnit::METRES_PER_SECOND);
    case EMeasurementType::WD:
      return ToCode(EUnit::DEGREES);
    case EMeasurementType::TMP:
      return ToCode(EUnit::DEGREES_CELSIUS);
    case EMeasurementType::PRES:
      return ToCode(EUnit::MILLIBARS);
    case EMeasurementType::RH:
      return ToCode(EUnit::PERCENT);
    case EMeasurementType::TI:
      return ToCode(EUnit::UNITLESS);
    case EMeasurementType::GHI:
    case EMeasurementType::DHI:
    case EMeasurementType::DNI:
      return ToCode(EUnit::WATTS_PER_SQUARE_METRE);
    case EMeasurementType::BATTV:
      return ToCode(EUnit::VOLTS);
    default:
      return unit;
  }
}

// A mean gets no suffix unless the column is a turbulence intensity, which is stored with the mean
// statistic and would otherwise carry the same label as its sensor's mean.
const char* StatisticSuffix(const SColumnDataAndMetaData& column) {
  switch (static_cast<EMeasurementSubtype>(column.m_nStatisticSubtype)) {
    case EMeasurementSubtype::SD:
      return "-STDev";
    case EMeasurementSubtype::MIN:
      return "-Min";
    case EMeasurementSubtype::MAX:
      return "-Max";
    case EMeasurementSubtype::MEAN:
      return column.m_nMeasurementType == ToCode(EMeasurementType::TI) ? "-TI30" : "";
    default:
      return "";
  }
}

}  // namespace

CFileTypeTextKinTechWXT::CFileTypeTextKinTechWXT() {
  // The first group takes the text between the tab and the six digits in parentheses: "Hill" from
  // "Logger ID:", a tab and "Hill(123456)".
  m_headerPatterns.m_sSiteDescription = R"(^Logger ID:[ ]*\t(.*)\([0-9]{6}\).*)";
}

// Both names are checked before anything is opened, so a test run creates no output. A real run
// counts the report lines it writes, and DetectDelimiter and LocateHeaderLines later use that
// count to find the table in the joined file. They must therefore be called on the same object.
EConversionResult CFileTypeTextKinTechWXT::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string path = settings.m_sFilePath;
  if (!utilities::RegexMatch(path, R"(^.*\.wnd)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  const std::string reportPath = file_functions::ChangeFileExtension(path, "txt");
  if (!platform::IsFile(reportPath)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  std::ifstream report(platform::NativePath(reportPath), std::ios::binary);
  std::ifstream data(platform::NativePath(path), std::ios::binary);
  if (!report || !data) {
    return kConversionFailed;
  }
  m_nTextFileLineCount = 0;
  if (!m_output.Open(file_functions::ChangeFileExtension(file_functions::GetFileNameFromPath(path), "wxt"))) {
    return kConversionFailed;
  }
  std::ostream& output = m_output.Stream();
  std::string line;
  while (ReadConversionLine(report, line)) {
    output << line << '\n';
    ++m_nTextFileLineCount;
  }
  // Streaming an empty buffer sets the output's fail state, which would make an empty data file
  // look like a failed write.
  if (data.peek() != std::char_traits<char>::eof()) {
    output << data.rdbuf();
  }
  // The result of closing decides whether the join succeeded. On failure the count goes back to 0,
  // so later calls do not look for a report that was not joined, and the settings are left
  // untouched.
  if (!m_output.Close()) {
    m_nTextFileLineCount = 0;
    return kConversionFailed;
  }
  RecordConvertedFile(settings, m_output.GetPath(), EFileTypes::WXT, EFileTypes::WXT);
  return EConversionResult::CONVERTED;
}

bool CFileTypeTextKinTechWXT::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                              CTextFileReadSettings& settings) {
  if (m_nTextFileLineCount != 0) {
    LocateHeaderLines(file, settings, scan);
    settings.m_iLineWhereDelimiterDetected = static_cast<std::int32_t>(m_nTextFileLineCount + 4);
  }
  return SFileImportFormatText::DetectDelimiter(file, scan, settings);
}

// The middle pattern accepts any words before the colon, so a report in another language can
// qualify. All the patterns require a tab and six digits in parentheses, which a ".wxt" file of
// another origin is unlikely to have.
bool CFileTypeTextKinTechWXT::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                 CTextFileReadSettings& settings) {
  if (!utilities::RegexMatch(settings.m_sFilePath, R"(^.*\.wxt$)", false)) {
    return false;
  }
  return file.FindLineMatching(kLoggerIdPattern, 1, true) ||
         file.FindLineMatching(R"(^.*:[ ]*\t.*\([0-9]{6}\).*)", 1, true) ||
         file.FindLineMatching(kLoggerIdPattern, 5, true);
}

bool CFileTypeTextKinTechWXT::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                CTimedScanResults& /*scan*/) {
  if (m_nTextFileLineCount == 0) {
    return PlaceLinesAfterKintechLine(file, true);
  }
  // Every line counts here, blank ones too.
  file.SetFirstLine(file.GetFirstChar());
  file.MoveToLineAt(file.GetFirstChar());
  const char* label = nullptr;
  const char* data = nullptr;
  // The cursor stands at the start of line number `line` when the checks run. The label is the
  // third line after the report and the data the fifth. If the file ends earlier, `data` stays
  // null and neither position is set.
  for (std::uint64_t line = 0; line <= m_nTextFileLineCount + 4; ++line) {
    if (line == m_nTextFileLineCount + 2) {
      label = file.GetCursor();
    }
    if (line == m_nTextFileLineCount + 4) {
      data = file.GetCursor();
    }
    if (line < m_nTextFileLineCount + 4 && !file.MoveToNextLine()) {
      break;
    }
  }
  if (label == nullptr || data == nullptr) {
    return false;
  }
  file.SetLabelLine(label);
  file.SetDataStart(data);
  return true;
}

CColumnLabelRules CFileTypeTextKinTechWXT::GetColumnLabelRules() const {
  // The order matters, because the row search stops at the first match: "Vertical Anemometer" also
  // fits the plain anemometer rule and must come before it. The group in a type rule becomes the
  // row's kind, which ends up in column labels, so it should capture just the sensor words.
  return CColumnLabelRules({
      {4, 0, "^.*(Vertical Anemometer).*$"},
      {3, 0, "^.*(Anemometer).*$"},
      {5, 0, "^.*(Windvane).*$"},
      {6, 0, "^.*(Temperature).*$"},
      {7, 0, "^.*(Pressure).*$"},
      {8, 0, R"(^.*?((?:Rel\.|Relative)[ ]Humidity).*$)"},
      {16, 0, "^.*?(Volti?meter|Voltage).*$"},
      {12, 0, "^.*(Radiation).*$"},
      {18, 0, "^.*(Pluviometer).*$"},
      {2, 0, "^.*?(Fre[cq]uency).*$"},
      {2, 0, "^.*(Geovane).*$"},
      {0, 2, "^.+-Stdev$"},
      {0, 4, "^.+-Max$"},
      {0, 3, "^.+-Min$"},
  });
}

std::vector<SKintechSensorRow> CFileTypeTextKinTechWXT::ReadSensorTable(const std::vector<std::string>& lines,
                                                                        std::uint64_t& skipped) const {
  static const std::regex heading(".*(slope.*[ ]+offset.*).*", std::regex::ECMAScript | std::regex::icase);
  static const std::regex chineseHeading(".*(\xe6\x96\x9c\xe5\xba\xa6[ ]+\xe6\x8a\xb5\xe6\xb6\x88).*",
                                         std::regex::ECMAScript | std::regex::icase);
  static const std::regex rowStart("^[A-Z]{1,5}[0-9]+[^0-9A-Z].*", std::regex::ECMAScript);
  std::vector<SKintechSensorRow> rows;
  std::size_t headingIndex = lines.size();
  std::size_t captured = std::string::npos;
  std::smatch match;
  for (std::size_t i = 0; i < lines.size() && headingIndex == lines.size(); ++i) {
    const std::string bounded = utilities::BoundForRegex(lines[i]);
    if (std::regex_match(bounded, match, heading)) {
      headingIndex = i;
      captured = static_cast<std::size_t>(match.position(1));
    }
  }
  // The Chinese heading is tried only when no line at all has the English one, so an English
  // heading wins even if it stands lower down.
  for (std::size_t i = 0; i < lines.size() && headingIndex == lines.size(); ++i) {
    const std::string bounded = utilities::BoundForRegex(lines[i]);
    if (std::regex_search(bounded, match, chineseHeading)) {
      headingIndex = i;
      captured = static_cast<std::size_t>(match.position(1));
    }
  }
  if (headingIndex == lines.size()) {
    return rows;
  }
  // In characters (UTF-16 units) as the rows are cut.
  const std::string& headingLine = lines[headingIndex];
  // The match position counts bytes, while the layouts count UTF-16 units. Any non-ASCII text
  // before "slope" would make the two differ.
  const std::size_t position = captured == std::string::npos
                                   ? kDefaultSlopePosition
                                   : utilities::WCharFromUTF8(headingLine.substr(0, captured)).size();
  RowLayout layout{};
  bool fixed = false;
  for (const auto& [slope, fields] : kFixedLayouts) {
    if (slope == position) {
      layout = fields;
      fixed = true;
    }
  }
  if (!fixed) {
    std::vector<std::u16string> block;
    for (std::size_t i = headingIndex + 1;
         i < lines.size() && std::regex_match(utilities::BoundForRegex(lines[i]), rowStart); ++i) {
      block.push_back(utilities::WCharFromUTF8(lines[i]));
    }
    layout = DeriveLayout(block);
  }

  const CColumnLabelRules labelRules = GetColumnLabelRules();
  const std::vector<SColumnLabelRule>& rules = labelRules.GetRules();
  for (std::size_t i = headingIndex + 1; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    const std::u16string line = utilities::WCharFromUTF8(text);
    const SColumnLabelRule* rule = nullptr;
    utilities::StringList groups;
    if (line.size() >= kShortestRow) {
      for (std::size_t r = 0; r < kRuleCountOfRows && rule == nullptr; ++r) {
        if (utilities::RegexMatchGroups(utilities::BoundForRegex(text), rules[r].m_sPattern, true, groups) >= 2) {
          rule = &rules[r];
        }
      }
    }
    // A line without a matching rule ends the table, so later text that mentions a sensor is not
    // read as a row. "Recordings" lines are the exception, because more rows can follow them.
    if (rule == nullptr) {
      if (text.starts_with("Recordings")) {
        continue;
      }
      break;
    }
    SKintechSensorRow row;
    row.m_nMeasurementType = rule->m_nMeasurementType;
    row.m_nStatisticSubtype = rule->m_nStatisticSubtype;
    row.m_sKind = groups[1];
    // A kind written further right than its field moves the later fields.
    std::size_t shift = 0;
    if (!row.m_sKind.empty()) {
      // This finds the first place where the kind follows a space, which may be in the name. A
      // name equal to the kind starts at 10, before the kind field, and gives no shift.
      const std::size_t at = line.find(u" " + utilities::WCharFromUTF8(row.m_sKind));
      if (at == std::u16string::npos) {
        ++skipped;
        continue;
      }
      // `at` is the space, so the kind itself starts at `at` + 1. With a field start of 50 and the
      // space at 52, the kind starts at 53 and the shift is 3.
      shift = at > layout[3].m_nStart ? at - layout[3].m_nStart + 1 : 0;
    }
    // The extra width goes to the name, as a long name is what pushes the rest right; height and
    // later fields move by the same amount. The kind is not cut, since it came from the rule.
    const bool whole = CutField(line, layout[0].m_nStart, layout[0].m_nLength, row.m_sId) &&
                       CutField(line, layout[1].m_nStart, layout[1].m_nLength + shift, row.m_sName) &&
                       CutField(line, layout[2].m_nStart + shift, layout[2].m_nLength, row.m_sHeight) &&
                       CutField(line, layout[4].m_nStart + shift, layout[4].m_nLength, row.m_sSlope) &&
                       CutField(line, layout[5].m_nStart + shift, layout[5].m_nLength, row.m_sOffset) &&
                       CutField(line, layout[6].m_nStart + shift, layout[6].m_nLength, row.m_sSerialNumber);
    if (!whole) {
      ++skipped;
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void CFileTypeTextKinTechWXT::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/,
                                                    SFileTimeSeriesSection& section) {
  static const std::regex ti30("^.*-TI30$", std::regex::ECMAScript | std::regex::icase);
  const CColumnLabelRules subtypes = KintechSubtypeRules(GetColumnLabelRules());
  std::uint64_t skippedRows = 0;
  const std::vector<SKintechSensorRow> rows = ReadSensorTable(section.m_asHeaderLines, skippedRows);
  if (skippedRows > 0) {
    CSkippedHeaderItems skipped;
    skipped.Skip(std::to_string(skippedRows) + " rows of the sensor table end before their fields");
    skipped.Report(*this);
  }
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  // Index of the latest mean column. Minimum, maximum and deviation columns take it as their
  // family, so they must follow their mean in column order.
  std::int32_t means = -1;
  for (auto& [number, column] : columns) {
    const std::string h1 = column.m_asHeaderTexts.empty() ? std::string() : column.m_asHeaderTexts[0];
    const std::string h2 = column.m_asHeaderTexts.size() > 1 ? column.m_asHeaderTexts[1] : std::string();
    column.m_sColumnID = h2;
    column.m_nFamily = -1;
    const std::string b1 = BaseName(h1);
    const std::string b2 = BaseName(h2);
    if (h1 == "Date" || h1 == "Time" || h1 == "DateTime") {
      continue;
    }

    const SKintechChannel* channel = nullptr;
    // The name in the first label has priority over all channels. The second loop compares the
    // description with each channel's first configuration, and only fills in when no name matched.
    for (const SKintechChannel& candidate : m_sKintechHeader.m_aChannels) {
      if (candidate.m_sName == b1) {
        channel = &candidate;
        break;
      }
    }
    for (const SKintechChannel& candidate : m_sKintechHeader.m_aChannels) {
      if (channel == nullptr && !candidate.m_aConfigurations.empty() &&
          candidate.m_aConfigurations.front().m_sName == b2) {
        channel = &candidate;
      }
    }
    if (channel != nullptr) {
      ApplyChannel(*channel, column, false);
      // A channel's number becomes the family, so columns of one channel belong together wherever
      // they stand.
      column.m_nFamily = channel->m_iNumber;
    } else if (!rows.empty()) {
      if (h1 == "Battery" || h2 == "Battery") {
        column.m_sLabel = "Battery";
        column.m_asCarriedTexts[0] = "Battery voltage";
        column.m_nMeasurementType = ToCode(EMeasurementType::BATTV);
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
        // Leaving here keeps the battery out of the count of means, and its family stays -1.
        continue;
      }
      std::size_t named = 0;
      for (const SKintechSensorRow& row : rows) {
        named += row.m_sName == b2 ? 1 : 0;
      }
      const SKintechSensorRow* chosen = nullptr;
      for (const SKintechSensorRow& row : rows) {
        // A description used by one row is enough to identify it. When several rows share it, the
        // numbers must agree as well: of two "Anemometer" rows, column "A2" takes the one whose id
        // has the number 2.
        if (row.m_sName == b2 &&
            (named == 1 || NumberIn(row.m_sId, "[^0-9]+([0-9]+)") == NumberIn(b1, "[^0-9]+([0-9]+)[^0-9]*"))) {
          chosen = &row;
          break;
        }
      }
      if (chosen != nullptr) {
        column.m_asCarriedTexts[0] = chosen->m_sId;
        // A decimal comma becomes a point, so a height of "80,5" gives a label ending in "80.5m"
        // and a height of 80.5.
        column.m_sLabel = chosen->m_sKind + " " + utilities::ReplaceAll(chosen->m_sHeight, ",", ".") + "m";
        if (column.m_nMeasurementType == 0 && chosen->m_nMeasurementType != 0) {
          column.m_nMeasurementType = chosen->m_nMeasurementType;
        }
        column.m_fHeight = LeadingNumber(utilities::ReplaceAll(chosen->m_sHeight, ",", "."), 0.0f);
        column.m_nHeightUnit = ToCode(EUnit::METRES);
        column.m_calibrationEvent.m_fScale = LeadingNumber(chosen->m_sSlope, 1.0f);
        column.m_calibrationEvent.m_fOffset = LeadingNumber(chosen->m_sOffset, 0.0f);
        column.m_calibrationEvent.m_sSerialNumber = chosen->m_sSerialNumber;
      }
    }

    if (column.m_nMeasurementType == 0) {
      column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
    }
    // Equal texts mean the description has no statistic suffix, so the column is a mean. The count
    // advances even when a channel has already given the family.
    if (h2 == b2) {
      ++means;
      column.m_nFamily = column.m_nFamily == -1 ? means : column.m_nFamily;
      if (column.m_nStatisticSubtype == 0) {
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      }
    } else if (column.m_nStatisticSubtype == 0) {
      std::int32_t subtype = 0;
      if (subtypes.DetectStatisticSubtype(h2, subtype, false) && subtype != 0) {
        column.m_nStatisticSubtype = subtype;
        // The TI30 test comes last, as no statistic rule fits that suffix. It replaces the type
        // the sensor gave, and the family is left as it was.
        column.m_nFamily = column.m_nFamily == -1 ? means : column.m_nFamily;
      } else if (std::regex_match(utilities::BoundForRegex(h2), ti30)) {
        column.m_nMeasurementType = ToCode(EMeasurementType::TI);
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      }
    }
  }

  // Labels of the means by description, made unique, then given to every
  // column of those descriptions before the statistic suffixes.
  for (auto& [number, column] : columns) {
    if (column.m_asCarriedTexts[0].empty() && !column.m_asHeaderTexts.empty() && !column.m_asHeaderTexts[0].empty()) {
      column.m_asCarriedTexts[0] = column.m_asHeaderTexts[0];
    }
  }
  std::map<std::string, std::string> labels;
  for (const auto& [number, column] : columns) {
    // Turbulence columns are left out because they share the mean statistic and could overwrite
    // the label of their sensor's mean.
    if (column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN) &&
        column.m_nMeasurementType != ToCode(EMeasurementType::TI) && !column.m_asCarriedTexts[0].empty()) {
      labels[column.m_asCarriedTexts[0]] = column.m_sLabel;
    }
  }
  utilities::StringList unique;
  for (const auto& [description, label] : labels) {
    if (!label.empty()) {
      unique.push_back(label);
    }
  }
  // Two sensors of the same kind and height would otherwise share a label: "Anemometer 80m" twice
  // becomes "Anemometer 80m A" and "Anemometer 80m B".
  utilities::MakeNamesUnique(unique, true, ' ');
  std::size_t index = 0;
  // The names return in the map's order, the same order in which they were collected. Both loops
  // must skip empty labels alike, or the following labels would go to the wrong descriptions.
  for (auto& [description, label] : labels) {
    if (!label.empty()) {
      label = unique[index++];
    }
  }
  for (auto& [number, column] : columns) {
    // Columns of one sensor share its description, so its maximum takes the mean's unique label
    // first and then becomes "Anemometer 80m A-Max". Adding suffixes any earlier would make them
    // part of the names being made unique.
    if (const auto found = labels.find(column.m_asCarriedTexts[0]); found != labels.end()) {
      column.m_sLabel = found->second;
    }
    if (!column.m_sLabel.empty()) {
      column.m_sLabel += StatisticSuffix(column);
    }
    column.m_nUnits = FinalUnit(column.m_nMeasurementType, column.m_nUnits);
  }
}

}  // namespace aeolyx_engine_lib
