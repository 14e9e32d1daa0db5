#pragma once
// For every mean horizontal wind-speed column of one dataset, the speed
// statistics with their distribution and Weibull fit for each calendar
// month and for all months together, with the decimals to show them: the
// tables window's Weibull parameters by sensor and month.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaWeibullParametersBySensorAndMonth : public CVizadivaDiscerning {
 public:
  class CDataColumnStats {
   public:
    CDataColumnStats() = default;
    CDataColumnStats(const CDataColumnStats&) = default;
    CDataColumnStats& operator=(const CDataColumnStats&) = default;
    virtual ~CDataColumnStats();

    std::string m_sLabel;  // without the frame's name
    std::int64_t m_nDecimals = 0;
    std::array<CStatsDataColumn, 12> m_aMonthlyStats;  // January first
    CStatsDataColumn m_AllStats;                       // under the whole filter
  };

  ~CVizadivaWeibullParametersBySensorAndMonth() override;

  // The settings' dataset's current frame under their filter. False,
  // changing nothing, when the dataset or its frame is missing; true with
  // no entries for a frame without mean speed columns.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsMonthFilter() const override { return false; }

  std::vector<CDataColumnStats> m_aColumnStats;  // one per mean speed column, in the finder's order
  std::int32_t m_iSpeedUnit = 0;                 // of the frame's first speed column; 0 without one
};

}  // namespace aeolyx_engine_lib
