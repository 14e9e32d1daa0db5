/*
 * Maps measurement type codes to the names used in NRG column labels, writes heights for those
 * labels, and searches a text export for its line of column labels. The first two only compute a
 * text from their argument. The search moves the cursor of the file and, on a match, records the
 * first, label and data lines on the file itself, where the caller reads them once the result is
 * true.
 */
#include "engine/io/import/formats/nrg/nrg_labels.h"

#include <array>
#include <regex>
#include <string_view>

#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"

namespace aeolyx_engine_lib {
namespace {


struct STypeName {
  std::int32_t m_nType;
  std::string_view m_sName;
};

constexpr std::array<STypeName, 16> kTypeNames = {{
    {1, "Quality"},
    {3, "Speed"},
    {4, "VWS"},
    {5, "Direction"},
    {6, "Temperature"},
    {7, "Pressure"},
    {8, "RH"},
    {9, "Power"},
    {10, "TI"},
    {11, "Air Density"},
    {12, "Global Horizontal"},
    {13, "Global Tilted"},
    {14, "Diffuse Horizontal"},
    {15, "Direct Normal"},
    {16, "Battery Voltage"},
    {2, "Other"},
}};

}  // namespace

std::string GetNrgMeasurementTypeName(std::int32_t type) {
  for (const STypeName& entry : kTypeNames) {
    if (entry.m_nType == type) {
      return std::string(entry.m_sName);
    }
  }
  // Codes missing from the table, such as 18, thus share the name of the listed code 2.
  return "Other";
}

std::string FormatNrgHeight(float height) { return utilities::FormatSignificantValue(height, 4); }

bool LocateDateTimeLabelLine(CMemoryMappedImportFile& file) {
  // One to five non-letters may stand between the words, as the three in "Date & Time Stamp";
  // "Date" alone does not match.
  static const std::regex labelLine("^(Date[^A-Za-z]{1,5}Time.*|Timestamp.*)",
                                    std::regex::ECMAScript | std::regex::icase);
  const import_scanning::CDetectionWindow window(file);
  file.MoveToFirstNonEmptyLine();
  const char* first = file.GetCursor();
  std::string line;
  while (!file.IsPastEnd() && !window.IsLeft()) {
    const char* start = file.GetCursor();
    file.ReadLine(line);
    if (std::regex_match(utilities::BoundForRegex(utilities::Trim(line)), labelLine)) {
      file.SetFirstLine(first);
      file.SetLabelLine(start);
      if (!file.MoveToNextLine()) {
        return false;
      }
      file.SetDataStart(file.GetCursor());
      return true;
    }
    if (!file.MoveToNextLine()) {
      break;
    }
  }
  return false;
}

}  // namespace aeolyx_engine_lib
