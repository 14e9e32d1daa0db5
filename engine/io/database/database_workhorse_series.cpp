#include "engine/foundation/threads/progress_task.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_export_calls.h"
#include "engine/io/database/database_export_step_helpers.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/odbc_timestamp.h"
#include "engine/io/database/write_data_point_batch.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

#include <algorithm>
#include <cmath>

namespace aeolyx_engine_lib {
namespace {

// Timestamps of the table keep whole microseconds.
constexpr std::int16_t kTableTimestampDigits = 6;

// A few milliseconds of the server's work a batch (larger batches cost
// the server more to compile than they save), so that Cancel and the
// progress stay prompt.
constexpr std::size_t kRowsABatch = 100;
// The call's time-stamp parameter, after its status, dataset and column.
constexpr std::size_t kTimeStampEntry = 3;

bool HasNoValue(float value) { return value == MissingValue || std::isnan(value); }

}  // namespace

SColumnTableRows ColumnTableRows(const CDataFrame& frame, const CDataColumn& column) {
  SColumnTableRows rows;
  const std::vector<float>& values = column.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (HasNoValue(values[i])) continue;
    rows.m_vecValues.push_back(static_cast<double>(values[i]));
    rows.m_vecTimestamps.push_back(
        ToSQLTimestamp(ExportedTimeOfStep(frame, static_cast<std::int64_t>(i)).GetTicks(), kTableTimestampDigits));
  }
  return rows;
}

bool CDatabaseInteractionWorkhorse::WriteColumnAllAtOnce(CODBCStatement& statement, const CDataFrame& frame,
                                                         const CDataColumn& column, const std::string& datasetID,
                                                         const std::string& columnID) {
  // The driver reads the bound arrays when the call runs: they live until
  // then.
  const SColumnTableRows rows = ColumnTableRows(frame, column);
  return BindWriteArguments(statement, {datasetID, columnID}) &&
         statement.SetTableValuedParameter(rows.m_vecValues, rows.m_vecTimestamps) &&
         ExecuteWriteProcedure(statement);
}

bool CDatabaseInteractionWorkhorse::WriteColumnByDataPoint(CODBCStatement& statement, const CDataFrame& frame,
                                                           const CDataColumn& column, const std::string& datasetID,
                                                           const std::string& columnID,
                                                           callbacks::CProgressTask& task) {
  // The dataset and the column are bound once; each row binds its time and
  // value.
  if (!BindWriteArguments(statement, {datasetID, columnID})) return false;
  const std::vector<float>& values = column.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (m_pConnection->IsCancelled()) return true;
    // A NaN is no value either: the database gets NULL, like the missing
    // value.
    const float value = values[i];
    const bool bound = statement.SetParameterDateTime(3, ExportedTimeOfStep(frame, static_cast<std::int64_t>(i))) &&
                       (HasNoValue(value) ? statement.SetParameterNull(4)
                                          : statement.SetParameterDouble(4, static_cast<double>(value)));
    if (!bound || !ExecuteWriteProcedure(statement)) return false;
    task.SetProgress(i);
  }
  return true;
}

bool CDatabaseInteractionWorkhorse::WriteColumnInBatches(const CODBCStatement& statement, const CDataFrame& frame,
                                                         const CDataColumn& column, const std::string& datasetID,
                                                         const std::string& columnID,
                                                         callbacks::CProgressTask& task) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::string& name = statement.GetCatalogueEntry().m_strName;
  const auto& parameters = statement.GetParameters();
  // The time stamps keep the digits the driver gave the call's parameter.
  const std::int16_t digits =
      parameters.size() > kTimeStampEntry ? parameters[kTimeStampEntry].m_nDecimalDigits : kTableTimestampDigits;
  {
    // A handle of its own: the driver keeps the bound parameters.
    CODBCStatement target(connection);
    if (!target.ExecuteText(WriteDataPointTargetText(), {datasetID, columnID}) || !target.CloseCursor()) return false;
  }
  CODBCStatement batch(connection);
  const std::vector<float>& values = column.GetValues();
  std::vector<SWriteDataPointRow> rows;
  rows.reserve(std::min(values.size(), kRowsABatch));
  for (std::size_t first = 0; first < values.size(); first += kRowsABatch) {
    if (connection.IsCancelled()) return true;
    const std::size_t end = std::min(values.size(), first + kRowsABatch);
    rows.clear();
    for (std::size_t i = first; i < end; ++i) {
      const float value = values[i];
      rows.push_back({ToSQLTimestamp(ExportedTimeOfStep(frame, static_cast<std::int64_t>(i)).GetTicks(), digits),
                      HasNoValue(value) ? std::nullopt : std::optional<double>(static_cast<double>(value))});
    }
    const std::string text = WriteDataPointBatchText(name, rows);
    if (connection.IsVerboseLogging()) connection.WriteToLog(text);
    if (!connection.GetLastError().empty() || !batch.ExecuteText(text) || !JudgeBatchOutcomes(batch, name)) {
      return false;
    }
    task.SetProgress(end - 1);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
