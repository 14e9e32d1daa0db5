#pragma once
// The files that imports and appends read into a dataset: for each its
// name, whether it was read and how many time steps it gave.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CImportedFileInfo {
 public:
  // Into the element the caller opened: "file_name", "success",
  // "time_steps".
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);

  friend bool operator==(const CImportedFileInfo&, const CImportedFileInfo&) = default;

  std::string m_sFileName;
  bool m_bSuccess = false;
  std::int64_t m_iTimeSteps = 0;
};

// The files of one dataset, oldest revision first.
class CImportedFileInfoArray {
 public:
  // Into the element the caller opened: "dataset_id", then "files" with
  // one element "value" per file.
  void save(cereal::XMLOutputArchive& ar) const;

  std::string m_sDatasetID;
  std::vector<CImportedFileInfo> m_aFiles;
};

}  // namespace aeolyx_engine_lib
