/*
 * Recognises and reads semicolon-style logger files whose labels stand on the first line, data
 * below, and configuration at the very end. Recognition, the search for the header and the search
 * for the fill character therefore walk backwards from the last line. Column metadata then comes
 * from the bracketed sensor sections of that block, joined to the data columns by comparing
 * section name and statistic with each column's last label. Configuration lines may be padded with
 * a repeated character, so both delimiter detection and metadata reading first work out which one
 * it is.
 */
#include "engine/io/import/formats/loggers/meteo40_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <regex>
#include <string_view>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/detection/skipped_header_items.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// 1 MiB, counted back from the end of the file; a shorter file is searched down to its second
// line.
constexpr std::ptrdiff_t kMarkerSearchBytes = std::ptrdiff_t{1} << 20;
// Has to stay in lower case, because the comparison lowers only the characters of the file.
constexpr std::string_view kMarker = "type=meteo";
// Limits of the fill search: lines examined at most, and the length from which equal characters
// count as padding.
constexpr std::size_t kFillLines = 12;
constexpr std::size_t kFillRun = 11;
// How many lines pass between two checks whether the delimiter vote already has a clear leader.
constexpr std::size_t kVoteCheckLines = 10;

struct SSensorWord {
  std::string_view m_sWord;
  std::int32_t m_nType;
};

// Words are compared whole and with case, so "wind_speed" does not catch "wind_speed_vert" and the
// order of the entries does not matter.
constexpr SSensorWord kSensorWords[] = {
    {"wind_speed", 3},  {"wind_speed_vert", 4},   {"wind_direction", 5},
    {"temperature", 6}, {"air_pressure", 7},      {"air_density", 11},
    {"humidity", 8},    {"solar_irradiance", 12}, {"solar_irradiance_diffuse", 14},
    {"solar_DNI", 15},
};

std::int32_t TypeOfSensorWord(std::string_view word) {
  for (const SSensorWord& entry : kSensorWords) {
    if (entry.m_sWord == word) {
      return entry.m_nType;
    }
  }
  return ToCode(EMeasurementType::OTHER);
}

// Returns 0 for a name outside the four, "Count" included; ProcessColumnMetadata takes that 0 as
// the sign to give the column a family of its own.
std::int32_t SubtypeOfStatistic(std::string_view name) {
  if (name == "Avg") {
    return 1;
  }
  if (name == "StdDev") {
    return 2;
  }
  if (name == "Min") {
    return 3;
  }
  return name == "Max" ? 4 : 0;
}

// The character of the first run of at least 11 equal characters; none
// when the line has no such run. Compared as characters, so that no file
// text becomes part of a pattern.
std::optional<char> FirstRunCharacter(std::string_view line) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A change of character restarts the count at 1, not 0, as the new character is already the
    // first of its run.
    run = i > 0 && line[i] == line[i - 1] ? run + 1 : 1;
    if (run == kFillRun) {
      return line[i];
    }
  }
  return std::nullopt;
}

bool HasRunOf(std::string_view line, char fill) {
  return line.find(std::string(kFillRun, fill)) != std::string_view::npos;
}

// The fill character of header lines given in the order they are
// examined (at most 12): the first run's character, confirmed by up to
// three more lines.
class CFillSearch {
 public:
  // False once enough lines were seen.
  bool Offer(std::string_view line) {
    // The first run found settles the character for good; later lines can only confirm it, and a
    // run of another character changes nothing.
    if (!m_oFill) {
      m_oFill = FirstRunCharacter(line);
      m_nFound += m_oFill ? 1 : 0;
    } else if (HasRunOf(line, *m_oFill)) {
      ++m_nFound;
    }
    return ++m_nExamined < kFillLines && m_nFound <= 3;
  }
  const std::optional<char>& GetFill() const { return m_oFill; }

 private:
  std::optional<char> m_oFill;
  std::size_t m_nFound = 0;
  std::size_t m_nExamined = 0;
};

// The value's characters before the first fill character.
std::string CutAtFill(const std::string& value, char fill) { return value.substr(0, value.find(fill)); }

// Reads a number from the start of the trimmed text, with a point as decimal sign whatever the
// locale. Empty text, a value out of range, and "inf" or "nan" give no value, so callers keep what
// they had.
std::optional<float> ReadFloat(const std::string& text) {
  const std::string trimmed = utilities::Trim(text);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end == trimmed.data() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

const std::string& LastLabel(const SColumnDataAndMetaData& column) {
  // Lets the function return a reference even for a column without header texts; a local string
  // would be gone by then.
  static const std::string none;
  return column.m_asHeaderTexts.empty() ? none : column.m_asHeaderTexts.back();
}

}  // namespace

// Splits at each ';' outside quotes and drops the quotes themselves: "a;b";c; gives the labels a;b
// and c. Earlier contents of labels are discarded.
void SplitMeteo40Labels(const std::string& line, std::vector<std::string>& labels) {
  labels.clear();
  labels.reserve(150);
  std::string label;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      labels.push_back(std::move(label));
      // The moved-from string has no guaranteed content, so it is emptied before the next label is
      // built.
      label.clear();
    } else {
      label += c;
    }
  }
}

// Takes the scan's choice, replaces it by a vote over the lines if that character also pads the
// configuration block, and finally lets a delimiter set by the format or the user win over both.
// Unlike IsFileTypeByHeader, it throws when the file is not open.
bool CFileTypeTextMeteo40::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                           CTextFileReadSettings& settings) {
  if (!file.IsOpen()) {
    throw callbacks::general_exception("ERROR_MMF_UNABLE_TO_MAP_MEMORY");
  }
  const std::string candidates = GetCandidateDelimiters();
  char best = 0;
  if (file.ScanForDelimiter(candidates, scan, settings.m_iLineWhereDelimiterDetected)) {
    best = scan.GetCandidates().front();
  } else {
    const char* position = nullptr;
    best = scan.GetBestDelimiter({}, position);
  }
  // Zero stands for no delimiter found.
  if (best == 0) {
    return false;
  }

  // The fill character of the configuration block at the end.
  CFillSearch fill;
  std::string line;
  file.MoveToLineAt(file.GetEnd() - 1);
  while (file.GetCursor() > file.GetFirstChar()) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    if (!fill.Offer(line)) {
      break;
    }
    // ReadLine has moved the cursor on, so it goes back to the start of this line before stepping
    // to the previous one; otherwise the walk would not get any further up.
    file.MoveToLineAt(start);
    if (!file.MoveToPreviousLine()) {
      break;
    }
  }

  // A delimiter that also fills the header lines is counted in the header
  // too: the data lines decide alone.
  if (fill.GetFill() == best) {
    std::map<char, std::uint64_t> votes;
    // Gives the character with the most votes, or 0 on a tie or without votes. Votes of 3, 3 and 5
    // set the tie at the second entry and clear it at the third. The tie has to be updated before
    // most, since it compares with the old maximum.
    const auto leader = [&votes]() -> char {
      char winner = 0;
      std::uint64_t most = 0;
      bool tie = false;
      for (const auto& [c, n] : votes) {
        tie = n == most ? true : (n > most ? false : tie);
        if (n > most) {
          most = n;
          winner = c;
        }
      }
      return tie ? 0 : winner;
    };
    file.MoveToFirstNonEmptyLine();
    for (std::uint64_t n = 1; !file.IsPastEnd(); ++n) {
      file.ReadLine(line);
      // A bracket or the fill character at the start of a line marks the configuration block,
      // whose padding would distort the vote.
      if (line.starts_with('[') || line.starts_with(*fill.GetFill())) {
        break;
      }
      if (const char choice = ChooseDelimiterForLine(0, candidates, line); choice != 0) {
        ++votes[choice];
      }
      // Large files need not be read through: after 10, 20, 30 lines and so on, a clear leader
      // ends the vote, while a tie lets it continue.
      if (n % kVoteCheckLines == 0 && leader() != 0) {
        break;
      }
      if (!file.MoveToNextNonEmptyLine()) {
        break;
      }
    }
    // With a tie to the end, the scan's choice stands.
    if (const char winner = leader(); winner != 0) {
      best = winner;
    }
  }

  // Only a delimiter that neither the format nor the user has set is overwritten and marked as
  // detected; the check below runs on whichever one is in force.
  const EHowValueZidSet how = settings.m_cDelimiter.how_value_zid_set;
  char delimiter = best;
  if (IsSetByFormatOrUser(how)) {
    delimiter = settings.m_cDelimiter.value;
  } else {
    settings.m_cDelimiter.Set(best, EHowValueZidSet::DETECTED);
  }
  return file.CheckPrescribedDelimiter(delimiter, scan);
}

bool CFileTypeTextMeteo40::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  if (!file.IsOpen()) {
    return false;
  }
  const import_scanning::CDetectionWindow window(file);
  // The marker stands in the configuration block at the end: the search
  // reads only the file's last part.
  const char* searchStart = file.GetEnd() - std::min<std::ptrdiff_t>(kMarkerSearchBytes, file.GetEnd() - file.GetFirstChar());
  std::string line;
  // Begins on the last line and goes up; the detection window can end the walk early, which counts
  // as not recognised.
  file.MoveToLineAt(file.GetEnd() - 1);
  // The first line holds the labels and is never the marker.
  while (file.GetCursor() > file.GetFirstChar() && file.GetCursor() >= searchStart && !window.IsLeft()) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    // The whole line matching "type=Meteo.*" without regard to case: its
    // start, as a line holds no line break.
    if (line.size() >= kMarker.size() &&
        std::equal(kMarker.begin(), kMarker.end(), line.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
      return true;
    }
    file.MoveToLineAt(start);
    if (!file.MoveToPreviousLine()) {
      return false;
    }
  }
  return false;
}

// The labels are the first line and the data the second, but the result is true only if a
// "[System]" line is found further down. The file's marks are set together at that moment, so a
// failed search leaves them as they were.
bool CFileTypeTextMeteo40::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                             CTimedScanResults& /*scan*/) {
  file.MoveToLineAt(file.GetFirstChar());
  const char* label = file.GetCursor();
  // A file with a single line has no data and is refused here.
  if (label == nullptr || !file.MoveToNextLine()) {
    return false;
  }
  const char* data = file.GetCursor();
  const import_scanning::CDetectionWindow window(file);
  std::string line;
  file.MoveToLineAt(file.GetEnd() - 1);
  while (file.GetCursor() > label && !window.IsLeft()) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    // As the walk goes upwards, the lowest line containing the text is the one taken.
    if (line.find("[System]") != std::string::npos) {
      file.SetLabelLine(label);
      file.SetDataStart(data);
      file.SetFirstLine(start);
      return true;
    }
    file.MoveToLineAt(start);
    if (!file.MoveToPreviousLine()) {
      break;
    }
  }
  return false;
}

bool CFileTypeTextMeteo40::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  auto& zone = settings.m_timeSeriesConfig.m_timeZone;
  // Zone 0 fills in only while the setting is still at its default, so a zone set by other means
  // is kept. The base class runs first and may have set one.
  if (zone.how_value_zid_set == EHowValueZidSet::DEFAULT) {
    zone.Set(0, EHowValueZidSet::FILETYPE);
  }
  return true;
}

// Goes through the header lines once, collecting each sensor section into a template column, and
// copies that template to the data columns named by the section's statistics. Columns that no
// section claims are handled at the end.
void CFileTypeTextMeteo40::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/, SFileTimeSeriesSection& section) {
  static const std::regex sectionLine(R"(^\[.+\].*$)", std::regex::ECMAScript);
  static const std::regex sectionName(R"(^\[([^\]]+)\].*$)", std::regex::ECMAScript);
  const std::vector<std::string>& lines = section.m_asHeaderLines;
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  CSkippedHeaderItems skipped;

  // Runs from the top of the header lines, whereas DetectDelimiter offers them from the bottom.
  CFillSearch fillSearch;
  for (const std::string& line : lines) {
    if (!fillSearch.Offer(line)) {
      break;
    }
  }
  const std::optional<char> fill = fillSearch.GetFill();

  std::int32_t sensorNumber = 1;
  std::smatch match;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string line = utilities::BoundForRegex(lines[i]);
    // A bracketed line opens a sensor section only if the next line starts with "statistics",
    // which leaves out general sections. The bound on i + 1 has to be tested before lines[i + 1]
    // is read.
    const bool opens = std::regex_match(line, sectionLine) && line != "[Date/time]" && i + 1 < lines.size() &&
                       lines[i + 1].starts_with("statistics");
    if (!opens || !std::regex_match(line, match, sectionName) || match.size() != 2) {
      ++i;
      continue;
    }
    const std::string name = match[1].str();
    SColumnDataAndMetaData sensor;
    // The number is used up even if none of the section's columns is found later.
    sensor.m_nFamily = sensorNumber++;
    sensor.m_asCarriedTexts[0] = name;
    const utilities::StringList parts = utilities::SplitAtCharacter(name, ';');
    // A section "[A1;wind_speed]" splits into two parts and gets type 3; a name with any other
    // number of parts is typed OTHER.
    sensor.m_nMeasurementType = parts.size() == 2 ? TypeOfSensorWord(parts[1]) : ToCode(EMeasurementType::OTHER);

    // The key lines of the section.
    utilities::StringList statistics;
    // Stops on the next bracketed line without consuming it, so the outer loop can test that line
    // as a section start.
    for (++i; i < lines.size() && !lines[i].starts_with('['); ++i) {
      if (lines[i].empty()) {
        continue;
      }
      const utilities::StringList pieces = utilities::SplitAtCharacter(lines[i], '=');
      // Exactly one '=' is accepted; lines with none or several are passed over.
      if (pieces.size() != 2) {
        continue;
      }
      const std::string& key = pieces[0];
      std::string value = pieces[1];
      // Cuts the padding off the value, so "m/s" followed by a run of ';' becomes "m/s". The
      // statistics are exempt when ';' is the padding, because it also separates them: "Avg;Max"
      // would shrink to "Avg".
      if (fill && (key != "statistics" || *fill != ';')) {
        value = CutAtFill(value, *fill);
      }
      if (value.empty()) {
        continue;
      }
      if (key == "statistics") {
        utilities::SplitAtCharacter(value, statistics, ';', true);
      } else if (key == "unit") {
        sensor.m_sUnits = value;
        sensor.m_nUnits = utilities::GetUnitFromText(value);
        // An unrecognised unit of a wind direction falls back to degrees. This relies on the type,
        // which is known from the section's name before its key lines are read.
        if (sensor.m_nUnits == 0 && sensor.m_nMeasurementType == ToCode(EMeasurementType::WD)) {
          sensor.m_nUnits = ToCode(EUnit::DEGREES);
        }
      } else if (key == "sensor_height" || key == "var_offset" || key == "var_offset_installation" ||
                 key == "var_slope") {
        const std::optional<float> number = ReadFloat(value);
        // An unreadable number is noted for the report and leaves the sensor's earlier value in
        // place.
        if (!number) {
          skipped.Skip(lines[i]);
        } else if (key == "sensor_height") {
          sensor.m_fHeight = *number;
        } else if (key == "var_offset") {
          sensor.m_calibrationEvent.m_fOffset = *number;
        } else if (key == "var_offset_installation") {
          // Added to the offset read so far: a var_offset of 10 followed by an installation offset
          // of 5 gives 15.
          sensor.m_calibrationEvent.m_fOffset += *number;
        } else {
          sensor.m_calibrationEvent.m_fScale = *number;
        }
      }
    }

    // The columns of the section's statistics.
    for (const std::string& statistic : statistics) {
      const std::string target = name + ";" + statistic;
      auto chosen = std::find_if(columns.begin(), columns.end(),
                                 [&target](const auto& entry) { return LastLabel(entry.second) == target; });
      std::string matched = target;
      // No label ends in the statistic, so a column labelled with the bare section name is
      // accepted instead, and that name becomes its ID.
      if (chosen == columns.end()) {
        chosen = std::find_if(columns.begin(), columns.end(),
                              [&name](const auto& entry) { return LastLabel(entry.second) == name; });
        matched = name;
      }
      // A statistic without a column is reported, and the remaining ones are still assigned.
      if (chosen == columns.end()) {
        skipped.Skip(target);
        continue;
      }
      SColumnDataAndMetaData& column = chosen->second;
      column.m_sColumnID = matched;
      column.m_asCarriedTexts[0] = matched;
      column.m_sLabel = matched;
      column.m_nMeasurementType = sensor.m_nMeasurementType;
      column.m_nUnits = sensor.m_nUnits;
      column.m_sUnits = sensor.m_sUnits;
      column.m_fHeight = sensor.m_fHeight;
      column.m_calibrationEvent = sensor.m_calibrationEvent;
      column.m_nHeightUnit = ToCode(EUnit::METRES);
      column.m_nStatisticSubtype = SubtypeOfStatistic(statistic);
      // Must follow the copying above, which would otherwise put the sensor's own type and unit
      // back on a column that holds a number of samples.
      if (statistic == "Count") {
        column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
        column.m_nUnits = ToCode(EUnit::COUNT);
        column.m_sUnits = "Count";
      }
      // Columns with a known statistic share the sensor's family; others take a fresh number. For
      // a first sensor with Avg, Max and Count the families are 1, 1 and 2, and the next sensor
      // gets 3.
      column.m_nFamily = column.m_nStatisticSubtype != 0 ? sensor.m_nFamily : sensorNumber++;
    }
  }

  // The logger's address column.
  for (auto& [number, column] : columns) {
    // The empty label shows that no sensor section has claimed the column. Only the first such
    // column is treated.
    if (LastLabel(column) == "addr" && column.m_sLabel.empty()) {
      column.m_sColumnID = column.m_asCarriedTexts[0] = column.m_sLabel = "addr";
      column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      column.m_nUnits = 0;
      column.m_sUnits.clear();
      column.m_fHeight = 0.0f;
      column.m_nHeightUnit = ToCode(EUnit::METRES);
      break;
    }
  }
  // Has to come last: it gives an ID only to columns that neither the sections nor the address
  // step have named, and one without header texts keeps an empty ID.
  for (auto& [number, column] : columns) {
    if (column.m_sColumnID.empty()) {
      column.m_sColumnID = LastLabel(column);
    }
  }
  // Reports everything skipped in one go, once all sections are done.
  skipped.Report(*this);
}

}  // namespace aeolyx_engine_lib
