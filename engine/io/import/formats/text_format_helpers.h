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
class CTextFileReadSettings;
class IModSettings;

// Whether a setting came from the format or the user, so that detection
// leaves it alone.
inline bool IsSetByFormatOrUser(EHowValueZidSet how) {
  return how == EHowValueZidSet::FILETYPE || how == EHowValueZidSet::BY_USER;
}

// A time zone found in the file, in minutes east of UTC, unless the user
// chose one (or, for one merely detected, the format gave one).
void OfferDetectedTimeZone(CTextFileReadSettings& settings, std::int32_t minutes, EHowValueZidSet source);
// The same for a zone in hours ("-7.0", "5.75"); one further than 13:59
// from UTC is no zone and is passed over.
void OfferTimeZoneHours(CTextFileReadSettings& settings, double hours, EHowValueZidSet source);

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
