#include "engine/io/database/database_workhorse.h"

#include "engine/io/database/database_connection.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/record_set.h"
#include "engine/io/database/stored_procedure_catalogue.h"
#include "engine/vocabulary/time/date_range.h"
#include "platform/text_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;

bool ReadStatus(const SODBCParameter& first, EDatabaseServerType type, bool& status) {
  std::int64_t wide = 0;
  std::int32_t narrow = 0;
  std::memcpy(&wide, first.m_value.data(), sizeof wide);
  std::memcpy(&narrow, first.m_value.data(), sizeof narrow);
  switch (first.m_nCType) {
    case odbc::kCSBigInt:
    case odbc::kCUBigInt:
      if (type == EDatabaseServerType::ORACLE) return false;
      status = wide != 0;
      return true;
    case odbc::kCLong:
      status = narrow != 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

CDatabaseInteractionWorkhorse::CDatabaseInteractionWorkhorse(CDatabaseConnection& connection,
                                                             std::string* procedureMessage)
    : m_pConnection(&connection), m_pstrProcedureMessage(procedureMessage ? procedureMessage : &m_strOwnMessage) {}

std::string CDatabaseInteractionWorkhorse::FormatProcedureCall(const CODBCStatement& statement) {
  std::string text = "Executing Aeolyte write SP with SQL text: `" + statement.GetSQL();
  if (statement.GetParameters().empty()) return text + "`";
  text += "` and the following parameter values:";
  for (const SODBCParameter& parameter : statement.GetParameters()) {
    text += "\n" + parameter.m_strName;
    if (parameter.m_nDirection == odbc::kParamOutput) {
      text += ": <output parameter, type = " + parameter.m_strTypeName + ">";
    } else if (parameter.m_nDirection == odbc::kReturnValue) {
      text += ": <type = " + parameter.m_strTypeName + ">";
    } else {
      text += " = `" + parameter.GetValueAsText() + "`, type = " + parameter.m_strTypeName;
    }
  }
  return text;
}

bool CDatabaseInteractionWorkhorse::ExecuteReadProcedure(CRecordSet& records) {
  try {
    if (m_pConnection->IsVerboseLogging()) m_pConnection->WriteToLog(FormatProcedureCall(records.GetStatement()));
    return records.GetStatement().ExecuteStatement() && records.ExamineResults();
  } catch (const std::exception&) {
    return false;
  }
}

bool CDatabaseInteractionWorkhorse::ExecuteWriteProcedure(CODBCStatement& statement, const std::uint8_t* bytes,
                                                          std::int64_t length) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::string& name = statement.GetCatalogueEntry().m_strName;
  try {
    if (!connection.GetLastError().empty()) return false;
    if (connection.IsVerboseLogging()) connection.WriteToLog(FormatProcedureCall(statement));
    const bool executed = statement.ExecuteStatement();
    if (statement.GetReturnCode() == odbc::kNeedData) {
      if (!bytes) {
        connection.RecordError("SQL_NEED_DATA is not a valid return for `" + name + "`;");
        return false;
      }
      if (!statement.ExecuteSQLParamData() || !statement.ExecuteSQLPutData(bytes, length) ||
          !statement.ExecuteSQLParamData()) {
        return false;
      }
    } else if (!executed) {
      return false;
    }
    m_pstrProcedureMessage->clear();
    m_bProcedureStatus = false;
    const auto& parameters = statement.GetParameters();
    const EDatabaseServerType type = connection.GetDatabaseType();
    if (!parameters.empty() && parameters.front().m_nDirection == odbc::kParamOutput) {
      ReadStatus(parameters.front(), type, m_bProcedureStatus);
    }
    const auto& entry = statement.GetCatalogueEntry();
    if (!parameters.empty() &&
        static_cast<std::int64_t>(parameters.size()) == entry.m_nParameters + entry.GetExtraParameterCount(type)) {
      const SODBCParameter& last = parameters.back();
      if (last.m_nDirection == odbc::kParamOutput &&
          (last.m_nCType == odbc::kCChar || last.m_nCType == odbc::kCWChar) && !last.IsNull()) {
        *m_pstrProcedureMessage = last.GetValueAsText();
      }
    }
    statement.CloseCursor();
    return JudgeWriteOutcome(name);
  } catch (const std::exception&) {
    return false;
  }
}

bool CDatabaseInteractionWorkhorse::JudgeWriteOutcome(const std::string& name) {
  CDatabaseConnection& connection = *m_pConnection;
  try {
    const std::string& message = *m_pstrProcedureMessage;
    if (m_bProcedureStatus) {
      if (!message.empty()) {
        connection.ReportStatus("The `" + name + "` stored procedure succeeded, but returned this message: `" +
                                message + "`.");
        connection.ReportError("WARNING_DB_STORED_PROCEDURE_RETURNED_TRUE_BUT_SET_ERR_MSG", name, 1);
      }
      return true;
    }
    connection.ReportStatus(message.empty()
                                ? "The `" + name + "` stored procedure failed, but did not return an error message."
                                : "The `" + name + "` stored procedure failed, returning this message: `" + message +
                                      "`.");
    connection.FlushLog();
    connection.ReportError("ERROR_DB_STORED_PROCEDURE_RETURNED_FALSE", name, 3);
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

bool CDatabaseInteractionWorkhorse::JudgeBatchOutcomes(CODBCStatement& batch, const std::string& name) {
  platform::IOdbcCalls& calls = m_pConnection->GetCalls();
  bool more = true;
  while (more) {
    std::int16_t columns = 0;
    if (!batch.GetNumberOfResultColumns(columns)) return false;
    // Only a call that failed or answered a message selects its row, its
    // status and its message.
    if (columns == 3 && batch.ExecuteSQLFetch() && batch.GetReturnCode() != odbc::kNoData) {
      std::int64_t status = 0;
      std::int64_t indicator = 0;
      std::array<char16_t, kOdbcValueBytes / sizeof(char16_t)> text{};
      std::int64_t length = 0;
      const std::int16_t statusCode =
          calls.GetData(batch.GetHandle(), 2, odbc::kCSBigInt, &status, sizeof status, &indicator);
      const std::int16_t textCode = calls.GetData(batch.GetHandle(), 3, odbc::kCWChar, text.data(),
                                                  static_cast<std::int64_t>(sizeof text), &length);
      m_bProcedureStatus = (statusCode == odbc::kSuccess || statusCode == odbc::kSuccessWithInfo) &&
                           indicator != odbc::kNullData && status != 0;
      m_pstrProcedureMessage->clear();
      if ((textCode == odbc::kSuccess || textCode == odbc::kSuccessWithInfo) && length > 0) {
        // A message longer than the buffer is cut, as a call's own is.
        const auto units = std::min<std::size_t>(static_cast<std::size_t>(length) / sizeof(char16_t), text.size() - 1);
        *m_pstrProcedureMessage = platform::Utf8FromUtf16(std::u16string_view(text.data(), units));
      }
      if (!JudgeWriteOutcome(name)) {
        batch.CloseCursor();
        return false;
      }
    }
    if (!m_pConnection->GetLastError().empty() || !batch.MoveToNextResult(more)) return false;
  }
  return true;
}

bool CDatabaseInteractionWorkhorse::Execute_ReadDatabaseDescription(CRecordSet& records) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::string name = kReadInterfaceDescriptionProcedure;
  if (!records.GetStatement().Initialize(name)) return false;
  if (!ExecuteReadProcedure(records)) {
    connection.RecordError("Failed to execute the `" + name + "` stored procedure.");
    return false;
  }
  if (!records.HasRecord()) {
    connection.RecordError("The `" + name + "` stored procedure did not return any records.");
    return false;
  }
  return true;
}

bool CDatabaseInteractionWorkhorse::Execute_ReadAllDataColumns(const std::string& datasetID, const CDateRange& range,
                                                               CRecordSet& records) {
  CODBCStatement& statement = records.GetStatement();
  if (!statement.Initialize("aeolyx_ReadAllDataColumns")) return false;
  if (!statement.SetParameterString(1, datasetID) || !statement.SetParameterDateTime(2, range.GetStart()) ||
      !statement.SetParameterDateTime(3, range.GetEnd())) {
    return false;
  }
  const bool executed = ExecuteReadProcedure(records);
  std::size_t unnamed = 0;
  for (std::size_t i = 1; i <= records.GetColumnCount(); ++i) unnamed += records.GetColumn(i).m_strName.empty() ? 1 : 0;
  if (unnamed > 0) {
    m_pConnection->WriteToLog("Stored procedure '" + statement.GetCatalogueEntry().m_strName + "' returned " +
                              std::to_string(unnamed) + " field(s) with empty field names.");
  }
  return executed;
}

}  // namespace aeolyx_engine_lib
