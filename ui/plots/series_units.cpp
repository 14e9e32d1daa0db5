/*
 * Chooses a series' units text by its unit code: any code but 0 is looked up, and 0 returns the
 * unit's own label as it stands, even an empty one.
 */
#include "ui/plots/series_units.h"

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace ui {

std::string GetSeriesUnitsText(const aeolyx_engine_lib::CVizadivaUnitBase& units) {
  return units.m_iUnits != 0 ? ::utilities::GetUnitText(units.m_iUnits) : units.m_sUnitsLabel;
}

std::string GetSeriesUnitsText(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution) {
  return distribution.m_iUnits != 0 ? ::utilities::GetUnitText(distribution.m_iUnits) : distribution.m_sUnits;
}

}  // namespace ui
