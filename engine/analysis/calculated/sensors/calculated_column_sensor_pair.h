#pragma once
// What the kinds that merge two co-located sensors into one column share
// (reconstruct and average, its SD/maximum variant, the choice by boom
// orientation): the name, units and height of the output taken from the
// first-source and second-source inputs, and the per-step usability masks
// of a column under a filter.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filtered_segment_chain.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;
class CDataColumn;
class CDataFrame;
class CFilterCriteria;
struct SUnits;

// "Combination of " + the first's label + " and " + the second's; false
// when either input is missing.
bool GetSensorPairDefaultName(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                              std::string& name);
// The first input's units when the second is absent or has the same (the
// same text too for code 0); otherwise false with code 0.
bool GetSensorPairOutputUnits(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                              SUnits& units);
// The mean of the two heights to 2 decimals (0 for a column without one);
// false when either input is missing.
bool GetSensorPairOutputHeight(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                               float& height);

// Both sensors and the direction input found (else status 5), the
// direction a mean direction (else `directionStatus`).
bool CheckSensorPairWithDirection(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                                  std::int32_t directionStatus, std::int32_t& status);

// For each step of the frame, whether the column holds a value there that
// the filter passes; all false for no column.
std::vector<bool> GetUsableSteps(const CDataFrame& frame, const CDataColumn* column, const CFilterCriteria& filter,
                                 const FilterReceiver& receiver);

// The frame's tower-shading flag ID; empty when it has none.
const std::string& GetTowerShadingFlagID(const CDataFrame& frame);
// The default filter with only tower-shaded steps taken in: those that
// carry no other flag excluded from calculations.
CFilterCriteria MakeShadedOnlyFilter(const CFilterCriteria& defaultFilter, const std::string& shadingFlagID);

}  // namespace aeolyx_engine_lib
