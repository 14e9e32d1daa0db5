#include "ui/plots/series_units.h"

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace ui {

std::string GetSeriesUnitsText(const aeolyx_engine_lib::CVizadivaUnitBase& units) {
  return units.m_iUnits != 0 ? ::utilities::GetUnitText(units.m_iUnits) : units.m_sUnitsLabel;
}

}  // namespace ui
