// The time-series step of the database import: the frame's period, then
// the values by the database's query method.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/record_set.h"
#include "engine/io/database/odbc_types.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

namespace {

namespace odbc = platform::odbc;

// Rows read between two looks at a cancel request: a ten-year column of
// ten-minute steps is looked at over a hundred times.
constexpr std::uint64_t kRowsBetweenCancelChecks = 4096;

CDateRange ImportedFramePeriod(const CDataFrame& frame) {
  const SDateTime start = frame.GetReferenceDate();
  const std::int64_t ticks =
      frame.GetTimeStep() * kTicksPerMicrosecond * static_cast<std::int64_t>(frame.GetNumberOfTimeSteps());
  return CDateRange(start, date_time_functions::AddTicks(start, ticks));
}

std::string ImportedPeriodText(const CDataFrame& frame) {
  return date_time_functions::GetTimeSpanText(ImportedFramePeriod(frame), true, true, false);
}

// A value the column can hold: a finite double within float range.
bool ImportableValue(const SRecordSetColumn& field, float& value) {
  if (field.IsNull() || field.m_nType != odbc::kCDouble) return false;
  const double number = field.GetDouble();
  if (!std::isfinite(number) || std::fabs(number) > 3.4e38) return false;
  value = static_cast<float>(number);
  return true;
}

}  // namespace

bool CDatabaseImporter::SetDataFramePeriod(const SDatasetParameters& record, const CDateRange& databaseRange,
                                           CDataFrame& frame) {
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  if (!record.m_requestedRange) return changer.InitialiseTimeAxis(databaseRange);
  CDateRange range = *record.m_requestedRange;
  if (!range.GetStart().HasOffset() && frame.GetReferenceDate().HasOffset()) {
    SDateTime start = range.GetStart();
    start.m_oiUTCOffsetMinutes = frame.GetReferenceDate().m_oiUTCOffsetMinutes;
    SDateTime end = range.GetEnd();
    end.m_oiUTCOffsetMinutes = start.m_oiUTCOffsetMinutes;
    range = CDateRange(start, end);
  }
  return changer.InitialiseTimeAxis(range);
}

bool CDatabaseImporter::RetrieveNumericData(const SDatasetParameters& record, const CDateRange& databaseRange,
                                            CDataFrame& frame) {
  CDatabaseConnection& connection = *m_pConnection;
  if (!SetDataFramePeriod(record, databaseRange, frame)) return false;
  if (record.m_requestedRange && !date_time_functions::DoTimeSpansOverlap(*record.m_requestedRange, databaseRange)) {
    connection.WriteToLog("POR of dataset: `" + ImportedPeriodText(frame) + "`");
    return true;
  }
  const bool verbose = connection.IsVerboseLogging();
  if (verbose) connection.WriteToLog("<retrieving_time_series_data>");
  connection.MarkLogPosition();
  connection.ReportStatus("Importing time series data...");
  const auto start = std::chrono::steady_clock::now();
  bool ok = false;
  switch (connection.GetDatabaseDescription().m_iDataColumnQueryMethod) {
    case 0:
      ok = RetrieveNumericDataByColumn(record.m_strDatasetID, frame, false);
      break;
    case 1:
      ok = RetrieveNumericDataByRecordset(record, frame);
      break;
    case 2:
      ok = RetrieveNumericDataByColumn(record.m_strDatasetID, frame, true);
      break;
    default:
      return false;
  }
  if (verbose) connection.WriteToLog("</retrieving_time_series_data>");
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  const double points = static_cast<double>(frame.GetColumnSlots().size()) *
                        static_cast<double>(frame.GetNumberOfTimeSteps());
  std::string text = std::string(ok ? "Successfully imported" : "Imported") + " time series data in " +
                     ElapsedSince(start) + ".";
  if (milliseconds > 0) {
    text += " (" + utilities::FormatWithDecimalsNeeded(points / (static_cast<double>(milliseconds) / 1000.0), 2) +
            " datapoints/second)";
  }
  connection.ReportStatus(text);
  if (connection.HasLogFile()) {
    connection.WriteToLog("Imported dataset has POR of `" + ImportedPeriodText(frame) + "`.");
  }
  connection.MarkLogPosition();
  return ok;
}

bool CDatabaseImporter::RetrieveNumericDataByColumn(const std::string& datasetID, CDataFrame& frame,
                                                    bool withStepNumbers) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::vector<std::string> ids = frame.GetColumnIDs();
  if (ids.empty()) return false;
  if (connection.HasLogFile()) {
    connection.WriteToLog(withStepNumbers ? "Importing time series data using time step values..."
                                          : "Importing time series data by column...");
  }
  const std::string procedure = withStepNumbers ? "aeolyx_ReadDataColumnWithStepNumber" : "aeolyx_ReadDataColumn";
  const CDateRange period = ImportedFramePeriod(frame);
  std::uint64_t stored = 0;
  std::uint64_t calls = 0;
  CDataFrameChangerComplete changer(frame);
  // Each column counts its time steps, so that the bar moves within a long
  // column too.
  const std::uint64_t stepsPerColumn = std::max<std::uint64_t>(1, frame.GetNumberOfTimeSteps());
  callbacks::CProgressTask task(connection.GetReceiver(), "Import column data", ids.size() * stepsPerColumn,
                                callbacks::kDefaultProgressIntervalMs);
  std::uint64_t columnsDone = 0;
  for (const std::string& id : ids) {
    // A cancel stops between columns and within one; the import answers
    // that it was cancelled.
    const std::uint64_t columnStart = columnsDone++ * stepsPerColumn;
    task.SetProgress(columnStart);
    if (connection.IsCancelled()) break;
    CDataColumn* column = changer.GetColumn(id);
    if (column == nullptr) continue;
    if (withStepNumbers) connection.ReportStatus("Importing column '" + column->GetLabel(false) + "'...");
    CRecordSet rows(connection);
    if (!CallReadProcedure(connection, rows, procedure,
                           {datasetID, column->GetDatabaseID(), period.GetStart(), period.GetEnd()})) {
      ReportCallFailure(std::string(withStepNumbers ? "Failed to retrieve time series data with time stamp for "
                                                      "column with database ID: `"
                                                    : "Failed to retrieve time series data for column with "
                                                      "database ID: `") +
                        column->GetDatabaseID() + "`");
      connection.ReportError("ERROR_DB_COULD_NOT_GET_NUMERIC_DATA_FOR_COLUMN", column->GetDatabaseID(), 1);
      // The next column starts from a clean slate.
      connection.SetLastError({});
      continue;
    }
    ++calls;
    connection.MarkLogPosition();
    if (!rows.HasRecord()) continue;
    CDataColumnChangerForSettingDataPoints values(*column);
    std::vector<float>& data = values.GetValues();
    std::uint64_t row = 0;
    std::uint64_t fetched = 0;
    do {
      if (++fetched % kRowsBetweenCancelChecks == 0) {
        if (connection.IsCancelled()) break;
        task.SetProgress(columnStart + std::min(fetched, stepsPerColumn));
      }
      if (withStepNumbers) {
        const SRecordSetColumn& step = rows.GetColumn(1);
        const double number = rows.GetNumericValue(1);
        if (step.IsNull() || !std::isfinite(number) || number < 0 || number > 4294967295.0) {
          rows.ReportConversionError(1, odbc::kCUBigInt);
          continue;
        }
        float value = MissingValue;
        if (rows.GetColumnCount() < 2 || !ImportableValue(rows.GetColumn(2), value)) {
          if (rows.GetColumnCount() >= 2 && !rows.GetColumn(2).IsNull()) rows.ReportConversionError(2, odbc::kCDouble);
          continue;
        }
        const auto index = static_cast<std::uint64_t>(number);
        if (index < data.size()) {
          data[index] = value;
          ++stored;
        }
      } else {
        float value = MissingValue;
        if (ImportableValue(rows.GetColumn(1), value)) {
          if (row < data.size()) {
            data[row] = value;
            ++stored;
          }
        } else if (!rows.GetColumn(1).IsNull() && rows.GetColumn(1).m_nType != odbc::kCDouble) {
          rows.ReportConversionError(1, odbc::kCDouble);
        }
        ++row;
      }
    } while (rows.GetNextRecord());
    connection.DiscardLogSinceMark(true);
  }
  if (connection.HasLogFile()) {
    connection.WriteToLog("Imported " + utilities::UInt64ToString(stored, true) + " values from " +
                          std::to_string(calls) + " column(s) using `" + procedure + "`.");
  }
  return true;
}

bool CDatabaseImporter::RetrieveNumericDataByRecordset(const SDatasetParameters& record, CDataFrame& frame) {
  CDatabaseConnection& connection = *m_pConnection;
  if (frame.GetColumnSlots().empty()) {
    connection.WriteToLog("No column IDs in `CDatabaseImporter::RetrieveNumericDataByRecordset`.");
    return false;
  }
  if (connection.HasLogFile()) connection.WriteToLog("Importing time series data by recordset...");
  CRecordSet rows(connection);
  CDatabaseInteractionWorkhorse workhorse(connection);
  if (!workhorse.Execute_ReadAllDataColumns(record.m_strDatasetID, ImportedFramePeriod(frame), rows)) {
    ReportCallFailure("Failed to retrieve time series data recordset from database for dataset ID: `" +
                      record.m_strDatasetID + "`");
    connection.ReportError("ERROR_DB_COULD_NOT_GET_NUMERIC_DATA_BY_RECORDSET", record.m_strDatasetID, 1);
    return false;
  }
  const bool verbose = connection.IsVerboseLogging();
  if (verbose) {
    connection.MarkLogPosition();
  } else {
    connection.DiscardLogSinceMark(false);
  }
  const std::string procedure = rows.GetStatement().GetCatalogueEntry().m_strName;
  const std::size_t steps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  // Database ID -> (result field number, values); the record set's names
  // are lower case.
  std::map<std::string, std::pair<std::size_t, std::vector<float>>> byID;
  std::uint64_t rowsRead = 0;
  if (rows.HasRecord()) {
    for (const auto& column : frame.GetColumnSlots()) {
      byID.try_emplace(column->GetDatabaseID(), 0, std::vector<float>(steps, MissingValue));
    }
    std::vector<std::string> missing;
    for (auto& [id, entry] : byID) {
      std::string lower = id;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (std::size_t i = 1; i <= rows.GetColumnCount(); ++i) {
        if (rows.GetColumn(i).m_strName == lower) entry.first = i;
      }
      if (entry.first == 0) missing.push_back(id);
    }
    if (!missing.empty()) {
      // The query answered without a field of a column: its values stay
      // missing, and the user is told which field it was.
      std::string list;
      for (std::size_t i = 1; i <= rows.GetColumnCount(); ++i) {
        list += (i == 1 ? "name: `" : ", name: `") + rows.GetColumn(i).m_strName + "`, col #: " + std::to_string(i);
      }
      for (const std::string& id : missing) {
        connection.WriteToLog("Failed to find the `" + id + "` field in the recordset. Recordset field list [" +
                              list + "]");
        connection.ReportError("WARNING_DB_FIELD_MISSING_FROM_RECORDSET", id, 1);
      }
      connection.MarkLogPosition();
    }
    std::uint64_t nulls = 0;
    std::uint64_t failures = 0;
    callbacks::CProgressTask task(connection.GetReceiver(), "Import recordset", steps,
                                  callbacks::kDefaultProgressIntervalMs);
    do {
      if (connection.IsCancelled()) break;
      if (rowsRead == steps) {
        connection.WriteToLog(
            "Recordset size did not match POR time steps in `CDatabaseImporter::RetrieveNumericDataByRecordset`.");
        connection.MarkLogPosition();
        break;
      }
      for (auto& [id, entry] : byID) {
        if (entry.first == 0) continue;
        const SRecordSetColumn& field = rows.GetColumn(entry.first);
        float value = MissingValue;
        if (field.IsNull()) {
          ++nulls;
        } else if (ImportableValue(field, value)) {
          entry.second[rowsRead] = value;
        } else {
          ++failures;
        }
      }
      ++rowsRead;
      task.Step();
    } while (rows.GetNextRecord());
    if (nulls + failures + (missing.empty() ? 0 : missing.size() * rowsRead) > 0) {
      std::string summary = "Failures during data import: ";
      if (!missing.empty()) {
        summary += "\nFailed to find a field " + std::to_string(missing.size() * rowsRead) + " times";
      }
      if (nulls > 0) summary += "\nField value was NULL " + std::to_string(nulls) + " times";
      if (failures > 0) summary += "\nGetFieldValue function failed " + std::to_string(failures) + " times";
      connection.WriteToLog(summary);
      connection.MarkLogPosition();
    }
  } else {
    connection.WriteToLog("Empty recordset returned by `" + procedure + "`.");
    connection.MarkLogPosition();
  }
  if (!byID.empty()) {
    CDataFrameChangerComplete changer(frame);
    for (auto& [id, entry] : byID) {
      CDataColumn* found = frame.GetSpy().FindColumnByDatabaseID(id);
      CDataColumn* column = found ? changer.GetColumn(found->GetID()) : nullptr;
      if (column == nullptr) continue;
      CDataColumnChangerForSettingDataPoints values(*column);
      values.GetValues().swap(entry.second);
    }
  }
  if (connection.HasLogFile()) {
    connection.DiscardLogSinceMark(true);
    connection.WriteToLog("Imported " + std::to_string(rowsRead) + " time steps using `" + procedure + "`.");
  }
  return true;
}

}  // namespace aeolyx_engine_lib
