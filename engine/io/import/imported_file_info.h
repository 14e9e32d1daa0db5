#pragma once
// One file an import read into a dataset: its name, whether it was read and
// how many time steps it gave. A dataset keeps the list of them.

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

using CImportedFileInfoArray = std::vector<CImportedFileInfo>;

}  // namespace aeolyx_engine_lib
