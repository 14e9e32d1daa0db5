#pragma once
// The column of one power-curve-validity variable: the frame's own column
// when the variable names one, otherwise a column derived from the frame
// and kept with its generated columns ("PCV_Shear" the shear exponent of
// the source speeds, "PCV_Veer" the veer rate of the source directions,
// "PCV_Inflow" the inflow angle of the vertical speed against the
// hub-height speed).

#include "engine/model/modifications/power_curve_validity_settings.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// Null when the named column is missing or the shear or inflow angle
// cannot be derived; a veer that cannot be computed is a column of
// missing values.
CDataColumn* GetPCVColumn(const CDataFrame& frame,
                          const CModSettingsFlagPowerCurveValidity::CSettingAndDefinition& definition,
                          const CDataColumn* speed);

}  // namespace aeolyx_engine_lib
