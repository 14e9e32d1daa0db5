#include "engine/io/database/database_connection.h"

#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/text_conversion.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

using platform::odbc::kError;
using platform::odbc::kInvalidHandle;
using platform::odbc::kNeedData;
using platform::odbc::kNoData;
using platform::odbc::kParamDataAvailable;
using platform::odbc::kStillExecuting;
using platform::odbc::kSuccess;
using platform::odbc::kSuccessWithInfo;

struct SDiagnostic {
  std::string m_strState;
  std::string m_strMessage;
};

// A driver that keeps failing instead of answering "no data" (a handle that
// a failed allocation left unset) must not keep the loop going.
constexpr std::int16_t kMostDiagnosticRecords = 64;

std::vector<SDiagnostic> ReadDiagnostics(platform::IOdbcCalls& calls, std::int16_t handleType,
                                         platform::OdbcHandle handle) {
  std::vector<SDiagnostic> records;
  for (std::int16_t record = 1; record <= kMostDiagnosticRecords; ++record) {
    std::u16string state;
    std::u16string message;
    const std::int16_t code = calls.GetDiagRec(handleType, handle, record, state, message);
    if (code == kNoData) break;
    if (code == kSuccess || code == kSuccessWithInfo) {
      records.push_back({platform::Utf8FromUtf16Replacing(state), platform::Utf8FromUtf16Replacing(message) +
                                                                      (code == kSuccessWithInfo ? " (error msg truncated)" : "")});
    } else {
      records.push_back({"00000", "`SQLGetDiagRec failed.`"});
      break;
    }
  }
  return records;
}

std::string BuildMessage(const std::string& name, const std::string& description,
                         const std::vector<SDiagnostic>& records) {
  std::string message = "The ODBC driver returned '" + name + "'";
  if (!description.empty()) message += " when executing the following: `" + description + "`";
  message += "\n";
  if (records.size() == 1) {
    message += "The ODBC driver provided the following detail: [StateCode: " + records[0].m_strState + "], " +
               records[0].m_strMessage + "\n";
  } else if (records.size() > 1) {
    message += "The ODBC driver provided the following details:\n";
    for (const SDiagnostic& record : records) {
      message += "[StateCode: " + record.m_strState + "], " + record.m_strMessage + "\n";
    }
  }
  return message;
}

}  // namespace

CDatabaseConnection::CDatabaseConnection(platform::IOdbcCalls& calls)
    : m_calls(calls),
      m_iQueryTimeout(GetUserPreferences().GetDefaultDatabaseConnectionTimeout()),
      m_bVerbose(GetUserPreferences().GetVerboseDBUpdates()) {}

CDatabaseConnection::~CDatabaseConnection() { Disconnect(); }

void CDatabaseConnection::Disconnect() {
  m_specifications = SDatabaseSpecifications{};
  if (m_hDbc) {
    m_calls.Disconnect(m_hDbc);
    m_calls.FreeHandle(platform::odbc::kHandleDbc, m_hDbc);
  }
  if (m_hEnv) m_calls.FreeHandle(platform::odbc::kHandleEnv, m_hEnv);
  m_hDbc = nullptr;
  m_hEnv = nullptr;
}

bool CDatabaseConnection::IsVerboseLogging() const { return m_bVerbose && GetReceiver().lock() != nullptr; }

void CDatabaseConnection::WriteToVerboseLog(const std::string& text) const {
  if (IsVerboseLogging()) WriteToLog(text);
}

void CDatabaseConnection::RecordError(const std::string& text) {
  if (m_strLastError.empty()) m_strLastError = text;
}

void CDatabaseConnection::RecordAndLogError(const std::string& text) {
  RecordError(text);
  WriteToLog(text);
}

bool CDatabaseConnection::CheckODBCResult(std::int16_t handleType, platform::OdbcHandle handle, std::int16_t code,
                                          bool noDataIsFailure, const std::string& description, bool logOnly) {
  m_strLastError.clear();
  m_bLastErrorRetryable = false;
  std::string name;
  bool readDiagnostics = false;
  switch (code) {
    case kSuccess:
    case kNeedData:
      return true;
    case kNoData:
      if (!noDataIsFailure) return true;
      if (IsVerboseLogging() && HasLogFile()) WriteToLog(BuildMessage("SQL_NO_DATA", description, {}));
      return false;
    case kSuccessWithInfo: {
      std::vector<SDiagnostic> records = ReadDiagnostics(m_calls, handleType, handle);
      if (GetDatabaseType() == EDatabaseType::Oracle) {
        for (const SDiagnostic& record : records) {
          if (record.m_strState != "HY000") continue;
          m_strLastError = "Oracle ODBC driver caught returning 'SQL_SUCCESS_WITH_INFO' when it should have been "
                           "'SQL_ERROR'\n" +
                           BuildMessage("SQL_SUCCESS_WITH_INFO", description, records);
          if (logOnly) {
            WriteToLog(m_strLastError);
          } else {
            ReportStatus(m_strLastError);
          }
          return false;
        }
      }
      if (HasLogFile()) {
        if (!m_bVerbose) records.clear();
        WriteToLog(BuildMessage("SQL_SUCCESS_WITH_INFO", description, records));
      }
      return true;
    }
    case kStillExecuting: name = "SQL_STILL_EXECUTING"; break;
    case kParamDataAvailable: name = "SQL_PARAM_DATA_AVAILABLE"; break;
    case kInvalidHandle: name = "SQL_INVALID_HANDLE"; break;
    case kError:
      name = "SQL_ERROR";
      readDiagnostics = true;
      break;
    default:
      name = "<UnknownSQLReturn_" + std::to_string(static_cast<std::uint16_t>(code)) + ">";
      break;
  }
  std::vector<SDiagnostic> records;
  if (readDiagnostics) {
    records = ReadDiagnostics(m_calls, handleType, handle);
    for (const SDiagnostic& record : records) {
      if (record.m_strState == "40001" || record.m_strState == "HYT01" || record.m_strState == "HYT00") {
        m_bLastErrorRetryable = true;
      }
    }
  }
  m_strLastError = BuildMessage(name, description, records);
  if (logOnly) {
    WriteToLog(m_strLastError);
  } else {
    ReportStatus(m_strLastError);
  }
  return false;
}

}  // namespace aeolyx_engine_lib
