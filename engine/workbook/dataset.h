#pragma once
// One dataset of a workbook: the named owner of a current data frame and of
// everything that belongs to the dataset rather than to the frame. So far it
// holds its ID, which its frames and their columns carry in their keys, its
// active switch, its current frame and its workbook.

#include <memory>
#include <string>

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;

class CDataset {
 public:
  // Active, outside any workbook, with an empty current frame that names
  // this dataset.
  CDataset();
  CDataset(const CDataset&) = delete;
  CDataset& operator=(const CDataset&) = delete;
  virtual ~CDataset();

  // Unique in its workbook when compared ignoring case.
  std::string m_sDatasetID;
  // Checked in the dataset lists; analyses across the workbook use the
  // active datasets.
  bool m_bActive = true;
  std::unique_ptr<CDataFrame> m_pDataFrame;  // the current state; never null
  CWorkbook* m_pWorkbook = nullptr;          // the owner; null outside a workbook
};

}  // namespace aeolyx_engine_lib
