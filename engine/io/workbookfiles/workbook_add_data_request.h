#pragma once
// One request to put data into a workbook (open, add, append or a database
// import) and its overall result.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/model/append/append_result.h"
#include "engine/model/append/append_settings.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace callbacks {
class IBlockingReadRunner;
}

namespace aeolyx_engine_lib {

class CDatabaseConnection;

// One dataset of a database to import: its record, as the list of
// datasets gave it or naming only its ID and name; the record's requested
// range is the period to import (unset, the whole dataset).
struct SDatasetImportItem {
  SDatasetParameters m_parameters;
};

// An item of the whole dataset of that ID and name.
SDatasetImportItem MakeDatasetImportItem(std::string databaseID, std::string name);

struct SDatabaseImportRequest {
  // The user the database is asked for; empty, the connection's.
  std::string m_strDBUserName;
  SDBConnectionProperties m_connectionProperties;
  std::vector<SDatasetImportItem> m_aItems;
  // Runs the reads that wait on the server while the caller stays alive;
  // not owned, outlives the import. Null: they run on the import's thread.
  callbacks::IBlockingReadRunner* m_pBlockingReads = nullptr;
  // The caller's connect of these properties, made where the wait for a
  // server that does not answer can be cancelled; not owned, outlives the
  // import. Null: the import connects itself.
  CDatabaseConnection* m_pConnection = nullptr;
};

class CWorkbookSettingsAddData : public callbacks::CCallbackTransmitter {
 public:
  enum EMode : std::int32_t { MODE_APPEND = 1, MODE_ADD = 2, MODE_OPEN = 3 };

  CWorkbookSettingsAddData() = default;
  // A request of files, in their order, and the dataset appended to (mode 1).
  CWorkbookSettingsAddData(std::int32_t mode, std::vector<std::string> files, std::string targetDataset = {})
      : m_iMode(mode), m_idTargetDataset(std::move(targetDataset)), m_asFiles(std::move(files)) {}
  CWorkbookSettingsAddData(const CWorkbookSettingsAddData& other);
  CWorkbookSettingsAddData& operator=(const CWorkbookSettingsAddData& other);
  ~CWorkbookSettingsAddData() override;

  // "Adding ", "Opening " or "Appending ", then 'name' of one file or the
  // count of files and " files".
  std::string GetStatusText() const;

  std::int32_t m_iMode = MODE_ADD;
  std::string m_idTargetDataset;  // the dataset appended to (mode 1)
  std::vector<std::string> m_asFiles;
  CTextFileReadSettings m_textFileReadSettings;
  SAeolyxAppendSettings m_appendSettings;
  std::unique_ptr<SDatabaseImportRequest> m_pDatabaseImportRequest;  // null: files
};

class CWorkbookResultsAddData {
 public:
  // 3 for the cancel keys; otherwise the statuses of the file results and
  // the append results combined.
  EResultStatus GetStatus() const;

  // One a file, or one a dataset of a database import, in the request's
  // order.
  std::vector<CModResultsFileImport> m_aImportResults;
  std::vector<CAppendResult> m_aAppendResults;
  std::string m_sErrorKey;
  bool m_bOpenedAsWorkbook = false;
  // Each flag an arriving dataset kept under a new ID: (the workbook's ID,
  // the kept ID). Filters that name the first take in the second's steps
  // too (CFilterCriterionFlag::AddFlagAlongside).
  std::vector<std::pair<std::string, std::string>> m_aKeptFlagIDs;
};

}  // namespace aeolyx_engine_lib
