#pragma once
// Small steps that several text formats share: the precedence of a
// setting's source, numbers read whole from header texts, a bounded walk
// over lines and the flagging of the values a logger writes in place of a
// reading.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/import_enums.h"

namespace aeolyx_engine_lib {

class CDataset;
class IModSettings;

// Whether a setting came from the format or the user, so that detection
// leaves it alone.
inline bool IsSetByFormatOrUser(EHowValueZidSet how) {
  return how == EHowValueZidSet::FILETYPE || how == EHowValueZidSet::BY_USER;
}

// The whole text as a finite number; none for anything else ("-", "1.2.3",
// a value out of range).
std::optional<double> ReadWholeDouble(const std::string& text);
// The whole text as an integer of automatic base (decimal, "0x"
// hexadecimal, a leading 0 octal); none for anything else.
std::optional<std::int64_t> ReadWholeInteger(const std::string& text);

// From the cursor, line by line (blank lines included): the start of the
// first line whose text (NUL bytes left out) passes the test; null at the
// end of the file or once the search leaves the detection window. The
// cursor is left on the line found.
template <typename Test>
const char* FindLineFromCursor(CMemoryMappedImportFile& file, const import_scanning::CDetectionWindow& window,
                               Test test) {
  std::string line;
  while (!file.IsPastEnd() && !window.IsLeft()) {
    file.MoveToStartOfLine();
    const char* start = file.GetCursor();
    file.ReadLine(line);
    if (test(line)) {
      file.MoveToLineAt(start);
      return start;
    }
    if (!file.MoveToNextLine()) {
      break;
    }
  }
  return nullptr;
}

// The settings of the automatic flagging of the sentinel values in every
// column of the new dataset; null when there are none.
std::shared_ptr<IModSettings> MakeSentinelFlagging(CDataset& dataset, const std::vector<float>& invalid,
                                                   const std::vector<float>& icing = {});

}  // namespace aeolyx_engine_lib
