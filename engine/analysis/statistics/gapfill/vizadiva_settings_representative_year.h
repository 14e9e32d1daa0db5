#pragma once
// The settings of a representative year: the columns it is made of, the
// filter, the time step in minutes and the number of years. Held in memory
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaSettingsRepresentativeYear {
 public:
  // The frame's filter, no columns, hourly steps over 50 years.
  explicit CVizadivaSettingsRepresentativeYear(const CDataFrame& frame);
  CVizadivaSettingsRepresentativeYear(const CVizadivaSettingsRepresentativeYear&) = default;
  CVizadivaSettingsRepresentativeYear& operator=(const CVizadivaSettingsRepresentativeYear&) = default;
  virtual ~CVizadivaSettingsRepresentativeYear();

  bool operator==(const CVizadivaSettingsRepresentativeYear& other) const;

  std::vector<std::string> m_aidColumns;
  CFilterCriteria m_FilterCriteria;
  std::int64_t m_iTimeStepMinutes = 60;
  std::int64_t m_iYears = 50;  // the window's "Yrs"
};

}  // namespace aeolyx_engine_lib
