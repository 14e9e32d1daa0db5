#pragma once
// The targets of the files the importer takes (measurement files, older
// workbooks): the bytes are written to a scratch file of the given name
// and imported into new datasets. The importer never throws, whatever the
// bytes; every failure ends in its results, and what it imported is saved
// and opens again to the same datasets.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "fuzz/scratch_file.h"
#include "fuzz/workbook_round_trip.h"

namespace aeolyx_fuzz {

inline void ImportAndCheckSavedWorkbookReopens(const std::string& fileName, const std::uint8_t* data,
                                               std::size_t size) {
  using namespace aeolyx_engine_lib;
  CTextFileReadSettings settings;
  settings.m_sFilePath = WriteScratchFile(fileName, data, size);
  CWorkbook workbook;
  CWorkbookImporter importer;
  importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  if (!workbook.GetDatasetIDs(false).empty()) {
    CheckSavedWorkbookReopens(workbook);
  }
}

}  // namespace aeolyx_fuzz
