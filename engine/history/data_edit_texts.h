#pragma once
// The history texts of changes that delete, combine, shift or rescale
// data.

#include <string>

namespace aeolyx_engine_lib {

class CModSettingsApplyScaleAndOffset;
class CModSettingsCombineAnemometers;
class CModSettingsCombineDirectionSensors;
class CModSettingsDeleteData;
class CModSettingsTimeShift;

namespace modification_texts {

std::string DescribeDataDeletion(const CModSettingsDeleteData& settings, bool detailed);
// A method the name table lacks is written "method N".
std::string DescribeAnemometerCombination(const CModSettingsCombineAnemometers& settings, bool detailed);
std::string DescribeDirectionSensorCombination(const CModSettingsCombineDirectionSensors& settings, bool detailed);
std::string DescribeScaleAndOffset(const CModSettingsApplyScaleAndOffset& settings, bool detailed);
// One form only.
std::string DescribeTimeShift(const CModSettingsTimeShift& settings);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
