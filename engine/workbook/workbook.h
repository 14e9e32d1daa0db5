#pragma once
// The engine's in-memory workbook: the container of the datasets, in the
// order of the workbook explorer. So far it answers which datasets it holds
// and finds one by its ID.

#include <memory>
#include <string>
#include <vector>

#include "engine/workbook/workbook_spy.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataset;
class TriKey;

class CWorkbook {
 public:
  CWorkbook();
  CWorkbook(const CWorkbook&) = delete;
  CWorkbook& operator=(const CWorkbook&) = delete;
  virtual ~CWorkbook();

  // The IDs in list order; with `activeOnly` those of the active datasets.
  std::vector<std::string> GetDatasetIDs(bool activeOnly) const;
  // The dataset whose ID equals the text byte for byte; null for an empty
  // text or an unknown ID.
  CDataset* GetDataset(const std::string& datasetID) const;
  // The column of the key's dataset and column ID in the dataset's current
  // frame (the only state a dataset keeps so far: a key that names a
  // revision finds none); null when there is none.
  CDataColumn* GetDataColumn(const TriKey& key) const;
  // The trimmed new ID is not empty, and is the trimmed old ID or names no
  // dataset (ignoring case).
  bool CanRenameDataset(const std::string& oldID, const std::string& newID) const;

  std::vector<std::unique_ptr<CDataset>> m_apDatasets;  // never an empty entry
  CWorkbookSpy m_spy{this};
  bool m_bWorkbookChangedSinceLastFileSave = false;
};

}  // namespace aeolyx_engine_lib
