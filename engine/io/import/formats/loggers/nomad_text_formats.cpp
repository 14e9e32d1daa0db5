/*
 * Recognises two kinds of text export by lines near their start, finds where labels and data
 * begin, and makes the labels for fixed-width columns. Each format first checks the header, then
 * searches for its label line inside the detection window and hands the places found to one
 * helper, which enters them in the file object. All searches move that object's single cursor, so
 * each sets its own starting point. The dash line and label functions keep no state and work only
 * on the texts and positions passed in.
 */
#include "engine/io/import/formats/loggers/nomad_text_formats.h"

#include <optional>
#include <regex>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/reading/line_scanning.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {


// From the first line: the first line matching `pattern` whole (ignoring
// case) at or after `from`; null when the end or the end of the detection
// window comes first.
const char* FindLineFrom(CMemoryMappedImportFile& file, const char* from, const std::regex& pattern,
                         const import_scanning::CDetectionWindow& window) {
  // Leaves the cursor wherever the search ended, so callers must use the returned pointer and not
  // the cursor. The start of the line is noted before reading, and the pattern must cover the
  // whole line, which is why the patterns passed in end with ".*".
  file.MoveToLineAt(from);
  std::string line;
  while (!file.IsPastEnd() && !window.IsLeft()) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    utilities::RemoveCharacter(line, '\0');
    if (std::regex_match(utilities::BoundForRegex(line), pattern)) {
      return start;
    }
    if (!file.MoveToNextLine()) {
      break;
    }
  }
  return nullptr;
}

// The label line and the first data line (the line after `dataAfter`).
bool PlaceLines(CMemoryMappedImportFile& file, const char* label, const char* dataAfter) {
  // A search without a result arrives here as null, so callers need no check of their own. Nothing
  // is entered in the file until the checks have passed, and a refusal leaves its line marks as
  // they were.
  if (label == nullptr || dataAfter == nullptr) {
    return false;
  }
  file.MoveToLineAt(dataAfter);
  if (!file.MoveToNextLine() || file.IsPastEnd()) {
    return false;
  }
  const char* data = file.GetCursor();
  if (data == label) {
    return false;
  }
  file.SetFirstLine(file.GetFirstChar());
  file.SetLabelLine(label);
  file.SetDataStart(data);
  return true;
}

}  // namespace

// Gives the position just behind each dash group except the last, counted in characters and not
// bytes: "--- --  ----" gives 3 and 6. Spaces before the first group or after the last add
// nothing, and an empty line gives an empty list.
std::vector<std::uint64_t> FindDashGroupBreaks(const std::string& line) {
  std::vector<std::uint64_t> breaks;
  std::uint64_t position = 0;
  bool inGroup = false;
  std::optional<std::uint64_t> groupEnd;
  for (const char c : line) {
    if (import_scanning::IsContinuationByte(c)) {
      continue;
    }
    if (c != ' ') {
      // The end of a group counts only once another group begins, which keeps trailing spaces from
      // adding a break.
      if (!inGroup && groupEnd) {
        // GCC 12 takes the value of an engaged optional for maybe uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
        breaks.push_back(*groupEnd);
#pragma GCC diagnostic pop
        groupEnd.reset();
      }
      inGroup = true;
    } else {
      if (inGroup) {
        groupEnd = position;
      }
      inGroup = false;
    }
    ++position;
  }
  return breaks;
}

// With label lines present the result has one label per column, which is one more than the column
// breaks; with none it is empty.
std::vector<std::string> MakeNomadFixedWidthLabels(const std::vector<std::string>& words,
                                                   const std::vector<std::string>& pieces,
                                                   const std::vector<std::uint64_t>& dashBreaks,
                                                   const std::vector<std::uint64_t>& columnBreaks,
                                                   std::size_t labelLines) {
  std::vector<std::string> labels;
  if (labelLines == 0) {
    return labels;
  }
  if (labelLines == 1) {
    // The words stand over the last columns; the date and time columns
    // before them take their names.
    const auto columns = static_cast<std::int64_t>(columnBreaks.size()) + 1;
    // Signed, because there can be more words than columns. Six columns and four words give 2, so
    // two empty labels go in front and become Date and Time; six columns and eight words give -2,
    // and the first two words are dropped.
    const std::int64_t missing = columns - static_cast<std::int64_t>(words.size());
    // Words beyond the columns are the leftmost ones: the rest stay over
    // the columns they stand above.
    labels.assign(static_cast<std::size_t>(std::max<std::int64_t>(missing, 0)), std::string());
    labels.insert(labels.end(), words.begin() + std::max<std::int64_t>(-missing, 0), words.end());
    const std::vector<const char*> names =
        missing == 2 ? std::vector<const char*>{"Date", "Time"} : std::vector<const char*>{"Month", "Date", "Time"};
    for (std::size_t i = 0; i < names.size() && i < labels.size(); ++i) {
      labels[i] = names[i];
    }
    return labels;
  }
  std::vector<std::string> trimmed(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The first two pieces are left blank whatever they contain, so in this branch the columns
    // under them get empty labels.
    trimmed[i] = i < 2 ? std::string() : utilities::Trim(pieces[i]);
  }
  std::size_t group = 0;
  for (const std::uint64_t boundary : columnBreaks) {
    // Moves on when the current dash group ended before this column's break, so columns under one
    // group share its label. Dash breaks 8, 13, 24 and column breaks 8, 13, 19, 24 take groups 0,
    // 1, 2, 2, and the column after the last break takes the last piece.
    if (group < dashBreaks.size() && dashBreaks[group] < boundary) {
      ++group;
    }
    labels.push_back(group < trimmed.size() ? trimmed[group] : std::string());
  }
  labels.push_back(trimmed.empty() ? std::string() : trimmed.back());
  return labels;
}

// ---- Fixed width ------------------------------------------------------------------

bool CFileTypeNomadFixedWidth::IsFileTypeByHeader(CMemoryMappedImportFile& file,
                                                  CTextFileReadSettings& /*settings*/) {
  return file.FindLineMatching("^[ ]*DATE[ ]*TIME", 20, true) && file.FindLineMatching("^[-]+[ ][-]+", 20, false);
}

bool CFileTypeNomadFixedWidth::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                 CTimedScanResults& /*scan*/) {
  // Stricter than the header check: at least one space must stand between DATE and TIME and
  // another after TIME, so a file that was claimed can still be turned down here.
  static const std::regex labelLine("^[ ]*DATE[ ]+TIME[ ]+.*", std::regex::ECMAScript | std::regex::icase);
  static const std::regex dashLine("^[-]+[ ][-]+.*", std::regex::ECMAScript | std::regex::icase);
  if (!file.IsOpen()) {
    return false;
  }
  const import_scanning::CDetectionWindow window(file);
  const char* label = FindLineFrom(file, file.GetFirstChar(), labelLine, window);
  // Starts at the label line, so a row of dashes further up in the header is not taken for the one
  // above the data. The same window limits both searches.
  const char* dashes = label != nullptr ? FindLineFrom(file, label, dashLine, window) : nullptr;
  return PlaceLines(file, label, dashes);
}

std::string CFileTypeNomadFixedWidth::GetCandidateDelimiters() const { return " "; }

// ---- Nomad2 -------------------------------------------------------------------------

bool CFileTypeNomad2::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.FindLineMatching("Multi-Track Export", 10, true) && file.FindLineMatching("^Nomad2", 10, false);
}

bool CFileTypeNomad2::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                        CTimedScanResults& /*scan*/) {
  static const std::regex labelLine("^TimeStamp.*", std::regex::ECMAScript | std::regex::icase);
  if (!file.IsOpen()) {
    return false;
  }
  const import_scanning::CDetectionWindow window(file);
  const char* label = FindLineFrom(file, file.GetFirstChar(), labelLine, window);
  // The label line serves for both places: the data begin on the line directly after it, with no
  // dash line between.
  return PlaceLines(file, label, label);
}

CColumnLabelRules CFileTypeNomad2::GetColumnLabelRules() const {
  // A label with "Vec Average" also fits the plain Average pattern further down, so the vector
  // rules are listed before the plain ones. The shorter spellings accept labels that have lost
  // their last letter.
  return CColumnLabelRules({
      {2, 1, "^.*(Time Of Max).*$"},
      {5, 1, "^.*(Vec Average|Vec Averag).*$"},
      {5, 2, "^.*(Vec Std Dev|Vec Std De).*$"},
      {0, 1, "^.*(Average|Averag).*$"},
      {0, 2, "^.*(Std Dev|Std De).*$"},
      {0, 4, "^.*(3-Seconds Gust|Max Value).*$"},
      {0, 3, "^.*(Min Value).*$"},
  });
}

}  // namespace aeolyx_engine_lib
