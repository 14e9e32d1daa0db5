/*
 * Recognises four logger text formats by a marker near the top of the file and tells the shared
 * text import what is special about each. For WindCollector and TOA5 the marker check reads only
 * the first lines, while a separate step walks the file from its first non-empty line and records
 * the first, label and data lines only once the whole layout is found. Settings and column
 * corrections run after the base class has done its own reading, so they refine its result.
 */
#include "engine/io/import/formats/loggers/campbell_formats.h"

#include <algorithm>
#include <cctype>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/formats/nrg/nrg_labels.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {


// The TOA5 label line. Files re-saved by other programs lose the quotes
// and often the upper case of the labels, so both are left out of the
// comparison.
bool HoldsToa5Labels(std::string line) {
  // With the quotes gone, "Timestamp","RECORD" becomes TIMESTAMP,RECORD. The search wants the two
  // labels side by side with a bare comma between them, so another delimiter or a space there is
  // no match.
  utilities::RemoveCharacter(line, '"');
  utilities::ToUpperCaseAscii(line);
  return line.find("TIMESTAMP,RECORD") != std::string::npos;
}

// From the cursor: moves past the first line that satisfies the test (its
// text read without NUL bytes and trimmed); false at the end or when the
// search leaves the detection window first.
template <typename Test>
bool MovePastLine(CMemoryMappedImportFile& file, const import_scanning::CDetectionWindow& window, Test test) {
  std::string line;
  while (!file.IsPastEnd() && !window.IsLeft()) {
    file.ReadLine(line);
    const bool found = test(utilities::Trim(line));
    // The test result is taken before the cursor moves, because callers want the line after the
    // match. When the cursor cannot move on, even a matching line gives false: nothing follows it
    // that could hold labels or data.
    if (!file.MoveToNextLine()) {
      return false;
    }
    if (found) {
      return true;
    }
  }
  return false;
}

}  // namespace

// ---- Fulcrum3D -------------------------------------------------------------------------

CFileTypeTextFulcrum3D::CFileTypeTextFulcrum3D() {
  // The first group takes a sign, one digit at least and then digits, points and commas; the
  // second takes the text up to the next digit. "Elevation:,,250m" gives "250" and "m"; an
  // elevation line without a number does not match.
  m_headerPatterns.m_sElevation = R"(^.*Elevation:,,([-+]?[0-9][0-9\.,]*)([^0-9]*).*)";
  m_headerPatterns.m_sProject = "^.*Location:,,(.*)$";
}

bool CFileTypeTextFulcrum3D::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("FULCRUM3D FLIGHTDECK", 7);
}

CColumnLabelRules CFileTypeTextFulcrum3D::GetColumnLabelRules() const {
  // Each row is measurement type, statistic subtype, pattern. Patterns can overlap: "VertWS_80"
  // also contains "WS_80" of the first row, yet has to come out as type 4, so check such pairs
  // when a row is added or moved.
  return CColumnLabelRules({
      {3, 1, "^.*(WS_[0-9]{1,3}).*$"},
      {4, 1, "^.*(VertWS_[0-9]{0,3}).*$"},
      {3, 2, "^.*(WindSpeed_[0-9]{0,3}_SD|WS_SD_[0-9]{0,3}).*$"},
      {5, 1, "^.*(WD_[0-9]{1,3}).*$"},
      {1, 1, "^.*(SNR_[0-9]{1,3}).*$"},
      {2, 1, "^.*(Inflow_[0-9]{1,3}|EBOX Temp|Timestamp|Hour_UTC|Hour_Local).*$"},
  });
}

bool CFileTypeTextFulcrum3D::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  config.m_eTimeStampMeaning.Set(ETimeStampMeaning::END, EHowValueZidSet::FILETYPE);
  config.m_timeZone.Set(0, EHowValueZidSet::FILETYPE);
  return true;
}

// ---- WindCollector ---------------------------------------------------------------------

bool CFileTypeTextWindCollector::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                    CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("# end of interval", 2) || file.ContainsTextInFirstLines("# height", 4);
}

bool CFileTypeTextWindCollector::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                   CTimedScanResults& /*scan*/) {
  // Blank lines at the top are skipped first; otherwise one of them would pass for the empty line
  // that ends the header, and the labels would be sought too early.
  file.MoveToFirstNonEmptyLine();
  const char* first = file.GetCursor();
  if (!MovePastLine(file, import_scanning::CDetectionWindow(file),
                    [](const std::string& line) { return line.empty(); })) {
    return false;
  }
  const char* label = file.GetCursor();
  // The label line itself is stepped over before the search, so the "time" line has to stand below
  // it. Nothing is recorded until both searches succeed.
  if (!file.MoveToNextLine() || !MovePastLine(file, import_scanning::CDetectionWindow(file),
                                              [](const std::string& line) { return line.starts_with("time"); })) {
    return false;
  }
  file.SetFirstLine(first);
  file.SetLabelLine(label);
  file.SetDataStart(file.GetCursor());
  return true;
}

CColumnLabelRules CFileTypeTextWindCollector::GetColumnLabelRules() const {
  // The patterns are anchored at both ends: "speed" is matched, a longer label that merely
  // contains it is not.
  return CColumnLabelRules({{3, 1, "^speed$"}, {5, 1, "^dir$"}, {4, 1, "^W$"}});
}

SHeadingRowLayout CFileTypeTextWindCollector::GetPrescribedHeadingRows() const { return {-1, 1, -1, 0, 1}; }

bool CFileTypeTextWindCollector::ProcessHeaderMetadata(SFileTimeSeriesSection& section,
                                                       CTextFileReadSettings& settings) {
  SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  const std::vector<std::string>& lines = section.m_asHeaderLines;
  // A file can also be recognised by "# height" alone; without this line its time stamp meaning
  // stays as the base left it.
  if (std::any_of(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("# end of interval") != std::string::npos; })) {
    settings.m_timeSeriesConfig.m_eTimeStampMeaning.Set(ETimeStampMeaning::END, EHowValueZidSet::FILETYPE);
  }
  return true;
}

void CFileTypeTextWindCollector::ProcessColumnMetadata(const SHeadingRowLayout& layout,
                                                       SFileTimeSeriesSection& section) {
  // The base goes first, since the type it may derive from the volts has to be cleared together
  // with the unit.
  SFileImportFormatText::ProcessColumnMetadata(layout, section);
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_nUnits == ToCode(EUnit::VOLTS)) {
      column.m_nMeasurementType = 0;
      column.m_nUnits = 0;
    }
  }
}

// ---- WindPortal ------------------------------------------------------------------------

bool CFileTypeTextWindPortal::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("WindPortal", 5);
}

bool CFileTypeTextWindPortal::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                CTimedScanResults& /*scan*/) {
  return LocateDateTimeLabelLine(file);
}

// ---- Campbell TOA5 ---------------------------------------------------------------------

bool CFileTypeTextCampbellTOA5::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  // The quotes are part of the markers, so a file re-saved without them is not claimed here;
  // LocateHeaderLines still reads it when the user picks this type.
  return file.ContainsTextInFirstLines("\"TOA5\"", 1) || file.ContainsTextInFirstLines("\"TIMESTAMP\",\"RECORD\"", 2);
}

bool CFileTypeTextCampbellTOA5::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                  CTimedScanResults& /*scan*/) {
  file.MoveToFirstNonEmptyLine();
  const char* first = file.GetCursor();
  // Preset for the case that neither line holds the labels. The loop looks at two non-empty lines,
  // not at two lines of any kind.
  const char* label = first;
  std::string line;
  for (int n = 0; n < 2 && !file.IsPastEnd(); ++n) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    if (HoldsToa5Labels(line)) {
      label = start;
      break;
    }
    file.MoveToNextNonEmptyLine();
  }
  file.MoveToLineAt(label);
  for (int n = 0; n < 3; ++n) {
    if (!file.MoveToNextLine()) {
      return false;
    }
  }
  file.SetFirstLine(first);
  file.SetLabelLine(label);
  file.SetDataStart(file.GetCursor());
  return true;
}

// The rows named here are the three that LocateHeaderLines steps over, so the two have to change
// together.
SHeadingRowLayout CFileTypeTextCampbellTOA5::GetPrescribedHeadingRows() const { return {1, 0, 2, 0, 0}; }

}  // namespace aeolyx_engine_lib
