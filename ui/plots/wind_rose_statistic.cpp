/*
 * Turns one statistics-by-sector result and a statistic number into what a rose draws: a value per
 * sector and the radial units. Both functions branch on the same number, so a caller passes the
 * same one to each to keep values and units in step.
 */
#include "ui/plots/wind_rose_statistic.h"

#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace ui {

std::vector<float> GetSectorValues(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit, int nStatistic) {
  switch (nStatistic) {
    case WIND_ROSE_OCCURRENCES: {
      std::vector<float> values;
      for (const std::uint64_t count : unit.GetSectorCounts()) {
        values.push_back(static_cast<float>(count));
      }
      return values;
    }
    case WIND_ROSE_FREQUENCY:
      return unit.GetSectorFrequencies();
    case WIND_ROSE_MEAN:
      return unit.GetSectorMeans();
    case WIND_ROSE_MINIMUM:
      return unit.GetSectorMinimums();
    case WIND_ROSE_MAXIMUM:
      return unit.GetSectorMaximums();
    case WIND_ROSE_STANDARD_DEVIATION:
      return unit.GetSectorSDs();
    default:
      // Numbers 6 to 8 of the enum land here too.
      return {};
  }
}

std::string GetSectorValueUnits(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit, int nStatistic) {
  if (nStatistic == WIND_ROSE_OCCURRENCES) {
    return {};
  }
  if (nStatistic == WIND_ROSE_FREQUENCY) {
    return "%";
  }
  // Reached by any other number, even one for which GetSectorValues gives no values.
  return aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(unit.m_iUnits);
}

}  // namespace ui
