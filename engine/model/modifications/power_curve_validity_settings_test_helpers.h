#pragma once
// Power-curve validity settings for tests: a variable considered with one
// valid range over every speed bin.

#include <cstdint>

#include "engine/model/modifications/power_curve_validity_settings.h"

namespace aeolyx_engine_lib::testing {

inline void ConsiderWithOneRange(CModSettingsFlagPowerCurveValidity& settings, std::int32_t variable,
                                 const char* columnID, SFloatRange range, const char* flagID = "") {
  CModSettingsFlagPowerCurveValidity::CSettingAndDefinition& entry = settings.m_mapDefinitions[variable];
  entry.m_eSetting = CModSettingsFlagPowerCurveValidity::ONE_RANGE;
  entry.m_definition.m_idDataColumn = columnID;
  entry.m_definition.m_aValidRanges = {range};
  entry.m_idFlag = flagID;
}

}  // namespace aeolyx_engine_lib::testing
