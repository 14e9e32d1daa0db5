#pragma once
// The base of the period-statistics units: one column's statistics for each
// calendar period (day, month, quarter or year) of an analysis and for the
// whole selection, the data coverage of each, and the display facts taken
// from the column. The derived units fill it; tables, plots, the annual and
// monthly caboodles and the probability-of-exceedance window read it
// through the operations here.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDateRange;
class CFilterCriteria;

// count x 100 / possible in single precision; 0 when possible is 0.
float GetCoveragePercent(std::uint64_t count, std::uint64_t possible);

class CVizadivaPeriodStats : public CVizadivaDiscerning {
 public:
  enum EPeriodKind : std::int32_t { DAYS = 1, MONTHS = 2, QUARTERS = 3, YEARS = 4 };

  // The statistics of one period, or of the whole selection.
  class CVizadivaStatisticsObject {
   public:
    CVizadivaStatisticsObject();
    CVizadivaStatisticsObject(const CVizadivaStatisticsObject&) = default;
    CVizadivaStatisticsObject& operator=(const CVizadivaStatisticsObject&) = default;
    virtual ~CVizadivaStatisticsObject();

    // Step 0, every calendar field -1, both statistics reset, coverages,
    // possible steps and calendar months 0.
    void Reset();
    // The steps the period can hold: steps per day times its days in its
    // year; without a year, the mean days of its month or quarter, rounded.
    // 0 when one day is not a whole number of steps.
    std::int64_t GetPossibleTimeSteps() const;
    // Both coverages from the accumulated possible steps; 0 without any.
    void RecomputeCoverage();
    // The period's centre on a decimal-year axis.
    float GetDecimalYear() const;
    // Count x 100 / the statistics' possible steps (those of the
    // selection); 0 when they are 0.
    float GetDataRecovery(bool directional) const;
    // Step, calendar fields, both statistics, possible steps (exactly) and
    // calendar months; not the coverages.
    bool operator==(const CVizadivaStatisticsObject& other) const;

    std::int64_t m_nTimeStepTicks = 0;
    std::int32_t m_nYear = -1;                // -1 any year
    std::int32_t m_nQuarter = -1;             // 0 (January to March) .. 3; -1 none
    std::int32_t m_nMonth = -1;               // 1..12; -1 none
    std::int32_t m_nDayOfYear = -1;           // from 1; -1 none
    CStatsDataColumn m_Stats;                 // from the column cache's period entry
    CStatsDataColumn m_StatsDirectional;      // from its general entry; read for directions
    float m_fDataCoverage = 0.0f;             // percent
    float m_fDataCoverageDirectional = 0.0f;  // percent
    float m_fPossibleTimeSteps = 0.0f;        // summed over the period's occurrences
    std::uint64_t m_nCalendarMonths = 0;
  };

  explicit CVizadivaPeriodStats(std::int32_t periodKind);
  CVizadivaPeriodStats(const CVizadivaPeriodStats& other);
  CVizadivaPeriodStats& operator=(const CVizadivaPeriodStats& other);
  ~CVizadivaPeriodStats() override;

  // Kind, periods, total, the months-of-year switch, the column's flags and
  // type and the distribution switch; decimals and colour take no part.
  bool operator==(const CVizadivaPeriodStats& other) const;

  // The column's preferred decimals, its type's colour (mean columns only)
  // and its type flags.
  void SetColumnProperties(const CDataColumn& column);
  // Exactly `count` reset periods and a reset total, all on the step.
  void ResizePeriods(std::size_t count, std::int64_t timeStepTicks);
  // One day's statistics, with coverages against the day's possible steps;
  // an index outside the periods is ignored.
  void SetPeriodStatistics(std::size_t index, std::int32_t year, std::int32_t dayOfYear, const CStatsDataColumn& stats,
                           const CStatsDataColumn& statsDirectional);
  // Both coverages of a period of a year against the steps of the whole
  // calendar period, which it keeps as its possible steps for the total's
  // coverage.
  static void SetCalendarCoverage(CVizadivaStatisticsObject& period);
  // The total's statistics, with coverages against the periods' summed
  // possible steps (0 when the periods have none).
  void SetTotals(const CStatsDataColumn& stats, const CStatsDataColumn& statsDirectional);
  // The preferred decimals; without one 4 minus the larger order of
  // magnitude of the extreme means of the periods with 10 % coverage, at
  // least 0 (0 without such periods).
  void SetDecimals();
  // Every period's and the total's statistics into the unit; failures are
  // not reported.
  void ConvertUnits(std::int32_t units);

  // Reads over the value statistics of each period (the directional ones
  // for a direction column), given a minimum coverage in percent.
  // Periods with values, a mean and the coverage.
  std::vector<std::uint64_t> GetPeriodIndicesWithCoverage(float minCoverage) const;
  // Their means, in period order.
  std::vector<float> GetMeansWithCoverage(float minCoverage) const;
  // One value per period: the mean, or the missing value without a mean made
  // or without coverage.
  std::vector<float> GetMeansOrMissing(float minCoverage) const;
  // The same divided by the total's mean; all missing unless that is above 0.
  std::vector<float> GetNormalizedMeans(float minCoverage) const;
  // One value per period: its data recovery when it has values and the
  // recovery reaches the minimum, else the missing value.
  std::vector<float> GetStatsRecoveryOrMissing(float minCoverage) const;
  // Every period's decimal year, and its mean when its coverage reaches the
  // minimum and the mean was made (the missing value otherwise).
  void GetSeries(float minCoverage, std::vector<float>& positions, std::vector<float>& values) const;
  std::vector<float> GetPositions() const;
  // The coverage of a period: of its directional statistics for a
  // direction column; 1 for an index beyond the periods.
  float GetDataCoverage(std::size_t period) const;

  std::int32_t m_nPeriodKind;
  std::vector<CVizadivaStatisticsObject> m_Periods;  // in calendar order
  CVizadivaStatisticsObject m_Total;                 // calendar fields stay -1
  bool m_bMonthsOfYear = false;                      // twelve calendar months over all years
  bool m_bHorizontalSpeedMean = false;               // type 3, subtype 1
  bool m_bNotDirection = false;                      // type other than 5
  bool m_bSumColumn = false;                         // irradiances and rainfall: tables add a sum
  std::int32_t m_eMeasurementType = 0;
  bool m_bWithDistribution = true;  // median and Weibull fit in the statistics
  std::int32_t m_nPreferredDecimals = -1;
  std::int32_t m_nDecimals = 0;
  std::int32_t m_nColor = 0xFFFFFF;

 protected:
  // What a period holds of the column under a filter.
  struct SPeriodStatistics {
    CStatsDataColumn m_stats;             // the cache's second entry
    CStatsDataColumn m_statsDirectional;  // its first entry
  };
  // Both, with the distribution when the unit asks for it, from the cache
  // of the column that serves the filter's grid.
  SPeriodStatistics GetPeriodStatistics(const CDataColumn& column, const CFilterCriteria& filter) const;
  // The column's record narrowed by the filter's time criterion (over the
  // workbook of the column's dataset, when there is one); not valid for an
  // orphan column.
  static CDateRange GetSelectedDateRange(const CDataColumn& column, const CFilterCriteria& filter);
  // The keyed column on the filter's grid, the column properties taken
  // from the keyed column and the status "<status>'<label>'" reported;
  // null when there is no such column.
  const CDataColumn* BeginForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                 const std::string& status);
  // The totals under the whole filter, the decimals, the empty status; the
  // unit is clean.
  void Finish(const CDataColumn& column, const CFilterCriteria& filter);

  bool IsDirectionColumn() const;
  // The statistics and coverage that the reads use.
  const CStatsDataColumn& GetValueStats(const CVizadivaStatisticsObject& period) const;
  float GetValueCoverage(const CVizadivaStatisticsObject& period) const;
};

}  // namespace aeolyx_engine_lib
