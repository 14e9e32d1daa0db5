// The database step of the open, import and append tasks: one connection,
// then each chosen dataset imported into a new dataset of the workbook.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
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
  if (request.m_aItems.empty()) {
    results->m_sErrorKey = "ERROR_DB_IMPORT_NO_DATASETS_IN_LIST_TO_IMPORT";
    return results;
  }
  CDatabaseConnection own;
  CDatabaseConnection& connection = request.m_pConnection != nullptr ? *request.m_pConnection : own;
  connection.SetCallbackReceiver(GetReceiver());
  connection.SetBlockingReadRunner(request.m_pBlockingReads);
  if (request.m_pConnection != nullptr ? !connection.IsConnected()
                                       : !connection.ConnectToDatabase(request.m_connectionProperties)) {
    results->m_sErrorKey =
        connection.HasConnectTimedOut() ? "ERROR_DB_CONNECT_TIMED_OUT" : "ERROR_DB_CONNECTING_TO_DATABASE";
    return results;
  }
  const std::string& userName =
      request.m_strDBUserName.empty() ? request.m_connectionProperties.m_sUserName : request.m_strDBUserName;
  CDatabaseImporter importer(connection);
  std::size_t imported = 0;
  // The datasets are the steps of one task, each dataset's reading nested
  // in its step, so that the whole run's progress is told.
  callbacks::CProgressTask task(GetReceiver(), "Import datasets from the database", request.m_aItems.size(),
                                callbacks::kDefaultProgressIntervalMs);
  std::size_t done = 0;
  // One result an item, so that the summary tells each dataset's outcome.
  for (const SDatasetImportItem& item : request.m_aItems) {
    CModResultsFileImport& result = results->m_aImportResults.emplace_back();
    const SDatasetParameters& record = item.m_parameters;
    task.SetProgress(done++);
    if (IsCancelled()) {
      result.SetError("ERROR_IMPORT_CANCELLED", record.m_strDatasetName);
      continue;
    }
    ReportStatus("Importing dataset `" + record.m_strDatasetName + "` from the database...");
    auto dataset = std::make_unique<CDataset>();
    CDateRange period;
    connection.TakeReportedExceptions();
    const std::int32_t outcome = importer.ImportDataset(record, userName, *dataset, period);
    // What the import of this dataset kept, dropped or cut is its result's,
    // so that the user is told and its history holds it.
    const std::vector<callbacks::general_exception> reported = connection.TakeReportedExceptions();
    if (outcome == CDatabaseImporter::CANCELLED) {
      result.SetError("ERROR_IMPORT_CANCELLED", record.m_strDatasetName);
      continue;
    }
    const CDataset* added = outcome == CDatabaseImporter::IMPORTED ? m_pWorkbook->AddDataset(dataset) : nullptr;
    if (added == nullptr) {
      // The first error the import gave names the cause.
      const auto cause = std::find_if(reported.begin(), reported.end(), [](const callbacks::general_exception& e) {
        return std::string_view(e.what()).starts_with("ERROR_");
      });
      if (outcome != CDatabaseImporter::IMPORTED && cause != reported.end()) {
        result.SetError(cause->what(), cause->GetDetail());
      } else {
        result.SetError("ERROR_DB_COULD_NOT_IMPORT_DATASET_FROM_DATABASE", record.m_strDatasetName);
      }
      continue;
    }
    for (const callbacks::general_exception& warning : reported) {
      if (std::string_view(warning.what()).starts_with("WARNING_")) {
        result.AddWarning(warning.what(), warning.GetDetail());
      }
    }
    result.SetDatasetOrigin(added->m_sDatasetID, true);
    ++imported;
  }
  connection.Disconnect();
  // The database keeps no station type: each dataset takes the one its
  // columns and span suggest, as a file of an unknown format does.
  if (imported > 0 && !IsCancelled()) AssignDatasetTypesAndDisplaySettings(0);
  if (imported == 0 && !IsCancelled()) results->m_sErrorKey = "ERROR_DB_COULD_NOT_IMPORT_DATASET_FROM_DATABASE";
  return results;
}

}  // namespace aeolyx_engine_lib
