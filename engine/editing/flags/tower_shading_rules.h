#pragma once
// Tower-shading settings turned into flag rules bound to a frame: one rule
// per shaded sector of a sensor while its boom orientation holds, or per
// shaded anemometer of a sensor pair over the frame's whole range.

#include <vector>

#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CModSettingsFlagTowerShading;

struct STowerShadingRuleInstance {
  CFlagRuleInstance m_instance;
  CDateRange m_dateRange;  // where the rule applies
};

// Sensors mode: every sensor that generates rules and whose speed and
// direction columns the frame holds, a rule per boom orientation.
// Sensor-pairs mode, only when the frame knows the flag: for every pair
// that generates rules and whose direction column the frame holds, a rule
// for each anemometer the frame holds with a width above 0 and a centre
// (none when nothing was found or the centre was left empty).
std::vector<STowerShadingRuleInstance> CreateTowerShadingRuleInstances(CDataFrame& frame,
                                                                       const CModSettingsFlagTowerShading& settings);

}  // namespace aeolyx_engine_lib
