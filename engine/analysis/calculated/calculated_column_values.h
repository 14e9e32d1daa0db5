#pragma once
// Small helpers the calculations share: the block of a step-by-step
// calculation on the cores, reading an input's value at a step,
// turning a segment chain into a per-step membership set, a straight line
// fitted by least squares, and the input list and dependency test of the
// definitions that fit a profile over heights.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;
class CDataColumn;
class CDataFrame;
class CSegmentChain;

// Steps of one block of a step-by-step calculation run on the cores:
// enough to outweigh handing the block to one.
inline constexpr std::size_t kCalculatedStepsPerBlock = 65536;

// The value at the step; missing past the end of the values.
inline float ValueAtStep(const std::vector<float>& values, std::size_t step) {
  return step < values.size() ? values[step] : MissingValue;
}

// For each of `count` steps, whether the chain holds it (read on the
// chain's own indices, which are those of the frame it was made on).
std::vector<bool> GetStepMembership(const CSegmentChain& chain, std::size_t count);

// y = intercept + slope x by linear least squares (double precision);
// false below two points or without a spread of x.
bool FitStraightLine(const std::vector<double>& x, const std::vector<double>& y, double& slope, double& intercept);

// Every column of the type and subtype in the frame when `useAllColumns`,
// otherwise the definition's own inputs (the base class's list).
std::vector<CDataColumn*> GetProfileInputs(const CCalculatedColumnDefinition& definition, bool useAllColumns,
                                           std::int32_t type, std::int32_t subtype, const CDataFrame& frame);

// A check of an input list; the status code of a failure goes out.
using FInputCheck = std::function<bool(const std::vector<CDataColumn*>&, std::int32_t&)>;
// The column is a dependency when the inputs pass the check with it and
// fail without it; columns are compared by ID.
bool IsDependency(std::vector<CDataColumn*> inputs, const CDataColumn* column, const FInputCheck& check);

}  // namespace aeolyx_engine_lib
