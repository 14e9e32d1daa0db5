#pragma once
// One data column broken down by calendar position and hour of the day:
// 365 days of the year or 12 months, each by 24 hours, with the statistics
// of each row, of each hour over all rows and of all selected data, and the
// decimals to show them with. The turbine-output analysis computes them for
// a power column and rescales copies of them for its own tables.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaStatisticsByRowAndHourOfDay : public CVizadivaDiscerning {
 public:
  ~CVizadivaStatisticsByRowAndHourOfDay() override;

  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }

  // The value column of the settings in the frame of its key's revision,
  // under the settings' filter; false, with the earlier results kept, when
  // the key finds no column.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  // The breakdown of the frame's column under the criteria; false, with
  // the earlier results kept, when the frame lacks the column.
  virtual bool Calculate(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& criteria) = 0;
  // Every mean, minimum, maximum and SD times the factor (counts stay),
  // then the decimals from the new means.
  void Scale(float factor);
  // 4 less the larger decimal order of magnitude of the smallest and the
  // largest mean with data, at least 0; 0 without data.
  std::int64_t ComputeDecimals() const;

  std::int32_t m_iUnitsID = 0;
  std::string m_sUnitsText;
  std::vector<std::vector<CStatsBasic>> m_aaCellStats;  // rows × 24 hours
  std::vector<CStatsBasic> m_aRowStats;
  std::vector<CStatsBasic> m_aHourStats = std::vector<CStatsBasic>(24);
  CStatsBasic m_OverallStats;
  std::string m_sLabel;  // with the dataset's name
  std::int64_t m_iDecimals = 0;

 protected:
  explicit CVizadivaStatisticsByRowAndHourOfDay(std::size_t rows);
  CVizadivaStatisticsByRowAndHourOfDay(const CVizadivaStatisticsByRowAndHourOfDay&) = default;
  CVizadivaStatisticsByRowAndHourOfDay& operator=(const CVizadivaStatisticsByRowAndHourOfDay&) = default;

  // The column's rows by `rowChain` (row number from 1), each row's hours,
  // the hours over all rows and the whole, all under `base`.
  template <typename TRowChain>
  bool CalculateRows(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& base,
                     const char* statusText, const TRowChain& rowChain);
};

// 365 days of the year × 24 hours.
class CVizadivaStatisticsByDayOfYearAndHourOfDay final : public CVizadivaStatisticsByRowAndHourOfDay {
 public:
  CVizadivaStatisticsByDayOfYearAndHourOfDay() : CVizadivaStatisticsByRowAndHourOfDay(365) {}
  CVizadivaStatisticsByDayOfYearAndHourOfDay(const CVizadivaStatisticsByDayOfYearAndHourOfDay&) = default;
  CVizadivaStatisticsByDayOfYearAndHourOfDay& operator=(const CVizadivaStatisticsByDayOfYearAndHourOfDay&) = default;
  ~CVizadivaStatisticsByDayOfYearAndHourOfDay() override;

  bool Calculate(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& criteria) override;
};

// 12 months × 24 hours, over the steps at which the column passes the
// criteria.
class CVizadivaStatisticsByMonthAndHourOfDay final : public CVizadivaStatisticsByRowAndHourOfDay {
 public:
  CVizadivaStatisticsByMonthAndHourOfDay() : CVizadivaStatisticsByRowAndHourOfDay(12) {}
  CVizadivaStatisticsByMonthAndHourOfDay(const CVizadivaStatisticsByMonthAndHourOfDay&) = default;
  CVizadivaStatisticsByMonthAndHourOfDay& operator=(const CVizadivaStatisticsByMonthAndHourOfDay&) = default;
  ~CVizadivaStatisticsByMonthAndHourOfDay() override;

  bool Calculate(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& criteria) override;
};

}  // namespace aeolyx_engine_lib
