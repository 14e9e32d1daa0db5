#pragma once
// A stand-in for the ODBC driver manager in unit tests: it writes one line
// per call with the arguments that matter, answers the return codes a test
// queues (success otherwise), the diagnostics it is given and the result
// sets it is given, and keeps the bytes sent at execution. It shows what a
// local server cannot: other products' call texts, the SQL Server driver's
// table-valued parameters, drivers that misbehave.

#include "platform/odbc_calls.h"
#include "platform/wait_clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class CRecordingOdbcCalls final : public IOdbcCalls {
 public:
  // The execution and cancel times below pass on `clock`.
  explicit CRecordingOdbcCalls(IWaitClock& clock = SteadyWaitClock()) : m_clock(clock) {}

  // A cell of a result set: NULL, text (UTF-8), integer, double, timestamp
  // or bytes.
  using Cell = std::variant<std::monostate, std::string, std::int64_t, double, SOdbcTimestamp,
                            std::vector<std::uint8_t>>;
  struct SColumn {
    std::string m_strName;
    std::int16_t m_nSQLType = 0;
  };
  struct SResultSet {
    std::vector<SColumn> m_vecColumns;
    std::vector<std::vector<Cell>> m_vecRows;
  };

  // The calls made so far, in order, e.g. "BindParameter(h3, 2, 1, 8, 6, 0, 0, 8, null)".
  const std::vector<std::string>& GetCalls() const { return m_vecCalls; }
  void ClearCalls() { m_vecCalls.clear(); }
  // A copy taken under the lock, for a test that reads while a cancel runs
  // on another thread.
  std::vector<std::string> CopyCalls() const;
  // The next calls of that name (the ODBC name without "SQL") answer these
  // codes in turn.
  void QueueReturn(const std::string& call, std::int16_t code);
  // Every handle's diagnostic records: GetDiagRec answers them from 1 on,
  // then kNoData.
  void SetDiagnostics(std::vector<std::pair<std::string, std::string>> records);
  // The next catalogue call or execution opens this result set.
  void QueueResultSet(SResultSet resultSet);
  void SetInfoText(std::uint16_t info, const std::string& text);
  void SetConnectAttrText(std::int32_t attribute, const std::string& text);
  // The user and the system data sources (name, description) that
  // DataSources answers.
  using DataSourceList = std::vector<std::pair<std::string, std::string>>;
  void SetDataSources(DataSourceList user, DataSourceList system);
  // Long binary values report kNoTotal instead of the remaining length.
  void SetBinaryLengthUnknown(bool unknown) { m_bBinaryLengthUnknown = unknown; }
  // The bytes SQLPutData received, all pieces joined.
  const std::vector<std::uint8_t>& GetPutBytes() const { return m_vecPutBytes; }
  // Each execution (Execute, ExecDirect, ParamData) and catalogue query
  // takes this long, unless an accepted Cancel from another thread ends it
  // first with kError.
  void SetExecutionTime(std::chrono::milliseconds duration) { m_executionTime = duration; }
  // Each Cancel waits this long before it reaches the execution, as a
  // driver's cancel waits on a server that does not answer.
  void SetCancelTime(std::chrono::milliseconds duration) { m_cancelTime = duration; }
  // Whether an execution is running now, for a test that cancels it then
  // and not before.
  bool IsExecuting();

  std::int16_t AllocHandle(std::int16_t type, OdbcHandle input, OdbcHandle* output) override;
  std::int16_t FreeHandle(std::int16_t type, OdbcHandle handle) override;
  std::int16_t SetEnvAttr(OdbcHandle env, std::int32_t attribute, std::intptr_t value) override;
  std::int16_t SetConnectAttr(OdbcHandle dbc, std::int32_t attribute, std::intptr_t value) override;
  std::int16_t SetStmtAttr(OdbcHandle stmt, std::int32_t attribute, std::intptr_t value,
                           std::int32_t length) override;
  std::int16_t DriverConnect(OdbcHandle dbc, const std::u16string& connection) override;
  std::int16_t Disconnect(OdbcHandle dbc) override;
  std::int16_t EndTran(std::int16_t type, OdbcHandle handle, std::int16_t completion) override;
  std::int16_t GetInfoText(OdbcHandle dbc, std::uint16_t info, std::u16string& text) override;
  std::int16_t GetConnectAttrText(OdbcHandle dbc, std::int32_t attribute, std::u16string& text) override;
  std::int16_t GetDiagRec(std::int16_t type, OdbcHandle handle, std::int16_t record, std::u16string& state,
                          std::u16string& message) override;
  std::int16_t Prepare(OdbcHandle stmt, const std::u16string& sql) override;
  std::int16_t Execute(OdbcHandle stmt) override;
  std::int16_t ExecDirect(OdbcHandle stmt, const std::u16string& sql) override;
  std::int16_t BindParameter(OdbcHandle stmt, std::uint16_t number, std::int16_t direction, std::int16_t cType,
                             std::int16_t sqlType, std::uint64_t columnSize, std::int16_t digits, void* value,
                             std::int64_t bufferLength, std::int64_t* indicator) override;
  std::int16_t ParamData(OdbcHandle stmt, void** token) override;
  std::int16_t PutData(OdbcHandle stmt, const void* data, std::int64_t length) override;
  std::int16_t NumResultCols(OdbcHandle stmt, std::int16_t& count) override;
  std::int16_t DescribeCol(OdbcHandle stmt, std::uint16_t column, std::u16string& name,
                           std::int16_t& sqlType) override;
  std::int16_t Fetch(OdbcHandle stmt) override;
  std::int16_t CloseCursor(OdbcHandle stmt) override;
  // kNoData unless an answer is scripted: a recorded text has one result.
  std::int16_t MoreResults(OdbcHandle stmt) override;
  std::int16_t GetData(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                       std::int64_t bufferLength, std::int64_t* indicator) override;
  // A fetch fills the bound buffers as GetData would.
  std::int16_t BindCol(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                       std::int64_t bufferLength, std::int64_t* indicator) override;
  std::int16_t UnbindColumns(OdbcHandle stmt) override;
  std::int16_t Procedures(OdbcHandle stmt, const std::u16string* pattern) override;
  std::int16_t ProcedureColumns(OdbcHandle stmt, const std::u16string& procedure) override;
  std::int16_t Cancel(OdbcHandle stmt) override;
  std::int16_t DataSources(OdbcHandle env, std::uint16_t direction, std::u16string& name,
                           std::u16string& description) override;

 private:
  struct SCursor {
    SResultSet m_resultSet;
    std::size_t m_nRow = 0;  // 1 + the current row; 0 before the first fetch
    std::map<std::uint16_t, std::size_t> m_mapBinaryOffsets;
  };

  struct SBinding {
    std::int16_t m_nCType = 0;
    void* m_pBuffer = nullptr;
    std::int64_t m_nLength = 0;
    std::int64_t* m_pIndicator = nullptr;
  };

  std::int16_t Answer(const std::string& call, std::string line);
  // An execution that answered `code`, run for the execution time.
  std::int16_t RunExecution(std::int16_t code);
  // The current row's cell converted as the driver converts it.
  std::int16_t ConvertCell(SCursor& cursor, std::uint16_t column, std::int16_t cType, void* buffer,
                           std::int64_t bufferLength, std::int64_t* indicator);
  std::string Name(OdbcHandle handle) const;
  void OpenResultSet(OdbcHandle stmt);

  IWaitClock& m_clock;
  // Cancel comes from another thread: the record of calls and the running
  // execution are guarded.
  mutable std::mutex m_mutexCalls;
  std::vector<std::string> m_vecCalls;
  std::mutex m_mutexExecution;
  std::condition_variable m_cvExecution;
  std::chrono::milliseconds m_executionTime{0};
  std::chrono::milliseconds m_cancelTime{0};
  bool m_bExecuting = false;
  bool m_bCancelled = false;
  std::map<std::string, std::deque<std::int16_t>> m_mapReturns;
  std::vector<std::pair<std::string, std::string>> m_vecDiagnostics;
  std::deque<SResultSet> m_dqResultSets;
  std::map<OdbcHandle, SCursor> m_mapCursors;
  std::map<OdbcHandle, std::map<std::uint16_t, SBinding>> m_mapBindings;
  std::map<std::uint16_t, std::string> m_mapInfoTexts;
  std::map<std::int32_t, std::string> m_mapConnectAttrTexts;
  std::map<OdbcHandle, int> m_mapHandleNumbers;
  std::vector<std::uint8_t> m_vecPutBytes;
  int m_nHandles = 0;
  bool m_bBinaryLengthUnknown = false;
  DataSourceList m_aUserDataSources;
  DataSourceList m_aSystemDataSources;
  // The list the enumeration walks and the next entry of it.
  const DataSourceList* m_pDataSources = nullptr;
  std::size_t m_nNextDataSource = 0;
};

}  // namespace platform
