/*
 * Recognises and lays out two kinds of Meteo-32 text files: raw rows, timed by a "T" line at the
 * top, and processed files, known by their column labels. A raw file with a companion .rowinfo is
 * first merged with it into one text, and the count of header lines kept from that merge later
 * tells where labels and data start. The time frame travels in the read settings, from recognition
 * to the header step. Slopes and offsets from the header are attached to the columns and handed on
 * as a calibration to apply once the import is done. The line helpers move the cursor of the
 * mapped file, so callers hold on to line starts as pointers.
 */
#include "engine/io/import/formats/loggers/meteo32_formats.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <regex>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// Matches a line such as "T 03/15/12 10:00:00 10*60": month, day, two-digit year, time of day and
// two factors whose product is the step in seconds. The date separators may be anything but
// digits, and text after the factors is ignored.
constexpr const char* kTLinePattern = R"(^T (\d\d)[^\d](\d\d)[^\d](\d\d) (\d\d):(\d\d):(\d\d) (\d+)\*(\d+).*)";
constexpr std::size_t kLabelSearchLines = 6;
constexpr std::size_t kProcessedLabelLines = 10;
// A 0-based index, so the data start on the thirteenth line, blank lines counted, when no label
// line is found.
constexpr std::size_t kProcessedDataLineWithoutLabels = 12;
// Limits both the search for a "T" line, which rules the format out, and the count of labels,
// which rules it in.
constexpr std::uint64_t kProcessedRecognitionLines = 5;

struct SLetterType {
  char m_cLetter;
  EMeasurementType m_eType;
  EUnit m_eUnit;
};

// Looked up by the first letter of a raw column label. A letter without an entry leaves the column
// as OTHER, with no unit.
constexpr SLetterType kFirstLetters[] = {
    {'b', EMeasurementType::PRES, EUnit::HECTOPASCALS},
    {'d', EMeasurementType::WD, EUnit::DEGREES},
    {'h', EMeasurementType::RH, EUnit::PERCENT},
    {'p', EMeasurementType::RAINFALL, EUnit::MILLIMETRES_PER_HOUR},
    {'r', EMeasurementType::GHI, EUnit::WATTS_PER_SQUARE_METRE},
    {'s', EMeasurementType::HWS, EUnit::METRES_PER_SECOND},
    {'t', EMeasurementType::TMP, EUnit::DEGREES_CELSIUS},
};

// Takes the text only as a whole: an empty text, "12x" or a number beyond 64 bits gives nothing.
std::optional<std::int64_t> ReadCount(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Works like ReadCount but for decimals, with a point whatever the locale. from_chars also accepts
// "inf" and "nan", so the finite test is needed to keep them out of the calibration.
std::optional<float> ReadNumber(const std::string& text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The start time and step of a "T" line; false when the line is none.
bool ReadTLine(const std::string& line, STimePoint& start, std::int64_t& stepMicroseconds) {
  utilities::StringList groups;
  // Nine is the whole match plus the eight groups of the pattern; a change to the pattern's groups
  // must change this number and the loop below.
  if (utilities::RegexMatchGroups(utilities::BoundForRegex(line), kTLinePattern, true, groups) != 9) {
    return false;
  }
  std::int64_t numbers[8] = {};
  for (std::size_t i = 0; i < 8; ++i) {
    // Group 0 is the whole match, hence the shift by one. The two factors may have any number of
    // digits, so the conversion can still fail here.
    const std::optional<std::int64_t> number = ReadCount(groups[i + 1]);
    if (!number) {
      return false;
    }
    numbers[i] = *number;
  }
  SDateTimeFields fields;
  // Calendar fields count months from 0, so "03" becomes 2.
  fields.tm_mon = static_cast<std::int32_t>(numbers[0]) - 1;
  fields.tm_mday = static_cast<std::int32_t>(numbers[1]);
  // The field counts years from 1900: a year expanded to 2012 is stored as 112.
  fields.tm_year = date_time_functions::ExpandTwoDigitYear(static_cast<std::int32_t>(numbers[2])) - 1900;
  fields.tm_hour = static_cast<std::int32_t>(numbers[3]);
  fields.tm_min = static_cast<std::int32_t>(numbers[4]);
  fields.tm_sec = static_cast<std::int32_t>(numbers[5]);
  start = date_time_functions::CalendarFieldsToTicks(fields);
  // Factors large enough to overflow give no step.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / kMicrosecondsPerSecond;
  const std::int64_t a = numbers[6];
  const std::int64_t b = numbers[7];
  // "10*60" gives 600 x 1,000,000 = 600,000,000 microseconds. The test for zero comes first
  // because a is the divisor, and dividing the limit avoids forming a product that has already
  // overflowed.
  stepMicroseconds = a != 0 && b > kLargest / a ? 0 : a * b * kMicrosecondsPerSecond;
  // Only the date decides; a line with a zero step still counts as a "T" line, and callers that
  // need a step must look at it themselves.
  return start.m_bValid;
}

void SetTimeFrame(CTextFileReadSettings& settings, const STimePoint& start, std::int64_t stepMicroseconds) {
  // Starts from a fresh configuration so that nothing detected earlier mixes with this start and
  // step.
  settings.m_timeSeriesConfig = CTimeSeriesConfigParameters();
  settings.m_timeSeriesConfig.m_startTime.Set(start, EHowValueZidSet::DETECTED);
  settings.m_timeSeriesConfig.m_timeStep.Set(stepMicroseconds, EHowValueZidSet::DETECTED);
  // The pattern fixes the order as month, day, year, so there is no doubt left about the dates.
  settings.m_bAmbiguousDates = false;
}

// The start of line `index` (0-based, blank lines counted), or of the last
// line when the file is shorter.
const char* LineAt(CMemoryMappedImportFile& file, std::size_t index) {
  file.MoveToLineAt(file.GetFirstChar());
  const char* line = file.GetCursor();
  for (std::size_t i = 0; i < index; ++i) {
    // Running out of lines leaves the pointer on the last one found. Callers use this to notice
    // the end: two neighbouring indexes then give the same start.
    if (!file.MoveToNextLine() || file.IsPastEnd()) {
      break;
    }
    line = file.GetCursor();
  }
  return line;
}

std::string ReadLineAt(CMemoryMappedImportFile& file, const char* start) {
  std::string line;
  file.MoveToLineAt(start);
  file.ReadLine(line);
  // NUL bytes between the letters would keep the searches for "s1a" or "date" from matching.
  utilities::RemoveCharacter(line, '\0');
  return line;
}

// The label rules of both formats: the processed files also know the
// minimum and maximum of a direction.
CColumnLabelRules Meteo32LabelRules(bool processed) {
  // The first number goes with the leading letter, the second with the letter after the digits: a
  // is 1, s is 2, i is 3 and x is 4. The group captures up to that letter, so "s1a_80" yields
  // "s1a".
  std::vector<SColumnLabelRule> rules{
      {3, 1, "^(s[0-9]+a).*$"}, {3, 3, "^(s[0-9]+i).*$"}, {3, 4, "^(s[0-9]+x).*$"},
      {3, 2, "^(s[0-9]+s).*$"}, {5, 1, "^(d[0-9]+a).*$"},
  };
  // Added here, before the direction's deviation, so that directions keep the same order of
  // statistics as speeds.
  if (processed) {
    rules.push_back({5, 3, "^(d[0-9]+i).*$"});
    rules.push_back({5, 4, "^(d[0-9]+x).*$"});
  }
  for (const SColumnLabelRule& rule : {SColumnLabelRule{5, 2, "^(d[0-9]+s).*$"}, SColumnLabelRule{8, 1, "^(h[0-9]+a).*$"},
                                       SColumnLabelRule{6, 1, "^(t[0-9]+a).*$"}, SColumnLabelRule{7, 1, "^(p[0-9]+a).*$"},
                                       SColumnLabelRule{16, 1, "^(v[0-9]+a).*$"}}) {
    rules.push_back(rule);
  }
  return CColumnLabelRules(std::move(rules));
}

}  // namespace

// ---- Raw row files --------------------------------------------------------------------

EConversionResult CFileTypeTextMeteo32Raw::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string path = settings.m_sFilePath;
  // Both this extension and the companion file are required; for "SITE01.ROW" that is
  // "SITE01.rowinfo".
  if (!utilities::RegexMatch(path, R"(^.*\.ROW)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  const std::string infoPath = file_functions::ChangeFileExtension(path, "rowinfo");
  if (!platform::IsFile(infoPath)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  // Answers from the names alone, before a file is opened or an output created.
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  std::ifstream info(platform::NativePath(infoPath), std::ios::binary);
  std::ifstream rows(platform::NativePath(path), std::ios::binary);
  if (!info || !rows) {
    return kConversionFailed;
  }
  // Cleared first, since a count left from an earlier conversion would make LocateHeaderLines
  // place the labels of a file it does not belong to.
  m_nHeaderLines = 0;
  if (!m_output.Open(file_functions::ChangeFileExtension(file_functions::GetFileNameFromPath(path), "rowcombined"))) {
    return kConversionFailed;
  }
  std::ostream& output = m_output.Stream();
  std::string line;
  // The first row line must stay on top, because IsFileTypeByHeader looks for the "T" line there
  // and nowhere else.
  if (ReadConversionLine(rows, line)) {
    output << line << '\n';
    ++m_nHeaderLines;
  }
  std::string labels;
  // The labels come first in the info file but must stand directly above the data, so they are
  // held back until the other info lines are written.
  const bool hasLabels = ReadConversionLine(info, labels);
  while (ReadConversionLine(info, line)) {
    output << line << '\n';
    ++m_nHeaderLines;
  }
  // Not counted as a header line: with a "T" line and one calibration line the count is 2, which
  // is also the 0-based index of the labels, and the data follow at 3.
  if (hasLabels) {
    output << labels << '\n';
  }
  while (ReadConversionLine(rows, line)) {
    output << line << '\n';
  }
  // A failure may show only when the output is closed, so success is recorded after this. Setting
  // the count back to 0 returns LocateHeaderLines to its search.
  if (!m_output.Close()) {
    m_nHeaderLines = 0;
    return kConversionFailed;
  }
  RecordConvertedFile(settings, m_output.GetPath(), EFileTypes::AMMONIT_M32_RAW, EFileTypes::IFF_UNKNOWN);
  return EConversionResult::CONVERTED;
}

// Has a side effect on success: the start and step are stored in the settings, where
// ProcessHeaderMetadata expects to find them.
bool CFileTypeTextMeteo32Raw::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) {
  if (!file.IsOpen() || file.GetFirstChar() == nullptr || file.GetFirstChar() >= file.GetEnd()) {
    return false;
  }
  STimePoint start;
  std::int64_t step = 0;
  if (!ReadTLine(ReadLineAt(file, file.GetFirstChar()), start, step)) {
    return false;
  }
  SetTimeFrame(settings, start, step);
  return true;
}

bool CFileTypeTextMeteo32Raw::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                CTimedScanResults& /*scan*/) {
  file.SetFirstLine(file.GetFirstChar());
  // A non-zero count means the text was merged by ConvertFile, so the positions are known and no
  // search is needed.
  if (m_nHeaderLines != 0) {
    file.SetLabelLine(LineAt(file, m_nHeaderLines));
    file.SetDataStart(LineAt(file, m_nHeaderLines + 1));
    return true;
  }
  // The fallback when no labels turn up: the data start right below the "T" line, and label and
  // data positions coincide.
  const char* second = LineAt(file, 1);
  file.SetLabelLine(second);
  file.SetDataStart(second);
  for (std::size_t index = 1; index < kLabelSearchLines; ++index) {
    const char* start = LineAt(file, index);
    // The same start twice means the file has ended. Index 1 is exempt, so a file of one line is
    // still looked at once.
    if (index > 1 && start == LineAt(file, index - 1)) {
      break;
    }
    const std::string line = ReadLineAt(file, start);
    // Either the mean of the first speed or that of the first direction is enough to mark the
    // label line.
    if (line.find("s1a") != std::string::npos || line.find("d1a") != std::string::npos) {
      file.SetLabelLine(start);
      file.SetDataStart(LineAt(file, index + 1));
      break;
    }
  }
  return true;
}

// Leaves out the minimum and maximum of a direction, which only the processed files have rules
// for.
CColumnLabelRules CFileTypeTextMeteo32Raw::GetColumnLabelRules() const { return Meteo32LabelRules(false); }

bool CFileTypeTextMeteo32Raw::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  if (section.m_asHeaderLines.empty()) {
    return false;
  }
  const CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  // A frame counts only when start and step were both set, the start is valid and the step is not
  // 0. It is then kept as it stands instead of being read again.
  const bool framed = config.m_startTime.how_value_zid_set != EHowValueZidSet::DEFAULT &&
                      config.m_startTime.value.m_bValid &&
                      config.m_timeStep.how_value_zid_set != EHowValueZidSet::DEFAULT && config.m_timeStep.value != 0;
  // The other way to pass: date and time settings that are unambiguous and reach down to the hour.
  if (framed || (!settings.m_bAmbiguousDates &&
                 settings.IsDateTimeConfigurationSufficient(date_time_parsing::EDateTimePart::Hour))) {
    return true;
  }
  STimePoint start;
  std::int64_t step = 0;
  // Last resort, for settings that hold neither; without a readable "T" line the section is
  // refused.
  if (!ReadTLine(section.m_asHeaderLines.front(), start, step)) {
    return false;
  }
  SetTimeFrame(settings, start, step);
  return true;
}

void CFileTypeTextMeteo32Raw::ProcessColumnMetadata(const SHeadingRowLayout& /*layout*/,
                                                    SFileTimeSeriesSection& section) {
  // The slopes and offsets stand on the second header line. Without it the whole step is skipped,
  // so the columns also keep the types they already had.
  if (section.m_asHeaderLines.size() < 2) {
    return;
  }
  // "s1_slope=458 s1_offset=20 ..."
  std::map<std::string, float> entries;
  utilities::StringList pieces;
  utilities::StringList parts;
  utilities::SplitAtCharacter(section.m_asHeaderLines[1], pieces, ' ', true);
  for (const std::string& piece : pieces) {
    // Only pieces of exactly two parts count; "s1_slope=458" gives the name s1_slope and the text
    // 458.
    if (utilities::SplitAtCharacter(piece, parts, '=', false) != 2) {
      continue;
    }
    // An unreadable number adds no entry, so the column keeps the scale or offset it already has.
    // A name given twice keeps the later value.
    if (const std::optional<float> value = ReadNumber(parts[1])) {
      entries[parts[0]] = *value;
    }
  }
  for (auto& [name, value] : entries) {
    const bool speed = name.starts_with('s');
    if (name.find("slope") != std::string::npos) {
      // A slope of 0 would turn each reading into the bare offset, so it becomes 1 for any sensor.
      // Speed slopes are stored in ten-thousandths: 458 becomes 0.0458.
      value = value == 0.0f ? 1.0f : (speed ? value / 10000.0f : value);
    } else if (name.find("offset") != std::string::npos && value != 0.0f && speed) {
      // Speed offsets are stored in hundredths, so 20 becomes 0.2; offsets of other sensors are
      // used as written.
      value /= 100.0f;
    }
  }

  std::map<std::string, std::int32_t> sensors;
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_asHeaderTexts.empty()) {
      continue;
    }
    const std::string& label = column.m_asHeaderTexts.front();
    const std::string prefix = label.substr(0, 2);
    // Numbers sensors from 1 in order of first appearance. With s1a, s1s and d1a the first two
    // share number 1 and d1a gets 2, because try_emplace leaves an existing entry alone.
    const std::int32_t sensor = sensors.try_emplace(prefix, static_cast<std::int32_t>(sensors.size()) + 1).first->second;
    // A label this short has no letter for the statistic, so nothing more can be read from it.
    if (label.size() <= 2) {
      continue;
    }
    column.m_sColumnID = column.m_sLabel = label;
    // Set before the lookup so that an unknown first letter does not keep a type or unit from an
    // earlier step.
    column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
    column.m_nUnits = ToCode(EUnit::NOT_AVAILABLE);
    for (const SLetterType& letter : kFirstLetters) {
      if (letter.m_cLetter == label[0]) {
        column.m_nMeasurementType = ToCode(letter.m_eType);
        column.m_nUnits = ToCode(letter.m_eUnit);
      }
    }
    // Another letter in this place leaves the statistic as it was.
    switch (label[2]) {
      case 'a':
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
        break;
      case 's':
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::SD);
        break;
      case 'i':
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MIN);
        break;
      case 'x':
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MAX);
        break;
      default:
        break;
    }
    // The shared number ties the statistics of one sensor together.
    column.m_nFamily = sensor;
    // Found by the sensor's prefix, so s1a takes s1_slope; a sensor without an entry keeps its
    // scale.
    if (const auto slope = entries.find(prefix + "_slope"); slope != entries.end()) {
      column.m_calibrationEvent.m_fScale = slope->second;
    }
    if (const auto offset = entries.find(prefix + "_offset"); offset != entries.end()) {
      column.m_calibrationEvent.m_fOffset = offset->second;
    }
  }
}

// Changes the frame at once, by giving its columns neutral histories, and returns settings that
// carry the real ones. The calibration itself is left to whoever runs these settings.
std::shared_ptr<IModSettings> CFileTypeTextMeteo32Raw::GetPostImportModification(CDataset& dataset) {
  CDataFrame& frame = *dataset.m_pDataFrame;
  auto settings = std::make_shared<CModSettingsCalibration>();
  settings->m_idDataset = dataset.m_sDatasetID;
  settings->m_eAction = ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;
  // The histories the import gave the columns are the ones to apply; the
  // values are readings until then, under a neutral calibration.
  CEventSequence<CCalibrationEvent> neutral;
  neutral.AddEvent(CCalibrationEvent(), frame.GetReferenceDate());
  {
    CDataFrameChangerDoNothingOnDestruction changer(frame);
    for (const CDataColumn* column : frame.GetColumns()) {
      // Must be taken before the loop below replaces the histories, or the slopes and offsets from
      // the file would be lost.
      settings->m_mapNewHistories[column->GetID()] = column->GetOwnCalibrationEvents();
      settings->m_mapOriginalHistories[column->GetID()] = neutral;
    }
    // Runs over the collected map in a second pass, so no column is changed while the frame's
    // columns are being walked.
    for (const auto& [id, history] : settings->m_mapNewHistories) {
      changer.SetCalibrationEvents(id, neutral);
    }
  }
  // Comes after the histories have changed, so that results cached under the former ones are not
  // used again.
  frame.ClearCache(0);
  return settings;
}

// ---- Processed files -----------------------------------------------------------------

bool CFileTypeTextMeteo32Processed::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                       CTextFileReadSettings& /*settings*/) {
  if (!file.IsOpen()) {
    return false;
  }
  utilities::StringList groups;
  // A "T" line marks a raw file, whose labels can look the same; without this test both formats
  // could claim it.
  if (file.MatchRegexInFirstLines(kTLinePattern, groups, kProcessedRecognitionLines)) {
    return false;
  }
  // Static because building a regex is costly and recognition may run for many files.
  static const std::regex speedMean("^(s[0-9]+a).*$", std::regex::ECMAScript);
  static const std::regex speedDeviation("^(s[0-9]+s).*$", std::regex::ECMAScript);
  static const std::regex directionMean("^(d[0-9]+a).*$", std::regex::ECMAScript);
  const std::regex* rules[] = {&speedMean, &speedDeviation, &directionMean};
  std::size_t scores[3] = {};
  file.MoveToFirstNonEmptyLine();
  std::string line;
  utilities::StringList pieces;
  for (std::uint64_t n = 0; n < kProcessedRecognitionLines && !file.IsPastEnd(); ++n) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    utilities::SplitAtCharacter(line, pieces, ' ', true);
    for (std::size_t r = 0; r < 3; ++r) {
      std::size_t count = 0;
      for (const std::string& piece : pieces) {
        count += std::regex_match(utilities::BoundForRegex(piece), *rules[r]) ? 1 : 0;
      }
      // Keeps the best single line for each rule instead of a sum, so labels scattered over
      // several lines do not add up.
      scores[r] = std::max(scores[r], count);
    }
    // Reading has moved the cursor, so it goes back to the line's start before stepping on;
    // otherwise a line could be skipped.
    file.MoveToLineAt(start);
    if (!file.MoveToNextNonEmptyLine()) {
      break;
    }
  }
  // Needs three speed means and three speed deviations, each on one line, and one direction mean.
  // "s1a s1s s2a s2s s3a s3s d1a" scores 3, 3 and 1 and passes; with two speeds it would not.
  return scores[0] > 2 && scores[1] > 2 && scores[2] >= 1;
}

bool CFileTypeTextMeteo32Processed::LocateHeaderLines(CMemoryMappedImportFile& file,
                                                      CTextFileReadSettings& /*settings*/,
                                                      CTimedScanResults& /*scan*/) {
  file.SetFirstLine(file.GetFirstChar());
  std::size_t dataIndex = kProcessedDataLineWithoutLabels;
  for (std::size_t index = 0; index < kProcessedLabelLines; ++index) {
    const char* start = LineAt(file, index);
    if (index > 0 && start == LineAt(file, index - 1)) {
      break;
    }
    const std::string line = ReadLineAt(file, start);
    if (line.find("date") != std::string::npos && line.find("time") != std::string::npos) {
      file.SetLabelLine(start);
      // Skips the labels and the units row below them, in step with GetPrescribedHeadingRows:
      // labels at index 3 put the data at 5.
      dataIndex = index + 2;
      break;
    }
  }
  // The data line must exist.
  const char* data = LineAt(file, dataIndex);
  // LineAt stays on the last line when the file is too short, so equal starts show that the data
  // line is not there. The index is at least 2, so subtracting 1 cannot wrap.
  if (data == LineAt(file, dataIndex - 1)) {
    return false;
  }
  file.SetDataStart(data);
  return true;
}

SHeadingRowLayout CFileTypeTextMeteo32Processed::GetPrescribedHeadingRows() const {
  SHeadingRowLayout layout;
  // Rows count from the label line, so the units are directly below it; -1 states that there is no
  // row of heights.
  layout.m_iUnitsRow = 1;
  layout.m_iHeightRow = -1;
  return layout;
}

CColumnLabelRules CFileTypeTextMeteo32Processed::GetColumnLabelRules() const { return Meteo32LabelRules(true); }

}  // namespace aeolyx_engine_lib
