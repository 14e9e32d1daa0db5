/*
 * Copies a request together with a database part of its own, words the request's status line and
 * reduces all file and append results to one status. Copy construction goes through the
 * assignment, so one member list serves both.
 */
#include "engine/io/workbookfiles/workbook_add_data_request.h"

#include "engine/foundation/files/path_texts.h"

namespace aeolyx_engine_lib {

SDatasetImportItem MakeDatasetImportItem(std::string databaseID, std::string name) {
  SDatasetImportItem item;
  item.m_parameters.m_strDatasetID = std::move(databaseID);
  item.m_parameters.m_strDatasetName = std::move(name);
  return item;
}

CWorkbookSettingsAddData::CWorkbookSettingsAddData(const CWorkbookSettingsAddData& other)
    : callbacks::CCallbackTransmitter(other) {
  *this = other;
}

// A member added to the class has to be assigned here too; otherwise copies made either way lose
// its value without an error.
CWorkbookSettingsAddData& CWorkbookSettingsAddData::operator=(const CWorkbookSettingsAddData& other) {
  if (this == &other) {
    return *this;
  }
  callbacks::CCallbackTransmitter::operator=(other);
  m_iMode = other.m_iMode;
  m_idTargetDataset = other.m_idTargetDataset;
  m_asFiles = other.m_asFiles;
  m_textFileReadSettings = other.m_textFileReadSettings;
  m_appendSettings = other.m_appendSettings;
  // Clones the owned request, while the runner and connection pointers inside it still point to
  // the caller's objects.
  m_pDatabaseImportRequest = other.m_pDatabaseImportRequest
                                 ? std::make_unique<SDatabaseImportRequest>(*other.m_pDatabaseImportRequest)
                                 : nullptr;
  return *this;
}

CWorkbookSettingsAddData::~CWorkbookSettingsAddData() = default;

std::string CWorkbookSettingsAddData::GetStatusText() const {
  // Any mode but 2 and 3 reads as an append; a request without files gives "Adding 0 files".
  std::string text = m_iMode == MODE_ADD ? "Adding " : m_iMode == MODE_OPEN ? "Opening " : "Appending ";
  if (m_asFiles.size() == 1) {
    text += "'" + file_functions::GetFileNameFromPath(m_asFiles.front()) + "'";
  } else {
    text += std::to_string(m_asFiles.size()) + " files";
  }
  return text;
}

EResultStatus CWorkbookResultsAddData::GetStatus() const {
  std::vector<EResultStatus> imports;
  imports.reserve(m_aImportResults.size());
  for (const CModResultsFileImport& result : m_aImportResults) {
    // The number in m_iStatus has to follow the numbering of EResultStatus.
    imports.push_back(static_cast<EResultStatus>(result.m_iStatus));
  }
  std::vector<EResultStatus> appends;
  appends.reserve(m_aAppendResults.size());
  for (const CAppendResult& result : m_aAppendResults) {
    appends.push_back(result.m_eStatus);
  }
  return GetAddDataStatus(imports, appends, m_sErrorKey);
}

}  // namespace aeolyx_engine_lib
