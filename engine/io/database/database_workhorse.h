#pragma once
// How a stored procedure is called on top of the statement layer: the order
// of the steps of a read call and of a write call, the log text of a call
// with its parameter values, and how a write procedure's status and message
// are judged.

#include <cstdint>
#include <string>
#include <vector>

namespace callbacks {
class CProgressTask;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CDatabaseConnection;
class CDateRange;
class CODBCStatement;
class CRecordSet;
struct SDatasetParameters;

class CDatabaseInteractionWorkhorse {
 public:
  // `procedureMessage`, when given, receives the message of the last write
  // procedure.
  explicit CDatabaseInteractionWorkhorse(CDatabaseConnection& connection, std::string* procedureMessage = nullptr);
  virtual ~CDatabaseInteractionWorkhorse() = default;
  // Without a caller's message it points at its own: a copy would point at
  // the original's.
  CDatabaseInteractionWorkhorse(const CDatabaseInteractionWorkhorse&) = delete;
  CDatabaseInteractionWorkhorse& operator=(const CDatabaseInteractionWorkhorse&) = delete;

  // "Executing Aeolyte write SP with SQL text: `...`" and a line a
  // parameter; output parameters show no value.
  static std::string FormatProcedureCall(const CODBCStatement& statement);

  // Runs an initialised read procedure whose inputs are set; the first row,
  // if any, is current.
  bool ExecuteReadProcedure(CRecordSet& records);
  // Runs an initialised write procedure whose inputs are set and judges its
  // status and message. Bytes, when given, go to the parameter that asks
  // for them at execution.
  bool ExecuteWriteProcedure(CODBCStatement& statement, const std::uint8_t* bytes = nullptr, std::int64_t length = 0);

  // A column's values in one call of the prepared "aeolyx_WriteDataColumn":
  // the steps that have a value go as the rows of its table-valued
  // parameter, a column without any as the empty table.
  bool WriteColumnAllAtOnce(CODBCStatement& statement, const CDataFrame& frame, const CDataColumn& column,
                            const std::string& datasetID, const std::string& columnID);
  // A column's values by calls of the prepared "aeolyx_WriteDataPoint", one
  // a time step; missing values and NaN go as NULL. A cancel stops between
  // rows with true: the caller rolls the transaction back.
  bool WriteColumnByDataPoint(CODBCStatement& statement, const CDataFrame& frame, const CDataColumn& column,
                              const std::string& datasetID, const std::string& columnID,
                              callbacks::CProgressTask& task);
  // The same calls of the prepared statement's procedure, a batch of rows
  // in one compound statement (MariaDB's), each call's status and message
  // judged as a call's alone. A cancel stops between batches with true.
  bool WriteColumnInBatches(const CODBCStatement& statement, const CDataFrame& frame, const CDataColumn& column,
                            const std::string& datasetID, const std::string& columnID,
                            callbacks::CProgressTask& task);
  bool Execute_ReadDatabaseDescription(CRecordSet& records);
  // All data columns of a dataset in one result, one field a column.
  bool Execute_ReadAllDataColumns(const std::string& datasetID, const CDateRange& range, CRecordSet& records);
  // The list procedure of the connection's revision.
  bool Execute_ReadListOfDatasets(const std::string& userName, CRecordSet& records);
  // The one dataset of the web-page procedure.
  bool Execute_ReadWebBasedDatasetInfo(const std::string& userName, SDatasetParameters& dataset);
  // Fills a record from the current row; false when a required field is
  // missing or unreadable.
  bool ReadDatasetParameters(CRecordSet& records, SDatasetParameters& dataset);
  // Every record of the list that can be read; a record that cannot is
  // named in a status line and left out.
  bool ReadListOfDatasets(const std::string& userName, std::vector<SDatasetParameters>& datasets);
  bool FindDatasetProperties(const std::string& userName, const std::string& datasetID, SDatasetParameters& dataset);

  bool GetProcedureStatus() const { return m_bProcedureStatus; }
  const std::string& GetProcedureMessage() const { return *m_pstrProcedureMessage; }

 private:
  // Reports the procedure's status and message as they are now held.
  bool JudgeWriteOutcome(const std::string& name);
  // The rows a batch selected, each judged; false at the first failure.
  bool JudgeBatchOutcomes(CODBCStatement& batch, const std::string& name);
  CDatabaseConnection* m_pConnection;
  bool m_bProcedureStatus = false;
  std::string m_strOwnMessage;
  std::string* m_pstrProcedureMessage;
};

}  // namespace aeolyx_engine_lib
