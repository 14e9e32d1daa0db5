/*
 * Opens a connection of its own with the given properties and turns what it finds into status
 * lines for the receiver. The datasets are counted only after a full connect, while the comparison
 * of procedures runs whenever the connection handle is open. The names the driver lists are
 * gathered first and then matched both ways against the names the revision requires, so that
 * surplus, failing and absent procedures are each told. The failure text is settled before the
 * procedures are listed, and nothing found after that changes what the function returns.
 */
#include "engine/io/database/database_connection_check.h"

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_dataset_list.h"
#include "engine/io/database/record_set.h"
#include "engine/io/database/stored_procedure_catalogue.h"

#include <algorithm>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// Not needed under the database's description.
bool IsNotNeeded(const std::string& name, const SDatabaseDescription& description, bool webPage) {
  // Exactly one of the three column readers is needed for methods 0 to 2: with method 2,
  // `aeolyx_ReadDataColumnWithStepNumber` compares equal and is needed, and the other two are not.
  // Any other value makes none of them needed.
  const std::int32_t method = description.m_iDataColumnQueryMethod;
  if (name == "aeolyx_ReadAllDataColumns") return method != 1;
  if (name == "aeolyx_ReadDataColumn") return method != 0;
  if (name == "aeolyx_ReadDataColumnWithStepNumber") return method != 2;
  if (name == "aeolyx_ReadWebBasedDatasetInfo") return !webPage;
  if (name == "aeolyx_WriteDataColumn") return !description.m_bWriteAllDatapointsAtOnce;
  if (name == "aeolyx_WriteDataPoint") return description.m_bWriteAllDatapointsAtOnce;
  return false;
}

// Takes the name by value, so that lowering its case leaves the caller's spelling for the status
// lines and the exact comparisons.
bool ContainsInterfaceWord(std::string name) {
  utilities::ToLowerCase(name);
  return name.find("aeolyx") != std::string::npos;
}

}  // namespace

std::optional<std::string> TestDatabaseConnection(const SDBConnectionProperties& properties, const std::string& userName, bool webPage,
                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CDatabaseConnection connection;
  connection.SetCallbackReceiver(receiver);
  const bool connected = connection.ConnectToDatabase(properties);
  const std::string revision = std::to_string(connection.GetInterfaceVersion());
  if (connected) {
    if (!connection.IsVerbose()) {
      connection.ReportStatus(connection.DescribeConnection() + ", implementing rev " + revision +
                              " of the Aeolyte DB interface.");
    }
    const std::size_t count = GetDatasetList(userName, connection).size();
    connection.ReportStatus(count == 1   ? "Found 1 Aeolyte dataset in the database."
                            : count == 0 ? "Did not find any Aeolyte datasets in the database."
                                         : "Found " + std::to_string(count) + " Aeolyte datasets in the database.");
  }
  // The dialogs' own line says only that it failed; the driver says why.
  if (!connected && !connection.GetConnectFailureReason().empty()) {
    connection.ReportStatus(connection.DescribeConnectFailure("Aeolyte failed to connect to the database."));
  }
  // A connection without the interface's description still lists the
  // procedures it has, and is told as failed all the same.
  const std::optional<std::string> failure =
      connected ? std::nullopt : std::optional<std::string>(connection.DescribeConnectFailure(""));
  if (!connection.IsConnected()) return failure;

  std::vector<std::string> found;
  found.reserve(50);
  {
    CRecordSet procedures(connection);
    if (!procedures.GetStatement().RunSQLProcedures("") || !procedures.ExamineResults() || !procedures.HasRecord()) {
      connection.ReportStatus("Did not find any stored procedures in the database.");
      return failure;
    }
    do {
      std::string name;
      if (!procedures.GetString("procedure_name", name) || !ContainsInterfaceWord(name)) continue;
      // SQL Server's driver lists a procedure with its number, as in `aeolyx_WriteDataPoint;1`;
      // cut at the last semicolon, it can equal the required name. Left on, the name would be told
      // as both unnecessary and not found.
      if (const auto cut = name.rfind(';'); cut != std::string::npos) name.erase(cut);
      found.push_back(name);
    } while (procedures.GetNextRecord());
  }
  connection.SetLastError({});
  connection.ReportStatus("Found " + std::to_string(found.size()) +
                          " stored procedures where the name contained `aeolyx`.");

  const EDatabaseServerType type = connection.GetDatabaseType();
  const std::vector<SStoredProcedureEntry> required =
      GetStoredProceduresForRevision(connection.GetInterfaceVersion());
  std::vector<std::string> databaseNames;
  // Entry i here is the database's spelling of required[i]. The loops below use one index for both
  // lists, so they must keep the same order and length.
  for (const auto& entry : required) databaseNames.push_back(DatabaseNameOfProcedure(entry.m_strName, type));

  for (std::size_t i = 0; i < found.size(); ++i) {
    std::string line = std::to_string(i + 1) + ") ";
    const auto match = std::find(databaseNames.begin(), databaseNames.end(), found[i]);
    if (match == databaseNames.end()) {
      line += "The `" + found[i] + "` stored procedure is not necessary for Aeolyte DB interface rev " + revision + ".";
    } else {
      // Cleared for each procedure, because RecordError keeps the first cause: otherwise a
      // procedure that fails could be told with the error of an earlier one.
      connection.SetLastError({});
      CODBCStatement statement(connection);
      if (statement.Initialize(required[static_cast<std::size_t>(match - databaseNames.begin())].m_strName)) {
        line += "The `" + statement.GetCatalogueEntry().m_strName + "` stored procedure initialized correctly.";
      } else {
        line += connection.GetLastError();
      }
    }
    connection.ReportStatus(line);
  }
  const SDatabaseDescription& description = connection.GetDatabaseDescription();
  for (std::size_t i = 0; i < required.size(); ++i) {
    if (IsNotNeeded(required[i].m_strName, description, webPage)) continue;
    if (std::find(found.begin(), found.end(), databaseNames[i]) == found.end()) {
      connection.ReportStatus("Did not find the `" + databaseNames[i] + "` stored procedure in the database.");
    }
  }
  return failure;
}

}  // namespace aeolyx_engine_lib
