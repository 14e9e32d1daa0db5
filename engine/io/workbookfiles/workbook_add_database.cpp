// The database step of the open, import and append tasks: one connection,
// then each chosen dataset imported into a new dataset of the workbook.

#include <memory>

#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

std::shared_ptr<CWorkbookResultsAddData> CWorkbookChangerImport::ImportFromDatabase(
    const SDatabaseImportRequest& request) {
  auto results = std::make_shared<CWorkbookResultsAddData>();
  if (request.m_aDatasets.empty()) {
    results->m_sErrorKey = "ERROR_DB_IMPORT_NO_DATASETS_IN_LIST_TO_IMPORT";
    return results;
  }
  CDatabaseConnection connection;
  connection.SetCallbackReceiver(GetReceiver());
  if (!connection.ConnectToDatabase(request.m_connectionProperties)) {
    results->m_sErrorKey = "ERROR_DB_CONNECTING_TO_DATABASE";
    return results;
  }
  CDatabaseImporter importer(connection);
  std::size_t imported = 0;
  for (const SDatabaseDatasetToImport& chosen : request.m_aDatasets) {
    if (IsCancelled()) break;
    ReportStatus("Importing dataset `" + chosen.m_sDatasetName + "` from the database...");
    SDatasetParameters record;
    record.m_strDatasetID = chosen.m_sDatabaseID;
    record.m_strDatasetName = chosen.m_sDatasetName;
    auto dataset = std::make_unique<CDataset>();
    CDateRange period;
    if (importer.ImportDataset(record, request.m_connectionProperties.m_sUserName, *dataset, period) !=
        CDatabaseImporter::IMPORTED) {
      continue;
    }
    if (m_pWorkbook->AddDataset(dataset) != nullptr) ++imported;
  }
  connection.Disconnect();
  if (imported == 0 && !IsCancelled()) results->m_sErrorKey = "ERROR_DB_COULD_NOT_IMPORT_DATASET_FROM_DATABASE";
  return results;
}

}  // namespace aeolyx_engine_lib
