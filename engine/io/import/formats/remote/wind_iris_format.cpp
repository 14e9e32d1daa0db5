/*
 * Converts long-form CSV text to a wide tab-separated table in two passes over the same input. The
 * first pass finds the heading and collects the distances of the first time stamp, which fix the
 * output columns; the second seeks back to the first data line and fills one row per run of equal
 * time stamps. Lines are split into views, placed into a reusable row and written through a buffer
 * that remembers failure until the end. ConvertFile wraps this for the import: it claims the file,
 * converts it, and points the settings at the result only after everything has succeeded.
 */
#include "engine/io/import/formats/remote/wind_iris_format.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/formats/conversion_output.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kConverted = static_cast<std::int32_t>(EConversionResult::CONVERTED);
constexpr std::int32_t kFailed = 6;
constexpr int kLinesBeforeHeading = 9;
// Written in lower case, so it has to be matched either ignoring case or against a lowered line.
// Distance, hub speed and direction must appear in this order.
constexpr char kHeadingPattern[] = "^.*distance.*(?:hws hub|hwshub|hwsm).*direction.*$";
// The output is written in pieces of this size.
constexpr std::size_t kWriteBufferBytes = 1 << 20;

// The ';'-separated fields of the line, empty ones kept, as views into it.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  // There is at least one field, even for an empty line, so fields[0] can be read without a check:
  // "t1;;5" gives three fields, "note" gives one. The views die when the line is read anew.
  fields.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(';', start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      return;
    }
    start = end + 1;
  }
}

// A stream written in large pieces; a failed write is remembered and
// nothing more is written.
class CCheckedOutput {
 public:
  // The reserve beyond the flush size takes the text that carries the buffer over the limit, so
  // that it seldom has to grow.
  explicit CCheckedOutput(std::ostream& output) : m_output(output) { m_sBuffer.reserve(kWriteBufferBytes + 4096); }

  void Append(std::string_view text) {
    m_sBuffer.append(text);
    if (m_sBuffer.size() >= kWriteBufferBytes) {
      Flush();
    }
  }
  // Does not test the size; the next text appended does.
  void Append(char c) { m_sBuffer.push_back(c); }
  // Whether everything reached the stream.
  bool Finish() {
    Flush();
    // A stream that failed in an earlier write stays failed, so this one test covers every piece
    // written before.
    return m_output.flush().good();
  }

 private:
  void Flush() {
    if (m_output.good() && !m_sBuffer.empty()) {
      m_output.write(m_sBuffer.data(), static_cast<std::streamsize>(m_sBuffer.size()));
    }
    // Cleared even when the stream has failed, so that the buffer does not grow with the rest of
    // the input.
    m_sBuffer.clear();
  }

  std::ostream& m_output;
  std::string m_sBuffer;
};

// The cells of one time stamp: a slot of quantities per distance.
class CWideRow {
 public:
  CWideRow(std::size_t distances, std::size_t quantities)
      : m_nQuantities(quantities), m_asCells(distances * quantities), m_abFilled(distances, false) {}

  // The line's quantities into the slot of its distance; false when the
  // slot was taken already.
  bool Place(std::size_t distance, const std::vector<std::string_view>& fields, bool& extraCells) {
    if (m_abFilled[distance]) {
      return false;
    }
    m_abFilled[distance] = true;
    // The caller must have checked that there are at least two fields; with fewer, this unsigned
    // difference would wrap around.
    const std::size_t given = fields.size() - 2;
    extraCells = given > m_nQuantities;
    for (std::size_t q = 0; q < m_nQuantities && q < given; ++q) {
      // Cells lie distance by distance: with two quantities, the distance at index 1 fills cells 2
      // and 3. Quantities a short line lacks stay empty.
      m_asCells[distance * m_nQuantities + q].assign(fields[q + 2]);
    }
    return true;
  }
  void Write(const std::string& stamp, CCheckedOutput& output) {
    output.Append(stamp);
    for (std::string& cell : m_asCells) {
      output.Append('\t');
      output.Append(cell);
      // Cells and marks are both reset here, so that a distance the next time stamp lacks comes
      // out empty and not with the values of this one.
      cell.clear();
    }
    output.Append('\n');
    std::fill(m_abFilled.begin(), m_abFilled.end(), false);
  }

 private:
  std::size_t m_nQuantities;
  std::vector<std::string> m_asCells;
  std::vector<bool> m_abFilled;
};

}  // namespace

std::int32_t ConvertWindIrisFile(const std::string& inputPath, std::ostream& outputStream,
                                 SWindIrisConversion& found) {
  found = {};
  std::ifstream input(inputPath, std::ios::binary);
  if (!input) {
    return kFailed;
  }
  std::string line;
  bool heading = false;
  // The heading flag is tested before the next read, so on success the line still holds the
  // heading and the stream stands at the first data line.
  for (int n = 0; n < kLinesBeforeHeading && !heading && ReadConversionLine(input, line); ++n) {
    heading = utilities::RegexMatch(utilities::BoundForRegex(line), kHeadingPattern, false);
  }
  if (!heading) {
    return kFailed;
  }
  std::vector<std::string_view> fields;
  SplitFields(line, fields);
  // Copied, since the views would not outlive the next line read. The minimum keeps the range
  // valid for a heading with fewer than two fields.
  std::vector<std::string> quantities(fields.begin() + std::min<std::size_t>(2, fields.size()), fields.end());
  const std::streampos dataStart = input.tellg();

  // The distances of the first time stamp, in their order.
  std::vector<std::string> distances;
  std::string firstStamp;
  // Reads only up to the first change of time stamp: stamps t1, t1, t1, t2 with distances 50, 100,
  // 150, 100 give the three columns 50, 100 and 150.
  while (ReadConversionLine(input, line)) {
    SplitFields(line, fields);
    if (fields.size() < 2) {
      continue;
    }
    if (distances.empty()) {
      firstStamp.assign(fields[0]);
    } else if (fields[0] != firstStamp) {
      break;
    }
    distances.emplace_back(fields[1]);
  }
  if (distances.empty()) {
    return kFailed;
  }

  CCheckedOutput output(outputStream);
  output.Append("WindIris data file - converted by Aeolyte\n\nDate/Time");
  for (const std::string& distance : distances) {
    for (const std::string& quantity : quantities) {
      output.Append('\t');
      output.Append(quantity);
      output.Append(' ');
      output.Append(distance);
      output.Append('m');
    }
  }
  output.Append('\n');

  // The first pass may have run into the end of the file, and a stream still marked as failed
  // would not seek.
  input.clear();
  input.seekg(dataStart);
  CWideRow row(distances.size(), quantities.size());
  std::string stamp;
  bool any = false;
  while (ReadConversionLine(input, line)) {
    SplitFields(line, fields);
    if (fields.size() < 2) {
      continue;
    }
    // Only neighbouring lines are compared, so a time stamp that comes back after another one
    // starts a second row.
    if (!any || fields[0] != stamp) {
      if (any) {
        row.Write(stamp, output);
      }
      stamp.assign(fields[0]);
      any = true;
      ++found.m_nTimeStamps;
    }
    const auto at = std::find(distances.begin(), distances.end(), fields[1]);
    bool extraCells = false;
    // A line left out here never has its extra cells noted, so it adds to one of the two counts at
    // most.
    if (at == distances.end() || !row.Place(static_cast<std::size_t>(at - distances.begin()), fields, extraCells)) {
      ++found.m_nLinesAtOtherDistances;
    }
    found.m_nLinesWithExtraCells += extraCells ? 1 : 0;
  }
  // The loop ends the same way at the end of the file and at a read error; only this tells them
  // apart.
  if (input.bad()) {
    return kFailed;
  }
  // A row is written when the stamp changes, which never happens for the last one.
  if (any) {
    row.Write(stamp, output);
  }
  return output.Finish() ? kConverted : kFailed;
}

std::int32_t ConvertWindIrisFile(const std::string& inputPath, const std::string& outputPath,
                                 SWindIrisConversion& found) {
  // The output is emptied before the input is opened, so the two paths must name different files.
  std::ofstream output(platform::NativePath(outputPath), std::ios::binary | std::ios::trunc);
  if (!output.is_open() || ConvertWindIrisFile(inputPath, output, found) != kConverted) {
    return kFailed;
  }
  // Closing can still fail to write out data, and only the stream's state afterwards shows it.
  output.close();
  return output.fail() ? kFailed : kConverted;
}

CFileTypeTextWindIris::CFileTypeTextWindIris() = default;

CFileTypeTextWindIris::~CFileTypeTextWindIris() = default;

EConversionResult CFileTypeTextWindIris::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  const std::string name = file_functions::GetFileNameFromPath(settings.m_sFilePath);
  if (!utilities::RegexMatch(name, R"(^.*\.csv$)", false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  // The test reads one line and writes nothing; a heading further down is not looked for here.
  if (testOnly) {
    std::ifstream input(settings.m_sFilePath, std::ios::binary);
    std::string line;
    if (!input || !ReadConversionLine(input, line)) {
      return EConversionResult::NOTHING_TO_CONVERT;
    }
    line = utilities::BoundForRegex(line);
    utilities::ToLowerCase(line);
    return utilities::RegexMatch(line, "^.*(?:date and time|timestamp|dateandtime).*$", true) &&
                   utilities::RegexMatch(line, kHeadingPattern, true)
               ? EConversionResult::CONVERTS
               : EConversionResult::NOTHING_TO_CONVERT;
  }
  SWindIrisConversion found;
  const bool converted = m_output.Open(name) &&
                         ConvertWindIrisFile(settings.m_sFilePath, m_output.Stream(), found) == kConverted;
  // Close comes first in the condition so that it runs after a failed conversion too, and the file
  // is removed only once closed.
  if (!m_output.Close() || !converted) {
    file_functions::RemoveFile(m_output.GetPath());
    return static_cast<EConversionResult>(kFailed);
  }
  const std::string& output = m_output.GetPath();
  if (found.m_nLinesAtOtherDistances > 0) {
    ReportException(callbacks::general_exception(
        "WARNING_IMPORT_LINES_AT_OTHER_DISTANCES",
        std::to_string(found.m_nLinesAtOtherDistances) +
            " lines at a distance that the first time stamp does not have, or has once only, were left out"));
  }
  if (found.m_nLinesWithExtraCells > 0) {
    ReportException(callbacks::general_exception(
        "WARNING_IMPORT_LINES_WITH_EXTRA_CELLS",
        std::to_string(found.m_nLinesWithExtraCells) + " lines had more values than the heading names; those were left out"));
  }
  // Comes last, so that after a failure the settings still name the input.
  RecordConvertedFile(settings, output, EFileTypes::WIND_IRIS, EFileTypes::WIND_IRIS);
  return EConversionResult::CONVERTED;
}

// The labels matched are those the conversion builds, quantity, space, distance and "m". "HWS hub
// 50m" fits the speed rule; a distance of one digit or with decimals does not.
CColumnLabelRules CFileTypeTextWindIris::GetColumnLabelRules() const {
  return CColumnLabelRules({
      {2, 1, "^.*(availability|TI|RWS|CNR|Roll|Tilt|high|low).*$"},
      {3, 1, "^(HWS hub|HWShub|HWSm) [0-9]{2,4}m$"},
      {5, 1, "^(DIRECTION hub|DIRECTIONhub|Directionm) [0-9]{2,4}m$"},
  });
}

}  // namespace aeolyx_engine_lib
