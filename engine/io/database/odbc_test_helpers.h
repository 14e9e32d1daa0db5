#pragma once
// A connection over the recording stand-in of the driver manager, and the
// catalogue rows a driver answers for a procedure's parameters.

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/blocking_read_runner.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/database/database_connection.h"
#include "platform/recording_odbc_calls.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace aeolyx_engine_lib {

// Keeps every status line and log line; the log also goes to a file, which
// is what makes the transmitters write to it.
class CDatabaseTestReceiver : public callbacks::ICallbackReceiver {
 public:
  explicit CDatabaseTestReceiver(const std::filesystem::path& logPath) {
    OpenLogFile(logPath.u16string(), false);
  }
  void SetStatusText(const std::string& text, bool) override {
    m_asStatus.push_back(text);
    if (m_fnOnLine) m_fnOnLine(text);
  }
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  void WriteToLog(const std::string& text) override {
    m_asLog.push_back(text);
    callbacks::ICallbackReceiver::WriteToLog(text);
    if (m_fnOnLine) m_fnOnLine(text);
  }
  // Every status and log line, joined.
  std::string AllText() const {
    std::string text;
    for (const auto& line : m_asStatus) text += line + "\n";
    for (const auto& line : m_asLog) text += line + "\n";
    return text;
  }
  // A warning or error of the key was reported.
  bool HasReportedKey(const std::string& key) const {
    for (const auto& exception : GetExceptions()) {
      if (std::string(exception.what()) == key) return true;
    }
    return false;
  }

  std::vector<std::string> m_asStatus;
  std::vector<std::string> m_asLog;
  // Sees every status and log line as it comes: a test acts at a point of
  // the work.
  std::function<void(const std::string&)> m_fnOnLine;
};

// Runs the read on a thread of its own and waits for it, running the
// caller's function every few milliseconds meanwhile, as a window's
// runner does.
class CThreadRunner final : public callbacks::IBlockingReadRunner {
 public:
  void RunBlockingRead(const std::function<void()>& read, const std::function<void()>& whileWaiting) override {
    std::future<void> done = std::async(std::launch::async, read);
    while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) whileWaiting();
    done.get();
  }
};

// Preferences whose query time-out is short, for connections made while
// they are set; verbose, the connections log each step.
class CQueryTimeoutPreferences final : public IEngineLibUserPreferences {
 public:
  explicit CQueryTimeoutPreferences(std::int32_t seconds, bool verbose = false)
      : m_iSeconds(seconds), m_bVerbose(verbose) {
    SetUserPreferences(this);
  }
  ~CQueryTimeoutPreferences() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0", 0}; }
  std::int32_t GetDefaultDatabaseConnectionTimeout() const override { return m_iSeconds; }
  bool GetVerboseDBUpdates() const override { return m_bVerbose; }

 private:
  std::int32_t m_iSeconds;
  bool m_bVerbose;
};

inline bool Contains(const std::vector<std::string>& calls, const std::string& line) {
  return std::find(calls.begin(), calls.end(), line) != calls.end();
}

// The calls of one kind, such as "BindParameter".
inline std::vector<std::string> CallsNamed(const std::vector<std::string>& calls, const std::string& name) {
  std::vector<std::string> found;
  for (const auto& call : calls) {
    if (call.rfind(name + "(", 0) == 0) found.push_back(call);
  }
  return found;
}

struct SParameterRow {
  std::string m_strName;
  std::int16_t m_nDirection;
  std::int16_t m_nSQLType;
  std::string m_strTypeName;
  std::int64_t m_nColumnSize = 0;
};

// The result of SQLProcedureColumns with one row per parameter.
inline platform::CRecordingOdbcCalls::SResultSet ProcedureColumnsResult(const std::vector<SParameterRow>& rows) {
  platform::CRecordingOdbcCalls::SResultSet result;
  const std::vector<std::pair<const char*, std::int16_t>> columns{
      {"PROCEDURE_CAT", 12}, {"PROCEDURE_SCHEM", 12}, {"PROCEDURE_NAME", 12}, {"COLUMN_NAME", 12},
      {"COLUMN_TYPE", 5},    {"DATA_TYPE", 5},        {"TYPE_NAME", 12},      {"COLUMN_SIZE", 4},
      {"BUFFER_LENGTH", 4},  {"DECIMAL_DIGITS", 5},   {"NUM_PREC_RADIX", 5},  {"NULLABLE", 5},
      {"REMARKS", 12}};
  for (const auto& [name, type] : columns) result.m_vecColumns.push_back({name, type});
  for (const SParameterRow& row : rows) {
    result.m_vecRows.push_back({std::monostate{}, std::monostate{}, std::string("p"), row.m_strName,
                                std::int64_t{row.m_nDirection}, std::int64_t{row.m_nSQLType}, row.m_strTypeName,
                                row.m_nColumnSize, std::monostate{}, std::int64_t{0}, std::monostate{},
                                std::int64_t{1}, std::monostate{}});
  }
  return result;
}

// `count` parameters of one type: the first the return value when
// `returnValue` is set, the rest input.
// SQL Server's parameters of "aeolyx_WriteDataColumn", its data a
// table-valued parameter.
inline platform::CRecordingOdbcCalls::SResultSet WriteDataColumnParameters() {
  return ProcedureColumnsResult({{"@RETURN_VALUE", 5, 4, "int", 10},
                                 {"@dataset_id", 1, 12, "varchar", 50},
                                 {"@column_id", 1, 12, "varchar", 50},
                                 {"@data", 1, -153, "aeolyx_DataTable", 0}});
}

inline std::vector<SParameterRow> SimpleParameters(std::size_t count, bool returnValue) {
  std::vector<SParameterRow> rows;
  for (std::size_t i = 0; i < count; ++i) {
    if (i == 0 && returnValue) {
      rows.push_back({"@RETURN_VALUE", 5, 4, "int", 10});
    } else {
      rows.push_back({"@p" + std::to_string(i), 1, 12, "VARCHAR2", 50});
    }
  }
  return rows;
}

class CFakeDatabase {
 public:
  explicit CFakeDatabase(EDatabaseServerType type, std::uint64_t revision = 8)
      : CFakeDatabase(type, platform::SteadyWaitClock(), revision) {}
  // The stand-in's execution times and the connection's own time-outs
  // pass on `clock`.
  CFakeDatabase(EDatabaseServerType type, platform::IWaitClock& clock, std::uint64_t revision = 8)
      : m_logPath(std::filesystem::temp_directory_path() /
                  ("aeolyte_odbc_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log")),
        m_calls(clock),
        m_pReceiver(std::make_shared<CDatabaseTestReceiver>(m_logPath)),
        m_connection(m_calls, clock) {
    m_connection.SetCallbackReceiver(m_pReceiver);
    SDatabaseDescription description;
    description.m_nInterfaceVersion = revision;
    description.m_eDBMSType = type;
    description.m_strDatabaseName = "winddata";
    m_connection.SetDatabaseDescription(description);
  }
  ~CFakeDatabase() {
    m_pReceiver->CloseLogFile();
    std::error_code ignored;
    std::filesystem::remove(m_logPath, ignored);
  }

  // Connects over the stand-in: the description's query finds nothing, so
  // the handles stay open with the description of the constructor. True
  // when they are open.
  bool OpenHandles() {
    const SDatabaseDescription description = m_connection.GetDatabaseDescription();
    SDBConnectionProperties properties;
    properties.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    properties.m_sDatasource = "DRIVER={X}";
    m_connection.ConnectToDatabase(properties);
    m_connection.SetDatabaseDescription(description);
    return m_connection.IsConnected();
  }

  std::filesystem::path m_logPath;
  platform::CRecordingOdbcCalls m_calls;
  std::shared_ptr<CDatabaseTestReceiver> m_pReceiver;
  CDatabaseConnection m_connection;
};

}  // namespace aeolyx_engine_lib
