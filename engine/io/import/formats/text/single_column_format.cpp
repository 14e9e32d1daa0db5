#include "engine/io/import/formats/text/single_column_format.h"

#include <algorithm>
#include <string_view>

#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"

namespace aeolyx_engine_lib {
namespace {

// Lines without a number at the top of the file, beyond which it is not
// one column of numbers: recognition looks at a sample, not at the whole
// of a file of another kind.
constexpr std::uint64_t kLinesBeforeNumbers = 10'000;

// A delimiter of the text formats inside the line, which is then one of
// several columns (a blank counts between pieces of text, not around
// them). A number's own comma is its decimal comma or digit grouping.
bool HoldsDelimiter(const std::string& line, const std::string& delimiters, bool number) {
  const std::string trimmed = utilities::Trim(line);
  return std::any_of(trimmed.begin(), trimmed.end(), [&delimiters, number](char c) {
    return delimiters.find(c) != std::string::npos && !(number && c == ',');
  });
}

// Whether every character of the line may stand in a number or in the
// blanks around it: a quick refusal of the lines of other files (a stamp's
// colon, a label's letters) before the whole test.
bool MayBeNumber(const std::string& line) {
  constexpr std::string_view kNumberCharacters = "+-0123456789.,eE";
  return std::all_of(line.begin(), line.end(), [&](char c) {
    return kNumberCharacters.find(c) != std::string_view::npos ||
           utilities::ControlCharacters.find(c) != std::string_view::npos;
  });
}

}  // namespace

bool CFileTypeTextSingleColumn::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  // This format's own candidates are none (it has one column): the lines
  // are watched for those of the other text formats, so that a delimited
  // file is told apart at its first line with a delimiter.
  const std::string delimiters = SFileImportFormatText::GetCandidateDelimiters();
  const import_scanning::CDetectionWindow window(file);
  bool sawNumber = false;
  std::string line;
  file.MoveToFirstNonEmptyLine();
  for (std::uint64_t n = 0; !file.IsPastEnd() && !window.IsLeft(); ++n) {
    if (!sawNumber && n >= kLinesBeforeNumbers) {
      return false;
    }
    const char* start = file.GetCursor();
    file.ReadLine(line);
    file.MoveToLineAt(start);
    const bool number = MayBeNumber(line) && utilities::IsNumber(line);
    if (HoldsDelimiter(line, delimiters, number) || (sawNumber && !number)) {
      return false;
    }
    sawNumber = sawNumber || number;
    if (!file.MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return sawNumber;
}

bool CFileTypeTextSingleColumn::LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                                                  CTimedScanResults& /*scan*/) {
  const import_scanning::CDetectionWindow window(file);
  file.MoveToFirstNonEmptyLine();
  if (file.IsPastEnd()) {
    return false;
  }
  const char* first = file.GetCursor();
  file.SetFirstLine(first);
  file.SetLabelLine(first);
  std::string line;
  do {
    if (window.IsLeft()) {
      // Out of the detection window: the data start stays as it was.
      return true;
    }
    const char* start = file.GetCursor();
    file.ReadLine(line);
    if (MayBeNumber(line) && utilities::IsNumber(line)) {
      file.SetDataStart(start);
      return true;
    }
  } while (file.MoveToNextLine());
  return false;
}

std::string CFileTypeTextSingleColumn::GetCandidateDelimiters() const { return {}; }

}  // namespace aeolyx_engine_lib
