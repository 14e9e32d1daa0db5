#pragma once
// The number of decimals with which a column's values are shown.

#include <cstdint>

namespace aeolyx_engine_lib {

class CDataColumn;

// The user's preference for the column's quantity, else three significant
// digits of the larger of its minimum and maximum under the frame's
// default filter; 0 without a frame.
std::int32_t GetColumnDisplayDecimalPlaces(const CDataColumn& column);

}  // namespace aeolyx_engine_lib
