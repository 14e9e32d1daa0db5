#pragma once
// The chosen sensors of a profile over height (speed, deviation, direction
// or temperature): role-1 inputs named by column ID alone.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;

// One role-1 input per ID, in order; the other inputs are dropped.
void SetSensorColumnIDs(CCalculatedColumnDefinition& definition, const std::vector<std::string>& columnIDs);

}  // namespace aeolyx_engine_lib
