#pragma once
// Per active dataset with a primary wind-speed column: that column's
// statistics and data coverage (values as a percentage of the month's time
// steps) in each of the twelve months that end with the chosen month, over
// those twelve months together ("Year Ending") and over the whole record
// ("Entire"). Only the frames' flags take values out, unless the filter
// asks for concurrency across datasets: then only the steps of one chain
// at which every dataset's primary speed passes the filter count, every
// dataset read and its possible steps counted on that chain's grid.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;
class CSegmentChain;

class CVizadivaMonthlyMeanSpeedAndDCR : public CVizadivaDiscerning {
 public:
  struct SMonthStats {
    CStatsDataColumn m_Stats;
    float m_fCoverage = 0.0f;  // percent
  };
  struct SMonthlySpeedRow {
    std::string m_idDataset;
    std::string m_sDatasetName;
    std::string m_idColumn;
    std::string m_sColumnLabel;         // without the frame's name
    std::vector<SMonthStats> m_aMonths;  // as the unit's months
    CStatsDataColumn m_YearStats;
    float m_fYearCoverage = 0.0f;
    CStatsDataColumn m_EntireStats;
    float m_fEntireCoverage = 0.0f;
  };

  ~CVizadivaMonthlyMeanSpeedAndDCR() override;

  // The settings' month and filter; false without an active dataset.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsMonthFilter() const override { return false; }
  bool UsesMonth() const override { return true; }
  bool AllowsDateRangeFilter() const override { return false; }

  CYearMonthArray m_Months;  // the twelve, oldest first, the chosen one last
  std::vector<SMonthlySpeedRow> m_aRows;
};

// The twelve months that end with the month, oldest first.
CYearMonthArray GetTwelveMonthsEndingWith(const CYearMonth& month);
// The zone in which the monthly status tables read months: that of the
// workbook's first dataset's current frame; none without one.
SDateTime GetMonthlyStatusZone(const CWorkbook& workbook);
// The range from the start of the first month to the end of the last, read
// in the zone; unset when either end is.
CDateRange GetMonthsRange(const CYearMonthArray& months, const SDateTime& zone);
// The frame's default filter (its flags) over the range (the whole record
// without one), narrowed to the common steps when given.
CFilterCriteria MakeMonthlyStatusFilter(const CDataFrame& frame, const CDateRange* range,
                                        const CSegmentChain* common);

}  // namespace aeolyx_engine_lib
