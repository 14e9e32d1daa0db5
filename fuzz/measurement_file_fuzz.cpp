// A measurement file through detection and import into new datasets
// (fuzz/imported_file_round_trip.h says what is checked).

#include <cstddef>
#include <cstdint>

#include "fuzz/imported_file_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aeolyx_fuzz::ImportAndCheckSavedWorkbookReopens("measurement.txt", data, size);
  return 0;
}
