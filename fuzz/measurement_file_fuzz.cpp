// A measurement file through detection and import into new datasets: the
// importer never throws, whatever the bytes; every failure ends in its
// results, and what it imported is saved and opens again to the same
// datasets.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "fuzz/scratch_file.h"
#include "fuzz/workbook_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace aeolyx_engine_lib;
  CTextFileReadSettings settings;
  settings.m_sFilePath = aeolyx_fuzz::WriteScratchFile("measurement.txt", data, size);
  CWorkbook workbook;
  CWorkbookImporter importer;
  importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  if (!workbook.GetDatasetIDs(false).empty()) {
    aeolyx_fuzz::CheckSavedWorkbookReopens(workbook);
  }
  return 0;
}
