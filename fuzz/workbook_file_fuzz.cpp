// Workbook file bytes (".aeolyx", plain or compressed): any input gives a
// workbook or the engine's key, and a workbook read is saved and opens
// again to the same datasets.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/workbook/workbook.h"
#include "fuzz/workbook_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace aeolyx_engine_lib;
  static const SWorkbookFileHeader program = MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo());
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  CWorkbook workbook;
  try {
    if (!ReadWorkbookFile(stream, program, workbook)) {
      return 0;
    }
  } catch (const callbacks::general_exception&) {
    return 0;
  }
  aeolyx_fuzz::CheckSavedWorkbookReopens(workbook);
  return 0;
}
