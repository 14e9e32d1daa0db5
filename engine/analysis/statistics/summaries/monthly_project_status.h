#pragma once
// For the chosen month and the twelve months ending with it: per active
// dataset, the statistics of each mean column of wind speed, direction,
// vertical speed, temperature, humidity and pressure under the frame's
// flags, from which the table shows each column's data recovery, and the
// dataset's overall recovery over all those columns. The analysis filter
// is not used.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CVizadivaMonthlyProjectStatus : public CVizadivaDiscerning {
 public:
  struct SProjectStatusColumn {
    std::string m_idColumn;
    std::string m_sLabel;  // without the frame's name
    CStatsDataColumn m_MonthStats;
    CStatsDataColumn m_YearStats;
  };
  struct SProjectStatusType {
    std::int32_t m_iType = 0;
    std::vector<SProjectStatusColumn> m_aColumns;  // in display order
  };
  struct SProjectStatusRow {
    std::string m_idDataset;
    std::string m_sNickname;
    std::vector<SProjectStatusType> m_aTypes;  // in table order; none without a valid twelve months
    float m_fMonthRecovery = -1.0f;            // percent; -1 when no column had a possible step
    float m_fYearRecovery = -1.0f;
  };

  ~CVizadivaMonthlyProjectStatus() override;

  // The settings' month; false without an active dataset.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsMonthFilter() const override { return false; }
  bool UsesMonth() const override { return true; }
  bool AllowsDateRangeFilter() const override { return false; }

  // A copy of that entry; an empty one (reset statistics) when the row,
  // the type in it or the column is not there.
  SProjectStatusColumn GetColumnEntry(std::size_t row, std::int32_t type, std::size_t column) const;
  bool HasColumnEntry(std::size_t row, std::int32_t type, std::size_t column) const;

  CYearMonth m_Month;
  std::vector<SProjectStatusRow> m_aRows;

 private:
  const SProjectStatusColumn* FindColumnEntry(std::size_t row, std::int32_t type, std::size_t column) const;
};

}  // namespace aeolyx_engine_lib
