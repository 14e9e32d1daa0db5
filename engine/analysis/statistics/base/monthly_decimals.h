#pragma once
// The decimals of a monthly table's column: the user's preference for the
// column's type, else those that show about three significant digits of
// the monthly means.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CStatsDataColumn;

// The preferred decimals when 0 or more; else 2 less the larger order of
// magnitude of the smallest and largest mean of the months with values
// (never below 0); 0 without such a month.
std::int32_t GetMonthlyTableDecimals(const CDataColumn& column, const std::vector<CStatsDataColumn>& months);

}  // namespace aeolyx_engine_lib
