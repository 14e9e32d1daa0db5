#pragma once
// What the summary tables show of every column: its units, label, height,
// colour, statistics under the filter and the decimals to show them with.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;
class CStatsBasic;

struct SColumnSummary {
  std::int32_t m_iUnits = 0;
  std::string m_sUnitsText;  // the column's own
  std::string m_sLabel;      // without the frame's name
  std::string m_sHeight;     // empty for a type without a height
  std::int32_t m_iColor = 0;
  CStatsDataColumn m_Stats;
  std::int32_t m_iDecimals = 0;
};

// The column's figures, its statistics from the cache that serves the
// filter (with their distribution when `extended`).
SColumnSummary MakeColumnSummary(const CDataColumn& column, const CFilterCriteria& filter, bool extended,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// 0 without values; the user's preference for the column's type when
// there is one; otherwise what mean, minimum, maximum and standard
// deviation need, at most 3 less the larger order of magnitude of their
// smallest and largest (none below 0).
std::int32_t GetSummaryDecimals(const CDataColumn& column, const CStatsBasic& stats);

}  // namespace aeolyx_engine_lib
