/*
 * Tells apart text files of several wind and weather sources and hands the values that mark
 * missing or iced readings to a flagging step. Recognition rests on marker texts near the top, on
 * counts of matching column labels, or on the extension of the path. Two of the formats also place
 * the header themselves: they walk the file's one cursor and store the first line, label line and
 * data start in the file object, so the order of the moves matters. The label rules turn a column
 * name into a pair of codes by regular expression. The methods for after the import return what
 * MakeSentinelFlagging builds from the listed values.
 */
#include "engine/io/import/formats/text/sentinel_text_formats.h"

#include <algorithm>
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The web address of the Breeze software's maker, as its exports carry it
// in their header.
constexpr char kBreezeMakerAddress[] = "www.breeze-software.com";

// Both ASC formats take their values from here, so a change to the list reaches the wind table and
// the tower alike.
std::shared_ptr<IModSettings> FlagAscSentinels(CDataset& dataset) {
  return MakeSentinelFlagging(dataset, {9999.0f, 99.99f});
}

// Only ASCII letters count, whatever the locale: a line whose sole letters are accented ones,
// stored as bytes outside this range, holds no letter here.
bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool HasLetterOrDigit(const std::string& text) {
  return HasLetter(text) || std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---- ASC -------------------------------------------------------------------------------

bool CFileTypeTextASCConvertedWindTable::IsFileTypeByColumnLabels(CMemoryMappedImportFile& file,
                                                                  CTextFileReadSettings& settings) {
  // The counts use the same rules that later type the columns, so a changed pattern also changes
  // which files are recognized. Each of the three kinds must reach 3 by itself: SPD_ and SDSPD_
  // labels at three heights with only two DIR_ labels are refused.
  const CColumnLabelRules rules = GetColumnLabelRules();
  const std::int32_t speed = ToCode(EMeasurementType::HWS);
  return rules.CountMatchingLabelsInFile(file, settings, {speed, 1}) >= 3 &&
         rules.CountMatchingLabelsInFile(file, settings, {speed, 2}) >= 3 &&
         rules.CountMatchingLabelsInFile(file, settings, {ToCode(EMeasurementType::WD), 1}) >= 3;
}

CColumnLabelRules CFileTypeTextASCConvertedWindTable::GetColumnLabelRules() const {
  // The ^ keeps the kinds apart: "SDSPD_50" fits the second rule but not the first, though it
  // contains "SPD_50". At least one character must follow the underscore, so a bare "SPD_" fits
  // none.
  return CColumnLabelRules({
      {3, 1, "^SPD_(.+)$"},
      {3, 2, "^SDSPD_(.+)$"},
      {3, 4, "^GSPD_(.+)$"},
      {5, 1, "^DIR_(.+)$"},
      {4, 1, "^W_(.+)$"},
      {4, 2, "^SDW_(.+)$"},
      {1, 1, "^(?:SPD|W)REL_(.+)$"},
  });
}

std::shared_ptr<IModSettings> CFileTypeTextASCConvertedWindTable::GetPostImportModification(CDataset& dataset) {
  return FlagAscSentinels(dataset);
}

std::shared_ptr<IModSettings> CFileTypeTextASCTower::GetPostImportModification(CDataset& dataset) {
  return FlagAscSentinels(dataset);
}

// ---- Breeze ----------------------------------------------------------------------------

bool CFileTypeTextBreeze::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("Breeze", 5) && file.ContainsTextInFirstLines(kBreezeMakerAddress, 5);
}

std::shared_ptr<IModSettings> CFileTypeTextBreeze::GetPostImportModification(CDataset& dataset) {
  return MakeSentinelFlagging(dataset, {9999.0f});
}

// ---- DEWI ------------------------------------------------------------------------------

bool CFileTypeTextDEWI::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("#channel", 500) && file.ContainsTextInFirstLines("#begindata", 500);
}

// ---- EDF -------------------------------------------------------------------------------

bool CFileTypeTextEDF::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  // The two FORMAT_ names are alternatives; the other four words must be there together.
  return file.ContainsTextInFirstLines("TITRE", 7) &&
         (file.ContainsTextInFirstLines("FORMAT_LTD", 7) || file.ContainsTextInFirstLines("FORMAT_DYNAMIQUE", 7)) &&
         file.ContainsTextInFirstLines("DELTAT", 7) && file.ContainsTextInFirstLines("HAUTEURV", 7) &&
         file.ContainsTextInFirstLines("HAUTEURD", 7);
}

bool CFileTypeTextEDF::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                         CTimedScanResults& /*scan*/) {
  file.MoveToLineAt(file.GetFirstChar());
  file.SetFirstLine(file.GetCursor());
  // A line of punctuation alone, such as "-----", ends the header just as a blank one does, since
  // neither holds a letter or digit.
  const char* end = FindLineFromCursor(file, import_scanning::CDetectionWindow(file),
                                       [](const std::string& line) { return !HasLetterOrDigit(utilities::Trim(line)); });
  // Without such a line, or with nothing after it, only the first line has been set; the label
  // line and data start stay as they were, and the result is still true.
  if (end == nullptr || !file.MoveToNextLine()) {
    return true;
  }
  // Asks for a letter, not a digit, so blank lines and lines of bare numbers between the header
  // and the labels are passed over.
  const char* label = FindLineFromCursor(file, import_scanning::CDetectionWindow(file),
                                         [](const std::string& line) { return HasLetter(utilities::Trim(line)); });
  if (label != nullptr) {
    file.SetLabelLine(label);
    file.MoveToNextLine();
    file.SetDataStart(file.GetCursor());
  }
  return true;
}

CColumnLabelRules CFileTypeTextEDF::GetColumnLabelRules() const {
  // The names with a number need digits up to their end: "Spd40" fits and captures 40, "Spd" does
  // not. For the same reason "SDT" cannot fall under the rule for "SD" and digits.
  return CColumnLabelRules({
      {3, 1, "^Spd([0-9]+)$"},
      {3, 2, "^SD([0-9]+)$"},
      {3, 4, "^Raf([0-9]+)$"},
      {3, 3, "^LV([0-9]+)$"},
      {5, 1, "^Dir([0-9]+)$"},
      {5, 2, "^Sdir([0-9]+)$"},
      {5, 4, "^MD([0-9]+)$"},
      {5, 3, "^LD([0-9]+)$"},
      {6, 1, "^T$"},
      {6, 2, "^SDT$"},
      {6, 4, "^MT$"},
      {6, 3, "^LT$"},
  });
}

std::shared_ptr<IModSettings> CFileTypeTextEDF::GetPostImportModification(CDataset& dataset) {
  // The icing value goes in a list of its own, which keeps iced readings distinct from invalid
  // ones.
  return MakeSentinelFlagging(dataset, {-777.0f, -999.0f}, {-888.0f});
}

// ---- enXco and GSOD --------------------------------------------------------------------

std::shared_ptr<IModSettings> CFileTypeTextEnXco::GetPostImportModification(CDataset& dataset) {
  return MakeSentinelFlagging(dataset, {-999.0f});
}

std::shared_ptr<IModSettings> CFileTypeTextGSOD::GetPostImportModification(CDataset& dataset) {
  return MakeSentinelFlagging(dataset, {9999.9f, 999.9f, 99.99f});
}

// ---- VBar ------------------------------------------------------------------------------

bool CFileTypeTextVBAR::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("Hourly Quality Controlled Data", 5);
}

bool CFileTypeTextVBAR::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                          CTimedScanResults& /*scan*/) {
  file.MoveToLineAt(file.GetFirstChar());
  const char* first = file.GetCursor();
  const char* year = FindLineFromCursor(file, import_scanning::CDetectionWindow(file),
                                        [](const std::string& line) { return utilities::Trim(line).starts_with("Year"); });
  // Nothing has been stored in the file yet, so a refusal leaves its line positions untouched.
  if (year == nullptr) {
    return false;
  }
  // The data start is taken while the cursor is still below the "Year" line, before it goes back
  // up for the labels.
  file.MoveToNextLine();
  const char* data = file.GetCursor();
  file.MoveToLineAt(year);
  for (int n = 0; n < 2 && file.MoveToPreviousLine(); ++n) {
  }
  file.SetFirstLine(first);
  file.SetLabelLine(file.GetCursor());
  file.SetDataStart(data);
  return true;
}

std::shared_ptr<IModSettings> CFileTypeTextVBAR::GetPostImportModification(CDataset& dataset) {
  return MakeSentinelFlagging(dataset, {-99.0f, -98.0f});
}

SHeadingRowLayout CFileTypeTextVBAR::GetPrescribedHeadingRows() const { return {-1, 2, 2, 0, 2}; }

// ---- QML -------------------------------------------------------------------------------

bool CFileTypeTextQML::IsFileTypeByHeader(CMemoryMappedImportFile& /*file*/, CTextFileReadSettings& settings) {
  // The last dot counts, so "run.1.rep" gives "REP". A dot in a folder name does no harm:
  // "data.v2/run" gives "V2/RUN", which is refused.
  const std::size_t dot = settings.m_sFilePath.rfind('.');
  if (dot == std::string::npos) {
    return false;
  }
  std::string extension = settings.m_sFilePath.substr(dot + 1);
  utilities::ToUpperCaseAscii(extension);
  return extension == "REP";
}

CColumnLabelRules CFileTypeTextQML::GetColumnLabelRules() const { return CColumnLabelRules({{7, 1, "P"}}); }

}  // namespace aeolyx_engine_lib
