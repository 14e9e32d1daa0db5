/*
 * Calls a database read procedure with bound inputs and gives the import's reading steps their log
 * frame, timing and error wording. CallReadProcedure prepares the record set's own statement and
 * stops at the first input that fails to bind, so nothing runs half-bound. A CImportStepLog is
 * made before the call, because its constructor sets the log mark and the start time that
 * ElapsedSince later measures from.
 */
#include "engine/io/database/database_import_calls.h"

#include "engine/foundation/dates/time_steps.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/record_set.h"

namespace aeolyx_engine_lib {

bool CallReadProcedure(CDatabaseConnection& connection, CRecordSet& records, const std::string& procedure,
                       const std::vector<ReadArgument>& arguments) {
  CODBCStatement& statement = records.GetStatement();
  if (!statement.Initialize(procedure)) return false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const bool bound = std::holds_alternative<std::string>(arguments[i])
                           ? statement.SetParameterString(i + 1, std::get<std::string>(arguments[i]))
                           : statement.SetParameterDateTime(i + 1, std::get<SDateTime>(arguments[i]));
    if (!bound) return false;
  }
  CDatabaseInteractionWorkhorse workhorse(connection);
  return workhorse.ExecuteReadProcedure(records);
}

std::string ElapsedSince(std::chrono::steady_clock::time_point start) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  return date_time_functions::TimeSpanToText(elapsed.count());
}

CImportStepLog::CImportStepLog(CDatabaseConnection& connection, std::string tag)
    : m_connection(connection), m_strTag(std::move(tag)), m_bVerbose(connection.IsVerboseLogging()) {
  // The tag goes out before the mark is set, so cutting the log back to the mark leaves the
  // opening tag in place.
  if (m_bVerbose) m_connection.WriteToLog("<" + m_strTag + ">");
  m_connection.MarkLogPosition();
  m_start = std::chrono::steady_clock::now();
}

void CImportStepLog::Close() {
  // Uses the verbosity read at construction, so a closing tag is written only where an opening one
  // was.
  if (m_bVerbose && !m_bClosed) m_connection.WriteToLog("</" + m_strTag + ">");
  m_bClosed = true;
}

std::string LastErrorSuffix(const CDatabaseConnection& connection) {
  return connection.GetLastError().empty() ? std::string() : "; last error: `" + connection.GetLastError() + "`";
}

}  // namespace aeolyx_engine_lib
