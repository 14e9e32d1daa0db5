#pragma once
// The statistics a wind rose shows of a column by direction sector, and
// the values and radial units each takes from a statistics-by-sector
// result.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {
class CVizadivaStatisticsBySector;
}

namespace ui {

// The numbers are the item data of the wind rose window's statistic combo.
enum EWindRoseStatistic : int {
  WIND_ROSE_OCCURRENCES = 0,
  WIND_ROSE_FREQUENCY = 1,
  WIND_ROSE_MEAN = 2,
  WIND_ROSE_MINIMUM = 3,
  WIND_ROSE_MAXIMUM = 4,
  WIND_ROSE_STANDARD_DEVIATION = 5,
  WIND_ROSE_FREQUENCY_AND_ENERGY = 6,
  WIND_ROSE_TOTAL_ENERGY = 7,
  WIND_ROSE_SCATTER_PLOT = 8,
};

// Occurrences to standard deviation: the statistics taken sector by
// sector from one column.
inline bool IsPlainWindRoseStatistic(int nStatistic) {
  return nStatistic >= WIND_ROSE_OCCURRENCES && nStatistic <= WIND_ROSE_STANDARD_DEVIATION;
}

// The statistic's value for each sector (counts as numbers); empty for a
// statistic that is not plain.
std::vector<float> GetSectorValues(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit, int nStatistic);
// Empty for counts, "%" for frequencies, else the units text of the
// result's column.
std::string GetSectorValueUnits(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit, int nStatistic);

}  // namespace ui
