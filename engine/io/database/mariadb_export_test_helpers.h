#pragma once
// What the export and update tests on the local MariaDB share: imports as
// the tests' login, a copy of the import's dataset ready to go as new, and
// an export run while a test hook is set.

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/time/date_range.h"

#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// Imports the dataset of that database ID as the tests' login sees it.
inline bool ImportInto(CDatabaseConnection& connection, const std::string& databaseID, CDataset& dataset) {
  SDatasetParameters record;
  record.m_strDatasetID = databaseID;
  CDateRange range;
  CDatabaseImporter importer(connection);
  return importer.ImportDataset(record, "aeolyte", dataset, range) == CDatabaseImporter::IMPORTED;
}

// The import's dataset, under a name the database does not list yet and
// without its link, ready to be exported as a new dataset.
inline bool PrepareCopy(CDatabaseConnection& connection, const std::string& name, CDataset& dataset) {
  if (!ImportInto(connection, "T-IMP", dataset)) return false;
  dataset.DisconnectFromDatabase();
  CDatasetChanger changer(dataset);
  changer.SetDatasetID(name);
  return true;
}

inline bool IsListed(CDatabaseConnection& connection, const std::string& name) {
  std::vector<SDatasetParameters> listed;
  CDatabaseInteractionWorkhorse workhorse(connection);
  workhorse.ReadListOfDatasets("aeolyte", listed);
  for (const SDatasetParameters& record : listed) {
    if (record.m_strDatasetName == name) return true;
  }
  return false;
}

inline const CDataColumn* ColumnNamed(const CDataset& dataset, const std::string& id) {
  for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
    if (column->GetID() == id) return column.get();
  }
  return nullptr;
}

// The import's dataset prepared under the name and exported as new while
// the test hook holds the assignment; the hook is put back after.
struct SHookedExport {
  SHookedExport(const std::string& name, const std::string& column, const std::string& value) {
    if (!m_server.Connect() || !m_admin.Connect() || !PrepareCopy(m_server.m_connection, name, m_dataset)) return;
    m_server.m_pReceiver->ClearExceptions();
    m_bPrepared = ExecuteTestSql(m_admin.m_connection, "UPDATE test_hooks SET " + column + " = " + value);
    m_iResult = CDatabaseExporter(m_server.m_connection, "aeolyte").ExportDataset(m_dataset);
    m_bPrepared = ExecuteTestSql(m_admin.m_connection, "UPDATE test_hooks SET " + column + " = NULL") && m_bPrepared;
    m_bListed = IsListed(m_admin.m_connection, name);
  }
  CTestServer m_server;
  CTestServer m_admin;
  CDataset m_dataset;
  bool m_bPrepared = false;
  std::int32_t m_iResult = 0;
  bool m_bListed = false;
};

}  // namespace aeolyx_engine_lib
