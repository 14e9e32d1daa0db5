#pragma once
// The energy roses of one dataset for each calendar month: the monthly
// table of the wind-rose window's shares of total wind energy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"

namespace aeolyx_engine_lib {

class CVizadivaTotalWindEnergyBySectorAndMonth : public CVizadiva {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaTotalWindEnergyBySectorAndMonth() = default;
  // Month by month by the roses' own assignment.
  CVizadivaTotalWindEnergyBySectorAndMonth(const CVizadivaTotalWindEnergyBySectorAndMonth& other);
  CVizadivaTotalWindEnergyBySectorAndMonth& operator=(const CVizadivaTotalWindEnergyBySectorAndMonth& other);
  ~CVizadivaTotalWindEnergyBySectorAndMonth() override;

  // Each month's roses under a copy of the filter set to that month; true
  // when every month's were made.
  bool Generate(const CWorkbook& workbook, const std::string& datasetID, const CFilterCriteria& filter,
                const TriKey& directionKey, std::uint64_t sectors);
  void Reset();

  std::array<CVizadivaTotalWindEnergyBySector, kMonths> m_aMonths;  // January first
};

}  // namespace aeolyx_engine_lib
