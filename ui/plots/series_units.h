#pragma once
// The units text of a series drawn from a statistics unit: the preferences'
// text of its unit code, or its own text when it has no code.

#include <string>

namespace aeolyx_engine_lib {
class CVizadivaFrequencyByBin;
class CVizadivaUnitBase;
}

namespace ui {

std::string GetSeriesUnitsText(const aeolyx_engine_lib::CVizadivaUnitBase& units);
std::string GetSeriesUnitsText(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution);

}  // namespace ui
