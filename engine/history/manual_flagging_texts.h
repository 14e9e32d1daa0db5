#pragma once
// The history texts of flags set by hand on segments of columns and of
// power-curve-validity flagging.

#include <string>

namespace aeolyx_engine_lib {

class CModSettingsFlagPowerCurveValidity;
class CModSettingsFlagSegments;

namespace modification_texts {

std::string DescribeManualFlagging(const CModSettingsFlagSegments& settings, bool detailed);
std::string DescribePowerCurveValidityFlagging(const CModSettingsFlagPowerCurveValidity& settings, bool detailed);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
