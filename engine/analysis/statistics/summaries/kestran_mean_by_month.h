#pragma once
// A customer table: per mean wind-speed, temperature, humidity and
// pressure column of one dataset (each group highest first), the
// statistics of every calendar month of the analysed period and of the
// whole period under the filter.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaKestranMeanByMonth : public CVizadivaDiscerning {
 public:
  class CDataColumnStats {
   public:
    virtual ~CDataColumnStats();

    std::string m_sLabel;  // without the frame's name
    std::string m_sUnits;
    std::int32_t m_iColor = 0;             // 255 for a column that cannot be found
    float m_fHeightInMetres = -1.0f;       // 2 for a column that cannot be found
    std::int32_t m_iDecimals = 0;          // 3 for a column that cannot be found
    std::vector<CStatsDataColumn> m_aMonths;  // from the period's first month
    CStatsDataColumn m_Overall;
  };
  // A heading over columns m_iFirst to m_iLast of the records.
  struct SColumnGroup {
    std::string m_sHeading;  // "Wind Speed (m/s)": the first column's units when it has any
    std::int64_t m_iFirst = 0;
    std::int64_t m_iLast = 0;
  };

  ~CVizadivaKestranMeanByMonth() override;

  // Always true; without the dataset or its frame no groups and no records.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsMonthFilter() const override { return false; }
  // The keys of the table's columns in display order; refills the groups.
  std::vector<TriKey> SelectColumns(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<CDataColumnStats> m_aColumns;
  std::int64_t m_iStartYear = 0;
  std::int64_t m_iStartMonth = 0;  // 0 January .. 11 December
  std::vector<SColumnGroup> m_aGroups;
};

}  // namespace aeolyx_engine_lib
