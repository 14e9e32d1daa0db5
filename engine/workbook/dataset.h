#pragma once
// One dataset of a workbook: the named owner of a current data frame and of
// everything that belongs to the dataset rather than to the frame. So far it
// holds its ID, which its frames and their columns carry in their keys.

#include <string>

namespace aeolyx_engine_lib {

class CDataset {
 public:
  CDataset() = default;
  CDataset(const CDataset&) = delete;
  CDataset& operator=(const CDataset&) = delete;
  virtual ~CDataset();

  // Unique in its workbook when compared ignoring case.
  std::string m_sDatasetID;
};

}  // namespace aeolyx_engine_lib
