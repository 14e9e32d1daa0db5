#pragma once
// Data recovery over two dimensions, built from the one-dimension units: an
// hour profile for each calendar month, and a month profile for each
// calendar year of the analysed frame.

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"

namespace aeolyx_engine_lib {

class CVizadivaDataRecoveryByMonthAndHour : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByMonthAndHour() = default;
  ~CVizadivaDataRecoveryByMonthAndHour() override;

  // Twelve hour units, unit m under the settings with month m + 1 chosen (a
  // single chosen year kept); always true, a unit that cannot compute
  // keeps zero bins. The stored settings select any month.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<CVizadivaDataRecoveryByHour> m_aMonthUnits;  // January first
};

class CVizadivaDataRecoveryByYearAndMonth : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByYearAndMonth() = default;
  ~CVizadivaDataRecoveryByYearAndMonth() override;

  // One month unit per calendar year that the frame of the settings' value
  // column touches, each under the settings with that year chosen; false,
  // keeping the previous units, when the value column's dataset, revision
  // or frame is missing. The stored settings select any year and month.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<CVizadivaDataRecoveryByMonth> m_aYearUnits;  // unit i: year m_nFirstYear + i
  std::int64_t m_nFirstYear = 0;
};

}  // namespace aeolyx_engine_lib
