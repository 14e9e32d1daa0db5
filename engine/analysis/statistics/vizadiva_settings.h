#pragma once
// The settings the analysis windows fill and keep for the statistics
// units: the dataset analysed, the column whose values are described and
// the filter of the analysis.

#include <string>

#include "engine/vocabulary/tri_key.h"
#include "engine/model/filter_criteria.h"

namespace aeolyx_engine_lib {

class CVizadivaSettings {
 public:
  CVizadivaSettings() = default;
  CVizadivaSettings(const CVizadivaSettings&) = default;
  CVizadivaSettings& operator=(const CVizadivaSettings&) = default;
  virtual ~CVizadivaSettings();

  std::string m_idDataset;
  TriKey m_kValueColumn;
  CFilterCriteria m_FilterCriteria;
};

}  // namespace aeolyx_engine_lib
