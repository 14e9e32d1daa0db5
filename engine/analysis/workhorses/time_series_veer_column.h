#pragma once
// The veer rate per time step from direction columns measured at several
// heights, into a column that no frame holds (the frame's generated veer
// columns and its derived power-curve-validity veer).

#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

// Fills the output (which must belong to no frame) with the veer rate in
// degrees per 100 m at each step of the directions' frame, from the
// directions that pass the filter there (missing below two); with
// `absolute` its magnitude. False, leaving the output as it is, without
// directions or for directions of several frames; false, with every value
// missing, for a single direction; true when computed. Throws
// std::runtime_error for an output column of a frame.
bool CalculateTimeSeriesVeer(const std::vector<CDataColumn*>& directions, const CFilterCriteria& filter, bool absolute,
                             CDataColumn& output);

}  // namespace aeolyx_engine_lib
