#pragma once
// The change with height of a quantity at each time step: the slope of a
// straight line fitted to the values of columns at several heights. The
// veer rate (of directions) and the temperature gradient are made of it,
// for calculated columns and for the columns derived on demand.

#include <cstddef>
#include <functional>
#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

// Per step, the slope x 100 (per 100 m) of a line through the (height,
// value) pairs of the inputs that pass the filter and hold a value at the
// step, the values made relative by `prepare` first; missing below two
// pairs or for a failed fit.
std::vector<float> FitProfileSlopes(const std::vector<CDataColumn*>& inputs, const CFilterCriteria& filter,
                                    std::size_t count, const std::function<void(std::vector<double>&)>& prepare);

// The veer rate in degrees per 100 m, per step: the directions are taken
// relative to the first one present, within [-180, 180), so that 355 and
// 5 degrees are 10 degrees apart; with `absolute` its magnitude.
std::vector<float> FitVeerRates(const std::vector<CDataColumn*>& directions, const CFilterCriteria& filter,
                                std::size_t count, bool absolute);

}  // namespace aeolyx_engine_lib
