#pragma once
// The turbulence climate that the WindFarmer WTI export writes: statistics
// of the speed column's turbulence intensity and of its standard deviation
// by 1 m/s speed bin (centred on whole speeds, the last open above 24.5)
// and direction sector. A cell from fewer than 5 samples reads the value of
// its bin over all sectors, or with fewer than 5 there too, the whole
// table's.

#include <cstdint>

#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;
class TriKey;

class CVizadivaWindFarmerWTI {
 public:
  // The bins of the file.
  static constexpr std::size_t kBins = 25;

  virtual ~CVizadivaWindFarmerWTI() = default;

  // False when the speed column lacks a turbulence-intensity column (its
  // own or the automatic one) or a standard-deviation column, or when a
  // statistics run fails.
  bool Calculate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& speedKey,
                 const TriKey& directionKey, std::uint64_t sectors);

  // Bins 0 to 24, sectors 0 to n - 1.
  float GetTurbulencePercent(std::size_t bin, std::size_t sector) const;
  float GetSigmaOfSigma(std::size_t bin, std::size_t sector) const;
  std::uint64_t GetCount(std::size_t bin, std::size_t sector) const;
  // The samples of all bins and sectors: none leaves every cell 0.
  std::uint64_t GetSampleCount() const;
  std::uint64_t GetSectors() const { return m_turbulence.m_iSectors; }

 private:
  CVizadivaStatisticsByBinAndDirection m_turbulence;
  CVizadivaStatisticsByBinAndDirection m_speedSD;
};

}  // namespace aeolyx_engine_lib
