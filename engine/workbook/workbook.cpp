/*
 * Looks up datasets and their columns by walking the workbook's list from the front, so results
 * follow list order and the first match wins. The workbook keeps ownership: returned pointers are
 * borrowed and end with their dataset or column.
 */
#include "engine/workbook/workbook.h"

#include "engine/flags/tri_key.h"
#include "engine/foundation/string_utilities.h"
#include "engine/modifications/data_frame.h"
#include "engine/workbook/dataset.h"

namespace aeolyx_engine_lib {

CWorkbook::CWorkbook() = default;

// Defined here, where CDataset is complete; the header only declares it, and destroying the
// unique_ptr entries needs the full type.
CWorkbook::~CWorkbook() = default;

std::vector<std::string> CWorkbook::GetDatasetIDs(bool activeOnly) const {
  std::vector<std::string> ids;
  ids.reserve(m_apDatasets.size());
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    if (!activeOnly || dataset->m_bActive) {
      ids.push_back(dataset->m_sDatasetID);
    }
  }
  return ids;
}

CDataset* CWorkbook::GetDataset(const std::string& datasetID) const {
  if (datasetID.empty()) {
    return nullptr;
  }
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    if (dataset->m_sDatasetID == datasetID) {
      return dataset.get();
    }
  }
  return nullptr;
}

}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {

CDataColumn* CWorkbook::GetDataColumn(const TriKey& key) const {
  const CDataset* dataset = GetDataset(key.m_sDatasetID);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr || !key.m_sRevisionID.empty()) {
    return nullptr;
  }
  return dataset->m_pDataFrame->FindColumnByID(key.m_sColumnID);
}

}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {

bool CWorkbook::CanRenameDataset(const std::string& oldID, const std::string& newID) const {
  const std::string trimmedNew = utilities::Trim(newID);
  if (trimmedNew.empty()) {
    return false;
  }
  // Tested before the scan, which would otherwise find the dataset's own ID and refuse: "A" to " A
  // " is allowed, while "A" to " b " fails if a dataset "B" exists.
  if (trimmedNew == utilities::Trim(oldID)) {
    return true;
  }
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    if (utilities::AreEqualIgnoringCase(utilities::Trim(dataset->m_sDatasetID), trimmedNew)) {
      return false;
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
