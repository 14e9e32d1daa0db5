// A workbook of version 4 or earlier (plain or "akz"-compressed) through
// the importer's conversion into new datasets (fuzz/imported_file_round_trip.h
// says what is checked).

#include <cstddef>
#include <cstdint>

#include "fuzz/imported_file_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aeolyx_fuzz::ImportAndCheckSavedWorkbookReopens("older.aeolyx", data, size);
  return 0;
}
