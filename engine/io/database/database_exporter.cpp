#include "engine/io/database/database_exporter.h"

#include <chrono>
#include <functional>
#include <stdexcept>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {

std::int32_t CDatabaseExporter::ExportDataset(CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  m_bTemporaryProblem = false;
  try {
    if (!connection.IsConnected() || connection.GetInterfaceVersion() == 0 ||
        connection.GetDatabaseType() == EDatabaseServerType::NA) {
      throw callbacks::general_exception("ERROR_DB_CONNECTING_TO_DATABASE");
    }
    std::vector<SDatasetParameters> listed;
    CDatabaseInteractionWorkhorse workhorse(connection);
    if (!workhorse.ReadListOfDatasets(m_strUserName, listed)) {
      throw callbacks::general_exception("ERROR_DB_UNABLE_TO_GET_DATASET_LIST_FROM_DATABASE");
    }
    const bool isNew = !dataset.m_pDatabaseLink || dataset.m_pDatabaseLink->m_sDatabaseKey.empty();
    if (!isNew) {
      // Updating the database's copy is not offered yet: writing it as new
      // would make a second copy.
      connection.ReportStatus("Unable to update the dataset with database ID = `" +
                              dataset.m_pDatabaseLink->m_sDatabaseKey + "`: updates are not supported yet.");
      throw callbacks::general_exception("ERROR_DB_UPDATE_DATABASE_PROCESS_FAILED");
    }
    for (const SDatasetParameters& record : listed) {
      if (record.m_strDatasetName == dataset.m_sDatasetID) {
        connection.ReportStatus("Unable to add `" + dataset.m_sDatasetID +
                                "` to the database - dataset with same name and location already exists in the "
                                "database.");
        throw callbacks::general_exception("ERROR_DB_DATASET_NAME_AND_LOCATION_ALREADY_EXIST");
      }
    }
    if (!AddNewDataset(dataset)) {
      throw callbacks::general_exception(connection.IsCancelled() ? "ERROR_DB_ADD_DATABASE_PROCESS_CANCELLED"
                                                                  : "ERROR_DB_COULD_NOT_ADD_DATASET_TO_DATABASE");
    }
    return connection.HasExceptions() ? EXPORTED_WITH_WARNINGS : EXPORTED;
  } catch (const callbacks::general_exception& exception) {
    connection.ReportStatus(std::string("General exception when exporting to DB: ") + exception.what());
    connection.ReportError(exception.what(), exception.GetDetail(), 3);
  } catch (const std::runtime_error& exception) {
    connection.ReportStatus(std::string("Runtime error when exporting to DB: ") + exception.what());
    connection.ReportError("ERROR_DB_RUNTIME_ERROR_EXPORTING_TO_DATABASE", {}, 3);
  } catch (...) {
    connection.ReportStatus("An unknown error occurred while exporting data to the database.");
    connection.ReportError("ERROR_DB_UNKNOWN_EXPORTING_TO_DATABASE", {}, 3);
  }
  connection.Rollback();
  return FAILED;
}

bool CDatabaseExporter::AddNewDataset(CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  const CDataFrame& frame = *dataset.m_pDataFrame;
  if (connection.GetInterfaceVersion() < 7 && frame.GetReferenceDate().HasOffset()) {
    connection.ReportStatus(
        "Attempting to export dataset with specified time zone to a database with a rev 6 and earlier interface");
    throw callbacks::general_exception("ERROR_DB_INTERFACE_REV_DOES_NOT_SUPPORT_FILE");
  }
  if (dataset.m_sDatasetID.empty()) {
    connection.ReportStatus("Dataset ID was empty when attempting to export to a database");
    throw callbacks::general_exception("ERROR_DB_COULD_NOT_ADD_DATASET_TO_DATABASE");
  }
  SDatasetExportState state;
  // Without a transaction the steps would be committed one by one: nothing
  // is written then.
  if (!connection.DisableAutoCommit()) {
    connection.ReportStatus("Could not start a transaction on the database; nothing was exported." +
                            LastErrorSuffix(connection));
    return false;
  }
  connection.ReportStatus("Exporting the `" + dataset.m_sDatasetID + "` dataset to the database...");
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::pair<const char*, std::function<bool()>>> steps{
      {"dataset properties", [&] { return ExportDatasetProperties(dataset, state); }},
      {"column properties", [&] { return ExportColumnProperties(frame, state); }},
      {"time series", [&] { return ExportNumericData(frame, state); }},
      {"flags", [&] { return ExportFlags(frame, state); }},
      {"calibration events", [&] { return ExportCalibrationEvents(frame, state); }},
      {"history", [&] { return ExportDatasetHistory(dataset, state); }},
      {"user notes", [&] { return ExportUserNotes(dataset, state); }},
      {"reviewer information", [&] { return ExportReviewerInfo(dataset, state); }},
      {"conclusion", [&] { return CallWriteConclusion(state); }},
  };
  bool ok = true;
  std::string failedStep;
  for (const auto& [name, step] : steps) {
    if (connection.IsCancelled()) break;
    if (!step()) {
      ok = false;
      failedStep = name;
      break;
    }
  }
  if (ok && !connection.IsCancelled()) {
    if (connection.Commit()) {
      StoreDatabaseIDs(dataset, state);
      connection.ReportStatus("Successfully exported dataset to database in " + ElapsedSince(start) +
                              ", and database assigned it an ID of `" + state.m_strDatabaseID + "`.");
      return true;
    }
    m_bTemporaryProblem = connection.IsLastErrorRetryable();
  }
  connection.Rollback();
  std::string text;
  if (connection.IsCancelled() && failedStep.empty()) {
    connection.ReportStatus("Addition of dataset to database cancelled.");
    connection.ReportError("ERROR_DB_ADD_DATABASE_PROCESS_CANCELLED", {}, 1);
    return false;
  }
  text = m_bTemporaryProblem ? "Aeolyte encountered a temporary problem when attempting to add the dataset to the "
                               "database"
                             : "Failed to add dataset to the database";
  if (!failedStep.empty()) text += " (step: " + failedStep + ")";
  connection.ReportError("ERROR_DB_COULD_NOT_ADD_DATASET_TO_DATABASE", {}, m_bTemporaryProblem ? 1 : 3);
  if (!connection.GetLastError().empty()) text += "; ODBC error: `" + connection.GetLastError() + "`";
  if (!state.m_strReturnMessage.empty()) {
    text += "; return message from stored procedure: `" + state.m_strReturnMessage + "`";
  }
  connection.ReportStatus(text);
  return false;
}

bool CDatabaseExporter::Failed() {
  m_bTemporaryProblem = m_pConnection->IsLastErrorRetryable();
  return false;
}

void CDatabaseExporter::StoreDatabaseIDs(CDataset& dataset, const SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  SDatasetDatabaseLink link;
  link.m_sDatabaseKey = state.m_strDatabaseID;
  for (std::size_t i = 0; i < link.m_abDatabasePermissions.size() && i < 9; ++i) {
    link.m_abDatabasePermissions[i] = state.m_abPermissions[i];
  }
  link.m_connectionProperties = connection.GetConnectionProperties();
  link.m_connectionProperties.m_sPassword.clear();
  link.m_iDatabaseInterfaceRevision = static_cast<std::int64_t>(connection.GetInterfaceVersion());
  CDatasetChanger changer(dataset);
  changer.SetDatabaseLink(link);
  dataset.m_revisionStack.MarkAsSaved();
  dataset.m_pDatabaseLink->m_iRevisionsSaved =
      static_cast<std::int64_t>(dataset.m_revisionStack.m_aSavedRevisionGUIDs.size());
  CDataFrame& frame = *dataset.m_pDataFrame;
  CDataFrameChangerComplete frameChanger(frame);
  for (const auto& [columnID, databaseID] : state.m_mapColumnDatabaseIDs) {
    if (CDataColumn* column = frameChanger.GetColumn(columnID)) {
      column->GetDatabaseIDForWriting(frameChanger.WriteKey()) = databaseID;
    }
  }
  std::vector<CFlag> flags = frame.GetFlagManager().GetFlagList();
  CFlagManager& manager = frame.GetFlagManagerForWriting(frameChanger.WriteKey());
  for (CFlag& flag : flags) {
    const auto known = state.m_mapFlagDatabaseIDs.find(flag.m_sFlagID);
    if (known == state.m_mapFlagDatabaseIDs.end()) continue;
    flag.m_sDatabaseID = known->second;
    manager.UpdateFlag(flag);
  }
}

}  // namespace aeolyx_engine_lib
