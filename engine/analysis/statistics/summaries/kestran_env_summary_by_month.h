#pragma once
// A customer table: per temperature, humidity and pressure column of one
// dataset (each group highest first) and its primary air density column,
// the statistics of every calendar month of the analysed period and of the
// whole period under the filter.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaKESTRANEnvSummaryByMonth : public CVizadivaDiscerning {
 public:
  class CDataColumnStats {
   public:
    CDataColumnStats() = default;
    CDataColumnStats(const CDataColumnStats&) = default;
    CDataColumnStats& operator=(const CDataColumnStats&) = default;
    virtual ~CDataColumnStats();

    std::string m_sLabel;  // without the frame's name; empty for a column that cannot be found
    std::string m_sUnits;
    std::int32_t m_iColor = 0;  // the type's colour for a mean, white else; 255 when not found
    std::int32_t m_nDecimals = 0;
    std::vector<CStatsDataColumn> m_aMonthlyStats;  // from the period's first month
    CStatsDataColumn m_AllStats;
  };

  ~CVizadivaKESTRANEnvSummaryByMonth() override;

  // Always true; without the dataset the list is empty.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  bool AllowsMonthFilter() const override { return false; }

  std::vector<CDataColumnStats> m_aColumnStats;
  std::int32_t m_iStartYear = 0;
  std::int32_t m_iStartMonth = 0;  // 0 January .. 11 December
};

}  // namespace aeolyx_engine_lib
