/*
 * Reads dataset metadata from the database through versioned stored procedures and turns each
 * returned row into an SDatasetParameters. GetDatasetList is the outer entry: it picks the full
 * list or the single web-based record, and turns failures and exceptions into a status report with
 * an empty result. The workhorse methods run a procedure into a CRecordSet, then pass its rows to
 * ReadDatasetParameters, which depends on the connection's interface version for columns and
 * rules. The connection is shared state throughout: its last error, log and log mark are read and
 * changed by several steps, so the order of those calls matters.
 */
#include "engine/io/database/database_dataset_list.h"

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/record_set.h"

#include <chrono>
#include <exception>
#include <thread>

namespace aeolyx_engine_lib {
namespace {

// Uses the steady clock because it never runs backwards, so a change to the system time cannot
// distort a reported duration. The count is handed over in nanoseconds.
std::string Elapsed(std::chrono::steady_clock::time_point start) {
  return date_time_functions::TimeSpanToText(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// The enumerator's numeric value is the array index, so each enumerator passed here must stay
// below the array's size.
void SetPermission(SDatasetParameters& dataset, EDatasetPermission permission, bool value) {
  dataset.m_abPermissions[static_cast<std::size_t>(permission)] = value;
}

// A flag field; false when it is missing or unreadable.
bool ReadFlag(CRecordSet& records, const std::string& name) {
  bool value = false;
  return records.GetBool(name, value) && value;
}

}  // namespace

// Chooses the procedure by interface version and runs it into records. Version 4 calls the first
// name with no parameter; version 6 calls the R2 name and binds the user name; version 7 calls the
// R3 name, binds the user name and logs each stage. False means that preparing, binding or
// executing failed; an empty result is left for the caller to detect with HasRecord.
bool CDatabaseInteractionWorkhorse::Execute_ReadListOfDatasets(const std::string& userName, CRecordSet& records) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Entered `Execute_ReadListOfDatasets`.");
  const std::uint64_t revision = connection.GetInterfaceVersion();
  const std::string name = revision < 5   ? "aeolyx_ReadListOfDataSets"
                           : revision < 7 ? "aeolyx_ReadListOfDataSetsR2"
                                          : "aeolyx_ReadListOfDataSetsR3";
  if (revision >= 7) connection.WriteToLog("Using `" + name + "` in `Execute_ReadListOfDatasets`.");
  CODBCStatement& statement = records.GetStatement();
  if (!statement.Initialize(name)) return false;
  if (revision >= 5) {
    if (revision >= 7) {
      connection.WriteToLog("Finished initializing ODBC statement for `" + name +
                            "` stored procedure. Ready to set parameter.");
    }
    // Binding must come after Initialize and before execution. The first procedure takes no user
    // name, hence the version check around this step.
    if (!statement.SetParameterString(1, connection.UserNameForRecords(userName))) return false;
    if (revision >= 7) {
      connection.WriteToLog("Finished setting parameter for `" + name +
                            "` stored procedure. Ready to execute stored procedure.");
    }
  }
  return ExecuteReadProcedure(records);
}

// Fills dataset from the current record. The five fields read first are required, and so is the
// time zone column from version 7; a failure there returns false with dataset partly filled and
// the connection's error left in place for the caller to report. Everything later is optional and
// cannot fail the row.
bool CDatabaseInteractionWorkhorse::ReadDatasetParameters(CRecordSet& records, SDatasetParameters& dataset) {
  const std::uint64_t revision = m_pConnection->GetInterfaceVersion();
  std::int32_t minutes = 0;
  if (!records.GetString("dataset_id", dataset.m_strDatasetID) ||
      !records.GetString("dataset_name", dataset.m_strDatasetName) ||
      !records.GetDateTime("dataset_start", dataset.m_start) || !records.GetDateTime("dataset_end", dataset.m_end) ||
      !records.GetInt("dataset_timestep", minutes)) {
    return false;
  }
  // The column holds minutes and the member microseconds. An hourly step becomes 60 × 60,000,000 =
  // 3,600,000,000, which does not fit in 32 bits, so the value is widened before multiplying.
  dataset.m_nTimeStep = static_cast<std::int64_t>(minutes) * kMicrosecondsPerMinute;
  if (revision >= 7) {
    // An absent column rejects the row, whereas a NULL in an existing column is accepted and means
    // that no time zone is set.
    if (!records.HasColumn("dataset_timezone")) return false;
    std::int32_t zone = 0;
    if (records.IsNull("dataset_timezone")) {
      dataset.m_timeZone.reset();
    } else if (records.GetInt("dataset_timezone", zone)) {
      dataset.m_timeZone = zone;
    } else {
      return false;
    }
  }
  // The optional fields fall back, a NULL text too, without leaving an
  // error behind.
  const std::string earlier = m_pConnection->GetLastError();
  const auto text = [&](const char* field, std::string& value, const char* fallback) {
    if (records.IsNull(field) || !records.GetString(field, value)) value = fallback;
  };
  text("dataset_inst_ht_meas_units", dataset.m_strInstrumentHeightUnits, "m");
  text("dataset_description", dataset.m_strDescription, "");
  float elevation = 0;
  // The flag keeps a stored elevation of 0 distinct from one that was not given, since both leave
  // 0 in the value.
  dataset.m_bElevationGiven = records.GetFloat("dataset_elevation", elevation);
  dataset.m_fElevation = dataset.m_bElevationGiven ? elevation : 0.0f;
  text("dataset_elevation_units", dataset.m_strElevationUnits, "m");
  double latitude = 0;
  double longitude = 0;
  const bool latitudeGiven = records.GetDouble("dataset_latitude", latitude);
  const bool longitudeGiven = records.GetDouble("dataset_longitude", longitude);
  dataset.m_dLatitude = latitudeGiven ? latitude : 0.0;
  dataset.m_dLongitude = longitudeGiven ? longitude : 0.0;
  // Coordinates count as given only when both halves were read. A row with latitude 51.5 and no
  // longitude keeps 51.5 and 0.0, but the flag is false.
  dataset.m_bCoordinatesGiven = latitudeGiven && longitudeGiven;
  text("doc_history_notes", dataset.m_strDocHistoryNotes, "");
  float height = 0;
  dataset.m_fDisplacementHeight = records.GetFloat("dataset_displacement_height", height) ? height : 0.0f;
  SetPermission(dataset, EDatasetPermission::ChangeDataStructure,
                ReadFlag(records, "permission_change_data_structure"));
  SetPermission(dataset, EDatasetPermission::ChangeDatasetInfo, ReadFlag(records, "permission_change_dataset_info"));
  SetPermission(dataset, EDatasetPermission::ChangeNumericData, ReadFlag(records, "permission_change_numeric_data"));
  SetPermission(dataset, EDatasetPermission::ChangeColumnProperties,
                ReadFlag(records, "permission_change_column_properties"));
  // The column holding this permission has a different name in interface versions below 2.
  SetPermission(dataset, EDatasetPermission::ChangeFlagProperties,
                ReadFlag(records, revision < 2 ? "permission_change_flag_list" : "permission_change_flag_properties"));
  SetPermission(dataset, EDatasetPermission::ChangeFlaggedSegments,
                ReadFlag(records, "permission_change_flagged_segments"));
  if (revision > 4) {
    SetPermission(dataset, EDatasetPermission::ChangeCalibrationConstants,
                  ReadFlag(records, "permission_change_calibration_constants"));
  }
  // Below version 8 this permission stays on only if ChangeNumericData is on too, so the step must
  // follow the read of that flag above.
  if (revision < 8) {
    SetPermission(dataset, EDatasetPermission::Fourth,
                  dataset.HasPermission(EDatasetPermission::Fourth) &&
                      dataset.HasPermission(EDatasetPermission::ChangeNumericData));
  }
  // Puts back the error text saved before the optional reads, so a missing optional column is not
  // later reported as the reason for some other failure.
  m_pConnection->SetLastError(earlier);
  return true;
}

// Replaces datasets with every row that could be read. Returns false only when the statement
// handle is missing or the call fails; an empty recordset and rows that had to be skipped still
// give true, so callers cannot take true to mean a complete or non-empty list.
bool CDatabaseInteractionWorkhorse::ReadListOfDatasets(const std::string& userName,
                                                       std::vector<SDatasetParameters>& datasets) {
  CDatabaseConnection& connection = *m_pConnection;
  const bool verbose = connection.IsVerbose();
  const std::string closing = "</get_list_of_datasets_from_database>";
  // Cleared before any early return, so a failed call never leaves entries from a previous read.
  datasets.clear();
  CRecordSet records(connection);
  if (verbose) connection.WriteToLog("<get_list_of_datasets_from_database>");
  // Sets the point from which the DiscardLogSinceMark calls below work. The failure paths return
  // without discarding, which keeps the detailed entries for diagnosis.
  connection.MarkLogPosition();
  if (!records.GetStatement().GetHandle()) {
    connection.ReportStatus("The recordset did not have a valid ODBC statement handle. Last error: `" +
                            connection.GetLastError() + "`");
    if (verbose) connection.WriteToLog(closing);
    connection.FlushLog();
    return false;
  }
  if (connection.HasLogFile()) {
    connection.WriteToLog("Aeolyte is about to call the stored procedure to retrieve datasets with user name = `" +
                          userName + "`.");
  }
  const auto start = std::chrono::steady_clock::now();
  const bool called = Execute_ReadListOfDatasets(userName, records);
  const std::string duration = Elapsed(start);
  const std::string& name = records.GetStatement().GetCatalogueEntry().m_strName;
  if (!called) {
    connection.ReportStatus("Failed to retrieve list of datasets after " + duration + ".");
    if (verbose) connection.WriteToLog(closing);
    return false;
  }
  connection.ReportStatus("Successfully retrieved list of datasets in " + duration + ".");
  if (verbose) {
    connection.ReportStatus("Aeolyte successfully called SP `" + name + "` with user name = `" +
                            connection.UserNameForRecords(userName) + "`.");
    connection.FlushLog();
  }
  // No rows is a valid answer, not an error, so the list stays empty and the result is true.
  if (!records.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    if (verbose) connection.WriteToLog(closing);
    connection.ReportStatus("Database returned no records when executing `" + name + "` stored procedure.");
    connection.FlushLog();
    return true;
  }
  connection.WriteToLog("Iterating through the recordset returned by `" + name + "`");
  // Counts every row visited, including those that fail, so it serves both as the 1-based record
  // number in messages and as the total to compare with datasets.size().
  std::size_t returned = 0;
  // The first record is already current, as HasRecord showed, so the body runs before
  // GetNextRecord; advancing first would skip it.
  do {
    ++returned;
    // A new object per row stops values from a partly read record reaching the next one.
    SDatasetParameters dataset;
    if (ReadDatasetParameters(records, dataset)) {
      dataset.m_bComplete = true;
      datasets.push_back(std::move(dataset));
      // In a do-while loop, continue jumps to the condition, so GetNextRecord still advances.
      continue;
    }
    std::string line = "Failed to add record number " + std::to_string(returned) + " from the dataset recordset";
    // The id and name are read first, so they are often known even when a later field failed. The
    // closing backquote is added once, after whichever of the two came last.
    if (!dataset.m_strDatasetID.empty()) {
      line += " (id = `" + dataset.m_strDatasetID;
      if (!dataset.m_strDatasetName.empty()) line += "` and name = `" + dataset.m_strDatasetName;
      line += "`)";
    }
    if (!connection.GetLastError().empty()) {
      line += "; Details: " + connection.GetLastError();
      // Cleared once quoted; otherwise the next failing row could repeat this row's error as its
      // own.
      connection.SetLastError({});
    }
    connection.ReportStatus(line);
    // Moves the mark past the report just written, so the discard after the loop starts behind it.
    connection.MarkLogPosition();
  } while (records.GetNextRecord());
  if (connection.HasLogFile()) {
    connection.DiscardLogSinceMark(false);
    if (verbose) connection.WriteToLog(closing);
    std::string count = std::to_string(returned);
    // Grouping changes the text in place, so it works on a copy and the number stays usable for
    // the comparison below.
    utilities::InsertDigitGrouping(count);
    std::string line = "Successfully retrieved list of " + count + " dataset" + (returned > 1 ? "s" : "") + " in " +
                       duration;
    // With 3 rows returned and 2 read, the line gains "but only successfully read properties of 2
    // datasets". The read count can be 0, which takes the plural, so it is tested against 1; the
    // returned count is at least 1 here.
    if (datasets.size() < returned) {
      line += ", but only successfully read properties of " + std::to_string(datasets.size()) + " dataset" +
              (datasets.size() == 1 ? "" : "s");
    }
    connection.WriteToLog(line + ".");
  }
  if (!records.GetWarning().empty()) connection.ReportStatus(records.GetWarning());
  return true;
}

// Runs the same list procedure and scans its rows for an exact id match, stopping at the first. An
// empty id or a failed call leaves dataset untouched, while a list without the id resets it to
// defaults, including its requested range.
bool CDatabaseInteractionWorkhorse::FindDatasetProperties(const std::string& userName, const std::string& datasetID,
                                                          SDatasetParameters& dataset) {
  if (datasetID.empty()) return false;
  CDatabaseConnection& connection = *m_pConnection;
  const bool verbose = connection.IsVerbose();
  const std::string tag = "find_properties_for_dataset_" + datasetID;
  if (verbose) connection.WriteToLog("<" + tag + ">");
  connection.MarkLogPosition();
  const auto start = std::chrono::steady_clock::now();
  CRecordSet records(connection);
  const bool called = Execute_ReadListOfDatasets(userName, records);
  const std::string duration = Elapsed(start);
  if (!called) {
    if (verbose) connection.WriteToLog("</" + tag + ">");
    connection.ReportStatus("Failed to find this dataset's properties after " + duration + ".");
    return false;
  }
  for (bool row = records.HasRecord(); row; row = records.GetNextRecord()) {
    SDatasetParameters candidate;
    if (ReadDatasetParameters(records, candidate) && candidate.m_strDatasetID == datasetID) {
      // The requested range belongs to the caller and is not read from the row, so it must be
      // carried over before the move overwrites dataset.
      candidate.m_requestedRange = dataset.m_requestedRange;
      candidate.m_bComplete = true;
      dataset = std::move(candidate);
      connection.DiscardLogSinceMark(false);
      if (verbose) connection.WriteToLog("</" + tag + ">");
      connection.ReportStatus("Successfully found this dataset's properties in " + duration + ".");
      return true;
    }
  }
  connection.DiscardLogSinceMark(false);
  if (verbose) connection.WriteToLog("</" + tag + ">");
  connection.ReportStatus("Read list of datasets in " + duration + " but this dataset did not appear in the list.");
  dataset = SDatasetParameters{};
  return false;
}

// Reads one dataset from the first record; further records are ignored. The procedure name does
// not depend on the interface version, but ReadDatasetParameters still applies its version rules
// to the row.
bool CDatabaseInteractionWorkhorse::Execute_ReadWebBasedDatasetInfo(const std::string& userName,
                                                                    SDatasetParameters& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  const bool verbose = connection.IsVerbose();
  const std::string name = "aeolyx_ReadWebBasedDatasetInfo";
  const std::string closing = "</get_web_based_dataset_info_from_database>";
  if (verbose) connection.WriteToLog("<get_web_based_dataset_info_from_database>");
  const auto start = std::chrono::steady_clock::now();
  CRecordSet records(connection);
  // The chain stops at the first failing step, so nothing executes unless the statement was
  // prepared and the user name bound.
  const bool called = records.GetStatement().Initialize(name) &&
                      records.GetStatement().SetParameterString(1, connection.UserNameForRecords(userName)) &&
                      ExecuteReadProcedure(records);
  const std::string duration = Elapsed(start);
  if (!called) {
    connection.ReportStatus("Failed to read web based dataset info after " + duration + ".");
    if (verbose) connection.WriteToLog(closing);
    return false;
  }
  connection.ReportStatus("Successfully read web based dataset info in " + duration + ".");
  if (records.HasRecord() && ReadDatasetParameters(records, dataset)) {
    dataset.m_bComplete = true;
    if (verbose) {
      connection.ReportStatus("Aeolyte successfully called SP `" + name + "` with user name = `" + userName +
                              "`. The SP returned dataset ID = `" + dataset.m_strDatasetID +
                              "` and a dataset name = `" + dataset.m_strDatasetName + "`");
      connection.FlushLog();
      // With verbose logging on, a successful read blocks the calling thread for one second here.
      // The reported duration was taken earlier and does not include it.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      connection.WriteToLog(closing);
    }
    return true;
  }
  if (verbose) connection.WriteToLog(closing);
  connection.ReportStatus("Successfully read web based dataset info in " + duration +
                          ", but the returned recordset was empty.");
  // Wipes whatever a failed row read may have filled in, so the caller does not receive a
  // half-filled dataset.
  dataset = SDatasetParameters{};
  return false;
}

// An empty result can mean either that there are no datasets or that reading failed; the
// difference shows only in what was reported to the connection.
std::vector<SDatasetParameters> GetDatasetList(const std::string& userName, CDatabaseConnection& connection,
                                               EDatasetListChoice choice) {
  std::vector<SDatasetParameters> datasets;
  // Captures the connection by reference and reads the error when called, so each message quotes
  // the error current at that moment.
  const auto odbcError = [&connection] {
    return connection.GetLastError().empty() ? std::string{} : " ODBC error: `" + connection.GetLastError() + "`";
  };
  try {
    CDatabaseInteractionWorkhorse workhorse(connection);
    bool read = false;
    // The preference counts only for AsPreferred; any other choice reads the full list without
    // consulting it.
    if (choice == EDatasetListChoice::AsPreferred && GetUserPreferences().GetUseWebpageForDBDatasetPage()) {
      SDatasetParameters dataset;
      read = workhorse.Execute_ReadWebBasedDatasetInfo(userName, dataset);
      if (read) datasets.push_back(std::move(dataset));
    } else {
      read = workhorse.ReadListOfDatasets(userName, datasets);
    }
    if (!read) {
      std::string text = "Failed to retrieve dataset metadata from database.";
      // With no recorded error, this sentence becomes the last error. Otherwise the recorded one
      // is kept and appended; setting the sentence first would make the message quote itself.
      if (connection.GetLastError().empty()) {
        connection.SetLastError(text);
      } else {
        text += odbcError();
      }
      connection.ReportStatus(text);
      datasets.clear();
    }
  } catch (const callbacks::general_exception& exception) {
    // The key's sentence, never the key.
    connection.ReportStatus("The list of datasets could not be read: " +
                            GetUserPreferences().TranslateMessage(exception.what()) + odbcError());
    datasets.clear();
  } catch (const std::exception& exception) {
    // Text from other exceptions is quoted as it stands, while the handler above first passes its
    // text through TranslateMessage.
    connection.ReportStatus("Call to 'GetDatasetList' threw an exception: `" + std::string(exception.what()) + "`." +
                            odbcError());
    datasets.clear();
  } catch (...) {
    connection.ReportStatus("Call to 'GetDatasetList' threw an unknown exception." + odbcError());
    // Drops rows gathered before the exception, so a partial list is never returned as if it were
    // whole.
    datasets.clear();
  }
  return datasets;
}

}  // namespace aeolyx_engine_lib
