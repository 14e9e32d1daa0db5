/*
 * Imports a lidar's binary files, its text files and the text files of the turbine-mounted
 * variant. A binary file is turned into text by an external converter and recorded as a text file,
 * in a temporary folder that the format object keeps. The text formats carry state from one call
 * to a later one: the check of the column labels reads the GPS cell from which header processing
 * takes the site, and the turbine-mounted header check stores the hub height that column
 * interpretation falls back on. Calling them in another order loses those values.
 */
#include "engine/io/import/formats/remote/zephir_formats.h"

#include <cmath>
#include <regex>

#include "engine/editing/flags/import_auto_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {


// Heights equal to a part in ten thousand; 0 only equals (nearly) 0.
bool SameHeight(float h1, float h2) {
  // Zero is handled apart because the comparison below divides by h1. With h2 at 0 the quotient
  // would be 1 however small h1 is.
  if (h1 == 0.0f) {
    return std::fabs(h2) <= 1e-4f;
  }
  if (h2 == 0.0f) {
    return std::fabs(h1) <= 1e-4f;
  }
  // At 100 m the limit is 0.01 m: 100.005 counts as the same height, 100.02 does not.
  return std::fabs((h1 - h2) / h1) <= 1e-4f;
}

// Whether the file has one set of minimum, maximum and deviation columns.
bool HasOneStatisticSet(const SectionColumnMap& columns) {
  std::size_t minima = 0;
  std::size_t maxima = 0;
  std::size_t deviations = 0;
  for (const auto& [number, column] : columns) {
    minima += column.m_sColumnID.starts_with("Horizontal Wind Speed Min") ? 1 : 0;
    maxima += column.m_sColumnID.starts_with("Horizontal Wind Speed Max") ? 1 : 0;
    deviations += column.m_sColumnID.starts_with("Horizontal Wind Speed Std") ? 1 : 0;
  }
  // False only when all three kinds occur more than once. Two minima, two maxima and one deviation
  // still count as one set, and so does a file with none.
  return !(minima > 1 && maxima > 1 && deviations > 1);
}

}  // namespace

// ---- ZephIR binary ---------------------------------------------------------------------

CFileTypeTextZephIRBinary::CFileTypeTextZephIRBinary() = default;

// Destroying the object gives up the temporary folder it may hold, so it has to live until the
// converted text has been read.
CFileTypeTextZephIRBinary::~CFileTypeTextZephIRBinary() = default;

// Runs the external converter on a .zph file. A test run is answered from the file name alone,
// before the converter is looked up. A missing settings entry for the converter throws, while an
// entry with an empty path is returned as CONVERTER_NOT_FOUND.
EConversionResult CFileTypeTextZephIRBinary::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  if (!utilities::RegexMatch(settings.m_sFilePath, R"(^.*\.zph$)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  if (testOnly) {
    return EConversionResult::CONVERTS;
  }
  const auto found = settings.m_mapExternalExecutables.find(static_cast<std::int32_t>(EFileTypes::ZEPHIR_BINARY));
  if (found == settings.m_mapExternalExecutables.end()) {
    throw callbacks::general_exception("ERROR_ZPH2CSV_NOT_FOUND",
                                       "Details: location of ZPH file converter (ZPH2CSV.exe) was not specified", 3);
  }
  const std::string& executable = found->second.m_sExecutablePath;
  if (executable.empty()) {
    return EConversionResult::CONVERTER_NOT_FOUND;
  }
  if (!utilities::RegexMatch(executable, "^.*ZPH2CSV.exe$", false)) {
    throw callbacks::general_exception("ERROR_ZPH_WRONG_EXECUTABLE");
  }
  // A folder of its own in the temporary folder: no other user can place a
  // file where the converter writes. It is removed on every way out but
  // success, where the import still reads the text from it.
  m_pFolder.reset();
  auto owned = std::make_unique<file_functions::CTemporaryFolder>("aeolyte_zph_");
  const std::string folder = owned->GetPath();
  // For "site.zph" the converter is told to write "site.txt" in the temporary folder, not beside
  // the source file.
  const std::string output = file_functions::CombinePath(
      folder, file_functions::ChangeFileExtension(file_functions::GetFileNameFromPath(settings.m_sFilePath), "txt"));
  if (!file_functions::FileExists(settings.m_sFilePath)) {
    throw callbacks::general_exception("ERROR_ZPH_DID_NOT_FIND_FILE");
  }
  if (folder.empty() || !file_functions::FileExists(executable)) {
    throw callbacks::general_exception("ERROR_ZPH2CSV_NOT_FOUND");
  }
  std::string text;
  // A run that prints nothing counts as failed too, since success is recognised only from the
  // converter's message.
  if (!RunProgramAndCaptureOutput(executable, {"--input", settings.m_sFilePath, "--output", output}, text) ||
      text.empty()) {
    throw callbacks::general_exception("ERROR_ZPH_COMMAND_LINE_ERROR");
  }
  // With case, blanks and tabs gone, "Conversion Complete" becomes "conversioncomplete". The
  // phrases searched for below have to be written in that form.
  utilities::ToLowerCase(text);
  utilities::RemoveCharacters(text, " \t");
  // The success message decides. Error phrases are looked for only when it is missing, and a text
  // with none of them ends as the unknown error.
  if (text.find("conversioncomplete") == std::string::npos) {
    if (text.find("incorrectfileversion") != std::string::npos) {
      throw callbacks::general_exception("ERROR_ZPH_INCORRECT_VERSION");
    }
    if (text.find("thefollowingfiledoesnotexist") != std::string::npos) {
      throw callbacks::general_exception("ERROR_ZPH_DID_NOT_FIND_FILE");
    }
    if (text.find("unabletoopenoutputfile") != std::string::npos) {
      throw callbacks::general_exception("ERROR_ZPH_OUTPUT_FAILED");
    }
    throw callbacks::general_exception("ERROR_ZPH_UNKNOWN");
  }
  if (!file_functions::FileExists(output)) {
    throw callbacks::general_exception("ERROR_ZPH_UNKNOWN");
  }
  RecordConvertedFile(settings, output, EFileTypes::ZEPHIR_BINARY, EFileTypes::ZEPHIR_TEXT);
  // Ownership moves to the member only now. A throw further up destroys the local owner and the
  // folder with it; from here the folder lasts until the next conversion or the end of this
  // object.
  m_pFolder = std::move(owned);
  const std::string extension = file_functions::GetFileExtension(output);
  // For "site.txt" the second part is "site-1.txt"; whether that file exists is what tells the two
  // results apart.
  const std::string secondPart =
      file_functions::CombinePath(folder, file_functions::GetFileTitleFromPath(output) + "-1." + extension);
  return file_functions::FileExists(secondPart) ? EConversionResult::CONVERTED_IN_TWO_PARTS
                                                : EConversionResult::CONVERTED;
}

// ---- ZephIR text -----------------------------------------------------------------------

CFileTypeTextZephIRText::CFileTypeTextZephIRText() = default;

CFileTypeTextZephIRText::~CFileTypeTextZephIRText() = default;

bool CFileTypeTextZephIRText::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                              CTextFileReadSettings& settings) {
  // Checksum lines at the top hold the candidates in other numbers: only
  // the lines from the data on are counted then.
  const bool checksum = file.FindLineMatching("Checksum:", 2, true);
  // Without checksum lines the text default is tried first, and the scan below is the fallback.
  if (!checksum && SFileImportFormatText::DetectDelimiter(file, scan, settings)) {
    return true;
  }
  scan.SetCandidates(GetCandidateDelimiters());
  file.TimedScan(scan, -1);
  const char* position = nullptr;
  const std::string best = scan.GetDelimitersWithBestScore(position);
  // A tie between delimiters, or no candidate at all, leaves the delimiter undecided.
  if (best.size() != 1) {
    return false;
  }
  // A delimiter set by the format or the user is not replaced, so the value checked next may
  // differ from the one the scan found.
  if (!IsSetByFormatOrUser(settings.m_cDelimiter.how_value_zid_set)) {
    settings.m_cDelimiter.Set(best.front(), EHowValueZidSet::DETECTED);
  }
  file.CheckPrescribedDelimiter(settings.m_cDelimiter.value, scan);
  return true;
}

bool CFileTypeTextZephIRText::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  // A hub height on the first line marks the turbine-mounted variant, which has a class of its own
  // that reads the value.
  return file.FindLineMatching("ZephIR", 5, true) && file.FindLineMatching("^.{0,5}Reference", 10, true) &&
         !file.FindLineMatching("Turbine hub height:", 1, true);
}

bool CFileTypeTextZephIRText::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                CTimedScanResults& /*scan*/) {
  static const std::regex reference("^Reference.*", std::regex::ECMAScript);
  static const std::regex shortPrefix("^.{1,5}Reference.*", std::regex::ECMAScript);
  if (!file.FindLineMatching("^.{0,5}Reference", 10, true)) {
    return false;
  }
  file.MoveToFirstNonEmptyLine();
  const char* first = file.GetCursor();
  const char* label = nullptr;
  std::string line;
  for (int n = 0; n < 10 && !file.IsPastEnd(); ++n) {
    // Taken before the line is read, because the label position must be the start of the line.
    const char* start = file.GetCursor();
    file.ReadLine(line);
    const std::string bounded = utilities::BoundForRegex(line);
    // With one to five characters before "Reference" the line must also name Time and Date, so
    // that another header line with the word near its start is not taken for the labels.
    if (std::regex_match(bounded, reference) ||
        (std::regex_match(bounded, shortPrefix) && line.find("Time") != std::string::npos &&
         line.find("Date") != std::string::npos)) {
      label = start;
      break;
    }
    if (!file.MoveToNextLine()) {
      return false;
    }
  }
  // No line passed the stricter test, though one matched the looser pattern at the top. The line
  // the scan has reached then serves as the label line.
  if (label == nullptr) {
    label = file.GetCursor();
  }
  file.MoveToLineAt(label);
  if (!file.MoveToNextLine()) {
    return false;
  }
  // The three positions are set together at the end, so a false return further up has set none of
  // them.
  file.SetFirstLine(first);
  file.SetLabelLine(label);
  file.SetDataStart(file.GetCursor());
  return true;
}

// Does more than test: it reads the GPS cell of the first data line and keeps the result for
// ProcessHeaderMetadata. File type, delimiter, label line and data start must be settled before;
// otherwise it returns false with its members untouched. True means that a position was read.
bool CFileTypeTextZephIRText::IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) {
  if (settings.m_eFileType.value != GetFileTypeID() || !settings.m_cDelimiter.IsSet() ||
      settings.m_cDelimiter.value == '\0' || file.GetLabelLine() == nullptr || file.GetDataStart() == nullptr) {
    return false;
  }
  CMemoryMappedImportFile::FieldList cells;
  file.MoveToLineAt(file.GetLabelLine());
  file.ReadLabelFields(settings, cells);
  const auto gps = std::find(cells.begin(), cells.end(), "GPS");
  if (gps == cells.end()) {
    return false;
  }
  const auto column = static_cast<std::size_t>(gps - cells.begin());
  file.MoveToLineAt(file.GetDataStart());
  file.ReadLabelFields(settings, cells);
  // The data line may have fewer cells than the label line.
  if (column >= cells.size()) {
    return false;
  }
  // A position as a lidar writes it: latitude then longitude, or each named
  // by its hemisphere, with a datum note after it or not.
  m_sUnreadGpsCell.clear();
  const std::optional<CLocation> location = ReadPositionField(cells[column]);
  if (!location) {
    // A position from an earlier call is dropped. A cell with digits is kept so that it can be
    // reported; one without, such as an empty cell, counts as no position given.
    m_pLocation.reset();
    if (utilities::HasDigit(cells[column])) {
      m_sUnreadGpsCell = cells[column];
    }
    return false;
  }
  m_pLocation = std::make_unique<CLocation>(*location);
  return true;
}

CColumnLabelRules CFileTypeTextZephIRText::GetColumnLabelRules() const {
  // The speed rule takes two notations: "Horizontal wind speed (m/s) at 40m" puts unit and height
  // in groups 2 and 3, "Horizontal wind speed 40m (m/s)" puts height and unit in groups 4 and 5.
  // The direction rule is built the same way.
  return CColumnLabelRules({
      {3, 1, R"(^(Horizontal wind speed \(([^)]+)\) at ([0-9.]+)m|Horizontal wind speed ([0-9.]+)m \(([^)]+)\))$)"},
      {3, 2, R"(^(Horizontal Std\.Dev\.|Standard Deviation|Horizontal Variance|.*wind speed st.*d.*dev.*).*$)"},
      {3, 3, "^(Horizontal Min|Minimum Gust|Minimum wind speed|.*wind speed min).*$"},
      {3, 4, "^(Horizontal Max|Maximum [Gg]ust|.*wind speed max).*$"},
      {4, 1, "^(Vertical (?:W|w)ind (?:s|S)peed.*)$"},
      {5, 1, R"(^(Wind direction \(([^)]+)\) at ([0-9.]+)m|Wind Direction ([0-9.]+)m \(([^)]+)\))$)"},
      {6, 1, "^(Air temperature.*|Air Temp.*)$"},
      {8, 1, "^(Humidity.*)$"},
      {10, 1, "^(TI .*)$"},
      {2, 1,
       "^(Height.*|.*pod temperature .*|Pod Humidity.*|Generator.*|Status Flags.*|Info.*Flags.*|Upper Temp.*|"
       "Lower Temp.*|.*[Bb]earing.*|Met Compass.*|.*Tilt.*|Unit.*|.*Packets.*|.*Scaling.*|.*Conf[.].*|"
       "Backscatter.*|Horizontal Uncertainty.*|Weighted Horizontal Speed.*)$"},
  });
}

std::vector<std::size_t> CFileTypeTextZephIRText::GetFamilyCandidates(const SectionColumnMap& columns,
                                                                      const CFamilyIndex& index,
                                                                      std::size_t column) const {
  std::vector<std::size_t> candidates = SFileImportFormatText::GetFamilyCandidates(columns, index, column);
  if (!HasOneStatisticSet(columns)) {
    return candidates;
  }
  // With one statistic set, only columns at the same height can belong together. The lookups throw
  // for a number that is not in the map, so the column and its candidates must be keys of it.
  const float height = columns.at(column).m_fHeight;
  std::erase_if(candidates, [&](std::size_t c) { return !SameHeight(height, columns.at(c).m_fHeight); });
  return candidates;
}

// With one statistic set, a column is linked only when exactly one candidate fits; with none or
// several it returns false and changes nothing. More sets are left to the text default.
bool CFileTypeTextZephIRText::ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns) {
  if (!HasOneStatisticSet(columns)) {
    return SFileImportFormatText::ChooseFamily(candidates, columns);
  }
  const auto own = columns.find(candidates.first);
  if (own == columns.end()) {
    return false;
  }
  SColumnDataAndMetaData& column = own->second;
  const SColumnDataAndMetaData* chosen = nullptr;
  std::size_t chosenNumber = 0;
  std::size_t qualified = 0;
  for (const std::size_t c : candidates.second) {
    const auto other = columns.find(c);
    // A column whose type is still 0 accepts a parent of any type; otherwise the types must be
    // equal.
    if (other == columns.end() || !SameHeight(column.m_fHeight, other->second.m_fHeight) ||
        (column.m_nMeasurementType != 0 && other->second.m_nMeasurementType != column.m_nMeasurementType)) {
      continue;
    }
    ++qualified;
    chosen = &other->second;
    chosenNumber = c;
  }
  if (qualified != 1) {
    return false;
  }
  column.m_nFamily = chosen->m_nFamily;
  column.m_nParentColumn = static_cast<std::int64_t>(chosenNumber);
  return true;
}

std::shared_ptr<IModSettings> CFileTypeTextZephIRText::GetPostImportModification(CDataset& dataset) {
  SImportAutoFlagValues values;
  // The error codes the lidar writes in place of a measurement; 9990 is
  // not one of them.
  values.m_afInvalidData = {9988.0f, 9989.0f, 9991.0f, 9992.0f, 9993.0f, 9994.0f,
                            9995.0f, 9996.0f, 9997.0f, 9998.0f, 9999.0f};
  // The dataset's data frame must exist by now, since its flag manager is needed here. The result
  // may be null and is then returned as it is.
  std::shared_ptr<IModSettings> settings = CreateImportAutoFlagSettings(dataset.m_pDataFrame->GetFlagManager(), values);
  if (settings) {
    settings->m_idDataset = dataset.m_sDatasetID;
  }
  return settings;
}

bool CFileTypeTextZephIRText::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  // The default runs first, so that the GPS cell has the last word over the header's site. A
  // position that was read also makes the call succeed whatever the default returned.
  const bool result = SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  if (m_pLocation) {
    section.m_location = *m_pLocation;
    return true;
  }
  // No point: a position off the globe is named, and the site is not
  // known; without a GPS cell the header's site stays.
  if (GivesOwnCoordinates(section)) {
    // m_pLocation is null here, so it was the unread cell that made GivesOwnCoordinates true, and
    // there is a text to report.
    ReportUnreadPosition(m_sUnreadGpsCell, *this);
    section.m_location = section.m_location.GetElevationOnly();
  }
  return result;
}

bool CFileTypeTextZephIRText::GivesOwnCoordinates(const SFileTimeSeriesSection& /*section*/) const {
  // An unreadable cell counts too: the file states a position of its own even though it yields no
  // point.
  return m_pLocation != nullptr || !m_sUnreadGpsCell.empty();
}

// ---- ZephIR turbine-mounted text -------------------------------------------------------

bool CFileTypeTextZephIR_TM_Text::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                     CTextFileReadSettings& /*settings*/) {
  if (!(file.FindLineMatching("ZephIR", 5, true) || file.FindLineMatching("^CSV Converter:", 2, true)) ||
      !file.FindLineMatching("^Reference", 5, true)) {
    return false;
  }
  utilities::StringList groups;
  // "Turbine hub height: 80.5 m" on the first line stores 80.5 for InterpretColumn. A missing or
  // non-finite value does not reject the file; the member keeps what it had.
  if (file.MatchRegexInFirstLines(R"(^.*Turbine hub height:[ \t]*([0-9.]+).*)", groups, 1) && groups.size() == 2) {
    const double height = utilities::StringToDouble(groups[1]);
    if (std::isfinite(height)) {
      m_fHubHeight = static_cast<float>(height);
    }
  }
  return true;
}

CColumnLabelRules CFileTypeTextZephIR_TM_Text::GetColumnLabelRules() const {
  // The order of this list is part of the logic. InterpretColumn takes the first match, so the
  // broad Std. Dev., Min and Max patterns stand last; further up they would claim the wind speed
  // statistics. It also knows rules 0, 4 and 5 by position and their heights by group number, so a
  // rule inserted before them or a new capturing group needs a matching change there.
  return CColumnLabelRules({
      {3, 1,
       R"(^(?:.*Horizontal Wind Speed \(([^)]+)\)( at Hub Height| at Rotor Segment Height ([0-9.]+)m|) at.*|Met Wind Speed.*))"},
      {3, 2,
       R"(^(?:.*Horizontal Wind Speed Std[.] Dev[.] \(([^)]+)\) at Hub Height at.*|Spectral Average Std. Dev. \(([^)]+)\) at Rotor Segment Height ([0-9.]+)m.*)$)"},
      {3, 3, R"(^.*Horizontal Wind Speed Min \(([^)]+)\) at Hub Height at.*$)"},
      {3, 4, R"(^.*Horizontal Wind Speed Max \(([^)]+)\) at Hub Height at.*$)"},
      {5, 1,
       R"(^(?:Met Wind Direction.*|PDAC Wind Yaw Misalignment \(([^)]+)\) at Rotor Segment Height ([0-9.]+)m.*)$)"},
      {10, 1, "^Spectral Average Turbulence Intensity at Rotor Segment Height ([0-9.]+)m.*$"},
      {6, 1, "^(Met Air Temp.*)$"},
      {8, 1, "^(Met Humidity.*)$"},
      {7, 1, "^(Met Pressure.*)$"},
      {2, 1, "^(?:Reference.*|Timestamp.*|GPS.*)$"},
      {2, 2, "^.* Std[.] Dev[.] .*$"},
      {2, 3, "^.* Min .*$"},
      {2, 4, "^.* Max .*$"},
  });
}

std::vector<std::size_t> CFileTypeTextZephIR_TM_Text::GetFamilyCandidates(const SectionColumnMap& columns,
                                                                          const CFamilyIndex& index,
                                                                          std::size_t column) const {
  // The default list as it is, without the height filter that CFileTypeTextZephIRText applies.
  return SFileImportFormatText::GetFamilyCandidates(columns, index, column);
}

bool CFileTypeTextZephIR_TM_Text::ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns) {
  return SFileImportFormatText::ChooseFamily(candidates, columns);
}

// Matches the first header text against the rules and needs the hub height stored by
// IsFileTypeByHeader. The return value tells whether a rule matched: the subtype starts at 0, and
// each rule in the list sets a higher one.
bool CFileTypeTextZephIR_TM_Text::InterpretColumn(const SHeadingRowLayout& /*layout*/, SColumnDataAndMetaData& column,
                                                  bool& /*changed*/, bool& /*heightsAfterAbbreviations*/) const {
  column.m_sColumnID = column.m_asHeaderTexts.empty() ? std::string() : column.m_asHeaderTexts.front();
  column.m_nStatisticSubtype = 0;
  column.m_nHeightUnit = ToCode(EUnit::METRES);
  const CColumnLabelRules rules = GetColumnLabelRules();
  const std::string id = utilities::BoundForRegex(column.m_sColumnID);
  for (std::size_t r = 0; r < rules.GetRules().size(); ++r) {
    const SColumnLabelRule& rule = rules.GetRules()[r];
    utilities::StringList groups;
    if (rule.m_nMeasurementType == 0 || utilities::RegexMatchGroups(id, rule.m_sPattern, true, groups) == 0) {
      continue;
    }
    column.m_nMeasurementType = rule.m_nMeasurementType;
    column.m_nStatisticSubtype = rule.m_nStatisticSubtype;
    // A recognised column starts at the hub height; a rotor segment's own height replaces it
    // below.
    column.m_fHeight = m_fHubHeight;
    // The group that holds a rotor segment's height, when the rule's match
    // has exactly that many groups.
    const auto heightOfGroup = [&](std::size_t group) {
      if (groups.size() == group + 1 && !groups[group].empty()) {
        const double height = utilities::StringToDouble(groups[group]);
        if (std::isfinite(height)) {
          column.m_fHeight = static_cast<float>(height);
        }
      }
    };
    if (column.m_nMeasurementType == ToCode(EMeasurementType::HWS)) {
      column.m_nUnits = 2;
      // "Horizontal Wind Speed (m/s) at Rotor Segment Height 62.5m at ..." has the unit in group
      // 1, the place in group 2 and 62.5 in group 3. For "at Hub Height" group 3 is empty and the
      // hub height stays.
      if (r == 0 && column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN)) {
        heightOfGroup(3);
      }
    } else if (column.m_nMeasurementType == ToCode(EMeasurementType::WD)) {
      column.m_nUnits = 14;
      // This rule captures only unit and height, so the height is group 2; the turbulence rule
      // captures the height alone.
      if (r == 4 && column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN)) {
        heightOfGroup(2);
      }
    } else if (column.m_nMeasurementType == ToCode(EMeasurementType::TI)) {
      column.m_nUnits = 1;
      if (r == 5 && column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MEAN)) {
        heightOfGroup(1);
      }
    }
    break;
  }
  // Also reached when no rule matched. A result of 0 leaves the column without a unit.
  if (column.m_nUnits == 0 && column.m_sHeightText.empty()) {
    std::string unitText;
    if (const std::int32_t unit = DetectUnitsInLabel(column.m_sColumnID, ToCode(EUnitQuantity::LENGTH), true, unitText);
        unit != 0) {
      column.m_nUnits = unit;
      column.m_sUnits = unitText;
    }
  }
  return column.m_nStatisticSubtype != 0;
}

}  // namespace aeolyx_engine_lib
