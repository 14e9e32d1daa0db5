#pragma once
// A customer table: for one speed column, each calendar month of the
// analysed period and the whole period, the statistics of the column and
// of its minimum and maximum child columns.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaKESTRANMinMeanMaxSpeedByMonth : public CVizadivaDiscerning {
 public:
  struct SMinMeanMaxStats {
    CStatsDataColumn m_MinStats;  // default without a minimum child
    CStatsDataColumn m_MeanStats;
    CStatsDataColumn m_MaxStats;  // default without a maximum child
  };

  ~CVizadivaKESTRANMinMeanMaxSpeedByMonth() override;

  // The settings' value column on the filter's grid, over the column's
  // record narrowed by the filter's time part. False, keeping the results
  // but the key, when the column is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }
  bool AllowsYearFilter() const override { return false; }

  TriKey m_kColumn;
  std::int64_t m_iStartYear = 0;
  std::int64_t m_iStartMonth = 0;  // 0 January .. 11 December
  std::string m_sLabel;            // without the frame's name
  std::int32_t m_iUnits = 0;
  std::int32_t m_iTimeStepMinutes = 0;  // of the analysed column, nearest whole minute
  std::int32_t m_nDecimals = -1;        // -1 when no preference applies
  std::vector<SMinMeanMaxStats> m_aMonths;  // from the start month
  SMinMeanMaxStats m_Overall;
};

}  // namespace aeolyx_engine_lib
