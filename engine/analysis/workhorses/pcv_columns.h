#pragma once
// The column of one power-curve-validity variable: the frame's own column
// when the variable names one, otherwise a column derived from the frame
// and kept with its generated columns ("PCV_Shear" the shear exponent of
// the source speeds, "PCV_Inflow" the inflow angle of the vertical speed
// against the hub-height speed).

#include "engine/model/power_curve_validity_settings.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// Null when the named column is missing or the variable cannot be derived
// (the veer rate of direction columns is not derived yet).
CDataColumn* GetPCVColumn(const CDataFrame& frame,
                          const CModSettingsFlagPowerCurveValidity::CSettingAndDefinition& definition,
                          const CDataColumn* speed);

}  // namespace aeolyx_engine_lib
