#pragma once
// Tables for the tests of the vertical-extrapolation settings.

#include <vector>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"

namespace aeolyx_engine_lib::testing {

// A current by-sector table of the values.
inline CVizadivaShearParameterBySector SectorTable(std::vector<float> values) {
  CVizadivaShearParameterBySector table;
  table.m_afValues = std::move(values);
  table.SetState(0);
  return table;
}

}  // namespace aeolyx_engine_lib::testing
