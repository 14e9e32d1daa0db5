#include "engine/foundation/threads/progress_task.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_export_calls.h"
#include "engine/io/database/database_export_step_helpers.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/odbc_timestamp.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

#include <cmath>

namespace aeolyx_engine_lib {
namespace {

// Timestamps of the table keep whole microseconds.
constexpr std::int16_t kTableTimestampDigits = 6;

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

}  // namespace aeolyx_engine_lib
