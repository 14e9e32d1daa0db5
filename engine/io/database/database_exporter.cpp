#include "engine/io/database/database_exporter.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/stale_column_recalculation.h"
#include "engine/io/database/database_export_texts.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_link_texts.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/exchanged_values.h"
#include "engine/io/database/linked_record_identity.h"
#include "engine/io/database/record_confirmation.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/linked_record_facts.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

namespace {

// The dataset record of the list whose database ID is the link's.
const SDatasetParameters* FindListed(const std::vector<SDatasetParameters>& listed, const std::string& databaseID) {
  for (const SDatasetParameters& record : listed) {
    if (record.m_strDatasetID == databaseID) return &record;
  }
  return nullptr;
}

// The update's write procedures take a column's values whole: a column
// changed since the last exchange goes whole, and the user is told how
// much goes before the longest wait of the update.
std::string DescribeValuesSent(const CDataFrame& frame, const SDatasetExportState& state,
                               const std::set<std::string>& leftOut) {
  std::uint64_t values = 0;
  std::uint64_t columns = 0;
  for (const auto& column : frame.GetColumnSlots()) {
    if (state.m_mapColumnDatabaseIDs.count(column->GetID()) == 0 || leftOut.count(column->GetID()) > 0) continue;
    ++columns;
    values += column->GetValues().size();
  }
  std::string text = "Sending the values of the columns changed since the last exchange: " +
                     utilities::UInt64ToString(values, true) + " values of " + std::to_string(columns) +
                     (columns == 1 ? " column" : " columns");
  if (!leftOut.empty()) {
    text += "; " + std::to_string(leftOut.size()) + (leftOut.size() == 1 ? " column is" : " columns are") +
            " as the database holds " + (leftOut.size() == 1 ? "it" : "them") + " and left out";
  }
  return text + ".";
}

}  // namespace

struct CDatabaseExporter::STransactionTexts {
  const char* m_szCancelled;
  const char* m_szCancelledKey;
  const char* m_szTemporary;
  const char* m_szFailed;
  const char* m_szFailedKey;
  bool m_bNamesTheNewID;
};

std::int32_t CDatabaseExporter::ExportDataset(CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  m_bTemporaryProblem = false;
  m_bCommitUnanswered = false;
  connection.ClearTimedOut();
  // The records are listed and owned by the user the server let in.
  m_strUserName = connection.UserNameForRecords(m_strUserName);
  try {
    if (!connection.IsConnected() || connection.GetInterfaceVersion() == 0 ||
        connection.GetDatabaseType() == EDatabaseServerType::NA) {
      throw callbacks::general_exception("ERROR_DB_CONNECTING_TO_DATABASE");
    }
    // A stale calculated column would go to the database as missing steps.
    RecalculateStaleColumns(*dataset.m_pDataFrame, connection);
    return ExportOrUpdateDataset(dataset);
  } catch (const callbacks::general_exception& exception) {
    // The user reads the cause in words: the time-out only when a call
    // waited past it, the lost connection when the link went sooner.
    if (connection.HasTimedOut()) {
      // Whatever failed after it, the server did not answer in time.
      connection.ReportStatus("The database server did not answer within the time-out of " +
                              std::to_string(std::abs(connection.GetQueryTimeout())) + " s.");
      const char* key = m_bCommitUnanswered ? "ERROR_DB_COMMIT_TIMEOUT_OUTCOME_UNKNOWN" : "ERROR_DB_TIMEOUT_EXPIRED";
      connection.ReportError(key, exception.what(), 3);
    } else if (connection.HasLostConnection()) {
      connection.ReportStatus(
          m_bCommitUnanswered
              ? "The connection to the database server was lost during the commit of the export: the server may have "
                "stored the dataset all the same. Look for it in the database before exporting it again."
              : "The connection to the database server was lost during the export: nothing of the dataset was "
                "written, and the export can be made again once the server answers.");
      connection.ReportError(
          m_bCommitUnanswered ? "ERROR_DB_COMMIT_CONNECTION_LOST_OUTCOME_UNKNOWN" : "ERROR_DB_CONNECTION_LOST_EXPORTING",
          exception.what(), 3);
    } else {
      const std::string detail = exception.GetDetail();
      connection.ReportStatus("The export failed: " + GetUserPreferences().TranslateMessage(exception.what()) +
                              (detail.empty() ? std::string() : " (" + detail + ")"));
      connection.ReportError(exception.what(), detail, 3);
    }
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

std::int32_t CDatabaseExporter::ExportOrUpdateDataset(CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  std::vector<SDatasetParameters> listed;
  CDatabaseInteractionWorkhorse workhorse(connection);
  if (!workhorse.ReadListOfDatasets(m_strUserName, listed)) {
    throw callbacks::general_exception("ERROR_DB_UNABLE_TO_GET_DATASET_LIST_FROM_DATABASE");
  }
  const bool isNew = !dataset.m_pDatabaseLink || dataset.m_pDatabaseLink->m_sDatabaseKey.empty();
  if (isNew) {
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
  }
  const SDatasetDatabaseLink& link = *dataset.m_pDatabaseLink;
  const std::string databaseID = link.m_sDatabaseKey;
  // Asked first: another database does not list the link's ID, and its
  // absence there is no reason to wait or to try again. The link keeps no
  // password; the saved connection of the same name brings it. A data
  // source edited to another database keeps its name: what the driver
  // reached tells, where the link recorded it.
  const ELinkDatabaseMatch match =
      MatchLinkDatabase(link, connection.GetConnectionProperties(), connection.GetReachedDatabase());
  if (match == ELinkDatabaseMatch::NONE) {
    m_bTemporaryProblem = false;
    connection.ReportStatus("Unable to update the dataset with database ID = `" + databaseID +
                            "` in the database because the dataset is linked to a record of another database.");
    const std::string reason = DescribeLinkToAnotherDatabase(dataset, connection.GetConnectionProperties().m_sName);
    connection.ReportStatus(reason);
    connection.ReportError("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE", reason, 3);
    return FAILED;
  }
  listed.clear();
  const SDatasetParameters* found =
      workhorse.ReadListOfDatasets(m_strUserName, listed) ? FindListed(listed, databaseID) : nullptr;
  if (found == nullptr) {
    // The database may list it again in a moment; the caller is told to
    // try again.
    m_fnWait(std::chrono::seconds(5));
    connection.ReportError("ERROR_DB_COULD_NOT_UPDATE_DATASET_IN_DATABASE",
                           "Failed to find database ID in database to update.", 1);
    m_bTemporaryProblem = true;
    return FAILED;
  }
  // The record itself must be the dataset's before anything is written:
  // its ID repeats in other databases and on other servers.
  SLinkedRecordFacts facts;
  m_iStartBefore = found->m_start;
  m_iEndBefore = found->m_end;
  if (!ReadLinkedRecordFacts(connection, *found, facts, {}, &m_mapRowsBefore)) {
    const std::string reason = "The columns, data points and history of the record `" + databaseID +
                               "` could not be read to tell it is the dataset's own. Nothing was written." +
                               LastErrorSuffix(connection);
    connection.ReportStatus(reason);
    connection.ReportError("ERROR_DB_COULD_NOT_UPDATE_DATASET_IN_DATABASE", reason, 3);
    return FAILED;
  }
  const std::string reason = DescribeRecordNotTheLinks(dataset, *found, &facts);
  if (!reason.empty()) {
    connection.ReportStatus(reason);
    connection.ReportError("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE", reason, 3);
    return FAILED;
  }
  // A link that recorded nothing of its record cannot tell it from one of
  // another server of the same shape: the user says, before the first
  // write.
  if (!link.m_recordFacts.m_bKnown) {
    const SRecordToConfirm question =
        DescribeRecordToConfirm(dataset, *found, facts, connection.GetReachedDatabase());
    if (m_pConfirmation == nullptr || !m_pConfirmation->IsTheDatasetsOwnRecord(question)) {
      const std::string refusal =
          "The record `" + databaseID + "` that this connection reaches (" +
          (question.m_sServerHost.empty() ? std::string("an unknown server")
                                          : "server " + question.m_sServerHost +
                                                (question.m_sServerPort.empty() ? "" : ":" + question.m_sServerPort)) +
          ", database " + (question.m_sDatabase.empty() ? std::string("unknown") : question.m_sDatabase) +
          ") was not confirmed as the dataset's own: " +
          (question.m_bFactsUnreadable
               ? std::string("the facts in the dataset's link that tell its record from another of the same ID "
                             "cannot be read by this release (a damaged file, or a newer release's form)")
               : std::string("the dataset's link was made by an older release, which recorded nothing that tells "
                             "it from another record of the same ID")) +
          ". Nothing was written." +
          (m_pConfirmation == nullptr ? " Export it from the Export to Database window, which asks." : "");
      connection.ReportStatus(refusal);
      connection.ReportError("ERROR_DB_RECORD_NOT_CONFIRMED", refusal, 3);
      return FAILED;
    }
  }
  if (connection.HasLogFile()) connection.WriteToLog("Found '" + databaseID + "' in database to update...");
  const SDateTime start = SDateTime::FromTicks(found->m_start, found->m_timeZone);
  SDateTime end = SDateTime::FromTicks(found->m_end, found->m_timeZone);
  if (end.GetTicks() < start.GetTicks()) end = start;
  const CDateRange periodOfRecord(start, end);
  if (GetUserPreferences().GetDefaultDatabaseConnectionTimeout() <= 0) {
    m_bTemporaryProblem = true;
    connection.ReportError("ERROR_DB_COULD_NOT_UPDATE_DATASET_IN_DATABASE",
                           "Failed to update the dataset in the database within the specified time limit.", 1);
    return FAILED;
  }
  m_bTemporaryProblem = false;
  if (!UpdateExistingDataset(periodOfRecord, dataset)) {
    throw callbacks::general_exception("ERROR_DB_UPDATE_DATABASE_PROCESS_FAILED");
  }
  return connection.HasExceptions() ? EXPORTED_WITH_WARNINGS : EXPORTED;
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
  connection.ReportStatus("Exporting the `" + dataset.m_sDatasetID + "` dataset to the database...");
  const STransactionTexts texts{"Addition of dataset to database cancelled.", "ERROR_DB_ADD_DATABASE_PROCESS_CANCELLED",
                                "Aeolyte encountered a temporary problem when attempting to add the dataset to the "
                                "database",
                                "Failed to add dataset to the database", "ERROR_DB_COULD_NOT_ADD_DATASET_TO_DATABASE", true};
  return RunTransaction(dataset, state,
                        {
                            {"dataset properties", [&] { return ExportDatasetProperties(dataset, state); }},
                            {"column properties", [&] { return ExportColumnProperties(frame, state); }},
                            {"time series", [&] { return ExportNumericData(frame, state); }},
                            {"flags", [&] { return ExportFlags(frame, state); }},
                            {"calibration events", [&] { return ExportCalibrationEvents(frame, state); }},
                        },
                        texts);
}

bool CDatabaseExporter::UpdateExistingDataset(const CDateRange& periodOfRecord, CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::uint64_t revision = connection.GetInterfaceVersion();
  // Below revision 8 the database cannot take back a revision it holds.
  if (revision < 8 && dataset.m_pDatabaseLink &&
      static_cast<std::size_t>(dataset.GetNumberOfRevisionsInDatabase()) <
          dataset.m_pDatabaseLink->m_asRevisionsInDatabase.size()) {
    throw callbacks::general_exception(
        "ERROR_DB_UNSUPPORTED_MODIFICATION",
        "Required Aeolyte database interface revision number: 8; revision number of current database: " +
            std::to_string(revision));
  }
  SDatasetExportState state;
  if (dataset.m_pDatabaseLink) {
    state.m_strDatabaseID = dataset.m_pDatabaseLink->m_sDatabaseKey;
    for (std::size_t i = 0; i < dataset.m_pDatabaseLink->m_abDatabasePermissions.size() && i < 9; ++i) {
      state.m_abPermissions[i] = dataset.m_pDatabaseLink->m_abDatabasePermissions[i];
    }
  }
  connection.ReportStatus("Starting export of dataset `" + dataset.m_sDatasetID + "`, database ID: `" +
                          state.m_strDatabaseID + "`...");
  const CDataFrame& frame = *dataset.m_pDataFrame;
  ColumnRoster roster;
  const STransactionTexts texts{"Update of dataset in database cancelled.", "ERROR_DB_UPDATE_PROCESS_CANCELLED",
                                "Aeolyte encountered a temporary problem when attempting to update the dataset in "
                                "the database",
                                "Failed to export dataset", "ERROR_DB_UPDATE_DATABASE_PROCESS_FAILED", false};
  const auto numericData = [&] {
    if (!state.m_abPermissions[static_cast<std::size_t>(EDatasetPermission::ChangeNumericData)]) {
      if (connection.IsVerbose() || connection.HasLogFile()) connection.ReportStatus("No changes to time series data...");
      return true;
    }
    const std::set<std::string> leftOut = ColumnsUnchangedSinceExchange(dataset, periodOfRecord, state);
    connection.ReportStatus(DescribeValuesSent(frame, state, leftOut));
    return ExportNumericData(frame, state, leftOut);
  };
  return RunTransaction(dataset, state,
                        {
                            {"dataset properties", [&] { return UpdateDatasetProperties(dataset, state); }},
                            {"column roster", [&] { return UpdateColumnRoster(dataset, roster, state); }},
                            {"column properties", [&] { return UpdateColumnProperties(dataset, roster, state); }},
                            {"time series", numericData},
                            {"flags", [&] { return UpdateFlags(dataset, periodOfRecord, state); }},
                            {"calibration events", [&] { return UpdateCalibrationEvents(frame, state); }},
                        },
                        texts);
}

bool CDatabaseExporter::RunTransaction(CDataset& dataset, SDatasetExportState& state,
                                       const ExportSteps& steps,
                                       const STransactionTexts& texts) {
  CDatabaseConnection& connection = *m_pConnection;
  if (!CheckExportTexts(dataset, connection)) {
    return false;
  }
  // Without a transaction the steps would be committed one by one: nothing
  // is written then.
  // A call that waited the time-out is told as one by the connection
  // (HasTimedOut); a long step is no time-out of itself.
  if (!connection.DisableAutoCommit()) {
    connection.ReportStatus("Could not start a transaction on the database; nothing was exported." +
                            LastErrorSuffix(connection));
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  // What surrounds the measurements comes last, for an addition and an
  // update alike.
  ExportSteps all = steps;
  all.insert(all.end(), {
                            {"history", [&] { return ExportDatasetHistory(dataset, state); }},
                            {"user notes", [&] { return ExportUserNotes(dataset, state); }},
                            {"reviewer information", [&] { return ExportReviewerInfo(dataset, state); }},
                            {"conclusion", [&] { return CallWriteConclusion(state); }},
                        });
  bool ok = true;
  std::string failedStep;
  for (const auto& [name, step] : all) {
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
      connection.ReportStatus(texts.m_bNamesTheNewID ? "Successfully exported dataset to database in " +
                                                           ElapsedSince(start) + ", and database assigned it an ID of `" +
                                                           state.m_strDatabaseID + "`."
                                                     : "Successfully exported dataset in " + ElapsedSince(start) + ".");
      return true;
    }
    m_bTemporaryProblem = connection.IsLastErrorRetryable();
    // A rollback cannot take back a commit that the server may still
    // carry out when it answers again.
    // Nor can it take back one whose answer the lost link never brought.
    m_bCommitUnanswered = connection.HasLastErrorTimedOut() || connection.HasLastErrorLostConnection();
    if (m_bCommitUnanswered) {
      if (connection.HasLastErrorTimedOut()) connection.NoteTimedOut();
      m_bTemporaryProblem = false;
    }
  }
  // The rollback's own answer replaces the failed call's; the connection
  // has noted a time-out of the failed call already.
  connection.Rollback();
  if (connection.IsCancelled() && failedStep.empty()) {
    connection.ReportStatus(texts.m_szCancelled);
    connection.ReportError(texts.m_szCancelledKey, {}, 1);
    return false;
  }
  std::string text = m_bTemporaryProblem ? texts.m_szTemporary : texts.m_szFailed;
  if (!failedStep.empty()) text += " (step: " + failedStep + ")";
  // A time-out and a lost connection are told once, by the export's own
  // key.
  if (!connection.HasTimedOut() && !connection.HasLostConnection()) {
    connection.ReportError(texts.m_szFailedKey, {}, m_bTemporaryProblem ? 1 : 3);
  }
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
  link.m_connectionProperties = WithoutPassword(connection.GetConnectionProperties());
  link.m_iDatabaseInterfaceRevision = static_cast<std::int64_t>(connection.GetInterfaceVersion());
  link.m_reachedDatabase = connection.GetReachedDatabase();
  // The record holds the dataset's values of the columns written or left
  // out; a column written neither (no permission to) keeps what the record
  // held at the exchange before.
  if (const SDatasetDatabaseLink* earlier = dataset.m_pDatabaseLink.get();
      earlier != nullptr && earlier->m_sDatabaseKey == link.m_sDatabaseKey) {
    link.m_mapExchangedValues = earlier->m_mapExchangedValues;
  }
  for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
    const auto databaseID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    if (databaseID == state.m_mapColumnDatabaseIDs.end() || state.m_asValuesExchanged.count(column->GetID()) == 0) {
      continue;
    }
    link.m_mapExchangedValues[databaseID->second] = ExchangedValuesHash(*dataset.m_pDataFrame, *column);
  }
  // An update never binds the link to another connection: it keeps the
  // string and what it recorded reaching, and learns only what it did not
  // record (a link of an older release), of a record told to be its own.
  if (const SDatasetDatabaseLink* earlier = dataset.m_pDatabaseLink.get();
      earlier != nullptr && earlier->m_sDatabaseKey == link.m_sDatabaseKey) {
    link.m_connectionProperties = earlier->m_connectionProperties;
    if (earlier->m_reachedDatabase.IsKnown()) {
      const SReachedDatabase reached = link.m_reachedDatabase;
      link.m_reachedDatabase = earlier->m_reachedDatabase;
      if (!earlier->m_reachedDatabase.IsServerKnown()) TakeServerAnswers(link.m_reachedDatabase, reached);
      // A link recorded before the server's own ID was asked learns it.
      if (link.m_reachedDatabase.m_sServerIdentity.empty()) {
        link.m_reachedDatabase.m_sServerIdentity = reached.m_sServerIdentity;
      }
    }
  }
  // What tells the record at the next update, as the database holds it
  // now: the rows just written count as written, and a column left
  // unwritten keeps the rows read before the update while the period is
  // the same; any other column is read. Where the facts cannot be read,
  // the next update asks the dataset's own knowledge of the record.
  std::vector<SDatasetParameters> listed;
  CDatabaseInteractionWorkhorse workhorse(connection);
  const SDatasetParameters* record =
      workhorse.ReadListOfDatasets(m_strUserName, listed) ? FindListed(listed, link.m_sDatabaseKey) : nullptr;
  ColumnPoints known = state.m_mapRowsWritten;
  if (record != nullptr && record->m_start == m_iStartBefore && record->m_end == m_iEndBefore) {
    known.insert(m_mapRowsBefore.begin(), m_mapRowsBefore.end());
  }
  if (record == nullptr || !ReadLinkedRecordFacts(connection, *record, link.m_recordFacts, known)) {
    connection.WriteToLog("The record's columns, data points and history could not be read again to tell it by.");
  }
  // The reads opened a transaction of their own (the update's commit
  // ended the one of its writes): ended, so that the next call sees the
  // database as it is then.
  connection.Rollback();
  // The link records what the database holds, the revision stack's saved
  // mark what the workbook file holds: an edit the file lacks stays a
  // change to save, and so does a link the file holds otherwise.
  link.m_asRevisionsInDatabase = dataset.m_revisionStack.GetRevisionGUIDs();
  const SDatasetDatabaseLink* stored = dataset.m_pDatabaseLink.get();
  const bool fileLacksTheLink = stored == nullptr || stored->m_sDatabaseKey != link.m_sDatabaseKey ||
                                stored->m_asRevisionsInDatabase != link.m_asRevisionsInDatabase ||
                                stored->m_bChanged;
  if (fileLacksTheLink && dataset.m_pWorkbook != nullptr) {
    dataset.m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
  }
  CDatasetChanger changer(dataset);
  changer.SetDatabaseLink(link);
  CDataFrame& frame = *dataset.m_pDataFrame;
  {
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
  // The changer's end leaves the calculated columns without values; the
  // user's windows and the next export need them at once.
  RecalculateStaleColumns(frame, connection);
}

}  // namespace aeolyx_engine_lib
